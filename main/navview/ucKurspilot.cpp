/*
 * Draws a column of boxed text fields and a cross-track bar, and fills them from values that
 * callers push in. The constructor creates every box and label under a fixed name, and the other
 * methods find them again by that name. Geometry is split: widthLayout sets the horizontal places
 * on each resize, StandardLayout sets the vertical ones and also clears texts and section flags.
 * Most setters for live values do nothing while the widget is disabled, so it keeps its last
 * contents until it is enabled again. KurspilotEinrichten must run its steps in order, since
 * StandardLayout wipes the captions that are set after it.
 */
#include "main/navview/ucKurspilot.h"

#include "support/controls/TextRaum.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "support/FormatWithDot.h"
#include "support/controls/PictureBox.h"
#include "support/modZRMConst.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTime>

#include <cmath>
#include <stdexcept>

namespace helmnav {

namespace kurspilot {

// Formats with a point first and then swaps the point for the locale's decimal mark, so 5.3 with
// pattern "0.0" reads "5,3" under a German locale.
QString Number(double value, const QString& pattern)
{
    QString s = modZRMConst::FormatWithDot(value, pattern);
    const QString mark = QLocale().decimalPoint();
    if (mark != QLatin1String("."))
        s.replace(QLatin1Char('.'), mark);
    return s;
}

QString AblageText(double metres)
{
    if (std::abs(metres) > 1000.0)
        return QStringLiteral("------");
    return std::abs(metres) > 1.0 ? Number(metres, QStringLiteral("0")) + QStringLiteral(" m")
                                  : Number(metres, QStringLiteral("0.00")) + QStringLiteral(" m");
}

// Maps a cross-track distance to a pixel column in a box of width b. With b = 120 and a half range
// of 50, 0 m gives 59, 50 m gives 117 and -50 m gives 1, so the full range stays just inside the
// box. The result is not clamped: larger distances give columns outside it. On false, x is left
// untouched.
bool BarX(double b, double halfRange, double metres, double& x)
{
    // A zero half range would divide by zero, and a distance that is not finite would give no
    // usable column.
    if (halfRange == 0.0 || !std::isfinite(metres))
        return false;
    x = (b - 4.0) / (2.0 * halfRange) * metres + b / 2.0 - 1.0;
    return true;
}

// Brings a time to two-digit hours without seconds: "7:05" becomes "07:05", and "12:30:59" becomes
// "12:30", cut and not rounded. Text that matches none of the formats, such as a placeholder,
// comes back unchanged.
QString TimeText(const QString& text)
{
    for (const char* f : {"H:mm", "H:mm:ss", "HH:mm", "HH:mm:ss"}) {
        const QTime t = QTime::fromString(text.trimmed(), QString::fromLatin1(f));
        if (t.isValid())
            return t.toString(QStringLiteral("HH:mm"));
    }
    return text;
}

}  // namespace kurspilot

namespace {

// The type of the instrument's labels.
QFont Schrift()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// Text colour for the date, the time and the GPS status while they are marked as not valid.
const QColor kGrey(100, 100, 100);
// Number of sections with a show flag. It bounds the index in setFeldanzeige and must match the
// list of section boxes.
constexpr int kSections = 7;

// The 25 value labels drawn in the theme's label colour.
const char* const kValueLabels[] = {
    "lblBreiteTitel", "lblLaengeTitel", "lblBreite", "lblLaenge", "lblKueg",   "lblVueg",
    "lblKanal",       "lblAmtlkm",      "lblVmax",   "lblTiefe",  "lblVMG",    "lblDTK",
    "lblBRG",         "lblWPName(0)",   "lblWPName(1)", "lblWPDist", "lblWPZeit", "lblWPETA",
    "lblRDist",       "lblRZeit",       "lblRETA",   "lblSKK",    "lblValue",  "lblRName(0)",
    "lblRName(1)"};

// Labels whose caption StandardLayout keeps.
const char* const kKeptCaptions[] = {"lblBreiteTitel", "lblLaengeTitel", "lblKanal",
                                     "lblAmtlkmTitel", "lblVmaxTitel",   "lblTiefeTitel",
                                     "lblBB",          "lblSB",          "lblScaleMin",
                                     "lblScaleMax",    "lblKuegTitel",   "lblVuegTitel"};

// Links a field name used by callers to the one or two labels that show it. A null second entry
// means that the field has a single label.
struct ToolTipEntry {
    const char* field;
    const char* labels[2];
};
const ToolTipEntry kToolTips[] = {
    {"Breite", {"lblBreiteTitel", "lblBreite"}}, {"Laenge", {"lblLaengeTitel", "lblLaenge"}},
    {"Datum", {"lblDatum", nullptr}},            {"Uhrzeit", {"lblZeit", nullptr}},
    {"Geschw", {"lblVuegTitel", "lblVueg"}},     {"Kurs", {"lblKuegTitel", "lblKueg"}},
    {"SKK", {"lblSKKTitel", "lblSKK"}},          {"VMG", {"lblVMGTitel", "lblVMG"}},
    {"DTK", {"lblDTKTitel", "lblDTK"}},          {"BRG", {"lblBRGTitel", "lblBRG"}},
    {"BB", {"lblBB", nullptr}},                  {"SB", {"lblSB", nullptr}},
    {"WPDist", {"lblWPDistTitel", "lblWPDist"}}, {"WPZeit", {"lblWPZeitTitel", "lblWPZeit"}},
    {"GPS", {"lblGPSStatus", "lblGPSStatusTitel"}}, {"WPETA", {"lblWPETATitel", "lblWPETA"}},
    {"RDist", {"lblRDistTitel", "lblRDist"}},    {"RZeit", {"lblRZeitTitel", "lblRZeit"}},
    {"RETA", {"lblRETATitel", "lblRETA"}},
};

// The position in this list is the index that setFeldanzeige takes. pbKISInfo is absent because it
// has no flag of its own: it takes the place of entry 3, pbSoll, when the inland display is on.
const char* const kSectionBoxes[kSections] = {"pbGPS", "pbZeit", "pbPosition", "pbSoll",
                                              "pbSKK", "pbWP",   "pbRoute"};

QString S(const char* s) { return QString::fromLatin1(s); }

}  // namespace

// Builds boxes first, then labels, then alignment, because each step looks up by name what the one
// before it registered. Qt's parent relation owns all of these widgets; the maps only point to
// them.
ucKurspilot::ucKurspilot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ucKurspilot"));
    const auto makeBox = [this](const char* name, QWidget* parent, bool border) {
        auto* b = new helmui::PictureBox(parent);
        b->setObjectName(S(name));
        b->setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
        b->setLineWidth(border ? 1 : 0);
        boxes_[S(name)] = b;
        return b;
    };
    for (const char* name : {"pbGPS", "pbZeit", "pbPosition", "pbSoll", "pbKISInfo", "pbSKK",
                             "pbWP", "pbRoute"})
        makeBox(name, this, true);
    // Created after the loop since its parent, pbSKK, must already exist. It has no border, so its
    // labels need no offset.
    pbAblage_ = makeBox("pbAblage", box(QStringLiteral("pbSKK")), false);

