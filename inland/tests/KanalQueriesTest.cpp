#include "KanalFixture.h"

#include "optimiser/queries/RoutenoptimiererInfo.h"

#include <cmath>

using zrm3kanal::kQueryBzFt;
using zrm3kanal::kQueryBzWt;
using zrm3kanal::kQueryIstFeiertag;
using zrm3kanal::kQueryPunkteEntfernung;
using zrm3kanal::kQuerySucheRoutenpunkt;

namespace {

// One waterway along the parallel 54° N: a point every 0.01° of longitude (about 0.35 sm),
// km 0, 1, 2, ... with depths and speed limits.
class KanalQueriesTest : public KanalFixture {
protected:
    void SetUp() override
    {
        KanalFixture::SetUp();
        exec("INSERT INTO Kanal (KanalID, Bezeichnung, Vmax) VALUES (1, 'Testkanal', 10), (2, 'Nebenarm', 0)");
        for (int i = 0; i < 6; ++i)
            exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke, DokuKM, ExterneID, Vmax, Tauchtiefe)"
                 " VALUES (?, 1, ?, ?, 54.0, ?, ?, ?, ?, ?)",
                 {10 + i, i, 9.0 + 0.01 * i, double(i), double(i), QStringLiteral("E%1").arg(i),
                  i == 2 ? 5.0 : 0.0, 3.0 + (i == 3 ? -1.5 : 0.0)});
        // A second waterway's point right beside point 12.
        exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke) VALUES (30, 2, 0, 9.02, 54.001, 0)");
    }
};

TEST_F(KanalQueriesTest, NearestPointsWithinTheRangeNearestFirst)
{
    // Half-way between points 11 and 12, a little north: 12 and 30 equally near? No: 30 lies
    // 0.001° north of 12, the query point 0.0005° north of the line.
    auto rs = run(kQueryPunkteEntfernung, {9.0149, 54.0005, 0.5});
    ASSERT_TRUE(rs);
    std::vector<int> ids;
    double last = -1;
    for (; !rs->Eof(); rs->MoveNext()) {
        ids.push_back(rs->Value("PunkteID").toInt());
        const double dl2 = rs->Value("DL2_sm").toDouble();
        EXPECT_GE(dl2, last);
        EXPECT_LE(dl2, 0.25);
        last = dl2;
    }
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], 11);
    // Sea miles: 0.0049° of longitude at 54° and 0.0005° of latitude.
    rs->MoveFirst();
    const double dx = 0.0049 * 60 * std::cos(54.0 * M_PI / 180), dy = 0.0005 * 60;
    EXPECT_NEAR(rs->Value("DL2_sm").toDouble(), dx * dx + dy * dy, 1e-6);
    EXPECT_EQ(rs->Value("KanalBez").toString(), "Testkanal");
    EXPECT_EQ(rs->Value("DokuKm").toDouble(), 1.0);

    auto none = run(kQueryPunkteEntfernung, {9.2, 54.2, 0.5});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Eof());
}

TEST_F(KanalQueriesTest, StretchInformationBetweenTwoPoints)
{
    struct Fall {
        int von, bis;
        double v, strecke, minTiefe, dauer, fahrzeiten;
    };
    // Pieces 10-11, 11-12 at 10 km/h (waterway), 12-13 at 5 km/h (point 12), 13-14, 14-15 at 10.
    const Fall faelle[] = {
        {10, 15, 12, 5, 1.5, 5.0 / 12, 4 * 0.1 + 0.2},
        {15, 10, 12, 5, 1.5, 5.0 / 12, 4 * 0.1 + 0.2},   // the other way round: the same
        {10, 12, 8, 2, 3.0, 2.0 / 8, 2 * 0.125},          // below the waterway's limit
        {12, 13, 4, 1, 1.5, 0.25, 0.25},                  // below the point's limit
        {11, 11, 12, 0, 3.0, 0, 0},
        {10, 15, 0, 5, 1.5, 0, 0},                        // no speed: times 0, the length given
        {10, 15, -3, 5, 1.5, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.von << "->" << f.bis << " at " << f.v);
        auto rs = run(optimiser::kQueryRoutenoptimiererInfo, {1, f.von, f.bis, f.v});
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_NEAR(rs->Value("Strecke").toDouble(), f.strecke, 1e-9);
        EXPECT_NEAR(rs->Value("MinTiefe").toDouble(), f.minTiefe, 1e-9);
        EXPECT_NEAR(rs->Value("Dauer").toDouble(), f.dauer, 1e-9);
        EXPECT_NEAR(rs->Value("Fahrzeiten").toDouble(), f.fahrzeiten, 1e-9);
    }
    // A point of another waterway: no length.
    auto rs = run(optimiser::kQueryRoutenoptimiererInfo, {1, 10, 30, 12.0});
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Value("Strecke").isNull());
}

