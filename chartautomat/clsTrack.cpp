/*
 * Keeps a polyline of geographic points, measures its legs and hands it to the scene as field
 * pixels. Edits work on the geographic list and keep the pixel list at the same length;
 * TrackDataShow3D then converts every point through the binding and sends settings first, points
 * second. SearchPoint and PointOnRoute read the pixel list alone. Init obtains the track's id,
 * Delete gives it up, and both empty the lists, so points are added after Init.
 */
#include "chartautomat/clsTrack.h"

#include <algorithm>
#include <cmath>

#include "chartautomat/KaGeometry.h"
#include "support/modZRMConst.h"

namespace {

// The text that keeps a point's name when it is moved.
const QString kNameBehalten = QStringLiteral("#x");

// Below this many degrees under 360 a course counts as 0.
constexpr double kKursRest = 1e-6;

// Holds the flag true for one scope and clears it on every way out, an exception included. It
// keeps a reference, so the flag must outlive it.
struct Beschaeftigt {
    explicit Beschaeftigt(bool& f) : flag(f) { flag = true; }
    ~Beschaeftigt() { flag = false; }
    bool& flag;
};

}  // namespace

clsTrack::clsTrack(const ka::TrackAnbindung* anbindung) : eigeneAnbindung_(anbindung) {}

clsTrack::~clsTrack() { Delete(); }

const ka::TrackAnbindung* clsTrack::Anbindung() const
{
    // The result is null when there is neither an own nor a published binding, so callers test it
    // before each use.
    return eigeneAnbindung_ ? eigeneAnbindung_ : ka::VeroeffentlichteTrackAnbindung();
}

bool clsTrack::Init(int32_t lngTrackID, bool blnInitShowIn3d)
{
    TrackDataClear();
    gezeigt_ = blnInitShowIn3d;
    trackId_ = lngTrackID;
    if (gezeigt_) {
        const ka::TrackAnbindung* a = Anbindung();
        if (a && a->scene) {
            // The scene may assign another id than the one asked for. A negative answer leaves the
            // requested id in place.
            const int32_t id = a->scene->zrgTrackAdd(lngTrackID);
            if (id >= 0)
                trackId_ = id;
        }
    }
    return false;
}

bool clsTrack::Delete()
{
    // A track that was not shown has an id but no entry in the scene. Setting the id to -1 below
    // makes a second call, such as the one from the destructor, skip the scene.
    if (trackId_ >= 0 && gezeigt_) {
        const ka::TrackAnbindung* a = Anbindung();
        if (a && a->scene)
            a->scene->zrgTrackDelete(trackId_);
    }
    TrackDataClear();
    trackId_ = -1;
    return false;
}

void clsTrack::TrackDataSet(int32_t lngAnzahl, const std::vector<double>& adblLg,
                            const std::vector<double>& adblBg)
{
    TrackDataClear();
    // The shortest of the three lengths counts: lngAnzahl 5 with 4 longitudes and 3 latitudes
    // gives 3 points. A negative count leaves the track empty.
    const int64_t n = std::min<int64_t>({int64_t(lngAnzahl), int64_t(adblLg.size()),
                                         int64_t(adblBg.size())});
    for (int64_t i = 0; i < n; ++i)
        TrackDataAddPoint(adblLg[size_t(i)], adblBg[size_t(i)], -1, QString());
}

bool clsTrack::TrackDataAddPoint(double dblLg, double dblBg, int32_t lngIndexAfter,
                                 const QString& strName)
{
    const int32_t anzahl = NoPoint();
    PunktGeo p;
    p.lg = dblLg;
    p.bg = dblBg;
    p.name = strName;  // a point given without a name has none
    // An index outside the list, such as -1, appends. Otherwise the point goes behind the given
    // one: with 4 points and index 1 it lands at index 2 with number 3, and the former numbers 3
    // and 4 become 4 and 5.
    if (lngIndexAfter < 0 || lngIndexAfter >= anzahl) {
        p.nummer = anzahl + 1;
        punkte_.push_back(p);
    } else {
        const size_t k = size_t(lngIndexAfter);
        p.nummer = lngIndexAfter + 2;
        punkte_.insert(punkte_.begin() + std::ptrdiff_t(k + 1), p);
        for (size_t i = k + 2; i < punkte_.size(); ++i)
            punkte_[i].nummer = int32_t(i + 1);
    }
    // The pixels become valid again at the next TrackDataShow3D.
    pixel_.resize(punkte_.size());
    return true;
}

