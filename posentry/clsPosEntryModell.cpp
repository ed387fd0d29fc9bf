/*
 * Turns the typed row texts into checked numbers and keeps the accepted position. Both test
 * functions parse into locals and write their outputs only after the last value has passed, so a
 * refusal leaves the caller's variables as they were. OkAktion builds on this and stores the
 * position only on success.
 */
#include "posentry/clsPosEntryModell.h"

#include "posentry/PosEntryParse.h"
#include "posentry/PosEntryTexte.h"

namespace modPosEntry {

int PruefePosition(const clsZeichenfelder& felder, double& laenge, double& breite)
{
    double b = 0.0;
    if (ParseLatitude(felder.zahlText(Feld::Breite), felder.buchstabe(Feld::Breite), b) != 0)
        return kTextBreiteFalsch;
    double l = 0.0;
    if (ParseLongitude(felder.zahlText(Feld::Laenge), felder.buchstabe(Feld::Laenge), l) != 0)
        return kTextLaengeFalsch;
    breite = b;
    laenge = l;
    return 0;
}

int PruefeKursUndFahrt(const clsZeichenfelder& felder, double& kurs, double& fahrt)
{
    double k = 0.0;
    if (ParseCourse(felder.zahlText(Feld::KueG), k) != 0)
        return kTextKursFalsch;
    double v = 0.0;
    if (ParseSpeed(felder.zahlText(Feld::VueG), v) != 0)
        return kTextFahrtFalsch;
    kurs = k;
    fahrt = v;
    return 0;
}

void clsPosEntryModell::InitValues(double dblInitLg, double dblInitBg)
{
    dblLg = dblInitLg;
    dblBg = dblInitBg;
    felder_.fuellePosition(dblInitLg, dblInitBg);
}

int clsPosEntryModell::OkAktion()
{
    // Cleared first, so a refused attempt after an accepted one does not leave blnOk true.
    blnOk = false;
    double lg = 0.0;
    double bg = 0.0;
    if (const int text = PruefePosition(felder_, lg, bg))
        return text;
    dblBg = bg;
    dblLg = lg;
    blnOk = true;
    return 0;
}

}  // namespace modPosEntry
