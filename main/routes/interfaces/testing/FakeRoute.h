// Recording fake of a route: Create, Reset, the changing point calls, the guidance calls and the
// database and file calls go into the test's recorder. The points are kept as a plain list so
// that the getters answer what the caller put in; courses and lengths are 0. CheckPoint answers
// checkPointAnswer; the database and file calls answer dbAnswer.
#pragma once

#include "main/routes/interfaces/IRouteShell.h"
#include "testing/RecordingFake.h"

#include <vector>

namespace testfakes {

// Guidance is kept in next_ and ende_, which no point edit adjusts: after AddPoint or DelPoint the
// active index still names the same place in the list, not necessarily the same point.
class FakeRoute : public helmshell::IRoute {
public:
    // The recorder is held by reference, so it has to outlive the fake.
    explicit FakeRoute(Recorder& rec) : rec_(rec) {}

    struct Punkt {
        double lg = 0, bg = 0;
        QString name;
    };
    // Public, so a test can fill or inspect the points directly without leaving an entry in the
    // recorder.
    std::vector<Punkt> punkte;
    bool checkPointAnswer = false;
    // Also the answer of Drucken and of the imports. A load or import that succeeds brings no
    // points; a test that needs them puts them into punkte.
    bool dbAnswer = true;
    QString dbFehler = QStringLiteral("der Datenträger ist voll");   // DbFehler() while dbAnswer is false

