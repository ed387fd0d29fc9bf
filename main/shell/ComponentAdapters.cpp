#include "main/shell/ComponentAdapters.h"

#include "config/clsZRM3Cfg.h"
#include "config/frmDatenbasis.h"

#ifdef HELM_HAVE_ZRM3DLL_KA
#include "chartautomat/clsKartenautomat.h"
#endif
#ifdef HELM_HAVE_ZRM3D
#include "scene3d/ZRM3D.h"
#endif

#include <algorithm>
#include <cmath>
#ifdef HELM_HAVE_POSENTRY
#include "posentry/clsPosEntry.h"
#endif
#ifdef HELM_HAVE_ZRM3GPS
#include "gps/clsZRM3Gps.h"
#endif

namespace helmshell {

ZRM3CfgAdapter::ZRM3CfgAdapter(const QString& documentsFolder,
                               std::function<void(int, const QString&, const QString&)> messages)
    : cfg_(std::make_unique<clsZRM3Cfg>())
{
    if (!documentsFolder.isEmpty())
        cfg_->setDokumenteOrdner(documentsFolder);
    if (messages)
        cfg_->setMessageHandler(std::move(messages));
}

ZRM3CfgAdapter::~ZRM3CfgAdapter() = default;

bool ZRM3CfgAdapter::Init(qint16 intClientApp, const QString& strAppRootPath)
{
    return cfg_->Init(intClientApp, strAppRootPath);
}

qint16 ZRM3CfgAdapter::AuswahlDatenbasis()
{
    return ZRM3Cfg::AuswahlDatenbasis(*cfg_);
}

#ifdef HELM_HAVE_ZRM3DLL_KA
KartenautomatAdapter::KartenautomatAdapter() : ka_(std::make_unique<clsKartenautomat>()) {}
KartenautomatAdapter::~KartenautomatAdapter() = default;

bool KartenautomatAdapter::Init(const QString& strDatabasefile,
                                const QString& strDatabaseworkgroupfile,
                                const QString& strDatabaseuser, const QString& strDatabasepassword,
                                bool blnDatabaseReadOnly, clsZRM3Cfg& objZRM3Cfg,
                                qint16 intClientApp)
{
    return ka_->Init(strDatabasefile, strDatabaseworkgroupfile, strDatabaseuser,
                     strDatabasepassword, blnDatabaseReadOnly, &objZRM3Cfg, intClientApp);
}

bool KartenautomatAdapter::ChangeDatabaseState(bool blnOpen) { return ka_->ChangeDatabaseState(blnOpen); }
bool KartenautomatAdapter::KartenVorhanden() { return ka_->KartenVorhanden(); }
void KartenautomatAdapter::setKartenpfad(const QString& strPfad) { ka_->setKartenpfad(strPfad); }

qint32 KartenautomatAdapter::SystemGeoParam(qint16& intKoordinatensystem, qint16& intBezugssystem,
                                            qint16& intLaengeneinheit)
{
    return ka_->SystemGeoParam(intKoordinatensystem, intBezugssystem, intLaengeneinheit);
}

void KartenautomatAdapter::SetzeScreenParameter(qint32 lngDCWidth, qint32 lngDCHeight)
{
    breite_ = lngDCWidth;
    hoehe_ = lngDCHeight;
}

qint32 KartenautomatAdapter::KachelfeldLaden(double dblWGS84Lg, double dblWGS84Bg,
                                             qint32 lngSollMassstab, qint32& lngXPixPos,
                                             qint32& lngYPixPos, QString& strReferenzkachel,
                                             qint32& lngMassstab, qint32& lngAnzahlKartenM,
                                             qint32& lngMassstabVor, qint32& lngMassstabNach,
                                             qint32& lngAufloesung, qint32& lngAufloesungVor,
                                             qint32& lngAufloesungNach, qint16& intLaengeneinheit)
{
    int32_t x = lngXPixPos, y = lngYPixPos, m = lngMassstab, n = lngAnzahlKartenM;
    int32_t vor = lngMassstabVor, nach = lngMassstabNach, au = lngAufloesung;
    int32_t auv = lngAufloesungVor, aun = lngAufloesungNach;
    int16_t e = intLaengeneinheit;
    const int32_t r = ka_->KachelfeldLaden(dblWGS84Lg, dblWGS84Bg, lngSollMassstab, x, y,
                                           strReferenzkachel, m, n, vor, nach, au, auv, aun, e);
    lngXPixPos = x;
    lngYPixPos = y;
    lngMassstab = m;
    lngAnzahlKartenM = n;
    lngMassstabVor = vor;
    lngMassstabNach = nach;
    lngAufloesung = au;
    lngAufloesungVor = auv;
    lngAufloesungNach = aun;
    intLaengeneinheit = e;
    if (r > 0) {
        mitteX_ = x;
        mitteY_ = y;
        feldMassstab_ = m;
    }
    return r;
}
bool KartenautomatAdapter::SetzeKatalogNr(qint32) { return false; }
bool KartenautomatAdapter::KatalogkartenParameter(qint32&, QString&, QString&, double&, double&,
                                                  qint32&, QString*)
{
    return false;
}
bool KartenautomatAdapter::Kartenkatalog(qint32&) { return false; }
QString KartenautomatAdapter::Katalogname() { return {}; }
qint32 KartenautomatAdapter::Katalognummer() { return 0; }
QString KartenautomatAdapter::AktStand() { return ka_->AktStand(); }

qint32 KartenautomatAdapter::MinMassatabAnPosition(double dblWGS84Lg, double dblWGS84Bg)
{
    return ka_->MinMassatabAnPosition(dblWGS84Lg, dblWGS84Bg);
}

bool KartenautomatAdapter::KarteAnzeigen(qint32& lngM_Anzeige)
{
    if (!ka_->FeldGueltig())
        return true;
    // The camera distance: one field pixel per screen pixel at the field's own scale (a 45
    // degree vertical field of view), or the distance that shows the display scale asked for.
    const double t = std::tan(22.5 * 0.017453292519944444);
    if (hoehe_ > 0) {
        const double original = hoehe_ * 0.5 / t;
        if (lngM_Anzeige == 0)
            distanz_ = original;
        else if (lngM_Anzeige > 0 && feldMassstab_ > 0)
            distanz_ = (static_cast<double>(hoehe_) * lngM_Anzeige / feldMassstab_) / 2.0 / t;
    }
#ifdef HELM_HAVE_ZRM3D
    zrgRaster(0);
    const double original = hoehe_ > 0 ? hoehe_ * 0.5 / t : distanz_;
    zrgFadenkreuz(1, 255, original > 0 ? distanz_ / original * 0.6 : 0.6);
    zrgRender(mitteX_, mitteY_, 0.0, 0.0, alpha_, phi_, distanz_);
#endif
    return true;
}
void KartenautomatAdapter::KeinGPSAnzeigen(bool, QWidget*) {}
void KartenautomatAdapter::Peilungslinie(qint16, bool, bool, double, double, double, qint32) {}
void KartenautomatAdapter::HistorieReset() {}
void KartenautomatAdapter::setHistorieAnzeige(qint32) {}
void KartenautomatAdapter::setKanalVektordarstellung(bool) {}
void KartenautomatAdapter::setPhi(double dblPhi) { phi_ = std::max(20.0, std::min(90.0, dblPhi)); }
double KartenautomatAdapter::Alpha() { return alpha_; }
void KartenautomatAdapter::setAlpha(double dblAlpha)
{
    alpha_ = dblAlpha > 360.0 ? dblAlpha - 360.0 : dblAlpha;
    if (alpha_ < 0.0)
        alpha_ += 360.0;
}

void KartenautomatAdapter::PositionVerschiebenLBeta(double dblDeltaL, double dblRichtung,
                                                    double& dblWGS84Lg, double& dblWGS84Bg)
{
    ka_->PositionVerschiebenLBeta(dblDeltaL, static_cast<int32_t>(std::lround(dblRichtung)),
                                  dblWGS84Lg, dblWGS84Bg);
}

double KartenautomatAdapter::SmInLaengenwert(double dblSm, QString& strEinheit)
{
    return ka_->SmInLaengenwert(dblSm, &strEinheit);
}

double KartenautomatAdapter::LaengenwertInSm(double dblL) { return ka_->LaengenwertInSm(dblL); }

double KartenautomatAdapter::KnInGeschwindigkeitswert(double dblKn, QString& strEinheit)
{
    return ka_->KnInGeschwindigkeitswert(dblKn, &strEinheit);
}

bool KartenautomatAdapter::FlaecheCalc(std::vector<double>&, double&) { return false; }
#endif

#ifdef HELM_HAVE_ZRM3D
int32_t ZRM3DStart::zrgInitialize(QWidget* chartWindow, const QByteArray& inlandDatabasePath,
                                  const QByteArray& connectionProperties)
{
    return ::zrgInitialize(chartWindow, inlandDatabasePath.constData(),
                           connectionProperties.constData());
}

void ZRM3DStart::zrgRelease()
{
    ::zrgRelease();
}
#endif

#ifdef HELM_HAVE_POSENTRY
PosEntryAdapter::PosEntryAdapter() : pos_(std::make_unique<clsPosEntry>()) {}
PosEntryAdapter::~PosEntryAdapter() = default;

void PosEntryAdapter::Init(clsZRM3Cfg& objConfig)
{
    pos_->Init(&objConfig);
}

bool PosEntryAdapter::Positionseingabe(bool blnInit, const QString& strKoordSysten,
                                       double& dblLg, double& dblBg)
{
    return pos_->Positionseingabe(blnInit, strKoordSysten, dblLg, dblBg);
}

QObject* PosEntryAdapter::object()
{
    return pos_.get();
}
#endif

#ifdef HELM_HAVE_ZRM3GPS
ZRM3GpsAdapter::ZRM3GpsAdapter() : gps_(std::make_unique<zrm3gps::clsZRM3Gps>()) {}
ZRM3GpsAdapter::~ZRM3GpsAdapter() = default;

bool ZRM3GpsAdapter::Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp)
{
    return gps_->Init(objZRM3Cfg, intClientApp);
}

