// The statistics window of the day shown in the logbook: first and last fix, distance, time and
// speed overall, under sail and under motor, in nautical miles and knots or kilometres and km/h
// (the choice is kept in the settings file).
#pragma once

#include "logbook/window/TagesStatistik.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace helmui {
class ucZRMButton;
}

namespace zrm3logbuch {

class clsZRM3Logbuch;

class frmLogStatistik : public QDialog {
    Q_OBJECT
public:
    explicit frmLogStatistik(QWidget* parent = nullptr);

    // Reads and sums the component's day and fills the window; bDatenvorhanden tells the
    // opener whether there is something to show.
    void setLogbuch(clsZRM3Logbuch* oLog);
    bool bDatenvorhanden = false;

    void obEinheit_Click(int index);
    void cmdClose_Click() { reject(); }

    std::array<QLabel*, 15> lbl{};
    std::array<QLabel*, TagesStatistik::kLabels> lblDat{};
    std::array<QRadioButton*, 2> obEinheit{};
    QGroupBox* frameAllgemein = nullptr;
    QGroupBox* frameSegel = nullptr;
    QGroupBox* frameMotor = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

    const TagesStatistik& statistik() const { return statistik_; }

protected:

private:
    void einheitZeigen(TagesStatistik::Einheit einheit);
    clsZRM3Logbuch* log_ = nullptr;
    TagesStatistik statistik_;
    bool fuellt_ = false;
};

}  // namespace zrm3logbuch
