// The GPS component: reads the receiver on its serial port, raises the navigation events with
// the 20 fields of the navigation record, and computes dead-reckoning fixes once a second.
//
// Events (Qt signals, in the order of the event interface): GPSString (raw text as read),
// GPSDaten (the receiver's record, at most every 500 ms, and with an empty status every 3 s
// while nothing arrives), GPSDatenStatus (true after every recognised sentence, false from the
// watchdog), KNDaten and KNDatenStatus (dead reckoning). While Enabled is false, no event is
// raised. dblVueg goes to the handlers as a reference to the record's own field, so the events
// need a direct connection.
#pragma once

#include "gps/GpsEinstellungen.h"
#include "gps/GpsKonfig.h"
#include "gps/GpsUhr.h"
#include "gps/NmeaEmpfang.h"
#include "gps/WegpunktUpload.h"
#include "gps/interfaces/IZRM3GpsShell.h"

#include <QDateTime>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class IniFile;

namespace zrm3gps {

class frmGps;
class clsZRM3Gps;

// The monitor window as the component drives it (the window itself lives with the other GPS
// windows): handed the values, shown modally, then asked for the start values it took.
class IGpsMonitor {
public:
    virtual ~IGpsMonitor() = default;
    virtual void Init(clsZRM3Gps& gps, const QString& strSyst, helmshell::IPosEntry* oPosEntry, double dblLg,
                      double dblBg, double dblV, double dblK, bool koppelnavigationLaeuft) = 0;
    virtual void zeigeModal() = 0;
    virtual void startwerte(double& dblLg, double& dblBg, double& dblV, double& dblK) const = 0;
};

class clsZRM3Gps : public QObject, public helmshell::IZRM3Gps {
    Q_OBJECT
public:
    explicit clsZRM3Gps(QObject* parent = nullptr);
    ~clsZRM3Gps() override;

    // Result of the monitor window: 0 closed without a start, 1 start values entered, 2 speed
    // and course entered, the position to be taken from the chart.
    qint16 intFormularResult = 0;

    qint16 GPSTyp() const override { return static_cast<qint16>(einst_.intEmpfaengerTyp); }
    bool GPSSignal() const { return signal_; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void setStandByModus(bool on) override;
    float APUeberst() const { return einst_.sngSFaktor; }
    float APKorXTE() const { return einst_.sngSKorXTE; }
    qint16 DistWPAlarm() const override { return static_cast<qint16>(einst_.intWPAlarm); }

    // Reads the settings, starts the port's clocks, tests the configured port (a port that
    // does not exist is reported by text 693, a path that is no serial port by text 1950, and
    // either is followed by the port choice window, as is a port not chosen yet) and opens it.
    // false only on an unexpected error.
    bool Init(IGpsKonfig& objZRM3Cfg, qint16 intClientApp);
    // The same on the configuration object (false in a build without it).
    bool Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp) override;

    // The monitor window (modal); for a result other than 0 its start values are written back
    // into the four values (strSyst is not).
    qint16 ShowMonitor(helmshell::IPosEntry* oPosEntry, QString& strSyst, double& dblLg,
                       double& dblBg, double& dblV, double& dblK) override;
    void OpenProtokoll() override;
    void SchowGPSProp() override;
    QObject* eventSource() override { return this; }

    // --- event raisers (the serial module and the windows raise the events through them) ---
    void Event_GPSDaten();
    void Event_GPSDatenStatus(bool blnStatus);
    void Event_GPSString(const QString& strInput);
    void Event_KNDaten();
    void Event_KNDatenStatus(bool blnStatus);

    // --- dead reckoning ----------------------------------------------------------------------
    void Koppelnavigation_Starten(double dblLg, double dblBg, double dblVueg,
                                  double& dblKueg) override;
    bool Koppelnavigation_Beenden() override;
    double Koppelnavigation_Vueg() const override { return mKNDaten.dblVueg; }
    void setKoppelnavigation_Vueg(double v) override;
    double Koppelnavigation_Kueg() const override { return knKurs_; }
    void setKoppelnavigation_Kueg(double k) override;
    void Koppelnavigation_Position(double dblLg, double dblBg);
    bool KoppelnavigationLaeuft() const { return knLaeuft_; }
    // The once-a-second step (called by the clock; tests call it with a hand-moved clock).
    void oKNEventTimer_Timer();

    // --- port ----------------------------------------------------------------------------------
    bool OpenCommPort() override;
    void CloseCommPort() override;
    bool CommPortOpen() const;

    // --- state the windows of the component read and write ------------------------------------
    NmeaEmpfang& empfang() { return engine_; }
    const typGPSDaten& mGPSDaten() const { return engine_.daten(); }
    typGPSDaten mKNDaten;
    GpsEinstellungen& einstellungen() { return einst_; }
    frmGps* port() const { return frm_.get(); }
    IGpsKonfig* konfig() const { return cfg_; }
    qint16 intClientApp() const { return clientApp_; }
    // The settings file (loaded fresh for each use).
    QString iniDatei() const;
    // The device path the current port number stands for.
    QString portPfad(int nummer) const;
    // Sets the port number and writes it (with the table entry of a new path) to the settings
    // file; false when the file could not be written (the reason in `fehler` when given).
    bool portSpeichern(int nummer, const QString& pfad = QString(), QString* fehler = nullptr);

