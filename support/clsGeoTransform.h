// Conversion of positions between the internal form (geographic WGS 84, decimal degrees) and the
// coordinate system and datum of the current chart set, over PROJ.
//
// Codes
//   coordinate system  2 Gauss-Krüger 3° zones ("GK_3GRAD"), 3 UTM ("UTM"),
//                      4 Gauss-Krüger 6° zones ("GK_6GRAD"), 6 geographic degrees ("GEODEZIMAL")
//   datum              1 DHDN, 2 ED50, 7 RD/NAP, 10 WGS 84, 11 WGS 72
// Coordinate pairs: x is the longitude or the easting, y the latitude or the northing.
//
// Zones (the caller passes none; the zone is part of the easting)
//   Gauss-Krüger 3°: zone = round(longitude / 3), central meridian 3 * zone,
//                    easting = zone * 1 000 000 + 500 000 + offset from the central meridian
//   Gauss-Krüger 6°: zone = floor(longitude / 6) + 1, central meridian 6 * zone - 3,
//                    easting as for 3° zones; scale 1 on the central meridian for both
//   UTM:             zone = floor((longitude + 180) / 6) + 1 (1..60, no Norwegian exceptions),
//                    central meridian 6 * zone - 183, scale 0.9996; the easting carries the zone
//                    in front as well (zone 32: 32 500 000 on the central meridian), so that a
//                    UTM pair converts back without further information. Always the northern
//                    form: south of the equator the northing is negative.
//   The zone is chosen from the geographic longitude of the position; a grid position converts back
//   in the zone given by its leading digits (easting / 1 000 000, rounded down). Gauss-Krüger
//   has no zones west of Greenwich (longitudes below -1.5° for 3°, below 0° for 6°).
//
// Datums: each is tied to WGS 84 by one fixed seven-parameter (or three-parameter) shift, the
// same everywhere on land and at sea (no grid files, no change of method at a coast):
//   DHDN   Bessel,        598.1, 73.7, 418.2 m, 0.202, 0.045, -2.455", 6.7 ppm (position vector)
//   ED50   International, -87, -98, -121 m
//   WGS 72 WGS 72,        0, 0, 4.5 m, 0, 0, 0.554", 0.2263 ppm
//   RD/NAP Bessel,        565.4171, 50.3319, 465.5524 m, -0.398957, 0.343988, -1.877402",
//                         4.0725 ppm
// RD/NAP is the Dutch system (Amersfoort datum): with coordinate system 6 it gives geographic
// Amersfoort degrees; with any grid code (2, 3 or 4) it gives the Dutch grid "RD New"
// (oblique stereographic, x = RD X, y = RD Y in metres), which has no zones.
//
// One PROJ transformation object is kept per combination of source, target and zone (serving
// both directions), made at its first use and reused for every later call.
#pragma once

#include <QString>

#include <functional>
#include <map>
#include <tuple>

struct pj_ctx;
struct PJconsts;

class clsGeoTransform {
public:
    static constexpr short kGeographic = 6;
    static constexpr short kWGS84 = 10;

    clsGeoTransform();
    ~clsGeoTransform();
    clsGeoTransform(const clsGeoTransform&) = delete;
    clsGeoTransform& operator=(const clsGeoTransform&) = delete;

    // Makes the object ready and switches the range checks off. On failure: message with the
    // error's description, not ready, false.
    bool Init();
    // Stores the target pair; returns 1.
    short Zielsystem(short intKoordinatensystem, short intBezugssystem);
    // 1 converted; 0 not ready (out values untouched) or conversion failed (after the message);
    // -1 an unexpected error during the call (no message).
    short WGS2Zielsystem(double dblGeoXQ, double dblGeoYQ, double& dblGeoXZ, double& dblGeoYZ);
    short Zielsystem2WGS(double dblGeoXQ, double dblGeoYQ, double& dblGeoXZ, double& dblGeoYZ);

    bool IsReady() const { return ready_; }
    short Koordinatensystem() const { return targetSystem_; }
    short Bezugssystem() const { return targetDatum_; }

    // The conversion itself: from one pair to another. true on success; false with fehler()
    // set. Equal pairs copy.
    bool transform(double x, double y, short sourceSystem, short sourceDatum, double& outX,
                   double& outY, short targetSystem, short targetDatum);
    // Text of the last conversion error.
    QString fehler() const { return lastError_; }
    // Range checks: 0 off (the setting of Init), non-zero on. With checks on, geographic
    // positions outside ±180° / ±90° are refused before any conversion.
    void bereich(short flag) { rangeChecks_ = flag != 0; }

    // The message box of this class (information icon, OK, empty title); tests and windowless
    // callers replace it. Returns the hook it replaced; an empty function restores the box.
    using MessageHook = std::function<void(const QString& text)>;
    static MessageHook SetMessageHook(MessageHook hook);

    // The PROJ definition used for a coordinate system, datum and zone (zone ignored where the
    // system has none); empty for an unknown combination.
    static QString ProjDefinition(short system, short datum, int zone);
    // The ellipsoid of a datum: semi-major axis in metres and flattening; false for an unknown
    // datum.
    static bool Ellipsoid(short datum, double& a, double& f);
    // The zone of a position for a zoned system (from the WGS 84 longitude); -1 when none.
    static int ZoneForLongitude(short system, short datum, double longitude);
    // Number of PROJ transformation objects made so far (one per pair of systems and zone,
    // serving both directions).
    int CachedOperations() const { return static_cast<int>(cache_.size()); }

private:
    struct Def {
        short system;
        short datum;
        int zone;   // -1: no zone
        auto key() const { return std::tie(system, datum, zone); }
        bool operator<(const Def& o) const { return key() < o.key(); }
        bool operator==(const Def& o) const { return key() == o.key(); }
    };
    using PairKey = std::pair<Def, Def>;

    short convert(double x, double y, short fromSystem, short fromDatum, short toSystem,
                  short toDatum, double& outX, double& outY, const char* method);
    bool transformDefs(const Def& from, const Def& to, double x, double y, double& outX,
                       double& outY);
    bool sourceDef(short system, short datum, double x, Def& def);
    bool targetDef(short system, short datum, double wgsLongitude, Def& def);
    PJconsts* operation(const Def& from, const Def& to, bool& inverse);
    void showMessage(const QString& text) const;

    short sourceSystem_ = kGeographic;
    short sourceDatum_ = kWGS84;
    short targetSystem_ = kGeographic;
    short targetDatum_ = kWGS84;
    bool ready_ = false;
    bool rangeChecks_ = true;
    QString lastError_;

    pj_ctx* ctx_ = nullptr;
    std::map<PairKey, PJconsts*> cache_;
    // The most recent hit, checked before the map: consecutive positions share their zone.
    bool haveLast_ = false;
    PairKey lastKey_{};
    PJconsts* lastOp_ = nullptr;
};
