// The NMEA protocol window: the last 50 chunks of raw text from the receiver on the left, the
// 20 fields of the last navigation record on the right. "Stop" holds the display, "Speichern"
// writes the held list to GPSProtokoll.txt beside the settings file, "Ende" closes the window.
// Modeless.
#pragma once

#include "gps/frmProtokollLogik.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
namespace helmui {
class FlexGrid;
class ucZRMButton;
}  // namespace helmui

namespace zrm3gps {

class clsZRM3Gps;

class frmCOMProtokoll : public QWidget {
    Q_OBJECT
public:
    explicit frmCOMProtokoll(QWidget* parent = nullptr);

    // Binds the window to the component's events (again on a second call, to the one given).
    void Init(clsZRM3Gps& oGPS);

    // The folder the protocol is saved to: the settings file's folder unless set.
    void setSpeicherOrdner(const QString& ordner) { ordner_ = ordner; }
    QString protokollDatei() const;

    QListWidget* txtInputString = nullptr;
    helmui::FlexGrid* VSData = nullptr;
    helmui::ucZRMButton* fpStop = nullptr;
    helmui::ucZRMButton* fpSpeichern = nullptr;
    helmui::ucZRMButton* fpEnde = nullptr;

    const ProtokollListe& liste() const { return liste_; }

    void fpStop_Click();
    void fpSpeichern_Click();
    void fpEnde_Click();

private:
    void gpsString(const QString& s);
    void gpsDaten(const QDateTime& datDatumZeit, double dblBreite, double dblLaenge,
                  const QString& strStatus, double dblKueg, double dblVueg, double dblMagnVar,
                  double dblHDOP, double dblHoehe, const QString& strWindStatus, double dblWindv,
                  const QString& strWindvUnit, double dblWindDir, const QString& strWindRef,
                  double dblTiefe, double dblVdWasser, double dblSWR, double dblSWG, double dblWWG,
                  double dblWWR);

    QPointer<clsZRM3Gps> objGPS;
    ProtokollListe liste_;
    QString ordner_;
};

}  // namespace zrm3gps