    // --- hooks (set before Init) -----------------------------------------------------------------
    // The clock; the component's own system clock when none is set.
    void setUhr(const GpsUhr* uhr) { uhr_ = uhr ? uhr : &systemUhr_; }
    const GpsUhr& uhr() const { return *uhr_; }
    // Message boxes (icon, text, title); a modal box by default.
    std::function<void(QMessageBox::Icon, const QString&, const QString&)> meldung;
    // The port choice window, shown modally; the component's own window by default.
    std::function<void(clsZRM3Gps&)> portAuswahl;
    // The monitor window; the component's own window (frmMonitor) when none is set.
    static void setMonitorFabrik(std::function<std::unique_ptr<IGpsMonitor>()> fabrik);

signals:
    void GPSString(const QString& strString);
    void GPSDaten(const QDateTime& datDatumZeit, double dblBreite, double dblLaenge,
                  const QString& strStatus, double dblKueg, double& dblVueg, double dblMagnVar,
                  double dblHDOP, double dblHoehe, const QString& strWindStatus, double dblWindv,
                  const QString& strWindvUnit, double dblWindDir, const QString& strWindRef,
                  double dblTiefe, double dblVdWasser, double dblSWR, double dblSWG, double dblWWG,
                  double dblWWR);
    void GPSDatenStatus(bool blnNeuerStatus, qint16 intGPSStatustyp);
    void KNDaten(const QDateTime& datDatumZeit, double dblBreite, double dblLaenge,
                 const QString& strStatus, double dblKueg, double& dblVueg, double dblMagnVar,
                 double dblHDOP, double dblHoehe, const QString& strWindStatus, double dblWindv,
                 const QString& strWindvUnit, double dblWindDir, const QString& strWindRef,
                 double dblTiefe, double dblVdWasser, double dblSWR, double dblSWG, double dblWWG,
                 double dblWWR);
    void KNDatenStatus(bool blnNeuerStatus);

private:
    bool ReadGPSEinstellungen();
    void log(const QString& quelle, qint32 nummer, const QString& text) const;
    void zeigeMeldung(QMessageBox::Icon icon, const QString& text, const QString& titel);
    void zeigePortAuswahl();

    SystemUhr systemUhr_;
    const GpsUhr* uhr_ = &systemUhr_;
    IGpsKonfig* cfg_ = nullptr;
#ifdef HELM_HAVE_ZRM3CFG
    std::unique_ptr<IGpsKonfig> cfgAdapter_;
#endif
    qint16 clientApp_ = 0;
    NmeaEmpfang engine_;
    GpsEinstellungen einst_;
    std::unique_ptr<frmGps> frm_;
    // The protocol window while it is open (it deletes itself when closed).
    QPointer<QWidget> protokoll_;

    bool enabled_ = true;
    bool signal_ = false;
    bool standBy_ = false;

    QTimer oKNEventTimer;
    bool knLaeuft_ = false;
    bool knSimulation_ = false;
    qint64 knLetzterTick_ = 0;
    double knFahrt_ = 0;
    double knKurs_ = 0;

    // --- navigation output and upload to the receiver ------------------------------------------
public:
    // With [GPS] Autopilot set: the sentences switched on in [GPS] (APA, APB, XTE, MWV, BWC,
    // RMB, RMC in this order) from the guidance values and the record; waypoint numbers above 99
    // are taken modulo 100.
    void AutoPilot(double dblAblage, bool blnGrossKreis, bool blnWPerreicht, double dblDTK,
                   double dblBearing, double dblBg_WP, double dblLg_WP, double dblDist,
                   double dblVmg, qint16 intWPNummer, double dblSKK);
    // With [GPS] ImmerSenden set: XTE, BWC and RMB, each when switched on; returns whether
    // ImmerSenden is set.
    bool ImmerSenden(double dblAblage, double dblBg_WP, double dblLg_WP, double dblRWk,
                     double& dblDistWP, qint16 intWPNummer, double dblVmg, bool blnWPerreicht);
    void SendWPL(double dblBreite, double dblLaenge, qint32 nWP) override;
    bool SendWPLRoute(qint32 lngRoutenNr, qint32 lngAbPktNr, const std::vector<double>& adblBg,
                      const std::vector<double>& adblLg) override;
    qint32 MaxWaypointNumber() const { return zrm3gps::MaxWaypointNumber(einst_.intEmpfaengerTyp); }
    // A route upload is under way.
    bool UploadLaeuft() const { return upload_.laeuft(); }

private:
    bool zumEmpfaenger(const QByteArray& satz);
    WegpunktUpload upload_{[this](const QByteArray& s) { return zumEmpfaenger(s); },
                           [] { warteNachFX312Punkt(); },
                           [this](const QString& q, const QString& t) { log(q, 0, t); }};
    static void warteNachFX312Punkt();
};

}  // namespace zrm3gps
