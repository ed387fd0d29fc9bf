// The job queue: chains of entries, the rows they write, the worker's report, the reset and the
// counts, as one table of cases; failures go to the error log.
#include "LogbuchTestHilfe.h"

#include "support/AppTitle.h"

#include <QFile>
#include <sqlite3.h>

using namespace logbuchtest;

namespace {

// Each test starts the component with code 2, replaces its clock by the member tick and opens the
// job queue. Time therefore passes just when a test changes tick.
class Jobs : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        ASSERT_TRUE(starte(2));
        log->tickQuelle = [this] { return tick; };
        ASSERT_TRUE(log->JobQueueOpen());
    }
    // Reads the job database through a connection of its own, so the tests see what was really
    // written. Rows come in the order of their ids. A failed query gives an empty list, which
    // looks the same as an empty table.
    std::vector<QVariantList> jobs(const QString& felder = QStringLiteral("JobStatus, Status"))
    {
        modHVX::RecordsetPtr rs;
        modHVX::ConnectionPtr c;
        modHVX::AdoOpenConnection(cfg->ApplDaten_Pfad() + QStringLiteral("Jobs.mdb"), c, {}, {}, {}, true);
        if (!modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("SELECT %1 FROM Jobs ORDER BY Id").arg(felder), true))
            return {};
        return rs->Rows();
    }
    qint32 tick = 1000;
};

// One call of JobEntry: the status handed over and how far the clock moves before it.
struct Eintrag {
    double status;
    qint32 tickVorher;  // ms since the previous entry
};
// A chain of entries with the rows it must add and the operation state that must hold after its
// last entry.
struct JobFall {
    const char* name;
    std::vector<Eintrag> eintraege;
    std::vector<QVariantList> zeilen;  // JobStatus, Status
    qint16 operationState;
};

TEST_F(Jobs, Ketten)
{
    // A row joins two neighbouring entries and carries the status of the later one, so 3 3 3 0
    // gives three rows with 3, 3 and 0. A chain of zeros writes nothing, and 0.4 counts as zero
    // there. A status of 2.5 is stored unrounded, while the operation state reports 2.
    const JobFall faelle[] = {
        {"3 3 3 0", {{3, 0}, {3, 100}, {3, 100}, {0, 100}}, {{1, 3.0}, {1, 3.0}, {1, 0.0}}, 0},
        {"nur 0", {{0, 0}}, {}, 0},
        {"0.4 dann 0", {{0.4, 0}, {0, 100}}, {}, 0},
        {"2.5 gerade", {{2.5, 0}, {2.5, 10}}, {{1, 2.5}}, 2},
    };
    for (const JobFall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(log->JobQueueOpen());  // a new chain
        const auto vorher = jobs();
        for (const Eintrag& e : f.eintraege) {
            tick += e.tickVorher;
            EXPECT_TRUE(log->JobEntry(9.5, 54.0, 90, 5, e.status));
        }
        auto z = jobs();
        // Rows that were there before the case are cut off, so the comparison covers this chain
        // alone.
        z.erase(z.begin(), z.begin() + vorher.size());
        EXPECT_EQ(z, f.zeilen);
        EXPECT_EQ(log->JobOperationState(), f.operationState);
        ASSERT_TRUE(log->JobsReset());
    }
}

TEST_F(Jobs, DeltaTUndZaehlerUeberlauf)
{
    tick = 0x7FFFFF00;  // just before the signed counter wraps
    log->JobEntry(9.5, 54.0, 90, 5, 1);
    // The sum is formed unsigned, because signed overflow is undefined in C++. As qint32 the tick
    // is now negative, yet the difference must still come out as 1500 ms, stored as 1.5 seconds.
    tick = static_cast<qint32>(0x7FFFFF00u + 1500u);
    ASSERT_TRUE(log->JobEntry(9.6, 54.1, 90, 6, 1));
    const auto z = jobs(QStringLiteral("deltaT, xPos0, yPos0, v0, xPos1, yPos1, v1, KueG"));
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0], (QVariantList{1.5, 9.5, 54.0, 5.0, 9.6, 54.1, 6.0, 90.0}));
}

