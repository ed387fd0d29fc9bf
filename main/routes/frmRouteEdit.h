// The route window: the sea route as the six-column route table, where the user renames points
// and prints the route, and from which the route, or one marked point, is sent to the GPS
// receiver as the chosen receiver type needs it.
//
// Two forms: the view form ("Route ansehen", shown beside the main window) and the send form
// ("Route zum GPS senden", with the send button, shown modally). The window lives from the main
// window's set-up to its shut-down; the user's close only hides it. Sending writes the numbers
// used into the settings file (section GPS) and arms or disarms the main window's automatic
// sending of the active route point.
#pragma once

#include "main/routes/RouteDialog.h"
#include "main/routes/RouteUpload.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace helmui {
class FlexGrid;
class ucZRMButton;
}  // namespace helmui
namespace helmshell {
class IRoute;
}

namespace routes {

// The characters a number box takes (-1: no limit).
int Stellen(const QLineEdit* box);

class frmRouteEdit : public RouteDialog {
    Q_OBJECT
public:
    explicit frmRouteEdit(const RouteDialogEnv& env, QWidget* parent = nullptr);

    // The route shown (the sea route): kept, the grid filled from it, and every later change
    // of it fills the grid again.
    void setRoute(helmshell::IRoute* oRt);
    void setGPS(helmshell::IZRM3Gps* gps);
    // Prepares the send fields for the receiver type; true selects the send form.
    void Init(bool blnInitToSend);
    // Shows the window in the form Init chose (the send form modally).
    void Zeigen();

    void cmdToGPS_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    // The point marked in the grid (index), 0 until a row is clicked.
    qint32 lngWPAuswahl() const { return lngWPAuswahl_; }
    qint32 lngMaxWPNr() const { return lngMaxWPNr_; }
    bool blnSenden() const { return blnSenden_; }
    // The geometry of the form shown.
    const RouteEditLayout& layout() const { return layout_; }

    helmui::FlexGrid* grid = nullptr;
    QGroupBox* fraRouten = nullptr;
    QLabel* lblWPStart = nullptr;
    QLineEdit* dfWPNr = nullptr;
    QLabel* lblRoutenNr = nullptr;
    QLineEdit* dfRoutenNr = nullptr;
    QRadioButton* obNurWP[2] = {nullptr, nullptr};
    helmui::ucZRMButton* cmdPrint = nullptr;
    helmui::ucZRMButton* cmdToGPS = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

public slots:
    // Fills the grid from the route again (every change of the route); while the window is
    // hidden the grid is filled when it is shown next.
    void UpdateData();
    // Whether the grid waits for its refill at the next showing.
    bool gridStale() const { return gridStale_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void escape() override { cmdClose_Click(); }

private:
    void Form_Activate();
    void gridClick();
    void dfWPNr_Change();
    // The automatic sending of the active route point (-1 -1: off).
    void autoSenden(qint32 nummer, qint32 index);

    helmshell::IRoute* route_ = nullptr;
    helmshell::IZRM3Gps* gps_ = nullptr;
    bool blnSenden_ = false;
    int intEmpfaengerTyp_ = -1;
    qint32 lngMaxWPNr_ = 0;
    qint32 lngWPAuswahl_ = 0;
    RouteEditLayout layout_ = RouteEditLayout::Ansehen();
    bool gridStale_ = false;
};

}  // namespace routes
