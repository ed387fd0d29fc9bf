// The logbook component: the one holder of logbook state (the open logbook, the day shown, the
// recording state, the last fix, the boat data, the voyage state and the last wind). It records
// fixes and voyage events into the logbook while a trip runs, keeps the job queue, and opens the
// logbook's windows through the factories the window side registers.
//
// States (iLogStatus): -1 not initialised, 0 idle, 1 replay, 2 recording receiver fixes,
// 3 recording other navigation data (dead reckoning).
//
// Durability: every track point is its own commit (rollback journal, synchronous FULL); a trip's
// start (closing an open run, the start mark and its event) and its end are one commit each. A
// point the logbook could not store is reported False and the reference point stays.
//
// A recording whose points cannot be stored (a full disk, say) says so once, with the reason,
// shows it in its state (SpeicherungGestoert) and goes on: the next point that can be stored is.
// An end that cannot be written is kept and written, as one commit, with the next fix that
// finds room, before the next start, or at the latest when the component ends.
#pragma once

#include "logbook/engine/clsBootdaten.h"
#include "logbook/engine/clsNavData.h"
#include "logbook/engine/modLogTool.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "support/Database.h"
#include "support/controls/PulseClock.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class clsZRM3Cfg;

namespace zrm3logbuch {

class clsZRM3Logbuch;
class LogFilmCursor;

// The logbook's windows, registered by the window library; without one the call reports that
// the window is missing.
struct LogbuchFenster {
    // The logbook window, modal; returns when it has closed.
    std::function<void(clsZRM3Logbuch&, int x, int y, int w, int h)> logbuch;
    // The boat-data dialog, modal.
    std::function<void(clsZRM3Logbuch&)> bootdaten;
    // The sailing-parameter dialog, modal: it copies the parameters, then reloads them
    // (KursModulDef::LoadSailParams) and shows itself.
    std::function<void(clsZRM3Logbuch&)> segelparameter;
    // The nautical and the weather entry dialog, modal, for the entry's ID or -1 for a new one.
    std::function<void(clsZRM3Logbuch&, qint32 id)> nautik;
    std::function<void(clsZRM3Logbuch&, qint32 id)> wetter;
    // The statistics window of the day shown, modal when the day has track points.
    std::function<void(clsZRM3Logbuch&)> statistik;
};
void RegistriereLogbuchFenster(LogbuchFenster fenster);
LogbuchFenster& RegistrierteLogbuchFenster();

class clsZRM3Logbuch : public helmshell::LogbuchEvents, public helmshell::IZRM3Logbuch {
    Q_OBJECT
public:
    clsZRM3Logbuch();
    ~clsZRM3Logbuch() override;

    // --- public members, in the interface's order ----------------------------------------------
    QString strDBName;
    QDateTime dtLogbuchDatum;
    modHVX::ConnectionPtr conLog;
    clsNavData oNavData;
    clsBootdaten oBootdaten;
    bool bDistanzAus = false;
    bool bGPSGueltig = false;
    qint16 iLogStatus = 0;
    QString sFahrtSM = QStringLiteral("S");
    QString sFahrtSegel;
    qint16 iFahrtStatus = 0;
    double dWindDir = 0;
    double dWindv = 0;
    qint16 iActiveView = 0;
    bool bZeigeFahrtmeldung = false;

