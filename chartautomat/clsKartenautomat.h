// The chart automat: chart database and chart-set parameters, chart geometry, the choice of the
// chart and scale at a position and the 5 x 5 tile field handed to the 3D scene.
//
// Errors of its own operations go as one line each into "ZRM3Dll_KA.log" in the user's log
// folder (label "clsKartenautomat.<operation>", number, text). The only message box of its own
// is the one for a chart database that cannot be opened.
//
// Diagnostics: with the environment variable HELM_KA_DEBUG set to 1 when the automat is made,
// every drawing that shows another view than the one before appends a line "Ansicht" to the
// debug file "KA_Debug.txt" in the same folder: the view centre (field pixel and WGS 84), the
// WGS 84 positions of the field pixels 256 east and 256 north of it, the camera, the chart
// window's size and the own-ship mark drawn at the centre (tab-separated key=value fields,
// numbers with a decimal point). Without the variable nothing is written.
//
// Tile names come from the chart database and become file paths: a name with a path separator
// or ".." (or the token separator "#") is never handed to the scene; its cell stays empty and
// the refusal is logged.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "chartautomat/ISceneApi.h"
#include "chartautomat/KaGeometry.h"
#include "chartautomat/KaKamera.h"
#include "chartautomat/KaKatalog.h"
#include "chartautomat/KaOverlays.h"
#include "chartautomat/TrackAnbindung.h"
#include "chartautomat/clsFlaechenmarkierung.h"
#include "chartautomat/clsTrack.h"
#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "support/Database.h"
#include "support/clsGeoTransform.h"

class frmDataEdit;

// The automat publishes its scene and conversion for the track objects of the library (see
// TrackAnbindung) from its creation to its end, and keeps the position-history track (id 6).
//
// The display: setters of the camera and the overlays only store; KarteAnzeigen hands the
// camera and every overlay to the scene and draws, KarteRefresh at most every 500 ms.
class clsKartenautomat : public QObject, public helmshell::IKartenautomat {
    Q_OBJECT
public:
    // The scene defaults to the scene library itself.
    explicit clsKartenautomat(std::unique_ptr<ka::ISceneApi> scene = {}, QObject* parent = nullptr);
    ~clsKartenautomat() override;

    // ---- IKartenautomat -------------------------------------------------------------------
    bool Init(const QString& strDatabasefile, const QString& strDatabaseworkgroupfile,
              const QString& strDatabaseuser, const QString& strDatabasepassword,
              bool blnDatabaseReadOnly, clsZRM3Cfg* objZRM3Cfg, int16_t intClientApp) override;
    bool ChangeDatabaseState(bool blnOpen) override;
    int16_t SystemGeoParam(int16_t& intKoordinatensystem, int16_t& intBezugssystem,
                           int16_t& intLaengeneinheit) override;
    void setKartenpfad(const QString& value) override { kartenpfad_ = value; }
    QString Kartenpfad() const override { return kartenpfad_; }
    bool KartenVorhanden() override;

    // Keeps the chart window's size for the camera (and the scene's 45 degree opening angle).
    void SetzeScreenParameter(int32_t lngDCWidth, int32_t lngDCHeight) override;
    void setKanalVektordarstellung(bool blnAn) override;
    bool Kartenkatalog(int32_t& lngKatalogNr) override;
    bool SetzeKatalogNr(int32_t lngNr) override;
    bool KatalogkartenParameter(int32_t& lngKatalogNr, QString& strKatalogBild,
                                QString& strKatalogRef, double& dblWGS84Lg, double& dblWGS84Bg,
                                int32_t& lngMassstab, QString* strKatalogName = nullptr) override;
    QString Katalogname() override;
    int32_t Katalognummer() override;
    // The record editor on the reference tile of the loaded field, shown modally.
    bool EditParameter() override;
    // A new position for the history: kept when it lies at least the minimum spacing of the
    // client application (0.3 sea miles for code 0, 0.1 for code 2, 0.2 otherwise) from the
    // last position kept; at most 50 points, the oldest goes first. Every call shows the
    // history again.
    void HistoriePositionseintrag(double dblWGS84Lg, double dblWGS84Bg) override;

