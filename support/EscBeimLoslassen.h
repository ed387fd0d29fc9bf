// The keys that close a window: Esc, and where the window has a default button, Return and
// Enter. Every window of the program that closes on Esc uses this one helper.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace helmui {

// Closes a window on the release of the Esc key, and runs its default button on the release of
// Return or Enter where it has one. The press is taken from the window and its controls (so
// neither the dialog's own key handling nor a control acts on it), and the release acts only
// when the press came to this window too:
// - a key stroke that a window above began (a dialog or message box that closes on the press)
//   never acts here, so no release is left over for the window below;
// - a key that an open drop-down list or another popup takes (Esc closes the list, Return picks
//   its entry) is the popup's: its release neither closes the window nor runs its button.
// The helper watches every control of the window, also those made after it; it belongs to the
// window.
class EscBeimLoslassen : public QObject {
public:
    EscBeimLoslassen(QWidget* fenster, std::function<void()> schliessen);
    ~EscBeimLoslassen() override;

    // Return and Enter run `bestaetigen` in the same way. While `nurWenn` (when given) answers
    // false at the press, the key is left to the control that has the focus.
    void setBestaetigen(std::function<void()> bestaetigen, std::function<bool()> nurWenn = {});
    // Every key closes the window, not only Esc.
    void setJedeTaste(bool an) { jedeTaste_ = an; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Art { Keine, Schliessen, Bestaetigen };
    // What a key pressed in the window does here.
    Art artBeimDruck(const QKeyEvent& taste) const;
    // Whether a released key is one of the window's keys (acted on or swallowed here).
    bool eigeneTaste(const QKeyEvent& taste) const;

    QPointer<QWidget> fenster_;
    std::function<void()> schliessen_;
    std::function<void()> bestaetigen_;
    std::function<bool()> nurWenn_;
    bool jedeTaste_ = false;
    int gedrueckt_ = 0;           // the key whose press this window took (0: none)
    Art gedruecktArt_ = Art::Keine;
};

}  // namespace helmui
