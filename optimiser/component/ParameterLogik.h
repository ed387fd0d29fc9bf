// The rules of the optimiser's parameter window without the window: its six ship fields with
// their limits, and what Start takes over.
#pragma once

#include <QtGlobal>

#include <array>

namespace zrm3kws {

struct ParameterFeld {
    const char* name;   // the field's object name
    qint32 textNr;      // its title label's text
    double maximum;
};

// In the window's order: clearance height, draught, beam, length overall, cruising speed,
// consumption. One decimal, steps of 0.1; an unset value shows as 0.
inline constexpr std::array<ParameterFeld, 6> kParameterFelder = {{
    {"fpHoehe", 865, 100.0},
    {"fpTauchtiefe", 866, 100.0},
    {"fpBreite", 858, 100.0},
    {"fpLaenge", 867, 200.0},
    {"fpMarschGeschw", 868, 500.0},
    {"fpVerbrauch", 869, 500.0},
}};
inline constexpr double kParameterMinimum = 0.1;
inline constexpr int kParameterDezimalen = 1;

using ParameterWerte = std::array<double, 6>;

struct StartEntscheidung {
    int ungueltigesFeld = -1;   // the first field with a value of 0 or less; -1 none
    bool konfigSchreiben = false;   // at least one value differs from the configuration's
};

inline StartEntscheidung PruefeStart(const ParameterWerte& werte, const ParameterWerte& konfig)
{
    StartEntscheidung e;
    for (int i = 0; i < 6; ++i)
        if (!(werte[i] > 0)) {
            e.ungueltigesFeld = i;
            return e;
        }
    for (int i = 0; i < 6; ++i)
        if (werte[i] != konfig[i])
            e.konfigSchreiben = true;
    return e;
}

}  // namespace zrm3kws
