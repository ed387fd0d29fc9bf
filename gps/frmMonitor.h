// The GPS monitor: the last fix (validity, time, date, HDOP, position, altitude, speed), the
// fix type, and the satellites of the last GSV messages on a sky plot and an elevation side
// view, those the fix uses in black. Its button starts dead reckoning through the position
// entry, or asks to go back to GPS navigation while dead reckoning runs. Modal; OK-like results
// and cancelling hide it, and the component reads the result.
#pragma once

#include "gps/GpsDaten.h"
#include "gps/clsZRM3Gps.h"

#include <QDialog>

#include <array>

class QLabel;
namespace helmui {
class ucZRMButton;
}

namespace zrm3gps {

class frmMonitor : public QDialog, public IGpsMonitor {
    Q_OBJECT
public:
    explicit frmMonitor(QWidget* parent = nullptr);

    void Init(clsZRM3Gps& gps, const QString& strSyst, helmshell::IPosEntry* oPosEntry,
              double dblLg, double dblBg, double dblV, double dblK,
              bool koppelnavigationLaeuft) override;
    void zeigeModal() override;
    void startwerte(double& dblLg, double& dblBg, double& dblV, double& dblK) const override;

    void Redraw();
    void pbKoppel_Click();
    void pbBack_Click();

    QLabel* dfGueltig = nullptr;
    QLabel* df3D = nullptr;
    QLabel* dfZeit = nullptr;
    QLabel* dfDatum = nullptr;
    QLabel* dfHDOP = nullptr;
    QLabel* dfLatDir = nullptr;
    QLabel* dfLat = nullptr;
    QLabel* dfLongDir = nullptr;
    QLabel* dfLong = nullptr;
    QLabel* dfHoehe = nullptr;
    QLabel* dfGeschw = nullptr;
    QLabel* BildSat1 = nullptr;  // side view
    QLabel* BildSat2 = nullptr;  // sky plot
    std::array<QLabel*, 12> lSats{};
    std::array<QLabel*, 12> lSats2{};
    std::array<QLabel*, 12> lbl{};
    helmui::ucZRMButton* pbKoppel = nullptr;
    helmui::ucZRMButton* pbBack = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void gpsDaten(const QDateTime& datDatumZeit, double dblBreite, double dblLaenge,
                  const QString& strStatus, double dblKueg, double dblVueg, double dblMagnVar,
                  double dblHDOP, double dblHoehe, const QString& strWindStatus, double dblWindv,
                  const QString& strWindvUnit, double dblWindDir, const QString& strWindRef,
                  double dblTiefe, double dblVdWasser, double dblSWR, double dblSWG, double dblWWG,
                  double dblWWR);
    void schliessen(qint16 ergebnis);

    clsZRM3Gps* objGPS = nullptr;
    helmshell::IPosEntry* oPosEntry_ = nullptr;
    QString strSyst_;
    double dblL_ = 0, dblB_ = 0, dblVueg_ = 0, dblKueg_ = 0;
    bool blnInitKoppelNavAktiv_ = false;
    typGPSDaten letzte_;
    bool blnSatDatenAktuell_ = false;
    bool schliessenErlaubt_ = false;
};

}  // namespace zrm3gps
