// The component's window factory as the program uses it: it loads the component's windows.
// A window that this build does not contain yet comes back as null, and the component then
// opens nothing.
#pragma once

#include "inland/planning/KanalFenster.h"

namespace zrm3kanal {

class KanalFensterFabrik : public IKanalFensterFabrik {
public:
    std::unique_ptr<IRoutenPlanungFenster> RoutenPlanung() override;
    std::unique_ptr<IKanalinfoFenster> Kanalinfo() override;
    std::unique_ptr<IKatalogFenster> Katalog() override;
    std::unique_ptr<IReportFenster> Report() override;
    std::unique_ptr<IStatusFenster> Status() override;
};

}  // namespace zrm3kanal
