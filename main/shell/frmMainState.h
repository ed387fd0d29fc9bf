// The fields of the main window frmMain that its two sides share: the shell (set-up, menu,
// commands, standby, shut-down) and the navigation view (timers, position events, chart
// mouse, guidance). Both sides work on this one struct.
#pragma once

#include "main/routes/interfaces/IRouteShell.h"
#include "main/shell/StartupHost.h"
#include "support/Database.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class clsZRM3Cfg;

namespace helmshell {

class IZRM3Kanal;
class IKartenautomat;

// The window's copy of the last processed fix, field for field as the GPS component delivers
// it. The fields after strStatus are written by valid fixes ("A") only.
struct NavDaten {
    QDateTime datDatumZeit;
    double dblBreite = 0.0;
    double dblLaenge = 0.0;
    QString strStatus = QStringLiteral("V");   // "A" valid, "V" not valid, "" after silence
    double dblKueg = 0.0;
    double dblVueg = 0.0;
    double dblMagnVar = 0.0;
    double dblHDOP = 0.0;
    double dblHoehe = 0.0;
    QString strWindStatus;
    double dblWindv = 0.0;      // m/s
    QString strWindvUnit;
    double dblWindDir = 0.0;
    QString strWindRef;
    double dblTiefe = 0.0;      // metres
    double dblVdWasser = 0.0;   // knots through the water
    double dblSWR = 0.0;        // apparent wind direction
    double dblSWG = 0.0;        // apparent wind speed
    double dblWWG = 0.0;        // true wind speed
    double dblWWR = 0.0;        // true wind direction
};

// What the wind instrument keeps of its own settings while the program runs: the user can
// enlarge it and change its digits on the instrument; the shut-down stores both.
struct WindInstrument {
    qint32 left = 0;
    qint32 top = 0;
    qint32 size = 100;      // UC_Size: width in pixels
    qint16 fontSize = 6;    // Font_Size
    qint16 zeigerBorder = 0;
    bool visible = false;
};

struct frmMainState {
    // Components whose events the window handles.
    clsZRM3Cfg* objConfig = nullptr;
    IZRM3Kanal* objKan = nullptr;
    IKartenautomat* objKartenautomat = nullptr;   // held by the start-up module
    MainWindowComponents komponenten;   // objGPS, objLog, objKWS

    // Route and waypoint objects of the window (null while this build has none).
    std::unique_ptr<IRoute> oRouteSee;
    std::unique_ptr<IRoute> oRouteKanal;
    std::unique_ptr<IWegpunkt> oWegpunkt;
    modHVX::ConnectionPtr conWPundRoutenDB;

    qint32 lngWPNummerImmerSenden = -1;
    qint32 lngWPNummerZuletztGesendet = -1;
    bool blnErsteAktivierung = true;
    bool blnMenueGesperrt = true;
    bool blnFixEmpfangen = false;
    bool blnStandbyAktiv = false;

    qint16 intBetriebsart = 0;   // 0 navigation, 1 planning
    qint16 intNavStatus = 0;     // 0 GPS, 1 dead reckoning, 3 replay, 4 no signal, 5 picking
    qint16 intPlanModus = 0;     // 0 menu, 1 bearing, 2 waypoint, 3 route, 4 inland point pick
    qint16 intKoordinatensystem = 6;
    bool blnSchatztruheMenue = false;
    bool blnReferenzSchiff = false;
    bool blnNavHilfen = true;
    bool blnRoutenInfo = false;  // the route-edit panel is wanted (written with the menu state)
    bool blnGPSFix = true;
    bool blnKoppelFix = false;
    bool blnFilmFix = false;
    bool blnDGPS = false;
    NavDaten udtNavDaten;

    // The boat's last known positions since start (the man-over-board point goes there).
    std::optional<std::pair<double, double>> letzterGpsFix;       // longitude, latitude
    std::optional<std::pair<double, double>> letzteKoppelPosition;
    // The position of the last valid fix of any source; the chart load falls back to it.
    double dblLetzteLg = 0.0;
    double dblLetzteBg = 0.0;
    bool blnLetztePosGueltig = false;
    // The chart has a position to follow (fixes set it; the chart load writes it too).
    bool blnPositionBekannt = true;

    double dblPlanortLg = 0.0;
    double dblPlanortBg = 0.0;
    qint32 lngSollMassstab = 1000000;
    qint32 lngMassstab = 1000000;
    QString strReferenzkachel;

    WindInstrument ucWindlupe;

    // What the menu commands share (the next chart click's action, the panels, the busy marks).
    bool blnPlanortGueltig = true;   // the plan location holds a usable position
    bool blnKartenKlick = false;     // a click on the chart is being handled
    qint16 intRoutenAktion = 0;      // 0 nothing, 1 move, 2 append, 3 delete, 4 insert
    qint16 intWegpunktAktion = 0;    // 1: the next chart click sets the waypoint
    qint16 intPeilungAktion = 0;     // 1: the next chart click sets the bearing line
    bool blnKreuzpeilung = false;    // the cross-bearing panel is on
    qint16 intKreuzpeilungBusy = 0;  // busy marks of the cross-bearing button and the pad
    qint16 intPlanortBusy = 0;

    // The manual bearing line the guidance follows without waypoint or route.
    struct BearingLine {
        bool active = false;
        double rwK = -1.0;
        double lg = -1.0;
        double bg = -1.0;
    } peilungslinie;
    void SetBearingLineParams(bool active, double rwK, double lg, double bg)
    {
        peilungslinie = {active, rwK, lg, bg};
    }

    // The cross bearing: two bearings (position, taken, angle) and the intersection fix.
    struct CrossBearing {
        bool genommen[2] = {false, false};
        double winkel[2] = {180.0, 180.0};
        bool fixGueltig = false;
        double fixLg = 0.0;
        double fixBg = 0.0;
    } kreuzpeilung;
};

}  // namespace helmshell
