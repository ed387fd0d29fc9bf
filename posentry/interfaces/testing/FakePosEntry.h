// Recording fake of the position entry: Init and the entry calls go into the test's recorder,
// its destruction as "~clsPosEntry". The entry windows answer what the test scripts: by default
// both are cancelled.
#pragma once

#include "posentry/interfaces/IPosEntryShell.h"
#include "testing/RecordingFake.h"

#include <array>
#include <optional>
#include <utility>

namespace testfakes {

class FakePosEntry : public helmshell::IPosEntry {
public:
    explicit FakePosEntry(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}
    ~FakePosEntry() override { rec_.add(QStringLiteral("~clsPosEntry")); }

    // Positionseingabe: when set, the position entered (true); else cancelled (false).
    std::optional<std::pair<double, double>> positionAntwort;
    // PositionseingabeExt: the result code (0 cancelled, 1 position with course and speed,
    // 2 course and speed only) and, for 1 and 2, the values entered (lg, bg, v, k).
    std::int16_t extErgebnis = 0;
    std::array<double, 4> extWerte{};
    // What the last PositionseingabeExt was handed (lg, bg, v, k), and how often it was called.
    std::array<double, 4> extGesehen{};
    int extAufrufe = 0;

    void Init(clsZRM3Cfg*) override { beh_.apply(rec_, QStringLiteral("clsPosEntry.Init")); }
    bool Positionseingabe(bool, const QString& syst, double& lg, double& bg) override
    {
        rec_.add(QStringLiteral("Positionseingabe(%1,%2,%3)").arg(syst).arg(lg).arg(bg));
        if (!positionAntwort)
            return false;
        lg = positionAntwort->first;
        bg = positionAntwort->second;
        return true;
    }
    std::int16_t PositionseingabeExt(bool init, const QString& syst, double& lg, double& bg,
                                     double& v, double& k) override
    {
        rec_.add(QStringLiteral("PositionseingabeExt(%1,%2)").arg(b(init), syst));
        ++extAufrufe;
        extGesehen = {lg, bg, v, k};
        if (extErgebnis != 0) {
            lg = extWerte[0];
            bg = extWerte[1];
            v = extWerte[2];
            k = extWerte[3];
        }
        return extErgebnis;
    }

private:
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
