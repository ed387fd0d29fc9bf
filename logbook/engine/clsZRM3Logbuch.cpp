#include "logbook/engine/clsZRM3Logbuch.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/KursModulDef.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/LogFilm.h"
#include "support/FormatWithDot.h"
#include "support/modHVX.h"

#include <QDir>

#include <cmath>

#ifndef HELM_VERSION_MAJOR
#define HELM_VERSION_MAJOR 0
#define HELM_VERSION_MINOR 0
#define HELM_VERSION_PATCH 0
#endif

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("clsZRMLogbuch");

// The logbook's numbers from settings: the leading number with "." as the decimal mark.
double iniZahl(const QString& ini, const QString& sektion, const QString& key, const QString& standard)
{
    return LeadingNumber(modHVX::ReadIniString(ini, sektion, key, standard));
}
}  // namespace

void RegistriereLogbuchFenster(LogbuchFenster fenster) { RegistrierteLogbuchFenster() = std::move(fenster); }

LogbuchFenster& RegistrierteLogbuchFenster()
{
    static LogbuchFenster f;
    return f;
}

clsZRM3Logbuch::clsZRM3Logbuch() = default;

clsZRM3Logbuch::~clsZRM3Logbuch()
{
    try {
        filmAufraeumen();
        if (iLogStatus == 2 || iLogStatus == 3)
            FahrtBeenden();
        if (conLog)
            conLog->Close();
        conLog.reset();
        if (conJobs_)
            conJobs_->Close();
        conJobs_.reset();
    } catch (...) {
    }
}

QString clsZRM3Logbuch::VersionString() const
{
    return QStringLiteral("%1 %2.%3.%4")
        .arg(kKomponente)
        .arg(HELM_VERSION_MAJOR)
        .arg(HELM_VERSION_MINOR)
        .arg(HELM_VERSION_PATCH);
}

bool clsZRM3Logbuch::Init(clsZRM3Cfg& oZRM3Cfg, qint16 intClientApp)
{
    Global().cfg = &oZRM3Cfg;
    Global().clientApp = intClientApp;
    QDir().mkpath(oZRM3Cfg.strLogbuchpfad);
    dtLogbuchDatum = QDateTime::currentDateTime();
    if (conLog) {
        conLog->Close();
        conLog.reset();
    }
    iLogStatus = -1;
    const QString ini = oZRM3Cfg.strIniDatei;
    strDBName = modHVX::ReadIniString(ini, QStringLiteral("Allgemein"), QStringLiteral("Logbuch"),
                                      QStringLiteral("Log_Standard.mdb"));
    if (!modHVX::FileExists(oZRM3Cfg.strLogbuchpfad + strDBName))
        strDBName = QStringLiteral("Log_Standard.mdb");
    qint32 nr = 0;
    QString text;
    if (!logdb::Oeffnen(oZRM3Cfg.strLogbuchpfad + strDBName, conLog, oZRM3Cfg.strArbeitsgruppendatei,
                        oZRM3Cfg.DatenbankUser(), oZRM3Cfg.DatenbankPwd(), nr, text)) {
        Meldung(QMessageBox::Critical, FehlerText(1381, kModul, nr, text) + QLatin1Char('\n'), ApplTitle());
        return false;
    }
    iLogStatus = 0;
    modHVX::WriteIniString(ini, QStringLiteral("Allgemein"), QStringLiteral("Logbuch"), strDBName);
    oBootdaten.Einlesen(conLog);
    const QString lb = QStringLiteral("Logbuch");
    dWindv = iniZahl(ini, lb, QStringLiteral("Windstaerke"), QStringLiteral("0"));
    dWindDir = iniZahl(ini, lb, QStringLiteral("Windrichtung"), QStringLiteral("0"));
    sFahrtSM = modHVX::ReadIniString(ini, lb, QStringLiteral("SegelMotor"), QStringLiteral("S")).trimmed().toUpper();
    if (intClientApp == 1) {
        oBootdaten.bNurMotor = true;
        sFahrtSM = QStringLiteral("M");
    }
    if (sFahrtSM != QLatin1String("M"))
        sFahrtSM = QStringLiteral("S");
    // Halves to the even neighbour (the default rounding mode).
    const double status = std::nearbyint(iniZahl(ini, lb, QStringLiteral("Fahrtstatus"), QStringLiteral("0")));
    iFahrtStatus = std::fabs(status) < 32768 ? static_cast<qint16>(status) : 0;
    // A bad sailing parameter takes its default and is logged; it never fails the logbook.
    KursModulDef::LoadSailParams();
    return true;
}

