/*
 * Supplies route objects with texts and a track, falling back to a default where the environment
 * provides none.
 */
#include "main/routes/RouteObjectEnv.h"

#include "config/clsZRM3Cfg.h"

#ifdef HELM_HAVE_ZRM3DLL_KA
#include "chartautomat/clsTrack.h"
#endif

#include <stdexcept>

namespace routes {

QString RouteText(const RouteObjectEnv& env, int id, const QString& fallback)
{
    if (!env.cfg)
        return fallback;
    return env.cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("clsRoute"), id, fallback);
}

std::unique_ptr<ITrack> MakeTrack(const RouteObjectEnv& env)
{
    // Without the chart automat library there is no default track, so such a build must set
    // makeTrack or this throws.
    if (env.makeTrack)
        return env.makeTrack();
#ifdef HELM_HAVE_ZRM3DLL_KA
    return std::make_unique<clsTrack>();
#else
    throw std::logic_error("this build has no track class");
#endif
}

}  // namespace routes
