// Recording fake of the position entry: Init goes into the test's recorder, its destruction as
// "~clsPosEntry"; the entry windows are always cancelled.
#pragma once

#include "posentry/interfaces/IPosEntryShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

class FakePosEntry : public helmshell::IPosEntry {
public:
    explicit FakePosEntry(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}
    ~FakePosEntry() override { rec_.add(QStringLiteral("~clsPosEntry")); }
    void Init(clsZRM3Cfg*) override { beh_.apply(rec_, QStringLiteral("clsPosEntry.Init")); }
    bool Positionseingabe(bool, const QString&, double&, double&) override { return false; }
    std::int16_t PositionseingabeExt(bool, const QString&, double&, double&, double&,
                                     double&) override
    {
        return 0;
    }

private:
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
