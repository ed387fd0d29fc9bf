// What the logbook window opens but does not hold itself: the entry dialogs, the statistics and
// the printout (registered by the window's second part), and the replay start dialog, the
// replay start and the service dialog of the logbook engine. An empty entry does nothing: the
// window then goes on as if the dialog had been closed without a change.
#pragma once

#include <QDateTime>

#include <functional>
#include <optional>

namespace zrm3logbuch {

class clsZRM3Logbuch;
class frmLogbuch;

struct LogbuchEintragFabrik {
    // The nautical and weather entry dialogs, modal; id -1 asks for a new entry.
    std::function<void(clsZRM3Logbuch&, qint64 id)> nautik;
    std::function<void(clsZRM3Logbuch&, qint64 id)> wetter;
    // The day statistics, modal when the day holds a track.
    std::function<void(clsZRM3Logbuch&)> statistik;
    // Prints the day shown in the window.
    std::function<void(frmLogbuch&, clsZRM3Logbuch&)> drucken;

    // The replay start dialog, modal: the chosen start time after OK, nothing after closing.
    std::function<std::optional<QDateTime>(clsZRM3Logbuch&)> filmStartDialog;
    // The engine's replay start; true when the replay runs.
    std::function<bool(clsZRM3Logbuch&, const QDateTime&)> filmStarten;
    // The logbook file service dialog, modal.
    std::function<void(clsZRM3Logbuch&)> service;
};

// The one set of the library, filled when the library loads.
LogbuchEintragFabrik& LogbuchFabrik();

}  // namespace zrm3logbuch
