/*
 * Watches the host and its non-box child widgets through one event filter, and answers changes by
 * raising the boxes again. The constructor covers the children already there; ChildAdded brings
 * later ones under watch. Boxes are held by QPointer, so a deleted one is simply skipped.
 */
#include "main/shell/KeepOnTop.h"

#include <QChildEvent>
#include <QEvent>

namespace helmshell {

KeepOnTop::KeepOnTop(QWidget* host, std::vector<QWidget*> boxes) : QObject(host), host_(host)
{
    for (QWidget* b : boxes)
        if (b)
            boxes_.emplace_back(b);
    if (!host)
        return;
    host->installEventFilter(this);
    for (QObject* child : host->children())
        watch(child);
    raiseAll();
}

bool KeepOnTop::isBox(const QObject* o) const
{
    for (const QPointer<QWidget>& b : boxes_)
        if (b == o)
            return true;
    return false;
}

void KeepOnTop::watch(QObject* child)
{
    // Only widgets get the filter, which the cast in eventFilter relies on.
    if (child && child->isWidgetType() && !isBox(child))
        child->installEventFilter(this);
}

void KeepOnTop::raiseAll()
{
    // Raising can cause events that lead back here; the flag stops that recursion.
    if (raising_ || !host_)
        return;
    raising_ = true;
    // Each raise puts its box at the very top, so boxes A, B end with B highest. Boxes moved to
    // another parent are left out.
    for (const QPointer<QWidget>& b : boxes_)
        if (b && b->parentWidget() == host_)
            b->raise();
    raising_ = false;
}

bool KeepOnTop::boxesOnTop() const
{
    if (!host_)
        return true;
    // children() runs from the bottom of the stacking order to its top.
    bool boxSeen = false;
    // With the children X, box, Y the answer is false because Y follows a box. The order among the
    // boxes is not checked.
    for (QObject* child : host_->children()) {
        if (!child->isWidgetType())
            continue;
        if (isBox(child))
            boxSeen = true;
        else if (boxSeen)
            return false;
    }
    return true;
}

bool KeepOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_) {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child && child->isWidgetType() && !isBox(child)) {
                watch(child);
                raiseAll();
            }
        } else if (event->type() == QEvent::ChildPolished) {
            raiseAll();
        }
    } else if (!isBox(watched) && (event->type() == QEvent::ZOrderChange
                                   || event->type() == QEvent::Show)) {
        auto* w = static_cast<QWidget*>(watched);
        // The filter stays installed when a child moves to another parent, so such widgets are
        // ignored here.
        if (w->parentWidget() == host_)
            raiseAll();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace helmshell
