#include "main/routes/RouteDialog.h"

#include "config/clsZRM3Cfg.h"
#include "support/controls/ucZRMButton.h"

#include <QKeyEvent>

namespace routes {

RouteDialog::RouteDialog(const RouteDialogEnv& env, const QString& module, QWidget* parent,
                         Qt::WindowFlags flags)
    : QDialog(parent, flags), env_(env), module_(module)
{
    setObjectName(module);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
}

QString RouteDialog::text(int id) const
{
    if (!env_.objects.cfg)
        return QStringLiteral("?? ID=%1 ??").arg(id);
    return env_.objects.cfg->ResourceString(QStringLiteral("ZRM3"), module_, id, QStringLiteral("x?x"));
}

void RouteDialog::melde(int icon, int titleId, const QString& message) const
{
    if (env_.objects.message)
        env_.objects.message(icon, text(titleId), message);
}

QString RouteDialog::iniDatei() const
{
    return env_.objects.cfg ? env_.objects.cfg->strIniDatei : QString();
}

void RouteDialog::formatieren()
{
    if (env_.objects.cfg)
        env_.objects.cfg->FormatForm(this);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void RouteDialog::knoepfe(std::initializer_list<helmui::ucZRMButton*> buttons)
{
    const QPixmap face = clsZRM3Cfg::PictureByNumber(543);
    for (helmui::ucZRMButton* b : buttons) {
        if (env_.objects.cfg)
            b->SetAppTyp(env_.objects.cfg->AppTyp());
        b->LoadPicture(face);
    }
}

bool RouteDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
                escape();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace routes
