// The logbook window's geometry for two window sizes, the menu table and the button-state rule
// over the component's states.
#include "logbook/window/LogbuchKnoepfe.h"
#include "logbook/window/LogbuchLayout.h"

#include "support/controls/DateTimeField.h"
#include "support/controls/fpBtn.h"

#include <gtest/gtest.h>

using namespace zrm3logbuch;

namespace {

// Feeds window sizes, button numbers and component states into the layout and button functions and
// compares the returned rectangles, picture numbers, text numbers and locks with figures written
// out by hand. No logbook or window is opened; at most a bare button or a date rule is built. The
// geometry runs as a parameterised test with one LayoutFall per window size. The button rule is
// checked twice: a table pins the picture numbers of chosen states, and a loop states the locks as
// formulas.
struct LayoutFall {
    int w, h;
    // Expected figures in pixels.
    QRect menu;
    int knopf9Top;
    QRect lblLogbuch, lblNavart;
    QRect seite, kopf, knopfZeile, zeilenNeu, zeilenDel;
    QRect gridListe, gridTechnik1, gridTechnik2, memTechnik, pbTechnikSave, memEreignisse, pbEreignisseSave;
};

// The test framework finds this by argument-dependent lookup, so it has to stand in the namespace
// of LayoutFall. A failing case is then named 1024x768 instead of by a dump of the struct's bytes.
void PrintTo(const LayoutFall& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class Layout : public ::testing::TestWithParam<LayoutFall> {};

TEST_P(Layout, AllePlaetze)
{
    const LayoutFall& f = GetParam();
    LogbuchLayoutEingabe e;
    e.breite = f.w;
    e.hoehe = f.h;
    const LogbuchLayoutErgebnis l = LayoutLogbuch(e);
    EXPECT_EQ(l.menu, f.menu);
    EXPECT_EQ(l.hm, f.h - 1);
    EXPECT_EQ(l.datum, QRect(1, 10, 146, e.datumHoehe));
    // Buttons 0 to 8 keep their place at both sizes: button 0 is 70 high and ends at 105, 15 above
    // button 1, and a gap of 35 parts button 4, ending at 260, from button 5. Only button 9 hangs
    // on the lower edge: 768 - 1 - 35 = 732 and 600 - 1 - 35 = 564.
    const int tops[10] = {35, 120, 155, 190, 225, 295, 330, 365, 400, f.knopf9Top};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.knopf[i], QRect(0, tops[i], 148, i == 0 ? 70 : 35));
    }
    // QRect::bottom() gives the last row inside, hence the + 1 below: 676 + 41 = 717, and 15 more
    // make 732. The navigation label ends at 675, which leaves one free row between the two
    // labels.
    EXPECT_EQ(l.lblLogbuch, f.lblLogbuch);
    EXPECT_EQ(l.lblNavart, f.lblNavart);
    // The labels stand directly above button 9, the lower 15 pixels above it.
    EXPECT_EQ(l.lblLogbuch.bottom() + 1 + 15, l.knopf[9].top());
    EXPECT_EQ(l.seite, f.seite);
    EXPECT_EQ(l.kopf, f.kopf);
    EXPECT_EQ(l.knopfZeile, f.knopfZeile);
    EXPECT_EQ(l.zeilenknopfNeu, f.zeilenNeu);
    EXPECT_EQ(l.zeilenknopfDel, f.zeilenDel);
    // The list and the technical grids start at the same point, as they belong to different pages.
    // With F = 872 the two grids end at 5 + 235 + 10 + 612 = 862, and the memo starts 30 below
    // them, at 12 + 473 + 30 = 515.
    EXPECT_EQ(l.gridListe, f.gridListe);
    EXPECT_EQ(l.gridTechnik1, f.gridTechnik1);
    EXPECT_EQ(l.gridTechnik2, f.gridTechnik2);
    EXPECT_EQ(l.memTechnik, f.memTechnik);
    EXPECT_EQ(l.pbTechnikSave, f.pbTechnikSave);
    EXPECT_EQ(l.memEreignisse, f.memEreignisse);
    EXPECT_EQ(l.pbEreignisseSave, f.pbEreignisseSave);
    // Nothing of the pages reaches under the menu column.
    EXPECT_LT(l.seite.right(), l.menu.left());
}

