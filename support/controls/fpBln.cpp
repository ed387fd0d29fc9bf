/*
 * Shows one window's tag texts as balloons, driven by a filter that sees the events of the whole
 * application. A tool tip event goes through TipTextFor, which finds the text, to show, which puts
 * a new balloon in place of the old one; pointer moves, clicks, keys, the wheel and focus changes
 * can lead to HideBalloon. A balloon also closes and deletes itself when its time is up, so it is
 * held by a guarded pointer. The widget and cell it stands for are remembered to tell when the
 * pointer has left them.
 */
#include "support/controls/fpBln.h"

#include "support/controls/fpBtn.h"

#include <QApplication>

#include <algorithm>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace helmui {

// The balloon itself: a rounded box with a small tail pointing at the pointer.
class BalloonPopup : public QWidget {
public:
    // How long a balloon stands: 10 s, or the milliseconds HELM_BALLON_MS gives (the tests of the
    // running program, whose pictures under load take longer than that).
    static int AnzeigeMs()
    {
        // An unset variable, one that is no number, and a value of 0 or less all give the 10 s.
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("HELM_BALLON_MS", &ok);
        return ok && ms > 0 ? ms : 10000;
    }
    static constexpr int kTail = 8;
    static constexpr int kPad = 6;

    BalloonPopup(const QString& text, const QColor& back)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          text_(text), back_(back)
    {
        // The balloon's shape is its mask, not a see-through background: a display without a
        // compositor shows the corners of a see-through window black.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        QFont f = QApplication::font("QToolTip");
        f.setPointSizeF(10);
        setFont(f);
        // The font must be set before this measurement. The text wraps at 320 pixels; a text of
        // 100 x 16 gives a window of 114 x 38: padding on both sides, 2 pixels for the edge and 8
        // for the tail.
        const QRect tr = fontMetrics().boundingRect(QRect(0, 0, 320, 2000),
                                                    Qt::TextWordWrap | Qt::AlignLeft, text_);
        resize(tr.width() + 2 * kPad + 2, tr.height() + 2 * kPad + kTail + 2);
        // The outline is rounded to whole pixels for the region. The added band takes in the full
        // width from row 11 to 3 rows above the bottom, whatever the rounding does to the sides.
        setMask(QRegion(form().toFillPolygon().toPolygon()) + QRegion(rect().adjusted(0, kTail + 3, 0, -3)));
        hideTimer_.setSingleShot(true);
        hideTimer_.setInterval(AnzeigeMs());
        QObject::connect(&hideTimer_, &QTimer::timeout, this, &QWidget::close);
        hideTimer_.start();
    }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(back_);
        p.drawPath(form());
        p.setPen(Qt::black);
        p.drawText(box().adjusted(kPad, kPad, -kPad, -kPad), Qt::TextWordWrap | Qt::AlignLeft,
                   text_);
    }

private:
    // The half pixels put the middle of the one-pixel pen on a pixel's centre, so the edge stays
    // sharp and inside the window.
    QRectF box() const { return QRectF(rect()).adjusted(0.5, kTail + 0.5, -0.5, -0.5); }
    // The rounded box with a small tail pointing at the pointer.
    QPainterPath form() const
    {
        const QRectF b = box();
        QPainterPath path;
        path.addRoundedRect(b, 6, 6);
        QPainterPath tail;
        // The tail starts 1 pixel inside the box, so that the union has no line between the two.
        // Its tip is at x 12.5, which matches the 12 pixels show moves the window to the left of
        // the pointer.
        tail.moveTo(b.left() + 10, b.top() + 1);
        tail.lineTo(b.left() + 12, 0.5);
        tail.lineTo(b.left() + 22, b.top() + 1);
        tail.closeSubpath();
        return path.united(tail);
    }

    QString text_;
    QColor back_;
    QTimer hideTimer_;
};

