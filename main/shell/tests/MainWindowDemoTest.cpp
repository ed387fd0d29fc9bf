// Pictures of the main window as the shell sets it up, for looking at: the whole window at
// 1280 x 1024 after start-up, and the menu column in navigation, in the chest menu, in
// planning and while the dead-reckoning start is picked. The files go to the folder HELM_SHOTS
// names (none without it). The window's texts are those of the text table (none reads "?? ID="),
// and the GPS-signal box and the menu info box show at their places.
#include "config/testing/CfgTestFixture.h"
#include "main/shell/MenuState.h"
#include "support/controls/fpBtn.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "main/shell/tests/WindowTexts.h"
#include "support/controls/PressButton.h"
#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <optional>

#include <vector>

namespace {

class MainWindowDemo : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        win.build(QSize(1280, 1024), *cfg);
        ASSERT_TRUE(win.texts.missingControls.empty());
        ASSERT_TRUE(win.texts.missingOwnPictures.empty());
    }

    void show(const helmshell::MenuStateInputs& in)
    {
        helmshell::ApplyMenuState(helmshell::ComputeMenuState(in), win.controls, *cfg);
    }

    shelltest::TestMainWindow win;
};

// The text of the text table for a line of the window's table ("#p" is a line break), or a
// note that the table lacks it.
QString tableText(const helmshell::TextRef& ref)
{
    switch (ref.kind) {
    case helmshell::TextRef::Literal: return QString::fromUtf8(ref.literal);
    case helmshell::TextRef::NotWritten: return QString();
    case helmshell::TextRef::Number: break;
    }
    const std::optional<QString> t = clsZRM3Cfg::TextByNumber(ref.number);
    if (!t)
        return QStringLiteral("<text %1 missing from the text table>").arg(ref.number);
    return QString(*t).replace(QStringLiteral("#p"), QStringLiteral("\n")) + QString::fromUtf8(ref.literal);
}

QRect layoutRect(const helmshell::MainLayout& layout, const char* name)
{
    for (const helmshell::LayoutPlace& p : layout.places)
        if (p.name == QLatin1String(name))
            return p.rect;
    return {};
}

