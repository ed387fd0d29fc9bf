// The window models without windows: pre-fill, OK tests with their texts, speed unit.
#include "posentry/clsGkModelle.h"
#include "posentry/clsPosEntryModell.h"
#include "posentry/clsStartKoppelNavModell.h"
#include "posentry/PosEntryTexte.h"

#include "PosEntryTestSupport.h"
#include "Tastenfolge.h"

#include <cmath>

using namespace modPosEntry;
using posentrytest::Anzeige;
using posentrytest::Spiele;

namespace {

// Empty fixture that takes the German locale from DeutschTest, so an expected text with a point
// also proves that no decimal comma got in.
class PosEntryModell : public posentrytest::DeutschTest {};

// The two pairs differ in order: lg before bg, as InitValues takes them, but okBg before okLg. A
// swapped pair still compiles, since all four are doubles.
struct AnzeigeCase {
    double lg, bg;
    const char* breite;
    const char* laenge;
    double okBg, okLg;   // what OK returns without editing
};

void PrintTo(const AnzeigeCase& c, std::ostream* os) { *os << c.breite << " " << c.laenge; }

class PosEntryVorbelegung : public posentrytest::DeutschTestP<AnzeigeCase> {};

TEST_P(PosEntryVorbelegung, ShowsTextsAndOkReturnsThem)
{
    const AnzeigeCase& c = GetParam();
    clsPosEntryModell m;
    m.InitValues(c.lg, c.bg);
    EXPECT_EQ(m.felder().zeile(Feld::Breite), QString::fromLatin1(c.breite));
    EXPECT_EQ(m.felder().zeile(Feld::Laenge), QString::fromLatin1(c.laenge));
    // Nothing was edited, so OK reads back the pre-filled texts: the result is the rounded value,
    // not the one passed in.
    EXPECT_EQ(m.OkAktion(), 0);
    EXPECT_TRUE(m.blnOk);
    // One step of the last shown digit is 0.0001 minutes, about 1.7e-6 degrees, so this tolerance
    // cannot hide a value that is one step off.
    EXPECT_NEAR(m.dblBg, c.okBg, 1e-9);
    EXPECT_NEAR(m.dblLg, c.okLg, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, PosEntryVorbelegung, ::testing::Values(
    AnzeigeCase{7.25, -0.5, "S0030.0000", "E00715.0000", -0.5, 7.25},
    AnzeigeCase{-123.185333, 48.1173, "N4807.0380", "W12311.1200", 48.1173, -123.1853333333},
    AnzeigeCase{179.999999999, 53.99999999, "N5400.0000", "E18000.0000", 54.0, 180.0},
    AnzeigeCase{0.0, 0.0, "N0000.0000", "E00000.0000", 0.0, 0.0},
    AnzeigeCase{-180.0, -90.0, "S9000.0000", "W18000.0000", -90.0, -180.0}));

TEST_F(PosEntryModell, EveryEmptyDigitBoxIsRefusedWithItsText)
{
    for (Feld zeile : {Feld::Breite, Feld::Laenge}) {
        clsPosEntryModell probe;
        // Box 0 holds the letter, so the digits start at 1; for the latitude that leaves boxes 1
        // to 4 and 6 to 9.
        for (int i = 1; i < probe.felder().anzahl(zeile); ++i) {
            if (i == probe.felder().dezimalpunkt(zeile))
                continue;
            // A new model for each box keeps exactly one box empty, so the refusal can only come
            // from that box.
            clsPosEntryModell m;
            m.InitValues(7.25, 53.5);
            m.felder().aendern({zeile, i}, QString());
            EXPECT_EQ(m.OkAktion(), zeile == Feld::Breite ? kTextBreiteFalsch : kTextLaengeFalsch)
                << posentrytest::FeldName(zeile) << " " << i;
            EXPECT_FALSE(m.blnOk);
            EXPECT_EQ(m.dblBg, 53.5);   // the members keep the pre-fill
        }
    }
}

TEST_F(PosEntryModell, OnlyTheFirstInvalidValueIsReportedAndTextsStay)
{
    clsPosEntryModell m;
    Spiele(m.felder(), "@B1 9 5 0 0 0 0 0 0 <Enter> @L1 9 9 9 0 0 0 0 0 0");
    EXPECT_EQ(m.OkAktion(), kTextBreiteFalsch);
    EXPECT_EQ(Anzeige(m.felder(), Feld::Breite), QStringLiteral("N9500.0000"));
    EXPECT_EQ(Anzeige(m.felder(), Feld::Laenge), QStringLiteral("E99900.0000"));
    // Box 1 turns 95 degrees into 55, so the next OK gets past the latitude and reaches the
    // longitude, still 999.
    m.felder().aendern({Feld::Breite, 1}, QStringLiteral("5"));
    EXPECT_EQ(m.OkAktion(), kTextLaengeFalsch);
    EXPECT_FALSE(m.blnOk);
}

TEST_F(PosEntryModell, FreshWindowRefusesTheLatitude)
{
    clsPosEntryModell m;
    EXPECT_EQ(m.OkAktion(), kTextBreiteFalsch);
}

// Start window: pre-fill and unit.
struct FahrtCase {
    // 0 means knots; the other values in the table, 1 and 7, both give km/h.
    std::int16_t einheit;
    double knoten;
    const char* anzeige;
    const char* label;
    // What OK puts into dblV, in knots whatever the unit: the shown text converted back, not the
    // knoten passed in.
    double okKnoten;
};

void PrintTo(const FahrtCase& c, std::ostream* os) { *os << c.knoten << " kn as " << c.anzeige << " " << c.label; }

class StartVorbelegung : public posentrytest::DeutschTestP<FahrtCase> {};

TEST_P(StartVorbelegung, SpeedShownAndReturnedInKnots)
{
    const FahrtCase& c = GetParam();
    clsStartKoppelNavModell m;
    m.setLaengeneinheitTyp(c.einheit);
    m.InitValues(7.0, 53.0, c.knoten, 45.0);
    EXPECT_EQ(m.geschwindigkeitsLabel(), QString::fromUtf8(c.label));
    EXPECT_EQ(Anzeige(m.felder(), Feld::VueG), QString::fromLatin1(c.anzeige));
    EXPECT_EQ(Anzeige(m.felder(), Feld::KueG), QStringLiteral("045.0"));
    ASSERT_EQ(m.OkAktion(), 0);
    EXPECT_EQ(m.intResult, 1);
    EXPECT_NEAR(m.dblV, c.okKnoten, 1e-9);
    EXPECT_NEAR(m.dblK, 45.0, 1e-12);
}

// 10 knots are 18.52 km/h, shown as 18.5, so OK returns about 9.989 knots although nothing was
// edited. 53.9 knots are 99.82 km/h and still fit; 60 knots would be 111.12 km/h and are held at
// 99.9. Negative and NaN speeds show 00.0.
INSTANTIATE_TEST_SUITE_P(Cases, StartVorbelegung, ::testing::Values(
    FahrtCase{1, 10.0, "18.5", "VüG [km/h] :", 18.5 * kKnotenProKmh},
    FahrtCase{0, 10.0, "10.0", "VüG [kn] :", 10.0},
    FahrtCase{0, -3.0, "00.0", "VüG [kn] :", 0.0},
    FahrtCase{0, 150.0, "99.9", "VüG [kn] :", 99.9},
    FahrtCase{7, 5.0, "09.3", "VüG [km/h] :", 9.3 * kKnotenProKmh},
    // A knot value beyond 99.9 km/h is shown as 99.9 km/h, not as a five-character text.
    FahrtCase{1, 60.0, "99.9", "VüG [km/h] :", 99.9 * kKnotenProKmh},
    FahrtCase{1, 99.9, "99.9", "VüG [km/h] :", 99.9 * kKnotenProKmh},
    FahrtCase{1, 53.9, "99.8", "VüG [km/h] :", 99.8 * kKnotenProKmh},
    FahrtCase{1, std::nan(""), "00.0", "VüG [km/h] :", 0.0}));

class StartModell : public posentrytest::DeutschTest {};

TEST_F(StartModell, SecondUnitSettingChangesFactorButNotLabel)
{
    clsStartKoppelNavModell m;
    m.setLaengeneinheitTyp(0);
    m.setLaengeneinheitTyp(1);
    EXPECT_EQ(m.geschwindigkeitsLabel(), QStringLiteral("VüG [kn] :"));
    EXPECT_DOUBLE_EQ(m.vFaktor(), kKnotenProKmh);
}

TEST_F(StartModell, CourseShownIntoTheBoxes)
{
    // Courses outside 0 to 360 are folded in: -10 gives 350 and 725 gives 5, but 360 stays 360.0
    // and 359.96 rounds up to it instead of wrapping to 000.0. A double holds 12.35 just below the
    // half, yet it must show as 012.4.
    struct { double kurs; const char* anzeige; } faelle[] = {
        {45.0, "045.0"}, {0.0, "000.0"}, {360.0, "360.0"}, {359.96, "360.0"}, {12.34, "012.3"},
        {12.35, "012.4"}, {-10.0, "350.0"}, {725.0, "005.0"}, {std::nan(""), "000.0"}};
    for (const auto& f : faelle) {
        clsStartKoppelNavModell m;
        m.setLaengeneinheitTyp(0);
        m.InitValues(0, 0, 0, f.kurs);
        EXPECT_EQ(Anzeige(m.felder(), Feld::KueG), QString::fromLatin1(f.anzeige)) << f.kurs;
    }
}

TEST_F(StartModell, PositionFromChartNeedsNoPositionAndKeepsTheCallersValues)
{
    clsStartKoppelNavModell m;
    m.setLaengeneinheitTyp(0);
    m.setPosAusKarte(true);
    EXPECT_FALSE(m.felder().positionSichtbar());
    Spiele(m.felder(), "@K0 0 9 0 5 0 6 0");
    ASSERT_EQ(m.OkAktion(), 0);
    // intResult tells how OK ended: 1 is accepted with the entered position, 2 is accepted with
    // the position left to the chart, 0 is refused.
    EXPECT_EQ(m.intResult, 2);
    EXPECT_NEAR(m.dblK, 90.5, 1e-12);
    EXPECT_NEAR(m.dblV, 6.0, 1e-12);
    EXPECT_EQ(m.dblLg, 0.0);
    EXPECT_EQ(m.dblBg, 0.0);
    // The position rows were never filled, so bringing them back makes the same OK fail on the
    // latitude, and intResult falls from 2 to 0.
    m.setPosAusKarte(false);
    EXPECT_TRUE(m.felder().positionSichtbar());
    EXPECT_EQ(m.OkAktion(), kTextBreiteFalsch);
    EXPECT_EQ(m.intResult, 0);
}

struct KursFahrtCase {
    const char* folge;   // typed into the course and speed rows of a valid position
    int text;            // 0: accepted
    double kurs, fahrt;
};

void PrintTo(const KursFahrtCase& c, std::ostream* os) { *os << '"' << c.folge << '"'; }

class StartKursFahrt : public posentrytest::DeutschTestP<KursFahrtCase> {};

TEST_P(StartKursFahrt, OkAction)
{
    const KursFahrtCase& c = GetParam();
    clsStartKoppelNavModell m;
    m.setLaengeneinheitTyp(0);
    // Fills only the position, longitude first, so the course and speed boxes start empty and hold
    // just what the sequence types.
    m.felder().fuellePosition(7.0, 53.0);
    Spiele(m.felder(), c.folge);
    EXPECT_EQ(m.OkAktion(), c.text);
    if (c.text == 0) {
        EXPECT_EQ(m.intResult, 1);
        EXPECT_NEAR(m.dblK, c.kurs, 1e-12);
        EXPECT_NEAR(m.dblV, c.fahrt, 1e-12);
        EXPECT_NEAR(m.dblBg, 53.0, 1e-12);
        EXPECT_NEAR(m.dblLg, 7.0, 1e-12);
    } else {
        EXPECT_EQ(m.intResult, 0);
    }
}

// Empty boxes add nothing to the text of a row: course box 4 alone reads ".5", speed box 1 alone
// reads "7.". The course limit is inclusive, so 360.0 passes and 361.0 is refused. Seven nines run
// on from the course, 999.9, into the speed, 99.9.
INSTANTIATE_TEST_SUITE_P(Cases, StartKursFahrt, ::testing::Values(
    KursFahrtCase{"", 0, 0.0, 0.0},                          // all empty: "." gives 0
    KursFahrtCase{"@K0 1 @K2 5", 0, 15.0, 0.0},              // "1", empty, "5" reads 15
    KursFahrtCase{"@K0 3 6 1 0", kTextKursFalsch, 0, 0},
    KursFahrtCase{"@K0 3 6 0 0", 0, 360.0, 0.0},
    KursFahrtCase{"@K4 5", 0, 0.5, 0.0},
    KursFahrtCase{"@V0 9 9 9", 0, 0.0, 99.9},
    KursFahrtCase{"@K0 9 9 9 9 9 9 9", kTextKursFalsch, 0, 0},  // the course is reported first
    KursFahrtCase{"@V3 5", 0, 0.0, 0.5},
    KursFahrtCase{"@V1 7", 0, 0.0, 7.0}));

// Latitude, longitude and course valid or not, in every combination: only the first failure
// in the order latitude, longitude, course is reported. (The four speed boxes cannot hold more
// than 99.9, so a typed speed is never refused.)
TEST_F(StartModell, OnlyTheFirstFailureIsReported)
{
    // maske runs from 0, all three bad, to 7, all good: 1 marks a good latitude, 2 a good
    // longitude, 4 a good course.
    for (int maske = 0; maske < 8; ++maske) {
        const bool breiteGut = maske & 1, laengeGut = maske & 2, kursGut = maske & 4;
        clsStartKoppelNavModell m;
        m.setLaengeneinheitTyp(0);
        m.InitValues(7.0, 53.0, 5.0, 90.0);
        if (!breiteGut)
            m.felder().aendern({Feld::Breite, 1}, QStringLiteral("9"));   // 93 degrees
        if (!laengeGut)
            m.felder().aendern({Feld::Laenge, 1}, QStringLiteral("9"));   // 907 degrees
        if (!kursGut)
            m.felder().aendern({Feld::KueG, 0}, QStringLiteral("9"));     // 990 degrees
        // This chain has to follow the order in which OK tests. With maske 2 latitude and course
        // are both bad and the latitude is expected; with maske 3 only the course is left to fail.
        const int erwartet = !breiteGut ? kTextBreiteFalsch
                             : !laengeGut ? kTextLaengeFalsch
                             : !kursGut   ? kTextKursFalsch
                                          : 0;
        EXPECT_EQ(m.OkAktion(), erwartet) << maske;
        EXPECT_EQ(m.intResult, erwartet == 0 ? 1 : 0);
    }
}

// Gauss-Krüger.
class GkModell : public posentrytest::DeutschTest {};

TEST_F(GkModell, FieldsHoldTwoDecimalsWithinTheirLimits)
{
    // Halves round away from zero: 0.005 gives 0.01 and -12.345 gives -12.35. Values out of range
    // are held at plus or minus 9999999.0, without decimals, and NaN becomes 0.
    struct { double ein, aus; } faelle[] = {{3512345.678, 3512345.68}, {5912345.674, 5912345.67},
        {-12.345, -12.35}, {12345678.9, 9999999.0}, {-1e12, -9999999.0},
        {std::nan(""), 0.0}, {0.005, 0.01}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(GkFeldwert(f.ein), f.aus) << f.ein;
}

TEST_F(GkModell, PosEntryGkReturnsShownValues)
{
    clsPosEntryGKModell m;
    m.OkAktion();
    EXPECT_TRUE(m.blnOk);
    EXPECT_EQ(m.dblLg, 0.0);
    EXPECT_EQ(m.dblBg, 0.0);

    clsPosEntryGKModell n;
    n.InitValues(3512345.678, 5912345.674);
    EXPECT_EQ(n.dblLg, 0.0);   // the members are not touched by the pre-fill
    n.OkAktion();
    EXPECT_DOUBLE_EQ(n.dblLg, 3512345.68);
    EXPECT_DOUBLE_EQ(n.dblBg, 5912345.67);
}

TEST_F(GkModell, StartGkAlwaysKnotsAndNeverTestsThePosition)
{
    clsStartKoppelNavGKModell m;
    m.InitValues(3512345.0, 5912345.0, 10.0, 45.0);
    EXPECT_EQ(Anzeige(m.felder(), Feld::VueG), QStringLiteral("10.0"));
    EXPECT_EQ(Anzeige(m.felder(), Feld::KueG), QStringLiteral("045.0"));
    // Asked of the class, without an object. The text ends in a space that the label of the other
    // start window does not have.
    EXPECT_EQ(clsStartKoppelNavGKModell::geschwindigkeitsLabel(), QStringLiteral("VüG [kn] : "));
    ASSERT_EQ(m.OkAktion(), 0);
    EXPECT_EQ(m.intResult, 1);
    EXPECT_DOUBLE_EQ(m.dblV, 10.0);
    EXPECT_DOUBLE_EQ(m.dblLg, 3512345.0);
    EXPECT_DOUBLE_EQ(m.dblBg, 5912345.0);

    m.setPosAusKarte(true);
    ASSERT_EQ(m.OkAktion(), 0);
    EXPECT_EQ(m.intResult, 2);

    // Only box 0 of the pre-filled 045.0 changes. The course is tested with the chart position
    // too, and the refusal takes intResult from 2 back to 0.
    Spiele(m.felder(), "@K0 4");   // 445.0
    EXPECT_EQ(m.OkAktion(), kTextKursFalsch);
    EXPECT_EQ(m.intResult, 0);
}

}  // namespace
