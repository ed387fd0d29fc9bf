/*
 * Builds the information panel from labels, a read-only text box and three buttons, and keeps them
 * in step with layout_, which does the arithmetic in twips. Setters change a text or a visibility
 * flag, then run fullLayout or arrangeButtons; both copy the widget's size into layout_, let it
 * compute, store lngMaxHeight and place the children through apply. Colours take a separate path:
 * SetBackcolor and SetForecolor end in FormatControls, which restyles the children from the theme.
 * ReadProperties and WriteProperties load and save the few stored settings.
 */
#include "inland/details/ucZRMKanInfo.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "support/controls/ucZRMButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <cmath>

namespace zrm3kanal {

namespace {

using helmui::OleColor;

constexpr int kFlaecheBild = 678;   // button face with a camera and an information sign
constexpr OleColor kVorgabeBack = helmui::kSysButtonFace;

QFont schrift(const QString& family, double points, bool bold)
{
    QFont f;
    f.setFamily(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(false);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, bool rahmen, bool zentriert)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(schrift(QStringLiteral("Arial"), 12, false));
    if (rahmen)
        l->setFrameShape(QFrame::Box);
    l->setAlignment(zentriert ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Sets Window and Base alike, since a label paints its background from the first and a text box
// from the second. Both colours are resolved before pal changes, so neither lookup sees the
// other's result. With fuellen false the widget does not fill its own background and the panel
// shows through.
void farben(QWidget* w, OleColor back, OleColor fore, bool fuellen)
{
    QPalette pal = w->palette();
    const QColor b = helmui::ToQColor(back, &pal), f = helmui::ToQColor(fore, &pal);
    pal.setColor(QPalette::Window, b);
    pal.setColor(QPalette::Base, b);
    pal.setColor(QPalette::WindowText, f);
    pal.setColor(QPalette::Text, f);
    w->setPalette(pal);
    w->setAutoFillBackground(fuellen);
}

void fett(QWidget* w, bool on)
{
    QFont f = w->font();
    f.setBold(on);
    w->setFont(f);
}

}  // namespace

// The children must all exist before fullLayout, because apply places every one of them. The
// layout is called directly since a widget not yet shown gets its resize event later. The empty
// bag at the end loads the default for each stored property.
ucZRMKanInfo::ucZRMKanInfo(QWidget* parent) : QWidget(parent)
{
    setFont(schrift(QStringLiteral("Arial"), 12, false));
    txtInfoText_ = new QPlainTextEdit(this);
    txtInfoText_->setObjectName(QStringLiteral("txtInfoText"));
    txtInfoText_->setReadOnly(true);
    // The vertical scroll bar comes when the text needs more lines than the box shows (the box
    // grows to three lines); a text of one line fits the box of one line without it.
    txtInfoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtInfoText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInfoText_->document()->setDocumentMargin(0);
    txtInfoText_->setFrameStyle(QFrame::Box | QFrame::Plain);
    txtInfoText_->setLineWidth(1);
    txtInfoText_->setFont(schrift(QStringLiteral("Arial"), 12, true));
    auto knopf = [this](const char* name) {
        auto* b = new helmui::ucZRMButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->SetButtonFont(schrift(QStringLiteral("MS Sans Serif"), 8.25, false));
        b->SetFontSize(8);
        b->SetFontBold(false);
        b->SetBackcolor(helmui::kSysButtonFace);
        b->SetForecolor(helmui::kSysButtonText);
        b->SetText(QString::fromLatin1(name));
        return b;
    };
    pbBild1_ = knopf("pbBild1");
    pbBild2_ = knopf("pbBild2");
    pbButton_ = knopf("pbButton");
    pbButton_->hide();
    lblTitelInfoText_ = label(this, "lblTitelInfoText", QStringLiteral("--Info"), false, false);
    lblTitelUKWKanal_ = label(this, "lblTitelUKWKanal", QStringLiteral("--UKW-Kanal"), false, false);
    lblTitelTelefon_ = label(this, "lblTitelTelefon", QStringLiteral("--Telefon"), false, false);
    lblUKWKanal_ = label(this, "lblUKWKanal", {}, true, true);
    lblTelefon2_ = label(this, "lblTelefon2", {}, true, true);
    lblTelefon1_ = label(this, "lblTelefon1", {}, true, true);
    lblBezeichnung_ = label(this, "lblBezeichnung", {}, true, true);
    lblBezeichnung_->setFont(schrift(QStringLiteral("Arial"), 12, true));
    connect(pbBild1_, &helmui::ucZRMButton::Click, this, &ucZRMKanInfo::Bild1Click);
    connect(pbBild2_, &helmui::ucZRMButton::Click, this, &ucZRMKanInfo::Bild2Click);
    connect(pbButton_, &helmui::ucZRMButton::Click, this, &ucZRMKanInfo::ButtonClick);
    resize(KanInfoLayout::kDesignBreite / kTwipsProPixel, KanInfoLayout::kDesignHoehe / kTwipsProPixel);
    fullLayout();
    ReadProperties({});
}

// ---- layout ---------------------------------------------------------------------------------

void ucZRMKanInfo::syncButtonSizes()
{
    // Buttons in default mode hold their own size; the row works with what they have.
    layout_.buttonsFesteGroesse = pbBild1_->IsDefault();
    // The order must follow the layout's parts from Bild1 on, as Bild1 + i is the index. Sizes are
    // copied only from buttons in default mode; for the others the layout's own width and height
    // stay.
    const helmui::ucZRMButton* knoepfe[] = {pbBild1_, pbBild2_, pbButton_};
    for (int i = 0; i < 3; ++i) {
        auto& t = layout_.teil[static_cast<size_t>(KanInfoLayout::Bild1 + i)];
        if (knoepfe[i]->IsDefault()) {
            t.width = Px(knoepfe[i]->width());
            t.height = Px(knoepfe[i]->height());
        }
    }
}

// Order counts here: size and button sizes go in before Full computes, and the maximum height is
// read after it. A host that places something under the panel has to ask MaxHeight again after
// each change.
void ucZRMKanInfo::fullLayout()
{
    layout_.breite = Px(width());
    layout_.hoehe = Px(height());
    syncButtonSizes();
    layout_.Full();
    lngMaxHeight = layout_.MaxHeight();
    apply();
}

// Like fullLayout, but runs only the layout's button step, which is enough when just a button
// comes or goes.
void ucZRMKanInfo::arrangeButtons()
{
    // A hidden panel gets its resize event only when shown: take the size as it stands.
    layout_.breite = Px(width());
    layout_.hoehe = Px(height());
    syncButtonSizes();
    layout_.Buttons();
    lngMaxHeight = layout_.MaxHeight();
    apply();
}

void ucZRMKanInfo::apply()
{
    // Entry i is placed by layout part i, so this list must keep the order and number of the
    // KanInfoLayout parts. A missing entry would be a null pointer in the loop below.
    QWidget* w[KanInfoLayout::AnzahlTeile] = {lblBezeichnung_, lblTitelTelefon_, lblTelefon1_, lblTelefon2_,
                                             lblTitelUKWKanal_, lblUKWKanal_, lblTitelInfoText_, txtInfoText_,
                                             pbBild1_, pbBild2_, pbButton_};
    for (int i = 0; i < KanInfoLayout::AnzahlTeile; ++i) {
        const TwipRect& r = layout_.teil[static_cast<size_t>(i)];
        w[i]->setGeometry(r.left / kTwipsProPixel, r.top / kTwipsProPixel, r.width / kTwipsProPixel,
                          r.height / kTwipsProPixel);
    }
}

// Placing the children does not resize the panel itself, so this does not call itself again.
void ucZRMKanInfo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fullLayout();
}

// ---- visibility -----------------------------------------------------------------------------

bool ucZRMKanInfo::Visible_Bezeichnung() const { return !lblBezeichnung_->isHidden(); }
// The getter asks isHidden because isVisible would also be false while the host window is not
// shown. No layout flag changes here, so a hidden title box keeps its place.
void ucZRMKanInfo::SetVisible_Bezeichnung(bool on) { lblBezeichnung_->setVisible(on); }

// Both phone numbers share one title, which stays while either flag is set: switching the first
// off with the second on hides only the first box. The flag is set before the title test and the
// layout, as both read it.
void ucZRMKanInfo::SetVisible_Telefon1(bool on)
{
    layout_.visibleTelefon1 = on;
    lblTelefon1_->setVisible(on);
    lblTitelTelefon_->setVisible(layout_.visibleTelefon1 || layout_.visibleTelefon2);
    fullLayout();
}

void ucZRMKanInfo::SetVisible_Telefon2(bool on)
{
    layout_.visibleTelefon2 = on;
    lblTelefon2_->setVisible(on);
    lblTitelTelefon_->setVisible(layout_.visibleTelefon1 || layout_.visibleTelefon2);
    fullLayout();
}

// The channel has its own title, so box and title come and go together.
void ucZRMKanInfo::SetVisible_UKWKanal(bool on)
{
    layout_.visibleUKWKanal = on;
    lblUKWKanal_->setVisible(on);
    lblTitelUKWKanal_->setVisible(on);
    fullLayout();
}

void ucZRMKanInfo::SetVisible_InfoText(bool on)
{
    layout_.visibleInfoText = on;
    txtInfoText_->setVisible(on);
    lblTitelInfoText_->setVisible(on);
    fullLayout();
}

// The flag is held twice: the getter reads blnVisibleBild1, the layout its own copy. Both must
// change together.
void ucZRMKanInfo::SetVisible_Bild1(bool on)
{
    blnVisibleBild1 = layout_.visibleBild1 = on;
    pbBild1_->setVisible(on);
    arrangeButtons();
}

void ucZRMKanInfo::SetVisible_Bild2(bool on)
{
    blnVisibleBild2 = layout_.visibleBild2 = on;
    pbBild2_->setVisible(on);
    arrangeButtons();
}

void ucZRMKanInfo::SetVisible_Button(bool on)
{
    blnVisibleButton = layout_.visibleButton = on;
    pbButton_->setVisible(on);
    arrangeButtons();
}

// ---- texts ----------------------------------------------------------------------------------

QString ucZRMKanInfo::Text_Bezeichnung() const { return lblBezeichnung_->text(); }
// The blank rule does not apply here: an empty name leaves an empty box in place.
void ucZRMKanInfo::SetText_Bezeichnung(const QString& t) { lblBezeichnung_->setText(t); }
QString ucZRMKanInfo::Text_Telefon1() const { return lblTelefon1_->text(); }
QString ucZRMKanInfo::Text_Telefon2() const { return lblTelefon2_->text(); }
QString ucZRMKanInfo::Text_UKWKanal() const { return lblUKWKanal_->text(); }
QString ucZRMKanInfo::Text_InfoText() const { return txtInfoText_->toPlainText(); }

// A blank value such as two spaces hides the row but leaves the old text in the box, so
// Text_Telefon1 still returns it; Visible_Telefon1 tells whether the row is shown. Other text goes
// in untrimmed.
void ucZRMKanInfo::SetText_Telefon1(const QString& t)
{
    if (!blank(t))
        lblTelefon1_->setText(t);
    SetVisible_Telefon1(!blank(t));
}

void ucZRMKanInfo::SetText_Telefon2(const QString& t)
{
    if (!blank(t))
        lblTelefon2_->setText(t);
    SetVisible_Telefon2(!blank(t));
}

void ucZRMKanInfo::SetText_UKWKanal(const QString& t)
{
    if (!blank(t))
        lblUKWKanal_->setText(t);
    SetVisible_UKWKanal(!blank(t));
}

void ucZRMKanInfo::SetText_InfoText(const QString& t)
{
    if (!blank(t)) {
        // The length must reach the layout before SetVisible_InfoText below, which runs the full
        // layout. It counts UTF-16 units, line breaks included.
        layout_.SetInfoTextLaenge(static_cast<int>(t.size()));
        txtInfoText_->setPlainText(t);
    }
    SetVisible_InfoText(!blank(t));
}

QString ucZRMKanInfo::Caption_Telefon() const { return lblTitelTelefon_->text(); }
void ucZRMKanInfo::SetCaption_Telefon(const QString& t) { lblTitelTelefon_->setText(t); }
QString ucZRMKanInfo::Caption_UKWKanal() const { return lblTitelUKWKanal_->text(); }
void ucZRMKanInfo::SetCaption_UKWKanal(const QString& t) { lblTitelUKWKanal_->setText(t); }
QString ucZRMKanInfo::Caption_InfoText() const { return lblTitelInfoText_->text(); }
void ucZRMKanInfo::SetCaption_InfoText(const QString& t) { lblTitelInfoText_->setText(t); }
QString ucZRMKanInfo::Caption_Bild1() const { return pbBild1_->Text(); }
void ucZRMKanInfo::SetCaption_Bild1(const QString& t) { pbBild1_->SetText(t); }
QString ucZRMKanInfo::Caption_Bild2() const { return pbBild2_->Text(); }
void ucZRMKanInfo::SetCaption_Bild2(const QString& t) { pbBild2_->SetText(t); }
QString ucZRMKanInfo::Caption_Button() const { return pbButton_->Text(); }
void ucZRMKanInfo::SetCaption_Button(const QString& t) { pbButton_->SetText(t); }

// A theme pass puts the camera face back on both picture buttons, so a host's own picture has to
// be loaded after SetBackcolor, SetForecolor or FormatControls.
void ucZRMKanInfo::LoadPicture_Bild1(const QPixmap& pic) { pbBild1_->LoadPicture(pic); }
void ucZRMKanInfo::LoadPicture_Bild2(const QPixmap& pic) { pbBild2_->LoadPicture(pic); }
void ucZRMKanInfo::LoadPicture_Button(const QPixmap& pic) { pbButton_->LoadPicture(pic); }

// ---- colours and fonts ----------------------------------------------------------------------

void ucZRMKanInfo::SetBackcolor(OleColor c)
{
    back_ = c;
    farben(this, back_, fore_, true);
    // Runs after back_ is stored, since the labels and the text box take their background from it.
    FormatControls();
}

void ucZRMKanInfo::SetForecolor(OleColor c)
{
    // Reaches only the panel's own palette; the children get their text colours from the theme.
    fore_ = c;
    farben(this, back_, fore_, true);
    FormatControls();
}

void ucZRMKanInfo::SetFontBold(bool on)
{
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void ucZRMKanInfo::SetFontSize(int points)
{
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

bool ucZRMKanInfo::FormatControls()
{
    // Without a configuration object, theme 2 supplies the colours.
    const ZRM3Cfg::ColourTheme t = cfg_ ? ZRM3Cfg::ColourThemeOf(*cfg_) : ZRM3Cfg::ColourThemeFor(2);
    for (QLabel* l : {lblBezeichnung_, lblTitelTelefon_, lblTelefon1_, lblTelefon2_, lblTitelUKWKanal_,
                      lblUKWKanal_, lblTitelInfoText_}) {
        farben(l, back_, t.ButtonForeColor, false);
        fett(l, true);
    }
    farben(txtInfoText_, back_, t.LabelForeColor, true);
    // Fixes the text box at 12 points bold, whatever size and weight initControls gave it.
    QFont f = txtInfoText_->font();
    f.setPointSize(12);
    f.setBold(true);
    txtInfoText_->setFont(f);
    const QPixmap flaeche = clsZRM3Cfg::PictureByNumber(ZRM3Cfg::kButtonFacePicture);
    for (helmui::ucZRMButton* b : {pbBild1_, pbBild2_, pbButton_}) {
        if (b->TypeIdent() != QLatin1String("ZRMBUTTON"))
            continue;
        b->SetBackcolor(t.ButtonBackColor);
        b->SetForecolor(t.ButtonForeColor);
        b->SetFontBold(true);
        b->SetAppTyp(2);
        b->LoadPicture(flaeche);
        // From the next layout run on, syncButtonSizes takes this button's own size as fixed; no
        // layout is run here.
        b->SetIsDefault(true);
    }
    // Must follow the loop, which puts the plain face on the buttons: the camera then replaces it
    // on these two, and pbButton_ keeps the plain one.
    const QPixmap kamera = clsZRM3Cfg::PictureByNumber(kFlaecheBild);
    pbBild1_->LoadPicture(kamera);
    pbBild2_->LoadPicture(kamera);
    return true;
}

// ---- stored properties ----------------------------------------------------------------------

QStringList ucZRMKanInfo::PropertyKeys()
{
    // The keys must match the strings in ReadProperties and WriteProperties; a key spelt
    // differently there would read as missing and give the default.
    return {QStringLiteral("Font"),    QStringLiteral("Backcolor"), QStringLiteral("Forecolor"),
            QStringLiteral("Enabled"), QStringLiteral("FontBold"),  QStringLiteral("FontSize")};
}

void ucZRMKanInfo::ReadProperties(const QVariantMap& bag)
{
    const auto get = [&bag](const char* key, const QVariant& def) {
        const QVariant v = bag.value(QString::fromLatin1(key));
        return v.isValid() ? v : def;
    };
    const QFont ambient = parentWidget() ? parentWidget()->font() : font();
    const QVariant fv = get("Font", ambient);
    objFont = fv.canConvert<QFont>() ? fv.value<QFont>() : ambient;
    lblBezeichnung_->setText(QStringLiteral("???"));
    lblTelefon1_->clear();
    lblTelefon2_->clear();
    lblUKWKanal_->clear();
    bool ok = false;
    const qlonglong b = get("Backcolor", static_cast<qlonglong>(kVorgabeBack)).toLongLong(&ok);
    back_ = ok ? static_cast<OleColor>(b) : kVorgabeBack;
    const qlonglong f = get("Forecolor", 0).toLongLong(&ok);
    fore_ = ok ? static_cast<OleColor>(f) : 0;
    // Paints just the panel and runs no theme pass, so the theme's colours and pictures come only
    // with a later FormatControls.
    farben(this, back_, fore_, true);
    setEnabled(get("Enabled", true).toBool());
    blnFontBold = get("FontBold", false).toBool();
    const int size = get("FontSize", 12).toInt(&ok);
    intFontSize = ok ? size : 12;
    initControls();
}

QVariantMap ucZRMKanInfo::WriteProperties() const
{
    QVariantMap bag;
    // The font is compared with the parent's font at the time of writing, as that is also the
    // default on reading. Likewise a size of 12 is left out and 14 is stored.
    const QFont ambient = parentWidget() ? parentWidget()->font() : QFont();
    if (objFont != ambient)
        bag.insert(QStringLiteral("Font"), objFont);
    if (back_ != kVorgabeBack)
        bag.insert(QStringLiteral("Backcolor"), static_cast<qlonglong>(back_));
    if (fore_ != 0)
        bag.insert(QStringLiteral("Forecolor"), static_cast<qlonglong>(fore_));
    if (blnFontBold)
        bag.insert(QStringLiteral("FontBold"), true);
    if (intFontSize != 12)
        bag.insert(QStringLiteral("FontSize"), intFontSize);
    return bag;
}

void ucZRMKanInfo::initControls()
{
    // Sets flags only, without touching the widgets or running the layout. In the constructor they
    // agree with the buttons as built: pbButton_ hidden, the two picture buttons not.
    blnVisibleButton = layout_.visibleButton = false;
    blnVisibleBild1 = layout_.visibleBild1 = true;
    blnVisibleBild2 = layout_.visibleBild2 = true;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTelefon1_, lblTelefon2_, lblUKWKanal_, txtInfoText_}) {
        // Size and weight come from their own properties and win over the stored font: a 10 point
        // font with intFontSize 12 gives 12 points. The title box is not in the list and keeps its
        // bold font.
        QFont f = objFont;
        f.setPointSize(intFontSize);
        f.setBold(blnFontBold);
        f.setItalic(objFont.italic());
        w->setFont(f);
    }
    for (helmui::ucZRMButton* b : {pbBild1_, pbBild2_}) {
        b->SetFontSize(intFontSize);
        b->SetFontBold(blnFontBold);
    }
}

}  // namespace zrm3kanal
