/*
 * Builds the main window's widgets, registers them by name, then lets later steps look them up by
 * that name to place and colour them. Creation comes first, ApplyMainLayout then sets sizes and
 * cell grids from a computed MainLayout, and SetButtonColours can reach a button's cells only once
 * those grids exist. The name is the only link between the steps, and an entry with no matching
 * live widget is skipped silently, so a misspelt name shows up as a control that stays unplaced or
 * uncoloured. Qt parents own the widgets; the registry merely observes them.
 */
#include "main/shell/MainControls.h"

#include "main/shell/MainPanels.h"
#include "main/shell/ucJobStatus.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/PictureBox.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBtn.h"

#include <QLabel>

#include <optional>

namespace helmshell {

// A null widget is ignored. Adding a known name again replaces the widget but keeps its first
// position in the order list, and the earlier widget is not deleted.
void MainControls::add(const QString& name, QWidget* w)
{
    if (!w)
        return;
    w->setObjectName(name);
    // This test has to run before the assignment below, because operator[] inserts the key and the
    // name would then never reach the order list.
    if (byName_.find(name) == byName_.end())
        order_.push_back(name);
    byName_[name] = w;
}

// Null means either that the name was never added or that its widget has since been destroyed,
// since the QPointer clears itself. The name stays in names() in the second case.
QWidget* MainControls::widget(const QString& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.data();
}

// The cast gives null for a missing widget and for one of another type alike, so callers need a
// single null check. Asking for a pad or label name here also yields null.
helmui::fpBtn* MainControls::button(const QString& name) const
{
    return qobject_cast<helmui::fpBtn*>(widget(name));
}

helmui::PressButton* MainControls::pad(const QString& name) const
{
    return qobject_cast<helmui::PressButton*>(widget(name));
}

QLabel* MainControls::label(const QString& name) const
{
    return qobject_cast<QLabel*>(widget(name));
}

ucJobStatus* MainControls::jobStatus() const
{
    return qobject_cast<ucJobStatus*>(widget(QStringLiteral("ucJobStatus")));
}

// The table is built on the first call and shared afterwards. Its order is the creation order,
// which in Qt is also the stacking order of siblings: where two entries cover the same place, the
// later one lies on top. Each name must match one in ComputeMainLayout, or the control gets no
// geometry.
const std::vector<MenuColumnEntry>& MenuColumnEntries()
{
    using K = MenuColumnEntry;
    static const std::vector<MenuColumnEntry> entries = {
        {"cmdMob", K::Button},
        {"lblTopinfo", K::Label},
        {"cmdLogbuch", K::Button},
        {"cmdPlanung", K::Button},
        {"cmdPlanfkt", K::Button},
        {"cmdRouten", K::Button},
        {"cmdWegpunkte", K::Button},
        {"cmdPeilung", K::Button},
        {"ucJobStatus", K::JobStatus},
        {"cmdKurspilot", K::Button},
        {"cmdKreuzpeilung", K::Button},
        {"cmdGPS", K::Button},
        {"cmdSchatztruhe", K::Button},
        {"cmdInfoFrms(0)", K::Button},
        {"cmdInfoFrms(1)", K::Button},
        {"cmdInfoFrms(2)", K::Button},
        {"cmdSchatztruheFkt(0)", K::Button},
        {"cmdSchatztruheFkt(1)", K::Button},
        {"cmdPlanort", K::Pad},
        {"pb3d", K::Pad},
        {"cmdEinstell", K::Button},
        {"cmdMassstab", K::Button},
        {"cmdDrehen", K::Button},
        {"cmdRouteWPEdit", K::Button},
        {"cmdStandby", K::Button},
        {"cmdKatalog", K::Button},
        {"cmdEnde", K::Button},
    };
    return entries;
}

void CreateMenuColumn(QWidget* pbMenu, MainControls& controls)
{
    if (!pbMenu)
        return;
    controls.add(QStringLiteral("pbMenu"), pbMenu);
    for (const MenuColumnEntry& e : MenuColumnEntries()) {
        // Each kind must set w in the switch, because hide() is called on it afterwards without a
        // check.
        QWidget* w = nullptr;
        switch (e.kind) {
        case MenuColumnEntry::Button: {
            auto* b = new helmui::fpBtn(pbMenu);
            b->SetNoPointerFocus(true);
            // Design look of the menu buttons: dark-blue bold captions in the window's
            // Arial 9.75, no focus frame; cells with settings of their own override it.
            b->SetCellIndex(-1);
            b->SetForeColor(helmui::RGB(0, 13, 132));
            b->SetFontBold(true);
            b->SetFontSize(9.75f);
            b->SetDrawFocusRect(0);
            w = b;
            break;
        }
        case MenuColumnEntry::Pad:
            w = new helmui::PressButton(pbMenu);
            break;
        case MenuColumnEntry::Label: {
            auto* l = new QLabel(pbMenu);
            l->setAlignment(Qt::AlignCenter);
            l->setWordWrap(true);
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(9.75);
            f.setBold(true);
            l->setFont(f);
            l->setAutoFillBackground(true);
            w = l;
            break;
        }
        case MenuColumnEntry::JobStatus:
            w = new ucJobStatus(pbMenu);
            break;
        }
        // An explicit hide() keeps the control hidden when pbMenu is shown later; without it Qt
        // would show the child along with its parent.
        w->hide();
        controls.add(QString::fromLatin1(e.name), w);
    }
    // Buttons whose cells keep a pressed state that a press toggles: the switches (course pilot,
    // inland overlay, course-up, route information) and the sub-menu buttons whose handlers
    // read whether the pressed cell is now pressed or released.
    for (const char* name : {"cmdKurspilot", "cmdInfoFrms(1)", "cmdDrehen", "cmdRouteWPEdit",
                             "cmdRouten", "cmdWegpunkte", "cmdPeilung", "cmdInfoFrms(0)",
                             "cmdInfoFrms(2)", "cmdSchatztruheFkt(0)", "cmdSchatztruheFkt(1)"}) {
        if (helmui::fpBtn* b = controls.button(QString::fromLatin1(name))) {
            b->SetCellIndex(-1);
            // This must be set before ApplyMainLayout creates the cells, since they take over the
            // mode the whole button has at that moment.
            b->SetTwoState(true);
        }
    }
}

void MarkTransparent(QWidget* w)
{
    if (!w)
        return;
    w->setProperty("BackStyle", 0);
    w->setAutoFillBackground(false);
}

// The label is a child of the box, so hiding or moving the box takes the label with it and only
// the box needs hide().
void CreateMenuInfoBox(QWidget* pbKarte, MainControls& controls)
{
    if (!pbKarte)
        return;
    controls.add(QStringLiteral("pbKarte"), pbKarte);
    auto* box = new helmui::PictureBox(pbKarte);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    // This width has to agree with MainLayoutBorders::panel, also 2, from which the layout derives
    // the label's size: 63 high outside leaves 63 - 2 * 2 = 59 inside.
    box->setLineWidth(2);
    auto* l = new QLabel(QStringLiteral("xxxxxxx"), box);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    MarkTransparent(l);
    l->setProperty("Tag", QStringLiteral("S"));  // keeps its own size in the colour theme
    box->hide();
    controls.add(QStringLiteral("pbMenueInfo"), box);
    controls.add(QStringLiteral("lblMenueinfo"), l);
}

// Rectangles are relative to the parent, so the order of the places does not matter here, but each
// widget must really be a child of the parent its entry names. Names without a live widget are
// skipped, which lets a layout describe more than has been created.
void ApplyMainLayout(const MainLayout& layout, MainControls& controls, int clientApp)
{
    for (const LayoutPlace& p : layout.places) {
        QWidget* w = controls.widget(p.name);
        if (!w)
            continue;
        if (p.name == QLatin1String("ucJobStatus")) {
            // The job-status control keeps its own height.
            w->setGeometry(p.rect.left(), p.rect.top(), p.rect.width(), w->height());
            w->hide();
            continue;
        }
        w->setGeometry(p.rect);
        // A 0 x 0 grid marks controls without cells, such as lblTopinfo; they are finished once
        // they have their geometry.
        if (p.columns < 1 || p.rows < 1)
            continue;
        // The widget's own type decides how the grid is made, not the entry's autoRepeat flag.
        if (helmui::fpBtn* b = qobject_cast<helmui::fpBtn*>(w)) {
            // New cells take the whole button's two-state mode (CreateMenuColumn).
            modZRMConst::SetupButtonCellGrid(*b, p.columns, p.rows, clientApp);
        } else if (helmui::PressButton* pad = qobject_cast<helmui::PressButton*>(w)) {
            pad->CellConfig(p.columns, p.rows);
        }
    }
}

// Colours just the cells that exist at the time of the call, so it belongs after ApplyMainLayout
// and has to be repeated if a grid is built again. The chart window is not touched and keeps its
// white background.
void SetButtonColours(QWidget* window, const MainControls& controls, helmui::OleColor colour)
{
    if (!window)
        return;
    ucJobStatus* job = controls.jobStatus();
    const auto buttons = window->findChildren<helmui::fpBtn*>();
    for (helmui::fpBtn* b : buttons) {
        if (job && job->isAncestorOf(b))
            continue;  // the job-status control keeps its own colours
        if (qobject_cast<helmui::PressButton*>(b->parentWidget()))
            continue;  // the pads colour their own cells below
        b->SetCellIndex(-1);
        b->SetBackColor(colour);
        // The loop leaves the last cell selected. Code that later sets something for the whole
        // button must select index -1 first, as is done above.
        for (int i = 0; i < b->CellCount(); ++i) {
            b->SetCellIndex(i);
            b->SetBackColor(colour);
        }
    }
    for (helmui::PressButton* pad : window->findChildren<helmui::PressButton*>())
        pad->SetBackcolor(colour);
    // Fixed colours of the cross-bearing panel: bearing 1 dark blue, bearing 2 red, the
    // position in yellow; none of them bold.
    struct Fixed {
        const char* name;
        std::optional<helmui::OleColor> fore, back;
    };
    const helmui::OleColor blue = helmui::RGB(0, 13, 132);
    const helmui::OleColor red = helmui::RGB(255, 0, 0);
    const helmui::OleColor yellow = helmui::RGB(255, 255, 0);
    const Fixed fixed[] = {
        {"optPeilPkt(0)", blue, std::nullopt}, {"optPeilPkt(1)", red, std::nullopt},
        {"chkPos", yellow, std::nullopt},      {"lblPeil(0)", blue, yellow},
        {"lblPeil(1)", red, yellow},           {"lblPeilPos", yellow, std::nullopt},
        {"lblKPMeldung", std::nullopt, std::nullopt},
    };
    for (const Fixed& f : fixed) {
        QWidget* w = controls.widget(QString::fromLatin1(f.name));
        if (!w)
            continue;
        QPalette pal = w->palette();
        if (f.fore) {
            // Widget classes draw their captions with different palette roles, so all three are
            // set and the table need not know the type of each control.
            pal.setColor(QPalette::WindowText, helmui::ToQColor(*f.fore));
            pal.setColor(QPalette::ButtonText, helmui::ToQColor(*f.fore));
            pal.setColor(QPalette::Text, helmui::ToQColor(*f.fore));
        }
        if (f.back) {
            pal.setColor(QPalette::Window, helmui::ToQColor(*f.back));
            w->setAutoFillBackground(true);
        }
        w->setPalette(pal);
        QFont font = w->font();
        font.setBold(false);
        w->setFont(font);
    }

    for (const char* name : {"pbMenu", "pbKoppelNav", "pbKartenwarnung"}) {
        QWidget* w = controls.widget(QString::fromLatin1(name));
        // A PictureBox takes the colour through its own setter. Another kind of widget gets it
        // through the palette, which shows only with automatic background filling switched on. A
        // missing widget fails both tests.
        if (auto* box = qobject_cast<helmui::PictureBox*>(w)) {
            box->SetBackColor(colour);
        } else if (w) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, helmui::ToQColor(colour));
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
    }
}

