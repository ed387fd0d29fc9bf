// Recording fake of the logbook: Init and the ends of a trip and of a replay go into the test's
// recorder, its destruction as "~clsZRM3Logbuch". Idle, no windows, no events.
#pragma once

#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

class FakeZRM3Logbuch : public helmshell::IZRM3Logbuch {
public:
    explicit FakeZRM3Logbuch(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}
    ~FakeZRM3Logbuch() override { rec_.add(QStringLiteral("~clsZRM3Logbuch")); }
    bool Init(clsZRM3Cfg&, qint16 code) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Logbuch.Init(%1)").arg(code));
        return beh_.initResult;
    }
    qint16 LogbuchStatus() override { return 0; }
    void setNavDatenTyp(qint16) override {}
    bool ShowLogbuch(bool, int, int, int, int) override { return false; }
    bool ShowBootdaten() override { return false; }
    void ShowSegelparameter() override {}
    void FahrtBeenden() override { rec_.add(QStringLiteral("FahrtBeenden")); }
    void FilmBeenden() override { rec_.add(QStringLiteral("FilmBeenden")); }
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