TEST_F(Jobs, FehlgeschlagenesSchreibenVerliertKeineStrecke)
{
    log->JobEntry(9.5, 54.0, 90, 5, 1);
    modHVX::SetDbFaultHook([](const modHVX::Connection&, const QString& sql) {
        return sql.startsWith(QLatin1String("INSERT INTO Jobs")) ? SQLITE_FULL : SQLITE_OK;
    });
    // EXPECT rather than ASSERT, since a fatal failure would leave the test before the hook is
    // taken off again. SQLITE_FULL is 13, the number looked for in the error log below.
    EXPECT_FALSE(log->JobEntry(9.6, 54.1, 90, 5, 1));
    modHVX::SetDbFaultHook({});
    ASSERT_TRUE(log->JobEntry(9.7, 54.2, 90, 5, 1));
    // The leg from the last written point covers the failed one.
    EXPECT_EQ(jobs(QStringLiteral("xPos0, xPos1")), (std::vector<QVariantList>{{9.5, 9.7}}));
    QFile f(modHVX::LogFolder() + QStringLiteral("/ZRM3LogBuch.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\tclsZRM3Logbuch.JobEntry\t13\t"));
}

TEST_F(Jobs, BearbeitetFehlerUndReset)
{
    // A valid date and counts of -1 go in, so the invalid date and the sum of 0 prove that
    // JobStatus fills its arguments even without entries.
    QDateTime letzte(QDate(2000, 1, 1), QTime(0, 0));
    qint32 offen = -1, bearbeitet = -1, fehler = -1;
    ASSERT_TRUE(log->JobStatus(offen, bearbeitet, fehler, letzte));
    EXPECT_FALSE(letzte.isValid());  // no entry yet
    EXPECT_EQ(offen + bearbeitet + fehler, 0);
    for (int i = 0; i < 6; ++i)
        log->JobEntry(9.5 + i / 100.0, 54.0, 90, 5, 1);  // five rows, ids 1..5
    modHVX::RecordsetPtr rs;
    ASSERT_TRUE(log->JobsToProceed(rs));
    ASSERT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->Value(QStringLiteral("Id")).toInt(), 5);  // newest first
    // An id array shorter than the count: nothing applied.
    EXPECT_FALSE(log->JobsProceeded(3, {2, -4}));
    // The sign carries the result: 2 reports job 2 as done, -4 reports job 4 as failed.
    ASSERT_TRUE(log->JobsProceeded(2, {2, -4}));
    ASSERT_TRUE(log->JobsReset());
    ASSERT_TRUE(log->JobStatus(offen, bearbeitet, fehler, letzte));
    EXPECT_TRUE(letzte.isValid());
    // Reset jobs are not counted as processed; the failed one stays.
    EXPECT_EQ((std::vector<qint32>{offen, bearbeitet, fehler}), (std::vector<qint32>{0, 1, 1}));
    // The reset removed the open rows 1, 3 and 5 and the processed row 2. The processed count
    // above is still 1 although its row is gone.
    EXPECT_EQ(jobs(QStringLiteral("Id, JobStatus")), (std::vector<QVariantList>{{4, -1}}));
}

TEST_F(Jobs, GeschlossenOhneJobDatenbank)
{
    // Neither Init nor JobQueueOpen was called here. Every call must refuse with false, even
    // JobsProceeded with a count of 0 and an empty list.
    zrm3logbuch::clsZRM3Logbuch l;
    modHVX::RecordsetPtr rs;
    qint32 a = 0, b = 0, c = 0;
    QDateTime d;
    EXPECT_FALSE(l.JobEntry(1, 2, 3, 4, 1));
    EXPECT_FALSE(l.JobsToProceed(rs));
    EXPECT_FALSE(l.JobsProceeded(0, {}));
    EXPECT_FALSE(l.JobsReset());
    EXPECT_FALSE(l.JobStatus(a, b, c, d));
    EXPECT_EQ(l.JobOperationState(), 0);
}

}  // namespace