bool clsZRM3Logbuch::ShowLogbuch(bool blnGPSValid, int x, int y, int w, int h)
{
    empfangGueltig_ = blnGPSValid;
    bGPSGueltig = iLogStatus == 1 ? false : blnGPSValid;
    const LogbuchFenster& f = RegistrierteLogbuchFenster();
    if (!f.logbuch) {
        Meldung(QMessageBox::Critical,
                FehlerText(1382, kModul, 0, Text(1791, kModul)) + QStringLiteral("\nLoad"), ApplTitle());
        return false;
    }
    f.logbuch(*this, x, y, w, h);
    return true;
}

bool clsZRM3Logbuch::ShowBootdaten()
{
    const LogbuchFenster& f = RegistrierteLogbuchFenster();
    if (!f.bootdaten) {
        Meldung(QMessageBox::Critical, FehlerText(1383, kModul, 0, Text(1791, kModul)), ApplTitle());
        return false;
    }
    f.bootdaten(*this);
    if (!fahrtMotor() && nurMotor())
        sFahrtSM = QStringLiteral("M");
    return true;
}

void clsZRM3Logbuch::ShowSegelparameter()
{
    const LogbuchFenster& f = RegistrierteLogbuchFenster();
    if (f.segelparameter)
        f.segelparameter(*this);
}

void clsZRM3Logbuch::setNavDatenTyp(qint16 intTyp)
{
    if (intTyp == navDatenTyp_)
        return;
    navDatenTyp_ = intTyp;
    emit NavDatenTypGeaendert();
}

double clsZRM3Logbuch::SchiffParam_Stuetzwinkel(qint16 index) const
{
    if (index < 1 || index > 5)
        return 0;
    return KursModulDef::Werte().Winkel[index - 1];
}

// --- track recording --------------------------------------------------------------------------

double clsZRM3Logbuch::MinTrackDistance() const
{
    switch (Global().clientApp) {
    case 1: return 5;
    case 2: return 10;
    default: return 50;
    }
}

QString clsZRM3Logbuch::ArtCode() const
{
    static const char* const suffix[] = {"", "/W", "/A", "/L", "/X"};
    return iFahrtStatus >= 1 && iFahrtStatus <= 4 ? sFahrtSM + QLatin1String(suffix[iFahrtStatus]) : sFahrtSM;
}

void clsZRM3Logbuch::NavData_Setzen(const QDateTime& datDatumZeit, double dBreite, double dLaenge,
                                    const QString& sStatus, double dKueg, double dVueg,
                                    double dMagnVar, double dHDOP, double dHoehe,
                                    double dWindstaerke, double dWindrichtung, double dTiefe)
{
    NavDataAnnehmen(datDatumZeit, dBreite, dLaenge, sStatus, dKueg, dVueg, dMagnVar, dHDOP, dHoehe,
                    dWindstaerke, dWindrichtung, dTiefe);
}

bool clsZRM3Logbuch::NavDataAnnehmen(const QDateTime& datDatumZeit, double dBreite, double dLaenge,
                                     const QString& sStatus, double dKueg, double dVueg,
                                     double dMagnVar, double dHDOP, double dHoehe,
                                     double dWindstaerke, double dWindrichtung, double dTiefe)
{
    if (iLogStatus == 1)
        return false;
    oNavData.datDatumZeit = datDatumZeit;
    oNavData.dBreite = dBreite;
    oNavData.dLaenge = dLaenge;
    oNavData.sStatus = sStatus;
    oNavData.dKueg = dKueg;
    oNavData.dVueg = dVueg;
    oNavData.dMagnVar = dMagnVar;
    oNavData.dHDOP = dHDOP;
    oNavData.dHoehe = dHoehe;
    oNavData.dWindstaerke = dWindstaerke;
    oNavData.dWindrichtung = dWindrichtung;
    oNavData.dTiefe = dTiefe;
    emit NavPositionChanged(datDatumZeit, dLaenge, dBreite, dKueg, dVueg);
    return Fahrt_EintragSpeichern(1, 0);
}

