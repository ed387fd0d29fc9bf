#include "main/shell/ComponentAdapters.h"

#include "config/clsZRM3Cfg.h"
#include "config/frmDatenbasis.h"

#ifdef HELM_HAVE_ZRM3DLL_KA
#include "chartautomat/clsKartenautomat.h"
#endif
#ifdef HELM_HAVE_ZRM3QGF
#include "pictures/clsZRM3QGF.h"
#endif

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

void KartenautomatAdapter::SetzeScreenParameter(qint32, qint32) {}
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

bool KartenautomatAdapter::KarteAnzeigen(qint32&) { return false; }
void KartenautomatAdapter::KeinGPSAnzeigen(bool, QWidget*) {}
void KartenautomatAdapter::Peilungslinie(qint16, bool, bool, double, double, double, qint32) {}
void KartenautomatAdapter::HistorieReset() {}
void KartenautomatAdapter::setHistorieAnzeige(qint32) {}
void KartenautomatAdapter::setKanalVektordarstellung(bool) {}
void KartenautomatAdapter::setPhi(double) {}
double KartenautomatAdapter::Alpha() { return 90.0; }
void KartenautomatAdapter::setAlpha(double) {}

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

#ifdef HELM_HAVE_ZRM3QGF
ZRM3QGFAdapter::ZRM3QGFAdapter() : qgf_(std::make_unique<clsZRM3QGF>()) {}
ZRM3QGFAdapter::~ZRM3QGFAdapter() = default;

bool ZRM3QGFAdapter::Init(const QString& strIniDatei, const QString& strKartenPfad,
                          const QString& strApplicationPfad)
{
    return qgf_->Init(strIniDatei, strKartenPfad, strApplicationPfad);
}

void ZRM3QGFAdapter::InitDC(QObject*)
{
    // Pictures are made for the screen's format; the loader needs no device of the window.
    qgf_->InitDC(nullptr);
}

QObject* ZRM3QGFAdapter::object()
{
    return qgf_.get();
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
