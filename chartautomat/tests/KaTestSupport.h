// Fixtures of the chart automat's tests: the demo chart databases in a temporary folder, a
// recording scene, and hooks that catch message boxes.
#pragma once

#include <QStandardPaths>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "chartautomat/ISceneApi.h"
#include "chartautomat/clsKartenautomat.h"
#include "support/Database.h"
#include "support/clsGeoTransform.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/TileWriter.h"
#include "tools/demochart/lib/DemoDatabase.h"

// Records every scene call in order.
struct SceneAufruf {
    // Tells which call an entry stands for, and thereby how to read the slots below: their meaning
    // differs from kind to kind and is set by the recording method. Slots a call doesn't use keep
    // 0 or stay empty.
    enum Art {
        MapTiles, GlobalParams, GeoPos, KanalData, Raster, Fadenkreuz, Render,
        Peilung, Vorauspeilung, Wendewinkel, Abstandsringe, SetModel, ShipParams, Pfad
    } art = MapTiles;
    std::array<int16_t, 25> codes{};
    QString namen;
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
    int32_t n = 0, m = 0, o = 0, p = 0;
    std::vector<double> werte;
    std::vector<int32_t> von, bis;
};

// Stands in for the real scene and draws nothing. Display calls are appended to the shared log in
// the order they arrive; track calls go to trackCalls instead, so the order between the two kinds
// is not recorded.
class RecordingScene : public ka::ISceneApi {
public:
    explicit RecordingScene(std::shared_ptr<std::vector<SceneAufruf>> log) : log_(std::move(log)) {}
    void zrgSetMapTiles(const std::array<int16_t, 25>& codes, const QString& names) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::MapTiles;
        a.codes = codes;
        a.namen = names;
        log_->push_back(a);
        // Runs after the entry is stored, so the callback already finds this call at the end of
        // the log.
        if (onTiles)
            onTiles();
    }
    // Lets a test act in the middle of a tile call; empty unless a test sets it.
    std::function<void()> onTiles;
    void SetGlobalParams(double w, double n, double xs, double ppm) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::GlobalParams;
        a.a = w, a.b = n, a.c = xs, a.d = ppm;
        log_->push_back(a);
    }
    void SetGeoPos(double w, double n, double o, double s, int32_t m) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::GeoPos;
        a.a = w, a.b = n, a.c = o, a.d = s, a.n = m;
        log_->push_back(a);
    }
    void zrgShowKanalData(int32_t on, int32_t colour) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::KanalData;
        a.n = on, a.m = colour;
        log_->push_back(a);
    }
    void zrgRaster(int32_t on) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::Raster;
        a.n = on;
        log_->push_back(a);
    }
    void zrgFadenkreuz(int16_t on, int32_t colour, double size) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::Fadenkreuz;
        a.n = on, a.m = colour, a.a = size;
        log_->push_back(a);
    }
    void zrgRender(double x, double y, double z, double reserved, double azimuth,
                   double elevation, double distance) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::Render;
        // The slots follow the parameter order, so e is the azimuth, f the elevation and g the
        // camera distance.
        a.a = x, a.b = y, a.c = z, a.d = reserved, a.e = azimuth, a.f = elevation, a.g = distance;
        log_->push_back(a);
    }

    void zrgPeilung(int32_t index, int16_t on, double x, double y, double angle,
                    int32_t circle, int32_t line, int32_t width) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::Peilung;
        // The four integer slots are taken by index, switch and the two colours, so the width goes
        // into the double d.
        a.n = index, a.m = on, a.a = x, a.b = y, a.c = angle, a.o = circle, a.p = line;
        a.d = width;
        log_->push_back(a);
    }
    void zrgVorauspeilung(int16_t on, double x, double y, double angle, double cross,
                          double length, int32_t colour, int32_t width) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::Vorauspeilung;
        // Colour and width sit in o and p and m stays unused; zrgWendewinkel uses the same layout,
        // with the half angle in d.
        a.n = on, a.a = x, a.b = y, a.c = angle, a.d = cross, a.e = length, a.o = colour;
        a.p = width;
        log_->push_back(a);
    }
    void zrgWendewinkel(int16_t on, double x, double y, double angle, double half,
                        double length, int32_t colour, int32_t width) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::Wendewinkel;
        a.n = on, a.a = x, a.b = y, a.c = angle, a.d = half, a.e = length, a.o = colour;
        a.p = width;
        log_->push_back(a);
    }
    void zrgAbstandsringe(int32_t on, double x, double y, int32_t count,
                          const std::vector<double>& radii, int32_t colour, int32_t width) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::Abstandsringe;
        // The radii are copied whole, whatever count says, so a test can compare m with the size
        // of werte.
        a.n = on, a.a = x, a.b = y, a.m = count, a.werte = radii, a.o = colour, a.p = width;
        log_->push_back(a);
    }
    void zrgSetModel(int32_t model, double scale, double angle, int32_t x, int32_t y) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::SetModel;
        // Scale goes to a and angle to c, as in SetShipParams, so both ship calls can be read
        // alike.
        a.n = model, a.a = scale, a.c = angle, a.o = x, a.p = y;
        log_->push_back(a);
    }
    void SetShipParams(int32_t type, double heading, double scale) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::ShipParams;
        a.n = type, a.c = heading, a.a = scale;
        log_->push_back(a);
    }
    void MarkierePfad(const std::vector<int32_t>& from, const std::vector<int32_t>& to,
                      int32_t count, int32_t colour, double width) override
    {
        SceneAufruf a;
        a.art = SceneAufruf::Pfad;
        a.von = from, a.bis = to, a.n = count, a.m = colour, a.a = width;
        log_->push_back(a);
    }

    // Tracks: every call as a line of text in trackCalls, and what the scene holds per id (the
    // points copied field by field out of the packed records).
    struct TrackPoint {
        double x = 0, y = 0;
        int32_t number = 0;
    };
    struct SceneTrack {
        // Comma-separated, without the id; empty until the track is configured.
        QString config;                      // the last zrgTrackConfig arguments
        std::vector<TrackPoint> points;
    };
    std::map<int32_t, SceneTrack> tracks;
    QStringList trackCalls;
    int32_t zrgTrackAdd(int32_t id) override
    {
        trackCalls << QStringLiteral("add(%1)").arg(id);
        // Adding an id that already exists keeps its points and configuration.
        tracks.try_emplace(id);
        return id;
    }
    int32_t zrgTrackDelete(int32_t id) override
    {
        trackCalls << QStringLiteral("delete(%1)").arg(id);
        // Two failures are told apart: -1 when the scene holds no track at all, -2 when it holds
        // others but not this id.
        if (tracks.empty())
            return -1;
        return tracks.erase(id) ? id : -2;
    }
    int32_t zrgTrackConfig(int32_t id, int16_t punkte, int16_t linien, int32_t farbePunkte,
                           int32_t farbeLinien, int32_t staerke, int32_t aktiverPunkt, double zPos,
                           int32_t verbindung, double vx, double vy) override
    {
        // vx and vy share the last placeholder, so the text has ten values: three
        // colours-and-width fields follow the two switches, then point, height, connection, vx and
        // vy.
        const QString args = QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9")
                                 .arg(punkte).arg(linien).arg(farbePunkte).arg(farbeLinien)
                                 .arg(staerke).arg(aktiverPunkt).arg(zPos).arg(verbindung)
                                 .arg(QStringLiteral("%1,%2").arg(vx).arg(vy));
        // Noted before the lookup, so a call for an unknown id still shows up in trackCalls
        // although it returns -1.
        trackCalls << QStringLiteral("config(%1,%2)").arg(id).arg(args);
        auto it = tracks.find(id);
        if (it == tracks.end())
            return -1;
        it->second.config = args;
        return id;
    }
    int32_t zrgTrackData(int32_t id, int32_t count, const ZrgTrackPoint* points) override
    {
        trackCalls << QStringLiteral("data(%1,%2)").arg(id).arg(count);
        auto it = tracks.find(id);
        if (it == tracks.end())
            return -1;
        // Each call replaces the whole track; a count of 0 leaves it empty but still present.
        it->second.points.clear();
        for (int32_t i = 0; i < count; ++i)
            it->second.points.push_back(TrackPoint{points[i].x, points[i].y, points[i].number});
        return count;
    }

