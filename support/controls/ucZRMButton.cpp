/*
 * Passes the properties and events of a dialog button through to one inner fpBtn and decides the
 * control's size. Setters of stored properties apply the value, note its key and tell the host;
 * those that can alter the caption's width also rerun the size rule while the default size is on.
 * WriteProperties and ReadProperties turn the stored settings into a map and back. Calls that
 * select -1 leave that selection in place, and the colour and font calls count on it, since they
 * act on whatever cell is selected.
 */
#include "support/controls/ucZRMButton.h"

#include "support/controls/ButtonCellGrid.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace helmui {

ucZRMButton::ucZRMButton(QWidget* parent) : QWidget(parent)
{
    fpb_ = new fpBtn(this);
    fpb_->setFocusProxy(nullptr);
    // Focus given to this control lands on the inner button, so that key releases reach the KeyUp
    // handler below.
    setFocusProxy(fpb_);
    font_ = parent ? parent->font() : font();  // the container's font
    connect(fpb_, &fpBtn::Click, this, &ucZRMButton::Click);
    connect(fpb_, &fpBtn::MouseMove, this, &ucZRMButton::MouseMove);
    // The inner button raises no Click for keys, so the space key becomes one here. It is emitted
    // directly on this control, so a two-state button keeps its pressed state when clicked this
    // way.
    connect(fpb_, &fpBtn::KeyUp, this, [this](int keyCode, int shift) {
        if (keyCode == 32 && shift == 0)
            emit Click();
    });
    applyStyle();
    ReadProperties({});  // a new control shows the defaults
    changed_.clear();
}

// The set holds a key once however often it is set, but the signal goes out on each call, even
// when the value has not changed.
void ucZRMButton::markChanged(const QString& key)
{
    changed_.insert(key);
    emit PropertyChanged(key);
}

QString ucZRMButton::Text() const
{
    fpb_->SetCellIndex(-1);
    return fpb_->Text();
}

void ucZRMButton::SetText(const QString& text)
{
    fpb_->SetCellIndex(-1);
    fpb_->SetText(text);
    markChanged(QStringLiteral("Text"));
    // In default size the width follows the caption, so a new text has to be measured again.
    if (isDefault_)
        applyResizeRule();
}

OleColor ucZRMButton::Backcolor() const { return fpb_->BackColor(); }
void ucZRMButton::SetBackcolor(OleColor c)
{
    fpb_->SetBackColor(c);
    markChanged(QStringLiteral("Backcolor"));
}

OleColor ucZRMButton::Forecolor() const { return fpb_->ForeColor(); }
void ucZRMButton::SetForecolor(OleColor c)
{
    fpb_->SetForeColor(c);
    markChanged(QStringLiteral("Forecolor"));
}

bool ucZRMButton::Enabled() const { return fpb_->ButtonEnabled(); }
void ucZRMButton::SetEnabled(bool on)
{
    modZRMConst::SetButtonCellState(*fpb_, -1, on);
    markChanged(QStringLiteral("Enabled"));
}

bool ucZRMButton::FontBold() const { return fpb_->FontBold(); }
void ucZRMButton::SetFontBold(bool bold)
{
    fpb_->SetFontBold(bold);
    markChanged(QStringLiteral("FontBold"));
    if (isDefault_)
        applyResizeRule();
}

int ucZRMButton::FontSize() const
{
    // Under the default rounding mode a size of 10.5 reads back as 10 and 11.5 as 12.
    // WriteProperties stores the unrounded size.
    return static_cast<int>(std::nearbyint(fpb_->FontSize()));
}

void ucZRMButton::SetFontSize(int points)
{
    fpb_->SetFontSize(static_cast<float>(points));
    markChanged(QStringLiteral("FontSize"));
    if (isDefault_)
        applyResizeRule();
}

void ucZRMButton::SetTwoState(bool on)
{
    twoState_ = on;
    fpb_->SetCellIndex(-1);
    fpb_->SetTwoState(on);
    markChanged(QStringLiteral("TwoState"));
}

void ucZRMButton::SetIsDefault(bool on)
{
    isDefault_ = on;
    markChanged(QStringLiteral("IsDefault"));
    // Runs for both values: switching off has to lift the fixed size that switching on has set.
    applyResizeRule();
}

void ucZRMButton::SetAppTyp(int clientApp)
{
    clientApp_ = clientApp;
    applyStyle();
}

bool ucZRMButton::Value() const
{
    fpb_->SetCellIndex(-1);
    return fpb_->Value();
}

void ucZRMButton::SetValue(bool pressed)
{
    fpb_->SetCellIndex(-1);
    // Ignored outside two-state mode. A real change makes the inner button raise Click, which is
    // passed on, so handlers also run when code sets the value.
    if (twoState_)
        fpb_->SetValue(pressed);
}

void ucZRMButton::SetButtonFont(const QFont& f)
{
    font_ = f;
    fpb_->setFont(f);
    markChanged(QStringLiteral("Font"));
    if (isDefault_)
        applyResizeRule();
}

void ucZRMButton::LoadPicture(const QPixmap& pic)
{
    fpb_->SetCellIndex(-1);
    fpb_->SetPicture(pic);
}

