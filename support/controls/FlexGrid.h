// The grid of the program: a table view over a flat row model of its own. Rows and columns are
// counted from 0 and include the fixed rows at the top and the fixed columns at the left, which
// show names or headings in the fixed colour and can neither be selected nor edited.
//
// Each row carries a data value of its own (RowData) and each cell one beside its text
// (CellData); the texts are what the grid shows. The current row is the row of the cursor, -1
// while there is none (no rows, or none taken yet). A double click or Return on a row that is not
// fixed reports it as activated. Cells can be typed over only when the grid is editable, and
// every start of an edit first asks BeforeEdit, whose handler may refuse it.
//
// An edit runs through three further events: StartEdit, once it is allowed, may move the edit to
// another column of the row and give the editor its first text; ValidateEdit, when the editor
// is closed with its text, may change that text or refuse it (the cell keeps its old text);
// AfterEdit follows once the editor is gone, whether the text was taken or refused (not after
// an edit left with Esc), so that its handler may fill the grid anew.
//
// Windows that need more (merged cells, outlines, buttons or check boxes in cells) derive from
// this class.
//
// The window formatting gives the grid its colours through the properties BackColor,
// BackColorFixed, BackColorBkg, BackColorSel, GridColor and GridColorFixed (colour values of
// OleColor.h): cells, fixed cells, the area beside the cells, the selection, the grid lines and
// the lines of the fixed cells.
#pragma once

#include "support/controls/OleColor.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QVariant>

#include <optional>
#include <vector>

namespace helmui {

// The rows of one grid: texts, alignments and data values, nothing else.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetRows(int rows);
    void SetCols(int cols);
    void SetFixedRows(int n);
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
    // Inserts a row before `before` (at the end when it is out of range); tabs part the texts
    // of its cells. Returns the new row's index.
    int InsertRow(int before, const QString& tabbedText);
    void RemoveRow(int row);

    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    QVariant CellData(int row, int col) const;
    void SetCellData(int row, int col, const QVariant& value);
    QVariant RowData(int row) const;
    void SetRowData(int row, const QVariant& value);
    Qt::Alignment ColAlignment(int col) const;
    void SetColAlignment(int col, Qt::Alignment a);
    Qt::Alignment CellAlignment(int row, int col) const;
    void SetCellAlignment(int row, int col, Qt::Alignment a);

    void SetEditable(bool on) { editable_ = on; }
    bool Editable() const { return editable_; }
    void SetColours(const QColor& cell, const QColor& fixed);

private:
    struct Cell {
        QString text;
        QVariant data;
        std::optional<Qt::Alignment> align;
    };
    struct Row {
        std::vector<Cell> cells;
        QVariant data;
    };
    bool valid(int row, int col) const;
    void changed(int row, int col, const QList<int>& roles);

    std::vector<Row> rows_;
    std::vector<Qt::Alignment> colAlign_;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool editable_ = false;
    QColor cellColour_;
    QColor fixedColour_;
};

class FlexGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(qlonglong BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(qlonglong BackColorFixed READ BackColorFixed WRITE SetBackColorFixed)
    Q_PROPERTY(qlonglong BackColorBkg READ BackColorBkg WRITE SetBackColorBkg)
    Q_PROPERTY(qlonglong BackColorSel READ BackColorSel WRITE SetBackColorSel)
    Q_PROPERTY(qlonglong GridColor READ GridColor WRITE SetGridColor)
    Q_PROPERTY(qlonglong GridColorFixed READ GridColorFixed WRITE SetGridColorFixed)
public:
    enum class Auswahl {
        Zelle,  // the cursor marks one cell
        Zeile,  // the cursor marks the whole row (a list)
    };

    explicit FlexGrid(QWidget* parent = nullptr);

    FlexGridModel* Model() const { return model_; }

    // ---- shape -------------------------------------------------------------------------------
    int Rows() const { return model_->rowCount(); }
    void SetRows(int rows) { model_->SetRows(rows); }
    int Cols() const { return model_->columnCount(); }
    void SetCols(int cols) { model_->SetCols(cols); }
    int FixedRows() const { return model_->FixedRows(); }
    void SetFixedRows(int n) { model_->SetFixedRows(n); }
    int FixedCols() const { return model_->FixedCols(); }
    void SetFixedCols(int n) { model_->SetFixedCols(n); }
    // A row at the end (or before `before`); tabs part its cells. Returns its index.
    int AddItem(const QString& tabbedText, int before = -1);
    void RemoveItem(int row) { model_->RemoveRow(row); }

    // ---- contents ------------------------------------------------------------------------------
    QString TextMatrix(int row, int col) const { return model_->Text(row, col); }
    void SetTextMatrix(int row, int col, const QString& text) { model_->SetText(row, col, text); }
    QVariant RowData(int row) const { return model_->RowData(row); }
    void SetRowData(int row, const QVariant& v) { model_->SetRowData(row, v); }
    QVariant CellData(int row, int col) const { return model_->CellData(row, col); }
    void SetCellData(int row, int col, const QVariant& v) { model_->SetCellData(row, col, v); }
    Qt::Alignment ColAlignment(int col) const { return model_->ColAlignment(col); }
    void SetColAlignment(int col, Qt::Alignment a) { model_->SetColAlignment(col, a); }
    Qt::Alignment CellAlignment(int row, int col) const { return model_->CellAlignment(row, col); }
    void SetCellAlignment(int row, int col, Qt::Alignment a) { model_->SetCellAlignment(row, col, a); }
    // The first row from `start` on whose data value equals `value`; -1 when none does.
    int FindRow(const QVariant& value, int start = 0) const;

    // ---- cursor --------------------------------------------------------------------------------
    int Row() const;
    int Col() const;
    // Moves the cursor (and in a list the selection) to the cell; a fixed or missing cell is
    // refused with false.
    bool SetCursor(int row, int col);
    bool SetRow(int row) { return SetCursor(row, Col() >= FixedCols() ? Col() : FixedCols()); }
    void SetAuswahl(Auswahl a);
    Auswahl AuswahlArt() const { return auswahl_; }

    // ---- columns -------------------------------------------------------------------------------
    int ColWidth(int col) const { return columnWidth(col); }
    void SetColWidth(int col, int pixels) { setColumnWidth(col, pixels); }
    // Fits the columns from `first` to `last` (only `first` when last < first) to their texts.
    void AutoSize(int first, int last = -1);
    // The last column takes the width that the others leave.
    void SetExtendLastCol(bool on);
    int RowHeight(int row) const { return rowHeight(row); }

    // ---- painting and editing ------------------------------------------------------------------
    // False suspends painting (while many cells change); true paints again at once.
    void SetRedraw(bool on);
    bool Redraw() const { return redraw_; }
    void SetEditable(bool on);
    bool Editable() const { return model_->Editable(); }
    // Starts typing over the cell as the edit key does; false when the grid is not editable,
    // the cell is fixed or a BeforeEdit handler refused.
    bool EditCell(int row, int col);
    // True while a cell is being typed over.
    bool Editing() const { return state() == EditingState; }

    // ---- colours (OleColor values as numbers, for the window formatting) -----------------------
    qlonglong BackColor() const { return back_; }
    void SetBackColor(qlonglong c);
    qlonglong BackColorFixed() const { return backFixed_; }
    void SetBackColorFixed(qlonglong c);
    qlonglong BackColorBkg() const { return backBkg_; }
    void SetBackColorBkg(qlonglong c);
    qlonglong BackColorSel() const { return backSel_; }
    void SetBackColorSel(qlonglong c);
    qlonglong GridColor() const { return grid_; }
    void SetGridColor(qlonglong c);
    qlonglong GridColorFixed() const { return gridFixed_; }
    void SetGridColorFixed(qlonglong c);

signals:
    // The cursor moved to another cell.
    void RowColChange();
    // A double click or Return on a row that is not fixed.
    void RowActivated(int row);
    // Before a cell is typed over; setting cancel refuses the edit.
    void BeforeEdit(int row, int col, bool& cancel);
    // The edit is about to start in (row, col): a handler may set col to another column of the
    // row and text to what the editor starts with (the cell's text until a handler changes
    // it). A key that starts the edit by typing replaces that text as it replaces any.
    void StartEdit(int row, int& col, QString& text);
    // The editor was closed with `text`: a handler may change it, or set cancel to keep the
    // cell's old text.
    void ValidateEdit(int row, int col, QString& text, bool& cancel);
    // The edit is over and its editor gone (after a taken or a refused text; not after Esc).
    void AfterEdit(int row, int col);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyColours();

    friend class FixedLineDelegate;
    // The text of an editor being committed goes through ValidateEdit into the cell.
    void takeEditorText(const QModelIndex& index, const QString& text);

    FlexGridModel* model_;
    // The cell of the open edit, for AfterEdit once its editor is gone.
    int editRow_ = -1;
    int editCol_ = -1;
    bool committed_ = false;
    Auswahl auswahl_ = Auswahl::Zelle;
    bool redraw_ = true;
    qlonglong back_ = RGB(255, 255, 255);
    qlonglong backFixed_ = kSysButtonFace;
    qlonglong backBkg_ = RGB(128, 128, 128);
    qlonglong backSel_ = 0x8000000D;  // system highlight
    qlonglong grid_ = RGB(192, 192, 192);
    qlonglong gridFixed_ = RGB(128, 128, 128);
};

}  // namespace helmui
