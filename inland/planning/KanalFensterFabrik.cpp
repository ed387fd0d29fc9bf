#include "inland/planning/KanalFensterFabrik.h"

#include "inland/browser/frmKanalinfo.h"

namespace zrm3kanal {

// The planning, catalogue, report and status windows are not part of this build yet.
std::unique_ptr<IRoutenPlanungFenster> KanalFensterFabrik::RoutenPlanung() { return nullptr; }
std::unique_ptr<IKatalogFenster> KanalFensterFabrik::Katalog() { return nullptr; }
std::unique_ptr<IReportFenster> KanalFensterFabrik::Report() { return nullptr; }
std::unique_ptr<IStatusFenster> KanalFensterFabrik::Status() { return nullptr; }

std::unique_ptr<IKanalinfoFenster> KanalFensterFabrik::Kanalinfo()
{
    return std::make_unique<frmKanalinfo>();
}

}  // namespace zrm3kanal