    const auto in = [this](const char* b, std::initializer_list<const char*> names) {
        for (const char* n : names)
            makeLabel(box(S(b)), S(n));
    };
    in("pbGPS", {"lblGPSStatusTitel", "lblGPSStatus"});
    in("pbZeit", {"lblDatum", "lblZeit"});
    in("pbPosition", {"lblBreiteTitel", "lblBreite", "lblLaengeTitel", "lblLaenge",
                      "lblKuegTitel", "lblKueg", "lblVuegTitel", "lblVueg"});
    in("pbSoll", {"lblVMGTitel", "lblVMG", "lblDTKTitel", "lblDTK", "lblBRGTitel", "lblBRG"});
    in("pbKISInfo", {"lblKanal", "lblAmtlkmTitel", "lblAmtlkm", "lblVmaxTitel", "lblVmax",
                     "lblTiefeTitel", "lblTiefe"});
    in("pbWP", {"lblWegpunkt", "lblWPName(0)", "lblWPName(1)", "lblWPDistTitel", "lblWPDist",
                "lblWPZeitTitel", "lblWPZeit", "lblWPETATitel", "lblWPETA"});
    in("pbRoute", {"lblRoute", "lblRName(0)", "lblRName(1)", "lblRDistTitel", "lblRDist",
                   "lblRZeitTitel", "lblRZeit", "lblRETATitel", "lblRETA"});
    in("pbAblage", {"lblSKKTitel", "lblSKK", "lblBB", "lblValue", "lblSB", "lblScaleMin",
                    "lblScaleMax"});
    label(QStringLiteral("lblKanal"))->setWordWrap(true);
    label(QStringLiteral("lblBB"))->setText(QStringLiteral("BB"));
    label(QStringLiteral("lblSB"))->setText(QStringLiteral("SB"));

    // Replaces the left alignment that makeLabel gives every label. Right-aligned values can share
    // a row with a left-aligned caption that spans the same width.
    const auto align = [this](Qt::Alignment a, std::initializer_list<const char*> names) {
        for (const char* n : names)
            label(S(n))->setAlignment(a | Qt::AlignVCenter);
    };
    align(Qt::AlignHCenter, {"lblGPSStatus", "lblDatum", "lblZeit", "lblValue"});
    align(Qt::AlignRight, {"lblBreite", "lblLaenge", "lblKueg", "lblVueg", "lblVMG", "lblDTK",
                           "lblBRG", "lblSKK", "lblSB", "lblScaleMax"});

    // The bar is a plain frame painted by its background. Without the automatic fill the red
    // Window colour would not be drawn.
    lineAblage_ = new QFrame(pbAblage_);
    lineAblage_->setObjectName(QStringLiteral("lineAblage"));
    lineAblage_->setAutoFillBackground(true);
    QPalette red = lineAblage_->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    lineAblage_->setPalette(red);

