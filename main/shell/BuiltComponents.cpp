// The components of this build. Each available component is one entry: its class name and a
// factory that makes the component's class, which implements the interface the main program
// holds.
#include "main/shell/ComponentRegistry.h"

#include "config/clsZRM3Cfg.h"

#ifdef HELM_HAVE_ZRM3DLL_KA
#include "chartautomat/clsKartenautomat.h"
#endif
#ifdef HELM_HAVE_ZRM3QGF
#include "pictures/clsZRM3QGF.h"
#endif
#ifdef HELM_HAVE_ZRM3SCHATZTRUHE
#include "infochest/clsZRM3Schatztruhe.h"
#endif
#ifdef HELM_HAVE_ZRM3KANAL
#include "inland/planning/KanalFensterFabrik.h"
#include "inland/planning/clsZRM3Kanal.h"
#endif
#ifdef HELM_HAVE_ZRM3KWS
#include "optimiser/component/clsZRM3KWS.h"
#endif
#ifdef HELM_HAVE_POSENTRY
#include "posentry/clsPosEntry.h"
#endif
#ifdef HELM_HAVE_ZRM3GPS
#include "gps/clsZRM3Gps.h"
#endif
#ifdef HELM_HAVE_ZRM3LOGBUCH
#include "logbook/engine/clsZRM3Logbuch.h"
#endif
#ifdef HELM_HAVE_CHART_IMPORT
#include "chartimport/component/clsChartImport.h"
#endif

namespace helmshell {

// Enters one factory per component under its class name. The configuration is entered in every
// build; the others depend on their HELM_HAVE_ macro, which guards the header above as well, so a
// component left out of the build needs neither its header nor its class. A new component needs
// both guarded places.
void registerBuiltComponents(ComponentRegistry& registry, const ComponentOptions& options)
{
    // The options are captured by value, because the factory may run after the caller's object is
    // gone. The return type is spelled out because the lambda builds the concrete class but hands
    // out the interface.
    registry.add<IZRM3CfgObjekt>(klasse::ZRM3Cfg, [options]() -> std::unique_ptr<IZRM3CfgObjekt> {
        auto cfg = std::make_unique<clsZRM3Cfg>();
        // With an empty folder the setter is not called, and the component keeps its own setting.
        if (!options.documentsFolder.isEmpty())
            cfg->setDokumenteOrdner(options.documentsFolder);
        if (options.configMessages)
            cfg->setMessageHandler(options.configMessages);
        return cfg;
    });
#ifdef HELM_HAVE_ZRM3DLL_KA
    // This factory and the ones below, except the one for klasse::Kanal, only construct their
    // object; it needs no set-up from here.
    registry.add<IKartenautomat>(klasse::Kartenautomat,
                                 [] { return std::make_unique<clsKartenautomat>(); });
#endif
#ifdef HELM_HAVE_ZRM3QGF
    registry.add<IZRM3QGF>(klasse::ZRM3QGF, [] { return std::make_unique<clsZRM3QGF>(); });
#endif
#ifdef HELM_HAVE_ZRM3SCHATZTRUHE
    registry.add<IZRM3Schatztruhe>(klasse::Schatztruhe,
                                   [] { return std::make_unique<clsZRM3Schatztruhe>(); });
#endif
#ifdef HELM_HAVE_ZRM3KANAL
    registry.add<IZRM3Kanal>(klasse::Kanal, [] {
        auto kanal = std::make_unique<zrm3kanal::clsZRM3Kanal>();
        // The window factory is built from the component it will serve. Returning the unique_ptr
        // moves only the pointer, so the object keeps its address and a reference to it stays
        // valid.
        kanal->setFensterFabrik(std::make_shared<zrm3kanal::KanalFensterFabrik>(*kanal));
        return kanal;
    });
#endif
#ifdef HELM_HAVE_ZRM3KWS
    registry.add<IZRM3KWS>(klasse::KWS, [] { return std::make_unique<zrm3kws::clsZRM3KWS>(); });
#endif
#ifdef HELM_HAVE_POSENTRY
    registry.add<IPosEntry>(klasse::PosEntry, [] { return std::make_unique<clsPosEntry>(); });
#endif
#ifdef HELM_HAVE_ZRM3GPS
    registry.add<IZRM3Gps>(klasse::Gps, [] { return std::make_unique<zrm3gps::clsZRM3Gps>(); });
#endif
#ifdef HELM_HAVE_ZRM3LOGBUCH
    registry.add<IZRM3Logbuch>(klasse::Logbuch, [] { return std::make_unique<zrm3logbuch::clsZRM3Logbuch>(); });
#endif
#ifdef HELM_HAVE_CHART_IMPORT
    registry.add<IChartImport>(klasse::ChartImport, [] { return std::make_unique<clsChartImport>(); });
#endif
}

}  // namespace helmshell
