// What the GPS monitor shows, computed from the last navigation record and the satellite
// tables of the reception: the fix texts, the fix type, and for each of the twelve satellite
// slots of GSV messages 1 to 3 its number, whether the fix uses it, and where its label goes on
// the sky plot and on the elevation side view.
#pragma once

#include "gps/GpsDaten.h"
#include "gps/NmeaEmpfang.h"

#include <QPointF>
#include <QString>

#include <array>
#include <optional>

namespace zrm3gps {

// Top-left corner of a satellite label (12 x 14 pixels) on the elevation side view: elevation
// 0 on the horizon, 90 at the top; azimuths up to 180 (rounded) on the right half.
QPointF SatSeitenPosition(double elevationGrad, double azimutGrad);
// The sky-plot radius of an elevation: 90 cos e, rounded (halves to even).
double SatHimmelRadius(double elevationGrad);
// Top-left corner on the sky plot for a radius and azimuth: north up, east right.
QPointF SatHimmelPosition(double radius, double azimutGrad);

struct MonitorSatellit {
    QString nummer;  // as received, may be empty
    bool benutzt = false;  // among the used satellites of GSA: drawn black, else white
    std::optional<QPointF> seite;   // new place on the side view (none: stays)
    std::optional<QPointF> himmel;  // new place on the sky plot (none: stays)
};

struct MonitorBild {
    QString gueltig;  // status letter
    bool gruen = false;  // back colour of the status: green, else red
    bool datenLeer = true;  // the fix fields are empty
    QString zeit, datum, hdop, hoehe, geschw, latDir, lat, longDir, lon;
    bool satellitenSichtbar = false;
    std::optional<QString> fixTyp;  // new text of the fix type ("", "2D", "3D"), none: unchanged
    std::array<MonitorSatellit, 12> sat;
};

// signal: the component's GPSSignal; satAktuell: GSA and GSV data both at most 8 s old.
MonitorBild MonitorBerechnen(const typGPSDaten& d, bool signal, bool satAktuell,
                             const std::array<std::string, 17>& gsa,
                             const std::array<std::array<std::string, 19>, 4>& gsv);

// Whether GSA and GSV data are both fresh: neither is more than 8 whole seconds old (data never
// received count as old).
bool SatDatenAktuell(const std::optional<NmeaZeit>& gsa, const std::optional<NmeaZeit>& gsv,
                     const NmeaZeit& jetzt);

}  // namespace zrm3gps
