// Recording fake of the GPS component: Init, the port, the standby switch, the protocol window
// and the end of dead reckoning go into the test's recorder, its destruction as "~clsZRM3Gps".
// It raises no events (no event source).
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

private:
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
