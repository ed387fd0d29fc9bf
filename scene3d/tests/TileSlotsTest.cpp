// The slot rules of the tile field, driven through a spy on texture names: which textures are
// made, loaded, kept and deleted.
#include "scene3d/TileSlots.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zrm3d;

namespace {

// Hands out names 1, 2, 3 and so on without reusing any, so the entries in fileOf and deleted
// belong to one texture for the whole test. Zero is never handed out and can stand for no texture.
class SpyStore final : public TextureStore {
public:
    uint32_t create() override { return ++last; }
    bool load(uint32_t texture, const std::string& fileName) override
    {
        // Counts attempts, so a load that fails through missing is included, though it leaves no
        // entry in fileOf.
        ++loads;
        if (missing.count(fileName) != 0)
            return false;
        fileOf[texture] = fileName;
        return true;
    }
    // Counts instead of erasing, so that a second deletion of the same texture shows up as 2.
    void destroy(uint32_t texture) override { ++deleted[texture]; }

    uint32_t last = 0;
    int loads = 0;
    std::set<std::string> missing;
    std::map<uint32_t, std::string> fileOf;
    std::map<uint32_t, int> deleted;
};

using Names = std::array<std::string, kCellCount>;

// The field of chart `chart` whose north-west cell is tile (row0, col0) of the chart.
Names field(const std::string& chart, int row0, int col0)
{
    Names n;
    // Cell i lies in row i / 5 and column i % 5: for field("A", 10, 10), cell 7 is "A/11_12".
    for (int i = 0; i < kCellCount; ++i)
        n[i] = chart + "/" + std::to_string(row0 + i / 5) + "_" + std::to_string(col0 + i % 5);
    return n;
}

// Global because the callback is a plain function pointer and cannot carry a test object.
std::vector<std::string> failures;
void recordFailure(const std::string& name) { failures.push_back(name); }

// Plans the change from the current cells and carries it out at once. The planned releases are
// copied out before the update, so a test can compare them with what the spy saw deleted.
bool apply(TileSlots& cells, const Names& wanted, SpyStore& spy, const std::set<std::string>& reload = {},
           std::vector<uint32_t>* planned = nullptr)
{
    const TilePlan plan = planTileField(cells, wanted, reload);
    if (planned != nullptr)
        *planned = plan.released;
    return updateSlots(cells, plan.codes.data(), joinTileNames(wanted).c_str(), spy, &recordFailure);
}

// expectedLoads counts only the change to next, not the 25 loads that fill the first field.
struct FieldCase {
    const char* label;
    Names next;
    std::set<std::string> reload;
    int expectedLoads;
};

// Found by GoogleTest through its name; without it a failing case would be printed as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.label; }

class FieldChange : public ::testing::TestWithParam<FieldCase> {};

// Fills the field from nothing, changes it to the case's field, then checks each cell against its
// wanted name and each texture ever made against its deletion count.
TEST_P(FieldChange, EveryCellEndsWithItsOwnTileAndEveryTextureIsKeptOrDeletedOnce)
{
    const FieldCase& c = GetParam();
    SpyStore spy;
    TileSlots cells;
    ASSERT_TRUE(apply(cells, field("A", 10, 10), spy));
    ASSERT_EQ(spy.loads, 25);
    // Holds the textures of the first field, so that a texture made by the second step can be told
    // from a kept one.
    const std::map<uint32_t, std::string> before = spy.fileOf;

    spy.loads = 0;
    std::vector<uint32_t> planned;
    ASSERT_TRUE(apply(cells, c.next, spy, c.reload, &planned));
    EXPECT_EQ(spy.loads, c.expectedLoads);

    std::set<uint32_t> held;
    for (int i = 0; i < kCellCount; ++i) {
        const TileSlot& s = cells[i];
        const std::string& want = c.next[i];
        if (want.empty() || want == "NOTILE") {
            EXPECT_FALSE(s.shown) << "cell " << i;
            EXPECT_EQ(s.texture, 0u) << "cell " << i;
            continue;
        }
        EXPECT_TRUE(s.shown) << "cell " << i;
        EXPECT_EQ(s.fileName, want) << "cell " << i;
        EXPECT_EQ(spy.fileOf[s.texture], want) << "cell " << i << " shows another tile";
        EXPECT_EQ(spy.deleted.count(s.texture), 0u) << "cell " << i << " holds a deleted texture";
        // The name checks above would also pass for a kept texture, so a reloaded tile must sit in
        // one that did not exist before.
        if (c.reload.count(want) != 0) {
            EXPECT_EQ(before.count(s.texture), 0u) << "cell " << i << " was not read again";
        }
        held.insert(s.texture);
    }
    // Names run without gaps from 1 to last, so this reaches every texture made. One that no cell
    // holds must have been deleted once: 0 would be a leak, 2 a double deletion.
    for (uint32_t t = 1; t <= spy.last; ++t) {
        const int deletions = spy.deleted.count(t) ? spy.deleted[t] : 0;
        if (held.count(t) != 0) {
            EXPECT_EQ(deletions, 0) << "texture " << t;
        } else {
            EXPECT_EQ(deletions, 1) << "texture " << t << " must be deleted exactly once";
        }
    }
    // The planner names exactly the textures the call deletes.
    std::set<uint32_t> deletedSet;
    for (const auto& [t, n] : spy.deleted)
        deletedSet.insert(t);
    // The sets drop duplicates; repeated deletions are caught by the counts above.
    EXPECT_EQ(std::set<uint32_t>(planned.begin(), planned.end()), deletedSet);
}

// The same 25 names remain, only in other cells, so the case expects no loads.
Names swapped()
{
    Names n = field("A", 10, 10);
    std::swap(n[0], n[1]);
    std::swap(n[12], n[24]);
    return n;
}

// Moving east by one keeps tile columns 11 to 14 and would bring in column 15. Those five cells
// are NOTILE instead, so nothing is loaded and the old column 10 is released.
Names partlyEmpty()
{
    Names n = field("A", 10, 11);
    for (int r = 0; r < 5; ++r)
        n[r * 5 + 4] = "NOTILE";   // the chart ends in the east
    return n;
}

Names cleared()
{
    Names n;
    n.fill("NOTILE");
    return n;
}

// A step along one axis brings in one row or column, 5 tiles. A diagonal step keeps 4 x 4 = 16
// tiles and loads the other 9. Another chart shares no names, so all 25 are read.
INSTANTIATE_TEST_SUITE_P(
    Slots, FieldChange,
    ::testing::Values(FieldCase{"east", field("A", 10, 11), {}, 5},
                      FieldCase{"west", field("A", 10, 9), {}, 5},
                      FieldCase{"north", field("A", 9, 10), {}, 5},
                      FieldCase{"south", field("A", 11, 10), {}, 5},
                      FieldCase{"northeast", field("A", 9, 11), {}, 9},
                      FieldCase{"northwest", field("A", 9, 9), {}, 9},
                      FieldCase{"southeast", field("A", 11, 11), {}, 9},
                      FieldCase{"southwest", field("A", 11, 9), {}, 9},
                      FieldCase{"swaps", swapped(), {}, 0},
                      FieldCase{"chart change", field("B", 3, 4), {}, 25},
                      FieldCase{"same field", field("A", 10, 10), {}, 0},
                      FieldCase{"east with chart edge", partlyEmpty(), {}, 0},
                      FieldCase{"clear", cleared(), {}, 0},
                      FieldCase{"reload", field("A", 10, 10), {"A/10_10", "A/12_12", "A/14_13"}, 3}),
    [](const auto& info) {
        // GoogleTest allows no blanks in test names, so "chart change" becomes "chart_change". The
        // labels must stay distinct after this.
        std::string n = info.param.label;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

// The codes themselves, as a caller may send them.
class SlotCodesTest : public ::testing::Test {
protected:
    // Each test starts with 25 loaded cells and a load count of zero. names lists the same tiles,
    // so kCodeLoad for a cell asks for the tile it already shows.
    void SetUp() override
    {
        failures.clear();
        ASSERT_TRUE(apply(cells, field("A", 0, 0), spy));
        spy.loads = 0;
        names = joinTileNames(field("A", 0, 0));
    }
    SpyStore spy;
    TileSlots cells;
    std::string names;
};

// Passes no name list at all: it is not needed when no cell loads.
TEST_F(SlotCodesTest, AllKeepChangesNothingAndReadsNothing)
{
    const TileSlots before = cells;
    std::array<int16_t, 25> c{};
    c.fill(kCodeKeep);
    EXPECT_TRUE(updateSlots(cells, c.data(), nullptr, spy, &recordFailure));
    EXPECT_EQ(spy.loads, 0);
    for (int i = 0; i < kCellCount; ++i)
        EXPECT_EQ(cells[i].texture, before[i].texture);
}

// Codes 0 to 24 name the cell whose texture is taken over, as it was before the call. Applied one
// after the other, cell 1 would get back its own texture t1 from cell 0.
TEST_F(SlotCodesTest, TwoCellsExchangeTheirTexturesWithoutDeleting)
{
    std::array<int16_t, 25> c{};
    c.fill(kCodeKeep);
    c[0] = 1;
    c[1] = 0;
    const uint32_t t0 = cells[0].texture, t1 = cells[1].texture;
    EXPECT_TRUE(updateSlots(cells, c.data(), names.c_str(), spy, &recordFailure));
    EXPECT_EQ(cells[0].texture, t1);
    EXPECT_EQ(cells[1].texture, t0);
    EXPECT_TRUE(spy.deleted.empty());
}

TEST_F(SlotCodesTest, TakeOverFromAHiddenCellLeavesTheCellAsItWas)
{
    std::array<int16_t, 25> c{};
    c.fill(kCodeKeep);
    c[7] = kCodeEmpty;
    ASSERT_TRUE(updateSlots(cells, c.data(), names.c_str(), spy, &recordFailure));
    // The codes are filled anew so that the second call does not empty cell 7 again; it is already
    // hidden when cell 3 asks for its texture.
    c.fill(kCodeKeep);
    c[3] = 7;
    const TileSlot before = cells[3];
    EXPECT_TRUE(updateSlots(cells, c.data(), names.c_str(), spy, &recordFailure));
    EXPECT_EQ(cells[3].texture, before.texture);
    EXPECT_EQ(cells[3].fileName, before.fileName);
}

// Covers three fates in one call: t5 has no taker and is deleted, t6 survives because cell 9 takes
// it, and t9 is deleted because cell 9 gives it up.
TEST_F(SlotCodesTest, EmptyingACellDeletesItsTextureUnlessAnotherCellTookItOver)
{
    std::array<int16_t, 25> c{};
    c.fill(kCodeKeep);
    c[5] = kCodeEmpty;
    c[6] = kCodeEmpty;
    c[9] = 6;   // cell 9 takes over cell 6's texture (its own is released)
    const uint32_t t5 = cells[5].texture, t6 = cells[6].texture, t9 = cells[9].texture;
    EXPECT_TRUE(updateSlots(cells, c.data(), names.c_str(), spy, &recordFailure));
    EXPECT_EQ(spy.deleted[t5], 1);
    EXPECT_EQ(spy.deleted.count(t6), 0u);
    EXPECT_EQ(spy.deleted[t9], 1);
    EXPECT_EQ(cells[9].texture, t6);
    EXPECT_EQ(cells[5].fileName, "");
}

// A missing file does not make the call fail: it returns true, passes the name to the callback and
// still replaces the old texture.
TEST_F(SlotCodesTest, AFailedLoadIsReportedAndKeepsTheShownFlag)
{
    std::array<int16_t, 25> c{};
    c.fill(kCodeKeep);
    c[4] = kCodeLoad;
    spy.missing.insert("A/0_4");
    const uint32_t old = cells[4].texture;
    EXPECT_TRUE(updateSlots(cells, c.data(), names.c_str(), spy, &recordFailure));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "A/0_4");
    EXPECT_TRUE(cells[4].shown);                 // drawn white: the new texture has no picture
    EXPECT_NE(cells[4].texture, old);
    EXPECT_EQ(spy.deleted[old], 1);
}

// A refusal must come before the first change, so textures and load count are compared after each
// call. Valid cell codes end at 24, which makes 25 the first one outside.
TEST_F(SlotCodesTest, CallsOutsideTheSlotModelAreRefusedWithoutChange)
{
    struct Bad {
        const char* label;
        int cell;
        int16_t code;
        std::string names;
    };
    const std::string longName(600, 'x');
    std::string tooLong = names;
    // Only the first name is replaced, up to its separator. The list keeps its 25 names, so length
    // alone is the reason for the refusal.
    tooLong.replace(0, tooLong.find('#'), longName);
    const Bad cases[] = {
        {"code 25", 3, 25, names},
        {"code 1000", 3, 1000, names},
        {"fewer than 25 names", 3, kCodeLoad, "a#b#c#"},
        {"no names", 3, kCodeLoad, ""},
        {"name of 600 characters", 0, kCodeLoad, tooLong},
    };
    for (const Bad& b : cases) {
        const TileSlots before = cells;
        std::array<int16_t, 25> c{};
        c.fill(kCodeKeep);
        c[b.cell] = b.code;
        EXPECT_FALSE(updateSlots(cells, c.data(), b.names.c_str(), spy, &recordFailure)) << b.label;
        for (int i = 0; i < kCellCount; ++i)
            EXPECT_EQ(cells[i].texture, before[i].texture) << b.label;
        EXPECT_EQ(spy.loads, 0) << b.label;
    }
    // A null code array is refused as well, unlike the null name list accepted when all cells are
    // kept.
    EXPECT_FALSE(updateSlots(cells, nullptr, names.c_str(), spy, &recordFailure));
}

// The leading pair and the run of three yield no empty names, so three names come out.
TEST(TileNames, RunsOfSeparatorsCountAsOne)
{
    const auto t = splitTileNames("##a###b#c");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], "a");
    EXPECT_EQ(t[2], "c");
}

}  // namespace
