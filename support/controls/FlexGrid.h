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
// Cell formats and merging: a cell can carry a flood colour that fills a share of it (flood
// percentage: positive from the left edge, negative from the right). Equal texts of
// neighbouring cells show as one cell where the merge mode and the merge flags of the columns
// (vertical merges) and rows (horizontal merges) allow it; a merged area shows the text, font and
// flood of its top left cell.
//
// A cell can carry a check box (CellCheck: checked or unchecked; none by default). With
// SetCheckToggle on, a click on the current check cell, or Space or Return while the cursor is on
// one, turns it over and reports CheckToggled; fixed cells never toggle.
//
// Lists: outline rows (level 1 nodes with a collapsed state: a collapsed node hides the rows
// below it up to the next node; BeforeCollapse comes before every change, the +/- box is drawn
// in column 0 of a node that has rows below it to open or close), hidden rows and row heights that stay with their rows (insertion, removal,
// moving and sorting move them), per cell bold, italic, font size, text and back colour and a
// picture, a sort of the data rows by a column, a row search by the text of a column, the first
// visible row and the row under the mouse pointer.
//
// An edit runs through three further events: StartEdit, once it is allowed, may move the edit to
// another column of the row and give the editor its first text; ValidateEdit, when the editor
// is closed with its text, may change that text or refuse it (the cell keeps its old text);
// AfterEdit follows once the editor is gone, whether the text was taken or refused (not after
// an edit left with Esc), so that its handler may fill the grid anew.
//
// Windows that need more (buttons in cells) derive from this class.
//
// The window formatting gives the grid its colours through the properties BackColor,
// BackColorFixed, BackColorBkg, BackColorSel, GridColor and GridColorFixed (colour values of
// OleColor.h): cells, fixed cells, the area beside the cells, the selection, the grid lines and
// the lines of the fixed cells.
#pragma once

#include "support/controls/OleColor.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QRect>
#include <QTableView>
#include <QPixmap>
#include <QVariant>

#include <optional>
#include <vector>

namespace helmui {

// The check box of a cell.
enum class ZellenCheck { Keiner, Ja, Nein };

// The rows of one grid: texts, alignments, check boxes and data values, nothing else.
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
    ZellenCheck CellCheck(int row, int col) const;
    void SetCellCheck(int row, int col, ZellenCheck c);

    void SetEditable(bool on) { editable_ = on; }
    bool Editable() const { return editable_; }
    void SetColours(const QColor& cell, const QColor& fixed);

    // ---- lists: outline, hidden rows, row heights, cell look ----------------------------------
    // The look of one cell beyond its text; unset parts follow the grid.
    struct CellLook {
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<double> size;   // points
        QColor fore;                  // invalid: the grid's
        QColor back;                  // invalid: the grid's
        QPixmap picture;
        QColor flood;                 // invalid: no flood
        int floodPercent = 0;         // share of the cell, from the left (> 0) or the right (< 0)
    };
    // The row's own state that moves with it.
    struct RowState {
        bool hidden = false;      // hidden by the program
        int height = -1;          // pixels; -1 the grid's
        int outlineLevel = -1;    // -1: no outline node
        bool collapsed = false;
    };
    const CellLook& Look(int row, int col) const;
    CellLook* LookRef(int row, int col);
    void LookChanged(int row1, int col1, int row2, int col2);
    const RowState& State(int row) const;
    RowState* StateRef(int row);
    // True once any row has been an outline node (until the rows are all removed): the rows'
    // coverage by collapsed nodes needs looking at only then.
    bool HasOutline() const { return hasOutline_; }
    // While quiet, changes of texts and looks are not reported one by one; the end of the quiet
    // time reports them all at once.
    void SetQuiet(bool on);
    void NoteOutline() { hasOutline_ = true; }
    // Sorts the rows from `first` to the end by the text of `col` (as numbers when `numeric`;
    // texts that are no numbers count as 0), ascending or descending, keeping equal rows in
    // their order. Rows carry their data, looks and states along.
    void SortRows(int first, int col, bool numeric, bool descending);
    // Moves a row with its texts, data, looks and state to another place.
    void MoveRow(int from, int to);
    // ---- merge flags (FlexGridMerge.cpp) -------------------------------------------------------
    void SetCellFlood(int row, int col, const QColor& colour, int percent);
    bool MergeCol(int col) const;
    void SetMergeCol(int col, bool on);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool on);

