// The object information panel: its layout arithmetic as a table of the panel's cases, the
// blank rule, the button row, MaxHeight, the theme pass and the stored properties.
#include "inland/details/KanInfoLayout.h"
#include "inland/details/ucZRMKanInfo.h"
#include "support/controls/ucZRMButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zrm3kanal;

namespace {

TEST(KanInfoLayoutTest, InfoBoxHeightGrowsByTheTextLength)
{
    // Pairs of text length and box height in twips, chosen on both sides of the steps at 50 and
    // 100 characters. The length of 400 shows that growth ends at 990.
    const std::pair<int, int> faelle[] = {{0, 330}, {49, 330}, {50, 660}, {99, 660}, {100, 990}, {400, 990}};
    for (const auto& [zeichen, hoehe] : faelle) {
        KanInfoLayout l;
        l.SetInfoTextLaenge(zeichen);
        EXPECT_EQ(l.teil[KanInfoLayout::InfoText].height, hoehe) << zeichen;
    }
}

TEST(KanInfoLayoutTest, HiddenRowsMoveTheRowsBelowUpByOneStep)
{
    KanInfoLayout alle;
    alle.Full();
    // The two telephone boxes share one row, so that row closes only when both are hidden; hiding
    // one of them gives 0 steps. The UKW row closes by itself, and both together give 2 steps, 870
    // twips.
    struct Fall {
        bool t1, t2, ukw;
        int schritte;   // steps the info row moves up
    } const faelle[] = {{true, true, true, 0}, {false, true, true, 0}, {true, false, true, 0},
                        {false, false, true, 1}, {true, true, false, 1}, {false, false, false, 2}};
    for (const Fall& f : faelle) {
        KanInfoLayout l;
        l.visibleTelefon1 = f.t1, l.visibleTelefon2 = f.t2, l.visibleUKWKanal = f.ukw;
        l.Full();
        // A step is 435 twips: a row of 375 and a gap of 60. Tops shrink when rows move up, so the
        // full layout comes first in the difference.
        EXPECT_EQ(alle.teil[KanInfoLayout::InfoText].top - l.teil[KanInfoLayout::InfoText].top, 435 * f.schritte)
            << f.t1 << f.t2 << f.ukw;
        EXPECT_EQ(alle.teil[KanInfoLayout::Bild1].top - l.teil[KanInfoLayout::Bild1].top, 435 * f.schritte);
    }
}

TEST(KanInfoLayoutTest, RowsAndColumnsOfTheFullLayout)
{
    KanInfoLayout l;
    l.breite = 9600;
    l.Full();
    EXPECT_EQ(l.teil[KanInfoLayout::Bezeichnung], (TwipRect{0, 150, 9600, 375}));
    // The telephone boxes end flush with the panel: 2385 + 3600 leaves a gap of 15 twips before
    // 6000, and 6000 + 3600 is the width of 9600.
    EXPECT_EQ(l.teil[KanInfoLayout::Telefon1], (TwipRect{2385, 585, 3600, 375}));
    EXPECT_EQ(l.teil[KanInfoLayout::Telefon2], (TwipRect{6000, 585, 3600, 375}));
    // A title of 270 twips is centred in its row of 375. Integer division makes the offset 52, so
    // the top is 637.
    EXPECT_EQ(l.teil[KanInfoLayout::TitelTelefon].top, 585 + (375 - 270) / 2);
    EXPECT_EQ(l.teil[KanInfoLayout::UKWKanal].top, 1020);
    EXPECT_EQ(l.teil[KanInfoLayout::InfoText].top, 1455);
    EXPECT_EQ(l.teil[KanInfoLayout::InfoText].width, 7200);
    // The title of the information box keeps a fixed 30 twips from the top instead of being
    // centred, as that box can be up to three lines high.
    EXPECT_EQ(l.teil[KanInfoLayout::TitelInfoText].top, 1455 + 30);
}

// Buttons in default mode (120 x 40 px) on a panel 720 px wide.
struct ButtonFall {
    bool b1, b2, knopf;
    // Holds an entry for each visible button only, in the order of the flags. The test steps
    // through it with its own index, so the list must be as long as the number of true flags.
    std::vector<int> lefts;  // px of pbBild1, pbBild2, pbButton
};

// GoogleTest finds this by argument lookup and uses it to describe the case in its messages, so it
// has to stay in the namespace of ButtonFall.
void PrintTo(const ButtonFall& c, std::ostream* os) { *os << "pictures " << c.b1 << c.b2 << ", button " << c.knopf; }

class KanInfoButtonTest : public ::testing::TestWithParam<ButtonFall> {};

TEST_P(KanInfoButtonTest, VisibleButtonsSpreadAcrossTheWidth)
{
    const ButtonFall& f = GetParam();
    KanInfoLayout l;
    l.breite = Px(720);
    l.buttonsFesteGroesse = true;
    // With fixed sizes the layout keeps these widths and heights, so they must be set before
    // Full(). The loop, like the one below, needs Bild1, Bild2 and Button to follow each other in
    // the enumeration.
    for (int t = KanInfoLayout::Bild1; t <= KanInfoLayout::Button; ++t)
        l.teil[static_cast<size_t>(t)].width = Px(120), l.teil[static_cast<size_t>(t)].height = Px(40);
    l.visibleBild1 = f.b1, l.visibleBild2 = f.b2, l.visibleButton = f.knopf;
    l.Full();
    const bool flags[] = {f.b1, f.b2, f.knopf};
    size_t k = 0;
    for (int i = 0; i < 3; ++i) {
        const TwipRect& r = l.teil[static_cast<size_t>(KanInfoLayout::Bild1 + i)];
        EXPECT_EQ(r.width, Px(120));
        if (flags[i])
            EXPECT_EQ(r.left, Px(f.lefts[k++])) << i;
        else
            EXPECT_EQ(r.left, 0) << "invisible buttons sit at the left edge";
    }
    // The button row starts 15 px below the information box, whether or not a button is visible.
    const int y = l.teil[KanInfoLayout::InfoText].top + l.teil[KanInfoLayout::InfoText].height + Px(15);
    EXPECT_EQ(l.teil[KanInfoLayout::Bild1].top, y);
    // A row with at least one button adds its 40 px and a margin of 10 px. With none the height
    // ends at y, the gap of 15 px still included.
    EXPECT_EQ(l.MaxHeight(), y + (f.b1 || f.b2 || f.knopf ? Px(40) + Px(10) : 0));
}

// Three buttons of 120 px leave 360 of 720 px free, two gaps of 180, hence 0, 300 and 600. Two
// buttons go to the outer edges whichever two they are, and a single one stays at the left.
INSTANTIATE_TEST_SUITE_P(Reihen, KanInfoButtonTest,
                         ::testing::Values(ButtonFall{true, true, true, {0, 300, 600}},
                                           ButtonFall{true, true, false, {0, 600}},
                                           ButtonFall{false, true, true, {0, 600}},
                                           ButtonFall{true, false, false, {0}},
                                           ButtonFall{false, false, true, {0}},
                                           ButtonFall{false, false, false, {}}));

TEST(KanInfoLayoutTest, WithoutDefaultModeTheButtonsTakeTheComputedWidth)
{
    KanInfoLayout l;
    l.breite = 9000;
    l.visibleButton = true;
    l.Full();
    EXPECT_EQ(l.teil[KanInfoLayout::Bild1].width, 2100);   // 140 px: less than 3W/10
    EXPECT_EQ(l.teil[KanInfoLayout::Button].left, 9000 - 2100);
    // The same object is laid out again: the width must come from the new panel width and not
    // stick at the 2100 of the first pass. Three tenths of 4500 are 1350, below the limit.
    l.breite = 4500;
    l.Full();
    EXPECT_EQ(l.teil[KanInfoLayout::Bild1].width, 1350);   // 3W/10
}

TEST(KanInfoLayoutTest, HiddenInfoTextLeavesTheButtonsOneTitleHeightBelowItsRow)
{
    KanInfoLayout l;
    l.visibleInfoText = false;
    l.Full();
    // The hidden box still has a valid top to measure from, but 375 twips count in place of its
    // own height.
    EXPECT_EQ(l.teil[KanInfoLayout::Bild1].top, l.teil[KanInfoLayout::InfoText].top + 375 + Px(15));
}

// ---- the control --------------------------------------------------------------------------

class KanInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // At 720 px the buttons land where the layout cases above put them. The pixel positions in
        // the tests below depend on this width.
        panel.resize(720, 400);
        panel.show();
        panel.SetBackcolor(helmui::RGB(136, 161, 212));
    }
    ucZRMKanInfo panel;
};

