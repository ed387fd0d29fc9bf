// The modal window in which the user types a Gauss-Krüger position: easting and northing.
#pragma once

#include "posentry/clsBoxFenster.h"
#include "posentry/clsGkModelle.h"

class QLabel;

namespace modPosEntry {

class GkZahlfeld;

class frmPosEntryGK : public clsBoxFenster {
    Q_OBJECT
public:
    explicit frmPosEntryGK(QWidget* parent = nullptr);

    void setOConfig(clsZRM3Cfg* cfg);
    // The fields show easting and northing with 2 decimals; the result members stay.
    void InitValues(double dblInitLg, double dblInitBg);

    bool blnOk() const { return modell_.blnOk; }
    double dblLg() const { return modell_.dblLg; }
    double dblBg() const { return modell_.dblBg; }

    GkZahlfeld* fpRXLg() const { return fpRXLg_; }
    GkZahlfeld* fpHYBg() const { return fpHYBg_; }

protected:
    void okAktion() override;
    void abbrechenAktion() override;

private:
    clsPosEntryGKModell modell_;
    GkZahlfeld* fpRXLg_ = nullptr;
    GkZahlfeld* fpHYBg_ = nullptr;
};

}  // namespace modPosEntry