// 1024 x 768: F = 872, G = 643. 800 x 600: F = 648, G = 475.
INSTANTIATE_TEST_SUITE_P(
    Fenstergroessen, Layout,
    ::testing::Values(
        LayoutFall{1024, 768, QRect(875, 0, 148, 767), 732, QRect(1, 676, 148, 41), QRect(1, 634, 148, 41),
                   QRect(3, 120, 872, 643), QRect(3, -4, 872, 45), QRect(3, 41, 872, 79), QRect(719, 5, 148, 35),
                   QRect(719, 43, 148, 35), QRect(5, 12, 862, 629), QRect(5, 12, 235, 473),
                   QRect(250, 12, 612, 473), QRect(5, 515, 862, 78), QRect(5, 598, 120, 40),
                   QRect(5, 12, 862, 581), QRect(5, 598, 120, 40)},
        LayoutFall{800, 600, QRect(651, 0, 148, 599), 564, QRect(1, 508, 148, 41), QRect(1, 466, 148, 41),
                   QRect(3, 120, 648, 475), QRect(3, -4, 648, 45), QRect(3, 41, 648, 79), QRect(495, 5, 148, 35),
                   QRect(495, 43, 148, 35), QRect(5, 12, 638, 461), QRect(5, 12, 174, 305),
                   QRect(189, 12, 449, 305), QRect(5, 347, 638, 78), QRect(5, 430, 120, 40),
                   QRect(5, 12, 638, 413), QRect(5, 430, 120, 40)}));

TEST(LogbuchLayout, TechnikMemoUnterDerCheckliste)
{
    // Only the height varies. Under a check list of 282 the memo starts at 324 in both windows and
    // takes what is left, down to 643 - 50 = 593 or 475 - 50 = 425, the same lower edges as in the
    // table above.
    for (int h : {768, 600}) {
        SCOPED_TRACE(h);
        LogbuchLayoutEingabe e;
        e.breite = 1024;
        e.hoehe = h;
        const auto l = LayoutLogbuch(e);
        const auto t = LayoutTechnikMemo(l, kChecklisteHoehe, 16);
        EXPECT_EQ(t.memTechnik.top(), 12 + 282 + 30);
        EXPECT_EQ(t.memTechnik.bottom() + 1, l.seite.height() - 40 - 10);
        EXPECT_EQ(t.lblKommentar, QPoint(5, 324 - 16 - 3));
    }
}

TEST(LogbuchKnoepfe, BilderUndTipps)
{
    const qint16 code1[10] = {160, 164, 169, 180, 154, 152, 155, 156, 148, 102};
    const qint16 andere[10] = {610, 570, 646, 597, 555, 556, 595, 554, 670, 609};
    const qint32 tipps[10] = {1429, 1430, 1431, 1432, 1433, 1434, 1435, 1437, 1438, 1428};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(MenuBild(i, true), code1[i]);
        EXPECT_EQ(MenuBild(i, false), andere[i]);
        EXPECT_EQ(MenuTipp(i, true), tipps[i]);
        // The flag changes the tip of button 7 alone, 1437 against 1436. In the window, 1436 is
        // the tip shown when there is no printer.
        EXPECT_EQ(MenuTipp(i, false), i == 7 ? 1436 : tipps[i]);
    }
    EXPECT_EQ(SeitenIcon(0, true), 164);
    EXPECT_EQ(SeitenIcon(3, false), 652);
    EXPECT_EQ(SeitenIcon(4, false), 0);
}

TEST(LogbuchKnoepfe, KalendernamenDeutsch)
{
    helmui::DateTimeFieldRules r(helmui::DateTimeFieldRules::Kind::Date, QStringLiteral("dddd, d. mmmm yyyy"));
    SetCalendarNames(r);
    EXPECT_EQ(r.longMonthName(3), QStringLiteral("März"));
    // The rule counts days from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, where
    // Monday is 1. SetCalendarNames has to assign the names in that order, or dates would carry a
    // neighbouring day's name.
    EXPECT_EQ(r.shortDayName(1), QStringLiteral("So"));
    EXPECT_EQ(r.longDayName(7), QStringLiteral("Samstag"));
    EXPECT_EQ(r.format(QDateTime(QDate(2026, 12, 31), QTime(0, 0))), QStringLiteral("Donnerstag, 31. Dezember 2026"));
}

TEST(LogbuchKnoepfe, MenuKnopfLook)
{
    helmui::fpBtn andere;
    StyleMenuButton(andere, 2);
    EXPECT_EQ(andere.BackColor(), helmui::RGB(124, 144, 195));
    EXPECT_EQ(andere.ThreeDWidth(), 0);
    EXPECT_TRUE(andere.NoPointerFocus());
    helmui::fpBtn eins;
    eins.SetCellCount(2);
    StyleMenuButton(eins, 1);
    EXPECT_EQ(eins.CellCount(), 0);
    EXPECT_EQ(eins.ThreeDWidth(), -1);
    EXPECT_FALSE(eins.NoPointerFocus());
}

