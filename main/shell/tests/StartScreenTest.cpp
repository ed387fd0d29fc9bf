// The start screen: placement arithmetic, caption and version, the title picture and the
// progress bar, and a look at the window itself.
#include "main/shell/StartScreenLayout.h"
#include "main/shell/frmMain.h"
#include "main/shell/frmStart.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace helmshell;
namespace sl = helmshell::startlayout;

// Saves a look at the window when HELM_SHOTS names a folder.
void keepScreenshot(QWidget& w, const QString& name)
{
    // With the variable unset or empty nothing is written, so an ordinary run leaves no files
    // behind.
    const QString folder = qEnvironmentVariable("HELM_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        w.grab().save(folder + QLatin1Char('/') + name);
}

// One row for progressWidth. An empty width stands for input that gives no valid bar, as opposed
// to a valid bar of width 0.
struct ProgressCase {
    int clientWidth;
    float percent;
    std::optional<int> width;
};

TEST(StartScreenLayout, ProgressBarKeepsItsMarginsAndSpansTheWidthAt100)
{
    // The bar gets the client width less 20 on each side, scaled by the percentage: 1024 leaves
    // 984, and 5 % of that is 49.2, so 49. A negative percentage, or a window narrower than both
    // margins such as 30, gives no width rather than a negative one.
    const ProgressCase cases[] = {
        {1920, 0.0F, 0},     {1920, 100.0F, 1880}, {1920, 50.0F, 940}, {1024, 5.0F, 49},
        {800, 75.0F, 570},   {1920, -1.0F, std::nullopt}, {30, 10.0F, std::nullopt},
    };
    for (const ProgressCase& c : cases)
        EXPECT_EQ(sl::progressWidth(c.clientWidth, c.percent), c.width)
            << c.clientWidth << " " << c.percent;
    // The top edge is 1200 - 25 = 1175; with a height of 20 the bar leaves 5 pixels free below it.
    EXPECT_EQ(sl::progressAtLoad(QSize(1920, 1200)), QRect(20, 1175, 0, 20));
}

// Halving drops the remainder towards zero: 1921 - 480 = 1441 gives 720, and for the oversized
// picture 400 - 481 = -81 gives -40, not -41.
TEST(StartScreenLayout, PictureIsCentredWithTheRemainderDropped)
{
    EXPECT_EQ(sl::pictureOrigin(QSize(1920, 1200), QSize(480, 300)), QPoint(720, 450));
    EXPECT_EQ(sl::pictureOrigin(QSize(1921, 1201), QSize(480, 300)), QPoint(720, 450));
    // A picture larger than the window reaches over both edges alike.
    EXPECT_EQ(sl::pictureOrigin(QSize(400, 200), QSize(481, 300)), QPoint(-40, -50));
    // The right margin of 20 is kept by starting from the label's own width: 1920 - 130 - 20 =
    // 1770.
    EXPECT_EQ(sl::versionOrigin(QSize(1920, 1200), QSize(130, 24)), QPoint(1770, 10));
}

TEST(StartScreenLayout, CaptionAndVersionFromTheBuildNumbers)
{
    EXPECT_EQ(sl::caption(QStringLiteral("Kanal Wavelore"), 1, 2), QStringLiteral("Kanal Wavelore 1.2"));
    EXPECT_EQ(sl::versionText(1, 2, 0), QStringLiteral("Version 1.2.0"));
}

class StartScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.setVersion(1, 2, 0);
        screen.Load();
        // The window takes the screen's size at load.
        W = screen.width();
        H = screen.height();
    }
    // Expected positions are worked out from the loaded size, since the screen differs from one
    // machine to the next.
    int W = 0;
    int H = 0;
    QString pictures() const { return helmtest::dataDir() + QStringLiteral("/pictures/Bilder/"); }
    frmStart screen;
};

