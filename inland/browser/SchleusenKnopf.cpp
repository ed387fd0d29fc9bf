/*
 * Paints a "..." button at the right edge of chosen cells and turns a left click on it into the
 * KnopfGeklickt signal. The callback hatKnopf_ decides by row whether there is a button, and both
 * paint and editorEvent ask it. Both also take the place from KnopfRechteck, so the clickable area
 * is the painted one. Drawing and measuring the cell itself go to zelle_ if it is set, otherwise
 * to the base class.
 */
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
    // QRect::right() is left + width - 1, hence the + 1 below. A cell 100 wide and 30 high at (0,
    // 0) gets a 20 by 20 button at (80, 5); smaller cells shrink the button to fit.
    const int b = std::min(kKnopfBreite, zelle.width());
    const int h = std::min(20, zelle.height());
    return QRect(zelle.right() - b + 1, zelle.top() + (zelle.height() - h) / 2, b, h);
}

void SchleusenKnopfDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto zelle = [&](const QStyleOptionViewItem& o) {
        if (zelle_)
            zelle_->paint(painter, o, index);
        else
            QStyledItemDelegate::paint(painter, o, index);
    };
    if (!hatKnopf_ || !hatKnopf_(index.row())) {
        zelle(option);
        return;
    }
    // The text keeps to the part of the cell left of the button, so that a right-aligned
    // waiting time stands beside it, not under it; the button's strip gets the cell's ground.
    const QRect platz = KnopfRechteck(option.rect);
    QRect streifen = option.rect;
    streifen.setLeft(platz.left());
    // A selected cell takes the highlight colour whatever the model says; otherwise the model's
    // background is used, and the palette's base where the model gives none.
    QBrush grund = qvariant_cast<QBrush>(index.data(Qt::BackgroundRole));
    if (option.state & QStyle::State_Selected)
        grund = option.palette.brush(option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive,
                                     QPalette::Highlight);
    else if (grund.style() == Qt::NoBrush)
        grund = option.palette.base();
    painter->fillRect(streifen, grund);
    // Works on a copy because option is const; the narrowed rectangle ends one pixel before the
    // button.
    QStyleOptionViewItem text = option;
    text.rect.setRight(platz.left() - 1);
    zelle(text);
    QStyleOptionButton knopf;
    knopf.rect = platz;
    knopf.text = QStringLiteral("...");
    knopf.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* w = option.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &knopf, painter, w);
}

bool SchleusenKnopfDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    // Acts on the release, not the press. Returning true marks the event as handled, while any
    // other event goes on to the base class.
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
