// Recording fake of the configuration object as the start-up drives it: Init and the data-basis
// choice go into the test's recorder, its destruction as "~clsZRM3Cfg"; the choices come from a
// list (1 once it is used up). The configuration itself is a real object of the test.
#pragma once

#include "config/interfaces/IZRM3CfgObjekt.h"
#include "testing/RecordingFake.h"

#include <deque>

namespace testfakes {

class FakeZRM3CfgObjekt : public helmshell::IZRM3CfgObjekt {
public:
    FakeZRM3CfgObjekt(Recorder& rec, clsZRM3Cfg& cfg, Behaviour beh = {},
                      std::deque<qint16>* choices = nullptr)
        : rec_(rec), cfg_(cfg), beh_(std::move(beh)), choices_(choices)
    {
    }
    ~FakeZRM3CfgObjekt() override { rec_.add(QStringLiteral("~clsZRM3Cfg")); }
    bool Init(qint16 code, const QString& folder) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Cfg.Init(%1,%2)").arg(code).arg(folder));
        return beh_.initResult;
    }
    qint16 AuswahlDatenbasis() override
    {
        rec_.add(QStringLiteral("AuswahlDatenbasis"));
        if (!choices_ || choices_->empty())
            return 1;
        const qint16 c = choices_->front();
        choices_->pop_front();
        return c;
    }
    clsZRM3Cfg& cfg() override { return cfg_; }

private:
    Recorder& rec_;
    clsZRM3Cfg& cfg_;
    Behaviour beh_;
    std::deque<qint16>* choices_;
};

}  // namespace testfakes
