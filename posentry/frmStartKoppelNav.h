// The modal window in which the user gives the start of dead reckoning: a position in degrees
// and decimal minutes, course and speed over ground; or course and speed only, with the
// position to be taken from the chart afterwards.
#pragma once

#include "posentry/clsBoxFenster.h"
#include "posentry/clsStartKoppelNavModell.h"

class QCheckBox;
class QLabel;

namespace modPosEntry {

class frmStartKoppelNav : public clsBoxFenster {
    Q_OBJECT
public:
    explicit frmStartKoppelNav(QWidget* parent = nullptr);

    void setOConfig(clsZRM3Cfg* cfg);
    // 0 knots, any other value km/h; set after loading and before InitValues.
    void setLaengeneinheitTyp(std::int16_t typ);
    // Longitude, latitude, speed in knots, course in degrees; moves no focus.
    void InitValues(double dblInitLg, double dblInitBg, double dblInitV, double dblInitK);

    std::int16_t intResult() const { return modell_.intResult; }
    double dblLg() const { return modell_.dblLg; }
    double dblBg() const { return modell_.dblBg; }
    double dblK() const { return modell_.dblK; }
    double dblV() const { return modell_.dblV; }
    const clsStartKoppelNavModell& modell() const { return modell_; }

    QCheckBox* cbPosAusKarte() const { return cbPosAusKarte_; }
    QLabel* lbl(int index) const { return index == 0 ? lblKurs_ : lblFahrt_; }

protected:
    void okAktion() override;
    void abbrechenAktion() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    clsStartKoppelNavModell modell_;
    QCheckBox* cbPosAusKarte_ = nullptr;
    QLabel* lblKurs_ = nullptr;
    QLabel* lblFahrt_ = nullptr;
};

}  // namespace modPosEntry
