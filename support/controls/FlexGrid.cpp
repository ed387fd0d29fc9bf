/*
 * Builds a grid on QTableView whose first rows and columns stay in view, with looks per cell,
 * outline nodes, check cells and columns that share the view's width. The model owns texts, looks
 * and row states and signals changes; the view copies hidden flags and heights from the row states
 * into its headers. Three more table views lie over the grid for the fixed part: they use its
 * model and delegate, copy its sizes and scroll positions and hand mouse events back. They are
 * made late in the constructor, so code that runs earlier tests for them.
 */
#include "support/controls/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace helmui {

namespace {

constexpr Qt::Alignment kDefaultAlign = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

// Draws the cells in their own fonts and floods, the lines of the fixed cells in their own
// colour over the view's grid lines, and the +/- boxes of outline nodes.
class FixedLineDelegate : public QStyledItemDelegate {
public:
    FixedLineDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // Lays the cell's own look over what the base reads from the model. Painting and measuring
    // both come through here, so a bold or larger text is also measured as bold or larger.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const FlexGridModel::CellLook& look = grid_->Model()->Look(index.row(), index.column());
        if (look.bold)
            option->font.setBold(*look.bold);
        if (look.italic)
            option->font.setItalic(*look.italic);
        // A size of zero or less counts as not set, since a font takes no such point size.
        if (look.size && *look.size > 0)
            option->font.setPointSizeF(*look.size);
        // The metrics do not follow a changed font by themselves; widths would still be measured
        // in the old one.
        if (look.bold || look.italic || look.size)
            option->fontMetrics = QFontMetrics(option->font);
        if (grid_->ColWordWrap(index.column()))
            option->features |= QStyleOptionViewItem::WrapText;
    }

    // A text that its cell cuts shows whole in the cell's tool tip.
    bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (e->type() == QEvent::ToolTip && index.isValid()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!text.isEmpty() && cut(option, index)) {
                QToolTip::showText(e->globalPos(), text, view, option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(e, view, option, index);
    }

    // Whether the cell's rectangle is too narrow (or, for a wrapping text, too low) for its text.
    bool cut(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        // A wrapping text is as wide as its cell by design, so only its height can tell whether
        // something is cut off.
        if (grid_->ColWordWrap(index.column()))
            return wrappedHeight(option, index, option.rect.width()) > option.rect.height();
        return sizeHint(option, index).width() > option.rect.width();
    }

    // A wrapping text breaks at the spaces and hyphens of its words, and a word wider than its
    // cell breaks where the cell ends.
    static QTextOption wrapOption(Qt::Alignment a)
    {
        // Only the horizontal part goes into the text option; the vertical place is worked out in
        // paintWrapped.
        QTextOption o(a & Qt::AlignHorizontal_Mask);
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }
    static int textMargin(const QWidget* w)
    {
        // Qt's common style keeps this margin on both sides of an item's text. Measuring and
        // painting wrapped text share it, so that the lines break at the same places in both.
        QStyle* style = w ? w->style() : QApplication::style();
        return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    }
    // The height a cell as wide as `width` needs for its wrapped text.
    int wrappedHeight(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const
    {
        // Lays the text out line by line as paintWrapped will draw it and adds up the line
        // heights. Three lines of 15.2 pixels make 45.6, rounded up to 46, plus 2 of slack: 48.
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const int m = textMargin(o.widget);
        QTextLayout layout(o.text, o.font);
        layout.setTextOption(wrapOption(o.displayAlignment));
        layout.beginLayout();
        qreal h = 0;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // A column narrower than its two margins would give a negative line width; one pixel
            // is the least.
            l.setLineWidth(std::max(width - 2 * m, 1));
            h += l.height();
        }
        layout.endLayout();
        return static_cast<int>(std::ceil(h)) + 2;
    }
    // The width a cell needs for the widest word of its text.
    int widestWord(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        int w = 0;
        // Splits at white space only, so a hyphenated word counts whole here although the wrapping
        // may break it at the hyphen. An empty text needs just the two margins.
        for (const QString& wort : o.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            w = std::max(w, o.fontMetrics.horizontalAdvance(wort));
        return w + 2 * textMargin(o.widget);
    }
    // Lets the style draw the cell without its text, so that background, selection, picture and
    // check box look as in other cells, and then draws the wrapped text on top.
    void paintWrapped(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const int m = textMargin(w);
        const QRect r = option.rect.adjusted(m, 0, -m, 0);
        // Takes off the 2 pixels of slack from wrappedHeight. The limit to the cell's height keeps
        // a text that is too tall starting at the top edge instead of above it.
        const int h = std::min(wrappedHeight(option, index, option.rect.width()) - 2, r.height());
        int top = r.top();
        if (o.displayAlignment & Qt::AlignVCenter)
            top += (r.height() - h) / 2;
        else if (o.displayAlignment & Qt::AlignBottom)
            top += r.height() - h;
        const QPalette::ColorGroup cg = (o.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        p->save();
        p->setClipRect(option.rect);
        p->setFont(o.font);
        p->setPen(o.palette.color(cg, (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        // The rectangle reaches from the computed top to the cell's lower edge; what does not fit
        // is cut by the clip set above.
        p->drawText(QRectF(r.left(), top, r.width(), r.bottom() - top + 1), text, wrapOption(o.displayAlignment));
        p->restore();
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        const bool node = index.column() == 0 && grid_->IsSubtotal(index.row());
        // Only the first column of a node row carries a box. Its content starts 12 pixels further
        // right (9 for the box, 3 as a gap), but not beyond the right edge of a very narrow cell.
        if (node) {
            // The text of a node's first cell stands to the right of its box.
            opt.rect.setLeft(std::min(opt.rect.right(), opt.rect.left() + kOutlineBox + 3));
        }
        const FlexGridModel::CellLook& look = grid_->Model()->Look(index.row(), index.column());
        // The flood lies between background and text, so this branch has to paint the three layers
        // itself in that order. It comes before the wrap branch: a cell with a flood is drawn by
        // the style.
        if (look.flood.isValid() && look.floodPercent != 0) {
            // Background, then the flood, then the text over both.
            initStyleOption(&opt, index);
            p->fillRect(opt.rect, opt.backgroundBrush.style() == Qt::NoBrush
                                      ? opt.palette.base() : opt.backgroundBrush);
            QRect flood = opt.rect;
            // The sign chooses the side: in a cell 80 wide, 25 floods the left 20 pixels and -25
            // the right 20. Amounts beyond 100 fill the cell.
            const int w = flood.width() * std::min(std::abs(look.floodPercent), 100) / 100;
            if (look.floodPercent < 0)
                flood.setLeft(flood.right() + 1 - w);
            else
                flood.setWidth(w);
            p->fillRect(flood, look.flood);
            // Without this the style would paint the background again and cover the flood.
            opt.backgroundBrush = Qt::NoBrush;
            const QWidget* w0 = opt.widget;
            QStyle* style = w0 ? w0->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w0);
        } else if (grid_->ColWordWrap(index.column())) {
            paintWrapped(p, opt, index);
        } else {
            QStyledItemDelegate::paint(p, opt, index);
        }
        // A box only where the node has rows to open or close.
        if (node && grid_->OutlineEnd(index.row()) > index.row())
            paintOutlineBox(p, option.rect, grid_->IsCollapsed(index.row()));
        // Everything below is for fixed cells: their right and bottom edges are drawn over the
        // view's grid lines, last, so that no cell content covers them.
        if (!grid_->Model()->IsFixed(index.row(), index.column()))
            return;
        p->save();
        p->setPen(ToQColor(static_cast<OleColor>(grid_->GridColorFixed()), &grid_->palette()));
        const QRect r = option.rect;
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }

    static constexpr int kOutlineBox = 9;

    // Place of the box in a cell, used for painting as well as for clicks, so the two cannot drift
    // apart. In a cell 20 high at the origin the box is 9 x 9 at x 2, y 5.
    static QRect outlineBox(const QRect& cell)
    {
        return QRect(cell.left() + 2, cell.top() + (cell.height() - kOutlineBox) / 2, kOutlineBox,
                     kOutlineBox);
    }

    // The editor's text reaches the cell only through the grid's ValidateEdit.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        // The default editor for a text is a line edit; another editor widget takes the base
        // class's way through setData, without ValidateEdit.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            grid_->takeEditorText(index, line->text());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    static void paintOutlineBox(QPainter* p, const QRect& cell, bool collapsed)
    {
        const QRect b = outlineBox(cell);
        p->save();
        p->setPen(Qt::black);
        p->fillRect(b, Qt::white);
        // An outline drawn with a one pixel pen reaches one pixel beyond the rectangle's width and
        // height, hence one less on each.
        p->drawRect(b.adjusted(0, 0, -1, -1));
        const int cy = b.top() + b.height() / 2, cx = b.left() + b.width() / 2;
        p->drawLine(b.left() + 2, cy, b.right() - 2, cy);
        // The second stroke turns the minus of an open node into the plus of a closed one.
        if (collapsed)
            p->drawLine(cx, b.top() + 2, cx, b.bottom() - 2);
        p->restore();
    }

    FlexGrid* grid_;
};


// One of the three panes that keep the fixed rows and columns in view. It shows the grid's own
// model through the grid's delegate, keeps the grid's column widths, row heights and hidden
// sections, follows the grid's scrolling in its own direction and hands mouse events to the
// grid for the cell under the pointer.
class FixedPane : public QTableView {
public:
    // Reads model, delegate and font from the grid, so the grid must have set them before it makes
    // a pane. The two flags say in which direction the pane scrolls along; the corner pane has
    // neither.
    FixedPane(FlexGrid* grid, bool followsRows, bool followsCols)
        : QTableView(grid), grid_(grid), rows_(followsRows), cols_(followsCols)
    {
        // The grid's style sheet reaches the panes too, and a widget under a style sheet no
        // longer takes its parent's font: the panes get the grid's font from the grid.
        setFont(grid->font());
        setModel(grid->Model());
        setItemDelegate(grid->itemDelegate());
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // The header's usual least size would make narrow columns and low rows wider here than in
        // the grid, and the panes would no longer line up.
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::NoFocus);
        setTabKeyNavigation(false);
        setMouseTracking(true);
        setAutoScroll(false);
        // Stays hidden until layoutPanes finds fixed rows or columns to show.
        hide();
    }

    // Takes the grid's scroll position in the direction the pane follows.
    void follow()
    {
        if (rows_) {
            QScrollBar* mine = verticalScrollBar();
            const QScrollBar* theirs = grid_->verticalScrollBar();
            // The pane's own range differs from the grid's, as its area is another size. The range
            // is set before the value because a scroll bar clips a value to its range, which would
            // leave the pane behind at the far end.
            if (mine->maximum() != theirs->maximum())
                mine->setRange(0, theirs->maximum());
            mine->setValue(theirs->value());
        }
        if (cols_) {
            QScrollBar* mine = horizontalScrollBar();
            const QScrollBar* theirs = grid_->horizontalScrollBar();
            if (mine->maximum() != theirs->maximum())
                mine->setRange(0, theirs->maximum());
            mine->setValue(theirs->value());
        }
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            // The pane itself must not handle these: it would keep its own current cell beside the
            // grid's. Tool tips and the like go on to the base class.
            if (grid_->paneMouse(this, event))
                return true;
            break;
        default:
            break;
        }
        return QTableView::viewportEvent(event);
    }

    void updateGeometries() override
    {
        // The base works out scroll bar ranges from the pane's own size, so the grid's ranges and
        // values are put back afterwards.
        QTableView::updateGeometries();
        follow();
    }

private:
    FlexGrid* grid_;
    bool rows_;   // scrolls up and down with the grid (the fixed columns)
    bool cols_;   // scrolls sideways with the grid (the fixed rows)
};

namespace {

// Built on first use: a picture needs the application.
const FlexGridModel::CellLook& noLook()
{
    static const FlexGridModel::CellLook look{};
    return look;
}
const FlexGridModel::RowState kNoState{};

}  // namespace

// ---- model ---------------------------------------------------------------------------------

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a cell has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

bool FlexGridModel::valid(int row, int col) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) && col >= 0 && col < cols_;
}

void FlexGridModel::changed(int row, int col, const QList<int>& roles)
{
    // While quiet, just a mark is left; SetQuiet(false) then reports the whole table once. Filling
    // a thousand cells thus costs one repaint instead of a thousand.
    if (quiet_) {
        dirty_ = true;
        return;
    }
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i, roles);
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !valid(index.row(), index.column()))
        return {};
    const int r = index.row(), c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellAlignment(r, c));
    case Qt::ForegroundRole: {
        const QColor& f = rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].look.fore;
        // An empty value instead of an invalid colour makes the view fall back on its palette.
        return f.isValid() ? QVariant(f) : QVariant();
    }
    case Qt::DecorationRole: {
        const QPixmap& pic = rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].look.picture;
        return pic.isNull() ? QVariant() : QVariant(pic);
    }
    case Qt::BackgroundRole:
        // The cell's own colour wins, then the colour of fixed cells, then that of the others. A
        // colour that is not valid gives no brush, and the view's background shows.
        if (const QColor& b = rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].look.back;
            b.isValid())
            return b;
        if (IsFixed(r, c))
            return fixedColour_.isValid() ? QVariant(fixedColour_) : QVariant();
        return cellColour_.isValid() ? QVariant(cellColour_) : QVariant();
    case Qt::UserRole:
        return rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].data;
    case Qt::CheckStateRole:
        switch (rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].check) {
        case ZellenCheck::Ja: return Qt::Checked;
        case ZellenCheck::Nein: return Qt::Unchecked;
        // No value at all, as opposed to Unchecked, means that the cell shows no check box.
        case ZellenCheck::Keiner: return {};
        }
        return {};
    default:
        return {};
    }
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !valid(index.row(), index.column()))
        return false;
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
        // Goes through the setter, so a change from an editor or another caller is announced like
        // one from the grid's own code.
        SetText(index.row(), index.column(), value.toString());
        return true;
    }
    if (role == Qt::UserRole) {
        SetCellData(index.row(), index.column(), value);
        return true;
    }
    return false;
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed cells are enabled, so they are not painted greyed out, but can be neither selected nor
    // edited.
    if (IsFixed(index.row(), index.column()))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_)
        f |= Qt::ItemIsEditable;
    return f;
}

