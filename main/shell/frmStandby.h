// The standby dialog: "Deaktivieren" puts the program to rest (GPS port closed, main window
// minimised, its handlers idle) and minimises the dialog; "Aktivieren" or Esc wakes the program
// and closes the dialog. Closing it through the window frame is refused.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class clsZRM3Cfg;

namespace helmui {
class ucZRMButton;
}

namespace helmshell {

class frmStandby : public QWidget {
    Q_OBJECT
public:
    // `standby` is the main window's Standby: without a value it answers whether the program
    // rests, with a value it switches to it.
    using StandbyFn = std::function<bool(std::optional<bool>)>;
    frmStandby(clsZRM3Cfg* cfg, StandbyFn standby, QWidget* parent = nullptr);

    bool blnStandby = false;   // the user put the program to rest in this dialog
    bool blnActive = false;    // the dialog is open; the waiting command goes on once false

    helmui::ucZRMButton* pbJa = nullptr;
    helmui::ucZRMButton* pbNein = nullptr;
    QLabel* lbl = nullptr;

    void pbJa_Click();
    void pbNein_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    StandbyFn standby_;
    bool closingByCode_ = false;
};

}  // namespace helmshell
