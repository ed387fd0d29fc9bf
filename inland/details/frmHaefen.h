// The harbour window: the frame with fourteen facility icons in three frames (a yes flag gives
// the coloured symbol, a no flag the pale one crossed by a grey line), the fuel-station button
// and the harbour plan on the panel's button.
#pragma once

#include "inland/details/DetailFenster.h"
#include "inland/details/HafenLayout.h"

#include <array>

class QGroupBox;

namespace helmui {
class PictureBox;
}

namespace zrm3kanal {

class frmHaefen : public clsDetailFenster {
    Q_OBJECT
public:
    explicit frmHaefen(const DetailUmgebung& umgebung, QWidget* parent = nullptr);

    QString strPlan() const { return strPlan_; }
    qint32 lngTankstellenID() const { return lngTankstellenID_; }
    const HafenLayout& Reihe() const { return reihe_; }
    helmui::ucZRMButton* pbTankstelle() const { return pbTankstelle_; }
    helmui::PictureBox* picIH(int i) const { return picIH_[static_cast<size_t>(i)]; }
    helmui::PictureBox* picIN(int i) const { return picIN_[static_cast<size_t>(i)]; }
    helmui::PictureBox* picAS(int i) const { return picAS_[static_cast<size_t>(i)]; }

    // Sets one facility icon; returns the flag.
    bool ShowIcon(bool blnFlag, helmui::PictureBox& pic, int lngYes, int lngNo);

protected:
    void VorShowDaten() override;
    void EigeneDaten(const modHVX::Recordset& rs) override;
    void EigenesLaden() override;
    int PanelAbstandUnten() const override { return 120; }
    void LayoutEigen() override;

private:
    void tankstelleKlick();

    QString strPlan_;
    qint32 lngTankstellenID_ = -1;
    HafenLayout reihe_;
    QGroupBox* fraFrameIH_;
    QGroupBox* fraFrameIN_;
    QGroupBox* fraFrameAS_;
    std::array<helmui::PictureBox*, 9> picIH_{};
    std::array<helmui::PictureBox*, 3> picIN_{};
    std::array<helmui::PictureBox*, 2> picAS_{};
    helmui::ucZRMButton* pbTankstelle_;
};

}  // namespace zrm3kanal