// Adds empty rows at the end or cuts rows off there; a negative count means none. From 3 to 5 rows
// the model announces rows 3 to 4 as inserted, from 5 to 3 the same two as removed.
void FlexGridModel::SetRows(int rows)
{
    rows = std::max(rows, 0);
    const int now = static_cast<int>(rows_.size());
    if (rows == now)
        return;
    if (rows > now) {
        beginInsertRows({}, now, rows - 1);
        // New rows must come with a full set of cells: the accessors check the column against
        // cols_, not against the length of the row.
        rows_.resize(static_cast<size_t>(rows), Row{std::vector<Cell>(static_cast<size_t>(cols_)), {}, {}, false});
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, now - 1);
        rows_.resize(static_cast<size_t>(rows));
        // With no row left there is surely no node left, so the upward search in syncRows can be
        // spared again.
        if (rows_.empty())
            hasOutline_ = false;
        endRemoveRows();
    }
}

// The cells of each row and the two per-column lists are brought to the new length together,
// between the begin and end calls that the views rely on.
void FlexGridModel::SetCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == cols_)
        return;
    if (cols > cols_)
        beginInsertColumns({}, cols_, cols - 1);
    else
        beginRemoveColumns({}, cols, cols_ - 1);
    // Kept because cols_ already has the new value when the matching end call is chosen.
    const int before = cols_;
    cols_ = cols;
    for (Row& r : rows_)
        r.cells.resize(static_cast<size_t>(cols));
    colAlign_.resize(static_cast<size_t>(cols), kDefaultAlign);
    colMerge_.resize(static_cast<size_t>(cols), 0);
    if (cols > before)
        endInsertColumns();
    else
        endRemoveColumns();
}

