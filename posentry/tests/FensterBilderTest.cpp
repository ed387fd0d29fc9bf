// Pictures of every window as the user sees it, for a look: written into the folder HELM_SHOTS
// names, none without it.
#include "posentry/frmPosEntry.h"
#include "posentry/frmPosEntryGK.h"
#include "posentry/frmStartKoppelNav.h"
#include "posentry/frmStartKoppelNavGK.h"

#include "config/clsZRM3Cfg.h"
#include "PosEntryTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include "support/controls/ucZRMButton.h"
#include "testing/TestSupport.h"

using namespace modPosEntry;

namespace {

// Fixture whose speichere shows a window, grabs it as an image and hides it again, so that one
// window can be pictured in several states.
class FensterBilder : public posentrytest::DeutschTest {
protected:
    void speichere(QWidget& w, const char* name)
    {
        w.show();
        // Lets the pending show and layout events run, so that the picture has the finished
        // window.
        QApplication::processEvents();
        const QImage bild = w.grab().toImage();
        EXPECT_FALSE(bild.isNull());
        EXPECT_TRUE(helmtest::saveShot(bild, QLatin1String(name) + QStringLiteral(".png")));
        w.hide();
    }
};

// In the inland edition's theme.
TEST_F(FensterBilder, AlleFenster)
{
    if (helmtest::shotsDir().isEmpty())
        GTEST_SKIP() << "pictures only: HELM_SHOTS names no folder";
    // Declared before the configuration, so it is destroyed after it: the folder is removed only
    // once the configuration is gone.
    QTemporaryDir tmp;
    auto konfiguration = posentrytest::NeueKonfiguration(tmp, 2);
    clsZRM3Cfg& cfg = *konfiguration;
    {
        frmPosEntry f;
        f.setOConfig(&cfg);
        f.InitValues(7.25, 53.5);
        speichere(f, "frmPosEntry");
    }
    {
        frmStartKoppelNav f;
        f.setLaengeneinheitTyp(1);
        f.setOConfig(&cfg);
        f.InitValues(7.25, 53.5, 10.0, 45.0);
        speichere(f, "frmStartKoppelNav");
        // The same window is pictured a second time, now with its position rows hidden by the
        // check box.
        f.cbPosAusKarte()->setChecked(true);
        speichere(f, "frmStartKoppelNav_PosAusKarte");
    }
    {
        frmPosEntryGK f;
        f.setOConfig(&cfg);
        f.InitValues(3512345.678, 5912345.674);
        speichere(f, "frmPosEntryGK");
    }
    {
        frmStartKoppelNavGK f;
        f.setOConfig(&cfg);
        f.InitValues(3512345.0, 5912345.0, 10.0, 45.0);
        speichere(f, "frmStartKoppelNavGK");
    }
}

// The rejection message as the window shows it by default: exclamation icon, title 1101, the
// text on two lines, one OK button; the window stays open behind it.
TEST_F(FensterBilder, Ablehnungsmeldung)
{
    QTemporaryDir tmp;
    auto cfg = posentrytest::NeueKonfiguration(tmp, 2);
    frmPosEntry f;
    f.setOConfig(cfg.get());
    f.show();
    QString titel, text;
    int knoepfe = 0;
    // The timer has to be set before the click. The message box is modal and holds up the click
    // until it is closed, so this code runs inside the box's own event loop, notes what it shows
    // and accepts it. Without the accept the test would hang.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titel = box->windowTitle();
        text = box->text();
        knoepfe = static_cast<int>(box->buttons().size());
        helmtest::saveShot(box->grab().toImage(), QStringLiteral("Meldung1100.png"));
        box->accept();
    });
    // Nothing was entered, so OK fails on the latitude. The call returns only after the box is
    // closed, when the variables compared below are filled.
    QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    EXPECT_EQ(titel, QStringLiteral("Falsche Eingabe"));
    EXPECT_EQ(text, QStringLiteral("Sie haben eine ungültige Breite angegeben.\nBitte wiederholen Sie die Eingabe."));
    EXPECT_EQ(knoepfe, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.blnOk());
}

}  // namespace
