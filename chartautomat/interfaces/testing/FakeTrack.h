// Recording fake of a track: every call goes into the test's recorder; the points are kept as
// a plain list so that NoPoint and TrackDataPosPoint answer what the caller put in. The hit
// tests answer what the test set (searchPointAnswer, pointOnRouteAnswer).
#pragma once

#include "chartautomat/interfaces/ITrack.h"
#include "testing/RecordingFake.h"

#include <vector>

namespace testfakes {

// Replaces a real track with a list the test can inspect: members that change, draw or query the
// track first write a text entry starting with "Track.", then work on punkte or return a preset
// answer. The plain getters and NoPoint leave no entry, so reading them does not disturb an
// expected call sequence. No pixels, courses or distances are computed; hit tests ignore the
// points altogether.
class FakeTrack : public ITrack {
public:
    explicit FakeTrack(Recorder& rec) : rec_(rec) {}

    // Carries no number, because TrackDataPosPoint derives it from the index; inserting or
    // deleting therefore renumbers the later points by itself.
    struct Punkt {
        double lg = 0, bg = 0;
        QString name;
    };
    // Public, so a test can fill or check the points directly without adding recorder entries.
    std::vector<Punkt> punkte;
    int32_t searchPointAnswer = -1;
    int32_t pointOnRouteAnswer = -1;   // -1: no leg hit

    int16_t intZeichnenPunkte() const override { return punkteAn_; }
    // The comma operator makes record and store one statement; the other setters follow the same
    // pattern.
    void setIntZeichnenPunkte(int16_t v) override { Setze("IntZeichnenPunkte", v), punkteAn_ = v; }
    int16_t intZeichnenLinien() const override { return linienAn_; }
    void setIntZeichnenLinien(int16_t v) override { Setze("IntZeichnenLinien", v), linienAn_ = v; }
    int32_t lngFarbePunkte() const override { return farbe_; }
    void setLngFarbePunkte(int32_t v) override { Setze("LngFarbePunkte", v), farbe_ = v; }
    int32_t lngAktiverPunkt() const override { return aktiv_; }
    void setLngAktiverPunkt(int32_t v) override { Setze("LngAktiverPunkt", v), aktiv_ = v; }
    double dblZPos() const override { return z_; }
    void setDblZPos(double v) override { Setze("DblZPos", v), z_ = v; }

