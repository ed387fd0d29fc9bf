// Key sequences on the entry boxes without a window: focus and box texts after each sequence.
#include "posentry/clsZeichenfelder.h"

#include "PosEntryTestSupport.h"
#include "Folgefaelle.h"
#include "Tastenfolge.h"

#include <cmath>

using namespace modPosEntry;
using posentrytest::Anzeige;
using posentrytest::FokusAus;
using posentrytest::Spiele;
using posentrytest::FolgeCase;
using V = clsZeichenfelder::Variante;

namespace {

class Tastenfolge : public posentrytest::DeutschTestP<FolgeCase> {};

// A new object is built for each table row, so no text or focus left by one key sequence can reach
// the next.
TEST_P(Tastenfolge, FokusUndTexte)
{
    const FolgeCase& c = GetParam();
    clsZeichenfelder f(c.variante);
    const Wirkung w = Spiele(f, c.folge);
    EXPECT_EQ(f.fokus(), FokusAus(QString::fromLatin1(c.fokus)));
    // A null text in the table means that this row of boxes is not compared, so a case can state
    // just the rows its keys concern. Focus and OK are compared in each case.
    if (c.breite) {
        EXPECT_EQ(Anzeige(f, Feld::Breite), QString::fromUtf8(c.breite));
    }
    if (c.laenge) {
        EXPECT_EQ(Anzeige(f, Feld::Laenge), QString::fromUtf8(c.laenge));
    }
    if (c.kurs) {
        EXPECT_EQ(Anzeige(f, Feld::KueG), QString::fromUtf8(c.kurs));
    }
    if (c.fahrt) {
        EXPECT_EQ(Anzeige(f, Feld::VueG), QString::fromUtf8(c.fahrt));
    }
    // Comparing the two truth values catches both errors: an expected OK that did not come, and
    // one that came unasked.
    EXPECT_EQ(w == Wirkung::OkAktion, c.okAktion);
}

// One test body serves three tables. The prefix tells them apart in the test names and has to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Positionszeilen, Tastenfolge, ::testing::ValuesIn(posentrytest::kPositionszeilen));
INSTANTIATE_TEST_SUITE_P(Startfenster, Tastenfolge, ::testing::ValuesIn(posentrytest::kStartfenster));
INSTANTIATE_TEST_SUITE_P(StartfensterGK, Tastenfolge, ::testing::ValuesIn(posentrytest::kStartfensterGK));

class Zeichenfelder : public posentrytest::DeutschTest {};

TEST_F(Zeichenfelder, HiddenPositionRowsRefuseTheFocus)
{
    clsZeichenfelder f(V::StartKoppelNav);
    f.setPositionSichtbar(false);
    // Left from the first course box leads back into the longitude row. While the position rows
    // are hidden there is no box to go to, so the focus stays.
    Spiele(f, "@K0 <Left>");
    EXPECT_EQ(f.fokus(), (Fokus{Feld::KueG, 0}));
    EXPECT_FALSE(f.setzeFokus({Feld::Breite, 0}));
    f.setPositionSichtbar(true);
    Spiele(f, "@K0 <Left>");
    // Box 10 is the last decimal of the longitude: the letter at 0, five digits, the point at 6,
    // four decimals.
    EXPECT_EQ(f.fokus(), (Fokus{Feld::Laenge, 10}));
}

TEST_F(Zeichenfelder, DecimalPointsNeverTakeFocusNorText)
{
    clsZeichenfelder f(V::StartKoppelNav);
    for (Feld z : {Feld::Breite, Feld::Laenge, Feld::KueG, Feld::VueG}) {
        const int punkt = f.dezimalpunkt(z);
        EXPECT_FALSE(f.setzeFokus({z, punkt}));
        // The text is handed in directly, past the refused focus, because the point must also
        // withstand a change that reaches its box.
        f.aendern({z, punkt}, QStringLiteral("7"));
        EXPECT_EQ(f.text(z, punkt), QStringLiteral("."));
    }
}

// Pre-filling writes every box, runs no change rule and leaves the focus where it was.
TEST_F(Zeichenfelder, FillingMovesNoFocusAndRemovesNothing)
{
    clsZeichenfelder f(V::StartKoppelNav);
    f.fokusErhalten({Feld::Breite, 3});
    // Longitude comes first. 7.25 degrees are 7 degrees 15 minutes, hence E00715.0000; -0.5 sets
    // the letter to S and leaves 30 minutes.
    f.fuellePosition(7.25, -0.5);
    f.fuelleKurs(45.0);
    f.fuelleGeschwindigkeit(18.52);
    EXPECT_EQ(f.fokus(), (Fokus{Feld::Breite, 3}));
    EXPECT_EQ(f.zeile(Feld::Breite), QStringLiteral("S0030.0000"));
    EXPECT_EQ(f.zeile(Feld::Laenge), QStringLiteral("E00715.0000"));
    EXPECT_EQ(f.zeile(Feld::KueG), QStringLiteral("045.0"));
    EXPECT_EQ(f.zeile(Feld::VueG), QStringLiteral("18.5"));
}

TEST_F(Zeichenfelder, ValuesThatDoNotFitLeaveTheRowsAlone)
{
    clsZeichenfelder f(V::PosEntry);
    // The longitude 7.0 would fit, yet a latitude that is not a number keeps both rows empty.
    f.fuellePosition(7.0, std::nan(""));
    EXPECT_EQ(Anzeige(f, Feld::Breite), QStringLiteral("N____.____"));
    EXPECT_EQ(Anzeige(f, Feld::Laenge), QStringLiteral("E_____.____"));
    f.fuellePosition(1000.0, 10.0);   // latitude fits, the longitude would need a fourth digit
    EXPECT_EQ(f.zeile(Feld::Breite), QStringLiteral("N1000.0000"));
    EXPECT_EQ(Anzeige(f, Feld::Laenge), QStringLiteral("E_____.____"));
}

TEST_F(Zeichenfelder, NumberTextsForTheParseRoutines)
{
    clsZeichenfelder f(V::StartKoppelNav);
    Spiele(f, "@B1 5 3 @L1 0 @K0 1 @K2 5 @V0 9");
    // Empty boxes add nothing and the point stays. In the course row, 1 in box 0 and 5 in box 2
    // therefore read as "15.": the gap between them is lost.
    EXPECT_EQ(f.zahlText(Feld::Breite), QStringLiteral("53."));
    EXPECT_EQ(f.zahlText(Feld::Laenge), QStringLiteral("0."));
    EXPECT_EQ(f.zahlText(Feld::KueG), QStringLiteral("15."));
    EXPECT_EQ(f.zahlText(Feld::VueG), QStringLiteral("9."));
    EXPECT_EQ(f.buchstabe(Feld::Breite), QStringLiteral("N"));
    EXPECT_TRUE(f.buchstabe(Feld::KueG).isEmpty());
}

}  // namespace
