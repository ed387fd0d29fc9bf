// Storing planned inland routes and loading them back: save mode (name, remark; save, overwrite,
// delete) and load mode (the stored points found again; load, delete). The database work is
// RouteGeplantSpeicher's; this window shows it and keeps the mode's state.
#pragma once

#include "inland/planning/RouteGeplantSpeicher.h"

#include <QDateTime>
#include <QDialog>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class clsZRM3Cfg;

namespace helmui {
class DateTimeField;
class FlexGrid;
class NumberField;
class ucZRMButton;
}

namespace zrm3kanal {

class clsZRM3Kanal;

class frmRouteGeplantLoadSave : public QDialog {
    Q_OBJECT
public:
    explicit frmRouteGeplantLoadSave(clsZRM3Cfg* cfg, QWidget* parent = nullptr);

    bool Init(clsZRM3Kanal& oKanalInit, const std::vector<qint32>& alngPunkteIDInit, bool blnLoadInit,
              const QDateTime& datStartZeitInit, double dblMarschVInit);
    bool RouteLoad(std::vector<qint32>& alngPunkteIDRet) const;

    // The buttons' actions (also what the tests press).
    void LadenOderSpeichern();
    void Ueberschreiben();
    void Loeschen();
    void Zurueck();

    bool FillGridRoute();
    bool ZeigenPunkte();
    bool PruefeZuordnung();

    const PunkteAnzeige& anzeige() const { return anzeige_; }
    const std::vector<qint32>& alngRoutenPunkte() const { return punkte_; }
    bool blnGeladen() const { return geladen_; }

    helmui::FlexGrid* grdRouten = nullptr;
    helmui::FlexGrid* grdRoutenPunkte = nullptr;
    helmui::ucZRMButton* pbLoadSave = nullptr;
    helmui::ucZRMButton* pbOverwrite = nullptr;
    helmui::ucZRMButton* pbDelete = nullptr;
    helmui::ucZRMButton* pbBack = nullptr;
    QCheckBox* chkInvers = nullptr;
    QGroupBox* fraEingaben = nullptr;
    QLineEdit* txtRoutenbezeichnung = nullptr;
    QPlainTextEdit* txtRoutenbemerkung = nullptr;
    helmui::DateTimeField* fpStartDateTime = nullptr;
    helmui::NumberField* fpMarschGeschw = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString t(qint32 nr, const char* deutsch) const;
    void InitGridRouten();
    void InitGridPunkte();
    void SetzeModus();
    void fehler(const char* prozedur, const SpeicherFehler& f);
    bool punkteLeer() const { return punkte_.size() == 1 && punkte_.front() == 0; }
    qint32 aktuelleRoute() const;
    RouteGeplantSpeicher speicher() const;
    // After a save or an overwrite: the component's start time and speed, the list anew.
    void gespeichert();
    void layout();

    clsZRM3Cfg* cfg_;
    clsZRM3Kanal* kanal_ = nullptr;
    bool laden_ = false;
    QDateTime start_;
    double marschV_ = 0;
    std::vector<qint32> punkte_{0};
    bool geladen_ = false;
    qint32 gezeigteRoute_ = 0;
    PunkteAnzeige anzeige_;
    std::vector<GespeicherteRoute> routen_;
};

}  // namespace zrm3kanal