TEST_F(KanalQueriesTest, RoutePointSearchCodes)
{
    struct Fall {
        const char* id;
        double lg, bg, km;
        int punkt;         // 0: no row
        const char* erg;
    };
    const Fall faelle[] = {
        {"E2", 9.02, 54.0, 2.0, 12, "OK"},
        {"E2", 9.02, 54.0, 2.5, 12, "S"},      // the id kept, the km changed
        {"X9", 9.02, 54.0003, 2.0, 12, "B"},   // the id gone, a point at the position
        {"", 9.03, 54.0, 3.0, 13, "B"},        // no id stored
        {"X9", 9.5, 54.5, 2.0, 0, ""},         // nothing there
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        auto rs = run(kQuerySucheRoutenpunkt, {QString::fromLatin1(f.id), f.lg, f.bg, f.km});
        ASSERT_TRUE(rs);
        if (f.punkt == 0) {
            EXPECT_TRUE(rs->Eof());
            continue;
        }
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Value("PunkteID").toInt(), f.punkt);
        EXPECT_EQ(rs->Value("Erg").toString(), QString::fromLatin1(f.erg));
    }
}

// A waterway over the 180th meridian at 54° S: points at 179.99, 179.995, -179.998 and
// -179.99 (0.01° of longitude is about 0.35 sm there): the nearest point and the search of a
// stored position find points on the other side, with the distance the short way round.
class MeridianQueriesTest : public KanalFixture {};

TEST_F(MeridianQueriesTest, NearestPointAndPositionSearchAcrossTheMeridian)
{
    exec("INSERT INTO Kanal (KanalID, Bezeichnung) VALUES (1, 'Datumsgrenze')");
    const double lgs[] = {179.99, 179.995, -179.998, -179.99};
    for (int i = 0; i < 4; ++i)
        exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke) VALUES (?, 1, ?, ?, -54.0, ?)",
             {40 + i, i, lgs[i], double(i)});
    const double smProGrad = 60.0 * std::cos(54.0 * M_PI / 180);
    const struct Fall {
        double lg;
        double bereich;   // sea miles
        int punkt;        // the nearest, 0: none
        double abstand;   // its distance in degrees of longitude
        int zeilen;       // points within the range
    } faelle[] = {
        {179.999, 0.5, 42, 0.003, 4},   // the nearest over the meridian
        {180.0, 0.5, 42, 0.002, 4},     // on the meridian
        {-180.0, 0.5, 42, 0.002, 4},
        {179.999, 0.15, 42, 0.003, 2},  // a small box over the meridian
        {-179.99, 0.5, 43, 0.0, 2},     // beside it, the next over it
        {179.996, 0.5, 41, 0.001, 4},
        {179.985, 0.2, 40, 0.005, 1},   // beside it, nothing over it in range
        {179.95, 0.1, 0, 0.0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.lg << " range " << f.bereich);
        auto rs = run(kQueryPunkteEntfernung, {f.lg, -54.0, f.bereich});
        ASSERT_TRUE(rs);
        if (f.punkt == 0) {
            EXPECT_TRUE(rs->Eof());
            continue;
        }
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Value("PunkteID").toInt(), f.punkt);
        const double dx = f.abstand * smProGrad;
        EXPECT_NEAR(rs->Value("DL2_sm").toDouble(), dx * dx, 1e-6);
        int n = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++n)
            EXPECT_LE(rs->Value("DL2_sm").toDouble(), f.bereich * f.bereich + 1e-12);
        EXPECT_EQ(n, f.zeilen);
    }
    // A stored position just over the meridian from point 42: found by its position.
    auto rs = run(kQuerySucheRoutenpunkt, {QStringLiteral("X"), 179.9999, -54.0, 9.0});
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Value("PunkteID").toInt(), 42);
    EXPECT_EQ(rs->Value("Erg").toString(), QStringLiteral("B"));
}

class BetriebszeitenQueriesTest : public KanalFixture {};

