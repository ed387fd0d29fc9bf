// The GPS component as the main program holds it. Its events (GPSDaten, GPSDatenStatus,
// KNDaten, KNDatenStatus) are signals of the object returned by eventSource().
#pragma once

#include <QString>

#include <vector>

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

    // --- receiver type, waypoint alarm, upload to the receiver -------------------------------
    // The receiver type 0 to 10 chosen in the settings (its place in the receiver list).
    virtual qint16 GPSTyp() const = 0;
    // The waypoint alarm distance, metres.
    virtual qint16 DistWPAlarm() const = 0;
    // One waypoint (latitude first, decimal degrees) under the receiver's waypoint number, in
    // the form of the receiver type. No result; a send that failed is logged.
    virtual void SendWPL(double dblBreite, double dblLaenge, qint32 nWP) = 0;
    // Every point as a waypoint numbered upwards from lngAbPktNr, then the route sentences of
    // the receiver type; true when all was sent (see WegpunktUpload.h for the false cases).
    virtual bool SendWPLRoute(qint32 lngRoutenNr, qint32 lngAbPktNr,
                              const std::vector<double>& adblBg,
                              const std::vector<double>& adblLg) = 0;
};

}  // namespace helmshell
