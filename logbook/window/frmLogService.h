// The logbook service dialog: the list of logbooks (the choice takes effect with the boat-data
// button or on closing), a new logbook under a typed name, the export of the open logbook to a
// chosen place, the import of a logbook file into the logbook folder, and the boat data. A strip
// of menu buttons along the right edge shows their tips in balloons.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace helmui {
class fpBln;
class fpBtn;
class ucZRMButton;
}  // namespace helmui

namespace zrm3logbuch {

class clsZRM3Logbuch;

class frmLogService : public QDialog {
    Q_OBJECT
public:
    explicit frmLogService(QWidget* parent = nullptr);

    // Binds the component and lists its logbooks with the open one chosen.
    void Logbuch(clsZRM3Logbuch& oLog);
    void ListLogbooks(const QString& strSelect);

    void cmdNeu_Click();
    void cmdExport_Click();
    void cmdImport_Click();
    void cmdImportAlt_Click();
    void cmdBootsdaten_Click();
    void cmdClose_Click();
    void pbNeuOk_Click();
    void pbNeuCancel_Click();

    // The choices the user makes in other windows; replaceable for tests. Empty text: none.
    std::function<QString(QWidget* parent)> laufwerkWaehlen;
    std::function<QString(QWidget* parent, const QString& titel, const QString& filter)> dateiWaehlen;

    QWidget* pbMenu = nullptr;
    helmui::fpBtn* cmdNeu = nullptr;
    helmui::fpBtn* cmdExport = nullptr;
    helmui::fpBtn* cmdImport = nullptr;
    helmui::fpBtn* cmdImportAlt = nullptr;
    helmui::fpBtn* cmdBootsdaten = nullptr;
    helmui::fpBtn* cmdClose = nullptr;
    QGroupBox* fra1 = nullptr;
    QLabel* lblBuch = nullptr;
    QComboBox* cmbBuch = nullptr;
    QGroupBox* fraNeu = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    helmui::ucZRMButton* pbNeuOk = nullptr;
    helmui::ucZRMButton* pbNeuCancel = nullptr;
    helmui::fpBln* fpTT = nullptr;

protected:

private:
    void auswahlUebernehmen();
    void balloonEinstellen(bool alle);

    clsZRM3Logbuch* log_ = nullptr;
};

}  // namespace zrm3logbuch
