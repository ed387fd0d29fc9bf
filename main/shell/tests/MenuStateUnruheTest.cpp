// The menu column holds still while its state does not change: the receiver's status events
// (several a second) refresh the menu state, and a control that stays visible must not be
// hidden and shown again in between, or the control under the mouse loses it and its balloon
// tool tip never comes (or closes at once).
#include "main/shell/MenuState.h"

#include "config/testing/CfgTestFixture.h"
#include "main/shell/MainTexts.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>

#include <map>

namespace {

using helmshell::ComputeMenuState;
using helmshell::MenuStateInputs;

// Counts the hide, show and leave events of every control of the menu column.
class Zaehler : public QObject {
public:
    std::map<QObject*, int> versteckt, gezeigt, verlassen;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            ++versteckt[o];
        else if (e->type() == QEvent::Show)
            ++gezeigt[o];
        else if (e->type() == QEvent::Leave)
            ++verlassen[o];
        return false;
    }
    int summe(const std::map<QObject*, int>& m) const
    {
        int n = 0;
        for (const auto& [o, k] : m)
            n += k;
        return n;
    }
};

class MenuStateUnruhe : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        cfg->blnToolTip = true;
        win.build(QSize(1280, 1024), *cfg);
        navigation.intBetriebsart = 0;
        navigation.fixValid = true;
        navigation.blnGPSFix = true;
        apply(navigation);
        win.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.window.get()));
        for (QObject* c : win.controls.widget(QStringLiteral("pbMenu"))->children())
            c->installEventFilter(&zaehler);
        win.controls.widget(QStringLiteral("pbMenueInfo"))->installEventFilter(&zaehler);
    }
    void apply(const MenuStateInputs& in) { helmshell::ApplyMenuState(ComputeMenuState(in), win.controls, *cfg); }

    shelltest::TestMainWindow win;
    MenuStateInputs navigation;
    Zaehler zaehler;
};

TEST_F(MenuStateUnruhe, DerselbeZustandLaesstJedenKnopfStehen)
{
    QWidget* truhe = win.controls.widget(QStringLiteral("cmdSchatztruhe"));
    ASSERT_FALSE(truhe->isHidden());
    // The mouse rests on the chest button, as a skipper's does while reading its tool tip.
    QTest::mouseMove(truhe, truhe->rect().center());
    QApplication::processEvents();
    zaehler.versteckt.clear();
    zaehler.verlassen.clear();
    for (int i = 0; i < 5; ++i)
        apply(navigation);
    QApplication::processEvents();
    EXPECT_EQ(zaehler.summe(zaehler.versteckt), 0) << "controls hidden and shown again";
    EXPECT_EQ(zaehler.verlassen[truhe], 0) << "the button under the mouse was left";
    EXPECT_FALSE(truhe->isHidden());
}

TEST_F(MenuStateUnruhe, EinWechselAendertNurWasSichAendert)
{
    QWidget* ende = win.controls.widget(QStringLiteral("cmdEnde"));
    QWidget* truhe = win.controls.widget(QStringLiteral("cmdSchatztruhe"));
    QWidget* fkt = win.controls.widget(QStringLiteral("cmdSchatztruheFkt(0)"));
    MenuStateInputs kiste = navigation;
    kiste.blnSchatztruheMenue = true;
    apply(kiste);
    // The quit button stays in both; the chest's own button gives way to its functions.
    EXPECT_EQ(zaehler.versteckt[ende] + zaehler.gezeigt[ende], 0);
    EXPECT_EQ(zaehler.versteckt[truhe], 1);
    EXPECT_EQ(zaehler.gezeigt[fkt], 1);
    EXPECT_TRUE(truhe->isHidden());
    EXPECT_FALSE(fkt->isHidden());
    apply(navigation);
    EXPECT_FALSE(truhe->isHidden());
    EXPECT_TRUE(fkt->isHidden());
    EXPECT_EQ(zaehler.versteckt[ende] + zaehler.gezeigt[ende], 0);
}

// The balloon that shows over a menu button stays while the menu state is refreshed.
TEST_F(MenuStateUnruhe, DerTooltipBleibtStehen)
{
    auto* truhe = win.controls.button(QStringLiteral("cmdSchatztruhe"));
    const QPoint mitte = truhe->rect().center();
    QTest::mouseMove(truhe, mitte);
    QApplication::processEvents();
    QHelpEvent tipp(QEvent::ToolTip, mitte, truhe->mapToGlobal(mitte));
    QApplication::sendEvent(truhe, &tipp);
    ASSERT_TRUE(win.balloon->IsShowing());
    EXPECT_TRUE(win.balloon->ShownText().startsWith(QStringLiteral("Schatztruhe und Einstellungen")));
    for (int i = 0; i < 5; ++i) {
        apply(navigation);
        QApplication::processEvents();
    }
    EXPECT_TRUE(win.balloon->IsShowing());
}

}  // namespace