private:
    // Shared with the fixture, because the scene itself belongs to the automat and is destroyed
    // with it.
    std::shared_ptr<std::vector<SceneAufruf>> log_;
};

// Writes a plain 8-bit "BM" tile of seite x seite pixels, pixel (x, y) counted from the top being
// anfang(x, y), and a colour table of no interest: the tiles the covered-area marking paints on.
inline bool SchreibeBmKachel(const QString& datei, int seite,
                             const std::function<uint8_t(int, int)>& anfang)
{
    std::vector<uint8_t> zeilen(size_t(seite) * size_t(seite));
    // The buffer starts with the bottom image row, while anfang counts y from the top. With seite
    // = 256, buffer row 0 takes y = 255 and buffer row 255 takes y = 0.
    for (int r = 0; r < seite; ++r)
        for (int x = 0; x < seite; ++x)
            zeilen[size_t(r) * size_t(seite) + size_t(x)] = anfang(x, seite - 1 - r);
    tiles::BmpInfoHeader info;
    info.width = seite;
    info.height = seite;
    info.bitCount = 8;
    // 256 palette entries of 4 bytes each, as an 8-bit bitmap needs.
    const std::vector<uint8_t> tabelle(1024, 7);
    const auto bytes = tiles::encodeBitmapKind(tiles::TileKind::BM, info, tabelle, zeilen,
                                               tiles::TileHeaderCipher(tiles::defaultTileKey()));
    // The size is passed explicitly, so zero bytes in the tile do not end the data early.
    return helmtest::writeTextFile(
        datei, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// All outputs of one KachelfeldLaden call.
struct Ladung {
    // The starting values -99 and "unberührt" reveal an output that KachelfeldLaden did not write.
    int32_t ergebnis = -99;
    int32_t x = -99, y = -99;
    QString referenz = QStringLiteral("unberührt");
    int32_t massstab = -99, anzahl = -99, vor = -99, nach = -99;
    int32_t aufl = -99, auflVor = -99, auflNach = -99;
    int16_t einheit = -99;
};

class AutomatTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Sends QStandardPaths to separate test locations, away from the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        dbMeldungen_ = std::make_shared<QStringList>();
        // The hooks capture this shared pointer by value, so the list lives as long as either hook
        // does. Both write to the same list.
        auto m = dbMeldungen_;
        oldDbHook_ = modHVX::SetDbMessageHook([m](const QString& t) { m->append(t); });
        oldGeoHook_ = clsGeoTransform::SetMessageHook([m](const QString& t) { m->append(t); });
    }
    void TearDown() override
    {
        // The automat goes while the test hooks are still installed, so messages from its
        // destruction are caught too; only then do the previous hooks return.
        automat_.reset();
        modHVX::SetDbMessageHook(oldDbHook_);
        clsGeoTransform::SetMessageHook(oldGeoHook_);
    }

    // Writes the chart set's database and starts an automat on it.
    void Starte(const demo::ChartSet& set, int16_t clientApp = 2)
    {
        // Kept because TileMitte looks up tile corners in it.
        set_ = set;
        dbPfad_ = path(QStringLiteral("zrm3.mdb"));
        QString fehler;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(demo::WriteChartDatabase(set, dbPfad_, &fehler)) << fehler.toStdString();
        NeuerAutomat();
        ASSERT_TRUE(automat_->Init(dbPfad_, QString(), QStringLiteral("nutzer"),
                                   QStringLiteral("geheim"), true, nullptr, clientApp));
        automat_->setKartenpfad(QStringLiteral("/karten/"));
    }
    void NeuerAutomat()
    {
        // Every new automat gets a fresh log. Anything a test had set on the previous automat,
        // such as a clock, has to be set again.
        aufrufe_ = std::make_shared<std::vector<SceneAufruf>>();
        auto scene = std::make_unique<RecordingScene>(aufrufe_);
        // Taken before the move, since the automat owns the scene from the next line on.
        scene_ = scene.get();
        automat_ = std::make_unique<clsKartenautomat>(std::move(scene));
        automat_->setMessageHook([this](const QString& t) { meldungen_.append(t); });
    }

    Ladung Lade(double lg, double bg, int32_t soll)
    {
        // A new Ladung for each call, so no output of an earlier load can pass for a current one.
        Ladung l;
        l.ergebnis = automat_->KachelfeldLaden(lg, bg, soll, l.x, l.y, l.referenz, l.massstab,
                                               l.anzahl, l.vor, l.nach, l.aufl, l.auflVor,
                                               l.auflNach, l.einheit);
        return l;
    }
    // The scene's tile calls since the last look.
    std::vector<SceneAufruf> KachelAufrufe()
    {
        std::vector<SceneAufruf> out;
        for (const SceneAufruf& a : *aufrufe_)
            if (a.art == SceneAufruf::MapTiles)
                out.push_back(a);
        // Empties the whole log, not just the tile calls: a render call recorded before this is
        // gone afterwards.
        aufrufe_->clear();
        return out;
    }

    // WGS 84 position of a tile's pixel (tx, ty) in a Mercator chart of the set.
    void TileMitte(const QString& name, double& lg, double& bg, double fx = 0.5, double fy = 0.5)
    {
        for (const demo::TileDef& t : set_.tiles) {
            if (t.kartenName == name) {
                // fx and fy are fractions from the upper left to the lower right corner, applied
                // linearly in degrees. With corners 9.0 and 9.2, an fx of 0.25 gives 9.05.
                lg = t.olX + (t.urX - t.olX) * fx;
                bg = t.olY + (t.urY - t.olY) * fy;
                return;
            }
        }
        // The test is marked as failed but continues, with lg and bg unchanged.
        ADD_FAILURE() << "no tile " << name.toStdString();
    }

    demo::ChartSet set_;
    QString dbPfad_;
    std::unique_ptr<clsKartenautomat> automat_;
    std::shared_ptr<std::vector<SceneAufruf>> aufrufe_;
    // Not owned; valid until automat_ is reset or replaced.
    RecordingScene* scene_ = nullptr;
    // Messages of the automat itself. NeuerAutomat does not clear them, so they add up over
    // several automats in one test.
    QStringList meldungen_;
    std::shared_ptr<QStringList> dbMeldungen_;
    modHVX::DbMessageHook oldDbHook_;
    clsGeoTransform::MessageHook oldGeoHook_;
};
