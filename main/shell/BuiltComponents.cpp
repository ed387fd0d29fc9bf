// The components of this build. Each available component is one entry: its class name and a
// factory that wraps the component's class in the interface the main program uses.
#include "main/shell/ComponentRegistry.h"
#include "main/shell/ComponentAdapters.h"

#ifdef HELM_HAVE_ZRM3DLL_KA
#include "chartautomat/clsKartenautomat.h"
#endif
#ifdef HELM_HAVE_ZRM3QGF
#include "pictures/clsZRM3QGF.h"
#endif

namespace helmshell {

void registerBuiltComponents(ComponentRegistry& registry, const ComponentOptions& options)
{
    registry.add<IZRM3CfgObjekt>(klasse::ZRM3Cfg, [options] {
        return std::make_unique<ZRM3CfgAdapter>(options.documentsFolder, options.configMessages);
    });
#ifdef HELM_HAVE_ZRM3DLL_KA
    registry.add<IKartenautomat>(klasse::Kartenautomat,
                                 [] { return std::make_unique<clsKartenautomat>(); });
#endif
#ifdef HELM_HAVE_ZRM3QGF
    registry.add<IZRM3QGF>(klasse::ZRM3QGF, [] { return std::make_unique<clsZRM3QGF>(); });
#endif
#ifdef HELM_HAVE_POSENTRY
    registry.add<IPosEntry>(klasse::PosEntry, [] { return std::make_unique<PosEntryAdapter>(); });
#endif
#ifdef HELM_HAVE_ZRM3GPS
    registry.add<IZRM3Gps>(klasse::Gps, [] { return std::make_unique<ZRM3GpsAdapter>(); });
#endif
}

}  // namespace helmshell
