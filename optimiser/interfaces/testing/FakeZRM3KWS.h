// Recording fake of the route optimiser: Init and InitNetzwerk (with the given result) go into
// the test's recorder, its destruction as "~clsZRM3KWS"; searches too. A search returns the
// scripted result and raises what onStartKWS / onUmkreisSuche raise on events, inside the call.
#pragma once

#include "optimiser/interfaces/IZRM3KWSShell.h"
#include "testing/RecordingFake.h"

#include <functional>

namespace testfakes {

// Stands in for the optimiser behind the IZRM3KWS interface, with its answers held in public
// fields that a test fills before or during a call. Start-up and search calls write a line to the
// shared recorder, so their order can be checked; the two result getters and eventSource leave no
// trace there. The searches compute nothing: results come solely from the fields, whatever ids
// were passed in.
class FakeZRM3KWS : public helmshell::IZRM3KWS {
public:
    explicit FakeZRM3KWS(Recorder& rec, Behaviour beh = {}, bool netzwerk = true)
        : rec_(rec), beh_(std::move(beh)), netz_(netzwerk)
    {
    }
    // Writes to the recorder, so the recorder must outlive the fake.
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
    bool StartKWS(std::vector<qint32>& ids, QDateTime& start) override
    {
        QStringList parts;
        for (qint32 id : ids)
            parts << QString::number(id);
        rec_.add(QStringLiteral("StartKWS(%1)").arg(parts.join(QLatin1Char(','))));
        // Runs after the call is recorded and before startResult is read, so the callback can
        // still change startResult or the result fields. It gets the caller's own ids and start by
        // reference.
        if (onStartKWS)
            onStartKWS(events, ids, start);
        return startResult;
    }
    void BreakOptimierer(bool b) override { rec_.add(QStringLiteral("BreakOptimierer(%1)").arg(b)); }
    bool GetOptimizerResult(std::vector<qint32>& ids, std::vector<qint32>& von, std::vector<qint32>& nach,
                            QDateTime& start) override
    {
        // The outputs are overwritten even while resultOk is false, its default.
        ids = resultPunkte;
        von = resultVon;
        nach = resultNach;
        start = resultStart;
        return resultOk;
    }
    bool StartUmkreisSuche(qint32 start, const QString& typ, qint32 umkreis) override
    {
        rec_.add(QStringLiteral("StartUmkreisSuche(%1,%2,%3)").arg(start).arg(typ).arg(umkreis));
        if (onUmkreisSuche)
            onUmkreisSuche(events);
        return umkreisResult;
    }
    qint32 GetUmkreisSucheResult(std::vector<qint32>& ids, std::vector<double>& strecke) override
    {
        ids = umkreisPunkte;
        strecke = umkreisStrecke;
        // An empty result still hands back one entry, 0 with 0.0, but returns 0. Callers must go
        // by the returned count, not the vector's size; with points {3, 7} both are 2.
        if (ids.empty()) {
            ids.assign(1, 0);
            strecke.assign(1, 0.0);
            return 0;
        }
        return static_cast<qint32>(umkreisPunkte.size());
    }
    helmshell::KWSEvents* eventSource() override { return &events; }

    helmshell::KWSEvents events;
    bool startResult = true;
    std::function<void(helmshell::KWSEvents&, std::vector<qint32>&, QDateTime&)> onStartKWS;
    bool resultOk = false;
    std::vector<qint32> resultPunkte, resultVon, resultNach;
    QDateTime resultStart;
    bool umkreisResult = true;
    std::function<void(helmshell::KWSEvents&)> onUmkreisSuche;
    std::vector<qint32> umkreisPunkte;
    std::vector<double> umkreisStrecke;

private:
    Recorder& rec_;
    Behaviour beh_;
    bool netz_;
};

}  // namespace testfakes
