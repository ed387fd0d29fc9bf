// The fields of the main window frmMain that its two sides share: the shell (set-up, menu,
// commands, standby, shut-down) and the navigation view (timers, position events, chart
// mouse, guidance). Both sides work on this one struct.
#pragma once

#include "main/shell/StartupHost.h"

#include <QString>

class clsZRM3Cfg;

namespace helmshell {

class IZRM3Kanal;

struct frmMainState {
    // Components whose events the window handles.
    clsZRM3Cfg* objConfig = nullptr;
    IZRM3Kanal* objKan = nullptr;
    MainWindowComponents komponenten;   // objGPS, objLog, objKWS

    qint32 lngWPNummerImmerSenden = -1;
    qint32 lngWPNummerZuletztGesendet = -1;
    bool blnErsteAktivierung = true;
    bool blnMenueGesperrt = true;
    bool blnFixEmpfangen = false;

    qint16 intBetriebsart = 0;   // 0 navigation, 1 planning
    qint16 intNavStatus = 0;     // 0 GPS, 1 dead reckoning, 3 replay, 4 no signal, 5 picking
    qint16 intKoordinatensystem = 6;
    bool blnNavHilfen = true;
    bool blnGPSFix = true;
    bool blnKoppelFix = false;
    bool blnFilmFix = false;
    bool blnDGPS = false;

    double dblPlanortLg = 0.0;
    double dblPlanortBg = 0.0;
    qint32 lngSollMassstab = 1000000;
    qint32 lngMassstab = 1000000;
    QString strReferenzkachel;
};

}  // namespace helmshell
