/*
 * Shows why a field refused its text in a label on the field's window, and checks a whole window's
 * fields before their values are used. The label is shared: each notice looks it up by object
 * name, writes its own address into a property of it and from then on counts as its owner. A
 * notice that has lost the label to another field can neither hide, read nor delete it. The window
 * check stops at the first field that refuses and gives it the focus.
 */
#include "support/controls/FieldNotice.h"

#include "support/controls/DateTimeField.h"
#include "support/controls/NumberField.h"
#include "support/AppTitle.h"

#include <QApplication>
#include <QLabel>
#include <QVariant>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>

namespace helmui {

namespace {
// Name of the dynamic property that holds the address of the notice which wrote the label last.
const char* const kOwner = "fieldNoticeOwner";
}

FieldNotice::~FieldNotice()
{
    // The label is a child of the window, which may have deleted it already; the guarded pointer
    // is then null and nothing is deleted twice.
    if (owns())
        delete label_.data();
}

const char* FieldNotice::objectName() { return "FieldNotice"; }

bool FieldNotice::owns() const
{
    return label_ && label_->property(kOwner).value<quintptr>() == reinterpret_cast<quintptr>(this);
}

void FieldNotice::show(QWidget* field, const QString& text)
{
    if (text.isEmpty() || !field) {
        hide();
        return;
    }
    // One notice a window: the field left last is the one said.
    QWidget* window = field->window();
    // Direct children only, so that a label deeper in the window's tree is not taken for this
    // window's notice.
    label_ = window->findChild<QLabel*>(QLatin1String(objectName()), Qt::FindDirectChildrenOnly);
    if (!label_) {
        label_ = new QLabel(window);
        label_->setObjectName(QLatin1String(objectName()));
        label_->setWordWrap(true);
        label_->setMargin(4);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setFocusPolicy(Qt::NoFocus);
        label_->setAutoFillBackground(true);
        label_->setStyleSheet(QStringLiteral(
            "QLabel { background: #ffffe1; color: #000000; border: 1px solid #a00000; }"));
    }
    label_->setProperty(kOwner, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
    label_->setText(text);
    // In a window 600 wide, a text of 200 pixels gets 218, while one of 900 is held at 420 and
    // wraps; the height is then asked for that width.
    const int maxWidth = std::max(120, std::min(window->width() - 8, 420));
    const int width = std::min(maxWidth, label_->fontMetrics().horizontalAdvance(text) + 18);
    label_->setFixedWidth(width);
    label_->setFixedHeight(label_->heightForWidth(width));
    // Below the field, or above it where the window ends below or the notice would cover the
    // field the skipper went on to.
    const int x = std::clamp(field->mapTo(window, QPoint(0, 0)).x(), 4, std::max(4, window->width() - width - 4));
    const QRect below(QPoint(x, field->mapTo(window, QPoint(0, field->height() + 2)).y()), label_->size());
    const QRect above(QPoint(x, field->mapTo(window, QPoint(0, -label_->height() - 2)).y()), label_->size());
    QWidget* next = QApplication::focusWidget();
    const QRect nextRect = next && next != field && next->window() == window
        ? QRect(next->mapTo(window, QPoint(0, 0)), next->size()) : QRect();
    const bool belowFits = below.bottom() < window->height() && !below.intersects(nextRect);
    const bool aboveFits = above.top() >= 0 && !above.intersects(nextRect);
    // Where neither place fits, the notice goes below.
    label_->move(belowFits || !aboveFits ? below.topLeft() : above.topLeft());
    label_->raise();
    label_->show();
}

void FieldNotice::hide()
{
    if (owns())
        label_->hide();
}

QString FieldNotice::text() const { return owns() && !label_->isHidden() ? label_->text() : QString(); }

void SetReadOnlyLook(QLineEdit* edit, bool readOnly)
{
    if (!edit)
        return;
    edit->setReadOnly(readOnly);
    QPalette p = edit->palette();
    // The colours come from the parent's palette, not from the edit's own, which an earlier call
    // may have changed; so false finds the plain base colour again.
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
        // Read before the text is taken: a refusal puts the old value back into the edit, and the
        // reason has to quote what was typed.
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