TEST_F(KanInfoTest, ThemePassMakesDefaultButtonsAndSpreadsThem)
{
    EXPECT_TRUE(panel.pbBild1()->IsDefault());
    EXPECT_EQ(panel.pbBild1()->width(), 120);
    panel.SetVisible_Button(true);
    EXPECT_EQ(panel.pbBild1()->x(), 0);
    EXPECT_EQ(panel.pbBild2()->x(), 300);
    EXPECT_EQ(panel.pbButton()->x(), 600);
    const int oben = panel.lblTelefon1()->y();
    const int maxMit = panel.MaxHeight();
    // The row keeps its height as long as one button is left in it, so hiding the middle one
    // changes neither MaxHeight nor the outer positions.
    panel.SetVisible_Bild2(false);
    EXPECT_EQ(panel.pbButton()->x(), 600);
    EXPECT_EQ(panel.lblTelefon1()->y(), oben);
    EXPECT_EQ(panel.MaxHeight(), maxMit);
    panel.SetVisible_Bild1(false);
    panel.SetVisible_Button(false);
    // Now the last button is gone and the row's 40 + 10 px drop out. MaxHeight counts in twips,
    // hence Px(), while x() and y() are widget pixels.
    EXPECT_EQ(panel.MaxHeight(), maxMit - Px(50));
}

