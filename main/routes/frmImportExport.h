// The data exchange window: own waypoints and stored sea routes are copied into a folder on any
// volume and read back from there. Under the chosen folder B the waypoints travel in
// B/wegpunkt/wp.txt, the routes as one route file each in B/routen/. The window works on a
// route object and a waypoint object of its own; the main window's waypoint and routes stay
// untouched.
#pragma once

#include "main/routes/RouteDialog.h"

#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace helmui {
class VolumeFolderView;
class ucZRMButton;
struct Volume;
}  // namespace helmui
namespace helmshell {
class IKartenautomat;
class IRoute;
class IWegpunkt;
}  // namespace helmshell

namespace routes {

// The volumes with removable media first (mounted below /media, /run/media or /mnt), each part
// in its own order.
std::vector<helmui::Volume> RemovableFirst(std::vector<helmui::Volume> volumes);
// The base B of the exchange paths: the folder without a trailing "/" (the root gives "").
QString ExchangeBase(const QString& folder);

class frmImportExport : public RouteDialog {
    Q_OBJECT
public:
    explicit frmImportExport(const RouteDialogEnv& env, QWidget* parent = nullptr);
    ~frmImportExport() override;

    void setKartenautomat(helmshell::IKartenautomat* ka) { ka_ = ka; }
    // The folder the paths are built under (the folder tree's choice).
    void setOrdner(const QString& folder);
    QString basis() const;

    void chkExport_Click(int i);
    void chkImport_Click(int i);
    void pbExport_Click();
    void pbImport_Click();
    void pbCancel_Click();

    QLabel* lblLaufwerke = nullptr;       // lbl(0)
    helmui::VolumeFolderView* ordner = nullptr;   // driveExIm and dirExIm
    QGroupBox* frameOpt[2] = {nullptr, nullptr};
    QCheckBox* chkExport[2] = {nullptr, nullptr};
    QCheckBox* chkImport[2] = {nullptr, nullptr};
    helmui::ucZRMButton* pbExport = nullptr;
    helmui::ucZRMButton* pbImport = nullptr;
    QLabel* lblWegpunkte = nullptr;       // lbl(2)
    QListWidget* listWegpunkt = nullptr;
    QLabel* lblRouten = nullptr;          // lbl(1)
    QListWidget* listRoute = nullptr;
    helmui::ucZRMButton* pbCancel = nullptr;

protected:
    void escape() override { pbCancel_Click(); }

private:
    void exportLabels();
    void importLabels();
    void fillImportRoutes();
    void fillImportWegpunkte();
    // The listing of an import list failed: texts 1301 / 1302 / 1303 as the cause says.
    void keineImportdatei(int clickedBox);
    void listenFehler(int text);
    void ordnerGewechselt();
    void importKnopf();

    helmshell::IKartenautomat* ka_ = nullptr;
    std::unique_ptr<helmshell::IRoute> route_;
    std::unique_ptr<helmshell::IWegpunkt> wegpunkt_;
    QStringList routenDateien_;
    QString ordner_;
};

}  // namespace routes
