/*
 * Turns logbook positions into text and back, measures flat-earth steps between fixes and sums a
 * day's track into sailing, motoring and resting shares. For the sums, each row's direction and
 * digit columns are joined into one position text, read by the leading-number parser, and the
 * resulting points go pairwise through the flat-earth step. The functions hold no state of their
 * own; only the recordset and the sums passed in change. Unreadable numbers become 0 instead of
 * errors, so a failure is reported only through the track sums' return value.
 */
#include "logbook/engine/modLogTool.h"

#include "support/NmeaText.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "support/Database.h"
#include "support/FormatWithDot.h"
#include "support/modZRMConst.h"

#include <QLocale>

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zrm3logbuch {

namespace {
constexpr double kPi = 3.14159265359;
constexpr double kMeterJeSm = 1852.0;
}  // namespace

void FlatDistanceNm(const typPosition& from, const typPosition& to, double& dx, double& dy)
{
    const double c = std::cos(((to.dBreite + from.dBreite) / 2) / 180 * kPi);
    // A degree of longitude shrinks with the cosine of the latitude: at a mean latitude of 60
    // degrees a difference of 1 degree gives 60 * 0.5 = 30 miles east.
    dx = modZRMConst::LaengenDifferenz(from.dLaenge, to.dLaenge) * 60 * c;
    dy = (to.dBreite - from.dBreite) * 60;
}

double FlatDistanceMeter(const typPosition& from, const typPosition& to)
{
    double dx = 0, dy = 0;
    FlatDistanceNm(from, to, dx, dy);
    return std::sqrt(dx * dx + dy * dy) * kMeterJeSm;
}

QString LatToText(double latitude) { return modZRMConst::NmeaLatitudeText(latitude); }

QString LonToText(double longitude) { return modZRMConst::NmeaLongitudeText(longitude); }

double LeadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    QString number;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number += text.at(i++);
    bool point = false;
    bool digits = false;
    // Stops at the first character that does not fit, so "-12.5kn" gives -12.5 and "1.2.3" gives
    // 1.2.
    for (; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            number += ch;
            digits = true;
        } else if (ch == QLatin1Char('.') && !point) {
            number += ch;
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point has been collected by now but is no number.
    if (!digits)
        return 0;
    bool ok = false;
    const double v = number.toDouble(&ok);  // QString::toDouble is locale-independent
    return ok && std::isfinite(v) ? v : 0;
}

namespace {
// Skips the direction letter, then cuts fixed widths: "N5330.1234" with 2 degree digits gives 53
// and 30.1234, so 53 + 30.1234 / 60 = 53.50206. A text that is too short yields empty pieces,
// which count as 0.
double positionFromText(const QString& text, int degreeDigits, QChar negative)
{
    const double degrees = LeadingNumber(text.mid(1, degreeDigits));
    const double minutes = LeadingNumber(text.mid(1 + degreeDigits, 7));
    const double value = degrees + minutes / 60;
    if (!std::isfinite(value))
        return 0;
    return !text.isEmpty() && text.at(0) == negative ? -value : value;
}
}  // namespace

double LatFromText(const QString& text) { return positionFromText(text, 2, QLatin1Char('S')); }

double LonFromText(const QString& text) { return positionFromText(text, 3, QLatin1Char('W')); }

QString NullToEmpty(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return modHVX::FieldText(value);
}

void SizeFormPixels(QWidget* window, int width, int height)
{
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // resize() sets the size without the frame, so the frame's share is taken off first: a frame
    // 16 pixels wider than the inside turns a width of 1000 into 984.
    window->resize(qMax(0, width - (frame.width() - inner.width())),
                   qMax(0, height - (frame.height() - inner.height())));
}

}  // namespace zrm3logbuch

namespace zrm3logbuch {

namespace {

// The direction must stand in front because the parser skips exactly one character: "S" and
// "3330.0000" become -33.5.
typPosition ZeilenPosition(const modHVX::Recordset& rs)
{
    typPosition p;
    p.dBreite = LatFromText(NullToEmpty(rs.Value(QStringLiteral("BreiteDir"))) +
                            NullToEmpty(rs.Value(QStringLiteral("Breite"))));
    p.dLaenge = LonFromText(NullToEmpty(rs.Value(QStringLiteral("LaengeDir"))) +
                            NullToEmpty(rs.Value(QStringLiteral("Laenge"))));
    return p;
}

// The row's TimeStamp; invalid when it cannot be read.
QDateTime ZeilenZeit(const modHVX::Recordset& rs)
{
    return logdb::ZeitpunktAusText(rs.Value(QStringLiteral("TimeStamp")).toString());
}

}  // namespace

bool TrackStatistics(modHVX::Recordset& rs, TrackSummen& s)
{
    rs.MoveFirst();
    if (rs.Eof())
        return false;
    // The first row is also its own predecessor, so the first pass adds zero but still checks that
    // the row is readable.
    QDateTime t0 = ZeilenZeit(rs);
    typPosition p0 = ZeilenPosition(rs);
    QVariant a0 = rs.Value(QStringLiteral("Art"));
    while (!rs.Eof()) {
        const QVariant art = rs.Value(QStringLiteral("Art"));
        const QDateTime t = ZeilenZeit(rs);
        if (!t.isValid() || !t0.isValid() || art.isNull() || a0.isNull())
            return false;
        // Kept in a variable because the mark is needed after MoveNext, when rs already stands on
        // the next row.
        const qint16 k = static_cast<qint16>(rs.Value(QStringLiteral("TrackKennung")).toInt());
        const typPosition p = ZeilenPosition(rs);
        double dx = 0, dy = 0;
        FlatDistanceNm(p0, p, dx, dy);
        const double d = std::sqrt(dx * dx + dy * dy);
        const float dt = static_cast<float>(std::max<qint64>(0, t0.msecsTo(t)) / 1000.0);
        const QString vorher = a0.toString();
        if (vorher.size() == 1) {
            // The leg into a berth ("M/L") still ran under motor.
            if (art.toString().startsWith(QLatin1Char('M'))) {
                s.dMotorWeg += d;
                s.sMotorZeit += dt;
            } else {
                s.dSegelWeg += d;
                s.sSegelZeit += dt;
            }
        } else {
            // The kind has a suffix such as "M/A", so the distance d is dropped and only the time
            // counts.
            s.sRuheZeit += dt;
        }
        a0 = art;
        p0 = p;
        t0 = t;
        rs.MoveNext();
        if (k == -1) {
            while (!rs.Eof() && rs.Value(QStringLiteral("TrackKennung")).toInt() != 1)
                rs.MoveNext();
            if (rs.Eof())
                break;
            // The new run starts with itself as predecessor; otherwise the gap between two
            // recordings, say 10:00 to 14:00, would count as travel.
            t0 = ZeilenZeit(rs);
            p0 = ZeilenPosition(rs);
            a0 = rs.Value(QStringLiteral("Art"));
        }
    }
    return true;
}

QString ZeitText(double sekunden)
{
    // Negative input becomes "0:00:00"; hours are not wrapped at a day, so 90000 s gives
    // "25:00:00".
    const qint64 t = std::max<qint64>(0, std::llround(sekunden));
    return QStringLiteral("%1:%2:%3")
        .arg(t / 3600)
        .arg((t % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(t % 60, 2, 10, QLatin1Char('0'));
}

QString ZahlText(double wert, const QString& muster)
{
    QString text = modZRMConst::FormatWithDot(wert, muster);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

}  // namespace zrm3logbuch
