// The radius-search dialog of the inland information window: the object type, the radius in km
// or "Alle", and the start position shown character by character as NMEA sentences write it.
// It does not search; the caller reads the type and radius after the modal show.
//
// Calling order: construct, Init, show modally (Form_Activate selects the preset type at the first
// display), Start, GetSuchParam when Start gave true, delete. The close box and Escape act as the
// cancel button: the dialog only hides, the caller deletes it.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class clsZRM3Cfg;

namespace helmui {
class NumberField;
class ucZRMButton;
}  // namespace helmui

namespace zrm3kanal {

class frmKISUmkreisSuche : public QDialog {
    Q_OBJECT
public:
    explicit frmKISUmkreisSuche(const clsZRM3Cfg* cfg, QWidget* parent = nullptr);

    // Preset type (-1 none), start position, preset radius (0 or less: "Alle").
    bool Init(int intTypInit, double dblInitLg, double dblInitBg, qint32 lngUmkreis);
    bool Start() const { return blnOK; }
    // The radius (-1 for "Alle") and the type index.
    void GetSuchParam(qint32& lngUmkreisRet, int& intTypRet) const;

    // The first activation after a resize selects the preset type.
    void Form_Activate();
    void StartKlick();
    void Abbrechen();

    QGroupBox* fraOpt;
    std::array<QRadioButton*, 3> optSuche;
    std::array<QLineEdit*, 10> dfBreite;
    std::array<QLineEdit*, 11> dfLaenge;
    QLabel* lblTitelUmkreis;
    helmui::NumberField* fpUmkreis;
    QLabel* lblKm;
    QCheckBox* chkAlle;
    helmui::ucZRMButton* pbStart;
    helmui::ucZRMButton* pbCancel;

    int intTyp = -1;
    qint32 lngUmkreisWahl = 0;
    bool blnOK = false;
    bool blnErsteAktivierung = false;
    double dblPosLg = 0, dblPosBg = 0;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The typed radius that the field refused when it lost the focus; said at Start.
    QString abgelehnt_;
    void Form_Resize();
    QString T(qint32 nr, const char* deutsch) const;
    const clsZRM3Cfg* cfg_;
};

}  // namespace zrm3kanal