    int32_t MinMassatabAnPosition(double dblWGS84Lg, double dblWGS84Bg) override;
    int32_t KachelfeldLaden(double dblWGS84Lg, double dblWGS84Bg, int32_t lngSollMassstab,
                            int32_t& lngXPixPos, int32_t& lngYPixPos, QString& strReferenzkachel,
                            int32_t& lngMassstab, int32_t& lngAnzahlKartenM,
                            int32_t& lngMassstabVor, int32_t& lngMassstabNach,
                            int32_t& lngAufloesung, int32_t& lngAufloesungVor,
                            int32_t& lngAufloesungNach, int16_t& intLaengeneinheit) override;
    bool KachelfeldInfo(bool& blnValid, QString& strKachelfeldname, QString& strProjektion,
                        QString& strKartendatum) override;
    // Hands the camera and every overlay to the scene and draws one frame (nothing while no
    // field is valid).
    bool KarteAnzeigen(int32_t& lngM_Anzeige) override;
    void KeinGPSAnzeigen(bool blnAnzeigen, QWidget* pb) override;
    void Peilungslinie(int16_t intNum, bool blnAktiv, bool blnVisible, double dblRWK,
                       double dblLgWGS84, double dblBgWGS84, int32_t lngFarbe) override;
    void HistorieReset() override;
    void setHistorieAnzeige(int32_t lngWert) override;

    int16_t VecDeltaSM(double dblLg1WGS84, double dblBg1WGS84, double dblLg2WGS84,
                       double dblBg2WGS84, double& dblDxSM, double& dblDySM) override;
    int16_t PositionVerschieben(double dblLgWGS84, double dblBgWGS84, double dblDxSM,
                                double dblDySM, double& dblLgWGS84New,
                                double& dblBgWGS84New) override;
    double SmInLaengenwert(double dblSm, QString* strEinheit = nullptr) override;
    double LaengenwertInSm(double dblL) override;
    double KnInGeschwindigkeitswert(double dblKn, QString* strEinheit = nullptr) override;
    double FaktorGeschwindigkeit() override;
    void setPhi(double dblPhi) override;
    double Alpha() override { return kamera_.alpha; }
    void setAlpha(double dblAlpha) override;
    void PositionVerschiebenXY(double dblDeltaXPix, double dblDeltaYPix, double& dblWGS84Lg,
                               double& dblWGS84Bg) override;
    void PositionVerschiebenLBeta(double dblDeltaL, int32_t dblRichtung, double& dblWGS84Lg,
                                  double& dblWGS84Bg) override;
    bool MapPixelInGeo(int32_t lngXPix, int32_t lngYPix, double& dblXGeo,
                       double& dblYGeo) override;
    bool GeoInMapPixel(double dblXGeo, double dblYGeo, int32_t& lngXPix,
                       int32_t& lngYPix) override;

    QString AktStand() override;

    bool FlaecheCalc(std::vector<double>& adblFlaecheBef, double& dblScanFlaeche) override;

    // ---- covered-area marking (no caller holds these through the interface) ---------------
    int32_t BitmapEdit(modHVX::Recordset& dyJobs, std::vector<int32_t>& alngFinishedId,
                       bool blnTimeout = true);
    void InitBitmapEdit(double dblBreite, double dblDeltaX, double dblDeltaY, double dblAbstand);

