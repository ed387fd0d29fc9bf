// The GPS component as the main program holds it. Its events (GPSDaten, GPSDatenStatus,
// KNDaten, KNDatenStatus) are signals of the object returned by eventSource().
#pragma once

#include <QString>

class QObject;
class clsZRM3Cfg;

namespace helmshell {

class IPosEntry;

class IZRM3Gps {
public:
    virtual ~IZRM3Gps() = default;
    // Reads the GPS settings and opens the serial port; true on success.
    virtual bool Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp) = 0;
    virtual bool OpenCommPort() = 0;
    virtual void CloseCommPort() = 0;
    virtual void setStandByModus(bool blnStandBy) = 0;
    // The protocol window of the raw NMEA traffic, shown without waiting.
    virtual void OpenProtokoll() = 0;
    // The GPS settings window, modal.
    virtual void SchowGPSProp() = 0;
    // The monitor window (modal), which takes start values through the position entry:
    // 0 closed without a start, 1 dead reckoning started, 2 start position from the chart.
    // For a result other than 0 the start values are written back.
    virtual qint16 ShowMonitor(IPosEntry* oPosEntry, QString& strSyst, double& dblLg,
                               double& dblBg, double& dblV, double& dblK) = 0;
    // Starts dead reckoning at the position with speed (knots) and course (degrees), only when
    // it is not running yet.
    virtual void Koppelnavigation_Starten(double dblLg, double dblBg, double dblVueg,
                                          double& dblKueg) = 0;
    // Stops dead reckoning; always false.
    virtual bool Koppelnavigation_Beenden() = 0;
    virtual double Koppelnavigation_Vueg() const = 0;
    virtual void setKoppelnavigation_Vueg(double dblV) = 0;
    virtual double Koppelnavigation_Kueg() const = 0;
    virtual void setKoppelnavigation_Kueg(double dblK) = 0;
    // The component's object that raises its events.
    virtual QObject* eventSource() = 0;
};

}  // namespace helmshell
