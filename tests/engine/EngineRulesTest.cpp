// One test per layout rule, each with the expected sheet drawn: x runs to the
// right, y downwards, '|' and '-' are cuts, '#' is a kerf, '.' waste.

#include "EngineTestSupport.h"

#include <algorithm>

using namespace engine;

namespace {

Instance twoSideBySide(Length kerf, Length sheetWidth) {
    return InstanceBuilder()
        .setKerf(kerf)
        .addStock(sheetWidth, 100, 70)
        .addPart(148, 100, false, 1)
        .addPart(148, 100, false, 2)
        .build();
}

} // namespace

// Kerf 4 between two parts that fill a 300-wide sheet exactly:
//   0        148 152       300
//   +---------+#+---------+
//   |    1    |#|    2    |  100
//   +---------+#+---------+
// One vertical cut at x = 148 across the whole sheet; its Value1 is the kerf.
TEST(EngineRules, KerfSeparatesNeighbours) {
    const Instance instance = twoSideBySide(4, 300);
    const Solution solution = solveChecked(instance);
    ASSERT_EQ(solution.sheets.size(), 1u);
    const SheetLayout& sheet = solution.sheets[0];
    std::vector<Rect> parts = partRects(sheet);
    std::sort(parts.begin(), parts.end(), [](const Rect& a, const Rect& b) { return a.x1 < b.x1; });
    EXPECT_EQ(parts, (std::vector<Rect>{{0, 0, 148, 100}, {152, 0, 300, 100}}));
    ASSERT_EQ(sheet.cuts.size(), 1u);
    EXPECT_EQ(sheet.cuts[0].line, (Rect{148, 0, 148, 100}));
    EXPECT_EQ(sheet.cuts[0].value1, 4);
    EXPECT_EQ(sheet.cuts[0].kind, 1);
    EXPECT_TRUE(sheet.wastes.empty());
    EXPECT_DOUBLE_EQ(sheet.cutLength, 100.0);
}

// One millimetre short of the kerf the two parts need two sheets.
TEST(EngineRules, KerfThatDoesNotFitNeedsAnotherSheet) {
    Instance instance = twoSideBySide(4, 299);
    instance.stock.push_back({299, 100, 71});
    const Solution solution = solveChecked(instance);
    EXPECT_EQ(solution.sheets.size(), 2u);
}

// The engine sees the usable sheet only: the adapter removes the trims, so a
// part of the usable size fills it from (0, 0), with no cut and no waste.
//   +-----------------+
//   |        1        |  2050
//   +-----------------+
//          2780
TEST(EngineRules, TrimsAreLeftToTheAdapter) {
    const Instance instance =
        InstanceBuilder().setKerf(4).addStock(2780, 2050, 5).addPart(2780, 2050, false, 9).build();
    const Solution solution = solveChecked(instance);
    ASSERT_EQ(solution.sheets.size(), 1u);
    EXPECT_EQ(partRects(solution.sheets[0]), (std::vector<Rect>{{0, 0, 2780, 2050}}));
    EXPECT_TRUE(solution.sheets[0].cuts.empty());
    EXPECT_TRUE(solution.sheets[0].wastes.empty());
}

// A 200 x 50 part on a 100 x 300 sheet fits only turned:
//   +----+   (50 wide, 200 high, turned)
//   | 1  |
//   +----+-
//   ......
// With fixed grain it stays unplaced; with rotation allowed it lies turned.
TEST(EngineRules, GrainDecidesWhetherAPartMayTurn) {
    for (bool rotatable : {false, true}) {
        const Instance instance =
            InstanceBuilder().addStock(100, 300, 1).addPart(200, 50, rotatable, 3).build();
        const Solution solution = solveChecked(instance);
        if (!rotatable) {
            EXPECT_TRUE(solution.sheets.empty());
            EXPECT_EQ(solution.unplaced, std::vector<int>{0});
        } else {
            ASSERT_EQ(solution.sheets.size(), 1u);
            const PlacedPart& p = solution.sheets[0].parts.at(0);
            EXPECT_TRUE(p.rotated);
            EXPECT_EQ(p.rect.width(), 50);
            EXPECT_EQ(p.rect.height(), 200);
        }
    }
}

// A part larger than every sheet stays unplaced; the others are laid out.
//   +----+----+
//   | 1  | 2  |     part 3 (500 x 500) fits no sheet
//   +----+----+
TEST(EngineRules, PartThatFitsNoSheetStaysUnplaced) {
    const Instance instance = InstanceBuilder()
                                  .addStock(200, 100, 1)
                                  .addPart(100, 100, true, 1)
                                  .addPart(100, 100, true, 2)
                                  .addPart(500, 500, true, 3)
                                  .build();
    const Solution solution = solveChecked(instance);
    ASSERT_EQ(solution.sheets.size(), 1u);
    EXPECT_EQ(solution.sheets[0].parts.size(), 2u);
    EXPECT_EQ(solution.unplaced, std::vector<int>{2});
}

