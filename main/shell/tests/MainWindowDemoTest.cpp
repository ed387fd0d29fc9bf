// Pictures of the main window as the shell sets it up, for looking at: the whole window at
// 1280 x 1024 after start-up, and the menu column in navigation, in the chest menu, in
// planning and while the dead-reckoning start is picked. The files go to the build folder's
// "screenshots" folder.
#include "config/testing/CfgTestFixture.h"
#include "main/shell/MenuState.h"
#include "support/controls/fpBtn.h"
#include "main/shell/tests/MainShellTestWindow.h"
#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <vector>

namespace {

QString demoDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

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

TEST_F(MainWindowDemo, WholeWindowAndMenuColumnByMode)
{
    win.window->show();
    show({});
    // What the first chart load writes into the scale button (the scales at the position).
    helmui::fpBtn* scale = win.controls.button(QStringLiteral("cmdMassstab"));
    const char* scales[3] = {"M 25000", "M 50000", "M 100000"};
    for (int i = 0; i < 3; ++i) {
        scale->SetCellIndex(i);
        scale->SetText(QString::fromLatin1(scales[i]));
    }
    QCoreApplication::processEvents();
    const QImage whole = win.window->grab().toImage();
    ASSERT_EQ(whole.size(), QSize(1280, 1024));
    const QString wholePath = demoDir() + QStringLiteral("/main-window-1280x1024.png");
    ASSERT_TRUE(whole.save(wholePath));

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
    }
    p.end();
    ASSERT_TRUE(sheet.save(demoDir() + QStringLiteral("/menu-column-modes.png")));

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
    // The panels in two groups that can show together: navigation with the cross bearing,
    // the replay and dead reckoning; planning with the chart-datum warning, the route edit and
    // the plan data.
    struct Group {
        const char* file;
        int betriebsart;
        std::vector<const char*> panels;
    };
    const Group groups[] = {
        {"panels-navigation-1024x768.png", 0, {"pbKreuzpeilung", "pbFilm", "pbKoppelNav"}},
        {"panels-planning-1024x768.png", 1, {"pbKartenwarnung", "pbRouteEdit"}},
    };
    for (const Group& g : groups) {
        shelltest::TestMainWindow small;
        small.build(QSize(1024, 768), *cfg);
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
        ASSERT_TRUE(small.window->grab().save(demoDir() + QLatin1Char('/') + QLatin1String(g.file)));
    }
}

}  // namespace
