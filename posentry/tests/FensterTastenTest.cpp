// The real windows driven by keys and mouse clicks (QTest): focused widget and box texts after
// each sequence, the same cases as on the box model; pre-fill, Esc, close request, the OK
// action with its messages.
#include "posentry/frmPosEntry.h"
#include "posentry/frmPosEntryGK.h"
#include "posentry/frmStartKoppelNav.h"
#include "posentry/frmStartKoppelNavGK.h"
#include "posentry/GkZahlfeld.h"
#include "posentry/PosEntryTexte.h"

#include "Folgefaelle.h"
#include "PosEntryTestSupport.h"
#include "Tastenfolge.h"

#include "config/clsZRM3Cfg.h"
#include "support/controls/ucZRMButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace modPosEntry;
using posentrytest::FokusAus;
using posentrytest::FolgeCase;
using posentrytest::TasteAus;

namespace {

// Collects what a window wants to report. A test hands the window a callback that writes here, so
// no modal box opens and stops the key sequence; titel keeps the last title given.
struct Meldungen {
    std::vector<QString> texte;
    QString titel;
};

// Turns the variant of a test case into its window. Everything but the two named variants gets the
// Gauss-Krüger start window, so a new variant needs a case of its own here.
std::unique_ptr<clsBoxFenster> NeuesFenster(posentrytest::V v)
{
    switch (v) {
    case posentrytest::V::PosEntry:
        return std::make_unique<frmPosEntry>();
    case posentrytest::V::StartKoppelNav: {
        auto f = std::make_unique<frmStartKoppelNav>();
        // The sequences run in knots; the unit is set before anything is shown or filled.
        f->setLaengeneinheitTyp(0);
        return f;
    }
    default:
        return std::make_unique<frmStartKoppelNavGK>();
    }
}

// Shows the window, makes it the active one and waits until it is.
void Zeige(QWidget& w)
{
    w.show();
    w.activateWindow();
    // Key events are sent to the application's focus widget, and there is none until a window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
}

// Plays a sequence on a window with real key and mouse events.
void SpieleFenster(clsBoxFenster& f, const char* folge)
{
    // A token is one of three things: "@" with a target for the focus, "<" with a key name, or a
    // single character to type.
    const QStringList tokens = QString::fromUtf8(folge).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& t : tokens) {
        // A key can run the OK action and close the window; the rest of the sequence then has no
        // receiver and is dropped.
        if (!f.isVisible())
            return;
        if (t.startsWith(QLatin1Char('@'))) {
            const Fokus ziel = FokusAus(t.mid(1));
            QWidget* w = f.widgetFuer(ziel);
            ASSERT_NE(w, nullptr) << t.toStdString();
            // A box gets a true mouse click, so that its click handling runs too. Other widgets
            // only receive the focus, because a click would toggle the check box or press a
            // button.
            if (qobject_cast<QLineEdit*>(w))
                QTest::mouseClick(w, Qt::LeftButton);
            else
                w->setFocus(Qt::OtherFocusReason);
        } else {
            // Looked up anew for each token, since the previous character may have moved the focus
            // to the next box.
            QWidget* ziel = QApplication::focusWidget();
            ASSERT_NE(ziel, nullptr) << t.toStdString();
            if (t.startsWith(QLatin1Char('<')))
                QTest::keyClick(ziel, static_cast<Qt::Key>(TasteAus(t)));
            else
                QTest::keyClick(ziel, t.toLatin1().at(0));
        }
        QApplication::processEvents();
    }
}

QString AnzeigeFenster(const clsBoxFenster& f, Feld zeile)
{
    QString s;
    // The loop ends at the first index without a box, so it fits rows of any length. An empty box
    // appears as "_": course boxes 0, 4, 5, point and an empty last one read "045._".
    for (int i = 0; QLineEdit* e = f.box(zeile, i); ++i)
        s += e->text().isEmpty() ? QStringLiteral("_") : e->text();
    return s;
}

// Each case names a window, a key sequence and what should follow: the OK action, or a focus
// position with the texts of some rows.
class FensterTastenfolge : public posentrytest::DeutschTestP<FolgeCase> {};

