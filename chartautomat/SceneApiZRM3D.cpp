/*
 * Passes the calls of the automat's scene interface on to the global functions of the 3D scene
 * that bear the same names. The adapter keeps no state, so what one call sets up for later ones
 * lives in the scene behind it. Most calls go through unchanged; the work done here is turning
 * strings and vectors into the plain pointers the scene takes, and limiting two of the counts to
 * the lists' lengths.
 */
#include "chartautomat/ISceneApi.h"

#include "scene3d/ZRM3D.h"

#include <algorithm>

namespace ka {

namespace {

// The leading :: in the calls is essential: without it the name would find the member itself,
// which would call itself endlessly or not compile.
class SceneApiZRM3D final : public ISceneApi {
public:
    // The codes go over as a bare pointer without a length; the array type guarantees the 25
    // entries. The converted names need a named variable, because the pointer from constData() is
    // valid only as long as that byte array lives.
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
    // The corners come as west, north, east, south. All four are doubles, so a swapped pair would
    // compile without complaint.
    void SetGeoPos(double westX, double nordY, double ostX, double suedY,
                   int32_t massstab) override
    {
        ::SetGeoPos(westX, nordY, ostX, suedY, massstab);
    }
    void zrgShowKanalData(int32_t an, int32_t farbe) override { ::zrgShowKanalData(an, farbe); }

    // The scene's return value goes back to the caller as it is, here and in the other track
    // calls.
    int32_t zrgTrackAdd(int32_t id) override { return ::zrgTrackAdd(id); }
    int32_t zrgTrackDelete(int32_t id) override { return ::zrgTrackDelete(id); }
    int32_t zrgTrackConfig(int32_t id, int16_t punkte, int16_t linien, int32_t farbePunkte,
                           int32_t farbeLinien, int32_t staerke, int32_t aktiverPunkt, double zPos,
                           int32_t verbindung, double verbindungX, double verbindungY) override
    {
        return ::zrgTrackConfig(id, punkte, linien, farbePunkte, farbeLinien, staerke,
                                aktiverPunkt, zPos, verbindung, verbindungX, verbindungY);
    }
    // count is passed on unchecked, since a bare pointer tells nothing about its length; the
    // caller must supply at least that many points.
    int32_t zrgTrackData(int32_t id, int32_t count, const ZrgTrackPoint* points) override
    {
        return ::zrgTrackData(id, count, points);
    }
    void zrgRaster(int32_t an) override { ::zrgRaster(an); }
    void zrgFadenkreuz(int16_t an, int32_t farbe, double groesse) override
    {
        ::zrgFadenkreuz(an, farbe, groesse);
    }
    // Azimuth comes before elevation and distance last, an order the compiler cannot check among
    // seven doubles.
    void zrgRender(double x, double y, double z, double reserviert, double azimut,
                   double elevation, double distanz) override
    {
        ::zrgRender(x, y, z, reserviert, azimut, elevation, distanz);
    }
    void zrgPeilung(int32_t index, int16_t an, double x, double y, double winkel,
                    int32_t farbeKreis, int32_t farbeLinie, int32_t staerke) override
    {
        ::zrgPeilung(index, an, x, y, winkel, farbeKreis, farbeLinie, staerke);
    }
    void zrgVorauspeilung(int16_t an, double x, double y, double winkel, double querlaenge,
                          double laenge, int32_t farbe, int32_t staerke) override
    {
        ::zrgVorauspeilung(an, x, y, winkel, querlaenge, laenge, farbe, staerke);
    }
    void zrgWendewinkel(int16_t an, double x, double y, double winkel, double halbwinkel,
                        double laenge, int32_t farbe, int32_t staerke) override
    {
        ::zrgWendewinkel(an, x, y, winkel, halbwinkel, laenge, farbe, staerke);
    }
    // With anzahl 5 and three radii the scene is told 3; an empty list gives at most 0, so its
    // data pointer is not to be read.
    void zrgAbstandsringe(int32_t an, double x, double y, int32_t anzahl,
                          const std::vector<double>& radien, int32_t farbe,
                          int32_t staerke) override
    {
        // The scene reads as many radii as it is told; never more than the list holds.
        const int32_t n = std::min<int32_t>(anzahl, int32_t(radien.size()));
        ::zrgAbstandsringe(an, x, y, n, radien.data(), farbe, staerke);
    }
    void zrgSetModel(int32_t modell, double massstab, double winkel, int32_t x, int32_t y) override
    {
        ::zrgSetModel(modell, massstab, winkel, x, y);
    }
    void SetShipParams(int32_t typ, double kurs, double massstab) override
    {
        ::SetShipParams(typ, kurs, massstab);
    }
    void MarkierePfad(const std::vector<int32_t>& von, const std::vector<int32_t>& bis,
                      int32_t anzahl, int32_t farbe, double staerke) override
    {
        // The shorter list decides, because the scene gets one count for both: 4 starts and 3 ends
        // allow at most 3 pairs.
        const int32_t n = std::min<int32_t>(anzahl, int32_t(std::min(von.size(), bis.size())));
        ::MarkierePfad(von.data(), bis.data(), n, farbe, staerke);
    }
};

}  // namespace

// The caller owns the adapter. Several adapters would still drive the same scene, as they all call
// the same global functions.
std::unique_ptr<ISceneApi> MakeSceneApiZRM3D()
{
    return std::make_unique<SceneApiZRM3D>();
}

}  // namespace ka
