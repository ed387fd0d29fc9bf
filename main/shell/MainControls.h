// The controls of the main window's menu column and panels, found by the names the window
// gives them ("cmdInfoFrms(1)", "pbPlandatenfeld(2)"), and the steps that build, place and
// colour them. The window creates them once; the layout, the texts and the menu state then
// address them by name, so each of those steps stays a table plus one loop.
#pragma once

#include "main/shell/MainLayout.h"
#include "support/controls/OleColor.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <vector>

class QLabel;

namespace helmui {
class fpBtn;
class PictureBox;
class PressButton;
}  // namespace helmui

namespace helmshell {

class ucJobStatus;

class MainControls {
public:
    // Registers a control under its name (the widget's object name is set to it as well).
    void add(const QString& name, QWidget* w);

    QWidget* widget(const QString& name) const;
    helmui::fpBtn* button(const QString& name) const;       // FarPoint buttons only
    helmui::PressButton* pad(const QString& name) const;    // press-and-hold buttons only
    QLabel* label(const QString& name) const;
    ucJobStatus* jobStatus() const;

    // Names in the order they were added.
    const std::vector<QString>& names() const { return order_; }

private:
    std::map<QString, QPointer<QWidget>> byName_;
    std::vector<QString> order_;
};

// The controls of the menu column in the order of its table: the FarPoint buttons, the
// press-and-hold pads `cmdPlanort` and `pb3d`, the label `lblTopinfo` and the job-status
// control `ucJobStatus`.
struct MenuColumnEntry {
    const char* name;
    enum Kind { Button, Pad, Label, JobStatus } kind;
};
const std::vector<MenuColumnEntry>& MenuColumnEntries();

// The frame of the main window inside `window`: the chart window with its GPS-signal box, the
// menu column with every button, the info box and the panels, all registered in `controls`.
struct MainWindowFrame {
    helmui::PictureBox* pbKarte = nullptr;
    helmui::PictureBox* pbMenu = nullptr;
    helmui::PictureBox* pbGPSInfo = nullptr;
    QLabel* lblGPSInfo = nullptr;
};
MainWindowFrame CreateMainWindowFrame(QWidget* window, MainControls& controls);

// Creates every control of the menu column as a hidden child of `pbMenu` and registers it,
// with `pbMenu` itself under "pbMenu". The buttons get no cells yet (ApplyMainLayout).
void CreateMenuColumn(QWidget* pbMenu, MainControls& controls);

// Creates the menu info box `pbMenueInfo` with its label `lblMenueinfo` (bold, word wrap,
// transparent) as a hidden child of the chart window, and registers the chart window under
// "pbKarte".
void CreateMenuInfoBox(QWidget* pbKarte, MainControls& controls);

// Marks a label that is drawn without a background of its own (property "BackStyle" = 0); the
// colour theme's window formatting leaves such labels unfilled.
void MarkTransparent(QWidget* w);

// Places every registered control that the layout names, then gives each button its cell grid
// (SetupButtonCellGrid with the client-application code; CellConfig for the pads): each button
// is sized first, since the grid divides its current size. The job-status control gets the
// configuration object through the caller (ucJobStatus::setConfig) and stays hidden.
void ApplyMainLayout(const MainLayout& layout, MainControls& controls, int clientApp);

// Gives every FarPoint button and every press-and-hold button inside `window` (the job-status
// control's own button excepted) the back colour, for the whole button and each cell, and the
// menu column, the dead-reckoning panel and the chart-datum warning the same background.
void SetButtonColours(QWidget* window, const MainControls& controls, helmui::OleColor colour);

}  // namespace helmshell
