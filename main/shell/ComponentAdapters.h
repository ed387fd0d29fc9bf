// The components of this build behind the interfaces the main program uses. Each adapter owns
// its component's object.
#pragma once

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/interfaces/IZRM3CfgObjekt.h"
#include "gps/interfaces/IZRM3GpsShell.h"
#include "posentry/interfaces/IPosEntryShell.h"
#include "scene3d/interfaces/IZRM3DStart.h"

#include <QString>

#include <functional>
#include <memory>

class clsZRM3Cfg;
class clsPosEntry;
class clsKartenautomat;
namespace zrm3gps {
class clsZRM3Gps;
}

namespace helmshell {

class ZRM3CfgAdapter : public IZRM3CfgObjekt {
public:
    explicit ZRM3CfgAdapter(const QString& documentsFolder = QString(),
                            std::function<void(int, const QString&, const QString&)> messages = {});
    ~ZRM3CfgAdapter() override;
    bool Init(qint16 intClientApp, const QString& strAppRootPath) override;
    qint16 AuswahlDatenbasis() override;
    clsZRM3Cfg& cfg() override { return *cfg_; }

private:
    std::unique_ptr<clsZRM3Cfg> cfg_;
};

#ifdef HELM_HAVE_ZRM3DLL_KA
// The chart automat. Members that the automat does not offer yet (catalogue, camera, overlays,
// track history, coverage) do nothing and report "nothing there" until it grows them.
class KartenautomatAdapter : public IKartenautomat {
public:
    KartenautomatAdapter();
    ~KartenautomatAdapter() override;
    bool Init(const QString& strDatabasefile, const QString& strDatabaseworkgroupfile,
              const QString& strDatabaseuser, const QString& strDatabasepassword,
              bool blnDatabaseReadOnly, clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp) override;
    bool ChangeDatabaseState(bool blnOpen) override;
    bool KartenVorhanden() override;
    void setKartenpfad(const QString& strPfad) override;
    qint32 SystemGeoParam(qint16& intKoordinatensystem, qint16& intBezugssystem,
                          qint16& intLaengeneinheit) override;
    void SetzeScreenParameter(qint32 lngDCWidth, qint32 lngDCHeight) override;
    bool SetzeKatalogNr(qint32 lngNr) override;
    bool KatalogkartenParameter(qint32& lngKatalogNr, QString& strKatalogBild,
                                QString& strKatalogRef, double& dblWGS84Lg, double& dblWGS84Bg,
                                qint32& lngMassstab, QString* strKatalogName) override;
    bool Kartenkatalog(qint32& lngKatalogNr) override;
    QString Katalogname() override;
    qint32 Katalognummer() override;
    QString AktStand() override;
    qint32 MinMassatabAnPosition(double dblWGS84Lg, double dblWGS84Bg) override;
    qint32 KachelfeldLaden(double dblWGS84Lg, double dblWGS84Bg, qint32 lngSollMassstab,
                           qint32& lngXPixPos, qint32& lngYPixPos, QString& strReferenzkachel,
                           qint32& lngMassstab, qint32& lngAnzahlKartenM, qint32& lngMassstabVor,
                           qint32& lngMassstabNach, qint32& lngAufloesung,
                           qint32& lngAufloesungVor, qint32& lngAufloesungNach,
                           qint16& intLaengeneinheit) override;
    bool KarteAnzeigen(qint32& lngM_Anzeige) override;
    void KeinGPSAnzeigen(bool blnAnzeigen, QWidget* pb) override;
    void Peilungslinie(qint16 intNum, bool blnAktiv, bool blnVisible, double dblRWK,
                       double dblLgWGS84, double dblBgWGS84, qint32 lngFarbe) override;
    void HistorieReset() override;
    void setHistorieAnzeige(qint32 lngWert) override;
    void setKanalVektordarstellung(bool blnAn) override;
    void setPhi(double dblPhi) override;
    double Alpha() override;
    void setAlpha(double dblAlpha) override;
    void PositionVerschiebenLBeta(double dblDeltaL, double dblRichtung, double& dblWGS84Lg,
                                  double& dblWGS84Bg) override;
    double SmInLaengenwert(double dblSm, QString& strEinheit) override;
    double LaengenwertInSm(double dblL) override;
    double KnInGeschwindigkeitswert(double dblKn, QString& strEinheit) override;
    bool FlaecheCalc(std::vector<double>& adblFlaecheBef, double& dblScanFlaeche) override;

private:
    std::unique_ptr<clsKartenautomat> ka_;
    // The camera over the loaded field until the automat draws the field itself: the view
    // centre is the field pixel of the loaded position, looking straight down, north up.
    bool feldGeladen_ = false;
    double mitteX_ = 0.0, mitteY_ = 0.0;
    qint32 feldMassstab_ = 0;
    double distanz_ = 5000.0;
    double phi_ = 90.0;
    double alpha_ = 90.0;
    qint32 breite_ = 0, hoehe_ = 0;
};
#endif

#ifdef HELM_HAVE_ZRM3D
// The 3D scene library itself.
class ZRM3DStart : public IZRM3DStart {
public:
    int32_t zrgInitialize(QWidget* chartWindow, const QByteArray& inlandDatabasePath,
                          const QByteArray& connectionProperties) override;
    void zrgRelease() override;
};
#endif

#ifdef HELM_HAVE_POSENTRY
class PosEntryAdapter : public IPosEntry {
public:
    PosEntryAdapter();
    ~PosEntryAdapter() override;
    void Init(clsZRM3Cfg& objConfig) override;
    bool Positionseingabe(bool blnInit, const QString& strKoordSysten, double& dblLg,
                          double& dblBg) override;
    QObject* object() override;

private:
    std::unique_ptr<clsPosEntry> pos_;
};
#endif

#ifdef HELM_HAVE_ZRM3GPS
class ZRM3GpsAdapter : public IZRM3Gps {
public:
    ZRM3GpsAdapter();
    ~ZRM3GpsAdapter() override;
    bool Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp) override;
    bool OpenCommPort() override;
    void CloseCommPort() override;
    void setStandByModus(bool blnStandBy) override;
    void OpenProtokoll() override;
    void SchowGPSProp() override;
    qint16 ShowMonitor(IPosEntry* oPosEntry, const QString& strSyst, double& dblLg,
                       double& dblBg, double& dblV, double& dblK) override;
    void Koppelnavigation_Starten(double dblLg, double dblBg, double dblVueg,
                                  double dblKueg) override;
    bool Koppelnavigation_Beenden() override;
    double Koppelnavigation_Vueg() override;
    void setKoppelnavigation_Vueg(double dblV) override;
    double Koppelnavigation_Kueg() override;
    void setKoppelnavigation_Kueg(double dblK) override;
    QObject* eventSource() override;

private:
    std::unique_ptr<zrm3gps::clsZRM3Gps> gps_;
};
#endif

}  // namespace helmshell
