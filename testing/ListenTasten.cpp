/*
 * Opens a combo box's popup and drives it with simulated key strokes, to prove that Esc and Return
 * act on the list and not on the dialog behind it. ListeNimmtIhreTasten runs two rounds, Esc first
 * and then Return, and each opens the list anew through Oeffne. Tastendruck delivers the keys and
 * OffeneListe tells from the view's window whether the popup is up. The first broken expectation
 * ends the check with its reason.
 */
#include "ListenTasten.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace helmtest {

QWidget* OffeneListe(const QComboBox* liste)
{
    // The view's top-level window counts as a popup only if it is visible and not the window the
    // combo box itself sits in.
    QWidget* p = liste->view()->window();
    return p && p != liste->window() && p->isVisible() ? p : nullptr;
}

void Tastendruck(int key, QWidget* dialog)
{
    // Worked out anew for press and release, because the press may close the popup and the release
    // then belongs to another window.
    const auto ziel = [dialog] {
        QWidget* w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            w = dialog;
        return w->focusWidget() ? w->focusWidget() : w;
    };
    QTest::keyPress(ziel(), Qt::Key(key));
    QApplication::processEvents();
    QTest::keyRelease(ziel(), Qt::Key(key));
    QApplication::processEvents();
}

namespace {
::testing::AssertionResult Oeffne(QComboBox* liste)
{
    liste->setFocus();
    liste->showPopup();
    if (!QTest::qWaitFor([&] { return OffeneListe(liste) != nullptr; }, 2000))
        return ::testing::AssertionFailure() << "the list did not open";
    return ::testing::AssertionSuccess();
}
}  // namespace

::testing::AssertionResult ListeNimmtIhreTasten(QWidget* dialog, QComboBox* liste,
                                                 const std::function<bool()>& nichtsGetan)
{
    const QString name = liste->objectName().isEmpty() ? QStringLiteral("list") : liste->objectName();
    if (liste->count() < 2)
        return ::testing::AssertionFailure() << name.toStdString() << " has fewer than two entries";
    const int vorher = liste->currentIndex();
    // With no current entry (-1), Esc could not be checked against a known index.
    if (vorher < 0)
        liste->setCurrentIndex(0);   // so that the entry Return picks is known
    const int aktuell = liste->currentIndex();
    if (auto r = Oeffne(liste); !r)
        return r;
    Tastendruck(Qt::Key_Escape, dialog);
    if (OffeneListe(liste))
        return ::testing::AssertionFailure() << "Esc left " << name.toStdString() << " open";
    if (!dialog->isVisible())
        return ::testing::AssertionFailure() << "Esc on the open " << name.toStdString() << " closed the dialog";
    if (liste->currentIndex() != aktuell)
        return ::testing::AssertionFailure() << "Esc on the open " << name.toStdString() << " changed its entry";

    if (auto r = Oeffne(liste); !r)
        return r;
    // With three entries, current 0 gives target 1 by Down; current 2 has nothing below, so target
    // 1 by Up.
    const int ziel = aktuell + 1 < liste->count() ? aktuell + 1 : aktuell - 1;
    Tastendruck(ziel > aktuell ? Qt::Key_Down : Qt::Key_Up, dialog);
    Tastendruck(Qt::Key_Return, dialog);
    if (OffeneListe(liste))
        return ::testing::AssertionFailure() << "Return left " << name.toStdString() << " open";
    if (!dialog->isVisible())
        return ::testing::AssertionFailure() << "Return on the open " << name.toStdString() << " closed the dialog";
    if (nichtsGetan && !nichtsGetan())
        return ::testing::AssertionFailure() << "Return on the open " << name.toStdString()
                                             << " ran the dialog's default button";
    if (liste->currentIndex() != ziel)
        return ::testing::AssertionFailure() << "Return on the open " << name.toStdString() << " picked entry "
                                             << liste->currentIndex() << ", not " << ziel;
    // Reached on success alone; after a failure the selection stays as the keys left it.
    liste->setCurrentIndex(vorher);
    return ::testing::AssertionSuccess();
}

}  // namespace helmtest
