/*
 * Gives a dialog and its OK and back buttons the configured look: the theme and application type
 * are applied first, then the client application number decides between pictures and texts.
 */
#include "logbook/window/LogFensterHilfe.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "support/controls/ucZRMButton.h"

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
        // Without this, a caption set earlier would stay beside the picture.
        ok->SetText(QString());
        zurueck->SetText(QString());
    } else {
        ok->SetText(Text(400, modul));
        zurueck->SetText(Text(textZurueck, modul));
    }
}

}  // namespace zrm3logbuch
