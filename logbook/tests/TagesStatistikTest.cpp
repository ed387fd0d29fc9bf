// The day statistics: the sums over a day's track points (kinds, rests, gaps between recordings,
// clock steps), the value texts in both units, and the statistics window.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/window/TagesStatistik.h"
#include "logbook/window/frmLogStatistik.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QGroupBox>
#include "support/controls/ucZRMButton.h"

using namespace logbuchtest;
using zrm3logbuch::TagesStatistik;

namespace {

// One track point: seconds after 6:00 on the test day, mark, position, kind.
struct Punkt {
    int sekunde;
    // In these tests 1 opens a recording, 0 continues it and -1 ends it.
    int kennung;
    double bg;
    double lg;
    // A null pointer is stored as a NULL kind; punkt() tests for it before it builds the text.
    const char* art;
};

// Writes track points straight into the table GPRMC, without running a recording, so that each
// test sets marks, times and kinds exactly.
class Statistik : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        // A default-constructed QLocale is a copy of the present default. It is taken before the
        // change below, so that TearDown can put it back for the tests that follow.
        alt_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(starte());
        zrm3logbuch::Global().cfg = cfg.get();
        // The tests expect the window with its sail and motor frames; EscUndVariante switches to 1
        // for its second window.
        zrm3logbuch::Global().clientApp = 2;
    }
    void TearDown() override
    {
        QLocale::setDefault(alt_);
        LogbuchFixture::TearDown();
    }
    // The time comes from t alone and p.sekunde is ignored here, so that a test can place a row on
    // another day or out of order.
    void punkt(const Punkt& p, const QDateTime& t)
    {
        // Both texts begin with the hemisphere letter. The insert splits them into the digits,
        // mid(1), and the direction, left(1).
        const QString lat = zrm3logbuch::LatToText(p.bg), lon = zrm3logbuch::LonToText(p.lg);
        ASSERT_TRUE(log->conLog->Execute(
            QStringLiteral("INSERT INTO GPRMC (TimeStamp, TrackKennung, Datum, Uhrzeit, Breite, BreiteDir, "
                           "Laenge, LaengeDir, Art) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{zrm3logbuch::logdb::ZeitpunktText(t), p.kennung, t.toString(QStringLiteral("ddMMyy")),
             t.toString(QStringLiteral("HHmmss")), lat.mid(1), lat.left(1), lon.mid(1), lon.left(1),
             p.art ? QVariant(QString::fromLatin1(p.art)) : QVariant()}));
    }
    void punkte(const std::vector<Punkt>& ps)
    {
        for (const Punkt& p : ps)
            punkt(p, zeit(p.sekunde));
    }
    // The check is an EXPECT because a function that returns a value cannot use ASSERT; a failed
    // read still hands back s.
    TagesStatistik lesen()
    {
        TagesStatistik s;
        EXPECT_EQ(s.Lesen(log->conLog, zeit(0).date()), TagesStatistik::Ergebnis::Gefuellt);
        return s;
    }
    QLocale alt_;
};

// One minute of latitude is one nautical mile.
constexpr double kMin = 1.0 / 60.0;
constexpr double kBg = 54.0;
// The cases keep this longitude for all their points, so every leg runs due north and its length
// is the difference in latitude alone: one kMin, one mile.
constexpr double kLg = 9.0;

// The expected sums of one day: distances in nautical miles, times in seconds. ok is false where a
// row has no kind.
struct Fall {
    const char* name;
    std::vector<Punkt> punkte;
    double segelWeg, motorWeg;
    float segelZeit, motorZeit, ruheZeit;
    bool ok;
};
using helmtest::PrintTo;   // the cases print as their names

class StatistikTabelle : public Statistik, public ::testing::WithParamInterface<Fall> {};

TEST_P(StatistikTabelle, Summen)
{
    const Fall& f = GetParam();
    punkte(f.punkte);
    const TagesStatistik s = lesen();
    EXPECT_EQ(s.berechnungOk, f.ok);
    // The distances are computed from floating-point positions and need a tolerance; the times are
    // whole seconds and are compared as floats.
    EXPECT_NEAR(s.summen.dSegelWeg, f.segelWeg, 1e-9);
    EXPECT_NEAR(s.summen.dMotorWeg, f.motorWeg, 1e-9);
    EXPECT_FLOAT_EQ(s.summen.sSegelZeit, f.segelZeit);
    EXPECT_FLOAT_EQ(s.summen.sMotorZeit, f.motorZeit);
    EXPECT_FLOAT_EQ(s.summen.sRuheZeit, f.ruheZeit);
}

