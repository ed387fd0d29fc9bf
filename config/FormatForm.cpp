/*
 * Walks the controls of a window, sorts each into a kind and gives it colours, type and pictures
 * by that kind. FormatForm gathers the inputs from the configuration object and FormatFormWith
 * does the work in two passes: the first fixes the present look of the recognised controls, the
 * second changes it. That order is needed because Qt hands a parent's font and palette down to
 * children that have not set their own. The setters prefer a property the control declares itself
 * and otherwise fall back on its palette or font.
 */
#include "config/FormatForm.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "support/controls/PictureBox.h"
#include "support/controls/ucZRMButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace ZRM3Cfg {

namespace {

using helmui::OleColor;
using helmui::ToQColor;

const char* const kTag = "Tag";

// Widgets whose children are controls of the window (in contrast to controls with inner parts).
bool isContainer(const QWidget* w)
{
    // The meta-object is compared exactly because a cast to QWidget would accept every widget, and
    // a cast to QFrame would accept labels. A subclass with its own Q_OBJECT therefore counts as a
    // container only through the casts below.
    const QMetaObject* mo = w->metaObject();
    return mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject
           || qobject_cast<const QGroupBox*>(w) || qobject_cast<const helmui::PictureBox*>(w)
           || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w)
           || qobject_cast<const QSplitter*>(w) || qobject_cast<const QDialogButtonBox*>(w)
           || qobject_cast<const QScrollArea*>(w);
}

// Depth first, each container ahead of its contents. A control on a tab page is reached through
// the tab widget, its inner stacked widget and the page, which all count as containers.
void collect(QWidget* parent, std::vector<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A dialog can be a child object and still be a window of its own; it is left out together
        // with its contents.
        if (!w || w->isWindow())
            continue;
        // A control that is no container is listed, but its inner parts are not, such as the line
        // edit inside a spin box.
        out.push_back(w);
        if (isContainer(w))
            collect(w, out);
    }
}

// Finds only properties declared in the class. Setting an undeclared name would merely attach a
// dynamic property and change nothing on screen, so the callers ask here first and otherwise use
// the palette or font.
bool hasProperty(const QObject* o, const char* name)
{
    const int i = o->metaObject()->indexOfProperty(name);
    return i >= 0 && o->metaObject()->property(i).isWritable();
}

// The colour for the active and inactive window; with `disabledToo` for a disabled control as
// well (a background stays the same when the control is disabled; its text turns grey).
void setColourRoles(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, OleColor c,
                    bool disabledToo = false)
{
    QPalette pal = w->palette();
    const QColor col = ToQColor(c, &pal);
    for (QPalette::ColorRole r : roles) {
        pal.setColor(QPalette::Active, r, col);
        pal.setColor(QPalette::Inactive, r, col);
        if (disabledToo)
            pal.setColor(QPalette::Disabled, r, col);
    }
    w->setPalette(pal);
}

void setBackColor(QWidget* w, ControlKind kind, OleColor c)
{
    if (auto* box = qobject_cast<helmui::PictureBox*>(w)) {
        box->SetBackColor(c);
        return;
    }
    if (hasProperty(w, "BackColor")) {
        w->setProperty("BackColor", QVariant::fromValue<qlonglong>(c));
        return;
    }
    if (kind == ControlKind::CommandButton) {
        // The disabled group is left out here, so a disabled button keeps the Button colour it
        // had.
        setColourRoles(w, {QPalette::Button}, c);
    } else {
        // Check boxes and option buttons fill with their background role (the button colour).
        setColourRoles(w, {QPalette::Window, w->backgroundRole()}, c, true);
        // A control marked transparent (property "BackStyle" = 0) keeps showing what lies
        // behind it: it takes the colour, but does not fill its background with it.
        const QVariant style = w->property("BackStyle");
        // A missing property converts to 0 as well, so without the isValid test every unmarked
        // control would count as transparent.
        w->setAutoFillBackground(!(style.isValid() && style.toInt() == 0));
    }
}

