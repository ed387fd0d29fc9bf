// The drive chooser of the logbook export: a list of the places an export can go to; OK takes
// the chosen one (sLw, its folder), Zurück and Esc leave without a choice.
#pragma once

#include "logbook/window/LogLaufwerke.h"

#include <QDialog>

#include <vector>

class QComboBox;

namespace helmui {
class ucZRMButton;
}

namespace zrm3logbuch {

class frmLogIOSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmLogIOSelect(QWidget* parent = nullptr);

    QString sTitle = QStringLiteral("??");
    QString sLw;

    // Fills the list (the machine's places unless given); true when it holds one.
    bool ListDrives();
    bool ListDrives(std::vector<LogLaufwerk> laufwerke);
    void cmdOk_Click();
    void cmdClose_Click();

    QComboBox* comboLw = nullptr;
    helmui::ucZRMButton* cmdOk = nullptr;
    helmui::ucZRMButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<LogLaufwerk> laufwerke_;
};

}  // namespace zrm3logbuch
