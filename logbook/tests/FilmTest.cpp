// The replay on a manual clock: tempos, a start in mid-day, the end of the data, positioning,
// day changes, bad rows, a cancelled start and the end; the conversion of a row.
#include "logbook/engine/LogFilm.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/modLogTool.h"
#include "logbook/tests/LogbuchTestHilfe.h"

#include <gtest/gtest.h>

namespace {

using logbuchtest::LogbuchFixture;

// The parts of one NavdataToernChanged signal that the tests compare. nr is the place of the point
// within its day, counted from 0, so it starts again on a new day.
struct Satz {
    qint32 nr;
    QDateTime zeit;
    double bg, lg;
    qint16 segel, fehler;
    QString art;
};

// Drives the replay without real time: a test writes points, starts the replay and calls Tick by
// hand. The signals of the logbook are collected in the members below, and the tests compare those
// lists.
class Film : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        ASSERT_TRUE(starte());
        // SQLite then does not wait for the disk after each commit, which matters with single
        // inserts outside a transaction.
        log->conLog->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
        auto u = std::make_unique<helmui::ManualPulseClock>();
        // The pointer is taken before ownership moves to the logbook. It may be used only while
        // the logbook holds this clock.
        uhr = u.get();
        log->setFilmUhr(std::move(u));
        QObject::connect(log.get(), &helmshell::LogbuchEvents::NavdataToernChanged, log.get(),
                         [this](qint32 nr, const QDateTime& t, double bg, double lg, const QString&, double, double,
                                double, double, double, double, double, double, qint16 segel, qint32, qint16 fehler,
                                const QString& art) { saetze.push_back({nr, t, bg, lg, segel, fehler, art}); });
        // cancel is a reference, so the answer is back in the logbook as soon as the signal
        // returns. The count is noted even when the start is cancelled.
        QObject::connect(log.get(), &helmshell::LogbuchEvents::FilmStart, log.get(), [this](qint32 n, bool& cancel) {
            starts.push_back(n);
            cancel = abbrechen;
        });
        QObject::connect(log.get(), &helmshell::LogbuchEvents::FilmEnde, log.get(), [this] { ++enden; });
    }

    // n points of a day, one every 10 s from 06:00, 54°N + i/10000 degrees.
    void tag(const QDate& d, int n, const QString& art = QStringLiteral("M"))
    {
        // One transaction for the whole day, otherwise each point would be a commit of its own.
        modHVX::Transaction t(log->conLog);
        for (int i = 0; i < n; ++i)
            punkt(QDateTime(d, QTime(6, 0)).addSecs(10 * i), 54.0 + i / 10000.0, 9.5, art);
        t.Commit();
    }
    // Writes one point. A timeStamp of "*" stands for the text made from t; anything else is
    // stored as given, which lets a test create a row with an unusable time while Datum and
    // Uhrzeit still come from t.
    void punkt(const QDateTime& t, double bg, double lg, const QString& art = QStringLiteral("M"),
               const QString& timeStamp = QStringLiteral("*"))
    {
        // Both texts begin with the letter of the direction, which goes to its own column through
        // left(1), while mid(1) leaves the number.
        const QString b = zrm3logbuch::LatToText(bg), l = zrm3logbuch::LonToText(lg);
        log->conLog->Execute(
            QStringLiteral("INSERT INTO GPRMC (TimeStamp, Datum, Uhrzeit, Status, Breite, BreiteDir, Laenge, "
                           "LaengeDir, Speed, Heading, MagVar, MagRef, Art) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {timeStamp == QLatin1String("*") ? zrm3logbuch::logdb::ZeitpunktText(t) : timeStamp,
             t.toString(QStringLiteral("ddMMyy")), t.toString(QStringLiteral("HHmmss")), QStringLiteral("A"), b.mid(1),
             b.left(1), l.mid(1), l.left(1), QStringLiteral("5.5"), QStringLiteral("123.4"), QStringLiteral("1.5"),
             QStringLiteral("W"), art});
    }
    // Forgets the rows played before, ticks n times and returns the places played. A tick that
    // plays nothing adds no entry, so the result can be shorter than n.
    std::vector<qint32> ticks(int n)
    {
        saetze.clear();
        for (int i = 0; i < n; ++i)
            uhr->Tick();
        std::vector<qint32> nr;
        for (const auto& s : saetze)
            nr.push_back(s.nr);
        return nr;
    }

    const QDate d1{2026, 6, 20}, d2{2026, 6, 21}, d3{2026, 6, 23};
    // Owned by the logbook and valid as long as that holds it.
    helmui::ManualPulseClock* uhr = nullptr;
    std::vector<Satz> saetze;
    std::vector<qint32> starts;
    int enden = 0;
    // The answer of the host to FilmStart, read anew at each signal.
    bool abbrechen = false;
};

