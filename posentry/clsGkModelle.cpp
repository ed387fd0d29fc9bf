/*
 * Keeps the field values of the two models apart from their public results: InitValues and the
 * setters fill the fields through GkFeldwert, and OkAktion copies them into the results.
 */
#include "posentry/clsGkModelle.h"

#include "posentry/clsPosEntryModell.h"
#include "posentry/clsStartKoppelNavModell.h"

#include <algorithm>
#include <cmath>

namespace modPosEntry {

double GkFeldwert(double wert)
{
    // Infinities also end as 0 here, not at the nearer limit.
    if (!std::isfinite(wert))
        return 0.0;
    const double begrenzt = std::clamp(wert, -kGkGrenze, kGkGrenze);
    // 1.125 becomes 112.5, then 113, then 1.13; -1.125 gives -1.13.
    return std::round(begrenzt * 100.0) / 100.0;
}

void clsPosEntryGKModell::InitValues(double dblInitLg, double dblInitBg)
{
    setRechtswert(dblInitLg);
    setHochwert(dblInitBg);
}

void clsPosEntryGKModell::OkAktion()
{
    dblBg = hochwert_;
    dblLg = rechtswert_;
    blnOk = true;
}

void clsStartKoppelNavGKModell::InitValues(double dblInitLg, double dblInitBg, double dblInitV,
                                           double dblInitK)
{
    dblLg = dblInitLg;
    dblBg = dblInitBg;
    dblV = dblInitV;
    dblK = dblInitK;
    setHochwert(dblInitBg);
    setRechtswert(dblInitLg);
    felder_.fuelleKurs(AngezeigterKurs(dblInitK));
    felder_.fuelleGeschwindigkeit(AngezeigteFahrt(dblInitV, 1.0));
}

int clsStartKoppelNavGKModell::OkAktion()
{
    intResult = 0;
    double kurs = 0.0;
    double fahrt = 0.0;
    // On a rejection the text number goes back to the caller, intResult stays 0 and the four
    // values keep their earlier contents.
    if (const int text = PruefeKursUndFahrt(felder_, kurs, fahrt))
        return text;
    // Read also with the check box ticked; the caller then ignores them.
    dblBg = hochwert_;
    dblLg = rechtswert_;
    dblK = kurs;
    dblV = fahrt;
    intResult = posAusKarte_ ? 2 : 1;
    return 0;
}

}  // namespace modPosEntry
