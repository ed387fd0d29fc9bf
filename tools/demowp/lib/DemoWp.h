// The demo's waypoints and routes, from the demo geography (tools/demogeo): one own waypoint at
// each named place, and three sea routes: the Kiel Canal through points of the canal line (the
// replayed demo trip passes each of them), Kieler Förde - Eckernförde, Cuxhaven - Brunsbüttel;
// and one stored inland route of the demo inland database.
// The same data every time.
#pragma once

#include "support/Database.h"

#include <QString>

#include <vector>

namespace demowp {

struct Punkt {
    double lg = 0, bg = 0;
    QString name;
};

struct Route {
    QString name;
    std::vector<Punkt> punkte;
};

std::vector<Punkt> Wegpunkte();
std::vector<Route> Routen();

// The demo's stored inland route "Brunsbüttel – Rendsburg (Demo)" under catalogue 0.
bool SchreibeKanalRoute(const modHVX::ConnectionPtr& con, QString* errorText = nullptr);

// Writes the database from the schema "wpundrouten"; an existing file is never replaced
// (false). errorText gets the reason.
bool SchreibeDatenbank(const QString& path, QString* errorText = nullptr);

}  // namespace demowp
