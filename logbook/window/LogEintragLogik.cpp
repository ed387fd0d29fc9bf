/*
 * Holds the values and rules behind the dialogs for one entry of the tables Nautik and Wetter. A
 * negative id means a new entry: Init then fills the fields from the current navigation data and
 * the choices kept in the logbook object, otherwise from the stored row. The dialog changes the
 * fields, and Speichern writes them as one INSERT or UPDATE. Only after a new row is stored do its
 * choices go back into the logbook object and the settings file, where the next entry finds them.
 * Init has to run before Speichern.
 */
#include "logbook/window/LogEintragLogik.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "support/FehlerGrund.h"
#include "support/FormatWithDot.h"
#include "support/IniFile.h"
#include "support/modHVX.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zrm3logbuch {

namespace {

const QString kModulNautik = QStringLiteral("frmLogNautik");
const QString kModulWetter = QStringLiteral("frmLogWetter");
constexpr double kPi = 3.14159265359;
// The date a field shows for "no date".
const QDate kNullDatum(1899, 12, 30);

// Stands in for a missing fix time with a valid date that Eintragstag recognises again as "no
// date".
QDateTime OderNull(const QDateTime& t) { return t.isValid() ? t : QDateTime(kNullDatum, QTime(0, 0)); }

// The day an entry is stored on: the date its dialog shows (the fix's for a new entry, the row's
// own for an older one), so that it lands where its date and time say. Only where the dialog has
// no date to show (no fix yet, a row without a readable date) the day of the logbook window.
QString Eintragstag(const QDateTime& gezeigt, const clsZRM3Logbuch& log)
{
    // "No date" arrives in two forms: kNullDatum from a new entry without a fix, and an invalid
    // date from a row whose text could not be parsed. Both have to be caught here.
    const QDate tag = gezeigt.date();
    return logdb::TagText(tag.isValid() && tag != kNullDatum ? tag : log.dtLogbuchDatum.date());
}

// One entry of Nautik or Wetter; false when it cannot be read (the helper has said why).
bool ZeileLesen(clsZRM3Logbuch& log, const QString& tabelle, qint32 id, modHVX::RecordsetPtr& rs)
{
    const logdb::Filter f = logdb::IdFilter(id);
    if (!log.conLog || !modHVX::ADO_Open_Recordset(log.conLog, rs, tabelle, QStringLiteral("*"), f.text, {}, false,
                                                   f.werte))
        return false;
    // A row that no longer exists counts as a failed read, and the caller gets no recordset to use
    // by mistake.
    if (rs->Eof()) {
        rs.reset();
        return false;
    }
    return true;
}

// Writes the columns into a new row or into the row with the id.
bool ZeileSchreiben(clsZRM3Logbuch& log, const QString& tabelle, const QString& schluessel, qint32 id,
                    const QStringList& spalten, QVariantList werte, SpeicherFehler& fehler)
{
    // The columns and values must have the same order and number, since they meet only through the
    // placeholders. The values are taken by copy because an update appends the id to them.
    if (!log.conLog || !log.conLog->IsOpen()) {
        fehler = {0, Text(1792, tabelle)};
        return false;
    }
    QString sql;
    if (id < 0) {
        QStringList fragen;
        QStringList namen;
        for (const QString& s : spalten) {
            // Column names are quoted so that SQL cannot take one for a keyword. Table and key
            // name go in as they are and must stay fixed texts from the code.
            namen << QLatin1Char('"') + s + QLatin1Char('"');
            fragen << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelle, namen.join(QStringLiteral(", ")),
                                                                   fragen.join(QStringLiteral(", ")));
    } else {
        QStringList teile;
        for (const QString& s : spalten)
            teile << QLatin1Char('"') + s + QStringLiteral("\" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabelle, teile.join(QStringLiteral(", ")), schluessel);
        // The id is bound last because its placeholder stands behind those of the columns.
        werte << id;
    }
    qint64 geaendert = 0;
    // An UPDATE that matches no row is no error to the database, for example when the entry was
    // deleted while its dialog was open. Counting the changed rows turns that into a failure.
    if (!log.conLog->Execute(sql, werte, &geaendert) || geaendert != 1) {
        fehler = {log.conLog->LastErrorCode(), log.conLog->LastErrorText()};
        // In that case there may be no database text, so a general one takes its place and the
        // caller always has something to show.
        if (fehler.text.isEmpty())
            fehler.text = Text(1395, tabelle);
        return false;
    }
    return true;
}

// Texts of ours: the entry is stored, but the state that the next entry or start begins from
// could not be kept in the settings (%1 the reason).
constexpr qint32 kTextFahrtNichtGemerkt = 1870;
constexpr qint32 kTextWindNichtGemerkt = 1871;

// Keeps the keys of the section "Logbuch" for the next start; when the settings file cannot take
// them, the warning to show (text `textNr` with the reason), else empty.
QString EinstellungenMerken(const QString& ini, const std::vector<std::pair<QString, QString>>& werte,
                            qint32 textNr)
{
    QString grund;
    if (IniFile::writeValues(ini, QStringLiteral("Logbuch"), werte, &grund))
        return {};
    // The module name is that of the Nautik dialog for the wind text too, so both texts have to be
    // found under it.
    return Text(textNr, kModulNautik).replace(QLatin1String("%1"), fehlergrund::MitRat(grund));
}

// Only the first ten characters count, so a time behind the date does no harm. Unreadable text
// gives an invalid date.
QDate TagAusText(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }
// The text must have exactly this form; otherwise the time is invalid, and Speichern stores
// midnight for it.
QTime ZeitAusText(const QString& text) { return QTime::fromString(text, QStringLiteral("HH:mm:ss")); }

// The value as the single-precision number it is stored as, written back as its shortest
// decimal (6.1 stays 6.1 instead of 6.0999999).
double Einfach(double wert) { return QString::number(static_cast<float>(wert), 'g', 7).toDouble(); }

// For display only: it uses the decimal sign of the user's locale, so the result must not go into
// the database or the settings.
QString Zahl1(double wert) { return QLocale().toString(wert, 'f', 1); }

}  // namespace

// ==========================================================================================
NautikLogik::NautikLogik(clsZRM3Logbuch& log, qint32 id) : log_(log), id_(id) {}

int NautikLogik::StatusAusArt(const QString& art)
{
    // The position in the list plus one is the status number. The whole rest after the kind letter
    // is compared: "M/A" gives 2, plain "M" gives 0.
    static const char* const suffix[] = {"/W", "/A", "/L", "/X"};
    for (int i = 0; i < 4; ++i)
        if (art.mid(1).compare(QLatin1String(suffix[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

bool NautikLogik::Init()
{
    // A boat without sails puts the logbook on motor even when only an older entry is opened,
    // because this comes before the two cases part.
    segelErlaubt = !log_.oBootdaten.bNurMotor;
    if (!segelErlaubt)
        log_.sFahrtSM = QStringLiteral("M");
    if (id_ < 0) {
        const clsNavData& n = log_.oNavData;
        const QDateTime t = OderNull(n.datDatumZeit);
        datum = t;
        uhrzeit = t.time();
        // The text is a hemisphere letter, two degree digits (three for the longitude) and seven
        // characters of minutes: "N5330.1290" becomes "N" and "53° 30.1290' ". Speichern cuts the
        // pieces out at fixed positions, so this layout must not change on one side only.
        const QString la = LatToText(n.dBreite), lo = LonToText(n.dLaenge);
        latDir = la.left(1);
        lat = la.mid(1, 2) + QStringLiteral("° ") + la.mid(3, 7) + QStringLiteral("' ");
        lonDir = lo.left(1);
        lon = lo.mid(1, 3) + QStringLiteral("° ") + lo.mid(4, 7) + QStringLiteral("' ");
        kueg = modZRMConst::FormatWithDot(n.dKueg, QStringLiteral("0.0"));
        vueg = modZRMConst::FormatWithDot(n.dVueg, QStringLiteral("0.0"));
        bemerkung.clear();
        motor = log_.sFahrtSM == QLatin1String("M");
        segel = log_.sFahrtSegel.left(kSegelMax);
        status = log_.iFahrtStatus >= 1 && log_.iFahrtStatus <= 4 ? log_.iFahrtStatus : 0;
        return true;
    }
    modHVX::RecordsetPtr rs;
    if (!ZeileLesen(log_, QStringLiteral("Nautik"), id_, rs))
        return false;
    const auto feld = [&](const char* name) { return NullToEmpty(rs->Value(QString::fromLatin1(name))); };
    datum = QDateTime(TagAusText(feld("Datum")), QTime(0, 0));
    uhrzeit = ZeitAusText(feld("Uhrzeit"));
    latDir = feld("LatDir");
    lonDir = feld("LongDir");
    // The stored text has no letter in front, so each position is one less than for a new entry.
    const QString la = feld("Lat"), lo = feld("Long");
    lat = la.left(2) + QStringLiteral("° ") + la.mid(2, 7) + QStringLiteral("' ");
    lon = lo.left(3) + QStringLiteral("° ") + lo.mid(3, 7) + QStringLiteral("' ");
    kueg = feld("Kueg");
    vueg = feld("Vueg");
    bemerkung = feld("Bemerkung");
    // A recorded row carries its status in the kind ("M/A") and leaves Status empty.
    artGespeichert_ = feld("Art");
    statusGespeichert_ = feld("Status");
    // Every kind that does not begin with M, an empty one included, is shown as sail.
    motor = artGespeichert_.startsWith(QLatin1Char('M'), Qt::CaseInsensitive);
    segel = feld("Segel").left(kSegelMax);
    bool zahl = false;
    const double s = statusGespeichert_.trimmed().toDouble(&zahl);
    const int ganz = zahl ? static_cast<int>(std::trunc(s)) : 0;
    // A Status of 1 to 4 wins. Anything else, also empty or 0, falls back to the suffix of the
    // kind, so a recorded "M/A" still shows status 2.
    status = ganz >= 1 && ganz <= 4 ? ganz : StatusAusArt(artGespeichert_);
    return true;
}

void NautikLogik::StatusBox(int index, bool an)
{
    // The boxes with index 0 to 3 share one status. Switching a box off clears it only if the box
    // still owns it: with status 2, box 0 on gives 1, and box 1 going off afterwards must not
    // erase that.
    if (an)
        status = index + 1;
    else if (status == index + 1)
        status = 0;
}

bool NautikLogik::Speichern(SpeicherFehler& fehler)
{
    const bool neu = id_ < 0;
    const QString segelText = segel.left(kSegelMax);
    QStringList spalten = {QStringLiteral("Datum"),  QStringLiteral("Uhrzeit"), QStringLiteral("TimeStamp"),
                           QStringLiteral("LatDir"), QStringLiteral("LongDir"), QStringLiteral("Lat"),
                           QStringLiteral("Long"),   QStringLiteral("Kueg"),    QStringLiteral("Vueg"),
                           QStringLiteral("Segel"),  QStringLiteral("Bemerkung")};
    // The order follows the column list above. TimeStamp is the moment of saving, not the time
    // shown. The position loses its signs again: "53° 30.1290' " becomes "5330.1290". Under motor
    // the sails are stored as NULL, even if the field still holds text.
    QVariantList werte = {Eintragstag(datum, log_),
                          logdb::UhrzeitText(uhrzeit.isValid() ? uhrzeit : QTime(0, 0)),
                          logdb::ZeitpunktText(QDateTime::currentDateTime()),
                          latDir,
                          lonDir,
                          lat.left(2) + lat.mid(4, 7),
                          lon.left(3) + lon.mid(5, 7),
                          kueg,
                          vueg,
                          motor ? QVariant() : QVariant(segelText),
                          bemerkung};
    // An older entry keeps its kind and status; they cannot be changed in the dialog.
    if (neu) {
        spalten << QStringLiteral("Art") << QStringLiteral("Status");
        werte << (motor ? QStringLiteral("M") : QStringLiteral("S")) << QString::number(status);
    }
    if (!ZeileSchreiben(log_, QStringLiteral("Nautik"), QStringLiteral("ID"), id_, spalten, werte, fehler))
        return false;
    // The logbook takes over the choices only once the row is stored, so a failed attempt changes
    // nothing for the next entry.
    if (neu) {
        log_.sFahrtSM = motor ? QStringLiteral("M") : QStringLiteral("S");
        log_.sFahrtSegel = segelText;
        log_.iFahrtStatus = static_cast<qint16>(status);
        // Without a configuration the choices last only as long as the logbook object. A failed
        // write leaves just a warning text; the result stays true because the entry itself is
        // stored.
        if (clsZRM3Cfg* cfg = Global().cfg)
            einstellungenNichtGespeichert = EinstellungenMerken(
                cfg->strIniDatei,
                {{QStringLiteral("SegelMotor"), log_.sFahrtSM}, {QStringLiteral("Fahrtstatus"), QString::number(status)}},
                kTextFahrtNichtGemerkt);
        log_.bZeigeFahrtmeldung = true;
    }
    return true;
}

QString NautikLogik::Caption() const { return Text(log_.bDistanzAus ? 1420 : 1421, kModulNautik); }

// The switch lives in the logbook object and so outlives this dialog. Caption has to be read again
// afterwards.
void NautikLogik::DistanzUmschalten() { log_.bDistanzAus = !log_.bDistanzAus; }

// ==========================================================================================
WetterLogik::WetterLogik(clsZRM3Logbuch& log, qint32 id) : log_(log), id_(id) {}

QString WetterLogik::Beaufort(double ms)
{
    if (ms <= 0.2)
        return QStringLiteral("Bft 0");
    // Upper limits of forces 1 to 11, not included themselves. They lie between two tenths, so a
    // speed in steps of 0.1 never falls on one: 5.4 is Bft 3, 5.5 is Bft 4.
    static const double grenzen[] = {1.55, 3.35, 5.45, 7.95, 10.75, 13.85, 17.15, 20.75, 24.45, 28.45, 32.65};
    for (int i = 0; i < 11; ++i)
        if (ms < grenzen[i])
            return QStringLiteral("Bft %1").arg(i + 1);
    return QStringLiteral("Bft 12");
}

// Goes down to the compass point at or below the angle: 100 gives 1000 / 225 = 4.4, cut to 4, so
// 90. It does not wrap, and 360 stays 360.
double WetterLogik::Einrasten(double grad) { return std::trunc(grad * 10 / 225) * 22.5; }

void WetterLogik::setSpeed(double ms)
{
    const double roh = std::nearbyint(ms * 10);
    // The scale counts tenths from 0 to 40 m/s. Within it the speed follows the scale, so 12.34
    // becomes 123 and 12.3.
    if (std::isfinite(roh) && roh >= 0 && roh <= 400) {
        skala_ = static_cast<int>(roh);
        speed_ = skala_ / 10.0;
    } else {
        // Outside it only the scale is limited. A stored 45.2 shows as 40.0 but stays 45.2 in
        // speed_, so saving without touching the scale does not change it. A value that is not
        // finite becomes 0.
        skala_ = std::isfinite(roh) && roh > 0 ? 400 : 0;
        speed_ = std::isfinite(ms) ? ms : 0;
    }
}

void WetterLogik::SetSkala(int wert)
{
    // Moving the scale replaces a speed beyond its range for good.
    skala_ = std::clamp(wert, 0, 400);
    speed_ = skala_ / 10.0;
}

QString WetterLogik::MsText() const { return Zahl1(skala_ / 10.0) + QStringLiteral("m/s"); }

// One knot is 1852 metres in 3600 seconds, so 10.0 m/s shows as 19.4 kn.
QString WetterLogik::KnText() const { return Zahl1(skala_ / 10.0 * 3600 / 1852) + QStringLiteral("kn"); }

void WetterLogik::SetRichtung(double grad) { richtung_ = Einrasten(std::isfinite(grad) ? grad : 0); }

void WetterLogik::Minus()
{
    double r = richtung_ - 22.5;
    // The wrap has to happen before SetRichtung, which does not do it: from 0 the step goes to
    // -22.5 and then to 337.5.
    if (r < 0)
        r += 360;
    SetRichtung(r);
}

void WetterLogik::Plus()
{
    double r = richtung_ + 22.5;
    // The full circle itself counts as 0, so 337.5 steps to 0 and not to 360.
    if (r >= 360)
        r -= 360;
    SetRichtung(r);
}

QString WetterLogik::RichtungText() const { return Zahl1(richtung_) + QStringLiteral(" °"); }

QLineF WetterLogik::WindLinie() const
{
    // The angle runs clockwise from the top and y grows downwards, hence sine for x and minus
    // cosine for y. A wind of 90° ends at about (153, 84).
    const double a = richtung_ * kPi / 180;
    return QLineF(88, 84, 88 + 65 * std::sin(a), 84 - 65 * std::cos(a));
}

bool WetterLogik::Init()
{
    if (id_ < 0) {
        const clsNavData& n = log_.oNavData;
        // Only a fix with status A lends its time. Otherwise the present time is used, so a new
        // weather entry has a date even without a receiver, unlike a new Nautik entry.
        const QDateTime t = n.sStatus.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 && n.datDatumZeit.isValid()
                                ? n.datDatumZeit
                                : QDateTime::currentDateTime();
        datum = t;
        uhrzeit = t.time();
        luftdruck.clear();
        temperatur.clear();
        luftfeuchte.clear();
        seegang.clear();
        sicht.clear();
        bewoelkung.clear();
        kommentar.clear();
        setSpeed(log_.dWindv);
        SetRichtung(log_.dWindDir);
        return true;
    }
    modHVX::RecordsetPtr rs;
    if (!ZeileLesen(log_, QStringLiteral("Wetter"), id_, rs))
        return false;
    const auto feld = [&](const char* name) { return NullToEmpty(rs->Value(QString::fromLatin1(name))); };
    datum = QDateTime(TagAusText(feld("Datum")), QTime(0, 0));
    uhrzeit = ZeitAusText(feld("Uhrzeit"));
    // Einfach removes the noise of single precision before the value is scaled.
    setSpeed(Einfach(rs->Value(QStringLiteral("Windstaerke_ms")).toDouble()));
    SetRichtung(Einfach(rs->Value(QStringLiteral("Windrichtung")).toDouble()));
    luftdruck = feld("Luftdruck");
    temperatur = feld("Temperatur");
    luftfeuchte = feld("Luftfeuchte");
    seegang = feld("Seegang").left(kTextMax);
    sicht = feld("Sicht").left(kTextMax);
    bewoelkung = feld("Bewoelkung").left(kTextMax);
    kommentar = feld("Kommentar");
    return true;
}

bool WetterLogik::Speichern(SpeicherFehler& fehler)
{
    const bool neu = id_ < 0;
    QStringList spalten = {QStringLiteral("Datum"),          QStringLiteral("Uhrzeit"),
                           QStringLiteral("TimeStamp"),      QStringLiteral("Windstaerke_ms"),
                           QStringLiteral("Windrichtung"),   QStringLiteral("Seegang"),
                           QStringLiteral("Sicht"),          QStringLiteral("Bewoelkung"),
                           QStringLiteral("Kommentar")};
    // The same rounded numbers go into the row, the logbook object and the settings, so the next
    // entry starts from what was stored.
    const double v = Einfach(speed_), r = Einfach(richtung_);
    QVariantList werte = {Eintragstag(datum, log_),
                          logdb::UhrzeitText(uhrzeit.isValid() ? uhrzeit : QTime(0, 0)),
                          logdb::ZeitpunktText(QDateTime::currentDateTime()),
                          v,
                          r,
                          seegang.left(kTextMax),
                          sicht.left(kTextMax),
                          bewoelkung.left(kTextMax),
                          kommentar};
    // The whole-number fields: only a number is written, and it must fit 16 bits.
    const std::pair<const char*, const QString*> zahlen[] = {
        {"Luftfeuchte", &luftfeuchte}, {"Luftdruck", &luftdruck}, {"Temperatur", &temperatur}};
    for (const auto& [spalte, text] : zahlen) {
        bool ok = false;
        // The user's locale comes first because it decides what a point means: in German "1.013"
        // is 1013. Plain notation is tried only when the locale refuses the text.
        double wert = QLocale().toDouble(text->trimmed(), &ok);
        if (!ok)
            wert = text->trimmed().toDouble(&ok);
        if (!ok)
            continue;
        const double ganz = std::nearbyint(wert);
        // The limit applies to the rounded number. A value outside it ends the save before
        // anything is written, and the message names the text as typed.
        if (ganz < std::numeric_limits<qint16>::min() || ganz > std::numeric_limits<qint16>::max()) {
            fehler = {6, Text(1820, kModulWetter).replace(QLatin1String("%1"), text->trimmed())};
            return false;
        }
        spalten << QString::fromLatin1(spalte);
        werte << static_cast<int>(ganz);
    }
    if (!ZeileSchreiben(log_, QStringLiteral("Wetter"), QStringLiteral("Id"), id_, spalten, werte, fehler))
        return false;
    // Only a new entry is the last wind that the next entry starts from.
    if (neu) {
        log_.dWindDir = r;
        log_.dWindv = v;
        // As for Nautik, a settings file that cannot be written gives a warning only; the entry
        // counts as saved.
        if (clsZRM3Cfg* cfg = Global().cfg)
            einstellungenNichtGespeichert = EinstellungenMerken(
                cfg->strIniDatei,
                {{QStringLiteral("Windstaerke"), QString::number(v)}, {QStringLiteral("Windrichtung"), QString::number(r)}},
                kTextWindNichtGemerkt);
    }
    return true;
}

}  // namespace zrm3logbuch
