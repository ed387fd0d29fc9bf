// Recording fake of the inland component: Init (with whether it got the optimiser and the
// picture loader) goes into the test's recorder, its destruction as "~clsZRM3Kanal".
#pragma once

#include "inland/interfaces/IZRM3KanalShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

// Stands in for the inland component where a test needs only the order of start and end. Init and
// the destructor write to the shared recorder, and Init returns the result set in the Behaviour;
// the remaining operations do nothing, return false where they return a value, and leave the
// caller's reference arguments as they were.
class FakeZRM3Kanal : public helmshell::IZRM3Kanal {
public:
    explicit FakeZRM3Kanal(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}
    ~FakeZRM3Kanal() override { rec_.add(QStringLiteral("~clsZRM3Kanal")); }
    bool Init(clsZRM3Cfg&, helmshell::IZRM3KWS* kws, helmshell::IZRM3QGF* qgf) override
    {
        // Applied before the result is returned, so a call that is set to fail is passed to the
        // recorder too.
        beh_.apply(rec_, QStringLiteral("clsZRM3Kanal.Init(%1,%2)").arg(p(kws), p(qgf)));
        return beh_.initResult;
    }
    void setConWPundRoutenDB(const modHVX::ConnectionPtr&) override {}
    bool Kanalinfo(bool&, double&, double&, bool, bool) override { return false; }
    bool KanalkatalogWahl(bool&) override { return false; }
    bool RoutenPlanung(double&, double&, bool&, bool*, bool*) override { return false; }
    bool RoutenPlanungAus() override { return false; }
    bool SetRouteGeplant(std::vector<qint32>&) override { return false; }
    bool NaechsterPunkt(double, double, double, qint32&, QString&, qint32&, double&, double&, double&, double*,
                        double*, double*) override
    {
        return false;
    }
    bool PositionNaechsterPunkt(double, double, double, double&, double&, qint32*) override { return false; }
    bool SetPktNeuRouteGeplant(qint32) override { return false; }
    bool SetRouteOptimiert(const std::vector<qint32>&, const std::vector<qint32>&, const QDateTime&) override
    {
        return false;
    }
    bool DeleteRouteOptimiert() override { return false; }
    void ShowStatus(bool, const QString&, qint32, qint32, qint32, qint32, const QString&) override {}
    // Public, so a test can raise a signal on it directly. eventSource hands out its address,
    // which is valid only as long as the fake lives.
    helmshell::KanalEvents events;
    helmshell::KanalEvents* eventSource() override { return &events; }

private:
    // Held by reference and still used in the destructor, so the recorder must outlive the fake.
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
