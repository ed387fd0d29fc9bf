// What the logbook's windows share: the colour theme with their OK and back buttons, and the
// Esc key.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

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

// Closes a window on the release of the Esc key. The press is taken from the window and its
// controls (so neither the dialog's own Esc handling nor a control acts on it), and the release
// closes the window only when the press came to this window too: a key stroke that a window
// above began (a dialog or message box that closes on the press) never closes this one.
// Watches the window and the controls it holds when made; the object belongs to the window.
class EscBeimLoslassen : public QObject {
public:
    EscBeimLoslassen(QWidget* fenster, std::function<void()> schliessen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> schliessen_;
    bool gedrueckt_ = false;
};

}  // namespace zrm3logbuch
