#include "logbook/window/LogFensterHilfe.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "support/controls/ucZRMButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zrm3logbuch {

void DialogKnoepfe(QWidget* dialog, helmui::ucZRMButton* ok, helmui::ucZRMButton* zurueck, const QString& modul,
                   int bildOk, int textZurueck)
{
    clsZRM3Cfg* cfg = Global().cfg;
    if (!cfg)
        return;
    cfg->FormatForm(dialog);
    for (helmui::ucZRMButton* b : {ok, zurueck})
        b->SetAppTyp(cfg->AppTyp());
    if (Global().clientApp == 1) {
        ok->LoadPicture(cfg->ResourcePic(static_cast<qint16>(bildOk)));
        zurueck->LoadPicture(cfg->ResourcePic(102));
        ok->SetText(QString());
        zurueck->SetText(QString());
    } else {
        ok->SetText(Text(400, modul));
        zurueck->SetText(Text(textZurueck, modul));
    }
}

EscBeimLoslassen::EscBeimLoslassen(QWidget* fenster, std::function<void()> schliessen)
    : QObject(fenster), schliessen_(std::move(schliessen))
{
    fenster->installEventFilter(this);
    for (QWidget* w : fenster->findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool EscBeimLoslassen::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() != Qt::Key_Escape)
        return QObject::eventFilter(watched, event);
    // An open drop-down list closes on its own Esc.
    if (auto* w = qobject_cast<QWidget*>(watched); w && w->window()->windowType() == Qt::Popup)
        return QObject::eventFilter(watched, event);
    event->accept();
    if (t == QEvent::KeyPress) {
        gedrueckt_ = true;
    } else if (t == QEvent::KeyRelease && !k->isAutoRepeat()) {
        const bool schliessen = gedrueckt_;
        gedrueckt_ = false;
        if (schliessen && schliessen_)
            schliessen_();
    }
    return true;
}

}  // namespace zrm3logbuch
