// The NMEA settings window: receiver type, port and baud rate, waypoint-alarm distance, the
// autopilot and the further sentences the component writes. OK stores the settings in the
// component, switches the port with them and writes them to the settings file. The cut-down
// layouts: client application 1 keeps only the GPS frame, the inland edition (AppTyp 2) the
// GPS and waypoint-alarm frames.
#pragma once

#include "gps/GpsPortListe.h"

#include <QDialog>
#include <QMessageBox>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
namespace helmui {
class ucZRMButton;
}

namespace zrm3gps {

class clsZRM3Gps;

class frmNMEA : public QDialog {
    Q_OBJECT
public:
    // Loads the window for the component (its client application decides the layout).
    explicit frmNMEA(clsZRM3Gps& gps, QWidget* parent = nullptr);

    // Fills the window from the component's settings; the port is closed for the listing and
    // opened again afterwards.
    void Init();

    QGroupBox* fraGPS = nullptr;
    QGroupBox* fraWPAlarm = nullptr;
    QGroupBox* fraNMEA = nullptr;
    QGroupBox* fraAP0 = nullptr;
    QFrame* fraAP1 = nullptr;
    QComboBox* cbGPSListe = nullptr;
    QComboBox* cboxPort = nullptr;
    QComboBox* cboxBaud = nullptr;
    std::array<QLabel*, 6> lbl{};
    QScrollBar* hscWPAlarm = nullptr;
    QLabel* lblWPAlarm = nullptr;
    std::array<QCheckBox*, 5> cbNMEA{};  // XTE, MWV, BWC, RMB, RMC
    std::array<QRadioButton*, 2> obImmerSenden{};
    std::array<QRadioButton*, 2> obAP{};  // vorhanden, nicht vorhanden
    std::array<QRadioButton*, 3> obSatz{};  // APA, APB, Sonstige
    QLineEdit* txtKorFakt = nullptr;
    QLineEdit* txtKorFaktXTE = nullptr;
    helmui::ucZRMButton* pbOk = nullptr;
    helmui::ucZRMButton* pbCancel = nullptr;

    // The click rules (a selection made by code runs them too).
    void obAP_Click(int index);
    void obSatz_Click(int index);
    void pbOk_Click();
    void pbCancel_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The port list as wide as its widest entry (entries name device paths): its frame grows
    // with it, the frames beside it move over, the window widens, never beyond the screen.
    void PortlisteAnpassen();
    QString text(qint32 nummer) const;
    void meldung(const QString& text, const QString& titel, QMessageBox::Icon icon = QMessageBox::Information);
    void waehle(QRadioButton* option, bool an);
    void leere(QButtonGroup* gruppe);

    clsZRM3Gps& gps_;
    PortListe ports_;
    QButtonGroup* grpAP_ = nullptr;
    QButtonGroup* grpSatz_ = nullptr;
    QButtonGroup* grpImmer_ = nullptr;
};

}  // namespace zrm3gps