bool clsTrack::TrackDataDelPoint(int32_t lngIndex)
{
    if (lngIndex < 0 || lngIndex >= NoPoint())
        return false;
    punkte_.erase(punkte_.begin() + lngIndex);
    // Closes the gap in the numbering: without index 1 of 4 points, the former numbers 3 and 4
    // become 2 and 3.
    for (size_t i = size_t(lngIndex); i < punkte_.size(); ++i)
        punkte_[i].nummer = int32_t(i + 1);
    pixel_.resize(punkte_.size());
    return true;
}

bool clsTrack::TrackDataEditPoint(double dblLg, double dblBg, int32_t lngIndex,
                                  const QString& strName)
{
    if (lngIndex < 0 || lngIndex >= NoPoint())
        return false;
    PunktGeo& p = punkte_[size_t(lngIndex)];
    p.lg = dblLg;
    p.bg = dblBg;
    // An omitted name arrives as an empty string and clears the stored one; only the special text
    // keeps it.
    if (strName != kNameBehalten)
        p.name = strName;
    return true;
}

bool clsTrack::TrackDataPosPoint(int32_t lngIndex, double& dblLg, double& dblBg,
                                 int32_t& lngNummer, QString* strName, double* dblRWK,
                                 double* dblDistanz)
{
    if (lngIndex < 0 || lngIndex >= NoPoint())
        return false;
    const PunktGeo& p = punkte_[size_t(lngIndex)];
    dblLg = p.lg;
    dblBg = p.bg;
    lngNummer = p.nummer;
    if (strName)
        *strName = p.name;
    // Course and distance belong to the leg towards the next point, so the last point reports 0
    // for both. After a bad index the outputs are untouched.
    double kurs = 0, distanz = 0;
    if (lngIndex < NoPoint() - 1) {
        const PunktGeo& n = punkte_[size_t(lngIndex) + 1];
        double dx = 0, dy = 0;
        ka::VektorDifferenzSM(p.lg, p.bg, n.lg, n.bg, dx, dy);
        double r = 0, winkel = 0;
        modZRMConst::CartesianToPolar(dx, dy, r, winkel);
        distanz = r;
        kurs = modZRMConst::MathToCompass(modZRMConst::RadToDeg(winkel));
        // The two values of pi of the angle routines leave a leg due north a hair below 360
        // degrees; that course is 0.
        if (kurs > 360.0 - kKursRest)
            kurs = 0.0;
    }
    if (dblRWK)
        *dblRWK = kurs;
    if (dblDistanz)
        *dblDistanz = distanz;
    return true;
}

// The initial point stays outside the list: it is not counted, measured or hit-tested, and reaches
// the scene with the next TrackDataShow3D.
bool clsTrack::TrackDataInitialPoint(bool blnValid, double dblLg, double dblBg)
{
    anfangGueltig_ = blnValid;
    anfangLg_ = dblLg;
    anfangBg_ = dblBg;
    return false;
}

void clsTrack::PixelNeuBerechnen()
{
    const ka::TrackAnbindung* a = Anbindung();
    auto pixel = [&](double lg, double bg, double& x, double& y) {
        int32_t px = 0, py = 0;
        if (a && a->geoInMapPixel)
            a->geoInMapPixel(lg, bg, px, py);  // whatever it gives is used
        // Whole pixels are stored as doubles, so the slope in PointOnRoute is not cut to an
        // integer.
        x = px;
        y = py;
    };
    pixel_.resize(punkte_.size());
    for (size_t i = 0; i < punkte_.size(); ++i) {
        pixel(punkte_[i].lg, punkte_[i].bg, pixel_[i].x, pixel_[i].y);
        pixel_[i].nummer = int32_t(i + 1);
    }
    if (anfangGueltig_) {
        pixel(anfangLg_, anfangBg_, anfangX_, anfangY_);
    } else {
        anfangX_ = 0;
        anfangY_ = 0;
    }
    pixelBerechnet_ = true;
}

