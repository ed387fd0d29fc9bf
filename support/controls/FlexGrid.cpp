#include "support/controls/FlexGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace helmui {

namespace {

constexpr Qt::Alignment kDefaultAlign = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

// Draws the lines of the fixed cells in their own colour over the view's grid lines.
class FixedLineDelegate : public QStyledItemDelegate {
public:
    FixedLineDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        if (!grid_->Model()->IsFixed(index.row(), index.column()))
            return;
        p->save();
        p->setPen(ToQColor(static_cast<OleColor>(grid_->GridColorFixed()), &grid_->palette()));
        const QRect r = option.rect;
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }

    // The editor's text reaches the cell only through the grid's ValidateEdit.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            grid_->takeEditorText(index, line->text());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    FlexGrid* grid_;
};

// ---- model ---------------------------------------------------------------------------------

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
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
    case Qt::BackgroundRole:
        if (IsFixed(r, c))
            return fixedColour_.isValid() ? QVariant(fixedColour_) : QVariant();
        return cellColour_.isValid() ? QVariant(cellColour_) : QVariant();
    case Qt::UserRole:
        return rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].data;
    default:
        return {};
    }
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !valid(index.row(), index.column()))
        return false;
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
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
    if (IsFixed(index.row(), index.column()))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_)
        f |= Qt::ItemIsEditable;
    return f;
}

void FlexGridModel::SetRows(int rows)
{
    rows = std::max(rows, 0);
    const int now = static_cast<int>(rows_.size());
    if (rows == now)
        return;
    if (rows > now) {
        beginInsertRows({}, now, rows - 1);
        rows_.resize(static_cast<size_t>(rows), Row{std::vector<Cell>(static_cast<size_t>(cols_)), {}});
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, now - 1);
        rows_.resize(static_cast<size_t>(rows));
        endRemoveRows();
    }
}

void FlexGridModel::SetCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == cols_)
        return;
    if (cols > cols_)
        beginInsertColumns({}, cols_, cols - 1);
    else
        beginRemoveColumns({}, cols, cols_ - 1);
    const int before = cols_;
    cols_ = cols;
    for (Row& r : rows_)
        r.cells.resize(static_cast<size_t>(cols));
    colAlign_.resize(static_cast<size_t>(cols), kDefaultAlign);
    if (cols > before)
        endInsertColumns();
    else
        endRemoveColumns();
}

void FlexGridModel::SetFixedRows(int n)
{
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

int FlexGridModel::InsertRow(int before, const QString& tabbedText)
{
    const int count = static_cast<int>(rows_.size());
    const int at = (before < 0 || before > count) ? count : before;
    beginInsertRows({}, at, at);
    Row row{std::vector<Cell>(static_cast<size_t>(cols_)), {}};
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

// ---- view ----------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this))
{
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
                    const int r = std::max(now.row(), FixedRows());
                    const int c = std::max(now.column(), FixedCols());
                    if (r < Rows() && c < Cols())
                        SetCursor(r, c);
                    return;
                }
                emit RowColChange();
            });
    horizontalHeader()->setMinimumSectionSize(1);
    applyColours();
}

int FlexGrid::AddItem(const QString& tabbedText, int before)
{
    return model_->InsertRow(before, tabbedText);
}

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

bool FlexGrid::SetCursor(int row, int col)
{
    if (row < FixedRows() || row >= Rows() || col < FixedCols() || col >= Cols())
        return false;
    const QModelIndex i = model_->index(row, col);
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

void FlexGrid::AutoSize(int first, int last)
{
    if (last < first)
        last = first;
    for (int c = std::max(first, 0); c <= last && c < Cols(); ++c)
        resizeColumnToContents(c);
}

void FlexGrid::SetExtendLastCol(bool on)
{
    horizontalHeader()->setStretchLastSection(on);
}

void FlexGrid::SetRedraw(bool on)
{
    redraw_ = on;
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void FlexGrid::SetEditable(bool on)
{
    model_->SetEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

bool FlexGrid::EditCell(int row, int col)
{
    if (!SetCursor(row, col))
        return false;
    return edit(model_->index(row, col), EditKeyPressed, nullptr);
}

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
        if (col != index.column()) {
            if (col < FixedCols() || col >= Cols() || !SetCursor(index.row(), col))
                return false;
            target = model_->index(index.row(), col);
        }
        if (!QTableView::edit(target, trigger, event))
            return false;
        editRow_ = target.row();
        editCol_ = target.column();
        // A typed key has already replaced the editor's text.
        if (trigger != AnyKeyPressed && (text != before || target != index)) {
            if (auto* line = qobject_cast<QLineEdit*>(indexWidget(target)))
                line->setText(text);
        }
        return true;
    }
    return QTableView::edit(index, trigger, event);
}

void FlexGrid::takeEditorText(const QModelIndex& index, const QString& typed)
{
    QString text = typed;
    bool cancel = false;
    emit ValidateEdit(index.row(), index.column(), text, cancel);
    if (!cancel)
        model_->SetText(index.row(), index.column(), text);
    committed_ = true;
}

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    const int row = editRow_, col = editCol_;
    const bool committed = committed_;
    editRow_ = editCol_ = -1;
    committed_ = false;
    if (row >= 0 && committed)
        emit AfterEdit(row, col);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex i = indexAt(event->position().toPoint());
    const bool editing = state() == EditingState;
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && i.isValid() && i.row() >= FixedRows() && !editing &&
        state() != EditingState)
        emit RowActivated(i.row());
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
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

void FlexGrid::applyColours()
{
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
void FlexGrid::SetGridColorFixed(qlonglong c) { gridFixed_ = c; viewport()->update(); }

}  // namespace helmui
