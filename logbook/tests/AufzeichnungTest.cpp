// Track recording: the distance rule per edition, the forced stores, the marks, the text forms
// of the rows, the moving-with-status warning and a store that fails.
#include "LogbuchTestHilfe.h"

#include "testing/TestSupport.h"

#include <sqlite3.h>

#include <cmath>

using namespace logbuchtest;

namespace {

// One case of the distance rule: the edition code passed to starte, the metres moved north,
// whether the rule is switched off, and whether the point must be stored.
struct AbstandsFall {
    const char* name;
    qint16 code;
    double meter;
    bool distanzAus;
    bool gespeichert;
};
using helmtest::PrintTo;   // the cases print as their names

class AbstandsRegel : public LogbuchFixture, public ::testing::WithParamInterface<AbstandsFall> {};

// Starts a trip at 54.0 N, moves due north by the case's distance and checks the answer, the row
// count and the reference point together. Moving along a meridian keeps the longitude part zero,
// so the distance depends on the latitude difference alone.
TEST_P(AbstandsRegel, SpeichertAbDerMindestdistanz)
{
    const AbstandsFall& f = GetParam();
    ASSERT_TRUE(starte(f.code)) << messageLog().toStdString();
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    log->bDistanzAus = f.distanzAus;
    // The first latitude north of the reference whose distance by the rule reaches the metres.
    double bg = 54.0 + nordVersatz(f.meter) * (1 - 1e-9);
    // Climbs one representable double at a time from just short of the target, so that rounding
    // cannot leave a limit case a hair below its limit. For 0 m the loop does not run, because a
    // distance is never below zero.
    while (zrm3logbuch::FlatDistanceMeter({9.5, bg}, {9.5, 54.0}) < f.meter)
        bg = std::nextafter(bg, 90.0);
    // One step of a double near 54 is about 7.1e-15 degrees, or 8e-10 m, so the loop overshoots by
    // less than this tolerance.
    EXPECT_NEAR(zrm3logbuch::FlatDistanceMeter({9.5, bg}, {9.5, 54.0}), f.meter, 1e-9);
    EXPECT_EQ(fix(zeit(1), bg, 9.5), f.gespeichert);
    // The start mark is the first row; a stored point makes it two.
    EXPECT_EQ(anzahl(QStringLiteral("GPRMC")), f.gespeichert ? 2 : 1);
    if (!f.gespeichert) {
        // A rejected fix must not move the reference, or a slow boat making many short steps would
        // never reach the minimum distance.
        EXPECT_DOUBLE_EQ(log->Referenzpunkt().dBreite, 54.0);
    }
}

// Pairs of cases bracket each limit by 0.1 m: 10 m for code 2, 50 m for code 0 and 5 m for code 1.
// The last case shows that with the rule off even a fix on the same spot is stored.
INSTANTIATE_TEST_SUITE_P(
    Logbuch, AbstandsRegel,
    ::testing::Values(AbstandsFall{"Binnen99", 2, 9.9, false, false}, AbstandsFall{"Binnen10", 2, 10.0, false, true},
                      AbstandsFall{"See499", 0, 49.9, false, false}, AbstandsFall{"See50", 0, 50.0, false, true},
                      AbstandsFall{"Variante49", 1, 4.9, false, false}, AbstandsFall{"Variante5", 1, 5.0, false, true},
                      AbstandsFall{"DistanzAusNull", 2, 0.0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct StatusFall {
    const char* name;
    const char* status;
};
class UngueltigerStatus : public LogbuchFixture, public ::testing::WithParamInterface<StatusFall> {};

// Only the status can cause the refusal here: 0.1 degrees north is about 11 km, far beyond the 10
// m of code 2. The trip still starts and writes its nautical entry, but the start mark is missing
// from GPRMC.
TEST_P(UngueltigerStatus, WirdNieGespeichertAuchNichtAlsMarke)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    int ereignisse = 0;
    QObject::connect(log.get(), &helmshell::LogbuchEvents::NavPositionChanged, [&] { ++ereignisse; });
    fix(zeit(0), 54.0, 9.5, QString::fromLatin1(GetParam().status));
    ASSERT_TRUE(log->FahrtStarten());
    EXPECT_EQ(log->LogbuchStatus(), 2);
    EXPECT_FALSE(fix(zeit(1), 54.1, 9.5, QString::fromLatin1(GetParam().status)));
    EXPECT_EQ(anzahl(QStringLiteral("GPRMC")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Bemerkung FROM Nautik")).at(0).at(0).toString(),
              QStringLiteral("Aufzeichnung gestartet"));
    EXPECT_EQ(ereignisse, 2);  // the fixes still reach oNavData and the event
    EXPECT_EQ(log->oNavData.dBreite, 54.1);
}

// The lower-case "a" shows that the check for a valid status is case-sensitive; an empty status is
// refused as well.
INSTANTIATE_TEST_SUITE_P(Logbuch, UngueltigerStatus,
                         ::testing::Values(StatusFall{"V", "V"}, StatusFall{"KleinA", "a"}, StatusFall{"Leer", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class Aufzeichnung : public LogbuchFixture {};

// Follows the marks of GPRMC through three starts: 1 opens a run, 0 is a point within it and -1
// ends it. Ending a trip adds a row of its own with -1, whereas a start that finds an open run
// rewrites that run's last row.
TEST_F(Aufzeichnung, StartmarkeSchliesstEinenOffenenLaufOderLaesstMinusEins)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    fix(zeit(10), 54.01, 9.5);
    // The trip ends without its end mark (invalid last fix): the run stays open.
    fix(zeit(20), 54.02, 9.5, QStringLiteral("V"));
    log->FahrtBeenden();
    EXPECT_EQ(zeilen(QStringLiteral("SELECT TrackKennung FROM GPRMC ORDER BY rowid")),
              (std::vector<QVariantList>{{1}, {0}}));
    // The coming start turns the open run's last 0 into -1 before adding its own 1, so {1, 0}
    // becomes {1, -1, 1}.
    fix(zeit(30), 54.03, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    fix(zeit(40), 54.04, 9.5);
    log->FahrtBeenden();
    log->FahrtBeenden();  // the second end stores nothing
    EXPECT_EQ(zeilen(QStringLiteral("SELECT TrackKennung FROM GPRMC ORDER BY rowid")),
              (std::vector<QVariantList>{{1}, {-1}, {1}, {0}, {-1}}));
    // A run already closed with -1 stays as it is.
    fix(zeit(50), 54.05, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    EXPECT_EQ(zeilen(QStringLiteral("SELECT TrackKennung FROM GPRMC ORDER BY rowid")),
              (std::vector<QVariantList>{{1}, {-1}, {1}, {0}, {-1}, {1}}));
    // Both completed trips have their closing remark, including the first, whose end mark could
    // not be written; the repeated end added none, and the third trip is still running.
    EXPECT_EQ(anzahl(QStringLiteral("Nautik WHERE Bemerkung = 'Aufzeichnung beendet'")), 2);
}

// Checks the stored text forms with a south-west position and values that sit at rounding edges,
// in both tables, since GPRMC and Nautik write the same moment differently.
TEST_F(Aufzeichnung, SuedWestUndMissweisung)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    // Kind "M" and trip status 2 together form the "M/A" expected in both tables.
    log->sFahrtSM = QStringLiteral("M");
    log->iFahrtStatus = 2;
    // The values are picked for their rounding: course 359.96 must become "360.0" and not wrap to
    // zero, speed 0.15 becomes "0.2", and variation -2.34 loses its sign to the reference letter,
    // "2.3" and "W".
    fix(QDateTime(QDate(2007, 3, 3), QTime(9, 5, 7)), -33.5, -70.25, QStringLiteral("A"), 359.96, 0.15, -2.34);
    ASSERT_TRUE(log->FahrtStarten());
    const auto z = zeilen(QStringLiteral("SELECT Uhrzeit, Datum, TimeStamp, Status, Breite, BreiteDir, Laenge, "
                                         "LaengeDir, Speed, Heading, MagVar, MagRef, Art, GPS, TrackKennung FROM GPRMC"));
    ASSERT_EQ(z.size(), 1u);
    const QStringList erwartet = {"090507",  "030307",  "2007-03-03 09:05:07", "A",   "3330.0000",
                                  "S",       "07015.0000", "W",  "0.2",  "360.0", "2.3", "W", "M/A", "1", "1"};
    // The order of erwartet must match the column list of the SELECT, as the comparison goes by
    // index.
    for (int i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(z[0][i].toString(), erwartet[i]) << "Spalte " << i;
    const auto n = zeilen(QStringLiteral("SELECT Datum, Uhrzeit, Lat, LatDir, \"Long\", LongDir, Kueg, Vueg, Art, "
                                         "TimeStamp, Status, Tiefe FROM Nautik"));
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0][0].toString(), QStringLiteral("2007-03-03"));
    EXPECT_EQ(n[0][1].toString(), QStringLiteral("09:05:07"));
    EXPECT_EQ(n[0][2].toString() + n[0][3].toString(), QStringLiteral("3330.0000S"));
    EXPECT_EQ(n[0][8].toString(), QStringLiteral("M/A"));
    EXPECT_TRUE(n[0][9].isNull());
    EXPECT_TRUE(n[0][10].isNull());
    EXPECT_DOUBLE_EQ(n[0][11].toDouble(), 4.5);
}

// The data type is consulted at two moments: at the start, where it decides whether a trip may
// begin and which status it gets, and at each stored point, where it fills the GPS column.
TEST_F(Aufzeichnung, NavDatenTypEntscheidetStartUndGpsSpalte)
{
    ASSERT_TRUE(starte(2));
    fix(zeit(0), 54.0, 9.5);
    log->setNavDatenTyp(0);
    // Without a data type the start is refused silently, with no message to the user.
    EXPECT_FALSE(log->FahrtStarten());
    EXPECT_EQ(log->LogbuchStatus(), 0);
    EXPECT_TRUE(meldungen.empty());
    log->setNavDatenTyp(2);
    ASSERT_TRUE(log->FahrtStarten());
    EXPECT_EQ(log->LogbuchStatus(), 3);
    fix(zeit(10), 54.01, 9.5);
    log->setNavDatenTyp(1);
    fix(zeit(20), 54.02, 9.5);
    // Switching to GPS during the trip changes the GPS column of the following rows, but the
    // status stays at dead reckoning as set by the start.
    EXPECT_EQ(log->LogbuchStatus(), 3);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT GPS FROM GPRMC ORDER BY rowid")),
              (std::vector<QVariantList>{{0}, {0}, {1}}));
}

TEST_F(Aufzeichnung, WiedergabeIgnoriertFixes)
{
    ASSERT_TRUE(starte(2));
    fix(zeit(0), 54.0, 9.5);
    // Puts the logbook into the replay state directly, without opening a replay.
    log->iLogStatus = 1;
    int ereignisse = 0;
    QObject::connect(log.get(), &helmshell::LogbuchEvents::NavPositionChanged, [&] { ++ereignisse; });
    EXPECT_FALSE(fix(zeit(1), 55.0, 9.5));
    // The refused fix must leave no trace: the last position stays at 54.0 and no event is raised,
    // unlike a fix with an invalid status.
    EXPECT_EQ(log->oNavData.dBreite, 54.0);
    EXPECT_EQ(ereignisse, 0);
}

// bZeigeFahrtmeldung arms the warning for one stored point; showing it uses the flag up, and only
// setting it again brings another message.
TEST_F(Aufzeichnung, WarnungEinmalJeNautischemEintragNachDemSpeichern)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    log->iFahrtStatus = 2;
    log->bZeigeFahrtmeldung = true;  // a nautical entry with status 2 was saved
    int zeilenBeiWarnung = -1;
    // Replaces the message hook with one that also counts the rows at the moment the message
    // opens, which makes the order of storing and warning visible.
    zrm3logbuch::Global().meldung = [&](QMessageBox::Icon, const QString& t, const QString&, bool b) {
        meldungen.push_back({QMessageBox::Information, t, {}, b});
        zeilenBeiWarnung = anzahl(QStringLiteral("GPRMC"));
    };
    EXPECT_TRUE(fix(zeit(10), 54.001, 9.5));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Ankern")));
    EXPECT_FALSE(meldungen[0].blockierend);
    EXPECT_EQ(zeilenBeiWarnung, 2);  // opened after the point was stored
    // About 111 m further on, so the point is stored, yet the flag is used up and no second
    // message comes.
    EXPECT_TRUE(fix(zeit(20), 54.002, 9.5));
    EXPECT_EQ(meldungen.size(), 1u);
    log->bZeigeFahrtmeldung = true;
    fix(zeit(30), 54.003, 9.5);
    EXPECT_EQ(meldungen.size(), 2u);
}

TEST_F(Aufzeichnung, FehlgeschlagenesSpeichernAntwortetFalschUndBehaeltDieReferenz)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    // Fails only inserts into GPRMC and lets every other statement through, so the trip keeps
    // running while its point is lost.
    modHVX::SetDbFaultHook([](const modHVX::Connection&, const QString& sql) {
        return sql.startsWith(QLatin1String("INSERT INTO GPRMC")) ? SQLITE_IOERR : SQLITE_OK;
    });
    EXPECT_FALSE(fix(zeit(10), 54.001, 9.5));
    EXPECT_DOUBLE_EQ(log->Referenzpunkt().dBreite, 54.0);
    // Storing works again from here. The next fix lies 0.0000905 degrees north of the reference,
    // about 10.06 m, just past the 10 m of code 2.
    modHVX::SetDbFaultHook({});
    // The reference stayed, so a fix only a little further on is still far enough.
    EXPECT_TRUE(fix(zeit(11), 54.0000905, 9.5));
    // The start mark and the last fix; the failed insert left no row behind.
    EXPECT_EQ(anzahl(QStringLiteral("GPRMC")), 2);
}

TEST_F(Aufzeichnung, StartAufNichtBeschreibbaremLogbuchZeigt1386UndBleibtUntaetig)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    // Every INSERT fails here, whichever table it names, while reading still works;
    // SQLITE_READONLY has the value 8, which the message below must show.
    modHVX::SetDbFaultHook([](const modHVX::Connection&, const QString& sql) {
        return sql.startsWith(QLatin1String("INSERT")) ? SQLITE_READONLY : SQLITE_OK;
    });
    EXPECT_FALSE(log->FahrtStarten());
    modHVX::SetDbFaultHook({});
    // A failed start has to fall back to idle and leave both tables empty, or later fixes would be
    // treated as part of a trip that never began.
    EXPECT_EQ(log->LogbuchStatus(), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Fehler beim Starten der Logbuchaufzeichnung!\nFehler: 8 ")))
        << meldungen[0].text.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("GPRMC")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Nautik")), 0);
}

// The same call is made before and after the start; the first must vanish without a row, the
// second must carry the remark and the sail set at that time.
TEST_F(Aufzeichnung, EreignisNurWaehrendDerAufzeichnung)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    log->Fahrt_EreignisSpeichern(QStringLiteral("Wegpunkt A passiert."));
    EXPECT_EQ(anzahl(QStringLiteral("Nautik")), 0);
    ASSERT_TRUE(log->FahrtStarten());
    log->sFahrtSegel = QStringLiteral("Genua");
    log->Fahrt_EreignisSpeichern(QStringLiteral("Wegpunkt A passiert."));
    // The start has already written its own nautical row, so the highest ID picks out the event.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Segel, Bemerkung FROM Nautik ORDER BY ID DESC LIMIT 1")),
              (std::vector<QVariantList>{{QStringLiteral("Genua"), QStringLiteral("Wegpunkt A passiert.")}}));
}

// Destroying the logbook during a trip must write the end mark, so that the run is not left open.
TEST_F(Aufzeichnung, ZerstoerungBeendetDieFahrt)
{
    ASSERT_TRUE(starte(2));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    // Taken while the logbook still exists; after the reset the file is opened through a
    // connection of the test's own.
    const QString pfad = logbuchPfad();
    log.reset();
    modHVX::ConnectionPtr c;
    ASSERT_TRUE(modHVX::AdoOpenConnection(pfad, c, {}, {}, {}, true));
    modHVX::RecordsetPtr rs;
    ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("SELECT TrackKennung FROM GPRMC ORDER BY rowid"), true));
    // The end is a second row beside the start mark, although no further fix arrived.
    EXPECT_EQ(rs->Rows(), (std::vector<QVariantList>{{1}, {-1}}));
}

