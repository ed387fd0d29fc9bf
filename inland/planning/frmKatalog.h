// The inland catalogue choice: the database files of the inland folder; the chosen file name.
#pragma once

#include "inland/planning/KanalFenster.h"

#include <QDialog>
#include <QStringList>

class clsZRM3Cfg;

namespace helmui {
class FlexGrid;
class ucZRMButton;
}

namespace zrm3kanal {

// The "*.mdb" files of the folder (any letter case), sorted; vorwahl is the index of the file
// whose folder and name equal the path in use as text, -1 without one.
struct KatalogListe {
    QStringList namen;
    int vorwahl = -1;
};
KatalogListe KatalogDateien(const QString& ordner, const QString& strKanalMDB);

class frmKatalog : public QDialog, public IKatalogFenster {
    Q_OBJECT
public:
    explicit frmKatalog(clsZRM3Cfg* cfg, QWidget* parent = nullptr);

    void Init(const QString& strDBKanal) override;
    void ZeigeModal() override;
    QString Auswahl() override { return strKanalMDB; }
    void FillGrid();

    QString strKanalMDB;
    helmui::FlexGrid* grid = nullptr;
    helmui::ucZRMButton* cmdOk = nullptr;
    helmui::ucZRMButton* cmdCancel = nullptr;

    // Escape: the same as cmdCancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    clsZRM3Cfg* cfg_;
};

}  // namespace zrm3kanal
