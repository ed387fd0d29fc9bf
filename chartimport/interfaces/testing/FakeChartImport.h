// Recording fake of the chart-set installation: Init (with whether it got the picture loader)
// and CDImport go into the test's recorder, its destruction as "~clsChartImport".
#pragma once

#include "chartimport/interfaces/IChartImportShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

class FakeChartImport : public helmshell::IChartImport {
public:
    explicit FakeChartImport(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}
    ~FakeChartImport() override { rec_.add(QStringLiteral("~clsChartImport")); }
    bool Init(clsZRM3Cfg&, helmshell::IZRM3QGF* qgf) override
    {
        beh_.apply(rec_, QStringLiteral("clsChartImport.Init(%1)").arg(p(qgf)));
        return beh_.initResult;
    }
    bool CDImport() override
    {
        rec_.add(QStringLiteral("CDImport"));
        return true;
    }
    bool CDImportKIS() override { return false; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