bool clsZRM3Logbuch::Fahrt_EintragSpeichern(qint16 nSaveLok, qint16 iKennung)
{
    speicherFehler_ = false;
    if ((iLogStatus != 2 && iLogStatus != 3) || oNavData.sStatus != QLatin1String("A"))
        return false;
    const typPosition aktuell{oNavData.dLaenge, oNavData.dBreite};
    const double d = FlatDistanceMeter(aktuell, referenz_);
    if (!std::isfinite(d))
        return false;
    const double minimum = MinTrackDistance();
    const bool warnen = bZeigeFahrtmeldung && d >= minimum && iFahrtStatus != 0;
    if (warnen)
        bZeigeFahrtmeldung = false;
    const bool speichern = bDistanzAus || (nSaveLok == 1 && d >= minimum) || nSaveLok == 100;
    bool ok = false;
    if (speichern) {
        // The row holds this one fix, whatever arrives while the warning is open.
        const clsNavData fix = oNavData;
        ok = (iKennung != 1 || closeOpenRun()) && insertPoint(fix, iKennung);
        if (ok) {
            referenz_ = aktuell;
            committed(fix.datDatumZeit);
        } else {
            speicherFehler_ = true;
            qint32 nr = 0;
            QString text;
            dbFehler(nr, text);
            LogError(QStringLiteral("clsZRM3Logbuch.Fahrt_EintragSpeichern"), nr, text);
        }
    }
    // After the store and without waiting for the user, so the fixes keep flowing.
    if (warnen)
        warnungZeigen();
    return ok;
}

void clsZRM3Logbuch::warnungZeigen()
{
    QString text = Text(1387, kModul);
    if (iFahrtStatus >= 1 && iFahrtStatus <= 4)
        text.replace(QLatin1String("%1"), Text(1387 + iFahrtStatus, kModul));
    Meldung(QMessageBox::Information, text, ApplTitle(), false);
}

void clsZRM3Logbuch::dbFehler(qint32& nr, QString& text) const
{
    if (conLog && conLog->LastErrorCode() != 0) {
        nr = conLog->LastErrorCode();
        text = conLog->LastErrorText();
    } else {
        nr = 0;
        text = Text(1792, kModul);
    }
}

void clsZRM3Logbuch::committed(const QDateTime& wann)
{
    if (!inTransaktion_ && nachCommit)
        nachCommit(wann);
}

bool clsZRM3Logbuch::closeOpenRun()
{
    if (!conLog)
        return false;
    return conLog->Execute(logdb::kOffenenLaufSchliessen);
}

// One prepared INSERT per point, its own commit unless a start or end is being written. The
// recording keeps no whole-table recordsets, so nothing has to be reopened every 1000 points.
bool clsZRM3Logbuch::insertPoint(const clsNavData& fix, qint16 iKennung)
{
    if (!conLog)
        return false;
    const QString lat = LatToText(fix.dBreite);
    const QString lon = LonToText(fix.dLaenge);
    if (lat.isEmpty() || lon.isEmpty())
        return false;
    const QVariantList werte = {
        fix.datDatumZeit.toString(QStringLiteral("HHmmss")),
        fix.datDatumZeit.toString(QStringLiteral("ddMMyy")),
        logdb::ZeitpunktText(fix.datDatumZeit),
        fix.sStatus,
        lat.mid(1),
        lat.left(1),
        lon.mid(1),
        lon.left(1),
        modZRMConst::FormatWithDot(fix.dVueg, QStringLiteral("0.0")),
        modZRMConst::FormatWithDot(fix.dKueg, QStringLiteral("0.0")),
        modZRMConst::FormatWithDot(std::fabs(fix.dMagnVar), QStringLiteral("0.0")),
        fix.dMagnVar < 0 ? QStringLiteral("W") : QStringLiteral("E"),
        ArtCode(),
        navDatenTyp_ == 1 ? 1 : 0,
        iKennung,
    };
    return conLog->Execute(QStringLiteral("INSERT INTO GPRMC (Uhrzeit, Datum, TimeStamp, Status, Breite, "
                                          "BreiteDir, Laenge, LaengeDir, Speed, Heading, MagVar, MagRef, "
                                          "Art, GPS, TrackKennung) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?, ?)"),
                           werte);
}

