// The colour and line-width dialog: one of eight fixed colours and a width of 1 to 5 for one
// kind of chart line. The caller initialises it, shows it modally and reads lFarbe and lDicke.
#pragma once

#include <QDialog>

#include <array>

class QRadioButton;
class QScrollBar;
class QLabel;
class QGroupBox;
class clsZRM3Cfg;

namespace helmui {
class ucZRMButton;
}

namespace helmshell {

class frmFarbauswahl : public QDialog {
    Q_OBJECT
public:
    // The palette by option index (colour values with red in the low byte).
    static constexpr std::array<qint32, 8> kFarben = {0,     12582912, 65280,    255,
                                                      65535, 16711935, 16776960, 12632256};

    explicit frmFarbauswahl(clsZRM3Cfg* cfg, QWidget* parent = nullptr);

    void Init(qint32 lngDicke, qint32 lngFarbe);
    // The result: the values of Init until OK takes the chosen ones.
    qint32 lFarbe = 0;
    qint32 lDicke = 1;

    void pbOk_Click();
    void pbCancel_Click();

    std::array<QRadioButton*, 8> obColor{};
    QScrollBar* hscDicke = nullptr;
    helmui::ucZRMButton* pbOk = nullptr;
    helmui::ucZRMButton* pbCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QGroupBox* frameOpt = nullptr;
    QLabel* lbl[2] = {};
};

}  // namespace helmshell
