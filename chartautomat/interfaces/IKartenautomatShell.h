// The chart automat as the main program, the navigation view and the track objects hold it: the
// chart database (open, close, charts present), the chart set's parameters and catalogue, the
// choice of the chart and the tile field, the display of the field with its overlays and the
// camera, chart geometry and the length and speed units of the chart set, the covered area.
//
// Members in the order of the component's member table. Positions are WGS 84 decimal degrees
// with the longitude first; pixel values are field pixels. The main program holds one instance
// for the whole run (created again only by the data-basis loop of the start-up).
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;
class clsZRM3Cfg;

namespace helmshell {

class IKartenautomat {
public:
    virtual ~IKartenautomat() = default;

    // ---- chart database and chart-set parameters -----------------------------------------
    // Opens the chart database (read-only when asked; the login arguments are kept only for a
    // later reopen and never shown or logged), reads the chart set's coordinate system and
    // datum and the active scales. objZRM3Cfg may be null (no configuration object).
    virtual bool Init(const QString& strDatabasefile, const QString& strDatabaseworkgroupfile,
                      const QString& strDatabaseuser, const QString& strDatabasepassword,
                      bool blnDatabaseReadOnly, clsZRM3Cfg* objZRM3Cfg, int16_t intClientApp) = 0;
    // false closes the database and everything opened on it (true); true reopens it and says
    // whether that worked.
    virtual bool ChangeDatabaseState(bool blnOpen) = 0;
    // Coordinate-system code, datum code and system length unit; always 0.
    virtual int16_t SystemGeoParam(int16_t& intKoordinatensystem, int16_t& intBezugssystem,
                                   int16_t& intLaengeneinheit) = 0;
    // The tile folder, used verbatim in front of the tile names (so it ends with "/").
    virtual void setKartenpfad(const QString& value) = 0;
    virtual QString Kartenpfad() const = 0;
    // Whether at least one tile is active.
    virtual bool KartenVorhanden() = 0;

    // ---- display, overlays and catalogue ---------------------------------------------------
    // The chart window's size in pixels.
    virtual void SetzeScreenParameter(int32_t lngDCWidth, int32_t lngDCHeight) = 0;
    virtual void setKanalVektordarstellung(bool blnAn) = 0;
    virtual bool Kartenkatalog(int32_t& lngKatalogNr) = 0;
    virtual bool SetzeKatalogNr(int32_t lngNr) = 0;
    virtual bool KatalogkartenParameter(int32_t& lngKatalogNr, QString& strKatalogBild,
                                        QString& strKatalogRef, double& dblWGS84Lg,
                                        double& dblWGS84Bg, int32_t& lngMassstab,
                                        QString* strKatalogName = nullptr) = 0;
    virtual QString Katalogname() = 0;
    // The current catalogue's number; 0 while none was set.
    virtual int32_t Katalognummer() = 0;

    // ---- record editor and position history ------------------------------------------------
    // Shows the record editor on the loaded field's reference tile modally; true when it was
    // closed.
    virtual bool EditParameter() = 0;
    // A GPS position for the position history (kept only at a minimum spacing from the last
    // one, at most 50 points); every call shows the history again.
    virtual void HistoriePositionseintrag(double dblWGS84Lg, double dblWGS84Bg) = 0;