// UpdateButtons: chosen rows with every expected value, then the rules that hold over all 60
// combinations of navigation data, status, edition and button 0.
struct KnopfFall {
    qint16 nav, status;
    bool code1, gedrueckt;
    bool nautikNeu, k0, k5, k8, datum;
    qint16 bild0, bild8;
    // Empty where the rule names no picture for button 5, as for a recording with code1 false;
    // bild5Ganz is then not compared.
    std::optional<qint16> bild5;
    bool bild5Ganz;
    qint32 text0;
};

TEST(LogbuchKnoepfe, UpdateButtonsTabelle)
{
    const std::vector<KnopfFall> faelle = {
        // nav status code1 gedrückt | neu k0 k5 k8 datum | bild0 bild8 bild5 ganz | text0
        {1, 0, false, false, true, true, true, true, true, 610, 650, 556, false, 1338},
        {2, 0, true, false, true, true, true, true, true, 160, 178, 152, true, 1338},
        {0, 0, false, false, false, false, true, true, true, 598, 650, 556, false, 1338},
        {0, 2, false, true, false, true, false, false, true, 610, 651, std::nullopt, true, 1339},
        {0, 3, true, true, false, true, false, false, true, 160, 183, 184, true, 1339},
        {1, 2, false, true, true, true, false, false, true, 610, 651, std::nullopt, true, 1339},
        {1, 1, false, false, true, false, true, false, false, 598, 651, 681, false, 1338},
        {2, 1, true, false, true, false, true, false, false, 162, 183, 152, true, 1338},
        {0, -1, false, false, false, false, true, true, true, 598, 650, 556, false, 1338},
        {1, -1, true, true, true, true, true, true, true, 160, 178, 152, true, 1339},
    };
    for (const KnopfFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "nav " << f.nav << " status " << f.status << " code1 " << f.code1
                                        << " gedrückt " << f.gedrueckt);
        // The last two inputs come out again as nautikDel and wetterDel. They are false and true
        // here and the other way round in the test below, so a swap of the two would show.
        const KnopfZustand z = UpdateButtons({f.nav, f.status, f.code1, f.gedrueckt, false, true});
        EXPECT_EQ(z.nautikNeu, f.nautikNeu);
        EXPECT_EQ(z.knopf0, f.k0);
        EXPECT_EQ(z.knopf5, f.k5);
        EXPECT_EQ(z.knopf8, f.k8);
        EXPECT_EQ(z.datum, f.datum);
        EXPECT_EQ(z.knopf0Bild, f.bild0);
        EXPECT_EQ(z.knopf8Bild, f.bild8);
        EXPECT_EQ(z.knopf5Bild, f.bild5);
        if (f.bild5) {
            EXPECT_EQ(z.knopf5Ganz, f.bild5Ganz);
        }
        EXPECT_EQ(z.knopf0Text, f.text0);
        EXPECT_FALSE(z.nautikDel);
        EXPECT_TRUE(z.wetterDel);
    }
}

TEST(LogbuchKnoepfe, UpdateButtonsRegelnUeberAlleZustaende)
{
    for (qint16 nav : {0, 1, 2})
        for (qint16 status = -1; status <= 3; ++status)
            for (bool code1 : {true, false})
                for (bool gedrueckt : {true, false}) {
                    SCOPED_TRACE(testing::Message() << nav << " " << status << " " << code1 << " " << gedrueckt);
                    const KnopfZustand z = UpdateButtons({nav, status, code1, gedrueckt, true, false});
                    const bool aufzeichnung = status == 2 || status == 3;
                    // A running recording can always be switched off; a replay locks button 0.
                    EXPECT_EQ(z.knopf0, status != 1 && (nav != 0 || gedrueckt));
                    // Status -1 is treated like 0: button 8 is free below 1. A replay, status 1,
                    // locks it together with the date field but leaves button 5 free to end the
                    // replay.
                    EXPECT_EQ(z.knopf8, status < 1);
                    EXPECT_EQ(z.knopf5, !aufzeichnung);
                    EXPECT_EQ(z.datum, status != 1);
                    EXPECT_EQ(z.knopf0Bild, z.knopf0 ? (code1 ? 160 : 610) : (code1 ? 162 : 598));
                    EXPECT_EQ(z.knopf0Text, gedrueckt ? 1339 : 1338);
                    EXPECT_EQ(z.knopf0Farbe, gedrueckt ? helmui::RGB(0, 255, 0) : helmui::RGB(255, 0, 0));
                    EXPECT_TRUE(z.nautikDel);
                    EXPECT_FALSE(z.wetterDel);
                }
}

}  // namespace