// A run left open (the program was killed while recording) is closed at its own last point,
// the row written last, also when rows of other runs carry later times: a receiver whose clock
// lies behind the logbook's newest row, or one that jumped back within the run. The new start
// and the PocketPC import close it alike.
struct OffenerLauf {
    const char* name;
    std::vector<std::pair<const char*, int>> zeilen;   // in the order written: time, mark
    std::vector<int> danach;                            // the marks of these rows afterwards
};
// googletest finds this overload by argument lookup, also for the struct inside the tuple
// parameter, and prints the case by its name.
void PrintTo(const OffenerLauf& f, std::ostream* os) { *os << f.name; }

// The bool chooses what closes the run: true for the PocketPC import, false for a new start.
class OffenerLaufSchliessen : public LogbuchFixture,
                              public ::testing::WithParamInterface<std::tuple<OffenerLauf, bool>> {};

TEST_P(OffenerLaufSchliessen, AnSeinemEigenenLetztenPunkt)
{
    const auto& [fall, import] = GetParam();
    ASSERT_TRUE(starte(2));
    // Inserting directly fixes the order of the rowids while the times can be set freely, which is
    // the difference the cases rely on.
    for (const auto& [zeitpunkt, kennung] : fall.zeilen)
        ASSERT_TRUE(log->conLog->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp, TrackKennung) VALUES (?, ?)"),
                                         {QString::fromLatin1(zeitpunkt), kennung}));
    if (import) {
        // An empty file adds no track rows, so any change to the marks comes from closing the open
        // run.
        const QString leer = tempPath(QStringLiteral("leer.txt"));
        ASSERT_TRUE(helmtest::writeTextFile(leer, QByteArray()));
        ASSERT_TRUE(log->ImportPocketPCTrack(leer));
    } else {
        log->setNavDatenTyp(1);
        // The new start's time of 09:30 lies behind the newest time of every case, so neither way
        // of closing can lean on the clock.
        fix(QDateTime(QDate(2026, 6, 20), QTime(9, 30)), 54.0, 9.5);
        ASSERT_TRUE(log->FahrtStarten());
    }
    std::vector<int> erwartet = fall.danach;
    if (!import)
        erwartet.push_back(1);   // the new start mark
    std::vector<int> marken;
    for (const QVariantList& z : zeilen(QStringLiteral("SELECT TrackKennung FROM GPRMC ORDER BY rowid")))
        marken.push_back(z[0].toInt());
    EXPECT_EQ(marken, erwartet);
}

