// The program speaks German whatever the machine is set to: German (Germany) as the locale
// of every number, date and day name it shows, and Qt's own German translations, so that the
// standard dialogs and buttons speak German too.
#pragma once

#include <QString>

class QCoreApplication;

namespace helmshell {

// Sets the locale and installs Qt's German translations on the application. Returns the
// folder the translations came from, or an empty text when none were found (the dialogs then
// keep Qt's English texts; the program runs on).
QString SetProgramLocale(QCoreApplication& app);

}  // namespace helmshell