    QString VersionString() const;
    bool Init(clsZRM3Cfg& oZRM3Cfg, qint16 intClientApp) override;
    bool ShowLogbuch(bool blnGPSValid, int x, int y, int w, int h) override;
    bool ShowBootdaten() override;
    qint16 LogbuchStatus() override { return iLogStatus; }
    bool SpeicherungGestoert() override { return speicherGestoert_; }
    // The end of the last recording is still to be written (it could not be when it came).
    bool EndeAusstehend() const { return ausstehendesEnde_.has_value(); }
    qint16 NavDatenTyp() override { return navDatenTyp_; }
    void setNavDatenTyp(qint16 intTyp) override;
    bool nurMotor() const { return oBootdaten.bNurMotor; }
    bool fahrtMotor() override { return sFahrtSM.toUpper() == QLatin1String("M"); }
    qint16 fahrtStatus() const { return static_cast<qint16>(iFahrtStatus % 10); }
    void NavData_Setzen(const QDateTime& datDatumZeit, double dBreite, double dLaenge,
                        const QString& sStatus, double dKueg, double dVueg, double dMagnVar,
                        double dHDOP, double dHoehe, double dWindstaerke, double dWindrichtung,
                        double dTiefe) override;
    // The same with its answer: true when a track point was stored.
    bool NavDataAnnehmen(const QDateTime& datDatumZeit, double dBreite, double dLaenge,
                         const QString& sStatus, double dKueg, double dVueg, double dMagnVar,
                         double dHDOP, double dHoehe, double dWindstaerke, double dWindrichtung,
                         double dTiefe);
    bool JobQueueOpen();
    qint16 JobOperationState() const { return jobOperationState_; }
    bool JobEntry(double dblLgWGS84, double dblBgWGS84, double dblKueg, double dblVueG, double intStatus);
    bool JobsToProceed(modHVX::RecordsetPtr& rs);
    bool JobsProceeded(qint32 nJobs, const std::vector<qint32>& alngId);
    bool JobsReset();
    bool JobStatus(qint32& nOpen, qint32& nProceeded, qint32& nError, QDateTime& datLastEntry);
    void ShowSegelparameter() override;
    // Replay of the recorded track points (one per tick of the replay clock, every 500 ms).
    bool FilmStarten(const QDateTime& datStart);
    void FilmStoppen() override;
    void FilmFortsetzen() override;
    void setFilmTaktzeit(qint16 intTakt) override;
    void setFilmRecPosition(qint32 lngPos) override;
    bool FilmTageswechsel(const QDate& datNewDate) override;
    void FilmBeenden() override;
    // Logbook files (the logbook folder of the configuration).
    bool ExportLogbuch(const QString& sDestDir);
    bool ImportLogbuch(const QString& sSrcName);
    bool ImportToernAlt(const QString& sImpDb);
    // Makes that logbook file of the logbook folder current (a running recording or replay is
    // ended first); when it cannot be opened the previous one is opened again. True when the
    // named file is open.
    bool LogbuchWechseln(const QString& dateiname);
    // A new logbook "Log_<name>.mdb" from the template, made current with the boat data of the
    // logbook open before. False (after the message) for a refused name or a failure.
    bool NeuesLogbuch(const QString& name);
    // A PocketPC track file appended to the track points in one transaction: all its points or,
    // after a damaged line or an error (with its message), none.
    bool ImportPocketPCTrack(const QString& sSrcName);
    void EventStartImportPPC(qint32& lngAnz) { emit StartImportPPC(lngAnz); }
    void EventImportPPC(qint32& lngNr) { emit ImportPPC(lngNr); }
    bool FahrtStarten();
    void FahrtBeenden() override;
    void Fahrt_EreignisSpeichern(const QString& sBemerkung) override;
    bool Fahrt_EintragSpeichern(qint16 nSaveLok, qint16 iKennung);
    double SchiffParam_Stuetzwinkel(qint16 index) const;

    helmshell::LogbuchEvents* eventSource() override { return this; }

    // The host's valid-fix flag of the last ShowLogbuch, also while a replay runs (when
    // bGPSGueltig is False): what the receiver delivers.
    bool EmpfangGueltig() const { return empfangGueltig_; }

