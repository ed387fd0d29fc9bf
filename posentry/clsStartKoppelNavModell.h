// What the dead-reckoning start window (degrees and minutes) holds and does, without the
// window: position, course and speed rows, the check box "position from chart", the speed
// unit (knots, or km/h in the inland edition) and the OK test.
#pragma once

#include "posentry/clsZeichenfelder.h"

#include <QString>

#include <cstdint>

namespace modPosEntry {

// Knots per km/h.
inline constexpr double kKnotenProKmh = 0.5399568034557236;

class clsStartKoppelNavModell {
public:
    clsStartKoppelNavModell();

    clsZeichenfelder& felder() { return felder_; }
    const clsZeichenfelder& felder() const { return felder_; }

    // 0 knots, any other value km/h. The first setting also fixes the unit in the speed label.
    void setLaengeneinheitTyp(std::int16_t typ);
    double vFaktor() const { return dblVFaktor_; }
    QString geschwindigkeitsLabel() const { return labelV_; }
    static QString kursLabel() { return QStringLiteral("KüG [°] : "); }

    // Ticking hides the position rows (their contents stay), clearing shows them again.
    void setPosAusKarte(bool an);
    bool posAusKarte() const { return posAusKarte_; }

    // Values in knots and degrees; the speed is shown in the window's unit. Moves no focus.
    void InitValues(double dblInitLg, double dblInitBg, double dblInitV, double dblInitK);
    // 0 when accepted (intResult 1 or 2, values written, speed in knots), else the number of
    // the text for the first invalid value in the order latitude, longitude, course, speed.
    int OkAktion();
    void AbbrechenAktion() { intResult = 0; }
    void beimGroessenwechsel() { felder_.setzeFokus({Feld::Breite, 0}); }

    std::int16_t intResult = 0;
    double dblLg = 0.0;
    double dblBg = 0.0;
    double dblK = 0.0;
    double dblV = 0.0;

private:
    clsZeichenfelder felder_;
    double dblVFaktor_ = 1.0;
    QString labelV_ = QStringLiteral("VüG [%x] :");
    bool posAusKarte_ = false;
};

// A pre-fill speed as shown in the four speed boxes: knots limited to 0..99.9, converted into
// the shown unit, and limited to 0..99.9 of that unit again (in km/h anything above about
// 53.95 knots would need a fifth box). Not a number gives 0.
double AngezeigteFahrt(double knoten, double vFaktor);
// A pre-fill course for the "000.0" boxes: brought into 0..360 (a course of -10 is 350,
// not a number gives 0).
double AngezeigterKurs(double kurs);

}  // namespace modPosEntry
