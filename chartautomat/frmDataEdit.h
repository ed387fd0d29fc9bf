// The record editor: a service window that lists the fields of the `Karten` row of one tile
// (names in the fixed left column, values on the right). Values can be typed over in the grid,
// field names cannot; nothing is written back, the chart database stays as it is.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "support/Database.h"

class QPushButton;
class clsZRM3Cfg;

namespace helmui {
class FlexGrid;
}

class frmDataEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinBreite = 300;
    static constexpr int kMinHoehe = 450;

    // Placed 5 pixels from the left and the top of the screen, 380 x 530 pixels; formatted by
    // the configuration object when there is one.
    explicit frmDataEdit(clsZRM3Cfg* cfg = nullptr, QWidget* parent = nullptr);

    // Keeps the automat's connection and the tile name and fills the grid.
    void Init(const modHVX::ConnectionPtr& oKA, const QString& strInitKarte);
    // True when a row was found and shown. When the row cannot be read the grid is left as it
    // was; without a row it is empty and "Speichern" is disabled.
    bool FillGrid();

    helmui::FlexGrid* grdKarte = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void save();
    void layout();

    modHVX::ConnectionPtr con_;
    QString karte_;
};

namespace ka {

// Opens the record editor on the reference tile of the current tile field (an empty name when
// no field was loaded yet), shows it modally and returns true when it has been closed.
bool EditParameter(const modHVX::ConnectionPtr& conZRM, const QString& referenzkachel,
                   clsZRM3Cfg* cfg = nullptr,
                   const std::function<void(frmDataEdit&)>& zeigen = {});

}  // namespace ka
