// The shut-down window: a small fixed frame without buttons or task-bar entry, centred on the
// screen, with "Programm wird beendet ..." over a progress bar that runs once from 0 to 100 in
// steps of 5 (40 ms each) while the program ends.
#pragma once

#include "main/shell/StartupHost.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class clsZRM3Cfg;

namespace helmshell {

class frmBeenden : public QWidget, public IShutdownScreen {
    Q_OBJECT
public:
    // The waits of the progress go through `ui`; `cfg` gives the text and the background (both
    // may be null: the default wording and colours).
    frmBeenden(IStartupUi* ui, const clsZRM3Cfg* cfg, QWidget* parent = nullptr);

    void Show() override;
    // Runs the progress once per process; a call while it runs, or later, returns at once.
    void ShowProgress() override;

    QLabel* lblInfo = nullptr;
    QProgressBar* progBar = nullptr;

    // Whether the progress has run in this process.
    static bool laeuftSchon();

private:
    IStartupUi* ui_;
};

}  // namespace helmshell