struct Tempo {
    qint16 takt;
    int ticks;
    std::vector<qint32> nummern;
};

// GoogleTest uses this for the parameter in its messages; without it the struct would appear as
// raw bytes.
void PrintTo(const Tempo& c, std::ostream* os) { *os << "takt " << c.takt << ", " << c.ticks << " ticks"; }

class FilmTempo : public Film, public ::testing::WithParamInterface<Tempo> {};

TEST_P(FilmTempo, ZeilenJeTakt)
{
    tag(d1, 100);
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    // Has to follow the start, which sets the tempo back to 0.
    log->setFilmTaktzeit(GetParam().takt);
    EXPECT_EQ(ticks(GetParam().ticks), GetParam().nummern);
}

// A negative tempo waits: -10 plays one row in 11 ticks, so ticks 1, 12 and 23 give the rows 0, 1
// and 2. A positive one skips: 1 moves on by 2 rows and 10 by 11, which makes the sixth row 55. At
// 0 each tick plays the next row.
INSTANTIATE_TEST_SUITE_P(Film, FilmTempo,
                         ::testing::Values(Tempo{-10, 23, {0, 1, 2}}, Tempo{-1, 6, {0, 1, 2}},
                                           Tempo{0, 6, {0, 1, 2, 3, 4, 5}}, Tempo{1, 6, {0, 2, 4, 6, 8, 10}},
                                           Tempo{10, 6, {0, 11, 22, 33, 44, 55}}));

TEST_F(Film, TaktzeitBegrenztUndStartSetztNull)
{
    tag(d1, 5);
    log->setFilmTaktzeit(15);
    EXPECT_EQ(log->FilmTaktzeit(), 10);
    log->setFilmTaktzeit(-15);
    EXPECT_EQ(log->FilmTaktzeit(), -10);
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    EXPECT_EQ(log->FilmTaktzeit(), 0);
    EXPECT_EQ(uhr->Interval(), 500);
    // The status of the logbook is 1 during a replay, 0 when idle and 2 during a recording.
    EXPECT_EQ(log->LogbuchStatus(), 1);
    EXPECT_EQ(log->FilmStatus(), 1);
}

TEST_F(Film, StartAmTagMittenDrin)
{
    tag(d1, 100);
    tag(d2, 40);
    // 06:05 is the day's 31st point.
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(6, 5))));
    EXPECT_EQ(starts, (std::vector<qint32>{100}));  // the host's position bar: the whole day
    EXPECT_EQ(ticks(2), (std::vector<qint32>{30, 31}));
    EXPECT_EQ(saetze[0].zeit, QDateTime(d1, QTime(6, 5)));
    // A jump to the day's last place lands on the day's last point, not in the next day.
    log->setFilmRecPosition(100);
    // The 100 points have the places 0 to 99, so 100 is bounded to 99, which lies 99 times 10 s
    // after 06:00.
    EXPECT_EQ(ticks(1), (std::vector<qint32>{99}));
    EXPECT_EQ(saetze[0].zeit, QDateTime(d1, QTime(6, 0)).addSecs(990));
    // Into the next day: its first point is place 0 of that day.
    EXPECT_EQ(ticks(1), (std::vector<qint32>{0}));
    // Place 0 exists on both days, so it takes the date to show that the replay has moved on.
    EXPECT_EQ(saetze[0].zeit.date(), d2);
    log->setFilmRecPosition(1000);  // now bounded by that day
    EXPECT_EQ(ticks(1), (std::vector<qint32>{39}));
    EXPECT_EQ(saetze[0].zeit.date(), d2);
}

