// The components of this build behind the interfaces the main program uses. Each adapter owns
// its component's object.
#pragma once

#include "config/interfaces/IZRM3CfgObjekt.h"
#include "gps/interfaces/IZRM3GpsShell.h"
#include "posentry/interfaces/IPosEntryShell.h"
#include "scene3d/interfaces/IZRM3DStart.h"

#include <QString>

#include <functional>
#include <memory>

// Forward declarations keep the component headers out of every file that includes this one. The
// price is that constructors and destructors of the owning adapters must be defined where the full
// types are known.
class clsZRM3Cfg;
class clsPosEntry;
namespace zrm3gps {
// Must stand inside zrm3gps; declared outside, it would name a different type.
class clsZRM3Gps;
}

namespace helmshell {

// The unique_ptr member makes the adapter non-copyable, so one configuration object never gets two
// owners.
class ZRM3CfgAdapter : public IZRM3CfgObjekt {
public:
    explicit ZRM3CfgAdapter(const QString& documentsFolder = QString(),
                            std::function<void(int, const QString&, const QString&)> messages = {});
    ~ZRM3CfgAdapter() override;
    bool Init(qint16 intClientApp, const QString& strAppRootPath) override;
    qint16 AuswahlDatenbasis() override;
    // Usable before Init too, since the object exists from construction; the reference must not
    // outlive the adapter.
    clsZRM3Cfg& cfg() override { return *cfg_; }

private:
    std::unique_ptr<clsZRM3Cfg> cfg_;
};

#ifdef HELM_HAVE_ZRM3D
// The 3D scene library itself.
class ZRM3DStart : public IZRM3DStart {
public:
    // The class has no data of its own, so every instance reaches the same library functions.
    int32_t zrgInitialize(QWidget* chartWindow, const QByteArray& inlandDatabasePath,
                          const QByteArray& connectionProperties) override;
    void zrgRelease() override;
};
#endif

#ifdef HELM_HAVE_POSENTRY
// Code that names this type must test the same macro, or it fails to compile in a build without
// the component.
class PosEntryAdapter : public IPosEntry {
public:
    PosEntryAdapter();
    ~PosEntryAdapter() override;
    void Init(clsZRM3Cfg& objConfig) override;
    bool Positionseingabe(bool blnInit, const QString& strKoordSysten, double& dblLg,
                          double& dblBg) override;
    QObject* object() override;

private:
    // Set in the constructor and never reset, so the methods use it without a null check.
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
    // oPosEntry may be null. The four doubles are the caller's own variables, passed on by
    // reference.
    qint16 ShowMonitor(IPosEntry* oPosEntry, const QString& strSyst, double& dblLg,
                       double& dblBg, double& dblV, double& dblK) override;
    void Koppelnavigation_Starten(double dblLg, double dblBg, double dblVueg,
                                  double dblKueg) override;
    bool Koppelnavigation_Beenden() override;
    double Koppelnavigation_Vueg() override;
    void setKoppelnavigation_Vueg(double dblV) override;
    double Koppelnavigation_Kueg() override;
    void setKoppelnavigation_Kueg(double dblK) override;
    // The GPS object itself as a QObject, for connecting to its signals; ownership stays here.
    QObject* eventSource() override;

private:
    std::unique_ptr<zrm3gps::clsZRM3Gps> gps_;
};
#endif

}  // namespace helmshell
