// The inland component's windows as the program shows them.
#pragma once

#include "inland/planning/KanalFenster.h"

namespace zrm3kanal {

// The windows take texts, pictures and theme from the component's configuration object (German
// defaults before its Init).
class KanalFensterFabrik : public IKanalFensterFabrik {
public:
    explicit KanalFensterFabrik(const clsZRM3Kanal& kanal) : kanal_(kanal) {}

    std::unique_ptr<IRoutenPlanungFenster> RoutenPlanung() override;
    std::unique_ptr<IKanalinfoFenster> Kanalinfo() override;
    std::unique_ptr<IKatalogFenster> Katalog() override;
    std::unique_ptr<IReportFenster> Report() override;
    std::unique_ptr<IStatusFenster> Status() override;

private:
    const clsZRM3Kanal& kanal_;
};

}  // namespace zrm3kanal
