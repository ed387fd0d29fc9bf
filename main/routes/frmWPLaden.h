// The waypoint list: the rows of table Wegpunkte in number order or by distance from the chart
// position, optionally only the own points. The chosen row becomes the active waypoint or is
// appended to the sea route (the mode given at Init); a point numbered above 9999 can be renamed
// in place, a self-made point deleted, and any point sent to the GPS receiver under a number
// that the window keeps in the settings file and advances after each send.
#pragma once

#include "main/routes/RouteDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace helmui {
class FlexGrid;
class ucZRMButton;
}  // namespace helmui
namespace helmshell {
class IKartenautomat;
class IRoute;
class IWegpunkt;
}  // namespace helmshell

namespace routes {

// The named query of the distance order: rows of Wegpunkte with the offsets dx, dy (nautical
// miles east and north of the position, the chart automat's flat VecDeltaSM measure), nearest
// first. Parameters: 1 longitude, 2 latitude of the position, 3 the greatest distance in
// metres, 4 "-1" for the own points only, "0" for all. The own-points filter does not restrict
// the rows to the current catalogue (the number order's filter does).
extern const QString kWegpunktEntf;
void RegisterWegpunktEntf();

// The digits of the GPS number box and the highest number of a receiver type (digits -1: no
// limit; highest 0 for an unknown type).
struct EinzelWPGrenzen {
    int stellen = -1;
    qint32 hoechste = 0;
};
EinzelWPGrenzen EinzelWPGrenzenFuer(int gpsTyp);
// The number offered after a send of `gesendet`: the next one, "0" past the highest.
qint32 NaechsteEinzelWPNr(qint32 gesendet, qint32 hoechste);

class frmWPLaden : public RouteDialog {
    Q_OBJECT
public:
    explicit frmWPLaden(const RouteDialogEnv& env, QWidget* parent = nullptr);

    // The chart automat, the GPS component, the position distances are measured from, and the
    // mode: true loads the chosen point as the waypoint, false appends it to the route.
    void Init(helmshell::IKartenautomat* oKA, helmshell::IZRM3Gps* oGPS, double dblPosLaengeAkt,
              double dblPosBreiteAkt, bool blnWPModeInit);
    void setWegpunkt(helmshell::IWegpunkt* oWP) { wp_ = oWP; }
    void setRoute(helmshell::IRoute* oRt) { route_ = oRt; }

    // Number order (obWP(1)) or distance order (obWP(0)) with the current filter.
    void FillNachNummer();
    void FillNachDistanz();
    void pbLoad_Click();
    void pbDel_Click();
    void pbGPS_Click();
    void pbCancel_Click();

    qint32 hoechsteNummer() const { return grenzen_.hoechste; }

    QLabel* lbl = nullptr;
    helmui::FlexGrid* gridWP = nullptr;
    QGroupBox* frameWP = nullptr;
    QRadioButton* obWP[2] = {nullptr, nullptr};
    QLabel* lblWP = nullptr;
    QLineEdit* dfWP = nullptr;
    QCheckBox* cbEigene = nullptr;
    helmui::ucZRMButton* pbLoad = nullptr;
    helmui::ucZRMButton* pbGPS = nullptr;
    helmui::ucZRMButton* pbDel = nullptr;
    helmui::ucZRMButton* pbCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void escape() override;

private:
    void fuellen(modHVX::RecordsetPtr& rs);
    void steuerung(bool an);
    void neuFuellen();
    qint32 zeilenNummer() const;
    void dfWP_Change();

    helmshell::IKartenautomat* ka_ = nullptr;
    helmshell::IZRM3Gps* gps_ = nullptr;
    helmshell::IWegpunkt* wp_ = nullptr;
    helmshell::IRoute* route_ = nullptr;
    double lg_ = 0, bg_ = 0;
    bool wpModus_ = true;
    QString katalogName_;
    EinzelWPGrenzen grenzen_;
    bool ersteAktivierung_ = true;
    bool aendern_ = false;
};

}  // namespace routes
