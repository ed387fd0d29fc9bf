// The demo inland database ("Kanal.mdb"): the Kiel Canal of the demo geography with its locks
// and high bridges, the side waters and hand-set waters around it as one network with a cycle
// (Gieselaukanal - Eider - Obereider), harbours, fuel stations and berths, the graph of
// junctions and stretches, and the locks' operating times and holidays. Demo data, not for
// navigation: every info text says so. The same version always gives the same file.
#pragma once

#include <QString>

namespace demokanal {

// Kilometres of the canal from the Brunsbüttel locks (km 0) to the Kiel-Holtenau locks.
constexpr double kKanalKm = 98.26;
// Spacing of the plain points along every waterway, km.
constexpr double kPunktAbstandKm = 0.5;

// Version 1: the data set. Version 2: a newer data set of the same network: point ids
// renumbered, the Gieselaukanal's points under new external ids, the Obereider's points moved
// 150 m along, the Eider's last 2 km before Friedrichstadt gone.
constexpr int kVersion2IdVersatz = 100000;

// Writes the database to path (an existing file is not replaced). False with a German text in
// fehler when that fails.
bool ErzeugeDemoKanal(const QString& path, int version, QString* fehler = nullptr);

}  // namespace demokanal
