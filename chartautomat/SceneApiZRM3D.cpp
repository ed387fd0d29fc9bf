#include "chartautomat/ISceneApi.h"

#include "scene3d/ZRM3D.h"

namespace ka {

namespace {

class SceneApiZRM3D final : public ISceneApi {
public:
    void zrgSetMapTiles(const std::array<int16_t, 25>& codes, const QString& names) override
    {
        // File names travel in the file system's own 8-bit encoding.
        const QByteArray text = names.toLocal8Bit();
        ::zrgSetMapTiles(codes.data(), text.constData());
    }
    void SetGlobalParams(double westX, double nordY, double xSchritt,
                         double pixelProMinute) override
    {
        ::SetGlobalParams(westX, nordY, xSchritt, pixelProMinute);
    }
    void SetGeoPos(double westX, double nordY, double ostX, double suedY,
                   int32_t massstab) override
    {
        ::SetGeoPos(westX, nordY, ostX, suedY, massstab);
    }
    void zrgShowKanalData(int32_t an, int32_t farbe) override { ::zrgShowKanalData(an, farbe); }

    int32_t zrgTrackAdd(int32_t id) override { return ::zrgTrackAdd(id); }
    int32_t zrgTrackDelete(int32_t id) override { return ::zrgTrackDelete(id); }
    int32_t zrgTrackConfig(int32_t id, int16_t punkte, int16_t linien, int32_t farbePunkte,
                           int32_t farbeLinien, int32_t staerke, int32_t aktiverPunkt, double zPos,
                           int32_t verbindung, double verbindungX, double verbindungY) override
    {
        return ::zrgTrackConfig(id, punkte, linien, farbePunkte, farbeLinien, staerke,
                                aktiverPunkt, zPos, verbindung, verbindungX, verbindungY);
    }
    int32_t zrgTrackData(int32_t id, int32_t count, const ZrgTrackPoint* points) override
    {
        return ::zrgTrackData(id, count, points);
    }
    void zrgRaster(int32_t an) override { ::zrgRaster(an); }
    void zrgFadenkreuz(int16_t an, int32_t farbe, double groesse) override
    {
        ::zrgFadenkreuz(an, farbe, groesse);
    }
    void zrgRender(double x, double y, double z, double reserviert, double azimut,
                   double elevation, double distanz) override
    {
        ::zrgRender(x, y, z, reserviert, azimut, elevation, distanz);
    }
};

}  // namespace

std::unique_ptr<ISceneApi> MakeSceneApiZRM3D()
{
    return std::make_unique<SceneApiZRM3D>();
}

}  // namespace ka