    // ---- camera, display and overlays -------------------------------------------------------
    bool KarteRefresh() override;
    void setPositionsstatus(bool blnGueltig) override { feldGueltig_ = blnGueltig; }
    void setIsGPSReferenz(bool blnGPS) override { gpsReferenz_ = blnGPS; }
    double Phi() override { return kamera_.phi; }
    void ChangePhi(double dblDelta) override;
    void ChangeL(double dblDelta) override;
    void ChangeAlpha(double dblDelta) override;
    bool DisplayPixelInMapPixel(int32_t lngXDcPix, int32_t lngYDcPix, int32_t& lngXPix,
                                int32_t& lngYPix, bool& blnInMap) override;
    double LOriginalMassstab() override;
    double LMassstab(int32_t lngM) override;
    int32_t EffektiverMassstab() override;
    void Peilungswinkel(int16_t intNum, double dblRWK) override;
    void Peilungsposition(int16_t intNum, double dblLgWGS84, double dblBgWGS84) override;
    void setPeilungVisible(int16_t intNum, bool blnVisible) override;
    void setPeilungFarbe(int16_t intNum, int32_t lngFarbe) override;
    int32_t AbstandsRinge(int32_t lngAktiv, int32_t lngAnzahlRinge, double dblRadius,
                          int32_t lngFarbe, int32_t lngLinienStaerke) override;
    void Vorauspeilung(bool blnAnzeigen, double dblRWK, double dblVueG, double dblVBezug) override;
    void Wendewinkel(bool blnAnzeigen, double dblRWK, double dblWinkelOptHoehe) override;
    void Schiffssymbol(int32_t lngModel, double dblRWK) override;
    bool SetSchiffsparam(int32_t& lngShowModel, double& dblAngle, double& dblScaleFactor) override;
    int32_t RouteOptimiertAn(std::vector<int32_t>& alngPktVon, std::vector<int32_t>& alngPktBis,
                             int32_t& lngAnzahl, int32_t lngFarbe,
                             double dblLinienstaerke) override;
    int32_t RouteOptimiertAus() override;

    // The camera and the overlays as they are stored (for the display's tests and windows).
    const ka::Kamera& KameraZustand() const { return kamera_; }
    const ka::Peilung& PeilungZustand(int i) const { return peilungen_.at(size_t(i)); }
    const ka::Abstandsringe& RingeZustand() const { return ringe_; }
    const ka::RoutenMarkierung& RoutenZustand() const { return route_; }
    clsTrack* HistorienTrack() const { return historie_.get(); }
    // The millisecond clock of the redraw throttle (default: the system's tick count).
    using Uhr = std::function<int32_t()>;
    void setUhr(Uhr uhr) { uhr_ = std::move(uhr); }
    // How the chart window is cleared while no GPS position is shown (default: the window
    // is filled with its background colour).
    using FensterLoeschen = std::function<void(QWidget*)>;
    void setFensterLoeschen(FensterLoeschen f) { fensterLoeschen_ = std::move(f); }

    // ---- the component's public connection property -----------------------------------------
    modHVX::ConnectionPtr conZRM() const { return con_; }
    void setConZRM(const modHVX::ConnectionPtr& con) { con_ = con; }