TEST_F(Film, EndeDerDatenSpieltNichtsUndEndetNicht)
{
    tag(d1, 5);
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    log->setFilmTaktzeit(1);
    // In steps of two the next place would be 6, past the five points, so the last three ticks
    // play nothing.
    EXPECT_EQ(ticks(6), (std::vector<qint32>{0, 2, 4}));
    EXPECT_EQ(enden, 0);
    EXPECT_EQ(log->FilmStatus(), 1);
    EXPECT_TRUE(uhr->IsRunning());
    log->setFilmRecPosition(3);
    // The clock has kept running, so a jump back into the data plays again without a new start.
    EXPECT_EQ(ticks(1), (std::vector<qint32>{3}));
}

TEST_F(Film, PositionGegrenzt)
{
    tag(d1, 20);
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    const struct {
        // With 20 points the places run from 0 to 19; targets below go to 0 and targets above to
        // 19.
        qint32 ziel, erwartet;
    } faelle[] = {{-5, 0}, {7, 7}, {19, 19}, {20, 19}, {5000, 19}};
    for (const auto& f : faelle) {
        log->FilmStoppen();
        log->setFilmRecPosition(f.ziel);
        EXPECT_EQ(log->FilmStatus(), 1) << f.ziel;  // runs again after a jump, also when paused
        EXPECT_EQ(ticks(1), (std::vector<qint32>{f.erwartet})) << f.ziel;
    }
}

TEST_F(Film, TageswechselMitUndOhneZeilen)
{
    tag(d1, 10);
    tag(d3, 7);
    EXPECT_FALSE(log->FilmTageswechsel(d3));  // before any start
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    ticks(2);
    EXPECT_FALSE(log->FilmTageswechsel(d2));  // no rows: nothing changes
    EXPECT_EQ(starts.size(), 1u);
    // The refused day change leaves the position alone: after 0 and 1 comes 2.
    EXPECT_EQ(ticks(1), (std::vector<qint32>{2}));
    abbrechen = true;  // not read by the day change
    EXPECT_TRUE(log->FilmTageswechsel(d3));
    EXPECT_EQ(starts.back(), 7);
    EXPECT_EQ(log->FilmAnzahl(), 7);
    EXPECT_EQ(ticks(1), (std::vector<qint32>{0}));
    EXPECT_EQ(saetze[0].zeit, QDateTime(d3, QTime(6, 0)));
}

TEST_F(Film, FehlerhafteZeileGibtFehlersatzOhneWeiterzugehen)
{
    tag(d1, 2);
    // A TimeStamp that is no point in time and no Datum to fall back on.
    punkt(QDateTime(d1, QTime(7, 0)), 54.5, 9.5, QStringLiteral("S/A"), QStringLiteral("2026-06-20 07:00"));
    log->conLog->Execute(QStringLiteral("UPDATE GPRMC SET Datum = '' WHERE TimeStamp = '2026-06-20 07:00'"));
    punkt(QDateTime(d1, QTime(8, 0)), 54.6, 9.5);
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    // As text the damaged TimeStamp sorts between the points from 06:00 and the one at 08:00, so
    // its row has place 2. The position stays on it, and ticks 3 and 4 both report it.
    EXPECT_EQ(ticks(4), (std::vector<qint32>{0, 1, 2, 2}));
    for (int i : {2, 3}) {
        EXPECT_EQ(saetze[i].fehler, -1);
        EXPECT_EQ(saetze[i].art, QStringLiteral("Fehler!"));
        // The conversion fails at the time, before it gets to the position, so the coordinates
        // stay 0.
        EXPECT_EQ(saetze[i].bg, 0);
    }
    // Moving on past it plays again.
    log->setFilmRecPosition(3);
    EXPECT_EQ(ticks(1), (std::vector<qint32>{3}));
    EXPECT_EQ(saetze[0].fehler, 0);
}