TEST_P(FensterTastenfolge, FokusUndTexte)
{
    const FolgeCase& c = GetParam();
    auto f = NeuesFenster(c.variante);
    Meldungen m;
    // Replaces the message box by a note in the list.
    f->setMeldungsAnzeige([&m](const QString&, const QString& text) { m.texte.push_back(text); });
    Zeige(*f);
    SpieleFenster(*f, c.folge);
    // In these cases the expected focus and texts are not looked at, as the window may already be
    // closed.
    if (c.okAktion) {
        // The OK action ran: a message for the empty position, or the window closed.
        EXPECT_TRUE(!m.texte.empty() || !f->isVisible());
        return;
    }
    EXPECT_TRUE(m.texte.empty());
    // The expected focus is written as in the sequences and resolved by the same function, without
    // the "@".
    QWidget* soll = f->widgetFuer(FokusAus(QString::fromLatin1(c.fokus)));
    ASSERT_NE(soll, nullptr);
    EXPECT_TRUE(soll->hasFocus()) << "focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("nothing"));
    // A null text means that the case says nothing about this row.
    if (c.breite) {
        EXPECT_EQ(AnzeigeFenster(*f, Feld::Breite), QString::fromUtf8(c.breite));
    }
    if (c.laenge) {
        EXPECT_EQ(AnzeigeFenster(*f, Feld::Laenge), QString::fromUtf8(c.laenge));
    }
    if (c.kurs) {
        EXPECT_EQ(AnzeigeFenster(*f, Feld::KueG), QString::fromUtf8(c.kurs));
    }
    if (c.fahrt) {
        EXPECT_EQ(AnzeigeFenster(*f, Feld::VueG), QString::fromUtf8(c.fahrt));
    }
}

// The three tables share one test body; the variant inside each case picks the window.
INSTANTIATE_TEST_SUITE_P(Positionszeilen, FensterTastenfolge, ::testing::ValuesIn(posentrytest::kPositionszeilen));
INSTANTIATE_TEST_SUITE_P(Startfenster, FensterTastenfolge, ::testing::ValuesIn(posentrytest::kStartfenster));
INSTANTIATE_TEST_SUITE_P(StartfensterGK, FensterTastenfolge, ::testing::ValuesIn(posentrytest::kStartfensterGK));

class Fenster : public posentrytest::DeutschTest {};

TEST_F(Fenster, FirstDisplayPutsTheFocusOnTheLatitudeLetter)
{
    frmPosEntry f;
    Zeige(f);
    EXPECT_TRUE(f.box(Feld::Breite, 0)->hasFocus());
    frmStartKoppelNav s;
    s.setLaengeneinheitTyp(1);
    // The earlier window stays open, but hasFocus holds only in the active one, so each window is
    // activated before its check.
    Zeige(s);
    EXPECT_TRUE(s.box(Feld::Breite, 0)->hasFocus());
    frmStartKoppelNavGK g;
    Zeige(g);
    EXPECT_TRUE(g.cbPosAusKarte()->hasFocus());
    frmPosEntryGK p;
    Zeige(p);
    EXPECT_TRUE(p.fpRXLg()->hasFocus());
}

TEST_F(Fenster, PrefillMovesNoFocusAndRemovesNothing)
{
    frmStartKoppelNav f;
    f.setLaengeneinheitTyp(0);
    Zeige(f);
    // The focus is put on a box in mid-row, so that a jump to the first box would be noticed.
    QTest::mouseClick(f.box(Feld::Breite, 3), Qt::LeftButton);
    QApplication::processEvents();
    f.InitValues(7.25, -0.5, 10.0, 45.0);
    QApplication::processEvents();
    EXPECT_TRUE(f.box(Feld::Breite, 3)->hasFocus());
    // The sign becomes the letter and the fraction becomes minutes: -0.5 gives S, 00 degrees and
    // 0.5 * 60 = 30 minutes. In the same way 7.25 gives E, 007 degrees and 15 minutes.
    EXPECT_EQ(AnzeigeFenster(f, Feld::Breite), QStringLiteral("S0030.0000"));
    EXPECT_EQ(AnzeigeFenster(f, Feld::Laenge), QStringLiteral("E00715.0000"));
    EXPECT_EQ(AnzeigeFenster(f, Feld::KueG), QStringLiteral("045.0"));
    EXPECT_EQ(AnzeigeFenster(f, Feld::VueG), QStringLiteral("10.0"));
}

TEST_F(Fenster, TypedKeyReplacesTheSelectedCharacterAfterAClick)
{
    frmPosEntry f;
    f.InitValues(7.25, 53.5);
    Zeige(f);
    QTest::mouseClick(f.box(Feld::Breite, 2), Qt::LeftButton);
    QApplication::processEvents();
    // In "N5330.0000" box 2 holds the second degree digit. The click selects it, so the typed 4
    // replaces it instead of being added, which makes 54 degrees, and the focus goes on to box 3.
    EXPECT_EQ(f.box(Feld::Breite, 2)->selectedText(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), '4');
    QApplication::processEvents();
    EXPECT_EQ(AnzeigeFenster(f, Feld::Breite), QStringLiteral("N5430.0000"));
    EXPECT_TRUE(f.box(Feld::Breite, 3)->hasFocus());
}

