// What the menu commands need of the main window besides its fields: the window's controls,
// its messages, its menu state, the navigation view's refreshes and the windows of the route
// dialogs and panels. frmMain implements it; the tests record it.
#pragma once

#include "main/shell/StartupHost.h"

#include <QString>

class QWidget;

#include <optional>
#include <vector>

namespace helmshell {

class ICommandHost {
public:
    virtual ~ICommandHost() = default;

    // Millisecond tick count (the chart-load requests are due relative to it).
    virtual qint32 nowTick() = 0;
    // One pass of the message pump.
    virtual void doEvents() = 0;
    virtual void updateMenuState() = 0;
    // The navigation view's refreshes of the common tail and of the commands.
    virtual void updatePlanFields() = 0;
    virtual void updateInstrumentVisibility() = 0;
    virtual void updateNavigation() = 0;
    virtual void updateKanalInfo(double lg, double bg) = 0;
    virtual void updateCrossBearing() = 0;
    // The dead-reckoning panel: its end handler and the refresh of its pad.
    virtual void koppelNavEnde() = 0;
    virtual void refreshKoppelPad() = 0;
    // The handler of the inland planning window's close event.
    virtual void kanalRoutenPlanungClose() = 0;
    // The waterway points of the displayed inland route; false when there is none.
    virtual bool snapRouteToWaterway(std::vector<qint32>& punkte) = 0;

    // A numbered text of the main window in a message box.
    virtual void message(MsgIcon icon, int textNr) = 0;
    // A line in the program's log.
    virtual void log(const QString& text) = 0;

    // The window and its controls by name ("frmMain" is the window itself).
    virtual void setVisible(const QString& control, bool visible) = 0;
    virtual bool isVisible(const QString& control) = 0;
    virtual void setEnabled(const QString& control, bool enabled) = 0;
    virtual void raise(const QString& control) = 0;
    virtual void setCaption(const QString& control, const QString& text,
                            std::optional<quint32> rgb = std::nullopt) = 0;
    // A button's pressed state (the button as a whole, or its selected cell).
    virtual bool pressed(const QString& button) = 0;
    virtual void setPressed(const QString& button, bool value) = 0;
    // Releases every cell of the button.
    virtual void clearButtonCells(const QString& button) = 0;
    // The cross-bearing panel's "restart from the fix" tick box.
    virtual bool crossBearingRestart() = 0;
    // The chart window (the no-signal notice is drawn into it).
    virtual QWidget* chartWindow() = 0;
    // The main window's left, top, inner width and height in pixels.
    virtual void windowRect(int& x, int& y, int& w, int& h) = 0;

    // The commands of other parts of the window.
    virtual void quitQuestion() = 0;       // "Ende" in navigation with nothing open
    virtual void standbyCommand() = 0;     // "Standby"
    virtual bool standby(std::optional<bool> on) = 0;
    virtual void mob() = 0;                // "MOB"
    virtual void shutdownProgram() = 0;
    // The program is on its way to its end: no further command runs.
    virtual bool ending() = 0;
};

}  // namespace helmshell
