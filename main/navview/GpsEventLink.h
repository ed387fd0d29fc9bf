// Joins the GPS component's four events to the window's position events: both fix events carry
// the 20 values of a navigation record, the two status events their flag (and signal type).
#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

namespace helmnav {

class NavPositionEvents;

// Connects the events of the component's event source (the GPS component itself) for as long
// as `context` lives. A receiver status goes to `onGpsStatus` when it is given (the window adds
// its menu state), else straight to the position events. False when the source is no GPS
// component of this build.
bool ConnectGpsEvents(QObject* source, NavPositionEvents& events, QObject* context,
                      std::function<void(bool, qint16)> onGpsStatus = {});

}  // namespace helmnav
