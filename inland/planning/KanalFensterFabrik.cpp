/*
 * Makes a new window on each call and returns it through its interface, so the caller owns it and
 * unloads it by releasing the pointer. The windows get the configuration object from kanal_ at
 * construction, except frmKanalinfo, which is built without arguments. Further data reaches a
 * window through its Init.
 */
#include "inland/planning/KanalFensterFabrik.h"

#include "inland/browser/frmKanalinfo.h"
#include "inland/planning/frmKatalog.h"
#include "inland/planning/frmRoutenOptimiererBericht.h"
#include "inland/planning/frmRoutenPlanung.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/frmStatus.h"

namespace zrm3kanal {

std::unique_ptr<IRoutenPlanungFenster> KanalFensterFabrik::RoutenPlanung()
{
    return std::make_unique<frmRoutenPlanung>(kanal_.objCfg());
}

std::unique_ptr<IKanalinfoFenster> KanalFensterFabrik::Kanalinfo()
{
    return std::make_unique<frmKanalinfo>();
}

std::unique_ptr<IKatalogFenster> KanalFensterFabrik::Katalog()
{
    return std::make_unique<frmKatalog>(kanal_.objCfg());
}

std::unique_ptr<IReportFenster> KanalFensterFabrik::Report()
{
    return std::make_unique<frmRoutenOptimiererBericht>(kanal_.objCfg());
}

std::unique_ptr<IStatusFenster> KanalFensterFabrik::Status()
{
    return std::make_unique<frmStatus>(kanal_.objCfg());
}

}  // namespace zrm3kanal