private:
    struct Cell {
        QString text;
        QVariant data;
        std::optional<Qt::Alignment> align;
        CellLook look;
        ZellenCheck check = ZellenCheck::Keiner;
    };
    struct Row {
        std::vector<Cell> cells;
        QVariant data;
        RowState state;
        bool merge = false;
    };
    Cell* cell(int row, int col);
    bool valid(int row, int col) const;
    void changed(int row, int col, const QList<int>& roles);

    std::vector<Row> rows_;
    std::vector<Qt::Alignment> colAlign_;
    std::vector<char> colMerge_;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool editable_ = false;
    bool hasOutline_ = false;
    bool quiet_ = false;
    bool dirty_ = false;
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
    void SetFixedRows(int n);
    int FixedCols() const { return model_->FixedCols(); }
    void SetFixedCols(int n);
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
    ZellenCheck CellCheck(int row, int col) const { return model_->CellCheck(row, col); }
    void SetCellCheck(int row, int col, ZellenCheck c) { model_->SetCellCheck(row, col, c); }
    // Whether click, Space and Return turn the check box of the current cell over.
    void SetCheckToggle(bool on) { checkToggle_ = on; }
    bool CheckToggle() const { return checkToggle_; }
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
    // Hidden rows and columns are left out; of each column only the texts of the most characters
    // are measured, in the cell's own font, the way the view paints them.
    void AutoSize(int first, int last = -1);
    // The last column takes the width that the others leave.
    void SetExtendLastCol(bool on);
    // Columns that give up room when the columns together are wider than the view: the others
    // keep their widths and these share what is left (ShareRoom), none narrower than its titles
    // in the fixed rows. A narrowed column's texts wrap onto further lines and the rows grow to
    // show them whole. FitShareCols fits them now, from the widths the last AutoSize gave them;
    // the grid refits them whenever its width changes.
    void SetShareCols(const std::vector<int>& cols);
    void FitShareCols();
    // Whether the texts of a column wrap onto further lines (none does by default).
    bool ColWordWrap(int col) const;
    // The widths of shared columns: `widths` holds every column's width (0 for a hidden one),
    // `room` the width of the view. The columns of `sharing` get what the others leave, each
    // no more than its width: the narrow ones keep theirs and the wide ones part the rest
    // evenly; none gets less than its entry in `least` (or its width when that is smaller),
    // even when the room is short then.
    static std::vector<int> ShareRoom(const std::vector<int>& widths, int room, const std::vector<int>& sharing,
                                      const std::vector<int>& least);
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

    // ---- lists: rows, outline, cell look (see the head of this file) ---------------------------
    // Empties the grid: no rows, no columns, no fixed rows or columns, no hidden columns.
    void Clear();
    bool ColHidden(int col) const { return isColumnHidden(col); }
    void SetColHidden(int col, bool hidden) { setColumnHidden(col, hidden); }
    // Hidden by the program (RowHidden), or lying under a collapsed node (RowVisible is false).
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    bool RowVisible(int row) const;
    void SetRowHeight(int row, int pixels);
    // Outline nodes: level 1 makes the row a node, -1 an ordinary row again.
    bool IsSubtotal(int row) const { return RowOutlineLevel(row) >= 0; }
    int RowOutlineLevel(int row) const;
    void SetRowOutlineLevel(int row, int level);
    bool IsCollapsed(int row) const;
    // Collapses or expands a node; BeforeCollapse is asked first. False for a row that is no
    // node, when nothing changes or when the handler cancelled.
    bool SetIsCollapsed(int row, bool collapsed);
    // The rows that a node covers: from row + 1 up to the row before the next node.
    int OutlineEnd(int row) const;
    // Cell look over a range of cells (row2/col2 -1: the same as row1/col1).
    void SetCellFontBold(int row1, int col1, bool bold, int row2 = -1, int col2 = -1);
    void SetCellFontItalic(int row1, int col1, bool italic, int row2 = -1, int col2 = -1);
    void SetCellFontSize(int row1, int col1, double points, int row2 = -1, int col2 = -1);
    void SetCellForeColor(int row1, int col1, const QColor& c, int row2 = -1, int col2 = -1);
    void SetCellBackColor(int row1, int col1, const QColor& c, int row2 = -1, int col2 = -1);
    void SetCellAlignmentRange(int row1, int col1, Qt::Alignment a, int row2, int col2);
    void SetCellPicture(int row, int col, const QPixmap& pic);
    bool CellFontBold(int row, int col) const;
    bool CellFontItalic(int row, int col) const;
    double CellFontSize(int row, int col) const;
    QColor CellForeColor(int row, int col) const;
    QColor CellBackColor(int row, int col) const;
    QPixmap CellPicture(int row, int col) const;
    // Sorts the data rows (below the fixed rows) by a column; see FlexGridModel::SortRows.
    void Sort(int col, bool numeric, bool descending);
    // The first row from `start` on whose text in `col` begins with `text` (or equals it with
    // `whole`), with or without regard to letter case; -1 when none does.
    int FindRowText(const QString& text, int start, int col, bool caseSensitive, bool whole) const;
    // The first scrollable row shown, right below the fixed rows (-1 when none is shown), and
    // scrolling a row to that place; a fixed row stands for the first scrollable row. Near the
    // end the grid scrolls no further than its last row allows.
    int TopRow() const;
    void SetTopRow(int row);
    // The height of the fixed rows and the width of the fixed columns as shown, in pixels.
    int FixedRowsHeight() const;
    int FixedColsWidth() const;
    // The views that show the fixed cells over the others: the fixed rows (right of the fixed
    // columns), the fixed columns (below the fixed rows) and the corner where both meet.
    QTableView* FixedRowsPane() const { return paneRows_; }
    QTableView* FixedColsPane() const { return paneCols_; }
    QTableView* FixedCornerPane() const { return paneCorner_; }
    // Scrolls a cell into view, out from under the fixed rows and columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The row under the mouse pointer at its last move, press or click over the grid; -1 outside
    // the rows.
    int MouseRow() const { return mouseRow_; }
    // The +/- box of a node in column 0, in viewport pixels (empty for a row that is no node or
    // a node without rows below it).
    QRect OutlineBoxRect(int row) const;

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

    // ---- cell formats and merging (FlexGridMerge.cpp) ----------------------------------------
    enum MergeMode {
        MergeNever = 0,
        MergeFree = 1,            // equal neighbours merge wherever their flags allow
        MergeRestrictRows = 2,    // a row's cells merge only where the cells above are merged
        MergeRestrictColumns = 3, // a column's cells merge only where the cells to the left are
        MergeRestrictAll = 4,     // both restrictions
    };
    int MergeCells() const { return mergeMode_; }
    void SetMergeCells(int mode);
    bool MergeCol(int col) const { return model_->MergeCol(col); }
    void SetMergeCol(int col, bool on) { model_->SetMergeCol(col, on); }
    bool MergeRow(int row) const { return model_->MergeRow(row); }
    void SetMergeRow(int row, bool on) { model_->SetMergeRow(row, on); }
    // The merged area that holds the cell (the cell alone when it is not merged): top, left,
    // bottom and right as QRect(left, top, width, height) in columns and rows.
    QRect MergedRange(int row, int col) const;
    // Every merged area of more than one cell, top to bottom, left to right.
    std::vector<QRect> MergedAreas() const;
    // Shows the merged areas now (the grid also does so by itself after changes).
    void ApplyMerges();
    // Colour values of OleColor.h; kNoFlood removes the flood.
    static constexpr qlonglong kNoFlood = -1;
    qlonglong CellFloodColor(int row, int col) const;
    int CellFloodPercent(int row, int col) const { return model_->Look(row, col).floodPercent; }
    void SetCellFlood(int row, int col, qlonglong colour, int percent);
    // The row with its texts, data, looks and state moved to position `to`; the cursor follows.
    void MoveRow(int from, int to);

