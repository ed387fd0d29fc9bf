// The modal window in which the user types a geographic position in degrees and decimal
// minutes, character by character, each with its hemisphere letter.
#pragma once

#include "posentry/clsBoxFenster.h"
#include "posentry/clsPosEntryModell.h"

namespace modPosEntry {

class frmPosEntry : public clsBoxFenster {
    Q_OBJECT
public:
    explicit frmPosEntry(QWidget* parent = nullptr);

    // The configuration object formats the window and gives its texts.
    void setOConfig(clsZRM3Cfg* cfg);
    // Shows the values (longitude, latitude in decimal degrees); moves no focus.
    void InitValues(double dblInitLg, double dblInitBg);

    bool blnOk() const { return modell_.blnOk; }
    double dblLg() const { return modell_.dblLg; }
    double dblBg() const { return modell_.dblBg; }
    const clsPosEntryModell& modell() const { return modell_; }

protected:
    void okAktion() override;
    void abbrechenAktion() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    clsPosEntryModell modell_;
};

}  // namespace modPosEntry
