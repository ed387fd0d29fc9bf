// What a track object uses of the chart automat of this library: the automat's scene, its
// conversion of a WGS 84 position into a field pixel of the loaded tile field, and its drawing
// of the chart. The automat fills one of these and publishes it for the library; a track
// created without a binding of its own looks the published one up at every use, so tracks of
// the main program always reach the automat that exists at that moment.
#pragma once

#include <cstdint>
#include <functional>

#include "chartautomat/ISceneApi.h"

namespace ka {

struct TrackAnbindung {
    ISceneApi* scene = nullptr;
    // GeoInMapPixel of the automat: false when it could not convert (the outs may stay as
    // they were).
    std::function<bool(double lg, double bg, int32_t& x, int32_t& y)> geoInMapPixel;
    // KarteAnzeigen(-1) of the automat: draw without changing the camera distance.
    std::function<void()> karteAnzeigen;
};

// Publishes the binding for the library (null withdraws it).
void TrackAnbindungVeroeffentlichen(const TrackAnbindung* anbindung);
// Withdraws the binding only when it is the one published (an automat that ends while a newer
// one exists leaves the newer one in place).
void TrackAnbindungZuruecknehmen(const TrackAnbindung* anbindung);
// The published binding; null while no automat exists.
const TrackAnbindung* VeroeffentlichteTrackAnbindung();

}  // namespace ka