void FlexGridModel::SetFixedRows(int n)
{
    // The number is not limited to the rows there are, so fixed rows may be set before the grid is
    // filled; users of the number take the smaller of the two. The whole table is reported because
    // colours and flags depend on it.
    fixedRows_ = std::max(n, 0);
    if (!rows_.empty() && cols_ > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
}

void FlexGridModel::SetFixedCols(int n)
{
    fixedCols_ = std::max(n, 0);
    if (!rows_.empty() && cols_ > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
}

// Inserts one row and returns where it went; a negative or too large position means the end. The
// text is split at tabs: "A\tB" in three columns fills the first two and leaves the third empty,
// and parts beyond the last column are dropped.
int FlexGridModel::InsertRow(int before, const QString& tabbedText)
{
    const int count = static_cast<int>(rows_.size());
    const int at = (before < 0 || before > count) ? count : before;
    beginInsertRows({}, at, at);
    Row row{std::vector<Cell>(static_cast<size_t>(cols_)), {}, {}, false};
    const QStringList parts = tabbedText.split(QLatin1Char('\t'));
    for (int c = 0; c < cols_ && c < parts.size(); ++c)
        row.cells[static_cast<size_t>(c)].text = parts[c];
    rows_.insert(rows_.begin() + at, std::move(row));
    endInsertRows();
    return at;
}

void FlexGridModel::RemoveRow(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    // The views need to hear of the removal before the row goes, while their indexes still match
    // the data.
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

QString FlexGridModel::Text(int row, int col) const
{
    return valid(row, col) ? rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].text
                           : QString();
}

void FlexGridModel::SetText(int row, int col, const QString& text)
{
    if (!valid(row, col))
        return;
    rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].text = text;
    changed(row, col, {Qt::DisplayRole, Qt::EditRole});
}

QVariant FlexGridModel::CellData(int row, int col) const
{
    return valid(row, col) ? rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].data
                           : QVariant();
}

// Sends no signal: this value is not among what the delegate draws.
void FlexGridModel::SetCellData(int row, int col, const QVariant& value)
{
    if (valid(row, col))
        rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].data = value;
}

QVariant FlexGridModel::RowData(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].data
                                                             : QVariant();
}

void FlexGridModel::SetRowData(int row, const QVariant& value)
{
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        rows_[static_cast<size_t>(row)].data = value;
}

Qt::Alignment FlexGridModel::ColAlignment(int col) const
{
    return col >= 0 && col < cols_ ? colAlign_[static_cast<size_t>(col)] : kDefaultAlign;
}

void FlexGridModel::SetColAlignment(int col, Qt::Alignment a)
{
    if (col < 0 || col >= cols_)
        return;
    colAlign_[static_cast<size_t>(col)] = a;
    if (!rows_.empty())
        emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
}

Qt::Alignment FlexGridModel::CellAlignment(int row, int col) const
{
    // An alignment set for the cell wins over that of its column, and stays when the column's is
    // changed later.
    if (valid(row, col)) {
        const auto& a = rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].align;
        if (a)
            return *a;
    }
    return ColAlignment(col);
}

void FlexGridModel::SetCellAlignment(int row, int col, Qt::Alignment a)
{
    if (!valid(row, col))
        return;
    rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].align = a;
    changed(row, col, {Qt::TextAlignmentRole});
}

void FlexGridModel::SetColours(const QColor& cell, const QColor& fixed)
{
    cellColour_ = cell;
    fixedColour_ = fixed;
    if (!rows_.empty() && cols_ > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1), {Qt::BackgroundRole});
}

// ---- model: lists ----------------------------------------------------------------------------

void FlexGridModel::SetQuiet(bool on)
{
    // Holds back changes of cell content and look only. Inserting, removing and sorting rows are
    // still announced at once, because the view's headers must stay in step with the model.
    quiet_ = on;
    if (!on && dirty_) {
        dirty_ = false;
        if (!rows_.empty() && cols_ > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
    }
}

const FlexGridModel::CellLook& FlexGridModel::Look(int row, int col) const
{
    return valid(row, col) ? rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].look
                           : noLook();
}

// Points into the row's own storage: it is good only until rows or columns are added, removed or
// sorted. Writing through it signals nothing, so the writer calls LookChanged afterwards.
FlexGridModel::CellLook* FlexGridModel::LookRef(int row, int col)
{
    return valid(row, col) ? &rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].look
                           : nullptr;
}

void FlexGridModel::LookChanged(int row1, int col1, int row2, int col2)
{
    if (rows_.empty() || cols_ == 0)
        return;
    // Ranges that reach past the table are cut to it: in a table of ten rows, rows 8 to 20 are
    // reported as 8 to 9.
    row1 = std::clamp(row1, 0, rowCount() - 1);
    row2 = std::clamp(row2, 0, rowCount() - 1);
    col1 = std::clamp(col1, 0, cols_ - 1);
    col2 = std::clamp(col2, 0, cols_ - 1);
    if (quiet_) {
        dirty_ = true;
        return;
    }
    emit dataChanged(index(row1, col1), index(row2, col2),
                     {Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole, Qt::DecorationRole,
                      Qt::TextAlignmentRole});
}

const FlexGridModel::RowState& FlexGridModel::State(int row) const
{
    return row >= 0 && row < rowCount() ? rows_[static_cast<size_t>(row)].state : kNoState;
}

// For writing; null for a row that does not exist. The view does not notice a write by itself, so
// the caller brings its headers in line with syncRows.
FlexGridModel::RowState* FlexGridModel::StateRef(int row)
{
    return row >= 0 && row < rowCount() ? &rows_[static_cast<size_t>(row)].state : nullptr;
}

// Sorts the rows from `first` on by the text of one column. Whole rows move, so looks, data,
// hidden flags and heights go with their texts.
void FlexGridModel::SortRows(int first, int col, bool numeric, bool descending)
{
    first = std::max(first, 0);
    // With one row or none below `first` there is nothing to put in order.
    if (first >= rowCount() - 1 || col < 0 || col >= cols_)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(rows_.size() - static_cast<size_t>(first));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = first + static_cast<int>(i);
    const auto key = [&](int r) { return rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(col)].text; };
    // Rows that compare equal keep their order, so sorting by a second column and then by the
    // first gives a list ordered by both.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (numeric) {
            const double x = key(a).toDouble(), y = key(b).toDouble();
            return descending ? x > y : x < y;
        }
        const int c = QString::compare(key(a), key(b), Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    // Where each old row went. With one fixed row and then c, a, b, the order is 2, 3, 1, so old
    // row 1 goes to 3, row 2 to 1 and row 3 to 2.
    std::vector<int> newPos(rows_.size());
    for (int r = 0; r < first; ++r)
        newPos[static_cast<size_t>(r)] = r;
    for (size_t i = 0; i < order.size(); ++i) {
        // Rows are moved out into a second list first; writing them straight into place would
        // overwrite rows still to be read.
        sorted.push_back(std::move(rows_[static_cast<size_t>(order[i])]));
        newPos[static_cast<size_t>(order[i])] = first + static_cast<int>(i);
    }
    for (size_t i = 0; i < sorted.size(); ++i)
        rows_[static_cast<size_t>(first) + i] = std::move(sorted[i]);
    // The cursor and the selection hold on to persistent indexes. Moving these to the new rows
    // keeps them on the same record instead of on the same line.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << index(newPos[static_cast<size_t>(i.row())], i.column());
    changePersistentIndexList(before, after);
    // The view answers this by setting hidden flags and heights anew from the moved row states;
    // its headers go by position and know nothing of the new order.
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- view ----------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this))
{
    // The model comes first: setting it creates the selection model that is connected to further
    // down, and the panes take model and delegate from the grid.
    setModel(model_);
    setItemDelegate(new FixedLineDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setShowGrid(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                // The cursor never rests on a fixed cell (the view puts it on the first cell when
                // it gets the focus): it moves to the nearest cell that is not fixed.
                if (now.isValid() && model_->IsFixed(now.row(), now.column())) {
                    // With two fixed rows and one fixed column, a cursor landing on 0, 0 goes to
                    // 2, 1, and one on row 5 of the fixed column to 5, 1.
                    const int r = std::max(now.row(), FixedRows());
                    const int c = std::max(now.column(), FixedCols());
                    if (r < Rows() && c < Cols())
                        SetCursor(r, c);
                    // No signal for the fixed cell: SetCursor has made the current cell change
                    // again, and that second pass reports the final place.
                    return;
                }
                emit RowColChange();
            });
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setMouseTracking(true);
    // Rows keep their hidden flags and heights through insertion, removal and sorting.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Goes on to the end of the last new row's group: a node inserted in the middle takes over
        // the rows after it, which may have to be shown or hidden.
        syncRows(first, std::max(last, OutlineEnd(last)));
    });
    // When a node is removed, its rows fall to the nearest node above, whose state now decides
    // whether they show.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int) {
        if (first < Rows())
            syncRows(first, OutlineEnd(first));
    });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { syncAllRows(); });
    applyColours();
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { scheduleMerges(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { scheduleMerges(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleMerges(); });
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { scheduleMerges(); });
    connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] { scheduleMerges(); });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { scheduleMerges(); });

    // The fixed rows and columns: the cells scroll by pixels beneath their panes.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The pane of fixed columns moves with the rows, that of the fixed rows with the columns; the
    // corner stands still.
    auto* cols = new FixedPane(this, true, false);
    auto* rows = new FixedPane(this, false, true);
    auto* corner = new FixedPane(this, false, false);
    paneCols_ = cols;
    paneRows_ = rows;
    paneCorner_ = corner;
    // Both signals are needed: the range can change, as when rows are added, while the value stays
    // the same.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, cols, [cols] { cols->follow(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, cols, [cols] { cols->follow(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, rows, [rows] { rows->follow(); });
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, rows, [rows] { rows->follow(); });
    // A fixed row's height also changes how much of the view the panes cover, so they are placed
    // again; for other rows copying the height is enough.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int) {
        syncPaneRow(row);
        if (row < FixedRows())
            layoutPanes();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int) {
        syncPaneCol(col);
        if (col < FixedCols())
            layoutPanes();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { layoutPanes(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { layoutPanes(); });
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { syncPanes(); layoutPanes(); });
    connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] { layoutPanes(); });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { syncPanes(); });
}