    bool Init(int32_t id, bool show) override
    {
        rec_.add(QStringLiteral("Track.Init(%1,%2)").arg(id).arg(b(show)));
        punkte.clear();
        return false;
    }
    bool Delete() override
    {
        rec_.add(QStringLiteral("Track.Delete()"));
        punkte.clear();
        return false;
    }
    int32_t NoPoint() const override { return int32_t(punkte.size()); }
    // Records the count asked for, not the count kept: n = 5 with three longitudes and two
    // latitudes records 5 and keeps 2 points. A negative n leaves the track empty.
    void TrackDataSet(int32_t n, const std::vector<double>& lg,
                      const std::vector<double>& bg) override
    {
        rec_.add(QStringLiteral("Track.TrackDataSet(%1)").arg(n));
        punkte.clear();
        for (int32_t i = 0; i < n && size_t(i) < lg.size() && size_t(i) < bg.size(); ++i)
            punkte.push_back({lg[size_t(i)], bg[size_t(i)], QString()});
    }
    bool TrackDataAddPoint(double lg, double bg, int32_t after,
                           const QString& name = QString()) override
    {
        // The name is filled in by the last arg call, so a percent marker inside it is not
        // replaced.
        rec_.add(QStringLiteral("Track.TrackDataAddPoint(%1,%2,%3,%4)")
                     .arg(lg).arg(bg).arg(after).arg(name));
        // With points A and B, after = 0 gives A, X, B. after = 1 inserts at the end position, the
        // same place push_back uses for -1 or 2.
        if (after < 0 || after >= NoPoint())
            punkte.push_back({lg, bg, name});
        else
            punkte.insert(punkte.begin() + after + 1, Punkt{lg, bg, name});
        return true;
    }
    // The entry is written before the range check, so a rejected index is recorded as well.
    bool TrackDataDelPoint(int32_t i) override
    {
        rec_.add(QStringLiteral("Track.TrackDataDelPoint(%1)").arg(i));
        if (i < 0 || i >= NoPoint())
            return false;
        punkte.erase(punkte.begin() + i);
        return true;
    }
    bool TrackDataEditPoint(double lg, double bg, int32_t i,
                            const QString& name = QString()) override
    {
        rec_.add(QStringLiteral("Track.TrackDataEditPoint(%1,%2,%3,%4)")
                     .arg(lg).arg(bg).arg(i).arg(name));
        if (i < 0 || i >= NoPoint())
            return false;
        punkte[size_t(i)].lg = lg;
        punkte[size_t(i)].bg = bg;
        // "#x" moves the point and keeps its name, while the default empty name erases it.
        if (name != QStringLiteral("#x"))
            punkte[size_t(i)].name = name;
        return true;
    }
    // An index outside the list leaves all outputs untouched. Course and length are 0 for every
    // point, not just the last one.
    bool TrackDataPosPoint(int32_t i, double& lg, double& bg, int32_t& nr, QString* name = nullptr,
                           double* rwk = nullptr, double* distanz = nullptr) override
    {
        rec_.add(QStringLiteral("Track.TrackDataPosPoint(%1)").arg(i));
        if (i < 0 || i >= NoPoint())
            return false;
        lg = punkte[size_t(i)].lg;
        bg = punkte[size_t(i)].bg;
        nr = i + 1;
        if (name)
            *name = punkte[size_t(i)].name;
        if (rwk)
            *rwk = 0;
        if (distanz)
            *distanz = 0;
        return true;
    }
    // The point is only recorded; it does not join punkte, so NoPoint stays the same.
    bool TrackDataInitialPoint(bool valid, double lg, double bg) override
    {
        rec_.add(QStringLiteral("Track.TrackDataInitialPoint(%1,%2,%3)")
                     .arg(b(valid)).arg(lg).arg(bg));
        return false;
    }
    int32_t SearchPoint(double x, double y) override
    {
        rec_.add(QStringLiteral("Track.SearchPoint(%1,%2)").arg(x).arg(y));
        return searchPointAnswer;
    }
    bool PointOnRoute(double x, double y, int32_t& before) override
    {
        rec_.add(QStringLiteral("Track.PointOnRoute(%1,%2)").arg(x).arg(y));
        before = pointOnRouteAnswer;
        // Index 0 is a hit on the first leg, hence >= 0; with -1 the caller gets false and before
        // = -1.
        return pointOnRouteAnswer >= 0;
    }
    void TrackDataClear() override
    {
        rec_.add(QStringLiteral("Track.TrackDataClear()"));
        punkte.clear();
    }
    // Sets the same two flags as the setters but leaves one entry instead of two.
    void TrackLayout(int16_t linien, int16_t pkt) override
    {
        rec_.add(QStringLiteral("Track.TrackLayout(%1,%2)").arg(linien).arg(pkt));
        linienAn_ = linien;
        punkteAn_ = pkt;
    }
    // Changes no state: the points stay when hide is set, and aktiv does not reach
    // lngAktiverPunkt().
    bool TrackDataShow3D(int32_t farbe, int32_t staerke, int32_t aktiv, bool update = false,
                         bool hide = false) override
    {
        rec_.add(QStringLiteral("Track.TrackDataShow3D(%1,%2,%3,%4,%5)")
                     .arg(farbe).arg(staerke).arg(aktiv).arg(b(update), b(hide)));
        return false;
    }
    // Gives the full point count whatever start is, with distance 0 and false even when legs
    // exist.
    bool Distance(double& distanz, int32_t& anzahl, int32_t start = 0) override
    {
        rec_.add(QStringLiteral("Track.Distance(%1)").arg(start));
        distanz = 0;
        anzahl = NoPoint();
        return false;
    }

private:
    // A template so that the 16-bit, 32-bit and double setters share it; -1.0 for DblZPos is
    // recorded as "Track.setDblZPos(-1)".
    template <typename T>
    void Setze(const char* name, T v)
    {
        rec_.add(QStringLiteral("Track.set%1(%2)").arg(QLatin1String(name)).arg(v));
    }

    Recorder& rec_;
    // These starting values match the ones ITrack documents for markers, lines, colour and height.
    int16_t punkteAn_ = 1;
    int16_t linienAn_ = 1;
    int32_t farbe_ = 0;
    int32_t aktiv_ = -1;
    double z_ = -1.0;
};

}  // namespace testfakes
