// The search view's list: the plain list of a type, the radius list and the empty one.
#include "KanalinfoFixture.h"

#include <gtest/gtest.h>

using zrm3kanal::SuchFilter;

class KanalinfoSucheTest : public KanalinfoFixture {
protected:
    void harbours()
    {
        // 7 and 12 become harbour points; 24 keeps no type, so the view lacks it.
        exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke, DokuKM, DokuKMOrig, TypenID)"
             " VALUES (7, 2, 9, 8.5, 52.5, 9, NULL, 0, 'H')");
        exec("UPDATE Punkte SET TypenID = 'H', DokuKMOrig = 1 WHERE PunkteID = 12");
        exec("INSERT INTO Haefen (PunkteID, Bezeichnung, Aktiv) VALUES (12, 'Alter Hafen', 0), (7, 'Beta-Marina', 1),"
             " (24, 'Ohne Punkt', 1)");
    }
    void typ(int i)
    {
        f->optSuche[static_cast<size_t>(i)]->setChecked(true);
    }
};

TEST_F(KanalinfoSucheTest, PlainRadiusAndEmptyLists)
{
    harbours();
    start({});
    typ(1);
    const helmui::FlexGrid* g = f->grdErgebniss;
    // Plain: inactive harbours too, by name, no distance; the object without a view point is skipped.
    ASSERT_TRUE(f->FillGridSuche(SuchFilter::alle()));
    EXPECT_EQ(spalte(g, 0), QStringList({"Alter Hafen", "Beta-Marina", "Hafen Drei"}));
    EXPECT_EQ(ids(g), QList<int>({12, 7, 22}));
    EXPECT_TRUE(g->ColHidden(6));
    EXPECT_TRUE(g->ColHidden(5));
    EXPECT_EQ(spalte(g, 5), QStringList({"H", "H", "H"}));
    // 12 has no kilometre but its own flag: empty and bold.
    EXPECT_EQ(spalte(g, 2), QStringList({"", "-----", "5,0"}));
    EXPECT_TRUE(g->CellFontBold(g->FixedRows(), 2));
    EXPECT_DOUBLE_EQ(g->CellData(g->FixedRows() + 1, 3).toDouble(), 52.5);
    EXPECT_EQ(g->Row(), g->FixedRows());
    EXPECT_TRUE(refBackAn());

    // Radius: 12 at 3.4 and 7 at 1.25 km, nearest first.
    const SuchFilter radius = SuchFilter::ausErgebnis(2, {12, 7}, {3.4, 1.25});
    EXPECT_EQ(radius.text(), "PunkteID IN (12, 7)");
    ASSERT_TRUE(f->FillGridSuche(radius));
    EXPECT_EQ(ids(g), QList<int>({7, 12}));
    EXPECT_EQ(spalte(g, 6), QStringList({"1,3", "3,4"}));
    EXPECT_FALSE(g->ColHidden(6));

    // Equal distances keep name order.
    ASSERT_TRUE(f->FillGridSuche(SuchFilter::ausErgebnis(3, {22, 7, 12}, {2.0, 2.0, 2.0})));
    EXPECT_EQ(spalte(g, 0), QStringList({"Alter Hafen", "Beta-Marina", "Hafen Drei"}));

    // Nothing found: header only, take-over off.
    const SuchFilter keine = SuchFilter::ausErgebnis(0, {0}, {0});
    EXPECT_EQ(keine.text(), "1=2");
    ASSERT_TRUE(f->FillGridSuche(keine));
    EXPECT_EQ(g->Rows(), g->FixedRows());
    EXPECT_FALSE(refBackAn());
}

TEST_F(KanalinfoSucheTest, TakeOverForbiddenStaysOffAndNoTypeReadsNothing)
{
    Start s;
    s.allow = false;
    start(s);
    EXPECT_FALSE(f->FillGridSuche(SuchFilter::alle()));   // no type ticked
    typ(0);
    ASSERT_TRUE(f->FillGridSuche(SuchFilter::alle()));
    EXPECT_EQ(spalte(f->grdErgebniss, 0), QStringList({"Schleuse Beta", "Schleuse Eins"}));
    EXPECT_FALSE(refBackAn());
}
