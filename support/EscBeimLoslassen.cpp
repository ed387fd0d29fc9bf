#include "support/EscBeimLoslassen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace helmui {

namespace {
bool istReturn(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
}  // namespace

EscBeimLoslassen::EscBeimLoslassen(QWidget* fenster, std::function<void()> schliessen)
    : QObject(fenster), fenster_(fenster), schliessen_(std::move(schliessen))
{
    // Seen at the application, before the control with the focus and before the filters of the
    // window's own, so that controls made later and keys a control would take count alike.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

EscBeimLoslassen::~EscBeimLoslassen()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void EscBeimLoslassen::setBestaetigen(std::function<void()> bestaetigen, std::function<bool()> nurWenn)
{
    bestaetigen_ = std::move(bestaetigen);
    nurWenn_ = std::move(nurWenn);
}

EscBeimLoslassen::Art EscBeimLoslassen::artBeimDruck(const QKeyEvent& taste) const
{
    if (taste.key() == Qt::Key_Escape || jedeTaste_)
        return Art::Schliessen;
    if (istReturn(taste.key()) && bestaetigen_ && (!nurWenn_ || nurWenn_()))
        return Art::Bestaetigen;
    return Art::Keine;
}

bool EscBeimLoslassen::eigeneTaste(const QKeyEvent& taste) const
{
    return taste.key() == Qt::Key_Escape || jedeTaste_ || (istReturn(taste.key()) && bestaetigen_);
}

bool EscBeimLoslassen::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type typ = event->type();
    if (typ != QEvent::KeyPress && typ != QEvent::KeyRelease && typ != QEvent::ShortcutOverride)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !fenster_)
        return false;
    auto* taste = static_cast<QKeyEvent*>(event);
    if (w->window() != fenster_) {
        // A key that another window takes (an open list, a message box above): its release is
        // not this window's either.
        if (typ == QEvent::KeyPress && !taste->isAutoRepeat())
            gedrueckt_ = 0;
        return false;
    }
    if (typ != QEvent::KeyRelease) {
        const Art art = artBeimDruck(*taste);
        if (art == Art::Keine)
            return false;
        event->accept();
        if (typ == QEvent::KeyPress && !taste->isAutoRepeat()) {
            gedrueckt_ = taste->key();
            gedruecktArt_ = art;
        }
        return true;
    }
    if (!eigeneTaste(*taste))
        return false;
    event->accept();
    if (taste->isAutoRepeat())
        return true;
    const bool handeln = gedrueckt_ != 0 && gedrueckt_ == taste->key();
    const Art art = gedruecktArt_;
    gedrueckt_ = 0;
    gedruecktArt_ = Art::Keine;
    if (!handeln)
        return true;
    // The action may unload the window and with it this helper: it runs on a copy.
    const std::function<void()> aktion = art == Art::Bestaetigen ? bestaetigen_ : schliessen_;
    if (aktion)
        aktion();
    return true;
}

}  // namespace helmui