TEST_F(StartScreenTest, InitShowsVersionCaptionAndTheCentredTitlePicture)
{
    ASSERT_TRUE(QFile::exists(pictures() + QStringLiteral("TITEL.BMP")));
    // Input is blocked before the picture is loaded, so that the colour comparison at the end runs
    // on a window that refuses input.
    screen.Disable();
    EXPECT_TRUE(screen.inputBlocked());
    screen.InitWith(QStringLiteral("Kanal Wavelore"), pictures());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Kanal Wavelore 1.2"));
    EXPECT_EQ(screen.lblVersion->text(), QStringLiteral("Version 1.2.0"));
    // QRect::right() is the last column inside the rectangle, hence the + 1 to get the edge that
    // must lie 20 pixels from the border.
    EXPECT_EQ(screen.lblVersion->geometry().right() + 1, W - 20);
    EXPECT_EQ(screen.lblVersion->y(), 10);
    // isHidden() tells only whether the label itself was hidden, so it works although the window
    // is never shown; isVisible() would be false here in any case.
    ASSERT_FALSE(screen.imgInfo->isHidden());
    const QSize pic = screen.imgInfo->size();
    EXPECT_EQ(pic, QSize(480, 300));
    EXPECT_EQ(screen.imgInfo->pos(), QPoint((W - 480) / 2, (H - 300) / 2));

    EXPECT_TRUE(screen.lblProgress->isHidden());
    screen.setProgressValue(40);
    EXPECT_FALSE(screen.lblProgress->isHidden());
    EXPECT_EQ(screen.lblProgress->geometry(), QRect(20, H - 25, qRound((W - 40) * 0.4), 20));

    const QImage shot = screen.grab().toImage();
    keepScreenshot(screen, QStringLiteral("frmStart.png"));
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::white));
    // The bar covers the rows H - 25 to H - 6, so H - 15 runs through its middle; x = 30 lies 10
    // pixels inside its left end.
    EXPECT_EQ(QColor(shot.pixel(30, H - 15)), QColor(128, 128, 128));      // the bar
    EXPECT_EQ(QColor(shot.pixel(W - 30, H - 15)), QColor(Qt::white));      // beyond 40 %
    // The picture is there: its area is not plain white.
    bool coloured = false;
    const QPoint o = screen.imgInfo->pos();
    // A grid of every seventh pixel is enough, and both loops stop at the first one that is not
    // white.
    for (int x = o.x(); x < o.x() + 480 && !coloured; x += 7)
        for (int y = o.y(); y < o.y() + 300 && !coloured; y += 7)
            coloured = QColor(shot.pixel(x, y)) != QColor(Qt::white);
    EXPECT_TRUE(coloured);
    // Refusing input does not grey the window out: the picture keeps its own colours.
    const QImage title(pictures() + QStringLiteral("TITEL.BMP"));
    for (const QPoint& at : {QPoint(10, 10), QPoint(240, 150), QPoint(470, 290)})
        EXPECT_EQ(QColor(shot.pixel(o + at)), QColor(title.pixel(at))) << at.x() << "," << at.y();
}

TEST_F(StartScreenTest, WithoutTitlePictureOnlyVersionAndProgressShow)
{
    screen.InitWith(QStringLiteral("Kanal Wavelore"), QStringLiteral("/nicht/vorhanden/"));
    EXPECT_TRUE(screen.imgInfo->isHidden());
    EXPECT_EQ(screen.lblVersion->text(), QStringLiteral("Version 1.2.0"));
    // A value of 0 already shows the bar, only without width; before the first value it is hidden.
    screen.setProgressValue(0);
    EXPECT_FALSE(screen.lblProgress->isHidden());
    EXPECT_EQ(screen.lblProgress->width(), 0);
    screen.setProgressValue(100);
    EXPECT_EQ(screen.lblProgress->geometry(), QRect(20, H - 25, W - 40, 20));
    // A value that gives no valid width keeps the bar as it was.
    screen.setProgressValue(-5);
    EXPECT_EQ(screen.lblProgress->width(), W - 40);
}

TEST(MainWindowFrame, LoadCoversTheScreenAndResetsTheSendNumbers)
{
    frmMain w;
    w.Load();
    ASSERT_NE(QApplication::primaryScreen(), nullptr);
    EXPECT_EQ(w.geometry(), QApplication::primaryScreen()->geometry());
    EXPECT_TRUE(w.state.blnErsteAktivierung);
    EXPECT_EQ(w.state.lngWPNummerImmerSenden, -1);
    EXPECT_EQ(w.state.lngWPNummerZuletztGesendet, -1);
    // The chart window and the menu column get their places at the initialisation.
    EXPECT_TRUE(w.pbKarte != nullptr && w.pbMenu != nullptr);
}

TEST(MainWindowFrame, ChartLoadRequestKeepsOnlyKnownModesAndTheLatestDueTime)
{
    frmMainState state;
    state.lngMassstab = 50000;
    helmnav::frmMainNavView nav(state);
    nav.RequestChartLoad(1000, 300, QStringLiteral("MOPT"), 1000000, true, 9.5, 54.2);
    EXPECT_TRUE(nav.pendingLoad().pending);
    EXPECT_EQ(nav.pendingLoad().dueTick, 1300);
    EXPECT_EQ(nav.pendingLoad().mode, QStringLiteral("MOPT"));
    EXPECT_EQ(nav.pendingLoad().massstab, 1000000);
    // The later request wins even though 1100 is earlier than 1300. Its mode is not taken over, so
    // MOPT stays, and with the flag false its zeros do not replace the stored position.
    nav.RequestChartLoad(1100, 0, QStringLiteral("Massstab+"), 50000, false, 0, 0);
    EXPECT_EQ(nav.pendingLoad().dueTick, 1100);
    EXPECT_EQ(nav.pendingLoad().mode, QStringLiteral("MOPT"));
    EXPECT_DOUBLE_EQ(nav.pendingLoad().lg, 9.5);
    // The tick count wraps as a signed 32-bit number.
    nav.RequestChartLoad(2147483600, 300, QStringLiteral("KFB"), 50000, false, 0, 0);
    // 2147483600 + 300 is 2147483900, which passes 2147483647; less 4294967296 that is
    // -2147483396.
    EXPECT_EQ(nav.pendingLoad().dueTick, -2147483396);
}

}  // namespace
