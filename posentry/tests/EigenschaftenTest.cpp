// Whatever is typed into a degree window, OK gives a valid latitude and longitude or a refusal
// with its text; the boxes always hold only what they may hold.
#include "posentry/clsPosEntryModell.h"
#include "posentry/clsStartKoppelNavModell.h"
#include "posentry/PosEntryParse.h"
#include "posentry/PosEntryTexte.h"

#include "PosEntryTestSupport.h"

#include <Qt>

#include <cmath>
#include <random>

using namespace modPosEntry;

namespace {

// Fixture that works on the box model alone, without a window: aktion plays one random input and
// pruefeBoxen checks what each box holds after a run.
class Zufallseingabe : public posentrytest::DeutschTest {
protected:
    // One random user action: a character (digits most of the time), a key, or a click.
    void aktion(clsZeichenfelder& f, std::mt19937& rng)
    {
        static const int tasten[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                     Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Home};
        static const char zeichen[] = "0123456789nsewNSEWx.,- +aé";
        // Of the ten values, 0 to 4 type a digit, 5 and 6 a character from the list, 7 and 8 press
        // a key, and 9 clicks a box. Digits need this weight, or hardly any run would fill a row
        // with an acceptable number.
        const int art = std::uniform_int_distribution<int>(0, 9)(rng);
        if (art < 5) {
            f.tippen(QString(QChar(u'0' + std::uniform_int_distribution<int>(0, 9)(rng))));
        } else if (art < 7) {
            // sizeof counts the closing null byte, so minus 2 gives the last index of the text.
            // One byte is taken at a time; half of a two-byte character becomes the replacement
            // character, which the boxes must refuse too.
            const auto i = std::uniform_int_distribution<size_t>(0, sizeof(zeichen) - 2)(rng);
            f.tippen(QString::fromUtf8(&zeichen[i], 1));
        } else if (art < 9) {
            f.taste(tasten[std::uniform_int_distribution<size_t>(0, std::size(tasten) - 1)(rng)]);
        } else {
            static const Feld zeilen[] = {Feld::Breite, Feld::Laenge, Feld::KueG, Feld::VueG};
            const Feld z = zeilen[std::uniform_int_distribution<int>(0, 3)(rng)];
            // 0 to 10 spans the eleven boxes of the longitude row. In a shorter row some of these
            // clicks name a box that does not exist.
            f.fokusErhalten({z, std::uniform_int_distribution<int>(0, 10)(rng)});
        }
    }

