// The optimiser report: distance, start, arrival, durations and fuel of the detailed route. Its
// rows (BerichtZeilen) are also the print format of the information window's print.
#pragma once

#include "inland/planning/KanalFenster.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class clsZRM3Cfg;

namespace helmui {
class FlexGrid;
class ucZRMButton;
}

namespace zrm3kanal {

// The ten rows as tab-separated cells. verbrauch is litres per hour of travel.
QStringList BerichtZeilen(double dblStrecke, double dblDurchgangszeit, double dblWartezeit, double dblFahrzeit,
                          const QDateTime& datStart, bool blnAbbruch, double verbrauch,
                          const clsZRM3Cfg* cfg = nullptr);

class frmRoutenOptimiererBericht : public QDialog, public IReportFenster {
    Q_OBJECT
public:
    explicit frmRoutenOptimiererBericht(clsZRM3Cfg* cfg, QWidget* parent = nullptr);

    void Init(double dblStrecke, double dblDurchgangszeit, double dblWartezeit, double dblFahrzeit,
              const QDateTime& datStart, bool blnAbbruch) override;
    void ZeigeModal() override;

    helmui::FlexGrid* grdReport = nullptr;
    helmui::ucZRMButton* pbBack = nullptr;

private:
    clsZRM3Cfg* cfg_;
};

}  // namespace zrm3kanal
