/*
 * Formats numbers with a variable count of decimals and fetches the main window's numbered texts
 * from the configuration, falling back to a visible marker with the number.
 */
#include "main/navview/NavTools.h"

#include "config/clsZRM3Cfg.h"
#include "support/FormatWithDot.h"

#include <QLocale>

namespace helmnav {

QString FormatDecimals(double value, int minDecimals, int maxDecimals)
{
    QString pattern = QStringLiteral("0");
    if (maxDecimals > 0)
        pattern += QLatin1Char('.') + QString(maxDecimals, QLatin1Char('0'));
    QString text = modZRMConst::FormatWithDot(value, pattern);
    const int point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // Optional decimals ("#") are dropped when they are 0.
        int keep = text.size();
        while (keep > point + 1 + minDecimals && text[keep - 1] == QLatin1Char('0'))
            --keep;
        // With every decimal trimmed, the point goes too: 2.00 with 0 to 2 decimals becomes 2,
        // whereas 2.50 with 1 to 2 stops at 2.5.
        if (keep == point + 1)
            keep = point;
        text.truncate(keep);
        text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    return text;
}

QString FrmMainText(const helmshell::frmMainState& state, int number)
{
    if (state.objConfig)
        return state.objConfig->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmMain"),
                                               number, QStringLiteral("x?x"));
    return QStringLiteral("?? ID=%1 ??").arg(number);
}

}  // namespace helmnav