TEST_F(BetriebszeitenQueriesTest, WindowsOfTheSeasonByStartTime)
{
    // Summer 04-01..10-31 with two windows entered late one first; winter 11-01..03-31 over the
    // year's end.
    exec("INSERT INTO SBZ_Wochentage (ID, SchleusenID, WTID, SaisonVon, SaisonBis, UhrzeitVon, UhrzeitBis, Betrieb, NB) VALUES"
         " (1, 7, 'Mo', '2000-04-01', '2000-10-31', '13:00:00', '20:00:00', 1, NULL),"
         " (2, 7, 'Mo', '2000-04-01', '2000-10-31', '06:00:00', '12:00:00', 1, NULL),"
         " (3, 7, 'Mo', '2000-11-01', '2000-03-31', '08:00:00', '16:00:00', 1, 'NB'),"
         " (4, 8, 'Mo', NULL, NULL, '00:00:00', '00:00:00', 1, NULL)");
    struct Fall {
        int lock;
        const char* datum;
        const char* wd;
        std::vector<QString> von;
    };
    const Fall faelle[] = {
        {7, "2026-06-01", "Mo", {"06:00:00", "13:00:00"}},
        {7, "2026-04-01", "mo", {"06:00:00", "13:00:00"}},
        {7, "2026-10-31", "Mo", {"06:00:00", "13:00:00"}},
        {7, "2026-11-01", "Mo", {"08:00:00"}},
        {7, "2027-01-15", "Mo", {"08:00:00"}},
        {7, "2026-03-31", "Mo", {"08:00:00"}},
        {7, "2026-06-01", "Di", {}},
        {8, "2026-06-01", "Mo", {"00:00:00"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datum);
        auto rs = run(kQueryBzWt, {f.lock, QString::fromLatin1(f.datum), QString::fromLatin1(f.wd)});
        ASSERT_TRUE(rs);
        std::vector<QString> von;
        for (; !rs->Eof(); rs->MoveNext())
            von.push_back(rs->Value("UhrzeitVON").toString());
        EXPECT_EQ(von, f.von);
    }
    auto rs = run(kQueryBzWt, {7, QStringLiteral("2026-11-02"), QStringLiteral("Mo")});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Value("NB").toString(), "NB");
    EXPECT_EQ(rs->Value("saisonbis").toString(), "2000-03-31");
    for (const char* c : {"UhrzeitBIS", "Betrieb", "SRID"})
        EXPECT_TRUE(rs->HasField(QString::fromLatin1(c))) << c;
}

TEST_F(BetriebszeitenQueriesTest, HolidayRulesAndTheHolidaysOfALock)
{
    exec("INSERT INTO Feiertage (FTID, FTText, FTCode, FeiertageNr) VALUES"
         " ('KFR', 'Karfreitag', 'O', 3), ('OMO', 'Ostermontag', 'O', 5), ('NJ', 'Neujahr', 'NJ', 1),"
         " ('HllA', 'Heiligabend', 'HllA', 18), ('REST', 'Übrige Feiertage', 'REST', 99)");
    exec("INSERT INTO SBZ_SchleusenFeiertage (SchleusenID, FTID, BL) VALUES"
         " (7, 'OMO', 'SH'), (7, 'KFR', 'SH'), (7, 'NJ', 'SH'), (7, 'HllA', 'SH')");
    exec("INSERT INTO SBZ_Feiertage (ID, SchleusenID, FeiertageID, RefWT, UhrzeitVon, UhrzeitBis, Betrieb) VALUES"
         " (1, 7, 'KFR', NULL, '10:00:00', '14:00:00', 1),"
         " (2, 7, 'OMO', 'So', NULL, NULL, 1),"
         " (3, 7, 'REST', 'WT', NULL, NULL, 1),"
         " (4, 7, 'HllA', NULL, '06:00:00', '12:00:00', 1)");
    struct Fall {
        const char* code;
        int hat;
        std::vector<int> ids;   // the rules answered, by their start time (reference rows first)
    };
    const Fall faelle[] = {
        {"O", 1, {2, 1}},
        {"o", 1, {2, 1}},
        {"NJ", 1, {3}},      // no rule of its own: the "REST" rules
        {"HllA", 1, {4}},
        {"O", 0, {}},        // the lock does not keep it
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        auto rs = run(kQueryBzFt, {7, QString::fromLatin1(f.code), f.hat, QStringLiteral("Fr")});
        ASSERT_TRUE(rs);
        std::vector<int> ids;
        for (; !rs->Eof(); rs->MoveNext()) {
            // The answer has no id column: tell the rules apart by their fields.
            const QString ref = rs->Value("RefWT").toString(), von = rs->Value("UhrzeitVon").toString();
            ids.push_back(ref == "So" ? 2 : ref == "WT" ? 3 : von == "10:00:00" ? 1 : 4);
        }
        EXPECT_EQ(ids, f.ids);
    }
    auto rs = run(kQueryIstFeiertag, {7, QStringLiteral("O")});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 2);
    rs = run(kQueryIstFeiertag, {7, QStringLiteral("KFR")});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 1);
    rs = run(kQueryIstFeiertag, {7, QVariant()});
    ASSERT_TRUE(rs);
    QStringList alle;
    for (; !rs->Eof(); rs->MoveNext())
        alle << rs->Value("FTID").toString();
    EXPECT_EQ(alle, (QStringList{"NJ", "KFR", "OMO", "HllA"}));
    rs = run(kQueryIstFeiertag, {8, QStringLiteral("O")});
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Eof());
}

}  // namespace
