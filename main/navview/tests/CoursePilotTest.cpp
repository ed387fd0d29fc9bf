// The course pilot instrument on its own: the cross-track value and bar, the inland box's
// limits and colours, the line titles, the gating while disabled, the section rules and the
// special texts.
#include "config/testing/CfgTestFixture.h"
#include "main/navview/ucKurspilot.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class CoursePilotTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        pilot.setConfig(cfg.get());
    }
    QLabel* l(const char* name) const { return pilot.label(QString::fromLatin1(name)); }
    QString text(const char* name) const { return l(name)->text(); }
    bool shown(const char* box) const { return !pilot.box(QString::fromLatin1(box))->isHidden(); }

    helmnav::ucKurspilot pilot;
};

TEST_F(CoursePilotTest, CrossTrackValueAndBar)
{
    // The width layout alone puts the bar in the middle.
    EXPECT_DOUBLE_EQ(pilot.barX(), 69.5);
    // Before the first half range the value is shown and the bar stays where it is.
    pilot.setAblage(5);
    EXPECT_EQ(text("lblValue"), QStringLiteral("5 m"));
    EXPECT_DOUBLE_EQ(pilot.barX(), 69.5);

    pilot.setScaleVal(10);
    EXPECT_EQ(text("lblScaleMin"), QStringLiteral("10 m"));
    EXPECT_EQ(text("lblScaleMax"), QStringLiteral("10 m"));
    const struct {
        double v;
        const char* text;
        double x;
        bool barShown;
    } cases[] = {{0, "0.00 m", 68.5, true},     {10, "10 m", 136, true},
                 {-10, "-10 m", 1, true},       {5, "5 m", 102.25, true},
                 {1, "1.00 m", 75.25, true},    {1.2, "1 m", 76.6, true},
                 {-0.25, "-0.25 m", 66.8125, true}, {1000, "1000 m", 6818.5, true},
                 {1000.5, "------", 6821.875, false}, {-1000.5, "------", -6684.875, false}};
    for (const auto& c : cases) {
        pilot.setAblage(c.v);
        EXPECT_EQ(text("lblValue"), QString::fromLatin1(c.text)) << c.v;
        EXPECT_NEAR(pilot.barX(), c.x, 1e-9) << c.v;
        EXPECT_EQ(!pilot.findChild<QFrame*>(QStringLiteral("lineAblage"))->isHidden(), c.barShown) << c.v;
    }
}

