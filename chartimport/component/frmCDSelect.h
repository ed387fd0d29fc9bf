// The source choice dialog: the CD-ROM drives (optical and removable volumes and the folders of
// the settings table) in a drop-down list, or in file mode and in debug mode the file-open
// dialog. The caller reads sLw and sFullfilename once the dialog is hidden.
#pragma once

#include "chartimport/component/CDSelectLogik.h"

#include <QDialog>

class QComboBox;
class QLabel;
class clsZRM3Cfg;

namespace helmui {
class ucZRMButton;
}

namespace ChartImport {

class frmCDSelect : public QDialog {
    Q_OBJECT
public:
    // The mode comes before the load: cdOnly false is the file mode.
    frmCDSelect(clsZRM3Cfg& cfg, bool cdOnly, CDSelectLogik::Hooks hooks = {},
                QWidget* parent = nullptr);

    CDSelectLogik& Logik() { return logik_; }
    QString sLw() const { return logik_.sLw; }
    QString sFullfilename() const { return logik_.sFullfilename; }

    QComboBox* ComboLw() const { return comboLw_; }
    helmui::ucZRMButton* cmdOk() const { return cmdOk_; }
    helmui::ucZRMButton* cmdCancel() const { return cmdCancel_; }
    QLabel* lblCD() const { return lblCD_; }

    // Where the file mode's file dialog opens: the folder of the last file chosen in this run,
    // else the user's documents folder.
    static QString StartOrdner(const clsZRM3Cfg& cfg);
    // Remembers the folder of a chosen file for the next file dialog.
    static void MerkeOrdner(const QString& datei);

public slots:
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    QString Text(qint32 id) const;
    void listeZeigen();
    static QString& letzterOrdner();

    clsZRM3Cfg& cfg_;
    CDSelectLogik logik_;
    QLabel* lblCD_ = nullptr;
    QComboBox* comboLw_ = nullptr;
    helmui::ucZRMButton* cmdOk_ = nullptr;
    helmui::ucZRMButton* cmdCancel_ = nullptr;
};

}  // namespace ChartImport
