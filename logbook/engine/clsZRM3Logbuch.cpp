/*
 * Runs the logbook's recording: it opens the database, takes in navigation fixes and writes track
 * points and voyage events while a trip is being recorded. A fix enters through NavData_Setzen,
 * becomes the last fix, and is stored by Fahrt_EintragSpeichern when the distance rule or a forced
 * store asks for it. Init must have opened the logbook before FahrtStarten can succeed. The start
 * and end methods group their rows in one transaction, with inTransaktion_ holding back per-row
 * reports and callbacks. An end that cannot be written waits in ausstehendesEnde_ for a later
 * attempt.
 */
#include "logbook/engine/clsZRM3Logbuch.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/KursModulDef.h"
#include "logbook/engine/LogbuchDateien.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/LogFilm.h"
#include "support/FehlerGrund.h"
#include "support/FormatWithDot.h"
#include "support/modHVX.h"

#include <QDir>

#include <cmath>

#ifndef HELM_VERSION_MAJOR
// Fallback for builds that do not define the version; VersionString then ends in 0.0.0.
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
    // A function-local static exists from its first use, so registration does not depend on the
    // initialisation order of other files. Until then its functions are empty and test as false.
    static LogbuchFenster f;
    return f;
}

clsZRM3Logbuch::clsZRM3Logbuch() = default;

