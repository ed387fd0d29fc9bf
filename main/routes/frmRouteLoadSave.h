// The route list: the sea routes stored in the waypoint and route database. The load form
// previews a stored route, forwards or reversed, copies it into the sea route, deletes stored
// routes and prints the preview; the save form stores the sea route under a new description or
// over a chosen stored route (without a question), lets the user rename its points and prints
// it.
#pragma once

#include "main/routes/RouteDialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace helmui {
class FlexGrid;
class ucZRMButton;
}  // namespace helmui
namespace helmshell {
class IRoute;
}

namespace routes {

class frmRouteLoadSave : public RouteDialog {
    Q_OBJECT
public:
    enum Formular : int { Speichern = 0, Laden = 1 };

    explicit frmRouteLoadSave(const RouteDialogEnv& env, QWidget* parent = nullptr);
    ~frmRouteLoadSave() override;

    // Form type 1 the load form, any other the save form; the route is the sea route.
    void Init(int intFormulartyp, helmshell::IRoute* oRouteRef);
    // The load-and-send action hands the loaded route to the route window's send form.
    void setLadenUndSenden(std::function<void()> f) { ladenUndSenden_ = std::move(f); }

    void lstRouten_Click();
    void chkUmkehren_Click();
    void cmdLoad_Click();
    void cmdLoadGPS_Click();
    void cmdSave_Click();
    void cmdOverwrite_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    bool blnRouteGeladen() const { return blnRouteGeladen_; }
    helmshell::IRoute* vorschau() const { return vorschau_.get(); }

    QLabel* lblRouten = nullptr;
    QListWidget* lstRouten = nullptr;
    QGroupBox* fraBeschreibung = nullptr;
    QLabel* lblBeschreibung = nullptr;
    QCheckBox* chkUmkehren = nullptr;
    QLabel* lblRoutenbeschreibung = nullptr;
    QLineEdit* txtRoutenbeschreibung = nullptr;
    helmui::FlexGrid* grid = nullptr;
    helmui::ucZRMButton* cmdLoad = nullptr;
    helmui::ucZRMButton* cmdLoadGPS = nullptr;
    helmui::ucZRMButton* cmdSave = nullptr;
    helmui::ucZRMButton* cmdOverwrite = nullptr;
    helmui::ucZRMButton* cmdDelete = nullptr;
    helmui::ucZRMButton* cmdPrint = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void escape() override { cmdClose_Click(); }

private:
    void FillRouteList();
    void speichernGescheitert();
    bool ladeVorschau(qint32 id);
    qint32 gewaehlteId() const;
    void knopfReihe();

    int formular_ = Speichern;
    helmshell::IRoute* routeRef_ = nullptr;
    std::unique_ptr<helmshell::IRoute> vorschau_;
    bool blnRouteGeladen_ = false;
    bool blnLeereRoute_ = false;
    std::function<void()> ladenUndSenden_;
};

}  // namespace routes
