/*
 * Holds the start values of dead reckoning and tests them on OK. Speed is in knots in the members
 * but in the window's unit in the rows, so the unit must be set before InitValues fills them.
 * OkAktion checks every value it needs before it stores one.
 */
#include "posentry/clsStartKoppelNavModell.h"

#include "posentry/clsPosEntryModell.h"

#include <algorithm>
#include <cmath>

namespace modPosEntry {

double AngezeigteFahrt(double knoten, double vFaktor)
{
    if (!std::isfinite(knoten) || !(vFaktor > 0.0))
        return 0.0;
    const double kn = std::clamp(knoten, 0.0, 99.9);
    // With km/h, 20 knots show as 20 / 0.53996 = 37.0; 60 knots would be 111.1 and are cut to
    // 99.9.
    return std::clamp(kn / vFaktor, 0.0, 99.9);
}

double AngezeigterKurs(double kurs)
{
    if (!std::isfinite(kurs))
        return 0.0;
    // 360 is kept as it is; fmod would turn it into 0. 730 becomes 10.
    if (kurs >= 0.0 && kurs <= 360.0)
        return kurs;
    const double r = std::fmod(kurs, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

clsStartKoppelNavModell::clsStartKoppelNavModell()
    : felder_(clsZeichenfelder::Variante::StartKoppelNav)
{
}

void clsStartKoppelNavModell::setLaengeneinheitTyp(std::int16_t typ)
{
    const bool kmh = typ != 0;
    labelV_.replace(QStringLiteral("%x"), kmh ? QStringLiteral("km/h") : QStringLiteral("kn"));
    dblVFaktor_ = kmh ? kKnotenProKmh : 1.0;
}

void clsStartKoppelNavModell::setPosAusKarte(bool an)
{
    posAusKarte_ = an;
    felder_.setPositionSichtbar(!an);
}

void clsStartKoppelNavModell::InitValues(double dblInitLg, double dblInitBg, double dblInitV,
                                         double dblInitK)
{
    dblLg = dblInitLg;
    dblBg = dblInitBg;
    dblV = dblInitV;
    dblK = dblInitK;
    felder_.fuellePosition(dblInitLg, dblInitBg);
    felder_.fuelleKurs(AngezeigterKurs(dblInitK));
    felder_.fuelleGeschwindigkeit(AngezeigteFahrt(dblInitV, dblVFaktor_));
}

int clsStartKoppelNavModell::OkAktion()
{
    intResult = 0;
    double lg = 0.0;
    double bg = 0.0;
    // Hidden position rows are not parsed, so unfinished text left in them cannot block OK.
    if (!posAusKarte_)
        if (const int text = PruefePosition(felder_, lg, bg))
            return text;
    double kurs = 0.0;
    double fahrt = 0.0;
    if (const int text = PruefeKursUndFahrt(felder_, kurs, fahrt))
        return text;
    if (!posAusKarte_) {
        dblBg = bg;
        dblLg = lg;
    }
    dblK = kurs;
    dblV = fahrt * dblVFaktor_;
    intResult = posAusKarte_ ? 2 : 1;
    return 0;
}

}  // namespace modPosEntry