    // ---- chart choice and tile field -------------------------------------------------------
    // Scale of the most detailed active chart at the position; -1000 when there is none.
    virtual int32_t MinMassatabAnPosition(double dblWGS84Lg, double dblWGS84Bg) = 0;
    // Loads the tile field: lngSollMassstab -1 follow the position on the field's chart, -2 the
    // current catalogue's overview chart, -3 the next chart of the same scale, > 0 the chart
    // nearest to that scale. Result: tiles in the new field (1 for the placeholder field), 0
    // when no field could be built for a positive scale, -1 when nothing was loaded. The outs
    // are written only when a field was loaded.
    virtual int32_t KachelfeldLaden(double dblWGS84Lg, double dblWGS84Bg, int32_t lngSollMassstab,
                                    int32_t& lngXPixPos, int32_t& lngYPixPos,
                                    QString& strReferenzkachel, int32_t& lngMassstab,
                                    int32_t& lngAnzahlKartenM, int32_t& lngMassstabVor,
                                    int32_t& lngMassstabNach, int32_t& lngAufloesung,
                                    int32_t& lngAufloesungVor, int32_t& lngAufloesungNach,
                                    int16_t& intLaengeneinheit) = 0;
    // Field-valid flag, chart name, and projection and datum of a valid field; always false.
    virtual bool KachelfeldInfo(bool& blnValid, QString& strKachelfeldname,
                                QString& strProjektion, QString& strKartendatum) = 0;
    // Redraws the loaded field (true also when none is loaded): lngM_Anzeige 0 the field's own
    // scale, > 0 that display scale, < 0 the camera distance stays.
    virtual bool KarteAnzeigen(int32_t& lngM_Anzeige) = 0;
    virtual void KeinGPSAnzeigen(bool blnAnzeigen, QWidget* pb) = 0;
    virtual void Peilungslinie(int16_t intNum, bool blnAktiv, bool blnVisible, double dblRWK,
                               double dblLgWGS84, double dblBgWGS84, int32_t lngFarbe) = 0;
    virtual void HistorieReset() = 0;
    virtual void setHistorieAnzeige(int32_t lngWert) = 0;

    // ---- chart geometry and units ----------------------------------------------------------
    virtual int16_t VecDeltaSM(double dblLg1WGS84, double dblBg1WGS84, double dblLg2WGS84,
                               double dblBg2WGS84, double& dblDxSM, double& dblDySM) = 0;
    // 1 moved; 0 when the start lies at a pole (outputs untouched).
    virtual int16_t PositionVerschieben(double dblLgWGS84, double dblBgWGS84, double dblDxSM,
                                        double dblDySM, double& dblLgWGS84New,
                                        double& dblBgWGS84New) = 0;
    virtual double SmInLaengenwert(double dblSm, QString* strEinheit = nullptr) = 0;
    virtual double LaengenwertInSm(double dblL) = 0;
    virtual double KnInGeschwindigkeitswert(double dblKn, QString* strEinheit = nullptr) = 0;
    virtual double FaktorGeschwindigkeit() = 0;

    // ---- camera ----------------------------------------------------------------------------
    // Elevation in degrees, kept in 20 to 90 (90 looks straight down).
    virtual void setPhi(double dblPhi) = 0;
    // Azimuth in degrees, kept in 0 to 360; 90 after creation (north up).
    virtual double Alpha() = 0;
    virtual void setAlpha(double dblAlpha) = 0;

    virtual void PositionVerschiebenXY(double dblDeltaXPix, double dblDeltaYPix,
                                       double& dblWGS84Lg, double& dblWGS84Bg) = 0;
    // Moves the position by dblDeltaL in the direction dblRichtung (whole degrees, counted
    // like Alpha).
    virtual void PositionVerschiebenLBeta(double dblDeltaL, int32_t dblRichtung,
                                          double& dblWGS84Lg, double& dblWGS84Bg) = 0;
    virtual bool MapPixelInGeo(int32_t lngXPix, int32_t lngYPix, double& dblXGeo,
                               double& dblYGeo) = 0;
    virtual bool GeoInMapPixel(double dblXGeo, double dblYGeo, int32_t& lngXPix,
                               int32_t& lngYPix) = 0;

    // ---- chart set -------------------------------------------------------------------------
    // Edition date "dd.mm.yyyy"; empty without one; "--.--.----" when it cannot be read.
    virtual QString AktStand() = 0;