TEST_F(Fenster, OnlyTheFirstFailureIsReportedAndTheWindowStaysOpen)
{
    frmStartKoppelNav f;
    f.setLaengeneinheitTyp(0);
    Meldungen m;
    // This callback also keeps the title, which is compared below.
    f.setMeldungsAnzeige([&m](const QString& titel, const QString& text) {
        m.titel = titel;
        m.texte.push_back(text);
    });
    f.InitValues(7.25, 53.5, 5.0, 90.0);
    Zeige(f);
    // latitude 93 degrees and course 390 degrees: only the latitude is reported
    QTest::mouseClick(f.box(Feld::Breite, 1), Qt::LeftButton);
    // Box 1 is the tens digit of the degrees: 53 becomes 93, beyond the limit of 90.
    QTest::keyClick(QApplication::focusWidget(), '9');
    QTest::mouseClick(f.box(Feld::KueG, 0), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), '3');
    // The 3 has moved the focus to box 1, so this 9 lands there and 090.0 becomes 390.0.
    QTest::keyClick(QApplication::focusWidget(), '9');
    QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(m.texte.size(), 1u);
    // The expected text is fetched without a configuration, as this window was given none.
    EXPECT_EQ(m.texte[0], PosEntryText(nullptr, QString(), kTextBreiteFalsch));
    EXPECT_EQ(m.titel, QStringLiteral("Falsche Eingabe"));
    EXPECT_TRUE(m.texte[0].contains(QLatin1Char('\n')));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.intResult(), 0);
    // The refused input is left as typed, so the user can correct it.
    EXPECT_EQ(AnzeigeFenster(f, Feld::Breite), QStringLiteral("N9330.0000"));
}

TEST_F(Fenster, EnterInASpeedBoxRunsTheOkAction)
{
    frmStartKoppelNav f;
    f.setLaengeneinheitTyp(1);
    f.InitValues(7.25, 53.5, 10.0, 90.0);
    Zeige(f);
    QTest::mouseClick(f.box(Feld::VueG, 1), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    // result() is the code handed to done(), here the same as the model's result code.
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(f.intResult(), 1);
    // The 10 knots are shown in km/h with one decimal, as 18.5, and OK reads the boxes back. The
    // result is therefore 18.5 km/h in knots and not exactly the 10 that went in.
    EXPECT_NEAR(f.dblV(), 18.5 * kKnotenProKmh, 1e-9);
    EXPECT_NEAR(f.dblBg(), 53.5, 1e-12);
    EXPECT_NEAR(f.dblLg(), 7.25, 1e-12);
}

TEST_F(Fenster, EnterInAPositionBoxOnlyMovesToOk)
{
    frmPosEntry f;
    Meldungen m;
    f.setMeldungsAnzeige([&m](const QString&, const QString& t) { m.texte.push_back(t); });
    Zeige(f);
    // The focus is still on the latitude letter, where a fresh window puts it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_TRUE(f.okButton()->hasFocus());
    EXPECT_TRUE(m.texte.empty());
    EXPECT_TRUE(f.isVisible());
    // Enter on the OK button belongs to the button: nothing happens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    // Space released on it clicks it: the empty latitude is refused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    // Exactly one message also proves that neither Enter key before it ran the OK action.
    ASSERT_EQ(m.texte.size(), 1u);
    EXPECT_EQ(m.texte[0], PosEntryText(nullptr, QString(), kTextBreiteFalsch));
}

TEST_F(Fenster, EscCancelsOnReleaseAndACloseRequestCancels)
{
    {
        frmPosEntry f;
        f.InitValues(7.25, 53.5);
        Zeige(f);
        // Press and release are sent apart, since a keyClick could not show which of the two
        // cancels.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(f.isVisible());   // not yet on the press
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.blnOk());
    }
    {
        frmStartKoppelNavGK g;
        g.InitValues(1, 2, 3, 4);
        Zeige(g);
        // close() takes the way of the title bar's close button and has to end like cancel, with
        // result 0 despite the pre-filled values.
        g.close();
        QApplication::processEvents();
        EXPECT_FALSE(g.isVisible());
        EXPECT_EQ(g.intResult(), 0);
    }
    {
        // The release of an Esc pressed elsewhere (the one that closed a message) does nothing.
        frmStartKoppelNav s;
        s.setLaengeneinheitTyp(0);
        Zeige(s);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(s.isVisible());
    }
}

