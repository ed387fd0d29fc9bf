/*
 * The tests run GetSchleusenBZ, which walks from an arrival time to the moment a lock next works
 * and adds up the waiting hours, and GetFT, which looks up a day's holiday code. SetUp fills the
 * fixture's database with one lock per kind of operating times, and the cases then refer to these
 * locks by their enum values. Because both functions read their rules from those tables, a changed
 * row changes the expected waits further down. The later tests cover a lock that never opens, with
 * its log line, and a holiday lookup whose connection is closed.
 */
#include "KanalFixture.h"

#include "inland/planning/SchleusenZeiten.h"
#include "support/AppTitle.h"

#include <QFileInfo>

#include <cmath>

using namespace zrm3kanal;

namespace {

// These strings are written to WTID as they stand, and SetUp compares them by text to tell the
// weekend from the working days.
const char* const kTage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Fixture locks, one per kind of operating times.
enum Schleuse {
    // The values are the SchleusenID keys in the tables. They count up from 1, so Feiertag is 9,
    // and SetUp's SQL for SBZ_Feiertage writes that 9 as a plain number. Inserting a lock before
    // Feiertag would attach the holiday rules to another lock.
    Tag = 1,          // 06:00-20:00 every day
    Nacht,            // 22:00-06:00 every day
    BisMitternacht,   // 08:00-00:00
    Zwei,             // 13:00-20:00 and 06:00-12:00, entered in this order
    AufAnforderung,   // no operation, worked on demand ("NB")
    Winterpause,      // 1 Nov - 31 Mar closed, summer 08:00-18:00
    Nie,              // never works
    OhneZeiten,       // no rows at all
    Feiertag,         // Mo-Fr 06:00-20:00, Sa/So 08:00-12:00, with holiday rules
    NurMontag,        // rows for Monday only
    Sportboot,        // 06:00-22:00
};

class SchleusenZeitenTest : public KanalFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, as the inserts below work on what it sets up.
        KanalFixture::SetUp();
        for (const char* wd : kTage) {
            const bool we = std::string(wd) == "Sa" || std::string(wd) == "So";
            fenster(Tag, wd, "06:00:00", "20:00:00");
            fenster(Nacht, wd, "22:00:00", "06:00:00");
            fenster(BisMitternacht, wd, "08:00:00", "00:00:00");
            fenster(Zwei, wd, "13:00:00", "20:00:00");
            // The morning window is stored after the afternoon one on purpose: the 12:30 case must
            // find 13:00 as the next start whatever the row order.
            fenster(Zwei, wd, "06:00:00", "12:00:00");
            fenster(AufAnforderung, wd, "", "", 0, "NB");
            // The closed season starts in November and ends in March, so it runs over the turn of
            // the year. The rows carry the year 2000 while the cases ask in 2026 and 2027, so only
            // day and month may count.
            fenster(Winterpause, wd, "", "", 0, "", "2000-11-01", "2000-03-31");
            fenster(Winterpause, wd, "08:00:00", "18:00:00", 1, "", "2000-04-01", "2000-10-31");
            fenster(Nie, wd, "", "", 0, "", "2000-01-01", "2000-12-31");
            fenster(Feiertag, wd, we ? "08:00:00" : "06:00:00", we ? "12:00:00" : "20:00:00");
            fenster(Sportboot, wd, "06:00:00", "22:00:00");
        }
        fenster(NurMontag, "Mo", "06:00:00", "20:00:00");
        // FTID names a single day, while FTCode can be shared: Good Friday, Easter Sunday and
        // Easter Monday all have the code O. The locks are linked by FTID, but GetFT returns the
        // code.
        exec("INSERT INTO Feiertage (FTID, FTText, FTCode, FeiertageNr) VALUES"
             " ('NJ', 'Neujahr', 'NJ', 1), ('KFR', 'Karfreitag', 'O', 3), ('OSO', 'Ostersonntag', 'O', 5),"
             " ('OMO', 'Ostermontag', 'O', 6), ('PSO', 'Pfingstsonntag', 'Pf', 10),"
             " ('PMO', 'Pfingstmontag', 'Pf', 11), ('RT', 'Reformationstag', 'RT', 15),"
             " ('HllA', 'Heiligabend', 'HllA', 18), ('W1', '1. Weihnachtstag', 'W', 19),"
             " ('Silv', 'Silvester', 'Silv', 21), ('REST', 'Übrige Feiertage', 'REST', 99)");
        // The holiday lock keeps Easter (Sunday hours), Whitsun (working-day hours), Reformation
        // Day and 24/31 December (own hours); not New Year, not Christmas.
        for (const char* ft : {"KFR", "OSO", "OMO", "PSO", "PMO", "RT", "HllA", "Silv"})
            exec("INSERT INTO SBZ_SchleusenFeiertage (SchleusenID, FTID, BL) VALUES (?, ?, 'SH')",
                 {int(Feiertag), QString::fromLatin1(ft)});
        // Good Friday and Easter Monday are kept by the lock but get no row here, and the cases
        // expect Sunday hours for them. Of the rows, 'So' and 'WT' point to another day's hours,
        // and the ones without RefWT bring their own times.
        exec("INSERT INTO SBZ_Feiertage (SchleusenID, FeiertageID, RefWT, UhrzeitVon, UhrzeitBis) VALUES"
             " (9, 'OSO', 'So', NULL, NULL), (9, 'PSO', 'WT', NULL, NULL),"
             " (9, 'RT', NULL, '09:00:00', '15:00:00'), (9, 'HllA', NULL, '06:00:00', '12:00:00'),"
             " (9, 'Silv', NULL, '06:00:00', '12:00:00')");
    }
    // Adds one weekday row for a lock. The defaults describe a window that is in operation all
    // year; a closed row passes empty times and betrieb 0.
    void fenster(int lock, const char* wd, const char* von, const char* bis, int betrieb = 1,
                 const char* nb = "", const char* sVon = "", const char* sBis = "")
    {
        // An empty string becomes NULL in the table, so "no time" or "no season" is stored as
        // missing and not as empty text. The pointer is read at once and must not be null.
        auto opt = [](const char* s) { return *s ? QVariant(QString::fromLatin1(s)) : QVariant(); };
        exec("INSERT INTO SBZ_Wochentage (SchleusenID, WTID, SaisonVon, SaisonBis, UhrzeitVon, UhrzeitBis, Betrieb, NB)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {lock, QString::fromLatin1(wd), opt(sVon), opt(sBis), opt(von), opt(bis), betrieb, opt(nb)});
    }
};

