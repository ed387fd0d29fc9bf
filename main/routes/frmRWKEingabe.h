// The true-course entry: asks for a course of 0 to 360 degrees. The caller makes the window,
// shows it modally and reads blnOk and dblRWK; OK, Cancel, Esc and the close box hide it.
#pragma once

#include <QDialog>

class QLabel;
class clsZRM3Cfg;

namespace helmui {
class NumberField;
class ucZRMButton;
}  // namespace helmui

namespace routes {

class frmRWKEingabe : public QDialog {
    Q_OBJECT
public:
    explicit frmRWKEingabe(const clsZRM3Cfg* cfg, QWidget* parent = nullptr);

    // The course entered, degrees (0 until OK).
    double dblRWK = 0.0;
    // True once the entry was confirmed with OK.
    bool blnOk = false;

    void cmdOk_Click();
    void cmdCancel_Click();

    QLabel* lblTitel = nullptr;
    helmui::NumberField* txtRWK = nullptr;
    helmui::ucZRMButton* cmdOk = nullptr;
    helmui::ucZRMButton* cmdCancel = nullptr;

protected:
    // The close box cancels.
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace routes