TEST_F(Fenster, CheckBoxHidesThePositionRowsAndKeepsTheirContents)
{
    frmStartKoppelNav f;
    f.setLaengeneinheitTyp(0);
    f.InitValues(7.25, 53.5, 5.0, 90.0);
    Zeige(f);
    // The click goes to the left end, where the tick box is drawn. A check box reacts only on its
    // tick and text, and the default click in the middle of this wide widget could miss both.
    QTest::mouseClick(f.cbPosAusKarte(), Qt::LeftButton, {}, QPoint(6, f.cbPosAusKarte()->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(f.cbPosAusKarte()->isChecked());
    // The first latitude box and the last longitude box stand for both rows.
    EXPECT_FALSE(f.box(Feld::Breite, 0)->isVisible());
    EXPECT_FALSE(f.box(Feld::Laenge, 10)->isVisible());
    // Left arrow in course box 0 stays while the rows are hidden
    QTest::mouseClick(f.box(Feld::KueG, 0), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_TRUE(f.box(Feld::KueG, 0)->hasFocus());
    f.cbPosAusKarte()->setChecked(false);
    QApplication::processEvents();
    EXPECT_TRUE(f.box(Feld::Breite, 0)->isVisible());
    // The boxes were only hidden, so the position is back without a new InitValues.
    EXPECT_EQ(AnzeigeFenster(f, Feld::Breite), QStringLiteral("N5330.0000"));
    f.cbPosAusKarte()->setChecked(true);
    QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    QApplication::processEvents();
    // 2 means course and speed without a position, although the hidden rows still hold a valid
    // one.
    EXPECT_EQ(f.intResult(), 2);
    EXPECT_FALSE(f.isVisible());

    frmStartKoppelNavGK g;
    Zeige(g);
    // setChecked sends the same toggled signal as a click, so the fields are hidden by the same
    // handler.
    g.cbPosAusKarte()->setChecked(true);
    QApplication::processEvents();
    EXPECT_FALSE(g.fpRXLg()->isVisible());
    EXPECT_FALSE(g.fpHYBg()->isVisible());
}

TEST_F(Fenster, LabelsAndUnits)
{
    frmStartKoppelNav kmh;
    kmh.setLaengeneinheitTyp(1);
    // Compared to the last character: some of these labels end in a space after the colon and
    // others do not.
    EXPECT_EQ(kmh.lbl(1)->text(), QStringLiteral("VüG [km/h] :"));
    EXPECT_EQ(kmh.lbl(0)->text(), QStringLiteral("KüG [°] : "));
    frmStartKoppelNav kn;
    kn.setLaengeneinheitTyp(0);
    EXPECT_EQ(kn.lbl(1)->text(), QStringLiteral("VüG [kn] :"));
    frmStartKoppelNavGK gk;
    EXPECT_EQ(gk.lbl(1)->text(), QStringLiteral("VüG [kn] : "));
    EXPECT_EQ(gk.cbPosAusKarte()->text(), QStringLiteral("Position aus Karte holen"));
    EXPECT_EQ(gk.windowTitle(), QStringLiteral("Positionseingabe"));
    // The ampersand belongs to the text and marks the shortcut letter.
    EXPECT_EQ(gk.okButton()->Text(), QStringLiteral("&OK"));
    EXPECT_EQ(gk.abbrechenButton()->Text(), QStringLiteral("&Zurück"));
}

TEST_F(Fenster, GaussKruegerFieldsInGermanFormat)
{
    frmPosEntryGK f;
    // Before any InitValues the field already shows a zero with two decimals.
    EXPECT_EQ(f.fpRXLg()->text(), QStringLiteral("0,00"));
    f.InitValues(3512345.678, 5912345.674);
    // Two decimals are shown, rounded: ,678 goes up to ,68, and the northing's ,674 goes down to
    // ,67.
    EXPECT_EQ(f.fpRXLg()->text(), QStringLiteral("3512345,68"));
    EXPECT_EQ(f.fpHYBg()->text(), QStringLiteral("5912345,67"));
    Zeige(f);
    // Tab order: easting, northing, cancel, OK
    EXPECT_TRUE(f.fpRXLg()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(f.fpHYBg()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(f.abbrechenButton()->hasFocus()) << QApplication::focusWidget()->metaObject()->className() << " " << QApplication::focusWidget()->parentWidget()->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(f.okButton()->hasFocus());
    // typing a new northing, then OK
    f.fpHYBg()->setFocus();
    // With the old text selected, typing replaces it; otherwise the digits would be inserted into
    // 5912345,67.
    f.fpHYBg()->selectAll();
    // Typed with the German decimal comma, which must come back as 5900000.5.
    QTest::keyClicks(f.fpHYBg(), QStringLiteral("5900000,5"));
    QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f.blnOk());
    EXPECT_DOUBLE_EQ(f.dblBg(), 5900000.5);
    // The easting was not touched, yet it returns as 3512345.68 and not as the 3512345.678 passed
    // in, because OK reads the rounded text of the field.
    EXPECT_DOUBLE_EQ(f.dblLg(), 3512345.68);
}

}  // namespace
