#include "main/shell/MenuCommands.h"

namespace helmshell {

const std::vector<MenuCommand>& MenuCommandTable()
{
    static const std::vector<MenuCommand> table = {
        {"cmdMob", 0, "Kanalinfo"},
        {"cmdStandby", 0, "Standby"},
        {"cmdEnde", 0, "Ende"},
    };
    return table;
}

std::optional<QString> CommandOfCell(const QString& button, int cell)
{
    // A press beside every cell (a button of one cell reports -1) counts as its cell 0.
    const int c = cell < 0 ? 0 : cell;
    for (const MenuCommand& m : MenuCommandTable())
        if (button == QLatin1String(m.button) && m.cell == c)
            return QString::fromLatin1(m.command);
    return std::nullopt;
}

}  // namespace helmshell