    setGPSTitel(QString());
    resize(150, 600);
    // Called directly because Qt holds back the resize event of a widget that is not yet visible,
    // and the labels need their places now.
    widthLayout();
    StandardLayout();
}

// Creates a label and registers it under its name. The background is see-through, so the box's
// colour or picture shows behind the text and overlapping labels do not cover each other.
QLabel* ucKurspilot::makeLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    l->setFont(Schrift());
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labels_[name] = l;
    return l;
}

// Gives null for an unknown name. Most callers use the result without a check, so a name used
// anywhere in this class must be one that the constructor created.
QLabel* ucKurspilot::label(const QString& name) const
{
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

QFrame* ucKurspilot::box(const QString& name) const
{
    const auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Uses fixed default colours until a config is set, which is the case while the constructor runs.
QColor ucKurspilot::labelFore() const
{
    return cfg_ ? helmui::ToQColor(ZRM3Cfg::LabelForeColor(*cfg_)) : QColor(0, 13, 132);
}

QColor ucKurspilot::formBack() const
{
    return cfg_ ? helmui::ToQColor(ZRM3Cfg::FormBackcolor(*cfg_)) : QColor(136, 161, 212);
}

// WindowText is the palette role in which a label draws its text. The palette is copied and
// changed in this one role, so the rest stays as it was.
void ucKurspilot::setColour(QLabel* l, const QColor& c)
{
    if (!l)
        return;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

void ucKurspilot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    widthLayout();
}

// Places a label of its box: the box's border is outside the coordinates of the tables.
void ucKurspilot::place(const QString& name, int top, int left, int width, int height)
{
    QLabel* l = label(name);
    if (!l)
        return;
    // The frame width is 1 in the bordered boxes and 0 in pbAblage, so row 20 of a bordered box
    // starts at y 21.
    const int border = qobject_cast<QFrame*>(l->parentWidget())
                           ? static_cast<QFrame*>(l->parentWidget())->frameWidth()
                           : 0;
    l->setGeometry(border + left, border + top, width, height);
}

// Sets left edges and widths from the current width and keeps each box's top and height. The boxes
// placed from the bottom therefore move with a new height only when StandardLayout runs again.
void ucKurspilot::widthLayout()
{
    const int w = width();
    for (auto& [name, b] : boxes_) {
        if (b != pbAblage_)
            b->setGeometry(0, b->y(), w, b->height());
    }
    const int W = w - 2;   // inner width of a box with a single border
    // Centred in pbSKK with its own fixed width, which is why the bar's scale does not depend on
    // the width of the panel.
    pbAblage_->setGeometry((W - kBarBoxWidth) / 2, 0, kBarBoxWidth, pbAblage_->height());

    place(QStringLiteral("lblGPSStatusTitel"), 0, 0, W);
    place(QStringLiteral("lblGPSStatus"), 0, 0, W - 2);
    place(QStringLiteral("lblDatum"), 0, 0, W);
    place(QStringLiteral("lblZeit"), 20, 0, W);
    const char* rows[][2] = {{"lblBreiteTitel", "lblBreite"}, {"lblLaengeTitel", "lblLaenge"},
                             {"lblKuegTitel", "lblKueg"},     {"lblVuegTitel", "lblVueg"}};
    for (int i = 0; i < 4; ++i) {
        // Caption and value get the same row and nearly the same rectangle. They stay apart only
        // through their left and right alignment.
        place(S(rows[i][0]), 20 * i, i < 2 ? 2 : 0, W);
        place(S(rows[i][1]), 20 * i, 2, W);
    }
    const char* soll[][2] = {{"lblVMGTitel", "lblVMG"}, {"lblDTKTitel", "lblDTK"},
                             {"lblBRGTitel", "lblBRG"}};
    // The value starts at a third of the width: at width 150, W is 148, so it runs from 49 for 96
    // pixels.
    for (int i = 0; i < 3; ++i) {
        place(S(soll[i][0]), 20 * i, 2, W);
        place(S(soll[i][1]), 20 * i, W / 3, 2 * W / 3 - 2);
    }
    place(QStringLiteral("lblKanal"), 0, 2, W, 45);
    const char* kis[][2] = {{"lblAmtlkmTitel", "lblAmtlkm"}, {"lblVmaxTitel", "lblVmax"},
                            {"lblTiefeTitel", "lblTiefe"}};
    for (int i = 0; i < 3; ++i) {
        // The rows start at 48, below the channel name, which takes 45 pixels so that it can wrap.
        place(S(kis[i][0]), 48 + 16 * i, 2, W, 15);
        place(S(kis[i][1]), 48 + 16 * i, W / 2, W / 2, i == 0 ? 15 : 16);
    }
    // Both sections have the same layout, so the label names are put together from the prefix, for
    // example "lblWPDistTitel" and "lblRDistTitel". The three rows lie at 60, 80 and 100.
    for (const char* p : {"WP", "R"}) {
        const QString pre = S(p);
        const bool wp = pre == QLatin1String("WP");
        place(wp ? QStringLiteral("lblWegpunkt") : QStringLiteral("lblRoute"), 0, 2, W);
        const QString nameLabel = wp ? QStringLiteral("lblWPName(%1)") : QStringLiteral("lblRName(%1)");
        place(nameLabel.arg(0), 20, 2, W);
        place(nameLabel.arg(1), 40, 2, W);
        int top = 60;
        for (const char* f : {"Dist", "Zeit", "ETA"}) {
            place(QStringLiteral("lbl") + pre + S(f) + QStringLiteral("Titel"), top, 2, W);
            place(QStringLiteral("lbl") + pre + S(f), top, W / 3, 2 * W / 3);
            top += 20;
        }
    }
    // These labels are children of pbAblage, so they are measured by its width and not by that of
    // the panel.
    const int B = kBarBoxWidth;
    place(QStringLiteral("lblSKKTitel"), 0, 2, B);
    place(QStringLiteral("lblSKK"), 0, B / 3, 2 * B / 3);
    place(QStringLiteral("lblBB"), 20, 2, B / 3);
    // The cross-track value centred between "BB" and "SB" as wide as the room between them,
    // so that "-1000 m" and "-0.35 m" show whole.
    place(QStringLiteral("lblValue"), 20, B / 5, B - 2 * (B / 5));
    place(QStringLiteral("lblSB"), 20, 2 * B / 3, B / 3);
    place(QStringLiteral("lblScaleMin"), 60, 2, B);
    place(QStringLiteral("lblScaleMax"), 60, 2, B - 4);
    // Every width layout puts the bar back in the middle, where it stays until the next setAblage
    // moves it.
    barX_ = B / 2.0;
    placeBar();
}

void ucKurspilot::placeBar()
{
    // A 3-pixel red line from y 40 to 60 centred on x.
    lineAblage_->setGeometry(static_cast<int>(std::lround(barX_)) - 1, kBarTop, 3, kBarHeight + 1);
}

// Puts the widget in its starting state: colours from the config, vertical places, all section
// flags off and most texts empty. Captions set before this call are lost unless they are in the
// kept list. It does not show or hide anything itself; the cleared flags take effect at the next
// UpdateAnzeige.
void ucKurspilot::StandardLayout()
{
    const QColor back = formBack();
    // The cast holds because makeBox is the only place that fills the map, and it creates picture
    // boxes.
    for (auto& [name, b] : boxes_)
        static_cast<helmui::PictureBox*>(b)->SetBackColor(helmui::RGB(back.red(), back.green(), back.blue()));
    for (const char* n : kValueLabels)
        setColour(label(S(n)), labelFore());

    const int H = height();
    const auto sized = [this](const char* name, int top, int h) {
        QFrame* b = box(S(name));
        b->setGeometry(b->x(), top, b->width(), h);
    };
    // Each box starts one pixel below the one before: 0 + 21 + 1 gives 22, 22 + 41 + 1 gives 64,
    // and so on down to pbSKK at 208.
    sized("pbGPS", 0, 21);
    sized("pbZeit", 22, 41);
    sized("pbPosition", 64, 81);
    sized("pbSoll", 146, 61);
    sized("pbKISInfo", 146, 101);
    sized("pbSKK", 208, 81);
    sized("pbAblage", 0, kBarBoxHeight);
    // The last two boxes hang from the bottom edge. At height 600 pbRoute starts at 478 and pbWP
    // at 356, clear of pbSKK, which ends at 289.
    sized("pbRoute", H - 121 - 1, 121);
    sized("pbWP", H - 121 - 1 - 121 - 1, 121);
    // The inland box lies over the upper rows of section 4.
    box(QStringLiteral("pbKISInfo"))->raise();

    flags_.fill(false);
    for (auto& [name, l] : labels_) {
        bool keep = false;
        for (const char* k : kKeptCaptions)
            keep = keep || name == QLatin1String(k);
        if (!keep)
            l->clear();
    }
    label(QStringLiteral("lblKuegTitel"))->setText(QStringLiteral("KüG"));
    label(QStringLiteral("lblVuegTitel"))->setText(QStringLiteral("VüG"));
    // Smaller type for the inland box, whose value rows are only 15 or 16 pixels high instead of
    // 20.
    for (const char* n : {"lblKanal", "lblAmtlkmTitel", "lblAmtlkm", "lblVmaxTitel", "lblVmax",
                          "lblTiefeTitel", "lblTiefe"}) {
        QFont f = label(S(n))->font();
        f.setPointSize(10);
        label(S(n))->setFont(f);
    }
}

// The flag keeps the last state that was handled, so an event that brings no real change sends no
// signal.
void ucKurspilot::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || isEnabled() == enabledFlag_)
        return;
    // Set before the signal goes out: the setters and UpdateAnzeige test this flag, so a receiver
    // of OnEnable can already fill fields. Sections are then shown according to flags that may
    // have changed while disabled.
    enabledFlag_ = isEnabled();
    if (enabledFlag_) {
        emit OnEnable();
        UpdateAnzeige();
    } else {
        emit OnDisable();
    }
}

