// The main window: a borderless window over the whole screen with the chart window on the
// left and the menu column on the right. The shell side (this class) sets it up and drives it;
// the navigation view's side works on the same fields (frmMainState).
#pragma once

#include "main/navview/frmMainNavView.h"
#include "main/shell/StartupHost.h"
#include "main/shell/frmMainState.h"

#include <QWidget>

class QLabel;

namespace helmshell {

class frmMain : public QWidget, public IMainWindowStart {
    Q_OBJECT
public:
    static constexpr int kMenuWidth = 148;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // IMainWindowStart
    void Load() override;
    void Load_Init(modZRM3& modul) override;
    void Show() override;
    MainWindowComponents& Komponenten() override { return state.komponenten; }

    // Brings the window to the front (a later start of the program asks for it).
    void Aktivieren();

    frmMainState state;
    helmnav::frmMainNavView navView{state};

    QWidget* pbKarte = nullptr;
    QWidget* pbMenu = nullptr;
    QWidget* pbGPSInfo = nullptr;
    QLabel* lblGPSInfo = nullptr;

signals:
    // The first activation happened (the periodic timers start here).
    void ersteAktivierung();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Activate();
    void placeFrame();
};

}  // namespace helmshell
