// What the logbook's windows share: the colour theme with their OK and back buttons.
#pragma once

#include <QString>

class QWidget;

namespace helmui {
class ucZRMButton;
}

namespace zrm3logbuch {

// Applies the configuration's colour theme to the dialog and its two buttons; in the further
// product variant (client application 1) the buttons show pictures `bildOk` and 102 without a
// caption, otherwise
// texts 400 ("&OK") and `textZurueck`. Nothing without a configuration.
void DialogKnoepfe(QWidget* dialog, helmui::ucZRMButton* ok, helmui::ucZRMButton* zurueck, const QString& modul,
                   int bildOk = 300, int textZurueck = 401);

}  // namespace zrm3logbuch