void setForeColor(QWidget* w, OleColor c)
{
    if (hasProperty(w, "ForeColor")) {
        w->setProperty("ForeColor", QVariant::fromValue<qlonglong>(c));
        return;
    }
    // Three roles, because labels draw their text with WindowText, entry fields with Text and push
    // buttons with ButtonText.
    setColourRoles(w, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, c);
}

void setFontSize(QWidget* w, float points)
{
    if (hasProperty(w, "FontSize")) {
        w->setProperty("FontSize", static_cast<double>(points));
        return;
    }
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

void setFontBold(QWidget* w, bool bold)
{
    if (hasProperty(w, "FontBold")) {
        w->setProperty("FontBold", bold);
        return;
    }
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// Makes the control's current font and colours its own, so that formatting its container does
// not pass the container's new font or colours on to it (a control keeps what it opts out of).
void pinLook(QWidget* w)
{
    // Setting a value to itself is not idle here: QFont and QPalette remember which attributes
    // were set explicitly, and a widget inherits only the others from its parent.
    QFont f = w->font();
    f.setFamily(f.family());
    // A font has its size either in points or in pixels, and the other getter returns -1. A
    // 13-pixel font therefore skips the first branch and is fixed by its pixel size.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF());
    else if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize());
    f.setBold(f.bold());
    w->setFont(f);
    QPalette pal = w->palette();
    for (QPalette::ColorRole r : {QPalette::Window, QPalette::WindowText, QPalette::Text,
                                  QPalette::ButtonText, QPalette::Button, QPalette::Base}) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(g, r, pal.color(g, r));
    }
    w->setPalette(pal);
}

// A control that declares a writable BackColorFixed takes the colours by property name; a Qt item
// view takes them through its palette and a style sheet. Anything else stays as it is.
void formatGrid(QWidget* w, const ColourTheme& t)
{
    if (hasProperty(w, "BackColorFixed")) {
        // A grid control of our own: its colour properties by name.
        w->setProperty("BackColor", QVariant::fromValue<qlonglong>(kGridCellBackColor));
        w->setProperty("BackColorFixed", QVariant::fromValue<qlonglong>(t.FlexGridBackColorFixed));
        w->setProperty("BackColorBkg", QVariant::fromValue<qlonglong>(t.FlexGridBackColorBkg));
        w->setProperty("BackColorSel", QVariant::fromValue<qlonglong>(t.FlexGridBackColorSel));
        w->setProperty("GridColor", QVariant::fromValue<qlonglong>(t.FlexGridGridColor));
        w->setProperty("GridColorFixed", QVariant::fromValue<qlonglong>(t.FlexGridGridColorFixed));
        return;
    }
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view)
        return;
    QPalette pal = view->palette();
    const QColor cell = ToQColor(kGridCellBackColor);
    const QColor sel = ToQColor(t.FlexGridBackColorSel);
    const QColor bkg = ToQColor(t.FlexGridBackColorBkg);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Base, cell);
        pal.setColor(g, QPalette::AlternateBase, cell);
        pal.setColor(g, QPalette::Highlight, sel);
        pal.setColor(g, QPalette::HighlightedText, Qt::white);
        pal.setColor(g, QPalette::Window, bkg);
    }
    view->setPalette(pal);
    // name() gives the "#rrggbb" form that style sheets read. The markers are filled in the order
    // of the arg call: %1 grid lines, %2 selection, %3 header cells, %4 header lines, %5
    // background. The sheet replaces one set on the view before.
    const QString grid = ToQColor(t.FlexGridGridColor).name();
    const QString fixed = ToQColor(t.FlexGridBackColorFixed).name();
    const QString fixedGrid = ToQColor(t.FlexGridGridColorFixed).name();
    // The view draws its cells white on the background colour, its grid lines and the fixed
    // (header) cells in the theme's colours.
    view->setStyleSheet(QStringLiteral(
                            "QTableView, QTreeView { gridline-color: %1; background-color: %5;"
                            " selection-background-color: %2; }"
                            "QTableView::item, QTreeView::item { background-color: white; }"
                            "QTableView::item:selected, QTreeView::item:selected {"
                            " background-color: %2; color: white; }"
                            "QHeaderView::section { background-color: %3; border: 0px;"
                            " border-right: 1px solid %4; border-bottom: 1px solid %4;"
                            " padding: 2px; }"
                            "QTableCornerButton::section { background-color: %3; border: 0px;"
                            " border-right: 1px solid %4; border-bottom: 1px solid %4; }")
                            .arg(grid, sel.name(), fixed, fixedGrid, bkg.name()));
}