bool clsTrack::TrackDataShow3D(int32_t lngFarbeLinien, int32_t lngStaerkeLinien,
                               int32_t lngAktiverPunkt, bool blnUpdateView, bool blnHideIn3D)
{
    if (!gezeigt_ || beschaeftigt_)
        return false;
    // Stays set until the method returns, so a call that comes back in from the scene or from
    // karteAnzeigen ends at the check above.
    Beschaeftigt guard(beschaeftigt_);
    // Comes before the test for a scene, so the hit tests get fresh pixels even when the track is
    // hidden or no scene exists.
    PixelNeuBerechnen();
    const ka::TrackAnbindung* a = Anbindung();
    ka::ISceneApi* scene = a ? a->scene : nullptr;
    if (scene && trackId_ >= 0) {
        // Hiding sends zero points and no initial point, but keeps the id and the lists here; the
        // next call without it shows the track again.
        if (blnHideIn3D) {
            scene->zrgTrackConfig(trackId_, zeichnenPunkte_, zeichnenLinien_, farbePunkte_,
                                  lngFarbeLinien, lngStaerkeLinien, lngAktiverPunkt, zPos_, 0,
                                  0.0, 0.0);
            scene->zrgTrackData(trackId_, 0, nullptr);
        } else {
            scene->zrgTrackConfig(trackId_, zeichnenPunkte_, zeichnenLinien_, farbePunkte_,
                                  lngFarbeLinien, lngStaerkeLinien, lngAktiverPunkt, zPos_,
                                  anfangGueltig_ ? 1 : 0, anfangX_, anfangY_);
            std::vector<ZrgTrackPoint> satz;
            satz.reserve(pixel_.size());
            for (const PixelPunkt& p : pixel_)
                satz.push_back(ZrgTrackPoint{p.x, p.y, p.nummer});
            scene->zrgTrackData(trackId_, NoPoint(), satz.data());
        }
    }
    // The redraw follows the handover, so that it can already include the new points.
    if (blnUpdateView && a && a->karteAnzeigen)
        a->karteAnzeigen();
    return false;
}

int32_t clsTrack::SearchPoint(double dblxPix, double dblyPix)
{
    // The catch area is an open square and the first match in list order wins, not the nearest.
    // For a point at (100, 100), (104, 96) hits and (105, 100) misses.
    for (size_t i = 0; i < pixel_.size(); ++i) {
        if (std::fabs(dblxPix - pixel_[i].x) < kFangradius
            && std::fabs(dblyPix - pixel_[i].y) < kFangradius)
            return int32_t(i);
    }
    return -1;
}

bool clsTrack::PointOnRoute(double dblxPix, double dblyPix, int32_t& lngPointIndexBefore)
{
    lngPointIndexBefore = -1;
    const int64_t n = int64_t(pixel_.size());
    for (int64_t i = 0; i + 1 < n; ++i) {
        const PixelPunkt& p = pixel_[size_t(i)];
        const PixelPunkt& q = pixel_[size_t(i) + 1];
        bool getroffen = false;
        // A vertical leg is tested apart because the slope below would divide by zero.
        if (p.x == q.x) {
            getroffen = std::min(p.y, q.y) <= dblyPix && dblyPix <= std::max(p.y, q.y)
                        && p.x - kFangradius <= dblxPix && dblxPix <= p.x + kFangradius;
        } else {
            const PixelPunkt& l = p.x < q.x ? p : q;
            const PixelPunkt& r = p.x < q.x ? q : p;
            // The tolerance is measured vertically. A leg from (100, 100) to (200, 150) has slope
            // 0.5, so at x = 140 the line is at 120 and y from 115 to 125 hits.
            const double m = (r.y - l.y) / (r.x - l.x);
            const double y = l.y + m * (dblxPix - l.x);
            getroffen = l.x <= dblxPix && dblxPix <= r.x && y - kFangradius <= dblyPix
                        && dblyPix <= y + kFangradius;
        }
        if (getroffen) {
            // This is the earlier point in track order even when the leg runs right to left, so it
            // fits lngIndexAfter of TrackDataAddPoint.
            lngPointIndexBefore = int32_t(i);
            return true;
        }
    }
    return false;
}

// The id, the layout and the initial point survive, and the scene is not told.
void clsTrack::TrackDataClear()
{
    punkte_.clear();
    pixel_.clear();
}

void clsTrack::TrackLayout(int16_t intLinien, int16_t intPunkte)
{
    zeichnenLinien_ = intLinien;
    zeichnenPunkte_ = intPunkte;
}

bool clsTrack::Distance(double& dblDistanz, int32_t& lngAnzahl, int32_t lngStartPktRechnung)
{
    dblDistanz = 0;
    // Counts all points of the track, not those from the start index on. With 4 points and start 1
    // the sum covers two legs and the count is 4; a start at the last point gives false with
    // distance 0.
    lngAnzahl = NoPoint();
    if (lngAnzahl == 0 || lngStartPktRechnung < 0 || lngStartPktRechnung >= lngAnzahl - 1)
        return false;
    for (int32_t j = lngStartPktRechnung + 1; j < lngAnzahl; ++j) {
        const PunktGeo& a = punkte_[size_t(j) - 1];
        const PunktGeo& b = punkte_[size_t(j)];
        double dx = 0, dy = 0;
        ka::VektorDifferenzSM(a.lg, a.bg, b.lg, b.bg, dx, dy);
        dblDistanz += std::sqrt(dx * dx + dy * dy);
    }
    return true;
}
