// What a route or waypoint object takes from the program when it is made: the configuration
// object (course-line colour and width, texts), the chart automat (leg geometry, length unit),
// its track, and the two questions it may put to the user. Tests hand in fakes and answers.
#pragma once

#include "chartautomat/interfaces/ITrack.h"

#include <QString>

#include <functional>
#include <memory>

class clsZRM3Cfg;
namespace helmshell {
class IKartenautomat;
}

namespace routes {

struct RouteObjectEnv {
    clsZRM3Cfg* cfg = nullptr;            // may be null: colour and width 0, texts by default
    helmshell::IKartenautomat* ka = nullptr;        // may be null: the track's own leg geometry is used
    // The track of the object; null makes a clsTrack on the automat's published binding.
    std::function<std::unique_ptr<ITrack>()> makeTrack;
    // A question with Yes and No; true for Yes. Unset: No.
    std::function<bool(const QString& title, const QString& text)> askYesNo;
    // A warning message box. Unset: nothing is shown.
    std::function<void(const QString& title, const QString& text)> warn;
    // A message box with its icon (a QMessageBox::Icon value), the configuration object's
    // message routing. Unset: nothing is shown.
    std::function<void(int icon, const QString& title, const QString& text)> message;
};

// The text lngID of the configuration object (the default when there is none).
QString RouteText(const RouteObjectEnv& env, int id, const QString& fallback);
// The object's track: env.makeTrack's, else a clsTrack on the automat's published binding.
std::unique_ptr<ITrack> MakeTrack(const RouteObjectEnv& env);

}  // namespace routes