bool ZRM3GpsAdapter::OpenCommPort() { return gps_->OpenCommPort(); }
void ZRM3GpsAdapter::CloseCommPort() { gps_->CloseCommPort(); }
void ZRM3GpsAdapter::setStandByModus(bool blnStandBy) { gps_->setStandByModus(blnStandBy); }
// The protocol and settings windows come with the GPS windows; until then nothing opens.
void ZRM3GpsAdapter::OpenProtokoll() {}
void ZRM3GpsAdapter::SchowGPSProp() {}

qint16 ZRM3GpsAdapter::ShowMonitor(IPosEntry* oPosEntry, const QString& strSyst, double& dblLg,
                                   double& dblBg, double& dblV, double& dblK)
{
    QString syst = strSyst;
    return gps_->ShowMonitor(oPosEntry ? oPosEntry->object() : nullptr, syst, dblLg, dblBg, dblV,
                             dblK);
}

void ZRM3GpsAdapter::Koppelnavigation_Starten(double dblLg, double dblBg, double dblVueg,
                                              double dblKueg)
{
    gps_->Koppelnavigation_Starten(dblLg, dblBg, dblVueg, dblKueg);
}

bool ZRM3GpsAdapter::Koppelnavigation_Beenden() { return gps_->Koppelnavigation_Beenden(); }
double ZRM3GpsAdapter::Koppelnavigation_Vueg() { return gps_->Koppelnavigation_Vueg(); }
void ZRM3GpsAdapter::setKoppelnavigation_Vueg(double dblV) { gps_->setKoppelnavigation_Vueg(dblV); }
double ZRM3GpsAdapter::Koppelnavigation_Kueg() { return gps_->Koppelnavigation_Kueg(); }
void ZRM3GpsAdapter::setKoppelnavigation_Kueg(double dblK) { gps_->setKoppelnavigation_Kueg(dblK); }
QObject* ZRM3GpsAdapter::eventSource() { return gps_.get(); }
#endif

}  // namespace helmshell
