// What a press on a menu button hands on: for every (button, cell) the command it sends and how
// the cell behaves (sends once and is released, stays pressed while its click action is in
// force, is only released). Every press goes through one place, the dispatcher.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace helmshell {

enum class CellRule {
    Send,             // sends on every press (one-cell and two-state buttons, cell pads)
    SendRelease,      // pressed: sends, then the cell is released
    SendStay,         // pressed: sends and stays pressed; the next press releases it
    ReleaseOnly,      // sends nothing; the cell is released
    ReleaseThenSend,  // pressed: released first, then sends
};

// The click action a release of the button's cells clears.
enum class CellAction { None, Route, Waypoint, Bearing };

struct MenuCommand {
    const char* button;
    int cell;              // the clicked cell; -1 for a button of one cell (any press)
    const char* command;   // null for a cell that only is released
    CellRule rule;
    CellAction clears = CellAction::None;   // a release of this cell clears the action
};

// Every wired (button, cell) of the menu column.
const std::vector<MenuCommand>& MenuCommandTable();

// What a press does: the command to send (none for a cell without one), whether the cell is
// released before or after it, and which click action the release clears.
struct PressOutcome {
    std::optional<QString> command;
    bool releaseBefore = false;
    bool releaseAfter = false;
    CellAction clears = CellAction::None;
};

// The outcome of a press on `button` at `cell`; `cellPressed` is the pressed state of the
// cell after the press (two-state cells toggle).
PressOutcome OnButtonPress(const QString& button, int cell, bool cellPressed);

// The command of a button's clicked cell; nothing for a cell without one.
std::optional<QString> CommandOfCell(const QString& button, int cell);

// The plan-location pad's step: the auto-repeat factor, at most 30.
double PlanortStep(double factor);

}  // namespace helmshell