    static void pruefeBoxen(const clsZeichenfelder& f)
    {
        for (Feld z : {Feld::Breite, Feld::Laenge, Feld::KueG, Feld::VueG}) {
            for (int i = 0; i < f.anzahl(z); ++i) {
                const QString t = f.text(z, i);
                // The order of the branches matters: the point is fixed, box 0 is a letter only in
                // the two position rows, and whatever remains is a digit or empty.
                if (i == f.dezimalpunkt(z)) {
                    ASSERT_EQ(t, QStringLiteral("."));
                } else if (i == 0 && (z == Feld::Breite || z == Feld::Laenge)) {
                    ASSERT_TRUE(z == Feld::Breite ? (t == u"N" || t == u"S") : (t == u"E" || t == u"W"))
                        << t.toStdString();
                } else {
                    // isDigit also accepts digits of other scripts, hence the extra limit to
                    // ASCII.
                    ASSERT_TRUE(t.isEmpty() || (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128))
                        << t.toStdString();
                }
            }
        }
    }
};

TEST_F(Zufallseingabe, PositionWindowGivesValidPositionOrItsRefusal)
{
    // The fixed seed repeats the same inputs on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937 rng(20261218);
    int angenommen = 0;
    for (int lauf = 0; lauf < 4000; ++lauf) {
        clsPosEntryModell m;
        // Every third run starts pre-filled, with ranges that go past 180 and 90 degrees on
        // purpose; the others start from a fresh model.
        if (lauf % 3 == 0) {
            m.InitValues(std::uniform_real_distribution<double>(-200, 200)(rng),
                         std::uniform_real_distribution<double>(-100, 100)(rng));
        }
        m.beimGroessenwechsel();
        const int n = std::uniform_int_distribution<int>(0, 40)(rng);
        for (int i = 0; i < n; ++i)
            aktion(m.felder(), rng);
        // An ASSERT in the helper leaves only the helper; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(pruefeBoxen(m.felder()));
        // Kept to show below that a refusal leaves the earlier result untouched.
        const double altBg = m.dblBg, altLg = m.dblLg;
        const int text = m.OkAktion();
        if (text == 0) {
            ++angenommen;
            ASSERT_TRUE(m.blnOk);
            ASSERT_TRUE(std::isfinite(m.dblBg) && std::isfinite(m.dblLg));
            ASSERT_LE(std::fabs(m.dblBg), 90.0);
            ASSERT_LE(std::fabs(m.dblLg), 180.0);
            // the value is what the rows show
            double b = 0, l = 0;
            ASSERT_EQ(ParseLatitude(m.felder().zahlText(Feld::Breite), m.felder().buchstabe(Feld::Breite), b), 0);
            ASSERT_EQ(ParseLongitude(m.felder().zahlText(Feld::Laenge), m.felder().buchstabe(Feld::Laenge), l), 0);
            // Exact equality is right here: the same texts go through the same parser, so no
            // tolerance is needed.
            ASSERT_EQ(b, m.dblBg);
            ASSERT_EQ(l, m.dblLg);
        } else {
            ASSERT_TRUE(text == kTextBreiteFalsch || text == kTextLaengeFalsch) << text;
            ASSERT_FALSE(m.blnOk);
            ASSERT_EQ(m.dblBg, altBg);
            ASSERT_EQ(m.dblLg, altLg);
            double b = 0;
            const bool breiteGut = ParseLatitude(m.felder().zahlText(Feld::Breite),
                                                 m.felder().buchstabe(Feld::Breite), b) == 0;
            // Latitude is judged first. The longitude text may therefore appear only when the
            // latitude parses, and a bad latitude hides a bad longitude.
            ASSERT_EQ(text == kTextLaengeFalsch, breiteGut);
        }
    }
    // The random input must reach both outcomes, or the check says nothing.
    EXPECT_GT(angenommen, 100);
}

TEST_F(Zufallseingabe, StartWindowGivesValidValuesOrTheFirstRefusal)
{
    std::mt19937 rng(4711);
    int eins = 0, zwei = 0;
    for (int lauf = 0; lauf < 4000; ++lauf) {
        clsStartKoppelNavModell m;
        m.setLaengeneinheitTyp(static_cast<std::int16_t>(lauf % 2));
        // Even runs are in knots and pre-filled, odd runs in km/h and blank. Speed and course also
        // start out of range, for example at -10 or 400.
        if (lauf % 2 == 0) {
            m.InitValues(std::uniform_real_distribution<double>(-180, 180)(rng),
                         std::uniform_real_distribution<double>(-90, 90)(rng),
                         std::uniform_real_distribution<double>(-10, 120)(rng),
                         std::uniform_real_distribution<double>(-30, 400)(rng));
        }
        m.setPosAusKarte(lauf % 5 == 0);
        const int n = std::uniform_int_distribution<int>(0, 50)(rng);
        for (int i = 0; i < n; ++i)
            aktion(m.felder(), rng);
        ASSERT_NO_FATAL_FAILURE(pruefeBoxen(m.felder()));
        const int text = m.OkAktion();
        if (text == 0) {
            ASSERT_TRUE(m.intResult == 1 || m.intResult == 2);
            (m.intResult == 1 ? eins : zwei)++;
            ASSERT_EQ(m.intResult == 2, m.posAusKarte());
            ASSERT_GE(m.dblK, 0.0);
            ASSERT_LE(m.dblK, 360.0);
            ASSERT_GE(m.dblV, 0.0);
            // 99.9 is the most the speed row can show; vFaktor turns the shown unit into knots,
            // and the tiny margin absorbs rounding.
            ASSERT_LE(m.dblV, 99.9 * m.vFaktor() + 1e-12);
            if (m.intResult == 1) {
                ASSERT_LE(std::fabs(m.dblBg), 90.0);
                ASSERT_LE(std::fabs(m.dblLg), 180.0);
            }
        } else {
            ASSERT_EQ(m.intResult, 0);
            ASSERT_TRUE(text == kTextBreiteFalsch || text == kTextLaengeFalsch
                        || text == kTextKursFalsch || text == kTextFahrtFalsch) << text;
            // With the position left to the chart, its rows are not checked and cannot cause a
            // refusal.
            ASSERT_FALSE(m.posAusKarte() && (text == kTextBreiteFalsch || text == kTextLaengeFalsch));
        }
    }
    // Both result codes must turn up often enough, otherwise the checks above prove little.
    EXPECT_GT(eins, 50);
    EXPECT_GT(zwei, 50);
}

}  // namespace
