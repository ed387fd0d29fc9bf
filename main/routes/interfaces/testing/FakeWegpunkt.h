// Recording fake of the single waypoint (and man-over-board point): the database connection,
// Create, SetPoint, Save and Delete go into the test's recorder, its destruction as
// "~clsWegpunkt".
#pragma once

#include "main/routes/interfaces/IRouteShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

class FakeWegpunkt : public helmshell::IWegpunkt {
public:
    explicit FakeWegpunkt(Recorder& rec) : rec_(rec) {}
    ~FakeWegpunkt() override { rec_.add(QStringLiteral("~clsWegpunkt")); }
    void setConDB(const modHVX::ConnectionPtr& con) override
    {
        rec_.add(QStringLiteral("Wegpunkt.conDB=%1").arg(p(con.get())));
    }
    bool Create(bool show) override
    {
        rec_.add(QStringLiteral("Wegpunkt.Create(%1)").arg(b(show)));
        return true;
    }
    bool SetPoint(double lg, double bg, const QString& name) override
    {
        rec_.add(QStringLiteral("Wegpunkt.SetPoint(%1,%2,%3)").arg(lg).arg(bg).arg(name));
        return true;
    }
    bool Save(const QString& name, qint32 katalog, const QString& feld, bool mob) override
    {
        rec_.add(QStringLiteral("Wegpunkt.Save(%1,%2,%3,%4)").arg(name).arg(katalog).arg(feld, b(mob)));
        return true;
    }
    qint32 NoPoint() override { return 0; }
    void Reset() override {}
    void Delete() override { rec_.add(QStringLiteral("Wegpunkt.Delete")); }
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
};

}  // namespace testfakes
