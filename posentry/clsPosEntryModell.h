// What the degree-and-minute position window holds and does, without the window: the two
// position rows, the pre-fill from values and the OK test.
#pragma once

#include "posentry/clsZeichenfelder.h"

namespace modPosEntry {

// The latitude, then the longitude of the rows: 0 when both are valid (the values written),
// else the number of the text that refuses the first invalid one (1100 or 1102).
int PruefePosition(const clsZeichenfelder& felder, double& laenge, double& breite);
// The course, then the speed of the rows: 0 when both are valid, else 1103 or 1104. The speed
// is in the unit shown.
int PruefeKursUndFahrt(const clsZeichenfelder& felder, double& kurs, double& fahrt);

class clsPosEntryModell {
public:
    clsPosEntryModell() : felder_(clsZeichenfelder::Variante::PosEntry) {}

    clsZeichenfelder& felder() { return felder_; }
    const clsZeichenfelder& felder() const { return felder_; }

    // Shows the values in the rows; the members take them too. Moves no focus.
    void InitValues(double dblInitLg, double dblInitBg);
    // 0 when the position is accepted (blnOk true, dblLg and dblBg written), else the number
    // of the text to show; the rows keep what the user typed.
    int OkAktion();
    void AbbrechenAktion() { blnOk = false; }
    // On every resize of the window, its first display included, the focus goes to the
    // latitude letter box.
    void beimGroessenwechsel() { felder_.setzeFokus({Feld::Breite, 0}); }

    bool blnOk = false;
    double dblLg = 0.0;
    double dblBg = 0.0;

private:
    clsZeichenfelder felder_;
};

}  // namespace modPosEntry