// Stock pieces are taken in the order given: the small first piece is used
// while the parts fit it, the large second one only for what is left.
//   piece 0: 100 x 100          piece 1: 1000 x 1000
//   +----+----+                 +----+........
//   | 1  | 2  |                 | 5  |
//   +----+----+                 +----+
//   | 3  | 4  |                 .
//   +----+----+
TEST(EngineRules, StockIsUsedInOrderOfPreference) {
    InstanceBuilder builder;
    builder.addStock(100, 100, 10).addStock(1000, 1000, 11).addStock(100, 100, 12);
    for (int i = 0; i < 5; ++i)
        builder.addPart(50, 50, false, i);
    const Solution solution = solveChecked(builder.build());
    ASSERT_EQ(solution.sheets.size(), 2u);
    EXPECT_EQ(solution.sheets[0].stock, 0);
    EXPECT_EQ(solution.sheets[0].stockUserId, 10);
    EXPECT_EQ(solution.sheets[0].parts.size(), 4u);
    EXPECT_EQ(solution.sheets[1].stock, 1);
    EXPECT_EQ(solution.sheets[1].parts.size(), 1u);

    // A part too large for the preferred piece goes to the next one that holds it.
    const Solution large = solveChecked(InstanceBuilder()
                                            .addStock(100, 100, 10)
                                            .addStock(1000, 1000, 11)
                                            .addPart(300, 300, false, 1)
                                            .build());
    ASSERT_EQ(large.sheets.size(), 1u);
    EXPECT_EQ(large.sheets[0].stock, 1);
}

// Horizontal first cuts run across the whole sheet; the strip below is cut
// into stacks, and a narrower part in a stack is trimmed by a fourth cut:
//   0          100 104      174 178 200
//   +------------+#+--------------+ 0
//   |     1      |#|      2       |
//   |            |#+--------------+ 48
//   |            |#################
//   |            |#+------+#+.....+ 52
//   |            |#|   3  |#|.....|
//   +------------+#+------+#+.....+ 100
//   ###############################  104
//   ...............................  waste
//   +-----------------------------+ 300
// Cuts in order: y 100 (level 1), x 100 (2), y 48 in the right stack (3),
// x 174 trimming part 3 (4).
TEST(EngineRules, StripLayoutCutsAreListedClosingCutFirst) {
    const Instance instance = InstanceBuilder()
                                  .setKerf(4)
                                  .setLayout(LayoutKind::StripsHorizontal)
                                  .addStock(200, 300, 1)
                                  .addPart(100, 100, false, 1)
                                  .addPart(96, 48, false, 2)
                                  .addPart(70, 48, false, 3)
                                  .build();
    const Solution solution = solveChecked(instance);
    ASSERT_EQ(solution.sheets.size(), 1u);
    const SheetLayout& sheet = solution.sheets[0];
    EXPECT_EQ(partRects(sheet),
              (std::vector<Rect>{{0, 0, 100, 100}, {104, 0, 200, 48}, {104, 52, 174, 100}}));
    EXPECT_EQ(
        cutLines(sheet),
        (std::vector<Rect>{{0, 100, 200, 100}, {100, 0, 100, 100}, {104, 48, 200, 48}, {174, 52, 174, 100}}));
    std::vector<int> kinds;
    for (const Cut& c : sheet.cuts)
        kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(sheet.wastes, (std::vector<Rect>{{178, 52, 200, 100}, {0, 104, 200, 300}}));
    EXPECT_DOUBLE_EQ(sheet.cutLength, 200.0 + 100.0 + 96.0 + 48.0);
}

// The same parts with vertical first cuts: the layout is the one above
// turned a quarter, the first cut a vertical line across the whole sheet.
TEST(EngineRules, VerticalStripsStartWithAVerticalCut) {
    const Instance instance = InstanceBuilder()
                                  .setKerf(4)
                                  .setLayout(LayoutKind::StripsVertical)
                                  .addStock(300, 200, 1)
                                  .addPart(100, 100, false, 1)
                                  .addPart(48, 96, false, 2)
                                  .addPart(48, 70, false, 3)
                                  .build();
    const Solution solution = solveChecked(instance);
    ASSERT_EQ(solution.sheets.size(), 1u);
    const SheetLayout& sheet = solution.sheets[0];
    ASSERT_FALSE(sheet.cuts.empty());
    EXPECT_EQ(sheet.cuts[0].line, (Rect{100, 0, 100, 200}));
}

// Less than a kerf left behind the last strip: the cut is made, no sliver of
// waste is reported.
//   +--------+ 0
//   |   1    |
//   +--------+ 97
//   ########## (kerf 4 runs past the sheet's end at 99)
TEST(EngineRules, NoWasteSliversNarrowerThanTheKerf) {
    const Instance instance =
        InstanceBuilder().setKerf(4).addStock(100, 99, 1).addPart(100, 97, false, 1).build();
    const Solution solution = solveChecked(instance);
    ASSERT_EQ(solution.sheets.size(), 1u);
    EXPECT_TRUE(solution.sheets[0].wastes.empty());
    EXPECT_EQ(cutLines(solution.sheets[0]), (std::vector<Rect>{{0, 97, 100, 97}}));
}
