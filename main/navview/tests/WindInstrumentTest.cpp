// The wind instrument: labels and pointer by status and values, its size steps, and moving it
// over the chart with press, move and release.
#include "config/testing/CfgTestFixture.h"
#include "main/navview/NavTools.h"
#include "main/navview/ucWind.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using helmnav::FormatDecimals;
using helmnav::ucWind;

QString t(const ucWind& w, ucWind::Label l)
{
    return w.label(l)->text();
}

TEST(WindInstrumentTest, LabelsAndPointerFollowStatusAndValues)
{
    ucWind w;
    w.setUC_Size(100);
    EXPECT_EQ(w.width(), 100);
    EXPECT_EQ(w.height(), 156);

    // Status "V": no wind values, no pointer; water speed and depth still show above 0.
    w.Refresh("V", 45, 10, 50, 12, 5.25, 3.45);
    EXPECT_FALSE(w.pointerVisible());
    for (auto l : {ucWind::SWR, ucWind::SWG, ucWind::WWR, ucWind::WWG})
        EXPECT_EQ(t(w, l), "---");
    EXPECT_EQ(t(w, ucWind::VdWasser), FormatDecimals(5.3, 1, 1));
    EXPECT_EQ(t(w, ucWind::Tiefe), FormatDecimals(3.5, 1, 1));

    // Status "A" with all wind values 0: no pointer, zeros shown; depth 0 shows "---".
    w.Refresh("A", 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(w.pointerVisible());
    EXPECT_EQ(t(w, ucWind::SWR), "0");
    EXPECT_EQ(t(w, ucWind::SWG), FormatDecimals(0, 1, 1));
    EXPECT_EQ(t(w, ucWind::WWR), "0");
    EXPECT_EQ(t(w, ucWind::WWG), FormatDecimals(0, 1, 1));
    EXPECT_EQ(t(w, ucWind::Tiefe), "---");
    EXPECT_EQ(t(w, ucWind::VdWasser), "---");

    // Only the true wind speed: the pointer shows.
    w.Refresh("A", 0, 0, 0, 4, 0, 0);
    EXPECT_TRUE(w.pointerVisible());

    // SWR 90: the end at the centre's height, r to the right.
    w.Refresh("A", 90, 5, 0, 0, 0, 0);
    const QLineF p = w.pointer();
    EXPECT_NEAR(p.y2(), p.y1(), 1e-9);
    EXPECT_NEAR(p.x2() - p.x1(), 40.0, 1e-9);
    EXPECT_NEAR(p.x1(), 50.0, 1e-9);
    EXPECT_NEAR(p.y1(), 156.0 / 3.334, 1e-9);
    // Labels centred on the dial, at their fractions of the height.
    for (int i = 0; i < 6; ++i) {
        const QLabel* l = w.label(ucWind::Label(i));
        EXPECT_LE(std::abs(l->x() + l->width() / 2 - 50), 1);
    }
    EXPECT_EQ(w.label(ucWind::SWR)->y(), int(std::lround(0.405 * 156)));
}

TEST(WindInstrumentTest, OtherButtonGrowsSixTimesThenResets)
{
    ucWind w;
    w.setUC_Size(100);
    w.setFont_Size(6);
    w.setZeigerBorder(2);
    int widthBefore = w.width();
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_GT(w.width(), widthBefore);
        widthBefore = w.width();
    }
    EXPECT_GT(w.width(), 250);
    EXPECT_EQ(w.ZeigerBorder(), 8);
    EXPECT_EQ(w.Font_Size(), 18);
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.width(), 100);
    EXPECT_EQ(w.height(), 156);
    EXPECT_EQ(w.ZeigerBorder(), 2);
    EXPECT_EQ(w.Font_Size(), 8);
}

TEST(WindInstrumentTest, RedrawErrorIsShownOnceThenLogged)
{
    ucWind w;
    QStringList shown, logged;
    w.showError = [&](const QString& t) { shown << t; };
    w.logError = [&](const QString& t) { logged << t; };
    for (int i = 0; i < 3; ++i)
        w.Refresh("A", std::nan(""), 1, 2, 3, 4, 5);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Error-Windlupe!\r\n"));
    EXPECT_EQ(logged.size(), 2);
    // A good fix afterwards draws again.
    w.Refresh("A", 90, 5, 0, 0, 0, 0);
    EXPECT_TRUE(w.pointerVisible());
    EXPECT_EQ(shown.size(), 1);
}

class WindDragTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        window.resize(1000, 800);
        chart = new QWidget(&window);
        chart->setGeometry(0, 0, 800, 800);
        wind = new ucWind(&window);
        wind->move(0, 500);
        QObject::connect(wind, &ucWind::MouseDown,
                         [this](int, int x, int y) { drag.MouseDown(x, y); });
        QObject::connect(wind, &ucWind::Released, [this](const QPoint& global) {
            const QPoint at = chart->mapFromGlobal(global);
            dropped = drag.DragDrop(chart->rect().contains(at), at.x(), at.y(), wind, cfg.get());
        });
        window.show();
    }
    QWidget window;
    QWidget* chart = nullptr;
    ucWind* wind = nullptr;
    helmnav::WindDrag drag;
    bool dropped = false;
};

TEST_F(WindDragTest, ReleaseOnTheChartPlacesTheInstrumentByItsGrabPoint)
{
    QSignalSpy downs(wind, &ucWind::MouseDown);
    QTest::mousePress(wind, Qt::LeftButton, {}, QPoint(10, 20));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][1].toInt(), 150);   // twips
    EXPECT_EQ(drag.grabX(), 10);
    EXPECT_EQ(drag.grabY(), 20);
    QTest::mouseMove(wind, QPoint(200, -50));
    // Chart position (300, 400) is (300, -100) in the instrument at (0, 500).
    QTest::mouseRelease(wind, Qt::LeftButton, {}, QPoint(300, -100));
    EXPECT_TRUE(dropped);
    EXPECT_EQ(wind->pos(), QPoint(290, 380));
    EXPECT_EQ(cfg->lngWindLeft, 290);
    EXPECT_EQ(cfg->lngWindTop, 380);

    // A release beside the chart (over the menu column) moves nothing.
    QTest::mousePress(wind, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseRelease(wind, Qt::LeftButton, {}, QPoint(650, 0));
    EXPECT_FALSE(dropped);
    EXPECT_EQ(wind->pos(), QPoint(290, 380));
    EXPECT_EQ(cfg->lngWindLeft, 290);
}

}  // namespace