signals:
    // The cursor moved to another cell.
    void RowColChange();
    // A double click or Return on a row that is not fixed.
    void RowActivated(int row);
    // Before a cell is typed over; setting cancel refuses the edit.
    void BeforeEdit(int row, int col, bool& cancel);
    // The check box of the cell was turned over by the user.
    void CheckToggled(int row, int col);
    // Before a node collapses (collapse true) or expands; setting cancel keeps it as it is.
    void BeforeCollapse(int row, bool collapse, bool& cancel);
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
    void updateGeometries() override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColours();
    void scheduleMerges();
    // Turns the current cell's check box over when toggling is on; false when it has none.
    bool toggleCurrent();
    // Lists: the view's hidden flags and heights from the rows' states.
    void syncRows(int first, int last);
    void syncAllRows();
    void trackMouse(const QPoint& pos);
    int mouseRow_ = -1;

    // The fixed rows and columns are shown by three panes over the cells (rows, columns and the
    // corner where both meet); they share the model and follow the grid's sizes and scrolling.
    friend class FixedPane;
    void layoutPanes();
    void syncPaneRow(int row);
    void syncPaneCol(int col);
    void syncPanes();
    void paneSpans();
    // A mouse event on a pane, for the cell it shows; true when taken.
    bool paneMouse(QTableView* pane, QEvent* event);
    QTableView* paneRows_ = nullptr;
    QTableView* paneCols_ = nullptr;
    QTableView* paneCorner_ = nullptr;

    friend class FixedLineDelegate;
    // The text of an editor being committed goes through ValidateEdit into the cell.
    void takeEditorText(const QModelIndex& index, const QString& text);

    FlexGridModel* model_;
    int mergeMode_ = MergeNever;
    bool mergesPending_ = false;
    bool spansGesetzt_ = false;
    // The cell of the open edit, for AfterEdit once its editor is gone.
    int editRow_ = -1;
    int editCol_ = -1;
    bool committed_ = false;
    Auswahl auswahl_ = Auswahl::Zelle;
    bool redraw_ = true;
    bool checkToggle_ = false;
    // The shared columns with the widths AutoSize gave them, and the columns that wrap.
    std::vector<int> shareCols_;
    std::vector<int> shareWidths_;
    std::vector<char> wrapCols_;
    bool fitting_ = false;
    qlonglong back_ = RGB(255, 255, 255);
    qlonglong backFixed_ = kSysButtonFace;
    qlonglong backBkg_ = RGB(128, 128, 128);
    qlonglong backSel_ = 0x8000000D;  // system highlight
    qlonglong grid_ = RGB(192, 192, 192);
    qlonglong gridFixed_ = RGB(128, 128, 128);
};

}  // namespace helmui
