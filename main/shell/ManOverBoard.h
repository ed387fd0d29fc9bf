// The man-over-board point: the M key (or the command "MOB") makes the boat's last known
// position the active waypoint at once, stores it under the reserved waypoint number 0 and
// shows the course pilot, so that guidance back to it starts on the next navigation update.
//
// Where the point goes: while dead reckoning runs, the dead-reckoning position; otherwise the
// last GPS fix, also when the signal has been lost since or the last record is not valid (the
// last known position is what the skipper needs then); a dead-reckoning position of earlier
// counts when no fix was ever received. Only when no position was ever known does it fall back
// to the plan location (the centre of the chart field loaded last). Refused in planning mode
// and during a replay, whose positions are not the boat's.
//
// The key: a plain M (no Shift, Ctrl, Alt or Meta) released while no text field has the
// keyboard focus; Ctrl+F7 (Ctrl alone) opens the GPS component's NMEA protocol window.
#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

#include <functional>
#include <optional>

class QWidget;
class clsZRM3Cfg;

namespace helmshell {

struct GeoPoint {
    double lg = 0.0;  // longitude, WGS 84 degrees
    double bg = 0.0;  // latitude
};

struct MobInputs {
    bool blnInMob = false;     // a point is being stored right now
    int intBetriebsart = 0;    // 0 navigation, 1 planning
    int intNavStatus = 0;      // 0 GPS, 1 dead reckoning, 3 replay, 4 no signal, 5 picking
    std::optional<GeoPoint> lastGpsFix;     // the last valid GPS fix since start
    std::optional<GeoPoint> deadReckoning;  // the last dead-reckoning position since start
    GeoPoint planort;                       // dblPlanortLg / dblPlanortBg
};

struct MobDecision {
    enum Source { Refused, DeadReckoning, GpsFix, Planort };
    enum Refusal { NotRefused, Busy, Planning, Replay };
    Source source = Refused;
    Refusal refusal = NotRefused;
    GeoPoint position;
    bool set() const { return source != Refused; }
};

MobDecision DecideMob(const MobInputs& in);

// The waypoint side of the operation (the main window's oWegpunkt and course pilot).
class IMobTarget {
public:
    virtual ~IMobTarget() = default;
    // Replaces the active waypoint.
    virtual bool SetPoint(double lg, double bg, const QString& name) = 0;
    // Stores it: the name, catalogue number 0, the chart-field text and the man-over-board flag.
    virtual bool Save(const QString& name, int katalogNr, const QString& kartenfeld,
                      bool mob) = 0;
    virtual void ShowCoursePilot() = 0;
    // The point could not be stored (a full disk, a database that may not be written): says so;
    // the point and the guidance to it stay, in memory.
    virtual void NotStored() = 0;
};

// Runs the operation with its guard: a second request while the first one is being stored
// (its database write lets window messages through) is ignored and does not clear the guard.
class MobController {
public:
    // Decides and, when a point is to be set, sets, stores and shows it. The decision is
    // returned. A point that cannot be set ends the operation; one that is set but cannot be
    // stored is guided to all the same, and the failure is said after the course pilot shows.
    MobDecision Run(MobInputs in, IMobTarget& target, const QString& name);
    bool InMob() const { return inMob_; }

private:
    bool inMob_ = false;
};

// The name of the man-over-board waypoint (text 1 "Anker / MOB").
QString MobName(const clsZRM3Cfg& cfg);

// Key rules of the main window (Qt key codes and modifiers). The M key counts on its release;
// the releases a held key repeats do not count, so holding M stores the point once.
bool IsMobKey(int qtKey, Qt::KeyboardModifiers mods, const QWidget* focusWidget,
              bool autoRepeat = false);
bool IsProtocolKey(int qtKey, Qt::KeyboardModifiers mods);
// Whether a widget takes typed text (line and text edits, spin and date boxes, editable combo
// boxes); keys typed there belong to the field.
bool TakesTextInput(const QWidget* w);

}  // namespace helmshell
