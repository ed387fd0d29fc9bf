// The "..." button of a lock's waiting-time cell in the timetable: the delegate paints it at the
// cell's right edge where the row says so and reports a click on it. No cell is edited. The cell
// itself (text, font, colours) is drawn and measured by the grid's own delegate, so that it looks
// like its neighbours; in a row with the button its text keeps to the room left of it.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace zrm3kanal {

class SchleusenKnopfDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SchleusenKnopfDelegate(std::function<bool(int row)> hatKnopf, QAbstractItemDelegate* zelle, QObject* parent);
    static constexpr int kKnopfBreite = 20;
    // The button's place in a cell.
    static QRect KnopfRechteck(const QRect& zelle);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

signals:
    void KnopfGeklickt(int row, int col);

private:
    std::function<bool(int row)> hatKnopf_;
    QAbstractItemDelegate* zelle_;
};

}  // namespace zrm3kanal