// A leg belongs to the kind of its later row. In MotorDannSegel the leg from 600 to 1200 ends on
// an S row, so sail gets two legs (2 miles, 1200 s) and motor one (1 mile, 600 s). A suffix on the
// earlier row overrides this: in Liegezeit the leg after "M/A" is 600 s of rest without distance,
// which leaves motor 600 + 300 = 900 s. In FehlendeArt neither leg that touches the row without a
// kind is counted.
INSTANTIATE_TEST_SUITE_P(
    Tage, StatistikTabelle,
    ::testing::Values(
        Fall{"EinFix", {{0, 1, kBg, kLg, "M"}}, 0, 0, 0, 0, 0, true},
        Fall{"MotorDannSegel",
             {{0, 1, kBg, kLg, "M"}, {600, 0, kBg + kMin, kLg, "M"}, {1200, 0, kBg + 2 * kMin, kLg, "S"},
              {1800, -1, kBg + 3 * kMin, kLg, "S"}},
             2, 1, 1200, 600, 0, true},
        // A row with a state suffix counts its following time as rest; its distance is dropped.
        Fall{"Liegezeit",
             {{0, 1, kBg, kLg, "M"}, {600, 0, kBg + kMin, kLg, "M/A"}, {1200, 0, kBg + 2 * kMin, kLg, "M"},
              {1500, 0, kBg + 3 * kMin, kLg, "M"}},
             0, 2, 0, 900, 600, true},
        // The last leg into a berth ran under motor.
        Fall{"AnlegenUnterMotor",
             {{0, 1, kBg, kLg, "M"}, {600, -1, kBg + kMin, kLg, "M/L"}}, 0, 1, 0, 600, 0, true},
        // Between the end of one recording and the start of the next nothing counts.
        Fall{"LueckeZwischenAufzeichnungen",
             {{0, 1, kBg, kLg, "S"}, {600, -1, kBg + kMin, kLg, "S"}, {900, 0, kBg + 5 * kMin, kLg, "S"},
              {3600, 1, kBg + 10 * kMin, kLg, "S"}, {4200, 0, kBg + 11 * kMin, kLg, "S"}},
             2, 0, 1200, 0, 0, true},
        Fall{"EndeOhneNeuenStart",
             {{0, 1, kBg, kLg, "S"}, {600, -1, kBg + kMin, kLg, "S"}, {900, 0, kBg + 5 * kMin, kLg, "S"}},
             1, 0, 600, 0, 0, true},
        Fall{"FehlendeArt",
             {{0, 1, kBg, kLg, "S"}, {600, 0, kBg + kMin, kLg, "S"}, {1200, 0, kBg + 2 * kMin, kLg, nullptr},
              {1800, 0, kBg + 3 * kMin, kLg, "S"}},
             1, 0, 600, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The time of a pair comes from its TimeStamp: over midnight it is the real gap, and a clock
// that steps back counts nothing instead of almost a whole day.
TEST_F(Statistik, ZeitAusDemZeitstempel)
{
    // Sums the whole table in the order of insertion, not of time, so that a row with an earlier
    // time stays behind its predecessor. The recordset must be read to its end.
    const auto summen = [&] {
        modHVX::RecordsetPtr rs;
        zrm3logbuch::TrackSummen s;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(log->conLog, rs,
                                                  QStringLiteral("SELECT * FROM GPRMC ORDER BY rowid"), true));
        EXPECT_TRUE(zrm3logbuch::TrackStatistics(*rs, s));
        EXPECT_TRUE(rs->Eof());
        return s;
    };
    const QDateTime abend(QDate(2026, 6, 20), QTime(23, 59, 50));
    punkt({0, 1, kBg, kLg, "S"}, abend);
    // Twenty seconds later it is 0:00:10 on the next day. The times of day alone would give a
    // negative difference.
    punkt({0, 0, kBg + kMin, kLg, "S"}, abend.addSecs(20));
    EXPECT_FLOAT_EQ(summen().sSegelZeit, 20);

    // The second part needs an empty table, or the evening pair would enter its sums.
    ASSERT_TRUE(log->conLog->Execute(QStringLiteral("DELETE FROM GPRMC")));
    punkte({{100, 1, kBg, kLg, "S"}, {200, 0, kBg + kMin, kLg, "S"}});
    // A third row whose TimeStamp lies before its predecessor's (a clock set back).
    punkt({0, 0, kBg + 2 * kMin, kLg, "S"}, zeit(199));
    const zrm3logbuch::TrackSummen s = summen();
    // From 100 to 200 counts 100 s, from 200 back to 199 counts nothing.
    EXPECT_FLOAT_EQ(s.sSegelZeit, 100);
    // The step back drops only the time; both legs keep their mile.
    EXPECT_NEAR(s.dSegelWeg, 2, 1e-9);
}

TEST(StatistikTexte, ZeitUndZahl)
{
    // This test runs without the fixture, so it saves and restores the default locale itself.
    QLocale alt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Seconds are rounded before they are split, so 3599.6 carries over into a full hour instead
    // of showing 60 seconds. Hours do not wrap at 24.
    const std::pair<double, const char*> zeiten[] = {
        {0, "0:00:00"}, {7507, "2:05:07"}, {3599.6, "1:00:00"}, {3725.4, "1:02:05"}, {86400, "24:00:00"}};
    for (const auto& [t, text] : zeiten)
        EXPECT_EQ(zrm3logbuch::ZeitText(t), QString::fromLatin1(text)) << t;
    EXPECT_EQ(zrm3logbuch::ZahlText(0), QStringLiteral("0,00"));
    EXPECT_EQ(zrm3logbuch::ZahlText(1.005 * 1.852), QStringLiteral("1,86"));
    // Minutes are cut to two decimals, not rounded: 30.1290 stays 30.12, and 45.9999 below does
    // not become 46.00.
    EXPECT_EQ(TagesStatistik::BreitenText(QStringLiteral("5330.1290")), QStringLiteral("53° 30.12' "));
    EXPECT_EQ(TagesStatistik::LaengenText(QStringLiteral("00945.9999")), QStringLiteral("009° 45.99' "));
    QLocale::setDefault(alt);
}

TEST_F(Statistik, EinFixZeigtNullen)
{
    punkte({{0, 1, 53 + 30.129 / 60, -(9 + 45.5 / 60), "M"}});
    const TagesStatistik s = lesen();
    // Labels 12 to 20 are three groups of three whose last member is a time. A single fix gives no
    // elapsed time to divide by, and the numbers must still read 0,00.
    for (int i = 12; i < 21; ++i)
        EXPECT_EQ(s.Label(i, TagesStatistik::Seemeilen), i % 3 == 2 ? QStringLiteral("0:00:00") : QStringLiteral("0,00"))
            << i;
    EXPECT_EQ(s.Label(0, TagesStatistik::Seemeilen), QStringLiteral("20.06.26"));
    EXPECT_EQ(s.Label(1, TagesStatistik::Seemeilen), QStringLiteral("06:00:00"));
    EXPECT_EQ(s.Label(5, TagesStatistik::Seemeilen), QStringLiteral("53° 30.12' "));
    // The negative longitude of the fix shows as a direction letter.
    EXPECT_EQ(s.Label(6, TagesStatistik::Seemeilen), QStringLiteral("W"));
    // Start and end show the same fix.
    for (int i : {0, 1})
        EXPECT_EQ(s.Label(i, TagesStatistik::Seemeilen), s.Label(i + 2, TagesStatistik::Seemeilen));
    // The start position fills labels 4 to 7, the end position 8 to 11.
    for (int i : {4, 5, 6, 7})
        EXPECT_EQ(s.Label(i, TagesStatistik::Seemeilen), s.Label(i + 4, TagesStatistik::Seemeilen));
}

TEST_F(Statistik, KeinTagOhnePunkte)
{
    TagesStatistik s;
    EXPECT_EQ(s.Lesen(log->conLog, zeit(0).date()), TagesStatistik::Ergebnis::KeineDaten);
    zrm3logbuch::frmLogStatistik w;
    // The day must be set before setLogbuch, which reads the statistics for it.
    log->dtLogbuchDatum = zeit(0);
    w.setLogbuch(log.get());
    EXPECT_FALSE(w.bDatenvorhanden);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Für den 20.06.26 ist keine Aufzeichnung vorhanden!"));
}

// 0.01 sm shown in km and back again keeps its value: both units come from the sums.
TEST_F(Statistik, EinheitWechselOhneDrift)
{
    // One hundredth of a mile in one hour makes distance and speed both 0.01, so both labels round
    // alike: 0.01852 km shows as 0,02.
    punkte({{0, 1, kBg, kLg, "M"}, {3600, 0, kBg + 0.01 * kMin, kLg, "M"}});
    log->dtLogbuchDatum = zeit(0);
    zrm3logbuch::frmLogStatistik w;
    w.setLogbuch(log.get());
    ASSERT_TRUE(w.bDatenvorhanden);
    EXPECT_TRUE(w.obEinheit[0]->isChecked());
    EXPECT_EQ(w.lblDat[19]->text(), QStringLiteral("0,01"));
    EXPECT_EQ(w.lbl[12]->text(), QStringLiteral("Weg über Grund [sm]"));
    w.obEinheit[1]->setChecked(true);
    EXPECT_EQ(w.lblDat[19]->text(), QStringLiteral("0,02"));
    EXPECT_EQ(w.lblDat[18]->text(), QStringLiteral("0,02"));
    EXPECT_EQ(w.lbl[13]->text(), QStringLiteral("Geschwindigkeit [km/h]"));
    // Changing the unit writes the index of the chosen button to the settings at once, without
    // closing the window.
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, QStringLiteral("Logbuch"), QStringLiteral("Einheit")),
              QStringLiteral("1"));
    for (int n = 0; n < 3; ++n) {
        w.obEinheit[0]->setChecked(true);
        w.obEinheit[1]->setChecked(true);
    }
    EXPECT_EQ(w.lblDat[19]->text(), QStringLiteral("0,02"));
    w.obEinheit[0]->setChecked(true);
    EXPECT_EQ(w.lblDat[19]->text(), QStringLiteral("0,01"));
    EXPECT_EQ(w.lblDat[20]->text(), QStringLiteral("1:00:00"));
    bild(w, QStringLiteral("statistik_sm"));

    // The stored unit is the one the next window opens with.
    w.obEinheit[1]->setChecked(true);
    zrm3logbuch::frmLogStatistik zweites;
    zweites.setLogbuch(log.get());
    EXPECT_TRUE(zweites.obEinheit[1]->isChecked());
    EXPECT_EQ(zweites.lblDat[13]->text(), QStringLiteral("0,02"));
}

}  // namespace