bool hasLetter(const QWidget* w, QChar letter)
{
    // A control without a tag gives an empty text, so it has no letters and is formatted in full.
    return w->property(kTag).toString().contains(letter, Qt::CaseSensitive);
}

}  // namespace

// The order of the tests decides the kind, since the first match wins. A null pointer gives Other.
ControlKind ControlKindOf(const QWidget* w)
{
    if (!w)
        return ControlKind::Other;
    // This test ends the search for a ucZRMButton either way: one with a different TypeIdent is
    // Other and is not tried as a command button further down.
    if (const auto* b = qobject_cast<const helmui::ucZRMButton*>(w))
        return b->TypeIdent() == QLatin1String("ZRMBUTTON") ? ControlKind::MenuButton
                                                            : ControlKind::Other;
    if (qobject_cast<const QGroupBox*>(w)) return ControlKind::Frame;
    if (qobject_cast<const QLabel*>(w)) return ControlKind::Label;
    if (qobject_cast<const QRadioButton*>(w)) return ControlKind::OptionButton;
    if (qobject_cast<const QCheckBox*>(w)) return ControlKind::CheckBox;
    if (qobject_cast<const helmui::PictureBox*>(w)) return ControlKind::PictureBox;
    // Has to come after the option button and check box tests, because both classes derive from
    // QAbstractButton and would end up here as command buttons.
    if (qobject_cast<const QAbstractButton*>(w)) return ControlKind::CommandButton;
    if (qobject_cast<const QComboBox*>(w)) return ControlKind::ComboBox;
    if (qobject_cast<const QListView*>(w)) return ControlKind::ListBox;
    if (qobject_cast<const QLineEdit*>(w)) return ControlKind::TextBox;
    if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return ControlKind::InputField;
    // Covers number fields and also date and time fields, which derive from the same Qt class.
    if (qobject_cast<const QAbstractSpinBox*>(w)) return ControlKind::InputField;
    if (qobject_cast<const QTableView*>(w) || qobject_cast<const QTreeView*>(w))
        return ControlKind::Grid;
    // Recognises grids that are not Qt views, by the declared property alone.
    if (w->metaObject()->indexOfProperty("BackColorFixed") >= 0) return ControlKind::Grid;
    return ControlKind::Other;
}

// The window itself is not in the list, and a null window gives an empty one.
std::vector<QWidget*> FormControls(QWidget* window)
{
    std::vector<QWidget*> out;
    if (window)
        collect(window, out);
    return out;
}

