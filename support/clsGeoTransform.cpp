/*
 * Converts a coordinate pair between two combinations of system and datum by handing it to PROJ.
 * The two public directions go through convert(), which turns the outcome into a return code and a
 * message, and on to transform(), which checks the input, settles the zones and runs the PROJ
 * operation. Init() has to succeed before convert() does anything. Zielsystem() sets the pair both
 * directions use, while the other side stays at geographic WGS 84. PROJ operations are built on
 * demand, cached and owned by the object until its end, and helpers leave their failure text in
 * lastError_.
 */
#include "support/clsGeoTransform.h"

#include <QApplication>
#include <QMessageBox>

#include <proj.h>

#include <cmath>
#include <cstdio>
#include <exception>

namespace {

clsGeoTransform::MessageHook& messageHook()
{
    // A function-local static is built at the first call, so a hook can be set even while other
    // static objects are still being initialised.
    static clsGeoTransform::MessageHook hook;
    return hook;
}

bool knownSystem(short s) { return s == 2 || s == 3 || s == 4 || s == 6; }
// Must name the same codes as datumDefinition(); transform() relies on this check to turn unknown
// datums away before a definition is built.
bool knownDatum(short d) { return d == 1 || d == 2 || d == 7 || d == 10 || d == 11; }
bool isGeographic(short system) { return system == clsGeoTransform::kGeographic; }
// Grid systems with zones in the easting; RD New (any grid code on RD/NAP) has none.
bool hasZones(short system, short datum) { return !isGeographic(system) && datum != 7; }

// In the seven-value shifts come first three translations in metres, then three rotations in arc
// seconds, then the scale in ppm. nullptr marks an unknown datum, and ProjDefinition() turns it
// into an empty text.
const char* datumDefinition(short datum)
{
    switch (datum) {
    case 1:   // DHDN
        return "+ellps=bessel +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7";
    case 2:   // ED50
        return "+ellps=intl +towgs84=-87,-98,-121,0,0,0,0";
    case 7:   // RD/NAP (Amersfoort)
        return "+ellps=bessel +towgs84=565.4171,50.3319,465.5524,-0.398957388243134,"
               "0.343987817378283,-1.87740163998045,4.0725";
    case 10:  // WGS 84
        return "+datum=WGS84";
    case 11:  // WGS 72
        return "+ellps=WGS72 +towgs84=0,0,4.5,0,0,0.554,0.2263";
    default:
        return nullptr;
    }
}

// Divides the zone off an easting in sourceDef(). It has to agree with the 1000000 that
// ProjDefinition() multiplies into the false easting, otherwise grid positions would not convert
// back.
constexpr double kZoneFactor = 1000000.0;

}  // namespace

clsGeoTransform::clsGeoTransform() = default;

clsGeoTransform::~clsGeoTransform()
{
    // The operations were created in ctx_, so they go before it. lastOp_ only points at an entry
    // of this map and must not be destroyed a second time.
    for (auto& [key, op] : cache_)
        proj_destroy(op);
    if (ctx_)
        proj_context_destroy(ctx_);
}

clsGeoTransform::MessageHook clsGeoTransform::SetMessageHook(MessageHook hook)
{
    MessageHook old = std::move(messageHook());
    messageHook() = std::move(hook);
    return old;
}

