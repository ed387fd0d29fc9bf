// Recording fake of the route optimiser: Init and InitNetzwerk (with the given result) go into
// the test's recorder, its destruction as "~clsZRM3KWS".
#pragma once

#include "optimiser/interfaces/IZRM3KWSShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

class FakeZRM3KWS : public helmshell::IZRM3KWS {
public:
    explicit FakeZRM3KWS(Recorder& rec, Behaviour beh = {}, bool netzwerk = true)
        : rec_(rec), beh_(std::move(beh)), netz_(netzwerk)
    {
    }
    ~FakeZRM3KWS() override { rec_.add(QStringLiteral("~clsZRM3KWS")); }
    bool Init(clsZRM3Cfg&, qint16 code) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3KWS.Init(%1)").arg(code));
        return beh_.initResult;
    }
    bool InitNetzwerk() override
    {
        rec_.add(QStringLiteral("InitNetzwerk"));
        return netz_;
    }
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
    Behaviour beh_;
    bool netz_;
};

}  // namespace testfakes
