// The object information panel: the head of every object detail window. A title box with the
// object's name, a row with two phone numbers, a row with the radio channel, the info text and
// up to three buttons (two picture buttons and an action button). Blank rows close up, the
// visible buttons spread across the width, MaxHeight tells the host how far the content reaches.
//
// A plain QWidget subclass: the configuration object's window formatting passes it by and leaves
// its children alone; setting Backcolor runs the panel's own theme pass (FormatControls).
#pragma once

#include "inland/details/KanInfoLayout.h"
#include "support/controls/OleColor.h"

#include <QFont>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class clsZRM3Cfg;

namespace helmui {
class ucZRMButton;
}

namespace zrm3kanal {

class ucZRMKanInfo : public QWidget {
    Q_OBJECT
public:
    explicit ucZRMKanInfo(QWidget* parent = nullptr);

    // The configuration object whose colours the theme pass uses (none: the theme's defaults).
    void SetCfg(const clsZRM3Cfg* cfg) { cfg_ = cfg; }

    int MaxHeight() const { return lngMaxHeight; }

    bool Visible_Bezeichnung() const;
    void SetVisible_Bezeichnung(bool on);
    bool Visible_Telefon1() const { return layout_.visibleTelefon1; }
    void SetVisible_Telefon1(bool on);
    bool Visible_Telefon2() const { return layout_.visibleTelefon2; }
    void SetVisible_Telefon2(bool on);
    bool Visible_UKWKanal() const { return layout_.visibleUKWKanal; }
    void SetVisible_UKWKanal(bool on);
    bool Visible_InfoText() const { return layout_.visibleInfoText; }
    void SetVisible_InfoText(bool on);
    bool Visible_Bild1() const { return blnVisibleBild1; }
    void SetVisible_Bild1(bool on);
    bool Visible_Bild2() const { return blnVisibleBild2; }
    void SetVisible_Bild2(bool on);
    bool Visible_Button() const { return blnVisibleButton; }
    void SetVisible_Button(bool on);

    QString Text_Bezeichnung() const;
    void SetText_Bezeichnung(const QString& t);
    QString Text_Telefon1() const;
    void SetText_Telefon1(const QString& t);
    QString Text_Telefon2() const;
    void SetText_Telefon2(const QString& t);
    QString Text_UKWKanal() const;
    void SetText_UKWKanal(const QString& t);
    QString Text_InfoText() const;
    void SetText_InfoText(const QString& t);

    QString Caption_Telefon() const;
    void SetCaption_Telefon(const QString& t);
    QString Caption_UKWKanal() const;
    void SetCaption_UKWKanal(const QString& t);
    QString Caption_InfoText() const;
    void SetCaption_InfoText(const QString& t);
    QString Caption_Bild1() const;
    void SetCaption_Bild1(const QString& t);
    QString Caption_Bild2() const;
    void SetCaption_Bild2(const QString& t);
    QString Caption_Button() const;
    void SetCaption_Button(const QString& t);

    void LoadPicture_Bild1(const QPixmap& pic);
    void LoadPicture_Bild2(const QPixmap& pic);
    void LoadPicture_Button(const QPixmap& pic);

    helmui::OleColor Backcolor() const { return back_; }
    void SetBackcolor(helmui::OleColor c);
    helmui::OleColor Forecolor() const { return fore_; }
    void SetForecolor(helmui::OleColor c);
    bool FontBold() const { return font().bold(); }
    void SetFontBold(bool on);
    int FontSize() const { return static_cast<int>(std::lround(font().pointSizeF())); }
    void SetFontSize(int points);

    // The theme pass over the children; always true.
    bool FormatControls();

    // Stored properties: "Font", "Backcolor", "Forecolor", "Enabled", "FontBold", "FontSize".
    static QStringList PropertyKeys();
    void ReadProperties(const QVariantMap& bag);
    // Only the values that differ from their defaults; "Enabled" is never written.
    QVariantMap WriteProperties() const;

    // The layout as it stands (twips), for the hosts and the tests.
    const KanInfoLayout& Layout() const { return layout_; }
    // The child controls, by name, for the tests and screenshots.
    QLabel* lblBezeichnung() const { return lblBezeichnung_; }
    QLabel* lblTelefon1() const { return lblTelefon1_; }
    QLabel* lblTelefon2() const { return lblTelefon2_; }
    QLabel* lblTitelTelefon() const { return lblTitelTelefon_; }
    QLabel* lblUKWKanal() const { return lblUKWKanal_; }
    QLabel* lblTitelUKWKanal() const { return lblTitelUKWKanal_; }
    QLabel* lblTitelInfoText() const { return lblTitelInfoText_; }
    QPlainTextEdit* txtInfoText() const { return txtInfoText_; }
    helmui::ucZRMButton* pbBild1() const { return pbBild1_; }
    helmui::ucZRMButton* pbBild2() const { return pbBild2_; }
    helmui::ucZRMButton* pbButton() const { return pbButton_; }

signals:
    void Bild1Click();
    void Bild2Click();
    void ButtonClick();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fullLayout();
    void arrangeButtons();
    void apply();
    void syncButtonSizes();
    void initControls();
    // Blank rule: a trimmed-empty value hides the row, else the value goes into the box.
    bool blank(const QString& t) const { return t.trimmed().isEmpty(); }

    const clsZRM3Cfg* cfg_ = nullptr;
    KanInfoLayout layout_;
    QFont objFont;
    bool blnFontBold = false;
    int intFontSize = 12;
    bool blnVisibleBild1 = true;
    bool blnVisibleBild2 = true;
    bool blnVisibleButton = false;
    int lngMaxHeight = 0;
    helmui::OleColor back_ = helmui::kSysButtonFace;
    helmui::OleColor fore_ = 0;

    QLabel* lblBezeichnung_;
    QLabel* lblTitelTelefon_;
    QLabel* lblTelefon1_;
    QLabel* lblTelefon2_;
    QLabel* lblTitelUKWKanal_;
    QLabel* lblUKWKanal_;
    QLabel* lblTitelInfoText_;
    QPlainTextEdit* txtInfoText_;
    helmui::ucZRMButton* pbBild1_;
    helmui::ucZRMButton* pbBild2_;
    helmui::ucZRMButton* pbButton_;
};

}  // namespace zrm3kanal