// ---- fixed rows and columns ------------------------------------------------------------------

void FlexGrid::SetFixedRows(int n)
{
    model_->SetFixedRows(n);
    // Sizes first, then places: rows that were not fixed until now were passed over when sizes
    // were copied to the panes.
    syncPanes();
    layoutPanes();
}

void FlexGrid::SetFixedCols(int n)
{
    model_->SetFixedCols(n);
    syncPanes();
    layoutPanes();
}

int FlexGrid::FixedRowsHeight() const
{
    // Hidden rows take no room. A fixed count larger than the number of rows is cut, so an empty
    // grid gives 0.
    int h = 0;
    for (int r = 0; r < std::min(FixedRows(), Rows()); ++r)
        h += isRowHidden(r) ? 0 : rowHeight(r);
    return h;
}

int FlexGrid::FixedColsWidth() const
{
    int w = 0;
    for (int c = 0; c < std::min(FixedCols(), Cols()); ++c)
        w += isColumnHidden(c) ? 0 : columnWidth(c);
    return w;
}

void FlexGrid::syncPaneRow(int row)
{
    // Null while the constructor is still running; signals that arrive before the panes exist have
    // nothing to copy to.
    if (!paneRows_)
        return;
    if (row < 0 || row >= Rows())
        return;
    const bool hidden = isRowHidden(row);
    const int h = rowHeight(row);
    for (QTableView* p : {paneCols_, paneRows_, paneCorner_}) {
        // The rows and the corner show only the fixed rows; the rows below them lie outside.
        if (p != paneCols_ && row >= FixedRows())
            continue;
        // Values are compared first because each set call makes the pane lay itself out again. The
        // height of a hidden row reads as 0, so it is left alone until the row shows.
        if (p->isRowHidden(row) != hidden)
            p->setRowHidden(row, hidden);
        if (!hidden && p->rowHeight(row) != h)
            p->setRowHeight(row, h);
    }
}

void FlexGrid::syncPaneCol(int col)
{
    if (!paneRows_)
        return;
    if (col < 0 || col >= Cols())
        return;
    const bool hidden = isColumnHidden(col);
    const int w = columnWidth(col);
    for (QTableView* p : {paneCols_, paneRows_, paneCorner_}) {
        // The counterpart of syncPaneRow: only the pane of fixed rows shows the scrolling columns,
        // so the other two take just the fixed ones.
        if (p != paneRows_ && col >= FixedCols())
            continue;
        if (p->isColumnHidden(col) != hidden)
            p->setColumnHidden(col, hidden);
        if (!hidden && p->columnWidth(col) != w)
            p->setColumnWidth(col, w);
    }
}

void FlexGrid::syncPanes()
{
    if (!paneRows_)
        return;
    for (QTableView* p : {paneCols_, paneRows_, paneCorner_}) {
        // The default sizes go before the single rows and columns, since setting a default also
        // resizes existing sections and would undo sizes already copied.
        if (p->verticalHeader()->defaultSectionSize() != verticalHeader()->defaultSectionSize())
            p->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        if (p->horizontalHeader()->defaultSectionSize() != horizontalHeader()->defaultSectionSize())
            p->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
        if (p->showGrid() != showGrid())
            p->setShowGrid(showGrid());
        if (p->gridStyle() != gridStyle())
            p->setGridStyle(gridStyle());
        if (p->wordWrap() != wordWrap())
            p->setWordWrap(wordWrap());
    }
    // With fixed columns one pane shows a cell of every row, so all heights must match. Without
    // them only the fixed rows matter, which spares a walk through a long list.
    const int rows = FixedCols() > 0 ? Rows() : std::min(FixedRows(), Rows());
    for (int r = 0; r < rows; ++r)
        syncPaneRow(r);
    for (int c = 0; c < Cols(); ++c)
        syncPaneCol(c);
}

void FlexGrid::layoutPanes()
{
    if (!paneRows_)
        return;
    // The panes are children of the grid, not of its viewport, hence the viewport's place in grid
    // coordinates. Being beside the viewport also keeps them still when its content scrolls.
    const QRect vp = viewport()->geometry();
    const int fh = std::min(FixedRowsHeight(), vp.height());
    const int fw = std::min(FixedColsWidth(), vp.width());
    const bool rows = FixedRows() > 0 && fh > 0 && Cols() > 0;
    const bool cols = FixedCols() > 0 && fw > 0 && Rows() > 0;
    // Sets only what differs, since this runs on many resizes and updates and a needless change
    // would set off more layout work.
    const auto place = [](QTableView* p, bool shown, const QRect& r) {
        if (shown) {
            if (p->geometry() != r)
                p->setGeometry(r);
            if (!p->isVisible())
                p->show();
            p->raise();
        } else if (!p->isHidden()) {
            p->hide();
        }
    };
    place(paneCols_, cols, QRect(vp.left(), vp.top(), fw, vp.height()));
    place(paneRows_, rows, QRect(vp.left(), vp.top(), vp.width(), fh));
    // Placed last and so raised above the other two, which both cover the corner.
    place(paneCorner_, rows && cols, QRect(vp.left(), vp.top(), fw, fh));
    static_cast<FixedPane*>(paneCols_)->follow();
    static_cast<FixedPane*>(paneRows_)->follow();
}

void FlexGrid::updateGeometries()
{
    // Qt calls this after changes of size and layout, so it is the place where the panes are
    // brought back in step with the grid.
    QTableView::updateGeometries();
    syncPanes();
    layoutPanes();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // A fixed row or column is always in view: it moves nothing in its own direction.
    const int v = verticalScrollBar()->value(), h = horizontalScrollBar()->value();
    // The base class knows nothing of the panes and takes the whole viewport as visible, so its
    // result is corrected below.
    QTableView::scrollTo(index, hint);
    if (index.row() < FixedRows())
        verticalScrollBar()->setValue(v);
    if (index.column() < FixedCols())
        horizontalScrollBar()->setValue(h);
    // The other cells come out from under the fixed ones.
    const QRect r = visualRect(index);
    if (index.row() >= FixedRows()) {
        const int fh = FixedRowsHeight();
        // Scroll values are pixels here. With 40 pixels of fixed rows and the cell's top at 10,
        // the value goes down by 30 and the cell ends at 40, just below them. For PositionAtTop
        // the cell is moved there from either side.
        if (fh > 0 && (r.top() < fh || hint == PositionAtTop))
            verticalScrollBar()->setValue(verticalScrollBar()->value() + r.top() - fh);
    }
    if (index.column() >= FixedCols()) {
        const int fw = FixedColsWidth();
        if (fw > 0 && r.left() < fw)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.left() - fw);
    }
}

