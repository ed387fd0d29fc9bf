// A track: an ordered list of geographic points that the 3D scene draws as one polyline with
// numbered point markers (routes, the waypoint, the position history). Besides holding and
// drawing its points, a track answers hit tests on the chart (which point or which leg lies
// under a field pixel) and the course and length of its legs.
//
// Indices are 0-based positions in the list; point numbers are 1-based positions. Longitudes
// and latitudes are WGS 84 decimal degrees, longitude first; pixel positions are field pixels
// of the loaded tile field (x east, y north). Courses are true courses in degrees 0..360,
// distances sea miles. Colours are red + 256 * green + 65536 * blue.
//
// Callers create clsTrack and hold it as ITrack.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class ITrack {
public:
    virtual ~ITrack() = default;

    // ---- display settings (handed to the scene by TrackDataShow3D) ---------------------------
    // Point markers and lines drawn when non-zero (both 1 at the start).
    virtual int16_t intZeichnenPunkte() const = 0;
    virtual void setIntZeichnenPunkte(int16_t value) = 0;
    virtual int16_t intZeichnenLinien() const = 0;
    virtual void setIntZeichnenLinien(int16_t value) = 0;
    // Colour of the marker circles (black at the start).
    virtual int32_t lngFarbePunkte() const = 0;
    virtual void setLngFarbePunkte(int32_t value) = 0;
    // Kept only: the highlighted point of a drawing is the argument of TrackDataShow3D.
    virtual int32_t lngAktiverPunkt() const = 0;
    virtual void setLngAktiverPunkt(int32_t value) = 0;
    // Height handed to the scene with the settings (-1.0 at the start).
    virtual double dblZPos() const = 0;
    virtual void setDblZPos(double value) = 0;

    // ---- members -----------------------------------------------------------------------------
    // Empties the track and binds it to the scene track lngTrackID when it is to be shown there.
    // Always false.
    virtual bool Init(int32_t lngTrackID, bool blnInitShowIn3d) = 0;
    // Removes the scene track (when shown) and all points. Always false.
    virtual bool Delete() = 0;
    // The number of points.
    virtual int32_t NoPoint() const = 0;
    // Replaces all points by the first lngAnzahl elements of the two arrays (no names); a
    // count beyond either array is cut to its length.
    virtual void TrackDataSet(int32_t lngAnzahl, const std::vector<double>& adblLg,
                              const std::vector<double>& adblBg) = 0;
    // Appends the point (lngIndexAfter < 0 or >= count) or inserts it after point
    // lngIndexAfter; later points are renumbered. A point given without a name has none.
    // Always true.
    virtual bool TrackDataAddPoint(double dblLg, double dblBg, int32_t lngIndexAfter,
                                   const QString& strName = QString()) = 0;
    // Removes the point; later points are renumbered. false for an index outside the list.
    virtual bool TrackDataDelPoint(int32_t lngIndex) = 0;
    // Moves the point and names it strName; the name "#x" keeps the point's name. The number
    // stays. false for an index outside the list.
    virtual bool TrackDataEditPoint(double dblLg, double dblBg, int32_t lngIndex,
                                    const QString& strName = QString()) = 0;
    // The point's position, number and name, and course and length of the leg from it to the
    // next point (0 and 0 for the last point). false for an index outside the list, with every
    // out left as it was.
    virtual bool TrackDataPosPoint(int32_t lngIndex, double& dblLg, double& dblBg,
                                   int32_t& lngNummer, QString* strName = nullptr,
                                   double* dblRWK = nullptr, double* dblDistanz = nullptr) = 0;
    // The initial point: drawn before point 0 and joined to it (the own position before a
    // route). Always false.
    virtual bool TrackDataInitialPoint(bool blnValid, double dblLg, double dblBg) = 0;
    // The first point whose pixel lies less than 5 pixels away in x and in y; -1 when none.
    // Pixels are those of the last TrackDataShow3D.
    virtual int32_t SearchPoint(double dblxPix, double dblyPix) = 0;
    // Whether a leg passes within 5 pixels (vertically; horizontally for vertical legs) of the
    // pixel; lngPointIndexBefore gets the index of the first point of the first such leg, -1
    // when none. Pixels are those of the last TrackDataShow3D.
    virtual bool PointOnRoute(double dblxPix, double dblyPix, int32_t& lngPointIndexBefore) = 0;
    // Removes all points.
    virtual void TrackDataClear() = 0;
    // Lines and markers on (non-zero) or off.
    virtual void TrackLayout(int16_t intLinien, int16_t intPunkte) = 0;
    // Computes the field pixels of the points and hands settings and points to the scene
    // (or empties the scene track when blnHideIn3D, keeping the points here); with
    // blnUpdateView the chart is drawn afterwards. Nothing happens for a track not shown in
    // the scene or while the track is already inside this call. Always false.
    virtual bool TrackDataShow3D(int32_t lngFarbeLinien, int32_t lngStaerkeLinien,
                                 int32_t lngAktiverPunkt, bool blnUpdateView = false,
                                 bool blnHideIn3D = false) = 0;
    // Length in sea miles along the polyline from point lngStartPktRechnung to the last point,
    // and the point count. false (distance 0) when there is no leg after the start point or the
    // start index is negative.
    virtual bool Distance(double& dblDistanz, int32_t& lngAnzahl,
                          int32_t lngStartPktRechnung = 0) = 0;
};