fpBln::fpBln(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

fpBln::~fpBln()
{
    // The balloon has no parent widget that would delete it. The pointer is already null if it has
    // closed and been deleted by itself.
    if (popup_)
        delete popup_.data();
}

void fpBln::SetAutoScan(int v)
{
    autoScan_ = v;
    if (v == 0)
        HideBalloon();
}

void fpBln::ApplyToolTipSetting(bool blnToolTip)
{
    // The balloon is switched last: off takes down a balloon that is showing, on only lets the
    // next tool tip event bring one.
    SetUseTagProp(true);
    SetScanAllDescendants(blnToolTip);
    SetHideOnFocus(!blnToolTip);
    SetAutoScan(blnToolTip ? 1 : 0);
}

bool fpBln::serves(QWidget* w) const
{
    // A dialog opened from the window is a window of its own, so its widgets are not served here.
    if (!w || !window_ || w == window_ || w->window() != window_)
        return false;
    if (scanAll_)
        return true;
    // Only controls on the window itself (a control's own inner button counts as the control).
    QWidget* p = w->parentWidget();
    if (p == window_)
        return true;
    return qobject_cast<fpBtn*>(w) && p && p->parentWidget() == window_
           && (p->inherits("helmui::ucZRMButton") || p->inherits("helmui::PressButton"));
}

QString fpBln::TipTextFor(QWidget* w, QPoint pos) const
{
    if (autoScan_ == 0 || !serves(w))
        return {};
    if (auto* btn = qobject_cast<fpBtn*>(w)) {
        const QString tag = btn->TagAt(pos);
        // A cell's own tag comes first. A button directly on the window ends here without one: its
        // "Tag" property is not asked.
        if (!tag.isEmpty())
            return tag;
        // The inner button of a control shows the control's tag.
        if (useTagProp_ && btn->parentWidget() && btn->parentWidget() != window_)
            return btn->parentWidget()->property("Tag").toString();
        return {};
    }
    if (useTagProp_)
        return w->property("Tag").toString();
    return {};
}

// After the timer has closed the balloon, the pointer stays set until the event loop deletes it,
// hence the second test.
bool fpBln::IsShowing() const { return popup_ && popup_->isVisible(); }
QString fpBln::ShownText() const { return IsShowing() ? popup_->text() : QString(); }
QWidget* fpBln::Popup() const { return IsShowing() ? popup_.data() : nullptr; }

void fpBln::HideBalloon()
{
    if (popup_)
        popup_->close();
    popup_ = nullptr;
    shownFor_ = nullptr;
    shownCell_ = -1;
}

void fpBln::show(QWidget* w, QPoint localPos, const QString& text)
{
    // Repeated tool tip events for the same text leave the balloon where it is, and its time runs
    // on.
    if (IsShowing() && shownFor_ == w && popup_->text() == text)
        return;
    HideBalloon();
    auto* popup = new BalloonPopup(text, ToQColor(backColor_));
    QPoint at = w->mapToGlobal(localPos) + QPoint(-12, 18);
    if (const QScreen* screen = w->screen()) {
        const QRect avail = screen->availableGeometry();
        // The left edge is applied last, so a balloon wider than the screen still shows the
        // beginning of its text.
        at.setX(std::min(at.x(), avail.right() - popup->width()));
        at.setY(std::min(at.y(), avail.bottom() - popup->height()));
        at.setX(std::max(at.x(), avail.left()));
    }
    popup->move(at);
    popup->show();
    popup_ = popup;
    shownFor_ = w;
    auto* btn = qobject_cast<fpBtn*>(w);
    shownCell_ = btn ? btn->CellAt(localPos) : -1;
}

bool fpBln::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !window_)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip: {
        // Without this test, the buttons of other windows would have their tool tip events
        // swallowed here.
        if (w->window() != window_)
            return false;
        auto* he = static_cast<QHelpEvent*>(event);
        const bool isButton = qobject_cast<fpBtn*>(w) != nullptr;
        if (autoScan_ == 0) {
            // Balloons off: button cells show nothing at all.
            return isButton;
        }
        const QString text = TipTextFor(w, he->pos());
        if (text.isEmpty()) {
            if (w == shownFor_)
                HideBalloon();
            // True keeps Qt's own tool tip from a button; other widgets get false and may still
            // show theirs.
            return isButton;
        }
        show(w, he->pos(), text);
        return true;
    }
    case QEvent::MouseMove:
        if (IsShowing() && w == shownFor_) {
            // Moving within a cell keeps the balloon, moving to another cell or a gap removes it.
            // Moves without a held button arrive because fpBtn turns on mouse tracking.
            if (auto* btn = qobject_cast<fpBtn*>(w)) {
                const auto* me = static_cast<QMouseEvent*>(event);
                if (btn->CellAt(me->position().toPoint()) != shownCell_)
                    HideBalloon();
            }
        }
        break;
    case QEvent::Leave:
        if (w == shownFor_)
            HideBalloon();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (IsShowing() && w->window() == window_)
            HideBalloon();
        break;
    case QEvent::FocusIn:
        if (hideOnFocus_ && IsShowing() && w->window() == window_)
            HideBalloon();
        break;
    default:
        break;
    }
    // Apart from tool tips, events are only watched and go on to their widgets.
    return false;
}

}  // namespace helmui