// Only stores the flag; the boxes change at the next UpdateAnzeige. Switching off also replaces
// the old channel values by dashes, so they do not reappear later.
void ucKurspilot::setVisibleKanalInfo(bool value)
{
    visibleKanalInfo_ = value;
    if (!value)
        setValidKanalInfo(false);
}

void ucKurspilot::SetSKKPic(const QPixmap& picture)
{
    // The picture is the coloured scale of the bar: its lower half (the band with the ticks;
    // the upper half repeats the words "BB" and "SB" of the labels) is stretched over the bar's
    // rows, across the whole box, so that the ticks meet the bar's ends and no text of the box
    // lies on the colours.
    if (picture.isNull()) {
        pbAblage_->SetPicture(QPixmap());
        return;
    }
    QPixmap hintergrund(kBarBoxWidth, kBarBoxHeight);
    hintergrund.fill(Qt::transparent);
    QPainter p(&hintergrund);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // With an odd height the extra row goes to the lower half: 41 rows split into 20 skipped and
    // 21 drawn.
    const int oben = picture.height() / 2;
    p.drawPixmap(QRect(0, kBarTop, kBarBoxWidth, kBarHeight),
                 picture, QRect(0, oben, picture.width(), picture.height() - oben));
    // The painter must let go of the pixmap before it is handed on.
    p.end();
    pbAblage_->SetPicture(hintergrund);
}