bool clsZRM3Logbuch::ereignisSchreiben(const QString& sBemerkung)
{
    if (iLogStatus != 2 && iLogStatus != 3)
        return true;
    if (!conLog)
        return false;
    const clsNavData& n = oNavData;
    const QString lat = LatToText(n.dBreite);
    const QString lon = LonToText(n.dLaenge);
    const QVariantList werte = {
        logdb::TagText(n.datDatumZeit.date()),
        logdb::UhrzeitText(n.datDatumZeit.time()),
        lat.mid(1),
        lat.left(1),
        lon.mid(1),
        lon.left(1),
        modZRMConst::FormatWithDot(n.dVueg, QStringLiteral("0.0")),
        modZRMConst::FormatWithDot(n.dKueg, QStringLiteral("0.0")),
        ArtCode(),
        sFahrtSegel,
        sBemerkung,
        n.dWindrichtung,
        n.dWindstaerke,
        n.dTiefe,
    };
    return conLog->Execute(QStringLiteral("INSERT INTO Nautik (Datum, Uhrzeit, Lat, LatDir, \"Long\", LongDir, "
                                          "Vueg, Kueg, Art, Segel, Bemerkung, Windrichtung, Windstaerke, "
                                          "Tiefe) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           werte);
}

void clsZRM3Logbuch::Fahrt_EreignisSpeichern(const QString& sBemerkung)
{
    if (iLogStatus != 2 && iLogStatus != 3)
        return;
    if (ereignisSchreiben(sBemerkung))
        committed(oNavData.datDatumZeit);
    else
        LogError(QStringLiteral("clsZRM3Logbuch.Fahrt_EreignisSpeichern"),
                 conLog ? conLog->LastErrorCode() : 0, conLog ? conLog->LastErrorText() : Text(1792, kModul));
}

bool clsZRM3Logbuch::FahrtStarten()
{
    if (navDatenTyp_ == 0) {
        iLogStatus = 0;
        return false;
    }
    const qint16 vorher = iLogStatus;
    const typPosition referenzVorher = referenz_;
    iLogStatus = navDatenTyp_ == 1 ? 2 : 3;
    bool ok = false;
    qint32 nr = 0;
    QString text;
    if (conLog) {
        // Closing an open run, the start mark and its event: one commit.
        inTransaktion_ = true;
        modHVX::Transaction t(conLog);
        ok = t.Active();
        if (ok) {
            Fahrt_EintragSpeichern(100, 1);
            ok = !speicherFehler_ && ereignisSchreiben(QStringLiteral("Aufzeichnung gestartet"));
        }
        if (!ok)
            dbFehler(nr, text);
        ok = ok && t.Commit();
        if (!ok && nr == 0)
            dbFehler(nr, text);
        inTransaktion_ = false;
    } else {
        text = Text(1792, kModul);
    }
    if (!ok) {
        // Nothing can be written: the logbook does not pretend to record.
        iLogStatus = vorher == -1 ? -1 : 0;
        referenz_ = referenzVorher;
        LogError(QStringLiteral("clsZRM3Logbuch.FahrtStarten"), nr, text);
        Meldung(QMessageBox::Critical, FehlerText(1386, kModul, nr, text), ApplTitle());
        return false;
    }
    committed(oNavData.datDatumZeit);
    return true;
}

void clsZRM3Logbuch::FahrtBeenden()
{
    if (iLogStatus == 1) {
        // A replay ends without FilmEnde: its clock stops, its rows stay.
        if (oEventTimerToern_)
            oEventTimerToern_->Stop();
        iLogStatus = 0;
    }
    if ((iLogStatus == 2 || iLogStatus == 3) && conLog) {
        inTransaktion_ = true;
        modHVX::Transaction t(conLog);
        Fahrt_EintragSpeichern(100, -1);
        ereignisSchreiben(QStringLiteral("Aufzeichnung beendet"));
        const bool ok = t.Commit();
        inTransaktion_ = false;
        if (ok)
            committed(oNavData.datDatumZeit);
        else
            LogError(QStringLiteral("clsZRM3Logbuch.FahrtBeenden"), conLog->LastErrorCode(),
                     conLog->LastErrorText());
    }
    bDistanzAus = false;
    if (iLogStatus != -1)
        iLogStatus = 0;
}

}  // namespace zrm3logbuch
