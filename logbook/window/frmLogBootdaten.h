// The boat-data dialog: name, owner, insurance, yacht data and engine, motor or sailing yacht,
// the media on board and, in the inland edition, five of the ship's dimensions for the inland
// route planning. Nothing is taken over before OK.
#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace helmui {
class FlexGrid;
class NumberField;
class ucZRMButton;
}  // namespace helmui

namespace zrm3logbuch {

class clsZRM3Logbuch;

class frmLogBootdaten : public QDialog {
    Q_OBJECT
public:
    explicit frmLogBootdaten(QWidget* parent = nullptr);

    // Fills the dialog from the component's boat data (re-read from its logbook) and, in the
    // inland edition, from the configuration object's ship parameters.
    void Init(clsZRM3Logbuch& oLog);

    void cmdOk_Click();
    void cmdClose_Click();

    std::array<QLineEdit*, 5> dfInput{};
    std::array<QRadioButton*, 2> cbMotor{};
    std::array<QLabel*, 15> lbl{};
    helmui::FlexGrid* gridTechnik = nullptr;
    // Height, draught, beam, length, consumption.
    std::array<helmui::NumberField*, 5> fpFeld{};
    QGroupBox* fraFrame = nullptr;
    QGroupBox* fraFrame2 = nullptr;
    helmui::ucZRMButton* cmdOk = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

private:
    bool binnen() const;
    clsZRM3Logbuch* log_ = nullptr;
};

}  // namespace zrm3logbuch
