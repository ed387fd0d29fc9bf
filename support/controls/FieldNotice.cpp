#include "support/controls/FieldNotice.h"

#include "support/controls/DateTimeField.h"
#include "support/controls/NumberField.h"
#include "support/AppTitle.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>

namespace helmui {

FieldNotice::~FieldNotice() { delete label_.data(); }

const char* FieldNotice::objectName() { return "FieldNotice"; }

void FieldNotice::show(QWidget* field, const QString& text)
{
    if (text.isEmpty() || !field) {
        hide();
        return;
    }
    QWidget* window = field->window();
    if (!label_ || label_->parentWidget() != window) {
        delete label_.data();
        label_ = new QLabel(window);
        label_->setObjectName(QLatin1String(objectName()));
        label_->setWordWrap(true);
        label_->setFrameShape(QFrame::Box);
        label_->setMargin(4);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setFocusPolicy(Qt::NoFocus);
        label_->setAutoFillBackground(true);
        label_->setStyleSheet(QStringLiteral(
            "QLabel { background: #ffffe1; color: #000000; border: 1px solid #a00000; }"));
    }
    label_->setText(text);
    const int maxWidth = std::max(120, std::min(window->width() - 8, 420));
    const int width = std::min(maxWidth, label_->fontMetrics().horizontalAdvance(text) + 16);
    label_->setFixedWidth(width);
    label_->setFixedHeight(label_->heightForWidth(width));
    const QPoint below = field->mapTo(window, QPoint(0, field->height() + 2));
    const QPoint above = field->mapTo(window, QPoint(0, -label_->height() - 2));
    const int x = std::clamp(below.x(), 4, std::max(4, window->width() - width - 4));
    const int y = below.y() + label_->height() <= window->height() || above.y() < 0 ? below.y() : above.y();
    label_->move(x, y);
    label_->raise();
    label_->show();
}

void FieldNotice::hide()
{
    if (label_)
        label_->hide();
}

QString FieldNotice::text() const { return label_ && !label_->isHidden() ? label_->text() : QString(); }

void SetReadOnlyLook(QLineEdit* edit, bool readOnly)
{
    if (!edit)
        return;
    edit->setReadOnly(readOnly);
    QPalette p = edit->palette();
    const QPalette plain = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
    p.setBrush(QPalette::Base, readOnly ? plain.brush(QPalette::Window) : plain.brush(QPalette::Base));
    edit->setPalette(p);
    edit->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

bool TakeTypedFields(QWidget* window, const std::function<void(const QString&)>& say)
{
    auto tell = [&](const QString& reason) {
        if (say)
            say(reason);
        else
            QMessageBox::warning(window, modHVX::ApplTitle(), reason);
    };
    if (!window)
        return true;
    auto typable = [](QWidget* w) { return w->isVisibleTo(w->window()) && w->isEnabled(); };
    for (NumberField* f : window->findChildren<NumberField*>()) {
        if (!typable(f) || f->isReadOnly() || f->takeText())
            continue;
        const QString reason = f->refusalReason();
        f->setFocus();
        f->selectAll();
        tell(reason);
        return false;
    }
    for (DateTimeField* f : window->findChildren<DateTimeField*>()) {
        if (!typable(f) || f->isReadOnly())
            continue;
        const QString typed = f->edit()->text();
        if (f->takeText())
            continue;
        f->edit()->setFocus();
        f->edit()->selectAll();
        tell(f->refusalReason(typed));
        return false;
    }
    return true;
}

}  // namespace helmui
