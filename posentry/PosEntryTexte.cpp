#include "posentry/PosEntryTexte.h"

#include "config/clsZRM3Cfg.h"

namespace modPosEntry {

QString PosEntryText(const clsZRM3Cfg* cfg, const QString& fenster, int nummer)
{
    QString t;
    if (cfg) {
        t = cfg->ResourceString(QStringLiteral("PosEntry"), fenster, nummer, QStringLiteral("x?x"));
    } else {
        // A window not yet handed its configuration object shows the texts of the first
        // language of the same table.
        t = clsZRM3Cfg::TextByNumber(nummer).value_or(QStringLiteral("?? ID=%1 ??").arg(nummer));
        t.replace(QStringLiteral("#p"), QStringLiteral("\n"));
    }
    // Qt's widgets break lines at "\n" alone.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

}  // namespace modPosEntry
