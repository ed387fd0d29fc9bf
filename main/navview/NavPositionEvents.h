// The window's position events: receiver fixes, dead-reckoning and replay fixes and the two
// status events. It keeps the navigation state (which source is followed), the navigation
// record, the no-signal display and requests the chart to follow the boat.
#pragma once

#include "main/shell/frmMainState.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace helmnav {

class frmMainNavView;

// What the window around these handlers provides; every entry may stay empty.
struct NavEventHooks {
    std::function<bool()> standby;              // the window rests
    std::function<qint32()> tickCount;          // millisecond tick count for chart requests
    std::function<void()> enableMenu;           // frees the menu column
    std::function<void()> updateNavigation;
    std::function<void()> updateInstrumentVisibility;
    std::function<void()> changeDistanz;        // distance rings recomputed
    std::function<void(const helmshell::NavDaten&)> windRefresh;
    std::function<void(const QString&)> coursePilotStatus;
    std::function<void(const QString&, const QColor&)> gpsInfoLabel;
    std::function<void(bool)> showGpsInfo;      // the status panel on the chart
    QWidget* chartWindow = nullptr;
};

class NavPositionEvents {
public:
    NavPositionEvents(helmshell::frmMainState& state, frmMainNavView& nav)
        : state_(state), nav_(nav)
    {
    }
    NavEventHooks& hooks() { return hooks_; }

    // A receiver fix (processed in state 0 only); its time is shifted by the time zone.
    void objGPS_GPSDaten(const helmshell::NavDaten& fix);
    // A dead-reckoning or replay fix (processed in states 1 and 3 only), time as received.
    void objGPS_KNDaten(const helmshell::NavDaten& fix);
    // The receiver delivers (true) or has been silent (false); signal type 0 none, 1 GPS,
    // 2 DGPS, higher the receiver's fix quality, negative an error.
    void objGPS_GPSDatenStatus(bool blnNeuerStatus, qint16 intSignal);
    void objGPS_KNDatenStatus(bool blnNeuerStatus);

private:
    void storeFix(const helmshell::NavDaten& fix, const QDateTime& zeit, qint16 navDatenTyp);
    void OnNewPosition(bool blnChanged, bool blnSpeedChanged);
    bool menuAndStandby();
    void requestFollow(bool withPosition);
    void call(const std::function<void()>& f) const
    {
        if (f)
            f();
    }
    qint32 tick() const;

    helmshell::frmMainState& state_;
    frmMainNavView& nav_;
    NavEventHooks hooks_;
};

}  // namespace helmnav
