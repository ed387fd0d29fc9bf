// The track polyline of the chart automat's library (see ITrack). Every track object shown in
// the scene is one track of the scene's track list, by its id.
//
// A track reaches the automat through a TrackAnbindung: the one given at construction (the
// automat's own history track), or else the one the automat publishes for the library, looked
// up at every use. Without an automat the points are kept and measured as usual, but nothing
// goes to the scene and every point's pixel is (0, 0).
//
// Field pixels are computed only at the start of TrackDataShow3D; after a change of the points
// or of the tile field, SearchPoint and PointOnRoute see the new positions after the next
// TrackDataShow3D.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "chartautomat/TrackAnbindung.h"
#include "chartautomat/interfaces/ITrack.h"

class clsTrack : public ITrack {
public:
    // anbindung null: the automat published for the library. A binding given here must
    // outlive the track (the automat declares its history track after its scene).
    explicit clsTrack(const ka::TrackAnbindung* anbindung = nullptr);
    ~clsTrack() override;
    clsTrack(const clsTrack&) = delete;
    clsTrack& operator=(const clsTrack&) = delete;

    int16_t intZeichnenPunkte() const override { return zeichnenPunkte_; }
    void setIntZeichnenPunkte(int16_t value) override { zeichnenPunkte_ = value; }
    int16_t intZeichnenLinien() const override { return zeichnenLinien_; }
    void setIntZeichnenLinien(int16_t value) override { zeichnenLinien_ = value; }
    int32_t lngFarbePunkte() const override { return farbePunkte_; }
    void setLngFarbePunkte(int32_t value) override { farbePunkte_ = value; }
    int32_t lngAktiverPunkt() const override { return aktiverPunkt_; }
    void setLngAktiverPunkt(int32_t value) override { aktiverPunkt_ = value; }
    double dblZPos() const override { return zPos_; }
    void setDblZPos(double value) override { zPos_ = value; }

    bool Init(int32_t lngTrackID, bool blnInitShowIn3d) override;
    bool Delete() override;
    int32_t NoPoint() const override { return int32_t(punkte_.size()); }
    void TrackDataSet(int32_t lngAnzahl, const std::vector<double>& adblLg,
                      const std::vector<double>& adblBg) override;
    bool TrackDataAddPoint(double dblLg, double dblBg, int32_t lngIndexAfter,
                           const QString& strName = QString()) override;
    bool TrackDataDelPoint(int32_t lngIndex) override;
    bool TrackDataEditPoint(double dblLg, double dblBg, int32_t lngIndex,
                            const QString& strName = QString()) override;
    bool TrackDataPosPoint(int32_t lngIndex, double& dblLg, double& dblBg, int32_t& lngNummer,
                           QString* strName = nullptr, double* dblRWK = nullptr,
                           double* dblDistanz = nullptr) override;
    bool TrackDataInitialPoint(bool blnValid, double dblLg, double dblBg) override;
    int32_t SearchPoint(double dblxPix, double dblyPix) override;
    bool PointOnRoute(double dblxPix, double dblyPix, int32_t& lngPointIndexBefore) override;
    void TrackDataClear() override;
    void TrackLayout(int16_t intLinien, int16_t intPunkte) override;
    bool TrackDataShow3D(int32_t lngFarbeLinien, int32_t lngStaerkeLinien,
                         int32_t lngAktiverPunkt, bool blnUpdateView = false,
                         bool blnHideIn3D = false) override;
    bool Distance(double& dblDistanz, int32_t& lngAnzahl,
                  int32_t lngStartPktRechnung = 0) override;

    // ---- state for the automat and the tests -------------------------------------------------
    // A point's field pixel. The scene's packed records (ZrgTrackPoint) are made from these only
    // when the points are handed over: their doubles lie unaligned and are read and written by
    // value there alone.
    struct PixelPunkt {
        double x = 0, y = 0;
        int32_t nummer = 0;
    };
    int32_t TrackID() const { return trackId_; }
    bool ImSzeneGezeigt() const { return gezeigt_; }
    bool PixelBerechnet() const { return pixelBerechnet_; }
    // The field pixels of the last TrackDataShow3D (one per point).
    const std::vector<PixelPunkt>& Pixelpunkte() const { return pixel_; }

    // Hit-test tolerance in field pixels.
    static constexpr double kFangradius = 5.0;

private:
    struct PunktGeo {
        double lg = 0, bg = 0;
        int32_t nummer = 0;
        QString name;
    };

    const ka::TrackAnbindung* Anbindung() const;
    void PixelNeuBerechnen();

    const ka::TrackAnbindung* eigeneAnbindung_ = nullptr;

    int16_t zeichnenPunkte_ = 1;
    int16_t zeichnenLinien_ = 1;
    int32_t farbePunkte_ = 0;
    int32_t aktiverPunkt_ = -1;
    double zPos_ = -1.0;

    int32_t trackId_ = -1;
    bool gezeigt_ = false;
    std::vector<PunktGeo> punkte_;
    std::vector<PixelPunkt> pixel_;
    bool anfangGueltig_ = false;
    double anfangLg_ = 0, anfangBg_ = 0;
    double anfangX_ = 0, anfangY_ = 0;
    bool pixelBerechnet_ = false;
    bool beschaeftigt_ = false;
};
