// The balloon tool tip of a window: shows the tag text of the control (or of the button cell)
// under the mouse pointer in a small balloon.
//
// One balloon belongs to one window. It shows balloons only while `AutoScan` is not 0; the main
// window and the dialogs switch it with the setting `blnToolTip` (ApplyToolTipSetting). While it
// is off, tags are never shown (the widgets' own Qt tool tips are not touched).
#pragma once

#include "support/controls/OleColor.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace helmui {

class BalloonPopup;

class fpBln : public QObject {
    Q_OBJECT
public:
    // The balloon serves `window` and every control inside it; it is a child of the window.
    explicit fpBln(QWidget* window);
    ~fpBln() override;

    // Show the tag texts of ordinary controls too (the "Tag" property); button cells always
    // show their tags.
    bool UseTagProp() const { return useTagProp_; }
    void SetUseTagProp(bool v) { useTagProp_ = v; }
    // Controls nested inside containers of the window are served too (false: only controls
    // placed directly on the window).
    bool ScanAllDescendants() const { return scanAll_; }
    void SetScanAllDescendants(bool v) { scanAll_ = v; }
    // 0: no balloons; any other value: balloons shown.
    int AutoScan() const { return autoScan_; }
    void SetAutoScan(int v);
    // Hide the balloon as soon as a control takes the keyboard focus.
    bool HideOnFocus() const { return hideOnFocus_; }
    void SetHideOnFocus(bool v) { hideOnFocus_ = v; }
    OleColor BackColor() const { return backColor_; }
    void SetBackColor(OleColor c) { backColor_ = c; }

    // Switches the balloon by the tool-tip setting: on shows balloons of every control of the
    // window, off shows none.
    void ApplyToolTipSetting(bool blnToolTip);

    // The text the balloon would show for a widget of its window at a position in the widget's
    // pixels; empty when it shows nothing there (balloons off, no tag, not its window).
    QString TipTextFor(QWidget* w, QPoint pos) const;

    bool IsShowing() const;
    QString ShownText() const;
    // The balloon widget while it shows (for pictures of it); null otherwise.
    QWidget* Popup() const;
    void HideBalloon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool serves(QWidget* w) const;
    void show(QWidget* w, QPoint localPos, const QString& text);

    QPointer<QWidget> window_;
    QPointer<BalloonPopup> popup_;
    QPointer<QWidget> shownFor_;
    int shownCell_ = -1;
    bool useTagProp_ = true;
    bool scanAll_ = true;
    int autoScan_ = 1;
    bool hideOnFocus_ = false;
    OleColor backColor_ = RGB(255, 255, 0);
};

}  // namespace helmui
