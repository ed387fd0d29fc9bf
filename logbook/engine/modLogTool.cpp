#include "logbook/engine/modLogTool.h"

#include "support/NmeaText.h"
#include "support/Database.h"

#include <QWidget>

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
    dx = (to.dLaenge - from.dLaenge) * 60 * c;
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
    if (!digits)
        return 0;
    bool ok = false;
    const double v = number.toDouble(&ok);  // QString::toDouble is locale-independent
    return ok && std::isfinite(v) ? v : 0;
}

namespace {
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
    window->resize(qMax(0, width - (frame.width() - inner.width())),
                   qMax(0, height - (frame.height() - inner.height())));
}

}  // namespace zrm3logbuch