    // ---- covered area ----------------------------------------------------------------------
    // Areas in square metres: index n covered n + 1 times (9 entries, the last stays 0).
    virtual bool FlaecheCalc(std::vector<double>& adblFlaecheBef, double& dblScanFlaeche) = 0;
    // ---- camera, display and overlays -------------------------------------------------------
    // None of the setters draws; the caller draws with KarteAnzeigen or KarteRefresh.
    // Redraws with the camera distance unchanged, at most once every 500 ms (false when it
    // did not draw).
    virtual bool KarteRefresh() = 0;
    // Field-valid flag (the chart is drawn only while it is set) and whether the shown
    // position is the GPS fix (black crosshair) or not (red).
    virtual void setPositionsstatus(bool blnGueltig) = 0;
    virtual void setIsGPSReferenz(bool blnGPS) = 0;
    virtual double Phi() = 0;
    virtual void ChangePhi(double dblDelta) = 0;
    // Camera distance in field pixels, kept in 100 to 5000.
    virtual void ChangeL(double dblDelta) = 0;
    virtual void ChangeAlpha(double dblDelta) = 0;
    // Screen pixel of the chart window (x right, y down) to field pixel; blnInMap says whether
    // it lies on the field. false (field centre, blnInMap true) when there is no such point.
    virtual bool DisplayPixelInMapPixel(int32_t lngXDcPix, int32_t lngYDcPix, int32_t& lngXPix,
                                        int32_t& lngYPix, bool& blnInMap) = 0;
    // Camera distance for one field pixel per screen pixel, for the display scale 1 : lngM;
    // and the display scale of the current distance. 0 when they cannot be computed.
    virtual double LOriginalMassstab() = 0;
    virtual double LMassstab(int32_t lngM) = 0;
    virtual int32_t EffektiverMassstab() = 0;
    // Bearing lines 0, 1, 2 (courses in degrees from north, origins WGS 84): course, origin,
    // visibility and colour of one line; the other fields stay.
    virtual void Peilungswinkel(int16_t intNum, double dblRWK) = 0;
    virtual void Peilungsposition(int16_t intNum, double dblLgWGS84, double dblBgWGS84) = 0;
    virtual void setPeilungVisible(int16_t intNum, bool blnVisible) = 0;
    virtual void setPeilungFarbe(int16_t intNum, int32_t lngFarbe) = 0;
    // Distance rings around the view centre, dblRadius the spacing in sea miles; 0.
    virtual int32_t AbstandsRinge(int32_t lngAktiv, int32_t lngAnzahlRinge, double dblRadius,
                                  int32_t lngFarbe, int32_t lngLinienStaerke) = 0;
    // Advance bearing: one tile long at the reference speed dblVBezug.
    virtual void Vorauspeilung(bool blnAnzeigen, double dblRWK, double dblVueG,
                               double dblVBezug) = 0;
    // Tacking lines at dblWinkelOptHoehe degrees either side of the course.
    virtual void Wendewinkel(bool blnAnzeigen, double dblRWK, double dblWinkelOptHoehe) = 0;
    // Boat model (client code 1) and ship symbol (every other code; a type above 0 also hides
    // the crosshair). SetSchiffsparam leaves its arguments as they are and answers false.
    virtual void Schiffssymbol(int32_t lngModel, double dblRWK) = 0;
    virtual bool SetSchiffsparam(int32_t& lngShowModel, double& dblAngle,
                                 double& dblScaleFactor) = 0;
    // Marks the waterway segments of an optimised inland route at once (0); 0 pairs removes
    // the marking. RouteOptimiertAus removes it (0).
    virtual int32_t RouteOptimiertAn(std::vector<int32_t>& alngPktVon,
                                     std::vector<int32_t>& alngPktBis, int32_t& lngAnzahl,
                                     int32_t lngFarbe, double dblLinienstaerke) = 0;
    virtual int32_t RouteOptimiertAus() = 0;
};

}  // namespace helmshell