// One arrival at one lock. The name goes into the trace, so a failing row can be told from the
// others in the shared loop.
struct Fall {
    const char* name;
    int lock;
    QDateTime ankunft;
    // Hours, also for a failing case, where it is the time counted up to the failure.
    double stunden;   // expected wait
    bool ok;
};

QDateTime um(int y, int m, int d, int h, int min = 0)
{
    // Arrivals are built with the planner's own Zeitpunkt, so that they share its time basis.
    return Zeitpunkt(QDate(y, m, d), QTime(h, min));
}

TEST_F(SchleusenZeitenTest, WaitingTimes)
{
    // From 10 November 10:00 to 1 April 08:00 are 142 calendar days less two hours. Both ends come
    // from um, so the difference is measured on the same time basis as the arrival.
    const double bisApril = um(2026, 11, 10, 10).secsTo(um(2027, 4, 1, 8)) / 3600.0;
    // The end of a window still belongs to it: 20:00 waits nothing, 20:01 waits 9 h 59 min until
    // 06:00. On 24 December 13:00 is past the short hours, and as Christmas is not kept, the
    // Friday's 06:00 ends the wait after 17 hours. NurMontag at 21:00 counts three hours to
    // midnight and then finds no Tuesday rows, which gives false with 3.0.
    const Fall faelle[] = {
        // The cases of the operating-times rules.
        {"inside the window", Tag, um(2026, 6, 2, 10), 0, true},
        {"05:00 before 06:00-20:00", Tag, um(2026, 6, 2, 5), 1.0, true},
        {"21:00 after the window", Tag, um(2026, 6, 2, 21), 9.0, true},
        {"02:00 in 22:00-06:00", Nacht, um(2026, 6, 2, 2), 0, true},
        {"window ending 00:00", BisMitternacht, um(2026, 6, 2, 23, 30), 0, true},
        {"12:30 between two windows, rows in reverse order", Zwei, um(2026, 6, 2, 12, 30), 0.5, true},
        {"on demand", AufAnforderung, um(2026, 6, 2, 3), 0, true},
        // Day boundaries.
        {"arrival 23:59", Tag, um(2026, 6, 2, 23, 59), 6 + 1 / 60.0, true},
        {"arrival 00:00", Tag, um(2026, 6, 2, 0), 6.0, true},
        {"exactly at the window's end", Tag, um(2026, 6, 2, 20), 0, true},
        {"one minute after it", Tag, um(2026, 6, 2, 20, 1), 9 + 59 / 60.0, true},
        {"across midnight, before its start", Nacht, um(2026, 6, 2, 21), 1.0, true},
        {"across midnight, after its end", Nacht, um(2026, 6, 2, 6, 1), 15 + 59 / 60.0, true},
        {"seconds are dropped", Tag, um(2026, 6, 2, 5).addSecs(59), 1.0, true},
        {"small lock closed at night", Sportboot, um(2026, 6, 2, 22, 30), 7.5, true},
        // Holidays (2026: Good Friday 3 April, Easter Monday 6 April, Whit Sunday 24 May).
        {"Good Friday keeps Sunday hours", Feiertag, um(2026, 4, 3, 7), 1.0, true},
        {"Easter Monday keeps Sunday hours", Feiertag, um(2026, 4, 6, 7), 1.0, true},
        {"an ordinary Monday", Feiertag, um(2026, 4, 13, 5), 1.0, true},
        {"Whit Sunday refers to a working day: Monday hours", Feiertag, um(2026, 5, 24, 7), 0, true},
        {"an ordinary Sunday at 07:00", Feiertag, um(2026, 5, 31, 7), 1.0, true},
        {"Reformation Day, own hours", Feiertag, um(2026, 10, 31, 8, 30), 0.5, true},
        {"24 December after its short hours, Christmas not kept", Feiertag, um(2026, 12, 24, 13), 17.0, true},
        {"New Year not kept: the Friday's hours", Feiertag, um(2027, 1, 1, 5), 1.0, true},
        // The season jump: after the seven closed days 10-16 November straight to 1 April 2027.
        {"closed for the winter", Winterpause, um(2026, 11, 10, 10), bisApril, true},
        {"summer season", Winterpause, um(2026, 10, 31, 7), 1.0, true},
        // Failures: the time walked so far stays.
        {"no normal hours", OhneZeiten, um(2026, 6, 2, 10), 0, false},
        {"no normal hours on the next day", NurMontag, um(2026, 6, 1, 21), 3.0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // No case expects -1, so a call that leaves the wait unwritten fails, even where the
        // expected wait is 0.
        double warten = -1;
        QString nb, sr;
        BzFehler fehler = BzFehler::Keiner;
        EXPECT_EQ(GetSchleusenBZ(con, f.lock, f.ankunft, warten, nb, sr, &fehler), f.ok);
        EXPECT_NEAR(warten, f.stunden, 1e-9);
        // The error code has to agree with the return value in both directions: Keiner on success,
        // some other code on failure.
        EXPECT_EQ(fehler == BzFehler::Keiner, f.ok);
    }
}

TEST_F(SchleusenZeitenTest, ALockThatNeverOpensEndsFalseAndIsLogged)
{
    double warten = 0;
    QString nb, sr;
    BzFehler fehler = BzFehler::Keiner;
    const QString logDatei = modHVX::LogFolder() + QStringLiteral("/ZRM3Kanal.log");
    // The log may already hold lines from earlier tests, so its size is noted and only the bytes
    // behind it are read later. A file that does not exist yet has size 0, and then the whole file
    // counts as new.
    const qint64 vorher = QFileInfo(logDatei).size();
    EXPECT_FALSE(GetSchleusenBZ(con, Nie, um(2026, 6, 2, 10), warten, nb, sr, &fehler));
    EXPECT_EQ(fehler, BzFehler::OeffnetNicht);
    // The log gets one line: the source, the lock and the arrival it was asked for.
    const QByteArray neu = helmtest::readFileBytes(logDatei).mid(vorher);
    const QStringList zeilen = QString::fromUtf8(neu).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The checks below index the first line, so the test must stop here if nothing was logged.
    ASSERT_EQ(zeilen.size(), 1) << neu.toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("\tclsZRM3Kanal.GetSchleusenBZ\t0\t")));
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("Schleuse %1 öffnet nicht innerhalb von").arg(int(Nie))))
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("2026-06-02 10:00"))) << zeilen[0].toStdString();
    // 366 examined days, most of them season jumps from holiday to holiday: years.
    EXPECT_GT(warten, 365 * 24.0);
    // The wait has to be a whole number of minutes. The comparison is exact, so rounding errors
    // piling up over the long walk would show.
    EXPECT_EQ(std::fmod(warten * 60, 1.0), 0.0);
}