    // ---- state read by the other parts of the automat (display, overlays, catalogue) --------
    const ka::FeldGeometrie& Feldgeometrie() const { return feld_; }
    bool FeldGueltig() const { return feldGueltig_; }
    void setFeldGueltig(bool valid) { feldGueltig_ = valid; }
    QString Referenzkachel() const { return referenzkachel_; }
    QString FeldKartenname() const { return feldKartenname_; }
    int32_t FeldMassstab() const { return feldMassstab_; }
    int32_t Kachelanzahl() const { return kachelanzahl_; }
    int32_t KartenDiesesMassstabs() const { return kartenDiesesMassstabs_; }
    int32_t Alternativzaehler() const { return alternative_; }
    const std::array<QString, 25>& Zellnamen() const { return zellnamen_; }
    double ReferenzLgWGS84() const { return refLgWgs_; }
    double ReferenzBgWGS84() const { return refBgWgs_; }
    int32_t GroessterAktiverMassstab() const { return groessterMassstab_; }
    int32_t AnzeigeLaengeneinheit() const { return anzeigeEinheit_; }
    int16_t ClientApp() const { return clientApp_; }
    clsZRM3Cfg* Config() const { return cfg_; }
    clsGeoTransform& GeoTransform() { return geo_; }
    // A tile whose file was rewritten: the next field that holds it loads it again.
    void KachelNeuLaden(const QString& kartenName) { neuLaden_.append(kartenName); }
    // Inland overlay switch and colour (red + 256 green + 65536 blue) for the scene.
    bool KanalVektorAn() const { return kanalAn_; }
    void setKanalVektorAn(bool on) { kanalAn_ = on; }
    int32_t KanalFarbe() const { return kanalFarbe_; }
    // The current catalogue's record.
    const ka::KatalogDatensatz& Katalogdatensatz() const { return katalog_.Datensatz(); }
    // The position history: its track (id 6), the display flag (0 or 1) and the last position
    // kept (WGS 84).
    clsTrack& Historie() { return *historie_; }
    int32_t HistorieAnzeige() const { return historieAnzeige_; }
    double HistorieLetzteLg() const { return historieLg_; }
    double HistorieLetzteBg() const { return historieBg_; }
    // The strip settings and tile editing of the covered-area marking.
    clsFlaechenmarkierung& Flaechenmarkierung() { return markierung_; }

    // How the catalogue choice and the record editor are shown (default: modally with exec);
    // tests drive the windows here.
    void setKatalogZeigen(ka::KaKatalog::Zeigen zeigen) { katalogZeigen_ = std::move(zeigen); }
    using DataEditZeigen = std::function<void(frmDataEdit&)>;
    void setDataEditZeigen(DataEditZeigen zeigen) { dataEditZeigen_ = std::move(zeigen); }

    // Where the message box of a chart database that cannot be opened goes (default: a
    // critical message box); tests and windowless callers replace it.
    using MessageHook = std::function<void(const QString& text)>;
    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }

    // The name of the log file's component ("ZRM3Dll_KA").
    static QString LogKomponente();

signals:
    // Declared by the interface; nothing raises them.
    void AfterLoadmap();
    void AfterDraw();