// Sets the same text on caption and value. A field that is not in the table is ignored without an
// error.
void ucKurspilot::setToolTipFor(const QString& field, const QString& strToolTip)
{
    for (const ToolTipEntry& e : kToolTips) {
        if (field != QLatin1String(e.field))
            continue;
        for (const char* n : e.labels)
            if (n)
                label(S(n))->setToolTip(strToolTip);
    }
}

// The section titles can be set while the widget is disabled, unlike the row captions of
// setRouteBeschr and setWPBeschr.
void ucKurspilot::setRouteTitel(const QString& strTitel)
{
    label(QStringLiteral("lblRoute"))->setText(strTitel);
}

void ucKurspilot::setWegpunktTitel(const QString& strTitel)
{
    label(QStringLiteral("lblWegpunkt"))->setText(strTitel);
}

// Spreads a text over three labels, one line each, split at CR LF. Missing lines leave their
// labels as they were, and lines after the third are dropped. An empty text counts as one empty
// line and clears the first label.
void ucKurspilot::setLines(const QString& text, const std::array<const char*, 3>& names)
{
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < 3 && i < lines.size(); ++i)
        label(S(names[static_cast<size_t>(i)]))->setText(lines[i]);
}

void ucKurspilot::setSollTitel(const QString& text)
{
    setLines(text, {"lblVMGTitel", "lblDTKTitel", "lblBRGTitel"});
}

void ucKurspilot::setSKKTitel(const QString& text)
{
    label(QStringLiteral("lblSKKTitel"))->setText(text);
}

void ucKurspilot::setGPSTitel(const QString& strGPSTitel)
{
    if (QLabel* l = label(QStringLiteral("lblGPSStatusTitel")))
        l->setText(strGPSTitel);
}

void ucKurspilot::setKanalInfoBeschr(const QString& text)
{
    setLines(text, {"lblAmtlkmTitel", "lblVmaxTitel", "lblTiefeTitel"});
}

// Gives a message in place of a number at or beyond either bound. The bounds themselves count as
// outside: with 0 and 1000, a depth of 0 gives text 114 and 1000 gives text 113. Without a config
// the text is a marker that names the missing ID.
QString ucKurspilot::limited(double value, double lower, double upper, const QString& pattern) const
{
    const auto text = [this](qint32 id) {
        return cfg_ ? cfg_->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("ucKurspilot"), id,
                                           QStringLiteral("x?x"))
                    : QStringLiteral("?? ID=%1 ??").arg(id);
    };
    if (value >= upper)
        return text(113);
    if (value <= lower)
        return text(114);
    if (pattern.isEmpty())
        return QString::number(value);
    // The pattern's number part is the leading "0.0"; the rest is its unit.
    const int unit = pattern.indexOf(QLatin1Char(' '));
    // For "0.0 km/h" the split is at position 3, so 12.34 becomes "12.3" plus " km/h". The split
    // relies on a space in the pattern, and it keeps the decimal mark replacement away from the
    // unit.
    return kurspilot::Number(value, pattern.left(unit)) + pattern.mid(unit);
}

void ucKurspilot::KanalInfo(const QString& name, double dblAmtlKM, double dblVMax, bool blnVZull,
                            double depth)
{
    if (!enabledFlag_)
        return;
    label(QStringLiteral("lblKanal"))->setText(name);
    QLabel* km = label(QStringLiteral("lblAmtlkm"));
    km->setText(kurspilot::Number(dblAmtlKM, QStringLiteral("0.0")) + QStringLiteral(" km"));
    QLabel* vmax = label(QStringLiteral("lblVmax"));
    // The normal colour is copied from the neighbouring label, which keeps the theme colour, so
    // red disappears again once blnVZull is true.
    setColour(vmax, blnVZull ? km->palette().color(QPalette::WindowText) : QColor(255, 0, 0));
    vmax->setText(limited(dblVMax, 0.0, 1000.0, QStringLiteral("0.0 km/h")));
    label(QStringLiteral("lblTiefe"))->setText(limited(depth, 0.0, 1000.0, QStringLiteral("0.0 m")));
}

