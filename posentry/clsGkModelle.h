// What the two Gauss-Krüger windows hold and do, without the windows: the easting and northing
// fields (two decimals, limits -9999999..9999999), and for the dead-reckoning start the course
// and speed rows (always knots) with the check box "position from chart".
#pragma once

#include "posentry/clsZeichenfelder.h"

#include <cstdint>

namespace modPosEntry {

inline constexpr double kGkGrenze = 9999999.0;

// The value a Gauss-Krüger field holds for a number: limited to its range and rounded half away
// from zero to 2 decimals; not a number gives 0.
double GkFeldwert(double wert);

class clsPosEntryGKModell {
public:
    // The fields show the values; the members stay as they are.
    void InitValues(double dblInitLg, double dblInitBg);
    // Always accepted: the fields only hold numbers within their limits.
    void OkAktion();
    void AbbrechenAktion() { blnOk = false; }

    void setRechtswert(double wert) { rechtswert_ = GkFeldwert(wert); }
    void setHochwert(double wert) { hochwert_ = GkFeldwert(wert); }
    double rechtswert() const { return rechtswert_; }
    double hochwert() const { return hochwert_; }

    bool blnOk = false;
    double dblLg = 0.0;   // easting
    double dblBg = 0.0;   // northing

private:
    double rechtswert_ = 0.0;
    double hochwert_ = 0.0;
};

class clsStartKoppelNavGKModell {
public:
    clsStartKoppelNavGKModell() : felder_(clsZeichenfelder::Variante::StartKoppelNavGK) {}

    clsZeichenfelder& felder() { return felder_; }
    const clsZeichenfelder& felder() const { return felder_; }

    void setPosAusKarte(bool an) { posAusKarte_ = an; }
    bool posAusKarte() const { return posAusKarte_; }
    static QString kursLabel() { return QStringLiteral("KüG [°] : "); }
    static QString geschwindigkeitsLabel() { return QStringLiteral("VüG [kn] : "); }

    void setRechtswert(double wert) { rechtswert_ = GkFeldwert(wert); }
    void setHochwert(double wert) { hochwert_ = GkFeldwert(wert); }
    double rechtswert() const { return rechtswert_; }
    double hochwert() const { return hochwert_; }

    // Values in knots and degrees, shown without any unit factor. Moves no focus.
    void InitValues(double dblInitLg, double dblInitBg, double dblInitV, double dblInitK);
    // 0 when accepted (intResult 1, or 2 with the check box ticked), else 1103 or 1104.
    // The position is never tested.
    int OkAktion();
    void AbbrechenAktion() { intResult = 0; }

    std::int16_t intResult = 0;
    double dblLg = 0.0;
    double dblBg = 0.0;
    double dblK = 0.0;
    double dblV = 0.0;

private:
    clsZeichenfelder felder_;
    double rechtswert_ = 0.0;
    double hochwert_ = 0.0;
    bool posAusKarte_ = false;
};

}  // namespace modPosEntry