// Three cases, each with import and start, make six tests. In the first, the newest time, 10:02,
// belongs to a closed run, so choosing by time would leave the 09:01 row open. In the second, the
// last row written is 10:10, not 11:00. In the third, the last row already has -1 and nothing may
// change, though the later 11:00 row has mark 0.
INSTANTIATE_TEST_SUITE_P(
    Logbuch, OffenerLaufSchliessen,
    ::testing::Combine(
        ::testing::Values(
            OffenerLauf{"UhrHinterDemNeuestenLauf",
                        {{"2026-06-20 10:00:00", 1}, {"2026-06-20 10:01:00", 0}, {"2026-06-20 10:02:00", -1},
                         {"2026-06-20 09:00:00", 1}, {"2026-06-20 09:01:00", 0}},
                        {1, 0, -1, 1, -1}},
            OffenerLauf{"UhrImLaufZurueckgesprungen",
                        {{"2026-06-20 10:00:00", 1}, {"2026-06-20 11:00:00", 0}, {"2026-06-20 10:10:00", 0}},
                        {1, 0, -1}},
            OffenerLauf{"LetzterPunktSchonEnde",
                        {{"2026-06-20 10:00:00", 1}, {"2026-06-20 11:00:00", 0}, {"2026-06-20 10:10:00", -1}},
                        {1, 0, -1}}),
        ::testing::Bool()),
    [](const auto& info) {
        // The suffix keeps the names unique, since each case appears once with import and once
        // with start.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Import" : "_Start");
    });

}  // namespace
