/*
 * Reads one day's track points and turns the first fix, the last fix and the summed distances and
 * times into label texts. Lesen has to run first: it fills fix_ and summen, from which Label then
 * only formats. The sums stay in nautical miles, and the kilometre factor is applied to the
 * finished figure on each call. The two free functions at the end keep the chosen unit in the
 * settings file.
 */
#include "logbook/window/TagesStatistik.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "support/modHVX.h"

#include <cmath>

namespace zrm3logbuch {

namespace {

constexpr double kKmJeSm = 1.852;

// Joins three pairs of characters: "123456" with 0, 2, 4 and ":" gives "12:34:56". Positions past
// the end give empty pairs, so an empty text leaves just the two separators.
QString Gruppen(const QString& text, int a, int b, int c, const QString& trenner)
{
    return text.mid(a, 2) + trenner + text.mid(b, 2) + trenner + text.mid(c, 2);
}

// Seconds become hours, so 3 miles in 1800 seconds give 6. A time of zero gives 0 instead of a
// division by zero.
double Geschwindigkeit(double weg, double sekunden)
{
    return sekunden > 0 ? weg / (sekunden / 3600.0) : 0.0;
}

}  // namespace

QString TagesStatistik::BreitenText(const QString& breite)
{
    return breite.left(2) + QStringLiteral("° ") + breite.mid(2, 5) + QStringLiteral("' ");
}

// Longitudes carry three degree digits where latitudes carry two: "01005.5000" becomes "010°
// 05.50' ".
QString TagesStatistik::LaengenText(const QString& laenge)
{
    return laenge.left(3) + QStringLiteral("° ") + laenge.mid(3, 5) + QStringLiteral("' ");
}

TagesStatistik::Ergebnis TagesStatistik::Lesen(const modHVX::ConnectionPtr& conn, const QDate& tag)
{
    // Cleared before anything can fail, so after a read error or an empty day no label shows the
    // previous day's values.
    summen = {};
    berechnungOk = true;
    fix_ = {};
    modHVX::RecordsetPtr rs;
    const logdb::Filter f = logdb::TrackTagFilter(tag);
    if (!conn || !modHVX::ADO_Open_Recordset(conn, rs, QStringLiteral("GPRMC"), QStringLiteral("*"), f.text,
                                             logdb::kTrackOrder, true, f.werte))
        return Ergebnis::Lesefehler;
    if (rs->RecordCount() == 0)
        return Ergebnis::KeineDaten;
    // Both lambdas read the current row, so the recordset must be moved first. fix_ holds date and
    // time of the first fix at 0 and 1, of the last at 2 and 3, then the four position texts of
    // the first from 4 and of the last from 8.
    const auto fix = [&](int ab) {
        const QString datum = NullToEmpty(rs->Value(QStringLiteral("Datum")));
        const QString zeit = NullToEmpty(rs->Value(QStringLiteral("Uhrzeit")));
        fix_[ab] = Gruppen(datum, 0, 2, 4, QStringLiteral("."));
        fix_[ab + 1] = Gruppen(zeit, 0, 2, 4, QStringLiteral(":"));
    };
    const auto position = [&](int ab) {
        fix_[ab] = NullToEmpty(rs->Value(QStringLiteral("BreiteDir")));
        fix_[ab + 1] = BreitenText(NullToEmpty(rs->Value(QStringLiteral("Breite"))));
        fix_[ab + 2] = NullToEmpty(rs->Value(QStringLiteral("LaengeDir")));
        fix_[ab + 3] = LaengenText(NullToEmpty(rs->Value(QStringLiteral("Laenge"))));
    };
    rs->MoveFirst();
    fix(0);
    position(4);
    // A false result does not end the reading: the last fix is still taken and Gefuellt returned,
    // so a caller has to look at berechnungOk as well.
    berechnungOk = TrackStatistics(*rs, summen);
    rs->MoveLast();
    fix(2);
    position(8);
    return Ergebnis::Gefuellt;
}

QString TagesStatistik::Label(int i, Einheit einheit) const
{
    if (i < 0 || i >= kLabels)
        return {};
    if (i < 12)
        return fix_[i];
    const double faktor = einheit == Kilometer ? kKmJeSm : 1.0;
    const double weg[3] = {summen.dSegelWeg + summen.dMotorWeg, summen.dSegelWeg, summen.dMotorWeg};
    // The overall time includes the rest time, which lowers the overall average speed.
    const double zeit[3] = {double(summen.sSegelZeit) + summen.sMotorZeit + summen.sRuheZeit,
                            summen.sSegelZeit, summen.sMotorZeit};
    // Labels from 12 on come in threes of speed, distance and time. Label 16 gives group 1 and
    // remainder 1, the distance under sail.
    const int gruppe = (i - 12) / 3;
    switch ((i - 12) % 3) {
    case 0:
        return ZahlText(Geschwindigkeit(weg[gruppe], zeit[gruppe]) * faktor);
    case 1:
        return ZahlText(weg[gruppe] * faktor);
    default:
        return ZeitText(zeit[gruppe]);
    }
}

TagesStatistik::Einheit GespeicherteEinheit()
{
    if (!Global().cfg)
        return TagesStatistik::Seemeilen;
    const QString wert = modHVX::ReadIniString(Global().cfg->strIniDatei, QStringLiteral("Logbuch"),
                                               QStringLiteral("Einheit"), QStringLiteral("0"));
    return std::lround(LeadingNumber(wert)) == 1 ? TagesStatistik::Kilometer : TagesStatistik::Seemeilen;
}

// Writes 0 or 1, the form GespeicherteEinheit reads back. Without a configuration object the
// choice is not stored.
void EinheitSpeichern(TagesStatistik::Einheit einheit)
{
    if (Global().cfg)
        modHVX::WriteIniString(Global().cfg->strIniDatei, QStringLiteral("Logbuch"), QStringLiteral("Einheit"),
                               QString::number(int(einheit)));
}

}  // namespace zrm3logbuch
