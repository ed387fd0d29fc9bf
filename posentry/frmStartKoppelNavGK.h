// The dead-reckoning start for Gauss-Krüger positions: easting and northing fields, course and
// speed in knots, or course and speed only with the position to be taken from the chart.
#pragma once

#include "posentry/clsBoxFenster.h"
#include "posentry/clsGkModelle.h"

class QCheckBox;
class QLabel;

namespace modPosEntry {

class GkZahlfeld;

class frmStartKoppelNavGK : public clsBoxFenster {
    Q_OBJECT
public:
    explicit frmStartKoppelNavGK(QWidget* parent = nullptr);

    void setOConfig(clsZRM3Cfg* cfg);
    // Easting, northing, speed in knots, course in degrees; moves no focus.
    void InitValues(double dblInitLg, double dblInitBg, double dblInitV, double dblInitK);

    std::int16_t intResult() const { return modell_.intResult; }
    double dblLg() const { return modell_.dblLg; }
    double dblBg() const { return modell_.dblBg; }
    double dblK() const { return modell_.dblK; }
    double dblV() const { return modell_.dblV; }
    const clsStartKoppelNavGKModell& modell() const { return modell_; }

    QCheckBox* cbPosAusKarte() const { return cbPosAusKarte_; }
    GkZahlfeld* fpRXLg() const { return fpRXLg_; }
    GkZahlfeld* fpHYBg() const { return fpHYBg_; }
    QLabel* lbl(int index) const { return index == 0 ? lblKurs_ : lblFahrt_; }

protected:
    void okAktion() override;
    void abbrechenAktion() override;

private:
    clsStartKoppelNavGKModell modell_;
    QCheckBox* cbPosAusKarte_ = nullptr;
    GkZahlfeld* fpRXLg_ = nullptr;
    GkZahlfeld* fpHYBg_ = nullptr;
    QLabel* lblKurs_ = nullptr;
    QLabel* lblFahrt_ = nullptr;
};

}  // namespace modPosEntry