void ucZRMButton::Format_Button(int lngPixWidth, int lngPixHeight, bool blnLoadPic,
                                const QPixmap& pic, bool blnSetText, const QString& strText)
{
    // The default size fixes minimum and maximum, and the resize calls below would be clamped to
    // it. With 200 and -1 the limits are lifted first, then the width becomes 200 and the height
    // stays.
    if (lngPixWidth != -1 || lngPixHeight != -1)
        SetIsDefault(false);
    if (lngPixWidth != -1)
        resize(std::max(lngPixWidth, 0), height());
    if (lngPixHeight != -1)
        resize(width(), std::max(lngPixHeight, 0));
    if (blnLoadPic)
        LoadPicture(pic);
    if (blnSetText)
        SetText(strText);
}

QStringList ucZRMButton::PropertyKeys()
{
    return {QStringLiteral("Font"),     QStringLiteral("Text"),     QStringLiteral("Backcolor"),
            QStringLiteral("Forecolor"), QStringLiteral("Enabled"), QStringLiteral("FontBold"),
            QStringLiteral("FontSize"), QStringLiteral("TwoState"), QStringLiteral("IsDefault")};
}

// The map sorts itself by key; PropertyKeys gives the listed order. The picture and the pressed
// state are not stored.
QVariantMap ucZRMButton::WriteProperties() const
{
    fpb_->SetCellIndex(-1);
    QVariantMap bag;
    bag.insert(QStringLiteral("Font"), font_);
    bag.insert(QStringLiteral("Text"), fpb_->Text());
    bag.insert(QStringLiteral("Backcolor"), static_cast<qlonglong>(fpb_->BackColor()));
    bag.insert(QStringLiteral("Forecolor"), static_cast<qlonglong>(fpb_->ForeColor()));
    bag.insert(QStringLiteral("Enabled"), fpb_->ButtonEnabled());
    bag.insert(QStringLiteral("FontBold"), fpb_->FontBold());
    bag.insert(QStringLiteral("FontSize"), static_cast<double>(fpb_->FontSize()));
    bag.insert(QStringLiteral("TwoState"), twoState_);
    bag.insert(QStringLiteral("IsDefault"), isDefault_);
    return bag;
}

// Sets the inner button and the fields directly instead of through the setters, so loading marks
// no key and sends no PropertyChanged.
void ucZRMButton::ReadProperties(const QVariantMap& bag)
{
    const auto get = [&bag](const char* key, const QVariant& def) {
        // A missing key or an invalid value yields the default. A value of the wrong type passes
        // here and is caught by the conversion checks below for font, colours and size.
        const QVariant v = bag.value(QString::fromLatin1(key));
        return v.isValid() ? v : def;
    };
    const QFont ambient = parentWidget() ? parentWidget()->font() : font();
    const QVariant fv = get("Font", ambient);
    font_ = fv.canConvert<QFont>() ? fv.value<QFont>() : ambient;
    fpb_->SetCellIndex(-1);
    fpb_->SetText(get("Text", QStringLiteral("?-?-?-?")).toString());
    fpb_->setFont(font_);
    bool ok = false;
    const qlonglong back = get("Backcolor", static_cast<qlonglong>(kSysWindow)).toLongLong(&ok);
    fpb_->SetBackColor(ok ? static_cast<OleColor>(back) : kSysWindow);
    const qlonglong fore = get("Forecolor", 0).toLongLong(&ok);
    fpb_->SetForeColor(ok ? static_cast<OleColor>(fore) : 0);
    fpb_->SetButtonEnabled(get("Enabled", true).toBool());
    fpb_->SetFontBold(get("FontBold", true).toBool());
    const double size = get("FontSize", 12.0).toDouble(&ok);
    fpb_->SetFontSize(ok ? static_cast<float>(size) : 12.0f);
    twoState_ = get("TwoState", false).toBool();
    fpb_->SetTwoState(twoState_);
    isDefault_ = get("IsDefault", false).toBool();
    applyResizeRule();
}

void ucZRMButton::applyStyle()
{
    fpb_->SetCellIndex(-1);
    fpb_->SetDrawStyle(clientApp_ == 1 ? 2 : 0);
    fpb_->SetBorderWidth(0);
    fpb_->SetThreeDAppearance(1);
    fpb_->SetThreeDWidth(-1);
}

// Adds the text width, the margins the face takes from the button and the free room. A 110 pixel
// text in a 120 pixel button with 112 pixels of room needs 110 + 8 + 10 = 128. The mnemonic flag
// keeps the marking ampersand out of the measure.
int ucZRMButton::CaptionWidth() const
{
    const fpBtn::Caption c = fpb_->CellCaption(-1);
    if (c.text.isEmpty())
        return 0;
    const int text = QFontMetrics(c.font).boundingRect(QRect(), Qt::TextShowMnemonic, c.text).width();
    return text + (fpb_->width() - c.room.width()) + 2 * kCaptionAir;
}

void ucZRMButton::applyResizeRule()
{
    if (isDefault_) {
        // The standard size, wider only where the caption would not fit in it.
        setFixedSize(std::max(kDefaultWidth, CaptionWidth() + (width() - contentsRect().width())), kDefaultHeight);
    } else {
        // Lifting the limits leaves the present size as it is until someone resizes the control.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Qt holds back the resize event of a hidden widget until it is shown, so the inner button is
    // fitted here at once; CaptionWidth reads its width.
    fpb_->setGeometry(contentsRect());
}

void ucZRMButton::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange && isDefault_)
        applyResizeRule();
}

void ucZRMButton::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fpb_->setGeometry(contentsRect());
}

}  // namespace helmui