// Does for a click on a fixed cell what the grid would do, and returns true so that the pane does
// not handle the event as well. A press opens or closes a node or moves the cursor; a double click
// reports the row.
bool FlexGrid::paneMouse(QTableView* pane, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        // Turning the wheel over a pane scrolls the grid, and the pane follows through the scroll
        // bar signals.
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint pos = me->position().toPoint();
    const QModelIndex i = pane->indexAt(pos);
    mouseRow_ = i.isValid() ? i.row() : -1;
    // Moves end here as well, because they carry no button; they just note the row under the
    // pointer.
    if (me->button() != Qt::LeftButton || !i.isValid())
        return true;
    // A fixed row takes no cursor; a fixed cell of a scrollable row puts the cursor on its row.
    const int r = i.row();
    if (r < FixedRows())
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        const QRect box = i.column() == 0 && IsSubtotal(r) && OutlineEnd(r) > r
                              ? FixedLineDelegate::outlineBox(pane->visualRect(i)) : QRect();
        if (!box.isNull() && box.adjusted(-2, -2, 2, 2).contains(pos)) {
            SetIsCollapsed(r, !IsCollapsed(r));
            return true;
        }
        setFocus(Qt::MouseFocusReason);
        // Keeps the column the cursor is in and takes the first scrollable one if there is no
        // cursor yet, for which Col() gives -1.
        SetCursor(r, Col() >= FixedCols() ? Col() : FixedCols());
    } else if (event->type() == QEvent::MouseButtonDblClick && state() != EditingState) {
        emit RowActivated(r);
    }
    return true;
}

// ---- lists ---------------------------------------------------------------------------------

void FlexGrid::Clear()
{
    // Rows and columns go before the fixed counts, so the calls after them find an empty table.
    model_->SetRows(0);
    model_->SetCols(0);
    SetFixedRows(0);
    SetFixedCols(0);
    mouseRow_ = -1;
}

bool FlexGrid::RowHidden(int row) const
{
    return model_->State(row).hidden;
}

// Sets the row's own flag, which is kept apart from hiding by a closed node: a row shown here
// still stays out of sight while the node above it is closed.
void FlexGrid::SetRowHidden(int row, bool hidden)
{
    if (auto* st = model_->StateRef(row)) {
        st->hidden = hidden;
        syncRows(row, row);
    }
}

bool FlexGrid::RowVisible(int row) const
{
    return row >= 0 && row < Rows() && !isRowHidden(row);
}

void FlexGrid::SetRowHeight(int row, int pixels)
{
    if (auto* st = model_->StateRef(row)) {
        // The height is kept with the row as well as in the header, so that syncRows can set it
        // again once sorting has moved the row.
        st->height = pixels;
        setRowHeight(row, pixels);
    }
}

int FlexGrid::RowOutlineLevel(int row) const
{
    return model_->State(row).outlineLevel;
}

// A level of 0 or more makes the row a node, a negative one an ordinary row, stored as -1. A row
// that is no longer a node also loses its closed state, so that it cannot come back closed later.
void FlexGrid::SetRowOutlineLevel(int row, int level)
{
    if (auto* st = model_->StateRef(row)) {
        if (level >= 0)
            model_->NoteOutline();
        st->outlineLevel = level < 0 ? -1 : level;
        if (level < 0)
            st->collapsed = false;
        // The rows up to the next node change hands when this row becomes a node or stops being
        // one.
        syncRows(row, OutlineEnd(row));
        model_->LookChanged(row, 0, row, 0);
    }
}

bool FlexGrid::IsCollapsed(int row) const
{
    return model_->State(row).collapsed;
}

// Returns whether the state changed: false for a row that is no node, that is already in that
// state, or whose handler set `cancel`.
bool FlexGrid::SetIsCollapsed(int row, bool collapsed)
{
    auto* st = model_->StateRef(row);
    if (!st || st->outlineLevel < 0 || st->collapsed == collapsed)
        return false;
    bool cancel = false;
    emit BeforeCollapse(row, collapsed, cancel);
    st = model_->StateRef(row);   // the handler may have changed the rows
    if (cancel || !st || st->outlineLevel < 0)
        return false;
    st->collapsed = collapsed;
    syncRows(row, OutlineEnd(row));
    model_->LookChanged(row, 0, row, 0);
    return true;
}

// The last row before the next node, whatever that node's level. With nodes in rows 2 and 6 the
// end of 2 is 5; with nodes in 2 and 3 it is 2 itself, which means the node has no rows.
int FlexGrid::OutlineEnd(int row) const
{
    int r = row + 1;
    while (r < Rows() && !IsSubtotal(r))
        ++r;
    return r - 1;
}

// Works out from the row states which rows show and how high they are, and sets the header where
// it differs. The range may reach outside the table and is cut to it.
void FlexGrid::syncRows(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, Rows() - 1);
    if (first > last)
        return;
    // The node that governs the first row: the nearest node above it.
    bool covered = false;
    // A grid that has had no node skips this search, which would otherwise climb to the top on
    // each inserted row.
    for (int r = model_->HasOutline() ? first - 1 : -1; r >= 0; --r) {
        if (IsSubtotal(r)) {
            covered = IsCollapsed(r);
            break;
        }
    }
    for (int r = first; r <= last; ++r) {
        const FlexGridModel::RowState& st = model_->State(r);
        // Closing hides ordinary rows only. With node 2 closed and node 5 open, rows 3 and 4
        // vanish, while 2, 5 and 6 stay.
        const bool hide = st.hidden || (st.outlineLevel < 0 && covered);
        if (isRowHidden(r) != hide)
            setRowHidden(r, hide);
        // A negative height means that none was set; the header then keeps its own.
        if (st.height >= 0 && rowHeight(r) != st.height)
            setRowHeight(r, st.height);
        // From here on this node governs the rows that follow.
        if (st.outlineLevel >= 0)
            covered = st.collapsed;
    }
}

void FlexGrid::syncAllRows()
{
    syncRows(0, Rows() - 1);
}

namespace {
template <typename F>
void forRange(FlexGridModel* m, int row1, int col1, int row2, int col2, F f)
{
    // A negative end stands for the start, so a call without an end changes a single cell. The
    // corners may come in either order, cells outside the table are passed over, and the whole
    // range is reported once at the end.
    if (row2 < 0)
        row2 = row1;
    if (col2 < 0)
        col2 = col1;
    for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
        for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c)
            if (auto* look = m->LookRef(r, c))
                f(*look);
    m->LookChanged(std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2));
}
}  // namespace

void FlexGrid::SetCellFontBold(int row1, int col1, bool bold, int row2, int col2)
{
    forRange(model_, row1, col1, row2, col2, [&](auto& l) { l.bold = bold; });
}

void FlexGrid::SetCellFontItalic(int row1, int col1, bool italic, int row2, int col2)
{
    forRange(model_, row1, col1, row2, col2, [&](auto& l) { l.italic = italic; });
}

void FlexGrid::SetCellFontSize(int row1, int col1, double points, int row2, int col2)
{
    forRange(model_, row1, col1, row2, col2, [&](auto& l) { l.size = points; });
}

void FlexGrid::SetCellForeColor(int row1, int col1, const QColor& c, int row2, int col2)
{
    forRange(model_, row1, col1, row2, col2, [&](auto& l) { l.fore = c; });
}

void FlexGrid::SetCellBackColor(int row1, int col1, const QColor& c, int row2, int col2)
{
    forRange(model_, row1, col1, row2, col2, [&](auto& l) { l.back = c; });
}

void FlexGrid::SetCellAlignmentRange(int row1, int col1, Qt::Alignment a, int row2, int col2)
{
    for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
        for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c)
            model_->SetCellAlignment(r, c, a);
}

void FlexGrid::SetCellPicture(int row, int col, const QPixmap& pic)
{
    forRange(model_, row, col, row, col, [&](auto& l) { l.picture = pic; });
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    // A cell without a setting of its own answers with the grid's font, so callers get what is
    // shown.
    return model_->Look(row, col).bold.value_or(font().bold());
}

bool FlexGrid::CellFontItalic(int row, int col) const
{
    return model_->Look(row, col).italic.value_or(font().italic());
}

double FlexGrid::CellFontSize(int row, int col) const
{
    return model_->Look(row, col).size.value_or(font().pointSizeF());
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    return model_->Look(row, col).fore;
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    return model_->Look(row, col).back;
}

QPixmap FlexGrid::CellPicture(int row, int col) const
{
    return model_->Look(row, col).picture;
}

void FlexGrid::Sort(int col, bool numeric, bool descending)
{
    // The fixed rows hold the titles and keep their place.
    model_->SortRows(FixedRows(), col, numeric, descending);
}

