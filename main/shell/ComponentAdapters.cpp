/*
 * Each call goes straight through to the component object its adapter owns, or for the 3D scene to
 * the library's free functions, so the main program works against interfaces alone. The objects
 * are created in the adapters' constructors and live as long as the adapters; Init is a separate,
 * later call. Configuration is always built, while the other three adapters are compiled only when
 * their HELM_HAVE_ macro is set. Pointers and references handed out stay owned by the adapter.
 */
#include "main/shell/ComponentAdapters.h"

#include "config/clsZRM3Cfg.h"
#include "config/frmDatenbasis.h"

#ifdef HELM_HAVE_ZRM3D
#include "scene3d/ZRM3D.h"
#endif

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
    // An empty folder leaves the component's own setting untouched. Both settings are made here,
    // so they are in place before Init can run.
    if (!documentsFolder.isEmpty())
        cfg_->setDokumenteOrdner(documentsFolder);
    // An empty std::function tests false and is not installed.
    if (messages)
        cfg_->setMessageHandler(std::move(messages));
}

// Defaulted here and not in the header, because unique_ptr needs the complete clsZRM3Cfg to delete
// it.
ZRM3CfgAdapter::~ZRM3CfgAdapter() = default;

bool ZRM3CfgAdapter::Init(qint16 intClientApp, const QString& strAppRootPath)
{
    return cfg_->Init(intClientApp, strAppRootPath);
}

qint16 ZRM3CfgAdapter::AuswahlDatenbasis()
{
    // The selection is a free function in namespace ZRM3Cfg, not a method, so it gets the owned
    // object as an argument.
    return ZRM3Cfg::AuswahlDatenbasis(*cfg_);
}

#ifdef HELM_HAVE_ZRM3D
int32_t ZRM3DStart::zrgInitialize(QWidget* chartWindow, const QByteArray& inlandDatabasePath,
                                  const QByteArray& connectionProperties)
{
    // The leading :: is needed: without it the name finds this method, the char pointers convert
    // back to QByteArray and the call recurses without end. The pointers belong to the caller's
    // arrays.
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
    // The caller must not delete this pointer; it dangles once the adapter is gone.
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
    // The parameter is const, so a local copy is passed; a change made to it would not reach the
    // caller.
    QString syst = strSyst;
    // A null position entry is passed on as null instead of being dereferenced.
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
