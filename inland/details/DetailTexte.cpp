/*
 * Looks up window texts by number and recognises empty dates for the detail windows.
 */
#include "inland/details/DetailTexte.h"

#include "config/clsZRM3Cfg.h"
#include "inland/planning/modZRM3Kanal.h"

#include <QDateTime>

namespace zrm3kanal {

QString DetailText(const clsZRM3Cfg* cfg, const QString& strModul, qint32 lngID)
{
    if (cfg)
        return cfg->ResourceString(kLogName, strModul, lngID, QStringLiteral("x?x"));
    return clsZRM3Cfg::TextByNumber(lngID).value_or(QStringLiteral("?? ID=%1 ??").arg(lngID))
        .replace(QLatin1String("#p"), QLatin1String("\n"));
}

bool IstDatumNull(const QDateTime& datum)
{
    // The zero date is built in the value's own time spec, so local and UTC values both compare by
    // wall clock.
    return !datum.isValid() || datum == QDateTime(QDate(1899, 12, 30), QTime(0, 0), datum.timeSpec());
}

}  // namespace zrm3kanal
