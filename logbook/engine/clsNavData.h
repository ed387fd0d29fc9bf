// One navigation fix as the logbook keeps it (the last fix handed to NavData_Setzen).
#pragma once

#include <QDateTime>
#include <QString>

namespace zrm3logbuch {

class clsNavData {
public:
    QDateTime datDatumZeit;
    double dBreite = 0;       // latitude, south negative
    double dLaenge = 0;       // longitude, west negative
    QString sStatus;          // "A" valid
    double dKueg = 0;         // course over ground, degrees
    double dVueg = 0;         // speed over ground, knots
    double dMagnVar = 0;      // magnetic variation, west negative
    double dHDOP = 0;
    double dHoehe = 0;        // altitude, metres
    double dTiefe = 0;        // depth, metres
    double dWindstaerke = 0;
    double dWindrichtung = 0;
};

}  // namespace zrm3logbuch
