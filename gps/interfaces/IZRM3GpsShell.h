// What the main program uses of the GPS component. Its events (GPSDaten, GPSDatenStatus,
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
    virtual void OpenProtokoll() = 0;
    virtual void SchowGPSProp() = 0;
    // 0 closed without a start, 1 dead reckoning started, 2 start position from the chart.
    virtual qint16 ShowMonitor(IPosEntry* oPosEntry, const QString& strSyst, double& dblLg,
                               double& dblBg, double& dblV, double& dblK) = 0;
    virtual void Koppelnavigation_Starten(double dblLg, double dblBg, double dblVueg,
                                          double dblKueg) = 0;
    virtual bool Koppelnavigation_Beenden() = 0;
    virtual double Koppelnavigation_Vueg() = 0;
    virtual void setKoppelnavigation_Vueg(double dblV) = 0;
    virtual double Koppelnavigation_Kueg() = 0;
    virtual void setKoppelnavigation_Kueg(double dblK) = 0;
    virtual QObject* eventSource() = 0;
};

}  // namespace helmshell