void ucKurspilot::setRouteBeschr(const QString& text)
{
    if (enabledFlag_)
        setLines(text, {"lblRDistTitel", "lblRZeitTitel", "lblRETATitel"});
}

void ucKurspilot::setWPBeschr(const QString& text)
{
    if (enabledFlag_)
        setLines(text, {"lblWPDistTitel", "lblWPZeitTitel", "lblWPETATitel"});
}

// The flag is stored even while the widget is disabled and is applied when it is enabled. An index
// outside 0 to 6 throws before anything changes.
void ucKurspilot::setFeldanzeige(int index, bool value)
{
    if (index < 0 || index >= kSections)
        throw std::out_of_range("Feldanzeige");
    flags_[static_cast<size_t>(index)] = value;
    if (enabledFlag_)
        UpdateAnzeige();
}

// The inland box appears only when both of its flags are set, and then pbSoll is hidden whatever
// its own flag says. That flag is not changed, so pbSoll returns when the inland display ends.
void ucKurspilot::UpdateAnzeige()
{
    if (!enabledFlag_)
        return;
    const bool inland = visibleKanalInfo_ && anzeigeKanalInfo_;
    for (int i = 0; i < kSections; ++i) {
        QFrame* b = box(S(kSectionBoxes[i]));
        b->setVisible(i == 3 ? flags_[3] && !inland : flags_[static_cast<size_t>(i)]);
    }
    box(QStringLiteral("pbKISInfo"))->setVisible(inland);
}