int FlexGrid::FindRowText(const QString& text, int start, int col, bool caseSensitive, bool whole) const
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int r = std::max(start, 0); r < Rows(); ++r) {
        const QString t = TextMatrix(r, col);
        // Either the whole text must match or the cell must begin with it. An empty text therefore
        // finds the first row tried unless `whole` is set.
        if (whole ? t.compare(text, cs) == 0 : t.startsWith(text, cs))
            return r;
    }
    return -1;
}

int FlexGrid::TopRow() const
{
    // The row at the first pixel below the fixed rows; a row there that is still fixed (the
    // fixed rows do not fill their place yet) gives way to the first scrollable row shown.
    int r = rowAt(FixedRowsHeight());
    if (r < 0)
        return -1;
    for (r = std::max(r, FixedRows()); r < Rows(); ++r) {
        if (!isRowHidden(r))
            return r;
    }
    return -1;
}

// Brings a row to the place just below the fixed rows. A fixed row cannot scroll there, so the
// first scrollable one stands in for it; a row past the end changes nothing.
void FlexGrid::SetTopRow(int row)
{
    row = std::max(row, FixedRows());
    if (row < 0 || row >= Rows())
        return;
    // scrollTo needs a cell with a rectangle on the screen, so hidden columns are passed over.
    // When every column is fixed, column 0 serves.
    int col = FixedCols();
    while (col < Cols() - 1 && isColumnHidden(col))
        ++col;
    if (col >= Cols())
        col = 0;
    // Only the rows are meant to move, but scrollTo may also go sideways to show the cell.
    const int h = horizontalScrollBar()->value();
    scrollTo(model_->index(row, col), QAbstractItemView::PositionAtTop);
    horizontalScrollBar()->setValue(h);
}

QRect FlexGrid::OutlineBoxRect(int row) const
{
    // Empty under the same conditions under which the delegate paints no box.
    if (!IsSubtotal(row) || Cols() == 0 || OutlineEnd(row) <= row)
        return {};
    return FixedLineDelegate::outlineBox(visualRect(model_->index(row, 0)));
}

void FlexGrid::trackMouse(const QPoint& pos)
{
    mouseRow_ = rowAt(pos.y());
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    if (event->button() == Qt::LeftButton) {
        const int r = rowAt(pos.y());
        if (r >= 0 && OutlineBoxRect(r).adjusted(-2, -2, 2, 2).contains(pos)) {
            SetIsCollapsed(r, !IsCollapsed(r));
            event->accept();
            return;
        }
    }
    // Taken before the base handles the press, which may scroll and bring another cell under the
    // same point.
    const QModelIndex i = indexAt(pos);
    QTableView::mousePressEvent(event);
    // A check cell turns over only by a click on the cell that is (now) the current one.
    if (event->button() == Qt::LeftButton && i.isValid() && i.row() == Row() && i.column() == Col())
        toggleCurrent();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    trackMouse(event->position().toPoint());
    QTableView::mouseMoveEvent(event);
}

int FlexGrid::AddItem(const QString& tabbedText, int before)
{
    return model_->InsertRow(before, tabbedText);
}

// Compares the value kept with each row, not its texts, and gives the first match at or after
// `start`, or -1.
int FlexGrid::FindRow(const QVariant& value, int start) const
{
    for (int r = std::max(start, 0); r < Rows(); ++r) {
        if (RowData(r) == value)
            return r;
    }
    return -1;
}

int FlexGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int FlexGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

// Refuses fixed cells and places outside the table and then leaves the cursor where it was. The
// handler on the current cell relies on the first: it moves the cursor here and must not be sent
// back to a fixed cell.
bool FlexGrid::SetCursor(int row, int col)
{
    if (row < FixedRows() || row >= Rows() || col < FixedCols() || col >= Cols())
        return false;
    const QModelIndex i = model_->index(row, col);
    // The selection model is addressed directly and does not know the view's selection behaviour,
    // so whole rows have to be asked for here.
    const auto flags = auswahl_ == Auswahl::Zeile
                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(i, flags);
    scrollTo(i);
    return true;
}

void FlexGrid::SetAuswahl(Auswahl a)
{
    auswahl_ = a;
    setSelectionBehavior(a == Auswahl::Zeile ? QAbstractItemView::SelectRows
                                             : QAbstractItemView::SelectItems);
}

// Makes the columns from `first` to `last` as wide as their widest text. A size hint for every
// cell would be slow in a long list, so texts are first ranked by a cheap estimate and only the
// best are measured.
void FlexGrid::AutoSize(int first, int last)
{
    if (last < first)
        last = first;
    // The texts are measured on one line, as wide as they are.
    for (int c = std::max(first, 0); c <= last && c < static_cast<int>(wrapCols_.size()); ++c)
        wrapCols_[static_cast<size_t>(c)] = 0;
    // The widths of the Latin-1 characters in the grid's font rank the texts; the widest three
    // of a column are then measured the way the view measures a cell.
    const QFontMetrics fm(font());
    // One look-up per character replaces a font measurement per text. Characters beyond the table
    // count with the average width, which is good enough for a ranking.
    std::array<int, 256> breite{};
    for (int ch = 0; ch < 256; ++ch)
        breite[static_cast<size_t>(ch)] = fm.horizontalAdvance(QChar(ch));
    const int sonst = fm.averageCharWidth();
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    // A text merged across columns needs the room of all of them together, not each column's:
    // it is measured once, after the columns, and widens the last of them when they fall short.
    std::vector<QRect> quer;
    const auto querVerbunden = [&](int r, int c) {
        const QRect m = MergedRange(r, c);
        // A merge that spans rows only still belongs to a single column and is measured like an
        // ordinary cell.
        if (m.width() <= 1)
            return false;
        // Noted at its first column only, so each row of a merged text is listed once; at the
        // other columns the cell is merely passed over.
        if (m.x() == c)
            quer.push_back(QRect(m.x(), r, m.width(), 1));
        return true;
    };
    for (int c = std::max(first, 0); c <= last && c < Cols(); ++c) {
        if (isColumnHidden(c))
            continue;
        // A row of -1 marks a free place, for columns with fewer than three cells to measure.
        struct Kandidat {
            double rang = -1;
            int row = -1;
        };
        Kandidat best[3];
        for (int r = 0; r < Rows(); ++r) {
            if (isRowHidden(r) || querVerbunden(r, c))
                continue;
            const QString& t = model_->Text(r, c);
            const FlexGridModel::CellLook& look = model_->Look(r, c);
            int zeile = 0, breiteste = 0;
            for (const QChar ch : t) {
                // A text of several lines is as wide as its widest line, so the count starts again
                // at each line break.
                if (ch == QLatin1Char('\n')) {
                    breiteste = std::max(breiteste, zeile);
                    zeile = 0;
                    continue;
                }
                zeile += ch.unicode() < 256 ? breite[ch.unicode()] : sonst;
            }
            double rang = std::max(breiteste, zeile);
            // Scales the estimate with the cell's own font: 12 points in a grid of 9 count a third
            // more, and bold adds a tenth.
            if (look.size && *look.size > 0 && font().pointSizeF() > 0)
                rang *= *look.size / font().pointSizeF();
            if (look.bold.value_or(false))
                rang *= 1.1;
            rang += look.picture.width() + ((c == 0 && IsSubtotal(r)) ? FixedLineDelegate::kOutlineBox + 3 : 0);
            // The new text takes the third place and the three are sorted again: with 50, 40, 30 a
            // text of 45 gives 50, 45, 40.
            if (rang > best[2].rang) {
                best[2] = {rang, r};
                std::sort(std::begin(best), std::end(best),
                          [](const Kandidat& a, const Kandidat& b) { return a.rang > b.rang; });
            }
        }
        int w = 0;
        for (const Kandidat& k : best) {
            if (k.row < 0)
                continue;
            const QModelIndex i = model_->index(k.row, c);
            int extra = (c == 0 && IsSubtotal(k.row)) ? FixedLineDelegate::kOutlineBox + 3 : 0;
            // The size hint covers text and picture but not the outline box, whose room is added
            // for nodes in the first column.
            w = std::max(w, itemDelegateForIndex(i)->sizeHint(opt, i).width() + extra);
        }
        // The grid line takes one pixel of the cell. Four pixels are the least, so that an empty
        // column does not vanish.
        setColumnWidth(c, std::max(w + (showGrid() ? 1 : 0), 4));
    }
    for (const QRect& m : quer) {
        // A merged text that reaches beyond the measured columns is left out, as widening would
        // touch a column that was not asked for.
        if (m.x() < first || m.x() + m.width() - 1 > last)
            continue;
        int zusammen = 0, letzte = -1;
        for (int c = m.x(); c < m.x() + m.width(); ++c)
            if (!isColumnHidden(c)) {
                zusammen += columnWidth(c);
                letzte = c;
            }
        const QModelIndex i = model_->index(m.y(), m.x());
        const int noetig = itemDelegateForIndex(i)->sizeHint(opt, i).width() + (showGrid() ? 1 : 0);
        // Three columns of 40 give 120; a text that needs 150 makes the last visible one 70. Later
        // entries count with that new width, so the room is not added twice.
        if (letzte >= 0 && zusammen < noetig)
            setColumnWidth(letzte, columnWidth(letzte) + noetig - zusammen);
    }
    // The widths the shared columns need, for their fit into the view.
    for (size_t k = 0; k < shareCols_.size(); ++k) {
        // Noted as the width the column would like to have. FitShareCols starts from it each time,
        // because the real width may have been squeezed by then.
        const int c = shareCols_[k];
        if (c >= first && c <= last && c < Cols())
            shareWidths_[k] = columnWidth(c);
    }
}