    // --- for tests and tools ---------------------------------------------------------------------
    // The millisecond counter of the job queue (modHVX::TickCount by default).
    std::function<qint32()> tickQuelle;
    // Called after each commit of a track point or voyage event (the point's or event's time).
    std::function<void(const QDateTime&)> nachCommit;
    // The reference point of the distance rule (the last stored point).
    typPosition Referenzpunkt() const { return referenz_; }
    double MinTrackDistance() const;
    QString ArtCode() const;
    // The replay clock (a QtPulseClock unless a test sets its own before the first replay).
    void setFilmUhr(std::unique_ptr<helmui::PulseClock> uhr);
    helmui::PulseClock& FilmUhr();
    // Track points of that day; -1 when counting failed.
    qint32 CountDayRecords(const QDate& tag) const;
    // The replay's state: 0 none, 1 running, 2 paused; the start day's count; tempo; position
    // (place of the current row in its day); ticks counted for the slow tempos.
    qint16 FilmStatus() const { return iFilmStatus_; }
    qint32 FilmAnzahl() const { return nFilmAnzahl_; }
    qint16 FilmTaktzeit() const { return filmTakt_; }
    qint32 FilmRecPosition() const;
    // Track points the replay holds in memory.
    size_t FilmZeilenGehalten() const;

signals:
    // NavDatenTyp took another value (the open logbook window follows it).
    void NavDatenTypGeaendert();

private:
    // What the end of a recording writes: the end mark of its last fix (when that was valid) and
    // the event "Aufzeichnung beendet", with the voyage state of that moment.
    struct Fahrtende {
        clsNavData fix;
        bool endmarke = false;
        QString art;
        QString segel;
        bool gps = false;
    };

    void FilmTick();
    void filmAufraeumen();
    bool insertPoint(const clsNavData& fix, qint16 iKennung, const QString& art, bool gps);
    bool closeOpenRun();
    bool ereignisSchreiben(const QString& sBemerkung);
    bool ereignisZeile(const clsNavData& fix, const QString& art, const QString& segel, const QString& sBemerkung);
    bool endeSchreiben(const Fahrtende& ende);
    // Writes an owed end when the logbook takes it now; true when none is owed afterwards.
    bool endeNachtragen();
    // Whether the fix can become a track point: valid and at a computable distance.
    bool speicherbar(const clsNavData& fix) const;
    // The outcome of a store of the running recording: the state, the message and the log.
    void speicherErgebnis(bool ok, const QString& quelle, bool punkt);
    // Gives an owed end a last try; one that still cannot be written is logged and dropped.
    void endeVerwerfen(const QString& quelle);
    void setSpeicherGestoert(bool gestoert);
    void committed(const QDateTime& wann);
    void warnungZeigen();
    void dbFehler(qint32& nr, QString& text) const;

    qint16 navDatenTyp_ = 0;
    bool empfangGueltig_ = false;
    typPosition referenz_{1000.0, 1000.0};
    bool speicherFehler_ = false;  // the last store decided to write and failed
    bool inTransaktion_ = false;   // a start or end is being written as one commit
    bool speicherGestoert_ = false;   // the running recording's last store failed
    bool stoerungGemeldet_ = false;   // this recording's failure to store has been said
    qint32 verlorenePunkte_ = 0;      // points not stored since the failure began
    std::optional<Fahrtende> ausstehendesEnde_;
    QDateTime nachtragVersucht_;   // the receiver's time of the last try to write the owed end

    // Job queue.
    modHVX::ConnectionPtr conJobs_;
    bool bJobQueueOpen_ = false;
    qint32 nJobPunkte_ = 0;
    double jobLg_ = 0, jobBg_ = 0, jobV_ = 0;
    qint16 jobOperationState_ = 0;
    qint32 jobZeitmarke_ = 0;
    QDateTime datLastJobEntry_;
    int jobStatusTiefe_ = 0;

    // Replay.
    std::unique_ptr<helmui::PulseClock> oEventTimerToern_;
    std::unique_ptr<LogFilmCursor> rsFilm_;
    qint16 iFilmStatus_ = 0;
    qint32 nFilmAnzahl_ = 0;
    qint16 filmTakt_ = 0;
    qint32 nFilmTick_ = 0;
};

}  // namespace zrm3logbuch
