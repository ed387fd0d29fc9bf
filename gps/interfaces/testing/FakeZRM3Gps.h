// Recording fake of the GPS component: Init, the port, the standby switch, the protocol window,
// the end of dead reckoning and the uploads go into the test's recorder, its destruction as
// "~clsZRM3Gps". It raises no events (no event source).
#pragma once

#include "gps/interfaces/IZRM3GpsShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

class FakeZRM3Gps : public helmshell::IZRM3Gps {
public:
    explicit FakeZRM3Gps(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}
    ~FakeZRM3Gps() override { rec_.add(QStringLiteral("~clsZRM3Gps")); }
    bool Init(clsZRM3Cfg&, qint16 code) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Gps.Init(%1)").arg(code));
        return beh_.initResult;
    }
    bool OpenCommPort() override
    {
        rec_.add(QStringLiteral("OpenCommPort"));
        return true;
    }
    void CloseCommPort() override { rec_.add(QStringLiteral("CloseCommPort")); }
    void setStandByModus(bool on) override
    {
        rec_.add(QStringLiteral("StandByModus=%1").arg(b(on)));
    }
    void OpenProtokoll() override { rec_.add(QStringLiteral("OpenProtokoll")); }
    void SchowGPSProp() override {}
    qint16 ShowMonitor(helmshell::IPosEntry*, QString&, double&, double&, double&,
                       double&) override
    {
        return 0;
    }
    void Koppelnavigation_Starten(double, double, double, double&) override {}
    bool Koppelnavigation_Beenden() override
    {
        rec_.add(QStringLiteral("Koppelnavigation_Beenden"));
        return false;
    }
    double Koppelnavigation_Vueg() const override { return 0.0; }
    void setKoppelnavigation_Vueg(double) override {}
    double Koppelnavigation_Kueg() const override { return 0.0; }
    void setKoppelnavigation_Kueg(double) override {}
    QObject* eventSource() override { return nullptr; }

    // --- receiver type, waypoint alarm, upload ---------------------------------------------
    qint16 gpsTyp = 0;
    qint16 wpAlarm = 185;
    bool routeErgebnis = true;
    std::vector<double> routeBg, routeLg;  // the points of the last route sent
    qint16 GPSTyp() const override { return gpsTyp; }
    qint16 DistWPAlarm() const override { return wpAlarm; }
    void SendWPL(double bg, double lg, qint32 nr) override
    {
        rec_.add(QStringLiteral("SendWPL(%1,%2,%3)").arg(bg).arg(lg).arg(nr));
    }
    bool SendWPLRoute(qint32 routenNr, qint32 abPktNr, const std::vector<double>& bg,
                      const std::vector<double>& lg) override
    {
        rec_.add(QStringLiteral("SendWPLRoute(%1,%2,%3)").arg(routenNr).arg(abPktNr).arg(bg.size()));
        routeBg = bg;
        routeLg = lg;
        return routeErgebnis;
    }

private:
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
