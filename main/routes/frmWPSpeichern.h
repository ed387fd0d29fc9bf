// Stores the main window's waypoint under a name the user types, tagged with the chart
// catalogue that is current in the chart automat.
#pragma once

#include "main/routes/RouteDialog.h"

class QLabel;
class QLineEdit;

namespace helmui {
class ucZRMButton;
}
namespace helmshell {
class IKartenautomat;
class IWegpunkt;
}  // namespace helmshell

namespace routes {

class frmWPSpeichern : public RouteDialog {
    Q_OBJECT
public:
    explicit frmWPSpeichern(const RouteDialogEnv& env, QWidget* parent = nullptr);

    // Reads the current catalogue (an empty name without one) and empties the name box.
    void Init(helmshell::IKartenautomat* oKA);
    // The waypoint stored; its name goes into the name box.
    void setWegpunkt(helmshell::IWegpunkt* oWP);

    void pbSave_Click();
    void pbCancel_Click() { reject(); }

    QLabel* lblKatalog = nullptr;   // lbl(1)
    QLabel* lblName = nullptr;      // lbl(0)
    QLineEdit* dfName = nullptr;
    helmui::ucZRMButton* pbSave = nullptr;
    helmui::ucZRMButton* pbCancel = nullptr;

protected:
    void escape() override { pbCancel_Click(); }

private:
    helmshell::IWegpunkt* wp_ = nullptr;
    qint32 katalogNr_ = 0;
    QString katalogName_;
};

}  // namespace routes