namespace {

TEST_F(Statistik, EscUndVariante)
{
    punkte({{0, 1, kBg, kLg, "M"}, {600, 0, kBg + kMin, kLg, "M"}});
    log->dtLogbuchDatum = zeit(0);
    zrm3logbuch::frmLogStatistik w;
    w.setLogbuch(log.get());
    ASSERT_TRUE(w.bDatenvorhanden);
    // The full size belongs to clientApp 2, which SetUp has set.
    EXPECT_EQ(w.size(), QSize(660, 500));
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());

    // The further product variant shows the overall values only.
    zrm3logbuch::Global().clientApp = 1;
    zrm3logbuch::frmLogStatistik v;
    v.setLogbuch(log.get());
    // This window is never shown, so isVisible would be false in any case; isVisibleTo tells
    // whether the frame itself was hidden.
    EXPECT_FALSE(v.frameSegel->isVisibleTo(&v));
    EXPECT_FALSE(v.frameMotor->isVisibleTo(&v));
    EXPECT_LT(v.height(), 500);
    // QRect::bottom is the last row inside the button, so height minus 11 leaves 10 pixels below
    // it.
    EXPECT_EQ(v.cmdClose->geometry().bottom(), v.height() - 11);
    // One mile in 600 s would be 6 knots, so 1,00 shows that index 13 holds the distance.
    EXPECT_EQ(v.lblDat[13]->text(), QStringLiteral("1,00"));
    bild(v, QStringLiteral("statistik_variante"));
}

}  // namespace
