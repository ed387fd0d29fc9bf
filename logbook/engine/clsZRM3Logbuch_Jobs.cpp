// The job queue of the logbook component: the legs travelled while a job operation runs, in the
// job database "Jobs.mdb" of the user-data folder (made from its schema when missing). Failures
// go to the library's error log only.
#include "logbook/engine/clsZRM3Logbuch.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "support/DbSchema.h"
#include "support/modHVX.h"

#include <cmath>

namespace zrm3logbuch {

namespace {
const QString kJobsOffen = QStringLiteral("Logbuch_JobsOffen");
const QString kJobStatus = QStringLiteral("Logbuch_JobStatus");

void registriereAbfragen()
{
    // Both queries are registered together, so testing for one name is enough.
    if (!modHVX::HasNamedQuery(kJobsOffen)) {
        modHVX::RegisterNamedQuery(kJobsOffen,
                                   QStringLiteral("SELECT * FROM Jobs WHERE JobStatus > 0 ORDER BY Id DESC"), {});
        modHVX::RegisterNamedQuery(kJobStatus, QStringLiteral("SELECT * FROM JobStatus"), {});
    }
}

qint16 gerundet(double status)
{
    const double r = std::nearbyint(status);
    return std::isfinite(r) && std::fabs(r) < 32768 ? static_cast<qint16>(r) : 0;
}

void logDb(const QString& quelle, const modHVX::ConnectionPtr& con)
{
    LogError(quelle, con ? con->LastErrorCode() : 0, con ? con->LastErrorText() : QString());
}
}  // namespace

// An open connection is kept, otherwise the job database is made if needed and opened. In both
// cases the chain of points starts anew, so the next JobEntry only sets a starting point and no
// leg spans the time before this call.
bool clsZRM3Logbuch::JobQueueOpen()
{
    if (!(conJobs_ && conJobs_->IsOpen())) {
        clsZRM3Cfg* cfg = Global().cfg;
        conJobs_.reset();
        if (cfg) {
            const QString pfad = cfg->ApplDaten_Pfad() + QStringLiteral("Jobs.mdb");
            QString fehler;
            modHVX::RemoveStaleCreationFiles(pfad);
            // A failed creation is only logged here; whether the queue is open is decided by the
            // opening that follows.
            if (!modHVX::FileExists(pfad) && !modHVX::CreateDatabaseFromSchema(pfad, QStringLiteral("jobs"), &fehler))
                LogError(QStringLiteral("clsZRM3Logbuch.JobQueueOpen"), 0, fehler);
            if (!modHVX::AdoOpenConnection(pfad, conJobs_, cfg->strArbeitsgruppendatei, cfg->DatenbankUser(),
                                           cfg->DatenbankPwd(), false))
                conJobs_.reset();
        }
    }
    bJobQueueOpen_ = conJobs_ && conJobs_->IsOpen();
    if (bJobQueueOpen_)
        nJobPunkte_ = 0;
    return bJobQueueOpen_;
}

// Builds legs from single points: the first point with a status other than 0 is only remembered,
// each further one writes a row from the remembered point to itself and takes its place. Status 0
// closes the chain with a last leg. The statuses 0, 1, 1, 0 thus give two rows.
bool clsZRM3Logbuch::JobEntry(double dblLgWGS84, double dblBgWGS84, double dblKueg, double dblVueG,
                              double intStatus)
{
    if (!bJobQueueOpen_)
        return false;
    // tickQuelle, when set, replaces the system counter.
    const qint32 jetzt = tickQuelle ? tickQuelle() : modHVX::TickCount();
    auto ketteEnde = [this] {
        nJobPunkte_ = 0;
        jobLg_ = jobBg_ = jobV_ = 0;
    };
    if (nJobPunkte_ == 0) {
        if (intStatus != 0) {
            jobLg_ = dblLgWGS84;
            jobBg_ = dblBgWGS84;
            jobV_ = dblVueG;
            nJobPunkte_ = 1;
            jobOperationState_ = gerundet(intStatus);
            jobZeitmarke_ = jetzt;
        } else {
            jobOperationState_ = 0;
            ketteEnde();
        }
        return true;
    }
    // The stored state is rounded, so a chain begun with 0.4 has state 0. A 0 after it ends the
    // chain without writing a row.
    if (intStatus == 0 && jobOperationState_ == 0) {
        jobOperationState_ = 0;
        ketteEnde();
        return true;
    }
    // The counter wraps as a signed 32-bit number; the difference modulo 2^32 is the time passed.
    const double deltaT = static_cast<quint32>(static_cast<quint32>(jetzt) - static_cast<quint32>(jobZeitmarke_))
                          / 1000.0;
    // The values are bound by position and must keep the order of the columns. The fixed JobStatus
    // 1 makes the row an open job for the query above.
    const bool ok = conJobs_->Execute(
        QStringLiteral("INSERT INTO Jobs (JobStatus, xPos0, yPos0, v0, xPos1, yPos1, v1, deltaT, KueG, Status) "
                       "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {jobLg_, jobBg_, jobV_, dblLgWGS84, dblBgWGS84, dblVueG, deltaT, dblKueg, intStatus});
    if (!ok) {
        // The previous point stays, so the next entry still covers this leg.
        logDb(QStringLiteral("clsZRM3Logbuch.JobEntry"), conJobs_);
        return false;
    }
    // Point and time mark move on together and only after a successful insert. After a failure the
    // next deltaT therefore covers the longer leg as well.
    jobLg_ = dblLgWGS84;
    jobBg_ = dblBgWGS84;
    jobV_ = dblVueG;
    ++nJobPunkte_;
    jobZeitmarke_ = jetzt;
    datLastJobEntry_ = QDateTime::currentDateTime();
    if (intStatus == 0)
        ketteEnde();
    jobOperationState_ = gerundet(intStatus);
    return true;
}

// Hands out the open jobs, the newest first. They stay in the table until JobsProceeded reports
// their Ids or JobsReset removes them.
bool clsZRM3Logbuch::JobsToProceed(modHVX::RecordsetPtr& rs)
{
    if (!bJobQueueOpen_)
        return false;
    registriereAbfragen();
    qint64 geaendert = 0;
    if (!modHVX::ADO_GetFromCmd_Recordset(conJobs_, kJobsOffen, {}, rs, geaendert)) {
        logDb(QStringLiteral("clsZRM3Logbuch.JobsToProceed"), conJobs_);
        return false;
    }
    return true;
}

// The sign of an Id carries the outcome: 17 deletes job 17, -18 sets job 18 to JobStatus -1, which
// takes it out of the open jobs but keeps the row. Only the first nJobs entries count, and all of
// them take effect or none.
bool clsZRM3Logbuch::JobsProceeded(qint32 nJobs, const std::vector<qint32>& alngId)
{
    if (!bJobQueueOpen_)
        return false;
    modHVX::Transaction t(conJobs_);
    bool ok = t.Active();
    for (qint32 i = 0; ok && i < nJobs; ++i) {
        // nJobs comes from the caller and may exceed the list; the changes made up to there are
        // then taken back.
        if (static_cast<std::size_t>(i) >= alngId.size()) {
            LogError(QStringLiteral("clsZRM3Logbuch.JobsProceeded"), 9,
                     QStringLiteral("Index %1 außerhalb des Feldes (%2 Einträge)").arg(i).arg(alngId.size()));
            t.Rollback();
            return false;
        }
        const qint32 id = alngId[i];
        // The Id is widened before its sign changes, because the smallest qint32 has no positive
        // counterpart.
        ok = id < 0 ? conJobs_->Execute(QStringLiteral("UPDATE Jobs SET JobStatus = -1 WHERE Id = ?"), {-qint64(id)})
                    : conJobs_->Execute(QStringLiteral("DELETE FROM Jobs WHERE Id = ?"), {id});
    }
    ok = ok && t.Commit();
    if (!ok) {
        // The error is read before the rollback, which works on the same connection and could
        // replace it.
        logDb(QStringLiteral("clsZRM3Logbuch.JobsProceeded"), conJobs_);
        t.Rollback();
    }
    return ok;
}

bool clsZRM3Logbuch::JobsReset()
{
    if (!bJobQueueOpen_)
        return false;
    modHVX::Transaction t(conJobs_);
    // Thrown-away jobs were not processed: the deletion trigger counts them, so take them off.
    const bool ok = t.Active()
                    && conJobs_->Execute(QStringLiteral("UPDATE JobZaehler SET Bearbeitet = Bearbeitet - "
                                                        "(SELECT COUNT(*) FROM Jobs WHERE JobStatus > 0)"))
                    && conJobs_->Execute(QStringLiteral("DELETE FROM Jobs WHERE JobStatus > 0")) && t.Commit();
    if (!ok) {
        logDb(QStringLiteral("clsZRM3Logbuch.JobsReset"), conJobs_);
        t.Rollback();
    }
    return ok;
}

// On a failed query the three counts keep the caller's values, while datLastEntry is already set.
// That time comes from this object's memory, not from the database.
bool clsZRM3Logbuch::JobStatus(qint32& nOpen, qint32& nProceeded, qint32& nError, QDateTime& datLastEntry)
{
    if (!bJobQueueOpen_)
        return false;
    // Limits calls nested within one another: six may run, a seventh returns false.
    if (jobStatusTiefe_ > 5)
        return false;
    ++jobStatusTiefe_;
    datLastEntry = datLastJobEntry_;
    registriereAbfragen();
    modHVX::RecordsetPtr rs;
    qint64 geaendert = 0;
    const bool ok = modHVX::ADO_GetFromCmd_Recordset(conJobs_, kJobStatus, {}, rs, geaendert);
    if (ok) {
        // A result without a row counts as an empty queue, not as a failure.
        if (rs->Eof()) {
            nOpen = nProceeded = nError = 0;
        } else {
            nOpen = rs->Value(QStringLiteral("Offen")).toInt();
            nProceeded = rs->Value(QStringLiteral("Bearbeitet")).toInt();
            nError = rs->Value(QStringLiteral("Fehler")).toInt();
        }
    } else {
        LogError(QStringLiteral("clsZRM3Logbucht.JobStatus"), conJobs_->LastErrorCode(), conJobs_->LastErrorText());
    }
    // Reached after success and failure alike, so the depth returns to its former value.
    --jobStatusTiefe_;
    return ok;
}

}  // namespace zrm3logbuch
