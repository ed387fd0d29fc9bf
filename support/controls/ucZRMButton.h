// The button of the dialogs: a picture button with a caption, colours, an optional two-state
// behaviour and an optional default size of 120 x 40 pixels. It wraps one multi-cell button
// (`fpb`) that always fills the control and is always used as a whole.
//
// The window formatting recognises it by `TypeIdent` ("ZRMBUTTON") and gives it the colour
// theme and the button face. Releasing the space key on it without shift, ctrl or alt clicks it.
#pragma once

#include "support/controls/fpBtn.h"

#include <QFont>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <set>

namespace helmui {

class ucZRMButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 120;
    static constexpr int kDefaultHeight = 40;
    // Room left free on each side of a caption, beyond the face's own margin.
    static constexpr int kCaptionAir = 5;

    explicit ucZRMButton(QWidget* parent = nullptr);

    fpBtn* fpb() const { return fpb_; }

    QString Text() const;
    void SetText(const QString& text);
    OleColor Backcolor() const;
    void SetBackcolor(OleColor c);
    OleColor Forecolor() const;
    void SetForecolor(OleColor c);
    bool Enabled() const;
    void SetEnabled(bool on);
    bool FontBold() const;
    void SetFontBold(bool bold);
    // Whole points; kept as a single-precision size, read back rounded (halves to even).
    int FontSize() const;
    void SetFontSize(int points);
    QString TypeIdent() const { return QStringLiteral("ZRMBUTTON"); }
    bool TwoState() const { return twoState_; }
    void SetTwoState(bool on);
    bool IsDefault() const { return isDefault_; }
    // True: the button takes its standard size of 120 x 40 pixels, wider only where its caption
    // needs more room (the caption's width with its margins: CaptionWidth).
    void SetIsDefault(bool on);
    int CaptionWidth() const;
    // The client application (edition) that chooses the drawing style; not stored.
    void SetAppTyp(int clientApp);
    int AppTyp() const { return clientApp_; }
    // The pressed state of the whole button; set only in two-state mode.
    bool Value() const;
    void SetValue(bool pressed);
    QFont ButtonFont() const { return font_; }
    void SetButtonFont(const QFont& f);

    void LoadPicture(const QPixmap& pic);
    // Sizes in pixels (-1 keeps the size; any size given ends the default size first), then the
    // picture and the text when asked for.
    void Format_Button(int lngPixWidth, int lngPixHeight, bool blnLoadPic, const QPixmap& pic,
                       bool blnSetText, const QString& strText);

    // The stored properties in the order written: Font, Text, Backcolor, Forecolor, Enabled,
    // FontBold, FontSize, TwoState, IsDefault.
    QVariantMap WriteProperties() const;
    static QStringList PropertyKeys();
    // Reads each value with its default and applies it; then the resize rule.
    void ReadProperties(const QVariantMap& bag);
    // Keys set since creation (or since the last ClearChanged), for the host to save.
    const std::set<QString>& ChangedKeys() const { return changed_; }
    void ClearChanged() { changed_.clear(); }

signals:
    void Click();
    void MouseMove(int Button, int Shift, double X, double Y);
    void PropertyChanged(const QString& key);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void applyStyle();
    void applyResizeRule();
    void markChanged(const QString& key);

    fpBtn* fpb_ = nullptr;
    int clientApp_ = 0;
    QFont font_;
    bool twoState_ = false;
    bool isDefault_ = false;
    std::set<QString> changed_;
};

}  // namespace helmui
