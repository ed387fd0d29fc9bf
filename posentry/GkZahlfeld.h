// The number field of the Gauss-Krüger windows: two decimals, limits -9999999..9999999, never
// empty, German number format, shows "0,00" when new.
#pragma once

#include "support/controls/NumberField.h"

namespace modPosEntry {

class GkZahlfeld : public helmui::NumberField {
    Q_OBJECT
public:
    explicit GkZahlfeld(QWidget* parent = nullptr);
    // The value the field holds after the text typed so far has been taken in.
    double wert();
    void setWert(double wert);
};

}  // namespace modPosEntry
