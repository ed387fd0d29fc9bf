// The calls of the 3D scene that the chart automat makes for the tile field. The automat talks
// to the scene only through this interface: SceneApiZRM3D forwards to the scene library, tests
// put a recording fake in its place.
#pragma once

#include <QString>

#include "scene3d/ZRM3D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ka {

class ISceneApi {
public:
    virtual ~ISceneApi() = default;

    // 25 cell codes (index row * 5 + column; -3 clear, -2 load the file, -1 keep, 0..24 take
    // the texture of that old cell) and the text of 25 tokens, each ended by "#".
    virtual void zrgSetMapTiles(const std::array<int16_t, 25>& codes, const QString& names) = 0;
    // Field frame west x, north y, x step, pixels per minute.
    virtual void SetGlobalParams(double westX, double nordY, double xSchritt,
                                 double pixelProMinute) = 0;
    // Field frame west x, north y, east x, south y and the scale; or four zeros and 1.
    virtual void SetGeoPos(double westX, double nordY, double ostX, double suedY,
                           int32_t massstab) = 0;
    virtual void zrgShowKanalData(int32_t an, int32_t farbe) = 0;

    // The tracks of the scene, by the id their owner chose (the track objects, clsTrack).
    // Answers as the scene library gives them: the id, or -1 / -2 when no track has it.
    virtual int32_t zrgTrackAdd(int32_t id) = 0;
    virtual int32_t zrgTrackDelete(int32_t id) = 0;
    virtual int32_t zrgTrackConfig(int32_t id, int16_t punkte, int16_t linien, int32_t farbePunkte,
                                   int32_t farbeLinien, int32_t staerke, int32_t aktiverPunkt,
                                   double zPos, int32_t verbindung, double verbindungX,
                                   double verbindungY) = 0;
    // count points of 20 bytes each (field pixels x, y and the point's number).
    virtual int32_t zrgTrackData(int32_t id, int32_t count, const ZrgTrackPoint* points) = 0;
    // Grid off (0) or on; the crosshair (on, colour, size); one frame from the camera: centre
    // x, y, z, the reserved value, azimuth, elevation and distance.
    virtual void zrgRaster(int32_t an) = 0;
    virtual void zrgFadenkreuz(int16_t an, int32_t farbe, double groesse) = 0;
    virtual void zrgRender(double x, double y, double z, double reserviert, double azimut,
                           double elevation, double distanz) = 0;

    // The overlays over the chart (field pixels, angles counter-clockwise from east): a bearing
    // line with its origin circle; the advance bearing; the tacking lines; the distance rings
    // (radii in field pixels); the boat model (for client code 1) or the flat ship symbol.
    virtual void zrgPeilung(int32_t index, int16_t an, double x, double y, double winkel,
                            int32_t farbeKreis, int32_t farbeLinie, int32_t staerke) = 0;
    virtual void zrgVorauspeilung(int16_t an, double x, double y, double winkel,
                                  double querlaenge, double laenge, int32_t farbe,
                                  int32_t staerke) = 0;
    virtual void zrgWendewinkel(int16_t an, double x, double y, double winkel, double halbwinkel,
                                double laenge, int32_t farbe, int32_t staerke) = 0;
    virtual void zrgAbstandsringe(int32_t an, double x, double y, int32_t anzahl,
                                  const std::vector<double>& radien, int32_t farbe,
                                  int32_t staerke) = 0;
    virtual void zrgSetModel(int32_t modell, double massstab, double winkel, int32_t x,
                             int32_t y) = 0;
    virtual void SetShipParams(int32_t typ, double kurs, double massstab) = 0;
    // Marks count waterway segments (point pairs of the inland network); 0 removes the marking.
    virtual void MarkierePfad(const std::vector<int32_t>& von, const std::vector<int32_t>& bis,
                              int32_t anzahl, int32_t farbe, double staerke) = 0;
};

// The scene library ZRM3D itself.
std::unique_ptr<ISceneApi> MakeSceneApiZRM3D();

}  // namespace ka