// Creates and registers the widgets but gives them no geometry; that is left to ApplyMainLayout.
// The returned pointers are not owning, as the widgets belong to `window` through their Qt
// parents.
MainWindowFrame CreateMainWindowFrame(QWidget* window, MainControls& controls)
{
    MainWindowFrame f;
    f.pbKarte = new helmui::PictureBox(window);
    f.pbKarte->SetBackColor(helmui::RGB(255, 255, 255));
    f.pbKarte->setFrameStyle(QFrame::NoFrame);
    QFont kf(QStringLiteral("Arial"));
    kf.setPointSizeF(8.25);
    f.pbKarte->setFont(kf);
    // Being created after pbKarte, the menu column lies above it, which matters because the layout
    // lets the two overlap by two pixels.
    f.pbMenu = new helmui::PictureBox(window);
    f.pbMenu->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Must agree with MainLayoutBorders::menuColumn, which the layout subtracts on both sides to
    // get the inner width: 148 - 4 = 144.
    f.pbMenu->setLineWidth(2);

    f.pbGPSInfo = new helmui::PictureBox(f.pbKarte);
    f.pbGPSInfo->setFrameStyle(QFrame::NoFrame);
    f.pbGPSInfo->SetBackColor(helmui::RGB(255, 255, 255));
    f.lblGPSInfo = new QLabel(QStringLiteral("GPS-Signal ?"), f.pbGPSInfo);
    QFont gf(QStringLiteral("Arial"));
    gf.setPointSizeF(36);
    gf.setBold(true);
    f.lblGPSInfo->setFont(gf);
    f.lblGPSInfo->setAlignment(Qt::AlignCenter);
    f.lblGPSInfo->setWordWrap(true);
    QPalette red = f.lblGPSInfo->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    f.lblGPSInfo->setPalette(red);
    // The same tag as on the menu info label, so the colour theme leaves the 36 point size alone.
    f.lblGPSInfo->setProperty("Tag", QStringLiteral("S"));
    MarkTransparent(f.lblGPSInfo);

    controls.add(QStringLiteral("pbKarte"), f.pbKarte);
    controls.add(QStringLiteral("pbGPSInfo"), f.pbGPSInfo);
    controls.add(QStringLiteral("lblGPSInfo"), f.lblGPSInfo);
    CreateMenuColumn(f.pbMenu, controls);
    // Registers pbKarte a second time with the same widget, which changes nothing because add()
    // keeps the existing position.
    CreateMenuInfoBox(f.pbKarte, controls);
    CreateMainPanels(window, controls);
    return f;
}

}  // namespace helmshell
