// The position-entry component as the main program and the GPS component's monitor window hold
// it.
#pragma once

#include <QString>

#include <cstdint>

class clsZRM3Cfg;

namespace helmshell {

class IPosEntry {
public:
    virtual ~IPosEntry() = default;
    // Keeps the configuration object (shared, owned by the main program) for the windows.
    virtual void Init(clsZRM3Cfg* objConfig) = 0;
    // "GRAD" or "GK" entry window, modal; true and new values only when confirmed.
    virtual bool Positionseingabe(bool blnInit, const QString& strKoordSysten, double& dblLg,
                                  double& dblBg) = 0;
    // The dead-reckoning start: 0 cancelled, 1 position, course and speed entered, 2 course
    // and speed entered with the position to be taken from the chart.
    virtual std::int16_t PositionseingabeExt(bool blnInit, const QString& strKoordSysten,
                                             double& dblLg, double& dblBg, double& dblV,
                                             double& dblK) = 0;
};

}  // namespace helmshell
