#include "main/routes/RouteNumbers.h"

#include "support/controls/NumberField.h"

#include <limits>

namespace routes {

std::optional<double> ZahlImText(const QString& text)
{
    static const helmui::NumberFieldRules rules(std::numeric_limits<double>::lowest(),
                                                std::numeric_limits<double>::max(), 15, false);
    const auto r = rules.read(text.trimmed());
    if (!r.accepted || r.empty)
        return std::nullopt;
    return r.value;
}

}  // namespace routes