TEST_F(Film, AbgebrochenerStartStartetNichts)
{
    tag(d1, 5);
    abbrechen = true;
    EXPECT_FALSE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    EXPECT_EQ(starts, (std::vector<qint32>{5}));
    // The count of starts also rules out a clock that was started and stopped again at once, which
    // IsRunning would not show.
    EXPECT_EQ(uhr->StartCount(), 0);
    EXPECT_EQ(log->LogbuchStatus(), 0);
    EXPECT_EQ(log->FilmStatus(), 0);
    // A cancelled start is a decision of the host and no error, so no message appears.
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Film, NichtsAbDemStartzeitpunkt)
{
    tag(d1, 5);
    EXPECT_FALSE(log->FilmStarten(QDateTime(d1, QTime(23, 0))));
    // With nothing to play from 23:00 on, the host is not even asked.
    EXPECT_TRUE(starts.empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Es sind keine Eintragungen für den '20.06.2026' vorhanden."));
    // A start day without rows but later rows: the host hears of 0 records.
    abbrechen = true;
    EXPECT_FALSE(log->FilmStarten(QDateTime(d1.addDays(-1), QTime(0, 0))));
    // There are points after the start moment, so the host is asked, but the number is that of the
    // start day itself. Its refusal ends this start.
    EXPECT_EQ(starts, (std::vector<qint32>{0}));
}

TEST_F(Film, BeendenOhneFilmUndWaehrendDerAufzeichnung)
{
    log->FilmBeenden();
    // The end is signalled even when no replay was running.
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(log->LogbuchStatus(), 0);
    tag(d1, 5);
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    log->FilmBeenden();
    EXPECT_EQ(enden, 2);
    EXPECT_EQ(log->LogbuchStatus(), 0);
    EXPECT_FALSE(uhr->IsRunning());
    // After the end a day change is refused just as before the first start, although the day has
    // points.
    EXPECT_FALSE(log->FilmTageswechsel(d1));
    // A running recording keeps its status, so that it still gets its end mark.
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    log->FilmBeenden();
    EXPECT_EQ(log->LogbuchStatus(), 2);
}

TEST_F(Film, SeitenweiseUndGleicheSekunden)
{
    // Pairs of points in the same second across several pages: each played once, in order.
    {
        modHVX::Transaction t(log->conLog);
        // The integer division puts the points 0 and 1 into second 0, 2 and 3 into second 1 and so
        // on, so time alone does not tell the two apart.
        for (int i = 0; i < 700; ++i)
            punkt(QDateTime(d1, QTime(6, 0)).addSecs(i / 2), 54.0 + i / 100000.0, 9.5);
        t.Commit();
    }
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(0, 0))));
    const auto nr = ticks(700);
    ASSERT_EQ(nr.size(), 700u);
    for (int i = 0; i < 700; ++i) {
        ASSERT_EQ(nr[i], i);
        // The tolerance is a ten-thousandth of a minute, in degrees about 0.0000017. Neighbouring
        // points lie 0.00001 apart, so a swapped pair would be noticed.
        ASSERT_NEAR(saetze[i].bg, 54.0 + i / 100000.0, 1e-4 / 60) << i;
    }
    // After 700 rows played, the replay holds no more than 256 of them in memory.
    EXPECT_LE(log->FilmZeilenGehalten(), 256u);
    // A start in the middle of a second starts at its first point.
    ASSERT_TRUE(log->FilmStarten(QDateTime(d1, QTime(6, 0)).addSecs(200)));
    // Second 200 holds the points 400 and 401.
    EXPECT_EQ(ticks(1), (std::vector<qint32>{400}));
}