bool FormatFormWith(QObject* frm, const FormatInputs& in)
{
    auto* window = qobject_cast<QWidget*>(frm);
    if (!window || !window->isWindow())
        return false;
    window->setProperty("KeyPreview", true);

    const ColourTheme t = ColourThemeFor(in.clientApp);
    // For client application 1 only backgrounds and the dialog buttons are set; text colours,
    // type, tags and grids stay untouched.
    const bool themed = in.clientApp != 1;
    // Taken once for both passes, so that kinds[i] belongs to controls[i].
    const std::vector<QWidget*> controls = FormControls(window);

    // First make every control's look its own, then change it: containers formatted before
    // their contents then pass nothing on.
    std::vector<ControlKind> kinds;
    kinds.reserve(controls.size());
    for (QWidget* w : controls) {
        const ControlKind kind = ControlKindOf(w);
        kinds.push_back(kind);
        // Plain container widgets are of kind Other and stay unfixed on purpose of the passing on:
        // without a palette of their own they take the window's new background set at the end.
        if (kind != ControlKind::Other && kind != ControlKind::MenuButton)
            pinLook(w);
    }

    for (size_t i = 0; i < controls.size(); ++i) {
        QWidget* w = controls[i];
        const ControlKind kind = kinds[i];
        switch (kind) {
        case ControlKind::Frame:
        case ControlKind::Label:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::PictureBox:
            setBackColor(w, kind, t.FormBackcolor);
            break;
        case ControlKind::CommandButton:
            setBackColor(w, kind, t.ButtonBackColor);
            break;
        case ControlKind::MenuButton: {
            // The cast holds because ControlKindOf returns MenuButton only after a successful
            // qobject_cast to this class.
            auto* b = static_cast<helmui::ucZRMButton*>(w);
            b->SetBackcolor(t.ButtonBackColor);
            b->SetForecolor(t.ButtonForeColor);
            b->SetFontBold(true);
            if (themed) {
                b->SetFontSize(static_cast<int>(kThemeFontSize));
                b->SetFontBold(true);
                b->SetAppTyp(in.clientApp);
                if (!in.buttonFace.isNull())
                    b->LoadPicture(in.buttonFace);
                b->SetIsDefault(true);
            } else {
                b->SetAppTyp(in.clientApp);
            }
            break;
        }
        default:
            break;
        }
        // The steps below belong to the blue-grey theme only.
        if (!themed)
            continue;
        switch (kind) {
        case ControlKind::Label:
        case ControlKind::OptionButton:
        case ControlKind::Frame:
        case ControlKind::CheckBox:
        case ControlKind::ListBox:
        case ControlKind::ComboBox:
        case ControlKind::TextBox:
        case ControlKind::InputField:
            // Each letter switches off one step. A tag "FB" keeps the text colour and the
            // boldness, while the size still becomes 12 points.
            if (!hasLetter(w, QLatin1Char('F')))
                setForeColor(w, t.LabelForeColor);
            if (!hasLetter(w, QLatin1Char('S')))
                setFontSize(w, kThemeFontSize);
            if (!hasLetter(w, QLatin1Char('B')))
                setFontBold(w, true);
            // Formatting the same window again therefore overwrites what the letters kept the
            // first time.
            w->setProperty(kTag, QString());
            break;
        case ControlKind::Grid:
            formatGrid(w, t);
            break;
        default:
            break;
        }
    }

    if (!in.icon.isNull())
        window->setWindowIcon(in.icon);
    // The window comes last. The recognised controls already have their own colours by now, so
    // this reaches only those that still inherit.
    setColourRoles(window, {QPalette::Window}, t.FormBackcolor);
    window->setAutoFillBackground(true);
    return true;
}

bool FormatForm(const clsZRM3Cfg& cfg, QObject* frm)
{
    // FormatFormWith makes the same test, but testing here first avoids fetching the picture and
    // icon for an object that is not a window.
    auto* window = qobject_cast<QWidget*>(frm);
    if (!window || !window->isWindow())
        return false;
    FormatInputs in;
    in.clientApp = cfg.AppTyp();
    in.buttonFace = clsZRM3Cfg::PictureByNumber(kButtonFacePicture);
    in.icon = clsZRM3Cfg::WindowIcon();
    // An icon made from a missing file is not null but has no sizes. Replacing it with a null icon
    // lets the isNull test in FormatFormWith leave the window's own icon in place.
    if (in.icon.availableSizes().isEmpty())
        in.icon = QIcon();
    return FormatFormWith(frm, in);
}

}  // namespace ZRM3Cfg