std::vector<int> FlexGrid::ShareRoom(const std::vector<int>& widths, int room, const std::vector<int>& sharing,
                                     const std::vector<int>& least)
{
    // Returns the widths, with those in `sharing` cut down to fit `room`. Widths 50, 200 and 120
    // in a room of 250, the last two sharing, leave 200 for these, and both get 100. A shared
    // column narrower than the common width keeps its own.
    const int n = static_cast<int>(widths.size());
    std::vector<int> out = widths;
    std::vector<int> teilen;
    // Hidden columns come with width 0 and are left out, and so are numbers outside the table or
    // named twice, which would be counted twice.
    for (int c : sharing)
        if (c >= 0 && c < n && widths[static_cast<size_t>(c)] > 0 &&
            std::find(teilen.begin(), teilen.end(), c) == teilen.end())
            teilen.push_back(c);
    int rest = room, noetig = 0;
    for (int c = 0; c < n; ++c) {
        if (std::find(teilen.begin(), teilen.end(), c) == teilen.end())
            rest -= widths[static_cast<size_t>(c)];
        else
            noetig += widths[static_cast<size_t>(c)];
    }
    // If everything fits, nothing is changed; spare room is not handed out.
    if (noetig <= rest)
        return out;
    // Each shared column gets one width t, held between its least width and its own: the
    // widest t whose widths fit the room, then the pixels left over one by one to the columns
    // that can still grow.
    const auto boden = [&](int c) {
        const size_t k = static_cast<size_t>(c);
        // The least width is never above the column's own, or the clamp below would have its
        // limits the wrong way round. Columns without an entry may shrink to 0.
        return std::min(widths[k], k < least.size() ? std::max(least[k], 0) : 0);
    };
    const auto summe = [&](int t) {
        int z = 0;
        for (int c : teilen)
            z += std::clamp(t, boden(c), widths[static_cast<size_t>(c)]);
        return z;
    };
    int lo = 0, hi = 0;
    for (int c : teilen)
        hi = std::max(hi, widths[static_cast<size_t>(c)]);
    // The sum grows with t, so halving the range finds the widest t that fits. If even the least
    // widths are too much, lo ends at 0, the columns stay at their least and the result is wider
    // than the room.
    while (lo < hi) {
        // Rounded up: with lo 4 and hi 5, rounding down would try 4 again and again without end.
        const int t = (lo + hi + 1) / 2;
        if (summe(t) <= rest)
            lo = t;
        else
            hi = t - 1;
    }
    int uebrig = rest - summe(lo);
    for (int c : teilen) {
        int& w = out[static_cast<size_t>(c)];
        w = std::clamp(lo, boden(c), widths[static_cast<size_t>(c)]);
        // One pixel for each column that stands at the common width and wants more. In a room of
        // 251 the example above gives 101 and 100. There are always fewer pixels left than such
        // columns, or a larger t would have fitted.
        if (uebrig > 0 && w == lo && w < widths[static_cast<size_t>(c)]) {
            ++w;
            --uebrig;
        }
    }
    return out;
}

void FlexGrid::SetShareCols(const std::vector<int>& cols)
{
    shareCols_ = cols;
    // -1 means not measured yet; until AutoSize fills it in, FitShareCols takes the column's
    // present width.
    shareWidths_.assign(cols.size(), -1);
}

bool FlexGrid::ColWordWrap(int col) const
{
    return col >= 0 && col < static_cast<int>(wrapCols_.size()) && wrapCols_[static_cast<size_t>(col)] != 0;
}

// Fits the shared columns into the width of the view, lets those that came out too narrow wrap
// their texts, and makes rows higher where wrapped texts need it.
void FlexGrid::FitShareCols()
{
    // Setting widths and heights can bring this method up again through a resize, so a second
    // entry returns at once.
    if (shareCols_.empty() || fitting_)
        return;
    fitting_ = true;
    const int n = Cols();
    std::vector<int> breiten(static_cast<size_t>(n), 0), titel(static_cast<size_t>(n), 0);
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    const int linie = showGrid() ? 1 : 0;
    for (int c = 0; c < n; ++c)
        breiten[static_cast<size_t>(c)] = isColumnHidden(c) ? 0 : columnWidth(c);
    wrapCols_.assign(static_cast<size_t>(n), 0);
    for (size_t k = 0; k < shareCols_.size(); ++k) {
        const int c = shareCols_[k];
        if (c < 0 || c >= n || isColumnHidden(c))
            continue;
        // Starting from the wanted width and not the present one lets a column grow back when the
        // window gets wider.
        if (shareWidths_[k] > 0)
            breiten[static_cast<size_t>(c)] = shareWidths_[k];
        // A title wraps too, in the height of its row: it needs the room of its widest word.
        for (int r = 0; r < std::min(FixedRows(), Rows()); ++r) {
            const QModelIndex i = model_->index(r, c);
            // With another delegate the cast gives null, and the column then has no least width
            // from its titles.
            if (const auto* d = dynamic_cast<const FixedLineDelegate*>(itemDelegateForIndex(i)))
                titel[static_cast<size_t>(c)] = std::max(titel[static_cast<size_t>(c)], d->widestWord(opt, i) + linie);
        }
    }
    // The room of the view with a vertical scroll bar beside it, whether it shows yet or not:
    // rows opened later move no column out of view. (The grid's own width is right before the
    // view has laid out its scroll bars.)
    int raum = width() - 2 * frameWidth();
    // A grid 600 wide with a frame of 1 and a bar of 16 has room for 600 - 2 - 16 = 582.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        raum -= verticalScrollBar()->sizeHint().width();
    const std::vector<int> geteilt = ShareRoom(breiten, raum, shareCols_, titel);
    bool umbruch = false;
    for (int c : shareCols_) {
        if (c < 0 || c >= n || isColumnHidden(c))
            continue;
        setColumnWidth(c, std::max(geteilt[static_cast<size_t>(c)], 4));
        // Only a column that got less than it wanted has texts to break; the others stay on one
        // line.
        if (geteilt[static_cast<size_t>(c)] < breiten[static_cast<size_t>(c)]) {
            wrapCols_[static_cast<size_t>(c)] = 1;
            umbruch = true;
        }
    }
    // The rows grow until the wrapped texts show whole; a merged area grows by its last row.
    const std::vector<QRect> flaechen = umbruch ? MergedAreas() : std::vector<QRect>();
    // The merged area around a cell, or the cell alone as an area of one by one, so the loop below
    // treats both alike.
    const auto flaeche = [&](int r, int c) {
        for (const QRect& a : flaechen)
            if (a.contains(c, r))
                return a;
        return QRect(c, r, 1, 1);
    };
    for (int r = FixedRows(); umbruch && r < Rows(); ++r) {
        if (isRowHidden(r))
            continue;
        for (int c : shareCols_) {
            if (!ColWordWrap(c))
                continue;
            const QRect m = flaeche(r, c);
            // An area is measured once, from its first cell; its other cells would ask for the
            // same height again.
            if (m.y() != r || m.x() != c)
                continue;
            int breite = 0;
            for (int k = m.x(); k < m.x() + m.width(); ++k)
                breite += isColumnHidden(k) ? 0 : columnWidth(k);
            int hoehe = 0, letzte = -1;
            for (int k = m.y(); k < m.y() + m.height(); ++k)
                if (!isRowHidden(k)) {
                    // Only visible rows count towards the area, and the last of them takes what is
                    // missing: two rows of 20 and a text that needs 52 make the second row 32.
                    hoehe += rowHeight(k);
                    letzte = k;
                }
            const QModelIndex i = model_->index(r, c);
            const auto* d = dynamic_cast<const FixedLineDelegate*>(itemDelegateForIndex(i));
            if (!d)
                continue;
            // Measured without the grid line's pixel, as the text has that much less room when it
            // is painted.
            const int noetig = d->wrappedHeight(opt, i, breite - linie) + 2 + linie;
            if (letzte >= 0 && hoehe < noetig)
                SetRowHeight(letzte, rowHeight(letzte) + noetig - hoehe);
        }
    }
    viewport()->update();
    fitting_ = false;
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Height plays no part in sharing, so a change of height alone costs nothing.
    if (!shareCols_.empty() && event->size().width() != event->oldSize().width())
        FitShareCols();
}