clsZRM3Logbuch::~clsZRM3Logbuch()
{
    // The order matters: ending a recording needs the open connection and may itself leave an owed
    // end, which endeVerwerfen then tries once more before the logbook is closed. Exceptions are
    // swallowed because one leaving a destructor would terminate the program.
    try {
        filmAufraeumen();
        if (iLogStatus == 2 || iLogStatus == 3)
            FahrtBeenden();
        endeVerwerfen(QStringLiteral("clsZRM3Logbuch.Terminate"));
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
    logdateien::AlteKopienEntfernen(oZRM3Cfg.strLogbuchpfad);
    dtLogbuchDatum = QDateTime::currentDateTime();
    // An end still owed belongs to the logbook open until now.
    endeVerwerfen(QStringLiteral("clsZRM3Logbuch.Init"));
    if (conLog) {
        conLog->Close();
        conLog.reset();
    }
    // Stays -1 until the database is open, so a failed open leaves the component marked as not
    // initialised.
    iLogStatus = -1;
    const QString ini = oZRM3Cfg.strIniDatei;
    strDBName = modHVX::ReadIniString(ini, QStringLiteral("Allgemein"), QStringLiteral("Logbuch"),
                                      QStringLiteral("Log_Standard.mdb"));
    // A remembered logbook whose file is gone is replaced by the standard one.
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
    // Stored only after the open has succeeded, so a name that cannot be opened is not remembered.
    // A fallback to the standard logbook is remembered too.
    modHVX::WriteIniString(ini, QStringLiteral("Allgemein"), QStringLiteral("Logbuch"), strDBName);
    oBootdaten.Einlesen(conLog);
    const QString lb = QStringLiteral("Logbuch");
    dWindv = iniZahl(ini, lb, QStringLiteral("Windstaerke"), QStringLiteral("0"));
    dWindDir = iniZahl(ini, lb, QStringLiteral("Windrichtung"), QStringLiteral("0"));
    sFahrtSM = modHVX::ReadIniString(ini, lb, QStringLiteral("SegelMotor"), QStringLiteral("S")).trimmed().toUpper();
    // Client application 1 is motor-only, whatever the boat data or the settings say.
    if (intClientApp == 1) {
        oBootdaten.bNurMotor = true;
        sFahrtSM = QStringLiteral("M");
    }
    // Leaves just two values: anything other than "M" becomes "S". ArtCode builds on this letter.
    if (sFahrtSM != QLatin1String("M"))
        sFahrtSM = QStringLiteral("S");
    // Halves to the even neighbour (the default rounding mode).
    const double status = std::nearbyint(iniZahl(ini, lb, QStringLiteral("Fahrtstatus"), QStringLiteral("0")));
    // The range is tested before the cast, because converting a double that does not fit is
    // undefined. A setting of 40000 gives 0, and NaN fails the comparison and gives 0 as well.
    iFahrtStatus = std::fabs(status) < 32768 ? static_cast<qint16>(status) : 0;
    // A bad sailing parameter takes its default and is logged; it never fails the logbook.
    KursModulDef::LoadSailParams();
    return true;
}

bool clsZRM3Logbuch::ShowLogbuch(bool blnGPSValid, int x, int y, int w, int h)
{
    empfangGueltig_ = blnGPSValid;
    // During a replay the public flag is held at false, while empfangGueltig_ keeps what the host
    // reported.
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
    // A boat just marked motor-only switches the voyage to motor. Clearing the mark does not
    // switch it back to sail.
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
    // The index counts from 1, the array from 0: index 5 reads Winkel[4], and an index outside 1
    // to 5 yields 0.
    if (index < 1 || index > 5)
        return 0;
    return KursModulDef::Werte().Winkel[index - 1];
}

// --- track recording --------------------------------------------------------------------------

double clsZRM3Logbuch::MinTrackDistance() const
{
    // Metres between stored points, compared with FlatDistanceMeter in Fahrt_EintragSpeichern.
    switch (Global().clientApp) {
    case 1: return 5;
    case 2: return 10;
    default: return 50;
    }
}

QString clsZRM3Logbuch::ArtCode() const
{
    static const char* const suffix[] = {"", "/W", "/A", "/L", "/X"};
    // With sFahrtSM "S", status 2 gives "S/A" and status 0 gives "S". The range test guards the
    // array, so status 7 also gives the bare letter.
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
    // A replay refuses the fix before oNavData changes and before the position signal goes out.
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
    // The signal passes longitude before latitude, the reverse of this method's parameters. It
    // goes out whether or not the fix is stored afterwards.
    emit NavPositionChanged(datDatumZeit, dLaenge, dBreite, dKueg, dVueg);
    // The end of a recording that found no room when it came goes in as soon as it can: tried
    // again once a minute of the receiver's time, not with every fix (on a full disk each try is
    // a failing transaction and a log line).
    if (ausstehendesEnde_
        && (!nachtragVersucht_.isValid() || std::abs(nachtragVersucht_.secsTo(datDatumZeit)) >= 60)) {
        // Set before the attempt, so a failed one also starts the minute: after a try at 12:00:00
        // a fix at 12:00:30 is passed over and one at 12:01:00 tries again. The absolute
        // difference keeps this working when the receiver's time jumps back.
        nachtragVersucht_ = datDatumZeit;
        endeNachtragen();
    }
    return Fahrt_EintragSpeichern(1, 0);
}

// Stores the last fix as a track point. nSaveLok 1 applies the distance rule and 100 forces the
// store; iKennung is 1 for a start mark, -1 for an end mark and 0 for an ordinary point. False can
// mean that nothing was due or that writing failed; speicherFehler_ tells the two apart and is
// reset on each call.
bool clsZRM3Logbuch::Fahrt_EintragSpeichern(qint16 nSaveLok, qint16 iKennung)
{
    speicherFehler_ = false;
    if ((iLogStatus != 2 && iLogStatus != 3) || !speicherbar(oNavData))
        return false;
    const typPosition aktuell{oNavData.dLaenge, oNavData.dBreite};
    const double d = FlatDistanceMeter(aktuell, referenz_);
    const double minimum = MinTrackDistance();
    const bool warnen = bZeigeFahrtmeldung && d >= minimum && iFahrtStatus != 0;
    // Cleared at once, so the notice appears a single time until the flag is set again.
    if (warnen)
        bZeigeFahrtmeldung = false;
    // With a minimum of 50 metres, a fix 30 metres from the reference is left out in mode 1 but
    // stored in mode 100. bDistanzAus drops the distance test for valid fixes.
    const bool speichern = bDistanzAus || (nSaveLok == 1 && d >= minimum) || nSaveLok == 100;
    bool ok = false;
    if (speichern) {
        // The row holds this one fix, whatever arrives while the warning is open.
        const clsNavData fix = oNavData;
        // A start mark first closes a run left open; if that fails, the point is not inserted.
        ok = (iKennung != 1 || closeOpenRun()) && insertPoint(fix, iKennung, ArtCode(), navDatenTyp_ == 1);
        if (ok) {
            // The reference moves only with a stored point. After a failure the next fix is still
            // measured from the last point that went in.
            referenz_ = aktuell;
            committed(fix.datDatumZeit);
        } else {
            speicherFehler_ = true;
        }
        // A start or an end is one commit that reports for itself.
        if (!inTransaktion_)
            speicherErgebnis(ok, QStringLiteral("clsZRM3Logbuch.Fahrt_EintragSpeichern"), true);
    }
    // After the store and without waiting for the user, so the fixes keep flowing.
    if (warnen)
        warnungZeigen();
    return ok;
}

// Turns single outcomes into one report per disturbance. If three points fail and the fourth is
// stored, the first failure is logged and shown, the next two are only counted, and the fourth
// logs a loss of 3 and clears the state. Failed events set the state too but do not add to the
// count.
void clsZRM3Logbuch::speicherErgebnis(bool ok, const QString& quelle, bool punkt)
{
    if (ok) {
        if (speicherGestoert_) {
            LogError(quelle, 0, Text(1943, kModul).arg(verlorenePunkte_));
            verlorenePunkte_ = 0;
            setSpeicherGestoert(false);
        }
        return;
    }
    if (punkt)
        ++verlorenePunkte_;
    if (speicherGestoert_)
        return;
    // The first failure of a run of them: logged, said once per recording, and shown.
    qint32 nr = 0;
    QString text;
    dbFehler(nr, text);
    LogError(quelle, nr, text);
    // Read before the flag is set. A second disturbance in the same recording is logged but brings
    // no further message box.
    const bool sagen = !stoerungGemeldet_;
    stoerungGemeldet_ = true;
    setSpeicherGestoert(true);
    // Without waiting for the user: the recording goes on meanwhile.
    if (sagen)
        Meldung(QMessageBox::Critical, FehlerText(1940, kModul, nr, fehlergrund::MitRat(text)), ApplTitle(), false);
}

void clsZRM3Logbuch::setSpeicherGestoert(bool gestoert)
{
    // Listeners get the signal only on a real change, so callers may set the same state
    // repeatedly.
    if (gestoert == speicherGestoert_)
        return;
    speicherGestoert_ = gestoert;
    emit SpeicherzustandGeaendert(gestoert);
}

void clsZRM3Logbuch::warnungZeigen()
{
    QString text = Text(1387, kModul);
    // Status 1 to 4 selects texts 1388 to 1391 for the placeholder; with another status the text
    // stays as it is.
    if (iFahrtStatus >= 1 && iFahrtStatus <= 4)
        text.replace(QLatin1String("%1"), Text(1387 + iFahrtStatus, kModul));
    Meldung(QMessageBox::Information, text, ApplTitle(), false);
}

void clsZRM3Logbuch::dbFehler(qint32& nr, QString& text) const
{
    // Without a connection, or when it holds no error code, the general text 1792 is used with
    // number 0.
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
    // Inside a start or end transaction the row is not yet durable, so the callback is held back;
    // FahrtStarten and FahrtBeenden call this again after their commit.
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
bool clsZRM3Logbuch::insertPoint(const clsNavData& fix, qint16 iKennung, const QString& art, bool gps)
{
    if (!conLog)
        return false;
    const QString lat = LatToText(fix.dBreite);
    const QString lon = LonToText(fix.dLaenge);
    // A position that cannot be turned into text makes no track point. The first character of each
    // text is the direction and gets its own column.
    if (lat.isEmpty() || lon.isEmpty())
        return false;
    // Fifteen values in the column order of the INSERT. Variation is split into amount and side:
    // -2.5 becomes "2.5" with "W", and zero counts as "E".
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
        art,
        gps ? 1 : 0,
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
    // Outside a recording there is nothing to write, which counts as success.
    if (iLogStatus != 2 && iLogStatus != 3)
        return true;
    return ereignisZeile(oNavData, ArtCode(), sFahrtSegel, sBemerkung);
}

// Fix, voyage code and sail come as arguments instead of from the members, so an end written late
// still carries the values of the moment it happened.
bool clsZRM3Logbuch::ereignisZeile(const clsNavData& n, const QString& art, const QString& segel,
                                   const QString& sBemerkung)
{
    if (!conLog)
        return false;
    // Unlike insertPoint, an empty position text does not stop the row; the event is kept with
    // blank position columns.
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
        art,
        segel,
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
    const bool ok = ereignisSchreiben(sBemerkung);
    if (ok)
        committed(oNavData.datDatumZeit);
    speicherErgebnis(ok, QStringLiteral("clsZRM3Logbuch.Fahrt_EreignisSpeichern"), false);
}

// The end mark and "Aufzeichnung beendet" as one commit. A step that fails ends the attempt at
// once: after a full disk SQLite may have rolled the whole transaction back by itself, and
// what followed would run outside it (and the commit find none).
bool clsZRM3Logbuch::endeSchreiben(const Fahrtende& ende)
{
    if (!conLog)
        return false;
    modHVX::Transaction t(conLog);
    // Evaluated left to right, stopping at the first false. Without a due end mark only the event
    // is written.
    return t.Active() && (!ende.endmarke || insertPoint(ende.fix, -1, ende.art, ende.gps))
           && ereignisZeile(ende.fix, ende.art, ende.segel, QStringLiteral("Aufzeichnung beendet")) && t.Commit();
}

bool clsZRM3Logbuch::speicherbar(const clsNavData& fix) const
{
    // The distance is tested for being computable, not for its size; a NaN or infinite coordinate
    // is turned away here.
    return fix.sStatus == QLatin1String("A")
           && std::isfinite(FlatDistanceMeter({fix.dLaenge, fix.dBreite}, referenz_));
}

bool clsZRM3Logbuch::endeNachtragen()
{
    if (!ausstehendesEnde_)
        return true;
    if (!endeSchreiben(*ausstehendesEnde_))
        return false;
    // Copied before the reset, since the reference point and the callback below still need its
    // fix.
    const Fahrtende ende = *ausstehendesEnde_;
    ausstehendesEnde_.reset();
    if (ende.endmarke)
        referenz_ = {ende.fix.dLaenge, ende.fix.dBreite};
    LogError(QStringLiteral("clsZRM3Logbuch.FahrtBeenden"), 0, Text(1944, kModul));
    committed(ende.fix.datDatumZeit);
    return true;
}

void clsZRM3Logbuch::endeVerwerfen(const QString& quelle)
{
    // The attempt is part of the condition: the lines below run only if an end was owed and could
    // not be written.
    if (!ausstehendesEnde_ || endeNachtragen())
        return;
    qint32 nr = 0;
    QString text;
    dbFehler(nr, text);
    LogError(quelle, nr, Text(1945, kModul).arg(text));
    // Dropped for good, so the end of one logbook's trip cannot land in the next logbook opened.
    ausstehendesEnde_.reset();
}

bool clsZRM3Logbuch::FahrtStarten()
{
    // Without a navigation data type there is nothing to record, and no message is shown.
    if (navDatenTyp_ == 0) {
        iLogStatus = 0;
        return false;
    }
    const qint16 vorher = iLogStatus;
    const typPosition referenzVorher = referenz_;
    // Set before anything is written, because Fahrt_EintragSpeichern and ereignisSchreiben act
    // only in states 2 and 3. Type 1 gives 2, other types give 3.
    iLogStatus = navDatenTyp_ == 1 ? 2 : 3;
    bool ok = false;
    qint32 nr = 0;
    QString text;
    if (!conLog) {
        text = Text(1792, kModul);
    } else if (!endeNachtragen()) {
        // The end owed to the recording before comes first; a logbook that cannot take it
        // cannot take a start either.
        dbFehler(nr, text);
    } else {
        // Closing an open run, the start mark and its event: one commit.
        inTransaktion_ = true;
        modHVX::Transaction t(conLog);
        ok = t.Active();
        if (ok) {
            // The return value is not used: it is also false when the last fix is invalid, and a
            // trip may then start with its event but no start mark. speicherFehler_ shows a real
            // failure.
            Fahrt_EintragSpeichern(100, 1);
            ok = !speicherFehler_ && ereignisSchreiben(QStringLiteral("Aufzeichnung gestartet"));
        }
        if (!ok)
            dbFehler(nr, text);
        ok = ok && t.Commit();
        // Covers a commit that failed after the rows went in; an error number already found is
        // kept.
        if (!ok && nr == 0)
            dbFehler(nr, text);
        inTransaktion_ = false;
    }
    if (!ok) {
        // Nothing can be written: the logbook does not pretend to record.
        iLogStatus = vorher == -1 ? -1 : 0;
        // Storing the start mark has already moved the reference, and a commit that then failed
        // would leave it at a point that is not in the logbook.
        referenz_ = referenzVorher;
        LogError(QStringLiteral("clsZRM3Logbuch.FahrtStarten"), nr, text);
        Meldung(QMessageBox::Critical, FehlerText(1386, kModul, nr, text), ApplTitle());
        return false;
    }
    stoerungGemeldet_ = false;
    verlorenePunkte_ = 0;
    setSpeicherGestoert(false);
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
        // Taken before any write, so a retry later does not pick up newer fixes or a changed
        // voyage state.
        Fahrtende ende{oNavData, false, ArtCode(), sFahrtSegel, navDatenTyp_ == 1};
        const typPosition referenzVorher = referenz_;
        bool ok = false;
        inTransaktion_ = true;
        {
            modHVX::Transaction t(conLog);
            if (t.Active()) {
                // The end mark: the forced store of the last fix, when that is valid.
                ende.endmarke = Fahrt_EintragSpeichern(100, -1) || speicherFehler_;
                ok = !speicherFehler_
                     && ereignisZeile(ende.fix, ende.art, ende.segel, QStringLiteral("Aufzeichnung beendet"))
                     && t.Commit();
            } else {
                // No store was attempted, so the fix itself decides whether a mark is due.
                ende.endmarke = speicherbar(ende.fix);
            }
        }
        inTransaktion_ = false;
        if (ok) {
            committed(oNavData.datDatumZeit);
        } else {
            // Kept, and written as soon as the logbook takes it.
            referenz_ = referenzVorher;
            // One slot is enough, because FahrtStarten refuses a new recording while an earlier
            // end is still owed.
            ausstehendesEnde_ = ende;
            // The failed end counts as the first try: one at 14:10:00 is repeated with a fix from
            // 14:11:00 on.
            nachtragVersucht_ = ende.fix.datDatumZeit;
            qint32 nr = 0;
            QString text;
            dbFehler(nr, text);
            LogError(QStringLiteral("clsZRM3Logbuch.FahrtBeenden"), nr, text);
            if (!stoerungGemeldet_) {
                stoerungGemeldet_ = true;
                Meldung(QMessageBox::Critical, FehlerText(1942, kModul, nr, text), ApplTitle(), false);
            }
        }
    }
    // Switching off the distance rule lasts for one recording at most.
    bDistanzAus = false;
    // An uninitialised logbook stays -1; ending a trip must not make it look ready.
    if (iLogStatus != -1)
        iLogStatus = 0;
    verlorenePunkte_ = 0;
    // The disturbance belongs to the recording and ends with it. An end still owed remains visible
    // through EndeAusstehend.
    setSpeicherGestoert(false);
}

}  // namespace zrm3logbuch