TEST_F(KanInfoTest, BlankRuleHidesTheBoxAndKeepsItsText)
{
    panel.SetText_Telefon1(QStringLiteral("04852 1234"));
    panel.SetText_Telefon2(QStringLiteral("0171 555"));
    const int ukwVorher = panel.lblUKWKanal()->y();
    // Blanks alone count as no text. The box disappears, but the getter still answers the last
    // real number.
    panel.SetText_Telefon1(QStringLiteral("   "));
    EXPECT_FALSE(panel.Visible_Telefon1());
    EXPECT_EQ(panel.Text_Telefon1(), QStringLiteral("04852 1234"));
    // The title and the row belong to both telephone boxes and stay while the second one has a
    // number.
    EXPECT_FALSE(panel.lblTitelTelefon()->isHidden());
    EXPECT_EQ(panel.lblUKWKanal()->y(), ukwVorher);
    // A null string counts as blank too. With both boxes hidden the title goes and the rows below
    // move up.
    panel.SetText_Telefon2(QString());
    EXPECT_TRUE(panel.lblTitelTelefon()->isHidden());
    EXPECT_EQ(ukwVorher - panel.lblUKWKanal()->y(), 29);   // 435 twips
    panel.SetText_InfoText(QString(100, QLatin1Char('x')));
    // 100 characters give 990 twips, which is 66 px at 15 twips each.
    EXPECT_EQ(panel.txtInfoText()->height(), 66);
    EXPECT_TRUE(panel.Visible_InfoText());
}

TEST_F(KanInfoTest, TitleAndFontSettersMoveNothing)
{
    panel.SetText_InfoText(QStringLiteral("Kurz"));
    const int max = panel.MaxHeight();
    const QRect tel = panel.lblTelefon1()->geometry();
    const QFont f = panel.lblTelefon1()->font();
    const QFont t = panel.lblTitelTelefon()->font();
    // Unlike the telephone and UKW rows, the heading row keeps its place when hidden.
    panel.SetVisible_Bezeichnung(false);
    panel.SetText_Bezeichnung(QStringLiteral("Schleuse"));
    // The font setters only store their values for the getters; the labels keep their fonts.
    // Reading the properties does reach the labels, as the last test shows.
    panel.SetFontBold(true);
    panel.SetFontSize(20);
    EXPECT_EQ(panel.MaxHeight(), max);
    EXPECT_EQ(panel.lblTelefon1()->geometry(), tel);
    EXPECT_EQ(panel.lblTelefon1()->font(), f);
    EXPECT_EQ(panel.lblTitelTelefon()->font(), t);
    EXPECT_EQ(panel.FontSize(), 20);
    EXPECT_TRUE(panel.FontBold());
}

TEST_F(KanInfoTest, ClicksBecomeEvents)
{
    QSignalSpy b1(&panel, &ucZRMKanInfo::Bild1Click), b2(&panel, &ucZRMKanInfo::Bild2Click),
        k(&panel, &ucZRMKanInfo::ButtonClick);
    // The signals are emitted directly on the child buttons, so no mouse event or visibility plays
    // a part. A count of 2 would point to a double connection.
    emit panel.pbBild1()->Click();
    emit panel.pbBild2()->Click();
    emit panel.pbButton()->Click();
    EXPECT_EQ(b1.count(), 1);
    EXPECT_EQ(b2.count(), 1);
    EXPECT_EQ(k.count(), 1);
}

TEST(KanInfoPropertiesTest, DefaultsAreNotWrittenAndValuesComeBack)
{
    QWidget host;
    // A child widget inherits its parent's font, so the defaults are tried with a font set here
    // and not with the one of the machine.
    host.setFont(QFont(QStringLiteral("Arial"), 12));
    ucZRMKanInfo a(&host);
    a.ReadProperties({});
    // An empty bag loads the defaults, and a value equal to its default is left out when writing,
    // so nothing comes back.
    EXPECT_TRUE(a.WriteProperties().isEmpty());
    EXPECT_EQ(a.Text_Bezeichnung(), QStringLiteral("???"));
    EXPECT_EQ(a.Backcolor(), helmui::kSysButtonFace);
    a.ReadProperties({{QStringLiteral("FontBold"), true}, {QStringLiteral("FontSize"), 14},
                      {QStringLiteral("Forecolor"), 255}, {QStringLiteral("Enabled"), false}});
    const QVariantMap bag = a.WriteProperties();
    EXPECT_EQ(bag.value(QStringLiteral("FontSize")).toInt(), 14);
    EXPECT_TRUE(bag.value(QStringLiteral("FontBold")).toBool());
    EXPECT_EQ(bag.value(QStringLiteral("Forecolor")).toLongLong(), 255);
    // The state is applied to the panel but does not go into the bag, although it differs from the
    // default.
    EXPECT_FALSE(bag.contains(QStringLiteral("Enabled")));
    EXPECT_FALSE(a.isEnabled());
    EXPECT_EQ(a.lblTelefon1()->font().pointSize(), 14);
    EXPECT_TRUE(a.lblTelefon1()->font().bold());
    EXPECT_EQ(a.pbBild1()->FontSize(), 14);
}

}  // namespace