TEST_F(CoursePilotTest, InlandBoxLimitsAndColours)
{
    const struct {
        double vmax, depth, km;
        const char *vmaxText, *depthText, *kmText;
    } cases[] = {{1000, 2.5, 12.34, "unbegrenzt", "2.5 m", "12.3 km"},
                 {0, 0, -3.0, "unbekannt", "unbekannt", "-3.0 km"},
                 {999.96, 1000, 0.0, "1000.0 km/h", "unbegrenzt", "0.0 km"},
                 {12, -1, 7.05, "12.0 km/h", "unbekannt", "7.1 km"}};
    for (const auto& c : cases) {
        pilot.KanalInfo(QStringLiteral("Nord-Ostsee-Kanal"), c.km, c.vmax, true, c.depth);
        EXPECT_EQ(text("lblVmax"), QString::fromLatin1(c.vmaxText).replace('.', QLocale().decimalPoint()));
        EXPECT_EQ(text("lblTiefe"), QString::fromLatin1(c.depthText).replace('.', QLocale().decimalPoint()));
        EXPECT_EQ(text("lblAmtlkm"), QString::fromLatin1(c.kmText).replace('.', QLocale().decimalPoint()));
    }
    const QColor kmColour = l("lblAmtlkm")->palette().color(QPalette::WindowText);
    pilot.KanalInfo(QStringLiteral("K"), 1, 8, false, 3);
    EXPECT_EQ(l("lblVmax")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    pilot.setValidKanalInfo(false);   // the red stays
    EXPECT_EQ(l("lblVmax")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(text("lblKanal"), QStringLiteral("- ").repeated(18));
    pilot.KanalInfo(QStringLiteral("K"), 1, 8, true, 3);
    EXPECT_EQ(l("lblVmax")->palette().color(QPalette::WindowText), kmColour);
}

TEST_F(CoursePilotTest, TextsAndTitles)
{
    pilot.setGPSStatus(QString());
    EXPECT_EQ(text("lblGPSStatus"), QStringLiteral("----"));
    pilot.setSollTitel(QStringLiteral("A\r\nB"));
    pilot.setSollTitel(QStringLiteral("VMG\r\nDTK"));
    EXPECT_EQ(text("lblVMGTitel"), QStringLiteral("VMG"));
    EXPECT_EQ(text("lblDTKTitel"), QStringLiteral("DTK"));
    EXPECT_EQ(text("lblBRGTitel"), QString());   // unchanged
    pilot.setSollTitel(QStringLiteral("1\r\n2\r\n3\r\n4"));
    EXPECT_EQ(text("lblBRGTitel"), QStringLiteral("3"));

    pilot.Position(9.5, -12.25, 6);
    EXPECT_EQ(text("lblBreiteTitel"), QStringLiteral("S"));
    EXPECT_EQ(text("lblLaengeTitel"), QStringLiteral("E"));
    pilot.Position(1, 2, 0);
    EXPECT_EQ(text("lblBreiteTitel"), QStringLiteral(" "));
    EXPECT_EQ(text("lblBreite"), QStringLiteral(" #### "));

    pilot.Wegpunkt(QStringLiteral("A"), QString(), 1.234, QStringLiteral("--:--"), QStringLiteral("10:05"),
                   QStringLiteral("sm"));
    EXPECT_EQ(text("lblWPZeit"), QStringLiteral("--:--"));
    EXPECT_EQ(text("lblWPETA"), QStringLiteral("10:05"));
    EXPECT_EQ(text("lblWPDist"), QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("23 sm"));
    pilot.setValidWegpunkt(false);
    EXPECT_TRUE(l("lblWPName(0)")->isHidden());
    EXPECT_TRUE(l("lblWPDist")->isHidden());
    EXPECT_FALSE(l("lblWPZeit")->isHidden());
    EXPECT_FALSE(l("lblWPETA")->isHidden());

    pilot.setValidZeit(false);   // the computer's clock in grey
    EXPECT_EQ(text("lblDatum"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(l("lblZeit")->palette().color(QPalette::WindowText), QColor(100, 100, 100));
}

TEST_F(CoursePilotTest, SectionRulesAndGating)
{
    EXPECT_THROW(pilot.setFeldanzeige(7, true), std::out_of_range);

    // Inland wanted but not allowed: the VMG box; both: the inland box whatever flag 3 says.
    pilot.setVisibleKanalInfo(true);
    pilot.setFeldanzeige(3, true);
    EXPECT_TRUE(shown("pbSoll"));
    EXPECT_FALSE(shown("pbKISInfo"));
    pilot.setAnzeigeKanalInfo(true);
    EXPECT_TRUE(shown("pbSoll"));   // no effect until the next application
    pilot.setFeldanzeige(3, false);
    EXPECT_FALSE(shown("pbSoll"));
    EXPECT_TRUE(shown("pbKISInfo"));
    pilot.setFeldanzeige(3, true);
    EXPECT_FALSE(shown("pbSoll"));

    // Disabled: the flags are stored, nothing shows; enabling raises OnEnable, then applies.
    QSignalSpy enabled(&pilot, &helmnav::ucKurspilot::OnEnable);
    bool shownAtEnable = true;
    QObject::connect(&pilot, &helmnav::ucKurspilot::OnEnable, [&] { shownAtEnable = shown("pbPosition"); });
    pilot.setFeldanzeige(2, false);
    pilot.setEnabled(false);
    pilot.setFeldanzeige(2, true);
    EXPECT_FALSE(shown("pbPosition"));
    pilot.setScaleVal(100);   // not gated
    EXPECT_EQ(text("lblScaleMin"), QStringLiteral("100 m"));
    pilot.setGPSStatus(QStringLiteral("GPS-Signal"));   // gated
    EXPECT_NE(text("lblGPSStatus"), QStringLiteral("GPS-Signal"));
    pilot.setEnabled(true);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_FALSE(shownAtEnable);
    EXPECT_TRUE(shown("pbPosition"));

    // The layout: sections 5 and 6 stand on the bottom edge.
    pilot.resize(150, 700);
    pilot.StandardLayout();
    EXPECT_EQ(pilot.box(QStringLiteral("pbRoute"))->geometry(), QRect(0, 700 - 122, 150, 121));
    EXPECT_EQ(pilot.box(QStringLiteral("pbWP"))->geometry(), QRect(0, 700 - 244, 150, 121));
    EXPECT_EQ(pilot.box(QStringLiteral("pbSKK"))->geometry(), QRect(0, 208, 150, 81));
}

}  // namespace

namespace {

// The steering box over its bar picture, as the main window sets it up: the coloured scale
// lies in the bar's rows only, so no text of the box stands on it; every text fits its label
// and the texts of a row do not run into each other, for the widest values. The pictures go to
// the folder HELM_SHOTS names (nothing is written without it).
TEST_F(CoursePilotTest, SteeringBoxTextsAreReadableOverTheBarPicture)
{
    QPixmap bar;
    ASSERT_TRUE(bar.load(QStringLiteral(HELM_SOURCE_DIR "/data/pictures/Bilder/ablage.bmp")));
    pilot.setSKKTitel(QStringLiteral("SKK"));
    pilot.setValidSKK(true);
    pilot.setFeldanzeige(4, true);
    pilot.show();
    QFrame* ablage = pilot.box(QStringLiteral("pbAblage"));
    ASSERT_NE(ablage, nullptr);
    // The texts' extents within the bar box, as their alignment puts them.
    const auto extent = [&](const char* name) {
        QLabel* lb = l(name);
        const int w = lb->fontMetrics().horizontalAdvance(lb->text());
        const QRect g = lb->geometry();
        if (lb->alignment() & Qt::AlignRight)
            return std::make_pair(g.right() + 1 - w, g.right() + 1);
        if (lb->alignment() & Qt::AlignHCenter)
            return std::make_pair(g.center().x() + 1 - w / 2, g.center().x() + 1 - w / 2 + w);
        return std::make_pair(g.left(), g.left() + w);
    };
    const QString dir = qEnvironmentVariable("HELM_SHOTS");
    const struct {
        double skk;
        const char* side;
        float halfRange;
        double xte;
        const char* name;
    } cases[] = {{7, "BB", 100, -25.0, "Kurspilot_SKK_BB7"},    {180, "SB", 1000, -1000.0, "Kurspilot_SKK_SB180"},
                 {0, "SB", 1, -0.35, "Kurspilot_SKK_0"},        {137, "BB", 1000, 480.0, "Kurspilot_SKK_BB137"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pilot.SKK(c.skk, QString::fromLatin1(c.side));
        pilot.setScaleVal(c.halfRange);
        pilot.setAblage(c.xte);
        pilot.SetSKKPic(QPixmap());
        const QImage ohne = ablage->grab().toImage();
        pilot.SetSKKPic(bar);
        const QImage mit = ablage->grab().toImage();
        ASSERT_EQ(mit.size(), QSize(139, 81));
        // The text rows and the end labels' row look as without the picture; the bar's rows
        // show it across the box.
        int anders = 0;
        for (int y = 0; y < 81; ++y)
            for (int x = 0; x < 139; ++x) {
                const bool gleich = mit.pixel(x, y) == ohne.pixel(x, y);
                if (y < 40 || y >= 61)
                    ASSERT_TRUE(gleich) << x << ", " << y;
                else if (!gleich)
                    ++anders;
            }
        EXPECT_GT(anders, 139 * 20 / 2);
        for (const char* n : {"lblSKKTitel", "lblSKK", "lblBB", "lblValue", "lblSB", "lblScaleMin", "lblScaleMax"}) {
            const auto [von, bis] = extent(n);
            EXPECT_GE(von, l(n)->x()) << n << " " << text(n).toStdString();
            EXPECT_LE(bis, l(n)->geometry().right() + 1) << n << " " << text(n).toStdString();
            EXPECT_LE(bis, 139) << n;
        }
        EXPECT_LT(extent("lblSKKTitel").second, extent("lblSKK").first);
        EXPECT_LT(extent("lblBB").second, extent("lblValue").first);
        EXPECT_LT(extent("lblValue").second, extent("lblSB").first);
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            const QImage img = pilot.box(QStringLiteral("pbSKK"))->grab().toImage();
            img.scaled(img.size() * 3).save(dir + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".png"));
        }
    }
}

}  // namespace

