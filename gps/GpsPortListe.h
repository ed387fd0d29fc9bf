// The serial ports of the machine for the port choice: the ports the system lists, and the
// device paths of the port table that exist (pseudo-terminals and links are not listed by the
// system). Nothing is opened and no modem line is switched: a port counts as busy when a lock
// file of a running program names it or a running program holds the device open.
#pragma once

#include <QString>

#include <vector>

class IniFile;

namespace zrm3gps {

struct PortEintrag {
    QString text;    // "COM 3: /dev/ttyUSB0", "... (belegt)", "offen"
    int nummer = 0;  // the item data: port number, 0 for a busy port, -1 for "offen"
    int portNummer = 0;  // the port number, busy or not (-1 for "offen")
    bool belegt = false;
    QString pfad;    // device path (empty for "offen")
    bool neu = false;  // the number is not yet in the port table
};

struct PortListe {
    std::vector<PortEintrag> eintraege;
    int index = -1;  // the entry of the current port, or of "offen" when it is below 1
};

// The ports present, each with its number (its table entry, else /dev/ttyS<n-1> as port n,
// else the lowest free number), then "offen".
PortListe EnumerateComPorts(const IniFile& ini, int aktuellerPort);

// The number for a device path: its table entry, or for /dev/ttyS<k> the number k+1 when that
// is free, or the lowest number 1..64 without a table entry and not in vergeben; 0 when all
// are taken.
int NummerFuerPfad(const IniFile& ini, const QString& pfad, const std::vector<int>& vergeben = {});

// Whether another program holds the device (lock file of a living process, or an open file
// of a process that this user may look at).
bool PortBelegt(const QString& pfad);

}  // namespace zrm3gps
