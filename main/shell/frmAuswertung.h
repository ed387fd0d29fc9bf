// The area evaluation of the further product variant: the chart automat's covered areas of the
// chosen data base in a grid (total, once .. seven times, eight times and more, sum), and their
// export into a new spreadsheet workbook that the desktop then opens.
#pragma once

#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class clsZRM3Cfg;

namespace helmui {
class FlexGrid;
class ucZRMButton;
}

namespace helmshell {

class IKartenautomat;

class frmAuswertung : public QDialog {
    Q_OBJECT
public:
    frmAuswertung(clsZRM3Cfg& cfg, IKartenautomat* automat, QWidget* parent = nullptr);

    void Init(const QString& strDatenbasis);
    void cmdCalc_Click();
    void CalculateAreas();
    // Writes the workbook and opens it; the path written, empty when nothing was written.
    QString cmdExcel_Click();

    // The clock of the export, the folder it goes to, how a file is opened, the messages and the
    // short wait that lets the hint be painted (tests put their own in).
    std::function<QDateTime()> now;
    QString exportFolder;
    std::function<bool(const QString& path)> openFile;
    std::function<void(int textNr, const QString& arg)> message;
    std::function<void(int ms, const QString& label)> waitPumping;

    helmui::FlexGrid* gridAuswertung = nullptr;
    QLabel* lblDatenbasis = nullptr;
    QLabel* lblHinweis = nullptr;
    helmui::ucZRMButton* cmdCalc = nullptr;
    helmui::ucZRMButton* cmdExcel = nullptr;
    helmui::ucZRMButton* cmdOk = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SetupGrid();
    void setArea(int row, double m2);
    QString text(int nr) const;

    clsZRM3Cfg& cfg_;
    IKartenautomat* automat_;
    QString datenbasis_;
    int passRows_ = 8;
};

}  // namespace helmshell
