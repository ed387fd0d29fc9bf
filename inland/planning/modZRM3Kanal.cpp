/*
 * Stateless helpers for the inland component: a database search for the nearest waterway point,
 * holiday dates, and the wording of durations, limits and positions. Database fields pass through
 * one tolerant number reader, and translated words through one lookup that falls back to German.
 * Durations and arrival times both round to whole minutes in the same way, so changing one
 * rounding means changing the other.
 */
#include "inland/planning/modZRM3Kanal.h"

#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalQueries.h"
#include "support/NmeaText.h"
#include "support/modHVX.h"

#include <QLocale>

#include <cmath>

namespace zrm3kanal {

namespace {

QString text(const clsZRM3Cfg* cfg, qint32 nr, const QString& deutsch)
{
    return cfg ? cfg->ResourceString(kLogName, QStringLiteral("modZRM3Kanal"), nr, deutsch)
               : deutsch;
}

// Tries the user's number format first, then the plain one with a decimal point. A failed
// conversion may still overwrite out, so callers use it only after true; an unset field leaves it
// untouched, and infinite or NaN values are refused.
bool zahl(const QVariant& v, double& out)
{
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    const QString s = modHVX::FieldText(v);
    out = QLocale().toDouble(s, &ok);
    if (!ok)
        out = s.toDouble(&ok);
    return ok && std::isfinite(out);
}

}  // namespace

void LogZeile(const QString& strQuelle, qint32 lngFehlerNr, const QString& strText)
{
    modHVX::LogZeileSchreiben(kLogName, strQuelle, lngFehlerNr, strText);
}

// Only the first row is read, so the query must deliver the nearest point first. The outputs are
// filled column by column and count only when the result is true.
bool SucheNaechstenPunkt(const modHVX::ConnectionPtr& conKanal, double dblInitLg,
                         double dblInitBg, double dblInitFangbereich, qint32& lngKanalID,
                         QString& strKanalBez, qint32& lngPunkteID, double& dblLg, double& dblBg,
                         double& dblEntfernung, double* dblAmtlKM, double* dblVMax,
                         double* dblTiefe)
{
    if (!conKanal || !conKanal->IsOpen())
        return false;
    if (!modHVX::HasNamedQuery(kQueryPunkteEntfernung))
        RegisterKanalQueries();
    const double bereich = dblInitFangbereich == 0 ? 200.0 : dblInitFangbereich;
    modHVX::RecordsetPtr rs;
    qint64 affected = 0;
    if (!modHVX::ADO_GetFromCmd_Recordset(conKanal, kQueryPunkteEntfernung,
                                          {dblInitLg, dblInitBg, bereich}, rs, affected)
        || !rs)
        return false;
    if (rs->Eof()) {
        modHVX::AdoCloseRecordset(rs, true);
        return false;
    }
    double v = 0;
    if (!zahl(rs->Value(QStringLiteral("KanalID")), v))
        return false;
    lngKanalID = qint32(v);
    strKanalBez = modHVX::FieldText(*rs, QStringLiteral("KanalBez"));
    if (!zahl(rs->Value(QStringLiteral("PunkteID")), v))
        return false;
    lngPunkteID = qint32(v);
    if (!zahl(rs->Value(QStringLiteral("LGDez")), dblLg) || !zahl(rs->Value(QStringLiteral("BGDez")), dblBg)
        || !zahl(rs->Value(QStringLiteral("DL2_sm")), v))
        return false;
    // The query gives the squared distance: 2.25 becomes 1.5 sea miles. The lower bound of 0 keeps
    // a slightly negative rounding result from turning into NaN.
    dblEntfernung = std::sqrt(std::max(0.0, v));
    // A missing value leaves the caller's variable as it was, so a default set beforehand
    // survives.
    if (dblAmtlKM && zahl(rs->Value(QStringLiteral("DokuKm")), v))
        *dblAmtlKM = v;
    if (dblVMax && zahl(rs->Value(QStringLiteral("Vmax")), v))
        *dblVMax = v;
    if (dblTiefe && zahl(rs->Value(QStringLiteral("Tauchtiefe")), v))
        *dblTiefe = v;
    modHVX::AdoCloseRecordset(rs, true);
    return true;
}

double FeldWertOderVorgabe(const QVariant& feld, double vorgabe)
{
    double v = 0;
    return zahl(feld, v) ? v : vorgabe;
}

// 26.5 h are 1590 minutes: 1 day, 2 hours and 30 minutes remain after each larger unit is taken
// off.
QString DauerText(double dblStunden, bool blnAlle, const clsZRM3Cfg* cfg)
{
    if (!std::isfinite(dblStunden))
        return {};
    // Whole minutes (a half minute up), as the timetable's times: days, hours and minutes all
    // come from them, so that no part reads 24 h or 60 min.
    const qint64 minuten = qint64(std::llround(dblStunden * 60.0));
    // Rounds days downwards for negative durations too, which keeps hours within 0 to 23 and
    // minutes within 0 to 59: -30 minutes give day -1, 23 h and 30 min.
    const qint64 d = minuten >= 0 ? minuten / 1440 : -((-minuten + 1439) / 1440);
    const qint64 h = (minuten - 1440 * d) / 60;
    const qint64 m = minuten - 1440 * d - 60 * h;
    // Only no time at all reads blank; whole hours read as hours ("  06 h").
    if (!blnAlle && minuten == 0)
        return {};
    auto zwei = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString t;
    if (blnAlle || d != 0)
        t = zwei(d) + QStringLiteral("  ")
            + (d == 1 ? text(cfg, 923, QStringLiteral("Tag")) : text(cfg, 924, QStringLiteral("Tage")));
    if (blnAlle || h != 0)
        t += QStringLiteral("  ") + zwei(h) + QStringLiteral(" h");
    if (blnAlle || m != 0)
        t += QStringLiteral("  ") + zwei(m) + QStringLiteral(" min");
    return t;
}

QString ObjektText(QString text, int luecke, const QString& zeilenende)
{
    return text.replace(QStringLiteral("%1"), zeilenende).replace(QStringLiteral("%2"), QString(luecke, QLatin1Char(' ')));
}

QDateTime ZeitNachStunden(const QDateTime& start, double stunden)
{
    return start.addSecs(qint64(std::llround(stunden * 60.0)) * 60);
}

QDate Ostersonntag(qint32 jahr)
{
    const qint32 a = jahr % 19, b = jahr / 100, c = jahr % 100, d = b / 4, e = b % 4;
    const qint32 f = (b + 8) / 25, g = (b - f + 1) / 3;
    const qint32 h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const qint32 l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    // n holds the month as n / 31 and the day, counted from 0, as n % 31. For 2024 n is 123,
    // giving month 3 and day 30, thus 31 March; for 2018 it is 124, giving 1 April.
    const qint32 n = h + l - 7 * m + 114;
    // Day 0 of a month is the last day of the month before.
    return QDate(jahr, n / 31, 1).addDays(n % 31 - 1).addDays(1);
}

QDate BussUndBettag(qint32 jahr)
{
    const QDate weihnacht(jahr, 12, 25);
    // Taking off the weekday reaches the Sunday before, and 32 days earlier is a Wednesday. In
    // 2026 Christmas Day is a Friday (5), so 37 days back gives 18 November.
    return weihnacht.addDays(-(32 + weihnacht.dayOfWeek()));
}

QString EntferneAmpersand(const QString& text)
{
    QString t = text;
    return t.remove(QLatin1Char('&'));
}

QString WertText(double dblWert, double dblMin, double dblMax, const QString& strFormat,
                 const clsZRM3Cfg* cfg)
{
    if (dblWert >= dblMax)
        return text(cfg, 113, QStringLiteral("unbegrenzt"));
    // Written as a negated comparison so that NaN, which fails every comparison, also reads as
    // unknown.
    if (!(dblWert > dblMin))
        return text(cfg, 114, QStringLiteral("unbekannt"));
    if (strFormat.isEmpty())
        return QLocale().toString(dblWert, 'g', 15);
    // The pattern must contain exactly one conversion for a double, since asprintf does not check
    // its arguments.
    QString t = QString::asprintf(strFormat.toUtf8().constData(), dblWert);
    return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString BreiteNMEA(double breite)
{
    return modZRMConst::NmeaLatitudeText(breite);
}

QString LaengeNMEA(double laenge)
{
    return modZRMConst::NmeaLongitudeText(laenge);
}

}  // namespace zrm3kanal