void FlexGrid::SetExtendLastCol(bool on)
{
    horizontalHeader()->setStretchLastSection(on);
}

void FlexGrid::SetRedraw(bool on)
{
    redraw_ = on;
    // The model is told as well as the view: switching back on makes it send the one collected
    // change, and merges and sizes that depend on it are brought up to date.
    model_->SetQuiet(!on);
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void FlexGrid::SetEditable(bool on)
{
    // Both are needed: the flag lets a cell be edited, the triggers decide what opens the editor.
    // The method edit() also asks Editable() before it starts.
    model_->SetEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

bool FlexGrid::EditCell(int row, int col)
{
    // Fixed cells and places outside the table end here, as the cursor cannot go there.
    if (!SetCursor(row, col))
        return false;
    return edit(model_->index(row, col), EditKeyPressed, nullptr);
}

// Wraps the start of typing in signals. BeforeEdit can refuse it; StartEdit can change the text
// offered or send the typing to another column of the row; only then does the base open the
// editor.
bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid())
        return false;
    // Only a request to start typing asks first; the view also calls this for events while an
    // editor is open.
    const bool start = state() != EditingState && (editTriggers() & trigger) != 0 &&
                       trigger != QAbstractItemView::CurrentChanged;
    if (start) {
        if (!Editable() || model_->IsFixed(index.row(), index.column()))
            return false;
        bool cancel = false;
        emit BeforeEdit(index.row(), index.column(), cancel);
        if (cancel)
            return false;
        int col = index.column();
        QString text = model_->Text(index.row(), col);
        const QString before = text;
        emit StartEdit(index.row(), col, text);
        QModelIndex target = index;
        // The handler chose another column. The cursor goes there first, and a column that is
        // fixed or outside the table ends the attempt.
        if (col != index.column()) {
            if (col < FixedCols() || col >= Cols() || !SetCursor(index.row(), col))
                return false;
            target = model_->index(index.row(), col);
        }
        if (!QTableView::edit(target, trigger, event))
            return false;
        // Remembered for closeEditor, which is told the editor widget but not the cell.
        editRow_ = target.row();
        editCol_ = target.column();
        // A typed key has already replaced the editor's text.
        if (trigger != AnyKeyPressed && (text != before || target != index)) {
            // The editor opens with the model's text, so a text changed by the handler is put in
            // afterwards.
            if (auto* line = qobject_cast<QLineEdit*>(indexWidget(target)))
                line->setText(text);
        }
        return true;
    }
    return QTableView::edit(index, trigger, event);
}

// Called by the delegate when typing is finished. A handler of ValidateEdit may change the text or
// refuse it, and a refused text leaves the cell as it was.
void FlexGrid::takeEditorText(const QModelIndex& index, const QString& typed)
{
    QString text = typed;
    bool cancel = false;
    emit ValidateEdit(index.row(), index.column(), text, cancel);
    if (!cancel)
        model_->SetText(index.row(), index.column(), text);
    // Set even when the text was refused: AfterEdit reports that the typing ended with a text
    // handed in, not that the cell changed.
    committed_ = true;
}

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    const int row = editRow_, col = editCol_;
    const bool committed = committed_;
    // Cleared before the signal goes out, because a handler of AfterEdit may open the next editor,
    // which sets these again.
    editRow_ = editCol_ = -1;
    committed_ = false;
    // Leaving with Escape closes the editor without handing in a text, so no AfterEdit follows.
    if (row >= 0 && committed)
        emit AfterEdit(row, col);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    trackMouse(event->position().toPoint());
    const QModelIndex i = indexAt(event->position().toPoint());
    // Asked before and after the base call: a double click inside an open editor, or one that has
    // just opened an editor, belongs to the typing and does not activate the row.
    const bool editing = state() == EditingState;
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && i.isValid() && i.row() >= FixedRows() && !editing &&
        state() != EditingState)
        emit RowActivated(i.row());
}

ZellenCheck FlexGridModel::CellCheck(int row, int col) const
{
    return valid(row, col) ? rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].check
                           : ZellenCheck::Keiner;
}

void FlexGridModel::SetCellCheck(int row, int col, ZellenCheck c)
{
    if (!valid(row, col))
        return;
    rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].check = c;
    changed(row, col, {Qt::CheckStateRole});
}

// Turns the check of the current cell over and reports it. Returns false when toggling is off or
// when there is no cursor, a fixed cell or no check box; the key handler then goes on with the
// key's other meaning.
bool FlexGrid::toggleCurrent()
{
    const int r = Row(), c = Col();
    if (!checkToggle_ || r < 0 || c < 0 || model_->IsFixed(r, c))
        return false;
    const ZellenCheck now = CellCheck(r, c);
    if (now == ZellenCheck::Keiner)
        return false;
    SetCellCheck(r, c, now == ZellenCheck::Ja ? ZellenCheck::Nein : ZellenCheck::Ja);
    emit CheckToggled(r, c);
    return true;
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    // The check comes first: Enter on a check cell turns it over and does not activate the row,
    // while on another cell it goes on to the block below.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && state() != EditingState && event->modifiers() == Qt::NoModifier && toggleCurrent()) {
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState && event->modifiers() == Qt::NoModifier) {
        if (Row() >= FixedRows() && Row() >= 0) {
            emit RowActivated(Row());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A font change can arrive before the constructor has made the panes. Later it is passed on by
    // hand, because under the grid's style sheet the panes do not take over its font.
    if (event->type() == QEvent::FontChange && paneRows_) {
        for (QTableView* p : {paneCols_, paneRows_, paneCorner_})
            p->setFont(font());
    }
}

void FlexGrid::applyColours()
{
    // The present palette goes into each conversion, and the resulting colours are fixed values
    // until this runs again.
    const QPalette& pal = palette();
    const auto colour = [&](qlonglong c) { return ToQColor(static_cast<OleColor>(c), &pal).name(); };
    model_->SetColours(ToQColor(static_cast<OleColor>(back_), &pal),
                       ToQColor(static_cast<OleColor>(backFixed_), &pal));
    // The area beside the cells, the grid lines and the selection; the cells themselves are
    // painted in their model colours.
    setStyleSheet(QStringLiteral("QTableView { background-color: %1; gridline-color: %2;"
                                 " selection-background-color: %3; selection-color: white; }")
                      .arg(colour(backBkg_), colour(grid_), colour(backSel_)));
}

void FlexGrid::SetBackColor(qlonglong c) { back_ = c; applyColours(); }
void FlexGrid::SetBackColorFixed(qlonglong c) { backFixed_ = c; applyColours(); }
void FlexGrid::SetBackColorBkg(qlonglong c) { backBkg_ = c; applyColours(); }
void FlexGrid::SetBackColorSel(qlonglong c) { backSel_ = c; applyColours(); }
void FlexGrid::SetGridColor(qlonglong c) { grid_ = c; applyColours(); }
// Not part of the style sheet: the delegate reads this colour while painting, so a repaint is
// enough.
void FlexGrid::SetGridColorFixed(qlonglong c) { gridFixed_ = c; viewport()->update(); }

}  // namespace helmui