    void setConDB(const modHVX::ConnectionPtr& con) override
    {
        rec_.add(QStringLiteral("Route.conDB=%1").arg(p(con.get())));
    }
    bool Create(qint32 nr, const QString& typ, bool show) override
    {
        rec_.add(QStringLiteral("Route.Create(%1,%2,%3)").arg(nr).arg(typ, b(show)));
        return false;
    }
    // Drops the active index but keeps the points and the name, which only Reset clears.
    bool Delete() override
    {
        rec_.add(QStringLiteral("Route.Delete"));
        next_ = -1;
        return false;
    }
    void Reset() override
    {
        rec_.add(QStringLiteral("Route.Reset"));
        punkte.clear();
        next_ = -1;
        ende_ = false;
        name_.clear();
    }
    // Both halves of the pair are recorded where they occur, so a test sees which edits a
    // RouteChange encloses. Nothing is held back in between.
    void BeginChange() override { rec_.add(QStringLiteral("Route.BeginChange")); }
    void EndChange() override { rec_.add(QStringLiteral("Route.EndChange")); }
    bool AddPoint(double lg, double bg, qint32 after, const QString& name) override
    {
        rec_.add(QStringLiteral("Route.AddPoint(%1,%2,%3,%4)").arg(lg).arg(bg).arg(after).arg(name));
        // With three points, after = 0 puts the new one at index 1 and after = 2 inserts at the
        // end iterator, which is valid; -1 or 3 appends. On an empty list every value appends, so
        // the iterator arithmetic below stays within the list.
        if (after < 0 || after >= NoPoint())
            punkte.push_back({lg, bg, name});
        else
            punkte.insert(punkte.begin() + after + 1, Punkt{lg, bg, name});
        return true;
    }
    bool DelPoint(qint32 i) override
    {
        // Recorded before the range check, so a refused call shows up in the recorder too.
        rec_.add(QStringLiteral("Route.DelPoint(%1)").arg(i));
        if (i < 0 || i >= NoPoint())
            return false;
        punkte.erase(punkte.begin() + i);
        return true;
    }
    bool EditPointPosition(qint32 i, double lg, double bg) override
    {
        rec_.add(QStringLiteral("Route.EditPointPosition(%1,%2,%3)").arg(i).arg(lg).arg(bg));
        if (i < 0 || i >= NoPoint())
            return false;
        punkte[size_t(i)].lg = lg;
        punkte[size_t(i)].bg = bg;
        return true;
    }
    qint32 NoPoint() override { return qint32(punkte.size()); }
    bool Active() override { return !punkte.empty(); }
    // Outside the list the outs keep the caller's values. The number is the index plus one: index
    // 0 gives point number 1.
    bool GetPointData(qint32 i, double& lg, double& bg, qint32& nr, QString& name, double& rwk,
                      double& dist) override
    {
        if (i < 0 || i >= NoPoint())
            return false;
        lg = punkte[size_t(i)].lg;
        bg = punkte[size_t(i)].bg;
        nr = i + 1;
        name = punkte[size_t(i)].name;
        rwk = 0;
        dist = 0;
        return true;
    }
    QString PointName(qint32 i) override
    {
        return i >= 0 && i < NoPoint() ? punkte[size_t(i)].name : QString();
    }
    // Not recorded, and an index outside the list is ignored silently.
    void setPointName(qint32 i, const QString& name) override
    {
        if (i >= 0 && i < NoPoint())
            punkte[size_t(i)].name = name;
    }
    QString RoutenName() const override { return name_; }
    void setRoutenName(const QString& name) override { name_ = name; }
    QString Stand() const override { return QString(); }
    // The start point is ignored: the count is that of the whole route.
    void Distance(double& dist, qint32& n, qint32) override
    {
        dist = 0;
        n = NoPoint();
    }
    qint32 SearchPoint(double, double) override { return -1; }
    bool PointOnRoute(double, double, qint32& before) override
    {
        before = -1;
        return false;
    }
    qint32 SelectedPoint() const override { return selected_; }
    void setSelectedPoint(qint32 v) override { selected_ = v; }
    void UpdatePixelPos3D() override { rec_.add(QStringLiteral("Route.UpdatePixelPos3D")); }
    // The inner -1 for "none" is turned into 0, so the answer 0 means either no active point or
    // the first one.
    qint32 PointNext() override { return next_ < 0 ? 0 : next_; }
    void SetPointNext(qint32 i, double lg, double bg) override
    {
        rec_.add(QStringLiteral("Route.SetPointNext(%1,%2,%3)").arg(i).arg(lg).arg(bg));
        // An index at or past the count ends the route: with three points, 3 sets ende_ and
        // PointNext answers 3, while 2 clears ende_ again. On an empty route 0 already ends it. A
        // negative index is recorded but changes nothing.
        if (i >= NoPoint()) {
            ende_ = true;
            next_ = i;
        } else if (i >= 0) {
            ende_ = false;
            next_ = i;
        }
    }
    bool Ende() const override { return ende_; }
    // Does not move on to the next point and leaves the third argument alone; the active index
    // changes only when the caller follows with SetPointNext.
    bool CheckPoint(double lg, double bg, bool&) override
    {
        rec_.add(QStringLiteral("Route.CheckPoint(%1,%2)").arg(lg).arg(bg));
        return checkPointAnswer;
    }
    bool GetInitPos(double& lg, double& bg) const override
    {
        lg = 0;
        bg = 0;
        return false;
    }
    bool SetInitPos(double, double) override { return false; }
    bool dyRouten(modHVX::RecordsetPtr& dy, qint32) override
    {
        dy.reset();
        return false;
    }
    bool dyRoutenpunkte(qint32, modHVX::RecordsetPtr& dy, bool) override
    {
        dy.reset();
        return false;
    }
    bool DeleteDB(qint32 id) override
    {
        rec_.add(QStringLiteral("Route.DeleteDB(%1)").arg(id));
        return dbAnswer;
    }
    bool LoadDB(qint32 id, bool inv) override
    {
        rec_.add(QStringLiteral("Route.LoadDB(%1,%2)").arg(id).arg(b(inv)));
        return dbAnswer;
    }
    // The number is recorded as it came in, before a failure overwrites it with -1. On success it
    // keeps the caller's value, as no new number is handed out.
    bool SaveDB(const QString& name, qint32& id) override
    {
        rec_.add(QStringLiteral("Route.SaveDB(%1,%2)").arg(name).arg(id));
        if (!dbAnswer)
            id = -1;
        return dbAnswer;
    }
    // Follows the present value of dbAnswer, not the outcome of the last call, so flipping the
    // flag changes the text at once.
    QString DbFehler() const override { return dbAnswer ? QString() : dbFehler; }
    bool ExportToFile(const QString& f, double faktor, const QString& einheit) override
    {
        rec_.add(QStringLiteral("Route.ExportToFile(%1,%2,%3)").arg(f).arg(faktor).arg(einheit));
        return dbAnswer;
    }
    bool ImportFromFile(const QString& f, bool inv) override
    {
        rec_.add(QStringLiteral("Route.ImportFromFile(%1,%2)").arg(f, b(inv)));
        return dbAnswer;
    }
    bool ImportFromFile2(const QString&) override { return dbAnswer; }
    bool ImportFromFileAlt(const QString&, const QString&) override { return dbAnswer; }
    bool Drucken() override
    {
        rec_.add(QStringLiteral("Route.Drucken"));
        return dbAnswer;
    }
    // There is no sender, so DataChanged is not raised by this fake.
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
    // -1 while no point is active; may equal the point count once the route has ended.
    qint32 next_ = -1;
    qint32 selected_ = -1;
    bool ende_ = false;
    QString name_;
};

}  // namespace testfakes
