// What a press on a menu button hands on: the command of the pressed cell, for every button
// cell that is wired so far. Every press goes through one place, frmMain::ExecuteCommand,
// which runs the commands this build has and logs the others.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace helmshell {

struct MenuCommand {
    const char* button;
    int cell;            // the clicked cell; a button of one cell is cell 0
    const char* command;
};

// The wired cells: the top button (the inland information system), standby and quit.
const std::vector<MenuCommand>& MenuCommandTable();

// The command of a button's clicked cell; nothing for a cell without one.
std::optional<QString> CommandOfCell(const QString& button, int cell);

}  // namespace helmshell