// Marking the time as not valid shows the computer's clock in grey, once per call. Marking it
// valid only restores the colour; the text stays until setZeit brings a new one.
void ucKurspilot::setValidZeit(bool valid)
{
    if (!enabledFlag_)
        return;
    QLabel* d = label(QStringLiteral("lblDatum"));
    QLabel* z = label(QStringLiteral("lblZeit"));
    if (valid) {
        setColour(d, labelFore());
        setColour(z, labelFore());
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    d->setText(now.toString(QStringLiteral("dd.MM.yyyy")));
    z->setText(now.toString(QStringLiteral("HH:mm:ss")));
    setColour(d, kGrey);
    setColour(z, kGrey);
}

void ucKurspilot::setValidGPS(bool valid)
{
    if (!enabledFlag_)
        return;
    for (const char* n : {"lblGPSStatus", "lblGPSStatusTitel"})
        setColour(label(S(n)), valid ? labelFore() : kGrey);
}

void ucKurspilot::setZeit(const QDateTime& t)
{
    if (!enabledFlag_)
        return;
    QLabel* d = label(QStringLiteral("lblDatum"));
    QLabel* z = label(QStringLiteral("lblZeit"));
    setColour(d, labelFore());
    setColour(z, labelFore());
    d->setText(t.toString(QStringLiteral("dd.MM.yyyy")));
    z->setText(t.toString(QStringLiteral("HH:mm:ss")));
    // Painted at once and not at the next turn of the event loop, so the clock stays current even
    // if the caller goes on working.
    d->repaint();
    z->repaint();
}

void ucKurspilot::setGPSStatus(const QString& text)
{
    if (enabledFlag_)
        label(QStringLiteral("lblGPSStatus"))->setText(text.isEmpty() ? QStringLiteral("----") : text);
}

// Only false has an effect, since Position overwrites all four labels anyway. The captions are
// emptied too, because they hold the first character of the coordinate.
void ucKurspilot::setValidPosition(bool valid)
{
    if (!enabledFlag_ || valid)
        return;
    const QString dashes = QStringLiteral("- ").repeated(10);
    label(QStringLiteral("lblBreiteTitel"))->clear();
    label(QStringLiteral("lblLaengeTitel"))->clear();
    label(QStringLiteral("lblBreite"))->setText(dashes);
    label(QStringLiteral("lblLaenge"))->setText(dashes);
}

void ucKurspilot::setValidKanalInfo(bool valid)
{
    if (!enabledFlag_ || valid)
        return;
    label(QStringLiteral("lblKanal"))->setText(QStringLiteral("- ").repeated(18));
    for (const char* n : {"lblAmtlkm", "lblVmax", "lblTiefe"})
        label(S(n))->setText(QStringLiteral("- ").repeated(5));
}

// The first character of each formatted coordinate goes to the left label and the rest to the
// right-aligned one. The added space keeps the text off the box's edge.
void ucKurspilot::Position(double dblGeoX, double dblGeoY, qint16 intGeoPosTyp)
{
    if (!enabledFlag_)
        return;
    const QString n = modZRMConst::FormatNorthing(dblGeoY, intGeoPosTyp);
    const QString e = modZRMConst::FormatEasting(dblGeoX, intGeoPosTyp);
    label(QStringLiteral("lblBreiteTitel"))->setText(n.left(1));
    label(QStringLiteral("lblBreite"))->setText(n.mid(1) + QLatin1Char(' '));
    label(QStringLiteral("lblLaengeTitel"))->setText(e.left(1));
    label(QStringLiteral("lblLaenge"))->setText(e.mid(1) + QLatin1Char(' '));
}

void ucKurspilot::setValidKurs(bool valid)
{
    if (!enabledFlag_ || valid)
        return;
    label(QStringLiteral("lblKueg"))->clear();
    label(QStringLiteral("lblVueg"))->clear();
}

void ucKurspilot::Kurs(double kueg, double vueg, const QString& strVUnit)
{
    if (!enabledFlag_)
        return;
    label(QStringLiteral("lblKueg"))->setText(kurspilot::Number(kueg, QStringLiteral("0")) + QStringLiteral("° "));
    label(QStringLiteral("lblVueg"))->setText(kurspilot::Number(vueg, QStringLiteral("0.0")) + QLatin1Char(' ')
                                               + strVUnit + QLatin1Char(' '));
}

void ucKurspilot::Soll(double dblVmg, double dblDTK, double dblBRG, const QString& unit)
{
    if (!enabledFlag_)
        return;
    label(QStringLiteral("lblVMG"))->setText(kurspilot::Number(dblVmg, QStringLiteral("0.0")) + QLatin1Char(' ') + unit);
    label(QStringLiteral("lblDTK"))->setText(kurspilot::Number(dblDTK, QStringLiteral("0.0")) + QStringLiteral("°"));
    label(QStringLiteral("lblBRG"))->setText(kurspilot::Number(dblBRG, QStringLiteral("0.0")) + QStringLiteral("°"));
}

// Hides the labels and keeps their text, so the last value is back as soon as they are shown
// again.
void ucKurspilot::setValidSKK(bool visible)
{
    if (!enabledFlag_)
        return;
    label(QStringLiteral("lblSKK"))->setVisible(visible);
    label(QStringLiteral("lblSKKTitel"))->setVisible(visible);
}

void ucKurspilot::SKK(double dblSKK, const QString& strRicht)
{
    if (enabledFlag_)
        label(QStringLiteral("lblSKK"))->setText(strRicht + QStringLiteral("  ")
                                                  + kurspilot::Number(dblSKK, QStringLiteral("0")) + QStringLiteral("°"));
}

// Shows or hides the title, both name lines and the distance row of one section, with names built
// from the prefix "WP" or "R" as in widthLayout.
void ucKurspilot::showSection(const char* prefix, bool visible)
{
    const QString p = S(prefix);
    const bool wp = p == QLatin1String("WP");
    const QString names[] = {wp ? QStringLiteral("lblWegpunkt") : QStringLiteral("lblRoute"),
                             wp ? QStringLiteral("lblWPName(0)") : QStringLiteral("lblRName(0)"),
                             wp ? QStringLiteral("lblWPName(1)") : QStringLiteral("lblRName(1)"),
                             QStringLiteral("lbl") + p + QStringLiteral("DistTitel"),
                             QStringLiteral("lbl") + p + QStringLiteral("Dist")};
    for (const QString& n : names)
        label(n)->setVisible(visible);
}

void ucKurspilot::setValidWegpunkt(bool visible)
{
    if (enabledFlag_)
        showSection("WP", visible);
}

void ucKurspilot::setValidRoute(bool visible)
{
    if (enabledFlag_)
        showSection("R", visible);
}

// Shared by Wegpunkt and Route; the prefix decides which set of labels is written. Times pass
// through TimeText, so any form it recognises ends up as hours and minutes.
void ucKurspilot::fillSection(const char* prefix, const QString& n1, const QString& n2, double dist,
                              const QString& zeit, const QString& eta, const QString& unit)
{
    if (!enabledFlag_)
        return;
    const QString p = S(prefix);
    const bool wp = p == QLatin1String("WP");
    // A name longer than its line is shown whole all the same: in smaller type, or on two lines.
    const auto name = [this](const QString& n, const QString& text) {
        QLabel* l = label(n);
        // Fitted again only for a new name or a new room (this runs with every guidance update).
        const QSize raum = l->contentsRect().size();
        // Text and room must both be unchanged to skip the work. A label that was never fitted has
        // no stored size, which reads as an invalid one and so differs from its room.
        if (l->text() == text && l->property("eingepasstFuer").toSize() == raum)
            return;
        // Starts from the standard type each time, so the smaller type chosen for a long name does
        // not stay on for a short one after it.
        const helmui::Einpassung e = helmui::TextEinpassen(Schrift(), text, raum);
        l->setFont(e.schrift);
        l->setWordWrap(e.umbruch);
        l->setText(text);
        l->setProperty("eingepasstFuer", raum);
    };
    name(wp ? QStringLiteral("lblWPName(0)") : QStringLiteral("lblRName(0)"), n1);
    name(wp ? QStringLiteral("lblWPName(1)") : QStringLiteral("lblRName(1)"), n2);
    label(QStringLiteral("lbl") + p + QStringLiteral("Dist"))
        ->setText(kurspilot::Number(dist, QStringLiteral("0.00")) + QLatin1Char(' ') + unit);
    label(QStringLiteral("lbl") + p + QStringLiteral("Zeit"))->setText(kurspilot::TimeText(zeit));
    label(QStringLiteral("lbl") + p + QStringLiteral("ETA"))->setText(kurspilot::TimeText(eta));
}

void ucKurspilot::Wegpunkt(const QString& strName1, const QString& strName2, double dblDist,
                           const QString& zeit, const QString& eta, const QString& unit)
{
    fillSection("WP", strName1, strName2, dblDist, zeit, eta, unit);
}

void ucKurspilot::Route(const QString& strName1, const QString& strName2, double dblDist,
                        const QString& zeit, const QString& eta, const QString& unit)
{
    fillSection("R", strName1, strName2, dblDist, zeit, eta, unit);
}

// Sets the half range that setAblage passes to BarX and writes it at both ends of the scale. The
// bar itself does not move until the next distance arrives. A value of 50 gives "50 m"; 0.4 rounds
// to 0 and leaves just the unit.
void ucKurspilot::setScaleVal(float sngValue)
{
    scaleVal_ = sngValue;
    // "# m": whole metres, nothing for 0.
    const long whole = std::lround(sngValue);
    const QString t = (whole == 0 ? QString() : QString::number(whole)) + QStringLiteral(" m");
    label(QStringLiteral("lblScaleMin"))->setText(t);
    label(QStringLiteral("lblScaleMax"))->setText(t);
}

void ucKurspilot::setAblage(double dblValue)
{
    if (!enabledFlag_)
        return;
    label(QStringLiteral("lblValue"))->setText(kurspilot::AblageText(dblValue));
    // Beyond 1000 m the text is dashes and the bar is hidden. Its column is still computed, so it
    // is in the right place when it shows again.
    lineAblage_->setVisible(std::abs(dblValue) <= 1000.0);
    // Before the first half range the bar stays where it is.
    double x = 0.0;
    if (kurspilot::BarX(kBarBoxWidth, scaleVal_, dblValue, x)) {
        barX_ = x;
        placeBar();
    }
}

// Prepares the panel once from the config, whose address is handed on, so the config must outlive
// the panel's use of it. The config comes before StandardLayout, which reads its colours, and the
// captions come after, since StandardLayout clears most of them. The row captions are taken only
// if the panel is enabled.
void KurspilotEinrichten(ucKurspilot& p, clsZRM3Cfg& cfg)
{
    const auto t = [&cfg](qint32 id) {
        return cfg.ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmMain"), id, QStringLiteral("x?x"));
    };
    const QString crlf = QStringLiteral("\r\n");
    p.setConfig(&cfg);
    p.StandardLayout();
    QPixmap bar;
    // If the picture cannot be loaded, the scale's background is simply left as it is.
    if (bar.load(cfg.strBilderpfad + QStringLiteral("ablage.bmp")))
        p.SetSKKPic(bar);
    p.setRouteTitel(t(551));
    p.setWegpunktTitel(t(555));
    p.setGPSTitel(QString());
    p.setSKKTitel(t(548));
    // Joined with CR LF because setLines splits at exactly that sequence to fill the three
    // captions.
    p.setSollTitel(t(545) + crlf + t(546) + crlf + t(547));
    p.setWPBeschr(t(552) + crlf + t(553) + crlf + t(554));
    p.setRouteBeschr(t(552) + crlf + t(553) + crlf + t(554));
    if (cfg.AppTyp() == 2)
        p.setKanalInfoBeschr(t(816) + crlf + t(825) + crlf + t(866));
    const std::pair<const char*, qint32> tips[] = {
        {"Breite", 700}, {"Laenge", 701}, {"Datum", 702}, {"Uhrzeit", 703}, {"Geschw", 705},
        {"Kurs", 704},   {"SKK", 706},    {"VMG", 707},   {"DTK", 708},     {"BRG", 709},
        {"BB", 710},     {"SB", 711},     {"WPDist", 712}, {"WPZeit", 713}, {"WPETA", 714},
        {"RDist", 715},  {"RZeit", 716},  {"RETA", 717}};
    for (const auto& [field, id] : tips)
        p.setToolTipFor(QString::fromLatin1(field), t(id));
    // Puts every field in its "no data yet" form: grey clock, dashes, or hidden labels. It has to
    // follow StandardLayout, which would clear the dashes again.
    p.setValidZeit(false);
    p.setValidGPS(false);
    p.setValidPosition(false);
    p.setValidKurs(false);
    p.setValidKanalInfo(false);
    p.setValidSKK(false);
    p.setValidWegpunkt(false);
    p.setValidRoute(false);
    // With this flag off, pbKISInfo stays hidden even for AppTyp 2 until it is switched on later.
    p.setVisibleKanalInfo(false);
    p.setAnzeigeKanalInfo(cfg.AppTyp() == 2);
    // The panel is left hidden, so it appears only when a caller shows it.
    p.hide();
}

}  // namespace helmnav
