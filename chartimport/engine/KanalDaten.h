// Installation of an inland data set: the pictures that the chosen database names are copied
// into the user's inland picture folder, then the database file is staged as the update file
// beside the current inland database, and the configuration and the settings file name the new
// database. The main program takes the update over at its next start; a run that does not
// finish stages nothing.
#pragma once

#include "chartimport/engine/Kontext.h"
#include "support/Database.h"

namespace ChartImport {

// What the installation window does for an inland data set once it is shown: notes the folder
// of the chosen file, asks text 1080 when its "BILDER" folder holds files, then installs.
// Returns the installation's result (-1 staged, 0 not).
qint16 KISStarten(Kontext& k);

// Stages the update file; -1 when the program must restart, 0 otherwise. Every failure, and an
// end from outside that comes before the update file is made, leaves no update file and the
// configuration and the settings file naming the database they named before.
qint16 KanalDatenInstallieren(Kontext& k);

// Copies the pictures that the inland database names (plain file names only) from the source
// folder into the target folder, each through a temporary file. 0 done (also when the list is
// empty), -1 they need more bytes than are free (nothing copied), -2 error.
qint16 KanalBilderKopieren(Kontext& k, const modHVX::ConnectionPtr& db, QString quelle,
                           QString ziel, double freieBytes);

// The picture list query: the thirteen picture columns of the six object tables.
QString KanalBilderSql();

}  // namespace ChartImport
