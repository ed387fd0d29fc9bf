#include "main/routes/RouteNumbers.h"

#include <QLocale>

#include <cmath>

namespace routes {

std::optional<double> ZahlImText(const QString& text)
{
    // Also read for stored figures shown in the lists ("54.1234" minutes), so one "." keeps
    // being a decimal mark here: a sign, digits and at most one "," or ".".
    const QString t = text.trimmed();
    QString plain;
    bool separator = false;
    bool digit = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('-') && i == 0) {
            plain += c;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (separator)
                return std::nullopt;
            separator = true;
            plain += QLatin1Char('.');
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    if (!digit)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v == 0.0 ? 0.0 : v;
}

}  // namespace routes