// A hook takes precedence. Without one a box needs a QApplication; a console program or one with
// no application object gets the text on stderr.
void clsGeoTransform::showMessage(const QString& text) const
{
    if (messageHook()) {
        messageHook()(text);
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok);
        box.exec();
    } else {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

bool clsGeoTransform::Init()
{
    // Cleared first, so that a failed repeat of Init() leaves the object not ready. An existing
    // context is kept, and with it the cached operations that belong to it.
    ready_ = false;
    if (!ctx_) {
        ctx_ = proj_context_create();
        if (!ctx_) {
            showMessage(QStringLiteral("Die Koordinatenumrechnung (PROJ) kann nicht gestartet werden."));
            return false;
        }
        // Failures are reported through fehler(), not on the console.
        proj_log_level(ctx_, PJ_LOG_NONE);
    }
    // A trial definition shows that PROJ can build objects at all before ready_ is set; it is
    // thrown away at once.
    PJ* probe = proj_create(ctx_, "+proj=longlat +datum=WGS84 +no_defs +type=crs");
    if (!probe) {
        showMessage(QString::fromUtf8(proj_context_errno_string(ctx_, proj_context_errno(ctx_))));
        return false;
    }
    proj_destroy(probe);
    // Reached only on success: after a failed Init() the range checks stay as they were, which is
    // on for a new object.
    bereich(0);
    ready_ = true;
    return true;
}

// Accepts any codes unchecked; an unknown one shows up only at the next conversion, as return
// value 0 with a message. The cache needs no clearing, because its keys contain system and datum.
short clsGeoTransform::Zielsystem(short intKoordinatensystem, short intBezugssystem)
{
    targetSystem_ = intKoordinatensystem;
    targetDatum_ = intBezugssystem;
    return 1;
}

short clsGeoTransform::WGS2Zielsystem(double dblGeoXQ, double dblGeoYQ, double& dblGeoXZ,
                                      double& dblGeoYZ)
{
    return convert(dblGeoXQ, dblGeoYQ, sourceSystem_, sourceDatum_, targetSystem_, targetDatum_,
                   dblGeoXZ, dblGeoYZ, "WGS2Zielsystem");
}

short clsGeoTransform::Zielsystem2WGS(double dblGeoXQ, double dblGeoYQ, double& dblGeoXZ,
                                      double& dblGeoYZ)
{
    return convert(dblGeoXQ, dblGeoYQ, targetSystem_, targetDatum_, sourceSystem_, sourceDatum_,
                   dblGeoXZ, dblGeoYZ, "Zielsystem2WGS");
}

short clsGeoTransform::convert(double x, double y, short fromSystem, short fromDatum,
                               short toSystem, short toDatum, double& outX, double& outY,
                               const char* method)
{
    if (!ready_)
        return 0;
    try {
        // Equal pairs are copied as they are, without range or finiteness checks.
        if (fromSystem == toSystem && fromDatum == toDatum) {
            outX = x;
            outY = y;
            return 1;
        }
        // The result goes through local variables, so the caller's out values change only when the
        // conversion succeeded.
        double rx = 0.0;
        double ry = 0.0;
        if (transform(x, y, fromSystem, fromDatum, rx, ry, toSystem, toDatum)) {
            outX = rx;
            outY = ry;
            return 1;
        }
        showMessage(QStringLiteral("Fehler bei Koordinatentransformation!\r\nModul: clsGeoTransform.")
                    + QLatin1String(method) + QStringLiteral("\r\n\r\n") + lastError_
                    + QStringLiteral("\r\n"));
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

// Leaves a and f untouched for an unknown datum. The flattening is given through its usual
// reciprocal, 1/f.
bool clsGeoTransform::Ellipsoid(short datum, double& a, double& f)
{
    // The ellipsoids named in the datum definitions above.
    switch (datum) {
    case 1:   // Bessel 1841
    case 7:
        a = 6377397.155;
        f = 1.0 / 299.1528128;
        return true;
    case 2:   // International 1924
        a = 6378388.0;
        f = 1.0 / 297.0;
        return true;
    case 10:  // WGS 84
        a = 6378137.0;
        f = 1.0 / 298.257223563;
        return true;
    case 11:  // WGS 72
        a = 6378135.0;
        f = 1.0 / 298.26;
        return true;
    default:
        return false;
    }
}

QString clsGeoTransform::ProjDefinition(short system, short datum, int zone)
{
    const char* datumDef = datumDefinition(datum);
    if (!datumDef || !knownSystem(system))
        return QString();
    // Starts with a blank because it is appended directly to the projection part.
    const QString tail = QLatin1Char(' ') + QLatin1String(datumDef) + QStringLiteral(" +units=m +no_defs");
    if (isGeographic(system))
        return QStringLiteral("+proj=longlat ") + QLatin1String(datumDef) + QStringLiteral(" +no_defs");
    // Has to come before the zone check: RD New is the same projection for codes 2, 3 and 4 and is
    // asked for with zone -1.
    if (datum == 7)
        return QStringLiteral("+proj=sterea +lat_0=52.1561605555556 +lon_0=5.38763888888889 "
                              "+k=0.9999079 +x_0=155000 +y_0=463000")
               + tail;
    if (zone < 0)
        return QString();
    // Puts the zone in front of the easting: zone 32 gives 32500000, the value on the central
    // meridian. The product is formed in 64 bits, as this function sets no upper limit for the
    // zone.
    const QString falseEasting = QString::number(static_cast<qint64>(zone) * 1000000 + 500000);
    switch (system) {
    case 2:
        // Zone 3 gives the central meridian 9° and the false easting 3500000.
        return QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=%1 +k=1 +x_0=%2 +y_0=0")
                   .arg(3 * zone)
                   .arg(falseEasting)
               + tail;
    case 4:
        // Zone 2 gives 6 * 2 - 3 = 9° and the false easting 2500000.
        return QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=%1 +k=1 +x_0=%2 +y_0=0")
                   .arg(6 * zone - 3)
                   .arg(falseEasting)
               + tail;
    case 3:
        // Zone 32 gives 6 * 32 - 183 = 9°, the same meridian as zone 2 of the 6° system.
        return QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=%1 +k=0.9996 +x_0=%2 +y_0=0")
                   .arg(6 * zone - 183)
                   .arg(falseEasting)
               + tail;
    default:
        return QString();
    }
}

int clsGeoTransform::ZoneForLongitude(short system, short datum, double longitude)
{
    if (!knownSystem(system) || !hasZones(system, datum) || !std::isfinite(longitude))
        return -1;
    switch (system) {
    case 2: {
        // 10.4° / 3 = 3.47 gives zone 3, 10.6° / 3 = 3.53 gives zone 4. Halves round away from
        // zero, so -1.5° already yields -1 and has no zone, while -1.4° still belongs to zone 0.
        const long zone = std::lround(longitude / 3.0);
        return zone >= 0 && zone <= 120 ? static_cast<int>(zone) : -1;
    }
    case 4: {
        // 10° gives floor(1.67) + 1 = 2. The value stays a double until the range is checked, so
        // the conversion to int cannot overflow.
        const double zone = std::floor(longitude / 6.0) + 1.0;
        return zone >= 1.0 && zone <= 60.0 ? static_cast<int>(zone) : -1;
    }
    case 3: {
        if (longitude < -180.0 || longitude > 180.0)
            return -1;
        const int zone = static_cast<int>(std::floor((longitude + 180.0) / 6.0)) + 1;
        // Exactly 180° would give 61; it is counted into the last zone instead.
        return zone > 60 ? 60 : zone;
    }
    default:
        return -1;
    }
}

// Reads the zone of a grid position from its easting: 3456789 gives floor(3.46) = 3. Systems
// without zones keep -1, which is also part of the cache key.
bool clsGeoTransform::sourceDef(short system, short datum, double x, Def& def)
{
    def = Def{system, datum, -1};
    if (!hasZones(system, datum))
        return true;
    const double zone = std::floor(x / kZoneFactor);
    const double maxZone = system == 2 ? 120.0 : 60.0;
    const double minZone = system == 2 ? 0.0 : 1.0;
    // Written as a negated condition so that a NaN, for which both comparisons are false, is
    // refused as well.
    if (!(zone >= minZone && zone <= maxZone)) {
        lastError_ = QStringLiteral("Der Rechtswert %1 enthält keine gültige Zonennummer.")
                         .arg(x, 0, 'f', 3);
        return false;
    }
    def.zone = static_cast<int>(zone);
    return true;
}

bool clsGeoTransform::targetDef(short system, short datum, double longitude, Def& def)
{
    def = Def{system, datum, -1};
    if (!hasZones(system, datum))
        return true;
    def.zone = ZoneForLongitude(system, datum, longitude);
    if (def.zone < 0) {
        lastError_ = QStringLiteral("Die Länge %1° liegt außerhalb der Zonen des Koordinatensystems.")
                         .arg(longitude, 0, 'f', 6);
        return false;
    }
    return true;
}

// The returned operation stays owned by cache_; callers must not destroy it. They have to run it
// backwards when inverse is set.
PJ* clsGeoTransform::operation(const Def& from, const Def& to, bool& inverse)
{
    // One object serves both directions: it is kept under the ordered pair.
    inverse = to < from;
    // From UTM zone 32 {3, 10, 32} to degrees {6, 10, -1} the pair is already in order and runs
    // forwards. The way back swaps to the same key and sets inverse.
    const PairKey key = inverse ? PairKey{to, from} : PairKey{from, to};
    if (haveLast_ && lastKey_ == key)
        return lastOp_;
    PJ* op = nullptr;
    if (const auto it = cache_.find(key); it != cache_.end()) {
        op = it->second;
    } else {
        const QByteArray src =
            ProjDefinition(key.first.system, key.first.datum, key.first.zone).toLatin1();
        const QByteArray dst =
            ProjDefinition(key.second.system, key.second.datum, key.second.zone).toLatin1();
        PJ* raw = proj_create_crs_to_crs(ctx_, src.constData(), dst.constData(), nullptr);
        // Normalising returns a new object, so raw is released whether or not that worked.
        if (raw) {
            // Longitude/easting first, whatever the definitions' axis order.
            op = proj_normalize_for_visualization(ctx_, raw);
            proj_destroy(raw);
        }
        if (!op) {
            lastError_ = QString::fromUtf8(proj_context_errno_string(ctx_, proj_context_errno(ctx_)));
            return nullptr;
        }
        // Only working operations are stored; a failed pair is tried again at the next call.
        cache_.emplace(key, op);
    }
    haveLast_ = true;
    lastKey_ = key;
    lastOp_ = op;
    return op;
}

bool clsGeoTransform::transformDefs(const Def& from, const Def& to, double x, double y,
                                    double& outX, double& outY)
{
    bool inverse = false;
    PJ* op = operation(from, to, inverse);
    if (!op)
        return false;
    const PJ_COORD result = proj_trans(op, inverse ? PJ_INV : PJ_FWD, proj_coord(x, y, 0.0, 0.0));
    // PROJ marks a failed conversion with HUGE_VAL in the coordinates, so the result itself has to
    // be tested.
    if (result.xy.x == HUGE_VAL || !std::isfinite(result.xy.x) || !std::isfinite(result.xy.y)) {
        const int err = proj_errno(op);
        lastError_ = err != 0 ? QString::fromUtf8(proj_context_errno_string(ctx_, err))
                              : QStringLiteral("Die Koordinaten lassen sich nicht umrechnen.");
        // Clears the error kept in the reused operation, so that it is not reported for a later
        // position.
        proj_errno_reset(op);
        return false;
    }
    outX = result.xy.x;
    outY = result.xy.y;
    return true;
}

// Checks run from cheap to expensive, and each failure sets lastError_. Equal pairs return before
// all of them and need no PROJ context.
bool clsGeoTransform::transform(double x, double y, short sourceSystem, short sourceDatum,
                                double& outX, double& outY, short targetSystem, short targetDatum)
{
    if (sourceSystem == targetSystem && sourceDatum == targetDatum) {
        outX = x;
        outY = y;
        return true;
    }
    if (!ctx_) {
        lastError_ = QStringLiteral("Die Koordinatenumrechnung ist nicht initialisiert.");
        return false;
    }
    for (const short s : {sourceSystem, targetSystem}) {
        if (!knownSystem(s)) {
            lastError_ = QStringLiteral("Unbekanntes Koordinatensystem %1.").arg(s);
            return false;
        }
    }
    for (const short d : {sourceDatum, targetDatum}) {
        if (!knownDatum(d)) {
            lastError_ = QStringLiteral("Unbekanntes Bezugssystem %1.").arg(d);
            return false;
        }
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        lastError_ = QStringLiteral("Ungültige Koordinaten.");
        return false;
    }
    // Applies to geographic sources only; the easting of a zoned grid is tested by its zone number
    // in sourceDef().
    if (rangeChecks_ && isGeographic(sourceSystem) && (std::fabs(x) > 180.0 || std::fabs(y) > 90.0)) {
        lastError_ = QStringLiteral("Die Koordinaten liegen außerhalb des gültigen Bereichs.");
        return false;
    }

    Def from{};
    if (!sourceDef(sourceSystem, sourceDatum, x, from))
        return false;
    Def to{targetSystem, targetDatum, -1};
    if (hasZones(targetSystem, targetDatum)) {
        // The zone follows the position's longitude; a grid source is first taken to degrees.
        double longitude = x;
        if (!isGeographic(sourceSystem)) {
            double lat = 0.0;
            // This intermediate step uses an operation of its own, cached like the others, so a
            // conversion from grid to grid takes two.
            if (!transformDefs(from, Def{kGeographic, kWGS84, -1}, x, y, longitude, lat))
                return false;
        }
        if (!targetDef(targetSystem, targetDatum, longitude, to))
            return false;
    }
    if (!transformDefs(from, to, x, y, outX, outY))
        return false;
    if (isGeographic(targetSystem) && targetDatum == kWGS84) {
        // PROJ's datum shift and its reverse are not exact inverses of each other (they part by
        // about half a millimetre). One correction step makes the way back to WGS 84 the inverse
        // of the way there, so a position converted there and back returns to within 1e-9°:
        // q := q + (G(p) - G(F(q))), with F the way there and G the way back.
        double fx = 0.0, fy = 0.0, gx = 0.0, gy = 0.0;
        // from keeps the zone read from the source easting, so the check goes back into that same
        // zone even if the position lies beyond its edge. If either step fails, the uncorrected
        // result stands and the call still succeeds.
        if (transformDefs(to, from, outX, outY, fx, fy)
            && transformDefs(from, to, fx, fy, gx, gy)) {
            // With q = 10.0000000 and G(F(q)) = 10.0000002 the result becomes 9.9999998. outX
            // serves as both q and G(p), since it came from converting p.
            outX += outX - gx;
            outY += outY - gy;
        }
    }
    return true;
}
