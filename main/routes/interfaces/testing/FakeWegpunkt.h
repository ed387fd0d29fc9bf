// Recording fake of the single waypoint (and man-over-board point): the database connection,
// Create, SetPoint, Save, Delete and the other changing calls go into the test's recorder, its
// destruction as "~clsWegpunkt". The point itself is kept, so that the getters answer what the
// caller set.
#pragma once

#include "main/routes/interfaces/IRouteShell.h"
#include "testing/RecordingFake.h"

#include <optional>

namespace testfakes {

// No call here marks the waypoint as changed or raises DataChanged; a test sets such state itself
// through the setters.
class FakeWegpunkt : public helmshell::IWegpunkt {
public:
    explicit FakeWegpunkt(Recorder& rec) : rec_(rec) {}
    // Writes to the recorder, which must therefore still exist when the waypoint is destroyed. The
    // entry lets a test check the order of the teardown.
    ~FakeWegpunkt() override { rec_.add(QStringLiteral("~clsWegpunkt")); }

    struct Punkt {
        double lg = 0, bg = 0;
        QString name;
    };
    // Empty means no waypoint. A test may set it directly and so leave no SetPoint entry.
    std::optional<Punkt> punkt;
    // Answers Save only; the two file calls answer true regardless.
    bool saveAnswer = true;

    void setConDB(const modHVX::ConnectionPtr& con) override
    {
        rec_.add(QStringLiteral("Wegpunkt.conDB=%1").arg(p(con.get())));
    }
    bool Create(bool show) override
    {
        rec_.add(QStringLiteral("Wegpunkt.Create(%1)").arg(b(show)));
        return true;
    }
    void Delete() override { rec_.add(QStringLiteral("Wegpunkt.Delete")); }
    void Reset() override
    {
        rec_.add(QStringLiteral("Wegpunkt.Reset"));
        punkt.reset();
    }
    bool SetPoint(double lg, double bg, const QString& name) override
    {
        rec_.add(QStringLiteral("Wegpunkt.SetPoint(%1,%2,%3)").arg(lg).arg(bg).arg(name));
        punkt = Punkt{lg, bg, name};
        return true;
    }
    // The index plays no part in the result, as there is one point at most. True means a point was
    // there, so a second call in a row answers false.
    bool DelPoint(qint32 i) override
    {
        rec_.add(QStringLiteral("Wegpunkt.DelPoint(%1)").arg(i));
        const bool had = punkt.has_value();
        punkt.reset();
        return had;
    }
    qint32 NoPoint() override { return punkt ? 1 : 0; }
    bool Active() override { return punkt.has_value(); }
    // Ignores the index as well. Course and length are not written even when the answer is true,
    // so the caller's initial values remain.
    bool GetPointData(qint32, double& lg, double& bg, qint32& nr, QString& name, double&, double&) override
    {
        if (!punkt)
            return false;
        lg = punkt->lg;
        bg = punkt->bg;
        nr = 1;
        name = punkt->name;
        return true;
    }
    qint32 SearchPoint(double, double) override { return -1; }
    void UpdatePixelPos3D() override { rec_.add(QStringLiteral("Wegpunkt.UpdatePixelPos3D")); }
    // Derived from the name at each call: SetPoint with another name ends the MOB state, and the
    // flag passed to Save has no influence.
    bool IsMOB() const override { return punkt && punkt->name == QStringLiteral("Anker / MOB"); }
    bool WPChanged() const override { return changed_; }
    void setWPChanged(bool v) override { changed_ = v; }
    // The outs are written in either case: 0 and 0 together with false before the first
    // SetInitPos.
    bool GetInitPos(double& lg, double& bg) const override
    {
        lg = initLg_;
        bg = initBg_;
        return initPos_;
    }
    bool SetInitPos(double lg, double bg) override
    {
        initLg_ = lg;
        initBg_ = bg;
        initPos_ = true;
        return true;
    }
    // Recorded only; the kept point is not replaced.
    void Load(qint32 id) override { rec_.add(QStringLiteral("Wegpunkt.Load(%1)").arg(id)); }
    bool Save(const QString& name, qint32 katalog, const QString& feld, bool mob) override
    {
        rec_.add(QStringLiteral("Wegpunkt.Save(%1,%2,%3,%4)").arg(name).arg(katalog).arg(feld, b(mob)));
        return saveAnswer;
    }
    bool ExportToFile(const QString& f) override
    {
        rec_.add(QStringLiteral("Wegpunkt.ExportToFile(%1)").arg(f));
        return true;
    }
    bool ImportFromFile(const QString& f) override
    {
        rec_.add(QStringLiteral("Wegpunkt.ImportFromFile(%1)").arg(f));
        return true;
    }
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
    bool changed_ = false;
    double initLg_ = 0, initBg_ = 0;
    // Once set it stays set, through Reset and Delete too.
    bool initPos_ = false;
};

}  // namespace testfakes
