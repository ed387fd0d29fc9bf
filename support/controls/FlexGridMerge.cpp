// The grid's cell floods, row moves and the merging of equal neighbouring cells.
#include "support/controls/FlexGrid.h"

#include <QTimer>

#include <algorithm>

namespace helmui {

// ---- model: formats and merge flags ---------------------------------------------------------

FlexGridModel::Cell* FlexGridModel::cell(int row, int col)
{
    // The pointer leads into rows_, so it must not be held across a call such as MoveRow that
    // rearranges the rows.
    return valid(row, col) ? &rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)] : nullptr;
}

void FlexGridModel::SetCellFlood(int row, int col, const QColor& colour, int percent)
{
    if (Cell* c = cell(row, col)) {
        c->look.flood = colour;
        // A percent of 150 is stored as 100, one of -300 as -100.
        c->look.floodPercent = std::clamp(percent, -100, 100);
        changed(row, col, {Qt::BackgroundRole});
    }
}

void FlexGridModel::MoveRow(int from, int to)
{
    const int n = static_cast<int>(rows_.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // Qt counts the destination before the move; one further down when moving down.
    if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
        return;
    // The row is taken out before the gap closes, and `to` then counts in the shortened list.
    // Moving row 1 to 3 in A B C D leaves A C D, and inserting at 3 gives A C D B, so the row ends
    // at index `to` in both directions. Qt is told 4 for the same move.
    Row moved = std::move(rows_[static_cast<size_t>(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
    endMoveRows();
}

bool FlexGridModel::MergeCol(int col) const
{
    // A column outside the grid reads as not merging, so callers need no range check of their own.
    return col >= 0 && col < cols_ && colMerge_[static_cast<size_t>(col)] != 0;
}

void FlexGridModel::SetMergeCol(int col, bool on)
{
    if (col < 0 || col >= cols_)
        return;
    colMerge_[static_cast<size_t>(col)] = on ? 1 : 0;
    emit layoutChanged();
}

bool FlexGridModel::MergeRow(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(row)].merge;
}

void FlexGridModel::SetMergeRow(int row, bool on)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    // The flag is part of the row and travels with it in MoveRow, while the column flags stand
    // apart in colMerge_.
    rows_[static_cast<size_t>(row)].merge = on;
    emit layoutChanged();
}

// ---- grid: merged areas ---------------------------------------------------------------------

namespace {

// Two cells may merge when both show the same text that is not blank and both lie on the same
// side of the fixed rows and columns.
bool gleich(const FlexGridModel& m, int r1, int c1, int r2, int c2)
{
    // Only the blank test trims. The comparison uses the full text, so "A" and "A " stay apart.
    const QString a = m.Text(r1, c1);
    return !a.trimmed().isEmpty() && a == m.Text(r2, c2)
           && (r1 < m.FixedRows()) == (r2 < m.FixedRows())
           && (c1 < m.FixedCols()) == (c2 < m.FixedCols());
}

}  // namespace

// Finds vertical runs first, then horizontal runs among the cells left over, so the areas never
// overlap and vertical merging wins. In each QRect x is the column and y the row. Single cells are
// not listed. Unless merging is off, every call reads the grid anew.
std::vector<QRect> FlexGrid::MergedAreas() const
{
    std::vector<QRect> areas;
    const int rows = Rows(), cols = Cols();
    if (mergeMode_ == MergeNever || rows == 0 || cols == 0)
        return areas;
    const bool restrictCols = mergeMode_ == MergeRestrictColumns || mergeMode_ == MergeRestrictAll;
    const bool restrictRows = mergeMode_ == MergeRestrictRows || mergeMode_ == MergeRestrictAll;
    // Vertical runs, column by column from the left: run[c][r] is the first row of the run
    // that holds the cell.
    std::vector<std::vector<int>> run(static_cast<size_t>(cols), std::vector<int>(static_cast<size_t>(rows)));
    for (int c = 0; c < cols; ++c) {
        auto& rc = run[static_cast<size_t>(c)];
        for (int r = 0; r < rows; ++r) {
            bool mit = r > 0 && model_->MergeCol(c) && gleich(*model_, r - 1, c, r, c);
            // In the restricted modes a run goes on only where the column to the left goes on too.
            // With A A B on the left and X X X here, rows 0 and 1 join, but row 2 starts anew
            // because its left run starts at 2 and not at 0. This needs the left column finished
            // first. A left column without its merge flag stops every run here.
            if (mit && restrictCols && c > 0) {
                const auto& links = run[static_cast<size_t>(c - 1)];
                mit = links[static_cast<size_t>(r)] == links[static_cast<size_t>(r - 1)];
            }
            rc[static_cast<size_t>(r)] = mit ? rc[static_cast<size_t>(r - 1)] : r;
        }
    }
    // Marks the cells a vertical area holds, so that the horizontal pass leaves them out.
    std::vector<std::vector<char>> belegt(static_cast<size_t>(rows), std::vector<char>(static_cast<size_t>(cols), 0));
    for (int c = 0; c < cols; ++c) {
        const auto& rc = run[static_cast<size_t>(c)];
        for (int r = 0; r < rows;) {
            int ende = r;
            // Cells of one run share its first row as their value: 0 0 2 gives an area of height 2
            // at row 0 and then a single cell at row 2.
            while (ende + 1 < rows && rc[static_cast<size_t>(ende + 1)] == r)
                ++ende;
            if (ende > r) {
                areas.emplace_back(c, r, 1, ende - r + 1);
                for (int k = r; k <= ende; ++k)
                    belegt[static_cast<size_t>(k)][static_cast<size_t>(c)] = 1;
            }
            r = ende + 1;
        }
    }
    // Horizontal runs in merge rows, over cells that no vertical area holds.
    std::vector<int> hrunOben;   // the row above: first column of the run of each cell
    for (int r = 0; r < rows; ++r) {
        std::vector<int> hrun(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c) {
            bool mit = c > 0 && model_->MergeRow(r) && !belegt[static_cast<size_t>(r)][static_cast<size_t>(c)]
                       && !belegt[static_cast<size_t>(r)][static_cast<size_t>(c - 1)]
                       && gleich(*model_, r, c - 1, r, c);
            // The same restriction turned round: the two cells above must share a run. Cells above
            // that belong to a vertical area count as runs of their own, so they stop the merge
            // here.
            if (mit && restrictRows && r > 0)
                mit = hrunOben[static_cast<size_t>(c)] == hrunOben[static_cast<size_t>(c - 1)];
            hrun[static_cast<size_t>(c)] = mit ? hrun[static_cast<size_t>(c - 1)] : c;
        }
        for (int c = 0; c < cols;) {
            int ende = c;
            while (ende + 1 < cols && hrun[static_cast<size_t>(ende + 1)] == c)
                ++ende;
            if (ende > c)
                areas.emplace_back(c, r, ende - c + 1, 1);
            c = ende + 1;
        }
        hrunOben = std::move(hrun);
    }
    // Vertical areas were gathered by column and horizontal ones by row. No two share a top left
    // cell, so this order is unambiguous.
    std::sort(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return areas;
}

QRect FlexGrid::MergedRange(int row, int col) const
{
    for (const QRect& a : MergedAreas())
        if (a.contains(col, row))
            return a;
    // A cell in no area is its own range of one by one.
    return QRect(col, row, 1, 1);
}

void FlexGrid::SetMergeCells(int mode)
{
    mergeMode_ = std::clamp(mode, 0, 4);
    scheduleMerges();
}

void FlexGrid::ApplyMerges()
{
    // Reset first, so that a timer still waiting finds nothing to do after a direct call.
    mergesPending_ = false;
    // A grid that never merged leaves the view's spans alone.
    if (mergeMode_ == MergeNever && !spansGesetzt_)
        return;
    clearSpans();
    const std::vector<QRect> areas = MergedAreas();
    for (const QRect& a : areas)
        setSpan(a.top(), a.left(), a.height(), a.width());
    // Remembered so that a later switch to MergeNever still gets one pass that clears the old
    // spans. It must be set before paneSpans, which reads it.
    spansGesetzt_ = !areas.empty();
    paneSpans();
}

void FlexGrid::paneSpans()
{
    // Merged areas never cross the edge of the fixed cells: each lies in the panes that show
    // its cells.
    for (QTableView* p : {paneCols_, paneRows_, paneCorner_})
        if (p)
            p->clearSpans();
    if (!spansGesetzt_)
        return;
    for (const QRect& a : MergedAreas()) {
        // The top left cell speaks for the whole area, since gleich joins only cells on the same
        // side of both edges.
        const bool fixedRow = a.top() < FixedRows(), fixedCol = a.left() < FixedCols();
        if (fixedCol)
            paneCols_->setSpan(a.top(), a.left(), a.height(), a.width());
        if (fixedRow)
            paneRows_->setSpan(a.top(), a.left(), a.height(), a.width());
        if (fixedRow && fixedCol)
            paneCorner_->setSpan(a.top(), a.left(), a.height(), a.width());
    }
}

void FlexGrid::scheduleMerges()
{
    // Several changes before the event loop runs again lead to one ApplyMerges.
    if (mergesPending_ || (mergeMode_ == MergeNever && !spansGesetzt_))
        return;
    mergesPending_ = true;
    // With `this` as context the call is dropped if the grid is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (mergesPending_)
            ApplyMerges();
    });
}

qlonglong FlexGrid::CellFloodColor(int row, int col) const
{
    const QColor c = model_->Look(row, col).flood;
    return c.isValid() ? static_cast<qlonglong>(RGB(c.red(), c.green(), c.blue())) : kNoFlood;
}

void FlexGrid::SetCellFlood(int row, int col, qlonglong colour, int percent)
{
    // kNoFlood becomes an invalid QColor, which CellFloodColor turns back into kNoFlood.
    model_->SetCellFlood(row, col,
                         colour == kNoFlood ? QColor() : ToQColor(static_cast<OleColor>(colour), &palette()),
                         percent);
}

void FlexGrid::MoveRow(int from, int to)
{
    // Noted before the move, while `from` still names the old position. The cursor then follows
    // its row, and a column among the fixed ones is replaced by the first one behind them.
    const bool current = Row() == from;
    const int col = Col();
    model_->MoveRow(from, to);
    syncAllRows();
    if (current)
        SetCursor(to, col >= FixedCols() ? col : FixedCols());
    // The move gives rows new neighbours, so the equal runs have to be found again.
    scheduleMerges();
}

}  // namespace helmui
