#include "inland/browser/SchleusenKnopf.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace zrm3kanal {

SchleusenKnopfDelegate::SchleusenKnopfDelegate(std::function<bool(int row)> hatKnopf, QAbstractItemDelegate* zelle,
                                               QObject* parent)
    : QStyledItemDelegate(parent), hatKnopf_(std::move(hatKnopf)), zelle_(zelle)
{
}

QSize SchleusenKnopfDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return zelle_ ? zelle_->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
}

QRect SchleusenKnopfDelegate::KnopfRechteck(const QRect& zelle)
{
    const int b = std::min(kKnopfBreite, zelle.width());
    const int h = std::min(20, zelle.height());
    return QRect(zelle.right() - b + 1, zelle.top() + (zelle.height() - h) / 2, b, h);
}

void SchleusenKnopfDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (zelle_)
        zelle_->paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
    if (!hatKnopf_ || !hatKnopf_(index.row()))
        return;
    QStyleOptionButton knopf;
    knopf.rect = KnopfRechteck(option.rect);
    knopf.text = QStringLiteral("...");
    knopf.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* w = option.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &knopf, painter, w);
}

bool SchleusenKnopfDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && hatKnopf_ && hatKnopf_(index.row())) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton && KnopfRechteck(option.rect).contains(m->position().toPoint())) {
            emit KnopfGeklickt(index.row(), index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace zrm3kanal
