/*
 * Works out which menu controls show, and with what pictures and texts, for the current mode, then
 * puts that into the widgets. ComputeMenuState only fills a MenuState from the inputs;
 * ApplyMenuState reads it and touches the controls. No earlier state is remembered, so a field
 * left at its default is applied as well, except where 0 means that the control is left alone.
 * Wanted visibilities are collected by widget first and applied in one pass, after the pictures
 * and texts.
 */
#include "main/shell/MenuState.h"

#include "config/clsZRM3Cfg.h"
#include "main/shell/MainTexts.h"
#include "main/shell/ucJobStatus.h"
#include "support/controls/PressButton.h"
#include "support/controls/fpBtn.h"

#include <QLabel>
#include <QPointer>

#include <vector>

namespace helmshell {

bool MenuState::isVisible(const QString& name) const
{
    for (const auto& [n, v] : visible)
        if (n == name)
            return v;
    return false;
}

MenuState ComputeMenuState(const MenuStateInputs& in)
{
    MenuState st;
    const int B = in.intBetriebsart;
    const int S = in.intNavStatus;
    const int M = in.intPlanModus;
    const bool C = in.blnSchatztruheMenue;
    // A mode other than 0 or 1 makes both flags false: then cmdEnde shows along with the controls
    // that hang on blnSchatztruheMenue alone, and the quit button keeps the defaults of MenuState.
    const bool nav = B == 0;
    const bool plan = B == 1;
    const bool picking = nav && S == 5;

    // The measuring-point field stays only while a live fix is shown in navigation.
    st.hideMeasuringPoint =
        !(nav && (S == 0 || S == 1) && in.fixValid && (in.blnGPSFix || in.blnKoppelFix));
    // The recording picture only while points are stored: a recording that cannot store them
    // (a full disk) shows the button as without one until it stores again.
    st.logbookPicture = (in.logbuchStatus == 2 || in.logbuchStatus == 3) && !in.logbuchGestoert ? 676 : 567;

    const bool padShown = plan || picking;
    auto vis = [&st](const char* name, bool v) { st.visible.emplace_back(QString::fromLatin1(name), v); };
    vis("cmdMob", !C);
    vis("lblTopinfo", picking);
    vis("cmdLogbuch", nav && !C);
    vis("cmdPlanung", nav && !C);
    vis("cmdPlanfkt", plan && (M == 0 || M == 4));
    vis("cmdRouten", plan && M == 3);
    vis("cmdWegpunkte", plan && M == 2);
    vis("cmdPeilung", plan && M == 1);
    vis("ucJobStatus", false);
    vis("cmdKurspilot", nav && !C);
    vis("cmdKreuzpeilung", nav && !C);
    vis("cmdGPS", nav && !C);
    vis("cmdSchatztruhe", nav && !C);
    vis("cmdInfoFrms(0)", false);
    vis("cmdInfoFrms(1)", !C);
    vis("cmdInfoFrms(2)", C);
    vis("cmdSchatztruheFkt(0)", nav && C);
    vis("cmdSchatztruheFkt(1)", nav && C);
    vis("cmdPlanort", padShown);
    vis("pb3d", !C);
    vis("cmdEinstell", !C && !padShown);
    vis("cmdMassstab", !C);
    vis("cmdDrehen", nav && S != 5 && !C);
    vis("cmdRouteWPEdit", nav && S != 5 && !C);
    vis("cmdStandby", nav);
    vis("cmdKatalog", plan);
    vis("cmdEnde", true);

    if (nav) {
        if (picking) {
            st.topInfoText = 131;
            st.menuInfoText = 108;
            st.menuInfoVisible = true;
            st.quitPicture = 609;
            st.quitTip = 46;
            st.planDataVisible = true;
            st.blnRoutenInfo = false;
        } else {
            if (C) {
                st.quitPicture = 609;
                st.quitTip = 46;
            } else {
                st.quitPicture = 540;
                st.quitCaption = 79;
                st.quitTip = 42;
            }
            st.blnRoutenInfo = in.routeWPEditPressed;
            st.planDataVisible = false;
        }
    } else if (plan) {
        st.blnRoutenInfo = false;
        if (M == 4) {
            st.menuInfoText = 109;
            st.menuInfoVisible = true;
        }
        // The quit picture splits the plan modes: 0 and 4, which show cmdPlanfkt, get 609; 1, 2
        // and 3, which show a button of their own, get 608.
        st.quitPicture = (M == 0 || M == 4) ? 609 : 608;
        st.quitTip = 46;
        st.planDataVisible = true;
        st.planfktReferencePicture = in.blnReferenzSchiff ? 558 : 611;
        st.clearReferenceCells = true;
    }
    return st;
}

QString MenuInfoText(const clsZRM3Cfg& cfg, int number)
{
    QString text = MainText(cfg, number);
    text.replace(QLatin1Char('#'), QStringLiteral("\r\n"));
    return text;
}

namespace {

// QLabel breaks lines at a bare newline, so the pair that MenuInfoText puts in is reduced: a
// stored A#B becomes two lines with no stray carriage return.
QString forLabel(QString s)
{
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

void ApplyMenuState(const MenuState& st, MainControls& controls, const clsZRM3Cfg& cfg,
                    const std::function<void()>& hideMeasuringPoint)
{
    if (st.hideMeasuringPoint && hideMeasuringPoint)
        hideMeasuringPoint();

    QWidget* menu = controls.widget(QStringLiteral("pbMenu"));
    if (menu)
        menu->setUpdatesEnabled(false);
    // Every control of the menu column is hidden, then the visible ones are shown; the changes
    // take effect together at the end, so a control that stays visible is never hidden in
    // between (which would take the mouse away from it and end its tool tip).
    std::vector<std::pair<QPointer<QWidget>, bool>> ziel;
    // Keeps one entry per widget, and the last call wins: pbMenueInfo is entered as hidden below
    // and later overwritten with its real value, so the order of the calls matters. A null widget
    // is skipped, which spares the callers a test. QPointer turns null if a widget is deleted
    // before the final pass.
    const auto setze = [&ziel](QWidget* w, bool sichtbar) {
        if (!w)
            return;
        for (auto& [z, v] : ziel)
            if (z == w) {
                v = sichtbar;
                return;
            }
        ziel.emplace_back(w, sichtbar);
    };
    // With every child entered as hidden first, a child that no later call names ends up hidden.
    if (menu) {
        for (QObject* child : menu->children())
            if (auto* w = qobject_cast<QWidget*>(child))
                setze(w, false);
    }
    setze(controls.widget(QStringLiteral("pbMenueInfo")), false);

    if (helmui::fpBtn* b = controls.button(QStringLiteral("cmdLogbuch"))) {
        // SetPicture and SetText take no cell number, so the cell is made current first, or -1
        // when the button has no cells. The picture is fitted to that cell's rectangle, so the
        // index must be set before CellRect is asked.
        b->SetCellIndex(b->CellCount() > 0 ? 0 : -1);
        b->SetPicture(FitFaceToCell(clsZRM3Cfg::PictureByNumber(st.logbookPicture),
                                    b->CellRect(b->CellIndex()).size()));
    }
    // Zero empties this label, while zero for the menu info text further down leaves the old text
    // in place; its box is hidden then.
    if (QLabel* top = controls.label(QStringLiteral("lblTopinfo")))
        top->setText(st.topInfoText ? forLabel(MenuInfoText(cfg, st.topInfoText)) : QString());
    if (helmui::fpBtn* b = controls.button(QStringLiteral("cmdEnde"))) {
        b->SetCellIndex(b->CellCount() > 0 ? 0 : -1);
        b->SetText(st.quitCaption ? MainText(cfg, st.quitCaption) : QString());
        b->SetPicture(FitFaceToCell(clsZRM3Cfg::PictureByNumber(st.quitPicture),
                                    b->CellRect(b->CellIndex()).size()));
        b->SetCellTag(MainText(cfg, st.quitTip));
    }
    if (st.menuInfoText) {
        if (QLabel* l = controls.label(QStringLiteral("lblMenueinfo")))
            l->setText(forLabel(MenuInfoText(cfg, st.menuInfoText)));
    }
    setze(controls.widget(QStringLiteral("pbMenueInfo")), st.menuInfoVisible);
    setze(controls.widget(QStringLiteral("pbPlandaten")), st.planDataVisible);
    if (st.planfktReferencePicture) {
        if (helmui::fpBtn* b = controls.button(QStringLiteral("cmdPlanfkt"));
            b && b->CellCount() > 3) {
            b->SetCellIndex(3);
            b->SetPicture(FitFaceToCell(
                cfg.ResourcePic(static_cast<qint16>(st.planfktReferencePicture)),
                b->CellRect(3).size()));
        }
    }
    if (st.clearReferenceCells) {
        for (const char* name : {"cmdPeilung", "cmdWegpunkte"}) {
            helmui::fpBtn* b = controls.button(QString::fromLatin1(name));
            if (b && b->CellCount() > 5) {
                b->SetCellIndex(5);
                b->SetPicture(QPixmap());
            }
        }
    }

    for (const auto& [name, visible] : st.visible)
        setze(controls.widget(name), visible);
    setze(controls.jobStatus(), false);
    // isHidden reports the widget's own flag and not whether its parents show, so the comparison
    // also holds before the window is on screen. A call is made only on a difference: hidden but
    // wanted, or shown but not wanted.
    for (const auto& [w, sichtbar] : ziel)
        if (w && w->isHidden() == sichtbar)
            w->setVisible(sichtbar);
    if (QWidget* pd = controls.widget(QStringLiteral("pbPlandaten")); pd && st.planDataVisible)
        pd->raise();
    // The info label lies over the top button while both show.
    if (QWidget* top = controls.widget(QStringLiteral("lblTopinfo")); top && !top->isHidden())
        top->raise();
    // Painting was stopped for the whole column, its children included, so it must be switched on
    // again here or the column stays frozen.
    if (menu) {
        menu->setUpdatesEnabled(true);
        menu->update();
    }
}

}  // namespace helmshell
