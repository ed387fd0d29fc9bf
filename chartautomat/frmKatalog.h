// The catalogue choice window: one row per catalogue of the chart database's `Katalog` table
// (its name; the row's data value is the catalogue number), "&Ok" takes the selected row,
// "&Zurück" and the close box take none. The caller shows it modally and then reads the results.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

#include "support/Database.h"

class clsZRM3Cfg;

namespace helmui {
class FlexGrid;
class ucZRMButton;
}  // namespace helmui

class frmKatalog : public QDialog {
    Q_OBJECT
public:
    // Sets size, layout and texts, formats the window with the configuration object (when there
    // is one) and resets the results (not accepted, -1, empty).
    explicit frmKatalog(clsZRM3Cfg* cfg = nullptr, QWidget* parent = nullptr);

    // The automat's connection: stores it and fills the list at once (the first row selected).
    void setKA(const modHVX::ConnectionPtr& con);
    // Stores the value as the chosen number and selects the first row that holds it.
    void setNummer(int32_t nr);
    // (Re)fills the list from `Katalog`; errors go to the automat's log ("frmKatalog.FillGrid")
    // and keep the rows read so far.
    void FillGrid();

    bool Akzeptiert() const { return akzeptiert_; }
    int32_t GewaehlteNummer() const { return nummer_; }
    QString GewaehlterName() const { return name_; }

    helmui::FlexGrid* grid = nullptr;
    helmui::ucZRMButton* cmdOK = nullptr;
    helmui::ucZRMButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ok();
    void zurueck();
    void layout();

    modHVX::ConnectionPtr con_;
    bool akzeptiert_ = false;
    int32_t nummer_ = -1;
    QString name_;
};