private:
    struct ListenEintrag {
        int32_t massstab = 0;
        QString kachel;
        QString karte;
    };

    bool OpenDatabase();
    void CloseDatabase();
    void Log(const QString& operation, int32_t nr, const QString& text) const;
    // Appends the text and a line break to the debug file, ignoring every error.
    void DebugSchreiben(const QString& text) const;
    // The view just drawn, for the debug file when the diagnostics are on and it changed.
    void AnsichtProtokollieren();
    // The camera's centre and scale follow a loaded field.
    void KameraAufFeld();
    // What the covered-area marking uses of the automat.
    clsFlaechenmarkierung::Umgebung MarkierungsUmgebung();

    // Chart geometry on the loaded field.
    bool Kartenparameter(const QString& name);
    bool KachelWerteLesen(int zeile, ka::KachelWerte& k, QString& fehler) const;
    bool KachelGeoInPixel(int zeile, double x, double y, int32_t& tx, int32_t& ty);

    // Chart choice.
    void MassstaebeAnPosition(double x, double y);
    static void NameTeilen(const QString& name, QString& kartenteil, QString& nummernteil);
    int KarteSuchen(const QString& name) const;          // row of Karten, -1 when none
    int UmgebungSuchen(const QString& name) const;       // row of Umgebung, -1 when none
    bool IstKarteAktiv(const QString& name);
    int32_t AufloesungKarte(const QString& name);
    int32_t KachelfeldPositionsverschiebung(double x, double y, int& listIndex);
    int32_t KachelfeldMassstabsuche(double x, double y, int32_t massstab, int32_t& alternative,
                                    int& listIndex);
    int32_t KachelfeldErmitteln(double x, double y, const QString& referenz);
    bool SetzeKachelfeld(const std::array<QString, 25>& neu);
    bool VektordatenSetzen();
    bool ParameterPseudokachel(double x, double y, double breiteGrad, int32_t& massstab);
    bool SichererKachelname(const QString& name, const QString& operation) const;

    // The binding is declared before the scene, the history track after it: the track ends
    // first (explicitly, in the destructor), the binding last.
    ka::TrackAnbindung trackAnbindung_;
    std::unique_ptr<ka::ISceneApi> scene_;
    std::unique_ptr<clsTrack> historie_;
    clsGeoTransform geo_;
    MessageHook messageHook_;

    // Connection.
    QString dbDatei_, dbArbeitsgruppe_, dbUser_, dbPasswort_;
    bool dbReadOnly_ = true;
    modHVX::ConnectionPtr con_;
    modHVX::RecordsetPtr umgebung_;
    modHVX::RecordsetPtr karten_;
    QHash<QString, int> kartenIndex_;     // lower-case name -> first row
    QHash<QString, int> umgebungIndex_;
    bool befehleBereit_ = false;

    // Chart-set parameters.
    clsZRM3Cfg* cfg_ = nullptr;
    int16_t clientApp_ = 0;
    int32_t koordSystem_ = 0;
    int32_t datum_ = 0;
    int32_t systemEinheit_ = 0;
    int32_t anzeigeEinheit_ = 0;
    int32_t groessterMassstab_ = 100000000;
    QString kartenpfad_;
    int32_t feldBreite_ = ka::kFeldBreite;
    int32_t feldHoehe_ = ka::kFeldHoehe;
    int32_t zellen_ = ka::kZellen;

    // Field.
    ka::FeldGeometrie feld_;
    std::vector<ListenEintrag> liste_;
    int32_t listenAnzahl_ = -1;
    bool feldGueltig_ = false;
    QString referenzkachel_;
    QString feldKartenname_;
    int32_t feldMassstab_ = 0;
    int32_t kartenDiesesMassstabs_ = 0;
    int32_t alternative_ = 0;
    std::array<QString, 25> zellnamen_;
    int32_t kachelanzahl_ = 0;
    double refLgWgs_ = 0, refBgWgs_ = 0;
    QStringList neuLaden_;
    bool busy_ = false;
    bool kanalAn_ = false;
    int32_t kanalFarbe_ = 255;

    // Catalogue, record editor and covered area.
    ka::KaKatalog katalog_;
    ka::KaKatalog::Zeigen katalogZeigen_;
    DataEditZeigen dataEditZeigen_;
    clsFlaechenmarkierung markierung_;

    // Position history: the last position kept.
    double historieLg_ = 0.0, historieBg_ = 0.0;

    // Camera and display.
    bool PeilungIndex(int16_t intNum, const char* operation) const;
    void ZeichneUeberlagerungen();
    ka::Kamera kamera_;
    bool feldGeladen_ = false;     // a field was loaded and is still the scene's
    bool gpsReferenz_ = false;
    bool keinGps_ = false;
    int32_t letzteZeichnung_ = 0;
    bool ansichtProtokoll_ = false;   // HELM_KA_DEBUG
    QString letzteAnsicht_;
    Uhr uhr_;
    FensterLoeschen fensterLoeschen_;

    // Overlays.
    std::array<ka::Peilung, ka::kPeilungen> peilungen_{};
    ka::Abstandsringe ringe_;
    ka::Vorauspeilung voraus_;
    ka::Wendewinkel wende_;
    ka::Schiffsmodell modell_;
    ka::Schiffsparameter schiff_;
    ka::RoutenMarkierung route_;
    int32_t historieAnzeige_ = 0;   // the history's display flag
    int32_t historieFarbe_ = 16711680;
    int32_t historieStaerke_ = 2;
};
