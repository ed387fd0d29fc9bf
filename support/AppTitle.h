// The title of the running program, and the log folder of the user.
#pragma once

#include <QString>

namespace modHVX {

// The program's own title ("ZRM-Navigation" for the main program). Message boxes without a
// caption carry it.
QString ApplTitle();
void SetApplTitle(const QString& title);

// Writable folder for the log files of the program and its components; created on demand.
QString LogFolder();

}  // namespace modHVX
