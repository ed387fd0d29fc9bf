/*
 * Turns what the NMEA engine reads from the receiver into Qt signals, computes dead-reckoning
 * fixes and passes navigation output and uploads to the port. The engine's callbacks, set in the
 * constructor, lead to the Event_ methods, which emit nothing while the component is disabled.
 * Init must run before the port can be used: it reads the settings, creates the port form and
 * tests and opens the port, and until then every write returns false. Dead reckoning keeps its own
 * record, advanced by a one-second timer and separate from the receiver's.
 */
#include "gps/clsZRM3Gps.h"

#include "gps/frmCOMProtokoll.h"
#include "gps/frmChangePort.h"
#include "gps/frmGps.h"
#include "gps/frmMonitor.h"
#include "gps/frmNMEA.h"
#include "support/IniFile.h"
#include "support/modHVX.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <exception>

#include <sys/stat.h>

namespace zrm3gps {

namespace {

constexpr double GradInRad = 3.14159265359 / 180.0;
// Dead reckoning stops short of the poles, where a longitude step would divide by zero.
constexpr double MaxBreite = 89.9999;

// One factory shared by every instance of the component. The reference lets setMonitorFabrik
// assign it and ShowMonitor read it; an empty function selects the built-in window.
std::function<std::unique_ptr<IGpsMonitor>()>& monitorFabrik()
{
    static std::function<std::unique_ptr<IGpsMonitor>()> f;
    return f;
}

// The length is passed along because a string_view need not end in a zero byte. Latin-1 maps each
// byte to one character, so no input is rejected as malformed.
QString latin1(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Text of the start-up's port test: a port that does not exist (693), a path that exists but is
// no serial port (a file, a folder, a device such as /dev/urandom that is no terminal); 0 for a
// port that opened or that another program holds.
constexpr qint32 kTextPortFehlt = 693;
constexpr qint32 kTextKeinSeriellerPort = 1950;

// The order of the tests matters: permission is settled first, then existence, and only a path
// that exists is examined for its kind.
qint32 portTestText(bool offen, QSerialPort::SerialPortError fehler, const QString& pfad)
{
    if (offen || fehler == QSerialPort::PermissionError)
        return 0;
    if (pfad.isEmpty() || fehler == QSerialPort::DeviceNotFoundError || !QFileInfo::exists(pfad))
        return kTextPortFehlt;
    struct stat st {};
    // stat follows symbolic links, so a link that points to a character device counts as one.
    const bool zeichengeraet = ::stat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISCHR(st.st_mode);
    if (fehler == QSerialPort::UnsupportedOperationError || !zeichengeraet)
        return kTextKeinSeriellerPort;
    // A character device that failed to open for some other reason is reported with the text for a
    // missing port.
    return kTextPortFehlt;
}

// Brings a longitude into -180 up to but not including 180: 190 becomes fmod(370, 360) - 180 =
// -170, and 180 itself becomes -180.
double laengeNormiert(double l)
{
    // Infinity and NaN are returned unchanged, as are values already in range, which so escape
    // rounding by the arithmetic below.
    if (!std::isfinite(l) || (l >= -180.0 && l < 180.0))
        return l;
    l = std::fmod(l + 180.0, 360.0);
    // fmod keeps the sign of its first operand: for -190 it gives -10, which becomes 350 here and
    // 170 as the result.
    if (l < 0)
        l += 360.0;
    return l - 180.0;
}

}  // namespace

clsZRM3Gps::clsZRM3Gps(QObject* parent) : QObject(parent)
{
    // Only the interval is set here; the timer starts with Koppelnavigation_Starten.
    oKNEventTimer.setInterval(1000);
    connect(&oKNEventTimer, &QTimer::timeout, this, &clsZRM3Gps::oKNEventTimer_Timer);

    // The callbacks hold a bare this, which works because the engine is a member and is destroyed
    // together with the component.
    auto& cb = engine_.rueckrufe();
    cb.gpsString = [this](std::string_view s) { Event_GPSString(latin1(s)); };
    cb.gpsDatenStatus = [this](bool status, int) { Event_GPSDatenStatus(status); };
    cb.gpsDaten = [this] { Event_GPSDaten(); };
    cb.log = [this](const char* quelle, int nummer, const std::string& text) {
        log(QString::fromLatin1(quelle), nummer, QString::fromStdString(text));
    };
}

clsZRM3Gps::~clsZRM3Gps()
{
    // The window was created without a parent, so it is deleted here, while the members it may use
    // still exist. If it has already closed, the pointer is null and delete does nothing.
    delete protokoll_.data();
    knLaeuft_ = false;
    oKNEventTimer.stop();
    if (frm_) {
        frm_->tmrReOpen.stop();
        frm_->oEventTimerGPS.stop();
    }
}

void clsZRM3Gps::setMonitorFabrik(std::function<std::unique_ptr<IGpsMonitor>()> fabrik)
{
    monitorFabrik() = std::move(fabrik);
}

void clsZRM3Gps::log(const QString& quelle, qint32 nummer, const QString& text) const
{
    modHVX::LogZeileSchreiben(QStringLiteral("ZRM3Gps"), quelle, nummer, text);
}

void clsZRM3Gps::setStandByModus(bool on)
{
    // Kept in the component as well, so that a value set before Init reaches the port form when
    // Init creates it.
    standBy_ = on;
    if (frm_)
        frm_->blnStandBy = on;
}

QString clsZRM3Gps::iniDatei() const { return cfg_ ? cfg_->iniDatei() : QString(); }

QString clsZRM3Gps::portPfad(int nummer) const
{
    IniFile ini;
    ini.load(iniDatei());
    return PortPfad(ini, nummer);
}

bool clsZRM3Gps::portSpeichern(int nummer, const QString& pfad, QString* fehler)
{
    // Set before the file is touched, so the new number applies in memory even when saving fails.
    einst_.intCommPort = nummer;
    IniFile ini;
    bool ok = ini.load(iniDatei());
    // Saving depends on a successful load; otherwise a file that could not be read would be
    // replaced by one holding just these entries.
    if (ok) {
        ini.writeString(QStringLiteral("Allgemein"), QStringLiteral("Port"), QString::number(nummer));
        // The table entry is written only when the path differs from the one the table already
        // gives. Port 3 with a new path is stored under the key COM3; an empty path changes the
        // number alone.
        if (nummer >= 1 && !pfad.isEmpty() && PortTabellenEintrag(ini, nummer) != pfad)
            ini.writeString(QStringLiteral("Schnittstellen"), QStringLiteral("COM%1").arg(nummer), pfad);
        ok = ini.save();
    }
    if (!ok && fehler)
        *fehler = ini.lastError();
    return ok;
}

bool clsZRM3Gps::ReadGPSEinstellungen()
{
    IniFile ini;
    ini.load(iniDatei());
    const EinstellungenLesen erg = zrm3gps::ReadGPSEinstellungen(ini, einst_);
    if (!erg.ok) {
        // Every key was read (a bad one with its default); the first bad one is reported.
        log(QStringLiteral("clsZRM3Gps.ReadGPSEinstellungen"), 13,
            QStringLiteral("Typen unverträglich: %1 = \"%2\"").arg(erg.ersterFehler, erg.wert));
    }
    return erg.ok;
}

void clsZRM3Gps::zeigeMeldung(QMessageBox::Icon icon, const QString& text, const QString& titel)
{
    if (meldung) {
        meldung(icon, text, titel);
        return;
    }
    QMessageBox box(icon, titel, text, QMessageBox::Ok);
    box.exec();
}

void clsZRM3Gps::zeigePortAuswahl()
{
    if (portAuswahl) {
        portAuswahl(*this);
        return;
    }
    frmChangePort fenster;
    fenster.Init(*this);
    fenster.exec();
}

bool clsZRM3Gps::Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp)
{
#ifdef HELM_HAVE_ZRM3CFG
    // The adapter is a member because the other Init keeps only a pointer to the configuration it
    // is given.
    cfgAdapter_ = std::make_unique<CfgGpsKonfig>(objZRM3Cfg);
    return Init(*cfgAdapter_, intClientApp);
#else
    (void)objZRM3Cfg, (void)intClientApp;
    log(QStringLiteral("clsZRM3Gps.Init"), 0,
        QStringLiteral("Ohne Konfigurationsobjekt kann die GPS-Komponente nicht starten."));
    return false;
#endif
}

bool clsZRM3Gps::Init(IGpsKonfig& objZRM3Cfg, qint16 intClientApp)
{
    try {
        clientApp_ = intClientApp;
        // Only the address is kept, so the caller's object must outlive its use by this component.
        cfg_ = &objZRM3Cfg;
        // The result is not needed here: a bad key has its default and has been logged, so the
        // start continues.
        ReadGPSEinstellungen();
        frm_ = std::make_unique<frmGps>(engine_, einst_, *uhr_,
                                        [this](int n) { return portPfad(n); });
        frm_->strCommSettings = CommSettings(einst_);
        frm_->blnStandBy = standBy_;
        frm_->laden();
        frm_->CloseGpsPort();

        // Number 0 asks for a choice at once and a positive number is tested first; a negative
        // number gets neither test nor window.
        if (einst_.intCommPort == 0) {
            zeigePortAuswahl();
        } else if (einst_.intCommPort > 0) {
            // The port test: a port that does not exist is reported, and so is a path that is no
            // serial port (a file, a device that is no terminal), each in its own words; a port
            // that another program holds (refused like a port without permission) is not.
            const bool offen = frm_->OpenGpsPort();
            const qint32 textNr =
                portTestText(offen, frm_->letzterOeffnungsFehler(), portPfad(einst_.intCommPort));
            const bool fehlt = textNr != 0;
            if (fehlt) {
                const QString port = QStringLiteral("'COM %1' (%2)")
                                         .arg(einst_.intCommPort)
                                         .arg(portPfad(einst_.intCommPort));
                QString text = cfg_->ResourceString(QStringLiteral("ZRM3Gps"),
                                                    QStringLiteral("clsZRM3Gps"), textNr);
                // A plain replacement leaves a resource text without the placeholder as it is.
                text.replace(QStringLiteral("%1"), port);
                zeigeMeldung(QMessageBox::Warning, text,
                             cfg_->ResourceString(QStringLiteral("ZRM3Gps"),
                                                  QStringLiteral("clsZRM3Gps"), 524));
            }
            // The test's port is closed before the choice window appears, so the real opening
            // below starts afresh with whatever number was chosen.
            frm_->CloseGpsPort();
            if (fehlt)
                zeigePortAuswahl();
        }
        modHVX::WaitPumping(100, QStringLiteral("BeforeOpenComport"), QStringLiteral("ZRM3Gps"));
        // The outcome is not part of the return value: Init returns true even if the port stays
        // closed, and CommPortOpen tells the difference.
        frm_->OpenGpsPort();
        QCoreApplication::processEvents();
        return true;
    } catch (const std::exception& e) {
        log(QStringLiteral("clsZRM3Gps.Init"), 0, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

qint16 clsZRM3Gps::ShowMonitor(helmshell::IPosEntry* oPosEntry, QString& strSyst, double& dblLg,
                               double& dblBg, double& dblV, double& dblK)
{
    // Reset first, so that a window closed without a start cannot hand back the result of the
    // previous call.
    intFormularResult = 0;
    std::unique_ptr<IGpsMonitor> fenster =
        monitorFabrik() ? monitorFabrik()() : std::make_unique<frmMonitor>();
    // A factory that yields no window counts as closed without a start.
    if (!fenster)
        return intFormularResult;
    fenster->Init(*this, strSyst, oPosEntry, dblLg, dblBg, dblV, dblK, knLaeuft_);
    fenster->zeigeModal();
    if (intFormularResult != 0)
        fenster->startwerte(dblLg, dblBg, dblV, dblK);
    return intFormularResult;
}

void clsZRM3Gps::OpenProtokoll()
{
    auto* fenster = qobject_cast<frmCOMProtokoll*>(protokoll_.data());
    // The QPointer turns null once the window has deleted itself, so a new one is made then; an
    // open window is reused, initialised again and brought to the front.
    if (!fenster) {
        fenster = new frmCOMProtokoll();
        protokoll_ = fenster;
    }
    fenster->Init(*this);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void clsZRM3Gps::SchowGPSProp()
{
    frmNMEA fenster(*this);
    fenster.Init();
    fenster.exec();
}

// ---------------------------------------------------------------------------------------------
// Events

void clsZRM3Gps::Event_GPSDaten()
{
    if (!enabled_)
        return;
    // Must be a non-const reference: a slot that changes dblVueg changes the engine's own record.
    typGPSDaten& d = engine_.daten();
    emit GPSDaten(AlsQDateTime(d.datDatumZeit, Qt::UTC), d.dblBreite, d.dblLaenge,
                  latin1(d.strStatus), d.dblKueg, d.dblVueg, d.dblMagnVar, d.dblHDOP, d.dblHoehe,
                  latin1(d.strWindStatus), d.dblWindv, latin1(d.strWindvUnit), d.dblWindDir,
                  latin1(d.strWindRef), d.dblTiefe, d.dblVdWasser, d.dblSWR, d.dblSWG, d.dblWWG,
                  d.dblWWR);
}

void clsZRM3Gps::Event_GPSDatenStatus(bool blnStatus)
{
    // Updated even while events are disabled, so GPSSignal stays current.
    signal_ = blnStatus;
    if (enabled_)
        emit GPSDatenStatus(blnStatus, static_cast<qint16>(engine_.signalTyp()));
}

void clsZRM3Gps::Event_GPSString(const QString& strInput)
{
    if (enabled_)
        emit GPSString(strInput);
}

void clsZRM3Gps::Event_KNDaten()
{
    if (!enabled_)
        return;
    typGPSDaten& d = mKNDaten;
    // Local time here, unlike the UTC of the receiver's record, because the timer step stamps this
    // record from the local clock.
    emit KNDaten(AlsQDateTime(d.datDatumZeit, Qt::LocalTime), d.dblBreite, d.dblLaenge,
                 latin1(d.strStatus), d.dblKueg, d.dblVueg, d.dblMagnVar, d.dblHDOP, d.dblHoehe,
                 latin1(d.strWindStatus), d.dblWindv, latin1(d.strWindvUnit), d.dblWindDir,
                 latin1(d.strWindRef), d.dblTiefe, d.dblVdWasser, d.dblSWR, d.dblSWG, d.dblWWG,
                 d.dblWWR);
}

void clsZRM3Gps::Event_KNDatenStatus(bool blnStatus)
{
    if (enabled_)
        emit KNDatenStatus(blnStatus);
}

// ---------------------------------------------------------------------------------------------
// Dead reckoning

void clsZRM3Gps::Koppelnavigation_Starten(double dblLg, double dblBg, double dblVueg,
                                          double& dblKueg)
{
    // A second start is ignored together with its values; end the running one first or use the
    // setters.
    if (knLaeuft_)
        return;
    mKNDaten.dblLaenge = dblLg;
    mKNDaten.dblBreite = dblBg;
    mKNDaten.dblVueg = dblVueg;
    mKNDaten.dblKueg = dblKueg;
    // The first step then covers only the time since the start.
    knLetzterTick_ = uhr_->jetzt().tickMs;
    // Each step computes from knFahrt_ and knKurs_ and copies them back into the record, so
    // lasting changes have to come through the setters.
    knFahrt_ = dblVueg;
    knKurs_ = dblKueg;
    // Read once per start; a later change of the mode takes effect at the next start. Without a
    // configuration it is off.
    knSimulation_ = cfg_ && cfg_->Simulationsmodus();
    knLaeuft_ = true;
    oKNEventTimer.start();
}

bool clsZRM3Gps::Koppelnavigation_Beenden()
{
    if (knLaeuft_) {
        oKNEventTimer.stop();
        knLaeuft_ = false;
        Event_KNDatenStatus(false);
    }
    // The return value is false whether or not dead reckoning was running; the status event is
    // raised only if it was.
    return false;
}

void clsZRM3Gps::setKoppelnavigation_Vueg(double v)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(v >= 0))
        v = 0;
    mKNDaten.dblVueg = v;
    knFahrt_ = v;
}

void clsZRM3Gps::setKoppelnavigation_Kueg(double k)
{
    mKNDaten.dblKueg = k;
    if (k < 0)
        k += 360.0;
    // Not an else branch: a tiny negative course can round to exactly 360 in the addition above
    // and must still become 0. One turn is corrected at most, so -10 gives 350 and 370 gives 10.
    if (k >= 360.0)
        k -= 360.0;
    knKurs_ = k;
}

void clsZRM3Gps::Koppelnavigation_Position(double dblLg, double dblBg)
{
    // No event is raised and the time base stays: the next step moves on from here by the whole
    // time since the last tick.
    mKNDaten.dblLaenge = dblLg;
    mKNDaten.dblBreite = dblBg;
}

void clsZRM3Gps::oKNEventTimer_Timer()
{
    const qint64 t = uhr_->jetzt().tickMs;
    const qint64 dt = t - knLetzterTick_;
    // Stored before the check below, so that after a clock that stood still or ran backwards the
    // next step measures from the new reading.
    knLetzterTick_ = t;
    if (dt <= 0)
        return;
    const double v = knFahrt_;
    const double k = knKurs_;
    // Distance in degrees of latitude, from knots and the time really elapsed, so a late timer
    // loses no way. At 6 knots and 1000 ms it is 6 / 3600 / 60, about 0.0000278 degrees.
    const double d = v * static_cast<double>(dt) / 1000.0 / 3600.0 / 60.0;
    double breite = mKNDaten.dblBreite + d * std::cos(k * GradInRad);
    // Latitude held short of the poles, longitude kept within -180..180.
    if (breite > MaxBreite)
        breite = MaxBreite;
    else if (breite < -MaxBreite)
        breite = -MaxBreite;
    // Meridians converge towards the poles, so the eastward part is divided by the cosine of the
    // new latitude; at 60 degrees the longitude step is twice the distance.
    const double laenge = laengeNormiert(mKNDaten.dblLaenge
                                         + d * std::sin(k * GradInRad) / std::cos(breite * GradInRad));
    const QDateTime lokal = uhr_->lokal();
    // Cuts the time to a multiple of 1000. The clock is read once for both terms, so the remainder
    // belongs to the same instant.
    mKNDaten.datDatumZeit = AusQDateTime(lokal) - AusQDateTime(lokal) % 1000;
    mKNDaten.dblBreite = breite;
    mKNDaten.dblLaenge = laenge;
    mKNDaten.dblVueg = v;
    mKNDaten.dblKueg = k;
    mKNDaten.strStatus.assign(1, 'A');
    // In simulation the course turns by 1.5 degrees after each step, a full circle in 240 steps.
    // The new course applies from the next step: 359 gives 360.5 and so 0.5.
    if (knSimulation_) {
        knKurs_ = k + 1.5;
        if (knKurs_ >= 360.0)
            knKurs_ -= 360.0;
    }
    // A step called directly while dead reckoning is not running updates the record but raises no
    // event.
    if (!knLaeuft_)
        return;
    Event_KNDatenStatus(true);
    Event_KNDaten();
}

// ---------------------------------------------------------------------------------------------
// Port

bool clsZRM3Gps::OpenCommPort() { return frm_ && frm_->OpenGpsPort(); }

void clsZRM3Gps::CloseCommPort()
{
    if (frm_)
        frm_->CloseGpsPort();
}

bool clsZRM3Gps::CommPortOpen() const { return frm_ && frm_->istOffen(); }

// ---------------------------------------------------------------------------------------------
// Navigation output and upload

bool clsZRM3Gps::zumEmpfaenger(const QByteArray& satz) { return frm_ && frm_->WriteToPort(satz); }

void clsZRM3Gps::warteNachFX312Punkt()
{
    // Events run during this wait, so a handler may try another send in the middle of a route; the
    // upload refuses it.
    modHVX::WaitPumping(1, QStringLiteral("SendWPLFX312"), QStringLiteral("ZRM3Gps"));
}

namespace {

// 99 stays, 100 becomes 0 and 250 becomes 50; negative numbers pass unchanged.
int wpNummerBisHundert(qint16 n) { return n > 99 ? n % 100 : n; }

}  // namespace

void clsZRM3Gps::AutoPilot(double dblAblage, bool blnGrossKreis, bool blnWPerreicht, double dblDTK,
                           double dblBearing, double dblBg_WP, double dblLg_WP, double dblDist,
                           double dblVmg, qint16 intWPNummer, double dblSKK)
{
    if (!einst_.blnAutopilot)
        return;
    Fuehrungswerte f;
    f.dblAblage = dblAblage;
    f.blnGrossKreis = blnGrossKreis;
    f.blnWPerreicht = blnWPerreicht;
    f.dblDTK = dblDTK;
    f.dblBearing = dblBearing;
    f.dblBg_WP = dblBg_WP;
    f.dblLg_WP = dblLg_WP;
    f.dblDist = dblDist;
    f.dblVmg = dblVmg;
    f.intWPNummer = wpNummerBisHundert(intWPNummer);
    f.dblSKK = dblSKK;
    SendAutopilotSentences(einst_, mGPSDaten(), f,
                           [this](const QByteArray& s) { return zumEmpfaenger(s); });
}

bool clsZRM3Gps::ImmerSenden(double dblAblage, double dblBg_WP, double dblLg_WP, double dblRWk,
                             double& dblDistWP, qint16 intWPNummer, double dblVmg,
                             bool blnWPerreicht)
{
    if (!einst_.blnImmerSenden)
        return false;
    Fuehrungswerte f;
    f.dblAblage = dblAblage;
    f.dblBg_WP = dblBg_WP;
    f.dblLg_WP = dblLg_WP;
    // dblRWk serves as the bearing; the great-circle flag, dblDTK and dblSKK have no argument here
    // and are not set.
    f.dblBearing = dblRWk;
    f.dblDist = dblDistWP;
    f.intWPNummer = wpNummerBisHundert(intWPNummer);
    f.dblVmg = dblVmg;
    f.blnWPerreicht = blnWPerreicht;
    SendImmerSentences(einst_, mGPSDaten(), f,
                       [this](const QByteArray& s) { return zumEmpfaenger(s); });
    // Reports the setting, not success: the result is true even if the port was closed.
    return true;
}

void clsZRM3Gps::SendWPL(double dblBreite, double dblLaenge, qint32 nWP)
{
    upload_.SendWPL(einst_.intEmpfaengerTyp, dblBreite, dblLaenge, nWP);
}

bool clsZRM3Gps::SendWPLRoute(qint32 lngRoutenNr, qint32 lngAbPktNr,
                              const std::vector<double>& adblBg, const std::vector<double>& adblLg)
{
    // The type is passed by value, so a settings change while events run cannot mix two dialects
    // in one route. The vectors are passed by reference and must stay unchanged until the call
    // returns.
    return upload_.SendWPLRoute(einst_.intEmpfaengerTyp, lngRoutenNr, lngAbPktNr, adblBg, adblLg);
}

}  // namespace zrm3gps
