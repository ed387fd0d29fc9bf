// Sends the current waypoint to the GPS receiver under a number the user types and keeps that
// number in the settings file. The window has no close button; a close request of the system
// only hides it.
#pragma once

#include "main/routes/RouteDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace helmui {
class ucZRMButton;
}
namespace helmshell {
class IWegpunkt;
}

namespace routes {

class frmWPSenden : public RouteDialog {
    Q_OBJECT
public:
    explicit frmWPSenden(const RouteDialogEnv& env, QWidget* parent = nullptr);

    void setGPS(helmshell::IZRM3Gps* gps) { gps_ = gps; }
    // Keeps the waypoint and shows its name and position.
    void setWegpunkt(helmshell::IWegpunkt* wp);

    void cmdToGPS_Click();
    void cmdClose_Click() { hide(); }

    QGroupBox* fraWP = nullptr;
    QLabel* lblWP = nullptr;
    QLineEdit* dfWP = nullptr;
    QLabel* lblName = nullptr;   // lbl(0)
    QLabel* lblNS = nullptr;
    QLabel* lblBreite = nullptr; // lbl(1)
    QLabel* lblWO = nullptr;
    QLabel* lblLaenge = nullptr; // lbl(2)
    helmui::ucZRMButton* cmdToGPS = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    helmshell::IZRM3Gps* gps_ = nullptr;
    double lg_ = 0, bg_ = 0;
};

}  // namespace routes