TEST(FilmZeile, UmsetzungUndFehlendeFelder)
{
    zrm3logbuch::LogFilmZeile z;
    z.timeStamp = QStringLiteral("2026-06-20 12:34:56");
    // Deliberately another day than in timeStamp, so that the result shows which source was used.
    z.datum = QStringLiteral("010199");
    z.uhrzeit = QStringLiteral("000000");
    z.status = QStringLiteral("A");
    z.breite = QStringLiteral("5412.3000");
    z.breiteDir = QStringLiteral("S");
    z.laenge = QStringLiteral("00930.0000");
    z.laengeDir = QStringLiteral("W");
    z.speed = QStringLiteral("6.5");
    z.heading = QStringLiteral("270.0");
    z.magVar = QStringLiteral("2.0");
    z.magRef = QStringLiteral("W");
    z.art = QStringLiteral("S/L");
    zrm3logbuch::FilmSatz s;
    ASSERT_TRUE(zrm3logbuch::FilmZeileUmsetzen(z, s));
    EXPECT_EQ(s.datDatumZeit, QDateTime(QDate(2026, 6, 20), QTime(12, 34, 56)));  // TimeStamp first
    // 5412.3000 is 54 degrees and 12.3 minutes, that is 54.205; south makes it negative, as west
    // does for the longitude and the magnetic variation.
    EXPECT_NEAR(s.dblBreite, -(54 + 12.3 / 60), 1e-12);
    EXPECT_NEAR(s.dblLaenge, -9.5, 1e-12);
    EXPECT_EQ(s.dblMagnVar, -2.0);
    EXPECT_EQ(s.intSegel, 23);
    // Empty TimeStamp: Datum and Uhrzeit, with the two-digit year's century.
    z.timeStamp.clear();
    ASSERT_TRUE(zrm3logbuch::FilmZeileUmsetzen(z, s));
    // The two-digit year 99 becomes 1999, while 29 below becomes 2029.
    EXPECT_EQ(s.datDatumZeit, QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    z.datum = QStringLiteral("150629");
    ASSERT_TRUE(zrm3logbuch::FilmZeileUmsetzen(z, s));
    EXPECT_EQ(s.datDatumZeit.date(), QDate(2029, 6, 15));
    // Empty TimeStamp and empty Datum: fails at the first field.
    z.datum = QString();
    EXPECT_FALSE(zrm3logbuch::FilmZeileUmsetzen(z, s));
    // s still held a valid time from the call before, so the conversion must clear it rather than
    // leave it standing.
    EXPECT_FALSE(s.datDatumZeit.isValid());
    // A NULL course fails after the position, which the error record keeps.
    z.timeStamp = QStringLiteral("2026-06-20 12:34:56");
    z.heading = QVariant();
    EXPECT_FALSE(zrm3logbuch::FilmZeileUmsetzen(z, s));
    EXPECT_NEAR(s.dblLaenge, -9.5, 1e-12);
    // Zero and not a value left over from the earlier successful calls with the same s.
    EXPECT_EQ(s.dblKueg, 0);
}

TEST(FilmZeile, SegelCodes)
{
    // M gives 10 and S gives 20, and W, A, L and X add 1 to 4. The whole text must match,
    // including its case: "M/" gives 0 and not 10.
    const std::pair<const char*, int> codes[] = {{"M", 10},   {"M/W", 11}, {"M/A", 12}, {"M/L", 13}, {"M/X", 14},
                                                 {"S", 20},   {"S/W", 21}, {"S/A", 22}, {"S/L", 23}, {"S/X", 24},
                                                 {"m", 0},    {"S/w", 0},  {"", 0},     {"M/", 0},   {"S/Y", 0}};
    for (const auto& [art, code] : codes)
        EXPECT_EQ(zrm3logbuch::SegelCode(QString::fromLatin1(art)), code) << art;
}

}  // namespace
