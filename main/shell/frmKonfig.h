// The settings window: distance rings, reference speed, time zone, scroll speed, ship-symbol
// size, the colours and widths of three chart lines and a few switches. OK stores everything
// (KonfigModel), Cancel gives back what the sliders wrote while they moved.
#pragma once

#include "main/shell/KonfigModel.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollBar;

namespace helmui {
class ucZRMButton;
}

namespace helmshell {

class frmKonfig : public QDialog {
    Q_OBJECT
public:
    frmKonfig(clsZRM3Cfg& cfg, IKartenautomat* automat, QWidget* parent = nullptr);

    // The colour dialog of one line kind; the default shows frmFarbauswahl modally. It gets the
    // pending width and colour and leaves them unchanged when cancelled.
    std::function<void(int index, qint32& dicke, qint32& farbe)> chooseColour;

    // The controls' values as they stand.
    KonfigWerte Werte() const;
    void pbOk_Click();
    void pbCancel_Click();
    void sscChange_Click(int index);
    void obDistanzArt_Click();

    QRadioButton* obDistanz[2] = {};
    QRadioButton* obDistanzArt[2] = {};
    QScrollBar* hscDistanzGroesse = nullptr;
    QLabel* lblDistanzGroesse = nullptr;
    QScrollBar* hscVueG = nullptr;
    QLabel* lblVueg = nullptr;
    QRadioButton* cbZeit[3] = {};
    QCheckBox* cbVorausP = nullptr;
    QCheckBox* cbToolTip = nullptr;
    QCheckBox* cbKartenDatumWechsel = nullptr;
    QCheckBox* cbWendewinkel = nullptr;
    QCheckBox* cbWindlupe = nullptr;
    QScrollBar* hsVScroll = nullptr;
    QScrollBar* hscSchiffGroesse = nullptr;
    QLabel* lblScale = nullptr;
    QFrame* linBSP[3] = {};
    helmui::ucZRMButton* sscChange[3] = {};
    helmui::ucZRMButton* pbOk = nullptr;
    helmui::ucZRMButton* pbCancel = nullptr;

protected:
    void reject() override;

private:
    void build();
    void SetControlTexts();
    void ShowSampleLine(int index);
    void showRing(int slider);

    clsZRM3Cfg& cfg_;
    KonfigModel model_;
    KonfigWerte pending_;
    bool laden_ = false;   // the window itself sets the controls: nothing is written
};

}  // namespace helmshell
