/*
 * Turns coordinates and angles into display text, converts between angle conventions, and holds
 * small lookups for units and time zones. The northing and easting formatters choose by
 * coordinate-system code between a metre text and a degree-minute text; both degree-minute texts
 * run through one shared routine that picks the letter, carries and pads. The longitude difference
 * exists as a calculation and as an SQL expression, and the two have to agree. Nothing is kept
 * between calls, but the number texts follow the default locale at the moment of the call.
 */
#include "support/modZRMConst.h"

#include "support/modHVX.h"

#include <QFile>
#include <QLocale>

#include <cmath>

namespace modZRMConst {

namespace {

// The two values of pi the conversions have always used; stored coordinates and angles were
// computed with them, so they stay.
constexpr double kPi = 3.14159265359;
constexpr double kPiPolar = 3.141592654;
// Has to stay exactly half of kPiPolar, so that points on the y axis fit the angles beside them.
constexpr double kHalfPiPolar = 1.570796327;

QString localeNumber(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// Minutes with at least two integer digits and four decimals, in the locale's format.
QString minutesText(double minutes)
{
    QString text = localeNumber(minutes, 4);
    // The position of the decimal sign equals the count of integer digits: "6,0000" gives 1, so
    // one zero goes in front.
    const int point = text.indexOf(QLocale().decimalPoint());
    if (point >= 0 && point < 2)
        text.prepend(QString(2 - point, QLatin1Char('0')));
    return text;
}

QString degMin(double value, const QString& positive, const QString& negative, int degreeDigits)
{
    QString out = value >= 0 ? positive : negative;
    const double a = std::fabs(value);
    // Degrees are a 16-bit whole number; anything else cannot be shown.
    if (!std::isfinite(a) || a >= 32768.0)
        return out;
    int degrees = static_cast<int>(a);
    double minutes = (a - degrees) * 60.0;
    // The minutes would show as 60.00 at two decimals: carry them into the degrees.
    if (std::fabs(std::trunc(minutes * 100.0 + 0.5)) == 6000.0) {
        // 7.99995 leaves 59.997 minutes; 59.997 * 100 + 0.5 truncates to 6000, so the text reads 8
        // degrees and 0 minutes.
        degrees += 1;
        minutes = 0.0;
    }
    out += QString::number(degrees).rightJustified(degreeDigits, QLatin1Char('0'));
    out += QStringLiteral("° ");
    out += minutesText(minutes);
    out += QStringLiteral("' ");
    return out;
}

QString metres(const QString& prefix, double value)
{
    return prefix + localeNumber(std::fabs(value), 2);
}

}  // namespace

QString FormatNorthing(double value, int coordinateSystem)
{
    switch (coordinateSystem) {
    case 2:
    case 4: return metres(QStringLiteral("h "), value);
    case 6: return LatToDegMin(value);
    default: return QStringLiteral("  ####");
    }
}

QString FormatEasting(double value, int coordinateSystem)
{
    switch (coordinateSystem) {
    case 2:
    case 4: return metres(QStringLiteral("r "), value);
    case 6: return LonToDegMin(value);
    default: return QStringLiteral("  ####");
    }
}

QString LatToDegMin(double latitude)
{
    return degMin(latitude, QStringLiteral("N "), QStringLiteral("S "), 2);
}

QString LonToDegMin(double longitude)
{
    return degMin(longitude, QStringLiteral("E "), QStringLiteral("W "), 3);
}

double BearingFromDxDy(double dx, double dy)
{
    // Due east and due west are settled before the division by dy; an offset of 0, 0 comes out as
    // 270.
    if (dy == 0.0)
        return dx > 0.0 ? 90.0 : 270.0;
    // atan covers only -90 to 90, so the signs pick the quadrant: dx 1, dy -1 gives -45 + 180 =
    // 135, and dx -1, dy 1 gives -45 + 360 = 315.
    double b = std::atan(dx / dy) * 180.0 / kPi;
    if (dy < 0.0)
        b += 180.0;
    else if (dx < 0.0)
        b += 360.0;
    // A tiny westward offset north would otherwise round to exactly 360.
    if (b >= 360.0)
        b -= 360.0;
    return b;
}

// The angle runs from -90 to 270 degrees in radians, not from -180 to 180: (-1, -1) gives 45 + 180
// = 225 degrees.
void CartesianToPolar(double x, double y, double& radius, double& angle)
{
    radius = std::sqrt(x * x + y * y);
    if (radius == 0.0)
        angle = 0.0;
    else if (x != 0.0)
        angle = std::atan(y / x) + (x < 0.0 ? kPiPolar : 0.0);
    else
        angle = y > 0.0 ? kHalfPiPolar : -kHalfPiPolar;
}

double MathToCompass(double angle)
{
    // 180 (west) gives -90 and then 270. One correction is enough for angles above -630 and up to
    // 450.
    double a = 90.0 - angle;
    if (a < 0.0)
        a += 360.0;
    else if (a >= 360.0)
        a -= 360.0;
    return a;
}

double DegToRad(double degrees) { return degrees / 180.0 * kPi; }

double RadToDeg(double radians) { return radians / kPi * 180.0; }

bool ReadFileTitle(const QString& path, QString& title)
{
    title.clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4 + 50);
    if (head.size() < 4)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    // Lowest byte first, whatever the byte order of the machine: 0E F3 B3 06 is read as
    // 0x06B3F30E.
    const auto kind = static_cast<qint32>(static_cast<quint32>(b[0]) | (static_cast<quint32>(b[1]) << 8)
                                          | (static_cast<quint32>(b[2]) << 16)
                                          | (static_cast<quint32>(b[3]) << 24));
    bool known = false;
    for (const qint32 k : RouteFileKinds)
        known = known || kind == k;
    if (!known)
        return false;
    const QString text = modHVX::ReadFixedText(head.mid(4));
    // Only blanks are padding; other characters belong to the title.
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    title = text.mid(begin, end - begin);
    return true;
}

double LaengenDifferenz(double lg1, double lg2)
{
    double d = lg2 - lg1;
    if (!std::isfinite(d))
        return d;
    if (d > 180.0 || d < -180.0) {
        // fmod keeps the sign and drops whole turns: from -350 to 350 the difference 700 becomes
        // 340, then -20.
        d = std::fmod(d, 360.0);
        if (d > 180.0)
            d -= 360.0;
        else if (d < -180.0)
            d += 360.0;
    }
    return d;
}

QString LaengenDifferenzSql(const QString& lg1, const QString& lg2)
{
    // d - 360 * round(d / 360): unchanged within -180 .. 180, whole turns off outside.
    const QString d = QStringLiteral("((%2) - (%1))").arg(lg1, lg2);
    // The difference is inserted twice, so each operand appears twice; a numbered placeholder
    // still needs only one bound value. -359.9 rounds to -1 turn and gives 0.1.
    return QStringLiteral("(%1 - 360.0 * round(%1 / 360.0))").arg(d);
}

QString UnitName(int unitCode)
{
    switch (unitCode) {
    case EinheitSm: return QStringLiteral("sm");
    case EinheitKm: return QStringLiteral("km");
    case EinheitM: return QStringLiteral("m");
    default: return QString();
    }
}

QDateTime ApplyTimeZone(const QDateTime& time, int timeZoneCode)
{
    // addSecs carries over midnight: 23:30 UT becomes 00:30 of the next day in MEZ.
    switch (timeZoneCode) {
    case ZeitzoneMEZ: return time.addSecs(3600);
    case ZeitzoneMESZ: return time.addSecs(2 * 3600);
    default: return time;
    }
}

}  // namespace modZRMConst