// Two answers are checked together: the code of the day, and through regel whether this lock keeps
// it. New Year and Christmas have a code but no link to the lock, and so do the Saturdays before
// Easter and Whitsun, which are not in Feiertage at all.
TEST_F(SchleusenZeitenTest, TheHolidayCodeLooksUpWhetherTheLockKeepsIt)
{
    struct Ft {
        QDate d;
        const char* code;
        bool regel;
    };
    const Ft faelle[] = {
        {{2026, 4, 3}, "O", true}, {{2026, 4, 4}, "OSam", false}, {{2026, 1, 1}, "NJ", false},
        {{2026, 12, 25}, "W", false}, {{2026, 12, 24}, "HllA", true}, {{2026, 5, 23}, "PfSam", false},
    };
    for (const Ft& f : faelle) {
        QDateTime t = Zeitpunkt(f.d);
        // Starts with the opposite of the expected value, so the call must write it.
        bool regel = !f.regel;
        EXPECT_EQ(GetFT(con, t, Feiertag, regel, false), QString::fromLatin1(f.code)) << f.code;
        EXPECT_EQ(regel, f.regel) << f.code;
    }
    // A failing lookup: no holiday.
    con->Close();
    QDateTime t = Zeitpunkt(QDate(2026, 4, 3));
    // Set to true beforehand, to show that the failing lookup resets it.
    bool regel = true;
    EXPECT_EQ(GetFT(con, t, Feiertag, regel, false), "");
    EXPECT_FALSE(regel);
}

}  // namespace