TEST_F(MainWindowDemo, WholeWindowAndMenuColumnByMode)
{
    win.window->show();
    show({});
    QCoreApplication::processEvents();
    const QImage whole = win.window->grab().toImage();
    ASSERT_EQ(whole.size(), QSize(1280, 1024));
    ASSERT_TRUE(helmtest::saveShot(whole, QStringLiteral("main-window-1280x1024.png")));

    // Every caption and tool tip the table writes is the text of the text table, and nothing in
    // the window reads "?? ID=".
    for (const helmshell::ControlText& row : helmshell::MainTextTable()) {
        const QString name = QString::fromLatin1(row.control);
        SCOPED_TRACE(QStringLiteral("%1 cell %2").arg(name).arg(row.cell).toStdString());
        helmui::fpBtn* b = win.controls.button(name);
        if (auto* pad = win.controls.pad(name))
            b = pad->cmd();
        if (b) {
            b->SetCellIndex(row.cell);
            if (row.caption.kind != helmshell::TextRef::NotWritten) {
                EXPECT_EQ(b->Text(), tableText(row.caption));
            }
            if (row.tip.kind != helmshell::TextRef::NotWritten) {
                EXPECT_EQ(b->CellTag(), tableText(row.tip));
            }
        } else if (row.caption.kind != helmshell::TextRef::NotWritten) {
            QWidget* w = win.controls.widget(name);
            ASSERT_NE(w, nullptr);
            if (auto* l = qobject_cast<QLabel*>(w)) {
                EXPECT_EQ(l->text(), tableText(row.caption));
            } else if (auto* a = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(a->text(), tableText(row.caption));
            }
        }
    }
    EXPECT_EQ(shelltest::MissingTexts(win.window.get()), QString());

    // The GPS-signal box shows at its place, with its text drawn.
    const QRect gpsRect = layoutRect(win.layout, "pbGPSInfo");
    EXPECT_TRUE(win.pbGPSInfo->isVisible());
    EXPECT_EQ(win.pbGPSInfo->geometry(), gpsRect);
    EXPECT_EQ(win.lblGPSInfo->text(), QStringLiteral("GPS-Signal ?"));
    const QRect gpsOnWindow(win.pbGPSInfo->mapTo(win.window.get(), QPoint(0, 0)), gpsRect.size());
    EXPECT_GT(helmtest::pixelsOf(whole, gpsOnWindow, win.lblGPSInfo->palette().color(QPalette::WindowText)), 300);

    // The menu column in four modes side by side.
    helmshell::MenuStateInputs chest;
    chest.blnSchatztruheMenue = true;
    helmshell::MenuStateInputs plan;
    plan.intBetriebsart = 1;
    plan.blnReferenzSchiff = true;
    helmshell::MenuStateInputs routes = plan;
    routes.intPlanModus = 3;
    helmshell::MenuStateInputs pick;
    pick.intNavStatus = 5;
    const helmshell::MenuStateInputs modes[] = {{}, chest, plan, routes, pick};
    const QSize column = win.pbMenu->size();
    QImage sheet(QSize((column.width() + 12) * 5, column.height()), QImage::Format_RGB32);
    sheet.fill(QColor(224, 224, 224));
    QPainter p(&sheet);
    for (int i = 0; i < 5; ++i) {
        show(modes[i]);
        QCoreApplication::processEvents();
        p.drawPixmap(i * (column.width() + 12), 0, win.pbMenu->grab());
        EXPECT_EQ(shelltest::MissingTexts(win.window.get()), QString()) << "mode " << i;
    }
    p.end();
    ASSERT_TRUE(helmtest::saveShot(sheet, QStringLiteral("menu-column-modes.png")));

    // While the dead-reckoning start is picked, the menu info box shows at its place with text 108.
    QWidget* info = win.controls.widget(QStringLiteral("pbMenueInfo"));
    QLabel* infoLabel = win.controls.label(QStringLiteral("lblMenueinfo"));
    ASSERT_TRUE(info && infoLabel);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->geometry(), layoutRect(win.layout, "pbMenueInfo"));
    EXPECT_EQ(infoLabel->text(), tableText(helmshell::TxtNum(108)).replace(QLatin1Char('#'), QLatin1Char('\n')));
    const QImage picking = win.window->grab().toImage();
    ASSERT_TRUE(helmtest::saveShot(picking, QStringLiteral("main-window-picking-1280x1024.png")));
    const QRect infoOnWindow(info->mapTo(win.window.get(), QPoint(0, 0)), info->size());
    EXPECT_GT(helmtest::pixelsOf(picking, infoOnWindow, infoLabel->palette().color(QPalette::WindowText)), 100);

    // Something is drawn in the menu column: it is not the plain background.
    const QImage menu = whole.copy(win.pbMenu->geometry());
    int coloured = 0;
    for (int y = 0; y < menu.height(); y += 7)
        for (int x = 0; x < menu.width(); x += 7)
            coloured += menu.pixelColor(x, y) != QColor(224, 224, 224);
    EXPECT_GT(coloured, 100);
}

TEST_F(MainWindowDemo, PanelsInTheirPlaces)
{
    if (helmtest::shotsDir().isEmpty())
        GTEST_SKIP() << "pictures only: HELM_SHOTS names no folder";
    // The panels in two groups that can show together: navigation with the cross bearing,
    // the replay and dead reckoning; planning with the chart-datum warning, the route edit and
    // the plan data.
    struct Group {
        const char* file;
        QSize screen;
        int betriebsart;
        std::vector<const char*> panels;
    };
    const Group groups[] = {
        {"panels-navigation-1024x768.png", {1024, 768}, 0, {"pbKreuzpeilung", "pbFilm", "pbKoppelNav"}},
        {"panels-navigation-1920x1200.png", {1920, 1200}, 0, {"pbKreuzpeilung", "pbFilm", "pbKoppelNav"}},
        {"panels-planning-1024x768.png", {1024, 768}, 1, {"pbKartenwarnung", "pbRouteEdit"}},
    };
    for (const Group& g : groups) {
        shelltest::TestMainWindow small;
        small.build(g.screen, *cfg);
        small.window->show();
        helmshell::MenuStateInputs in;
        in.intBetriebsart = g.betriebsart;
        helmshell::ApplyMenuState(helmshell::ComputeMenuState(in), small.controls, *cfg);
        for (const char* name : g.panels) {
            QWidget* w = small.controls.widget(QString::fromLatin1(name));
            w->show();
            w->raise();
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(helmtest::saveShot(small.window->grab().toImage(), QLatin1String(g.file)));
    }
}

}  // namespace
