// The checker must catch every kind of broken layout: each row breaks one
// rule of a valid solution.

#include "EngineTestSupport.h"

#include <functional>

using namespace engine;

namespace {

// The strip layout of EngineRules.StripLayoutCutsAreListedClosingCutFirst:
// part 1 at (0,0)-(100,100); parts 2 and 3 stacked right of it, 3 trimmed.
Instance stripInstance(int stages = 3) {
    // Widths 100 + 4 + 96 fill the 200-wide sheet, and heights 48 + 4 + 48 match the 100 of part
    // 1, so there is no slack for another gap. The second, equal stock piece leaves room for a row
    // that needs another sheet.
    return InstanceBuilder()
        .setKerf(4)
        .setLayout(LayoutKind::StripsHorizontal, stages, true)
        .addStock(200, 300, 1)
        .addStock(200, 300, 2)
        .addPart(100, 100, false, 1)
        .addPart(96, 48, false, 2)
        .addPart(70, 48, false, 3)
        .build();
}

struct Breakage {
    const char* name;
    // Changes the given solution in place, addressing sheets, parts and cuts by their index in the
    // strip layout.
    std::function<void(Solution&)> breakIt;
};

} // namespace

// The counterpart to the broken rows: a checker that objected to everything would pass those, but
// fails here.
TEST(Checker, AcceptsTheSolversLayout) {
    const Instance instance = stripInstance();
    const Solution solution = solveChecked(instance);
    EXPECT_TRUE(checkSolution(instance, solution).empty());
}

TEST(Checker, FindsEveryBrokenRule) {
    const Instance instance = stripInstance();
    const Solution valid = solveChecked(instance);
    // The rows index into this sheet and its cuts unchecked, so a different layout must end the
    // test before any of them runs.
    ASSERT_EQ(valid.sheets.size(), 1u);
    ASSERT_EQ(valid.sheets[0].cuts.size(), 4u);
    const std::vector<Breakage> breakages = {
        {"part outside the sheet",
         [](Solution& s) {
             // The size stays 100 x 100, but x2 = 250 lies past the sheet's width of 200.
             s.sheets[0].parts[0].rect = {150, 0, 250, 100};
         }},
        {"parts overlap",
         [](Solution& s) {
             s.sheets[0].parts[1].rect = {50, 0, 146, 48};
         }},
        {"neighbours closer than the kerf",
         [](Solution& s) {
             // Still 96 wide and clear of part 1, which ends at x = 100, but the gap is 2 where
             // the kerf needs 4.
             s.sheets[0].parts[1].rect = {102, 0, 198, 48};
         }},
        {"wrong size", [](Solution& s) { s.sheets[0].parts[2].rect.x2 -= 1; }},
        {"fixed grain turned",
         [](Solution& s) {
             s.sheets[0].parts[0].rotated = true; // a square part: its size still matches
         }},
        {"placed twice",
         [](Solution& s) {
             SheetLayout copy = s.sheets[0];
             // Points the copy at the second stock piece, index and user id together, so that the
             // repeated parts are the fault and not a reused piece.
             copy.stock = 1;
             copy.stockUserId = 2;
             s.sheets.push_back(copy);
         }},
        {"part lost", [](Solution& s) { s.sheets[0].parts.pop_back(); }},
        {"stock piece used twice", [](Solution& s) { s.sheets.push_back(s.sheets[0]); }},
        {"inner cut before its closing cut",
         [](Solution& s) { std::swap(s.sheets[0].cuts[0], s.sheets[0].cuts[1]); }},
        {"cut not across its rectangle", [](Solution& s) { s.sheets[0].cuts[0].line.x2 = 150; }},
        {"cut length not the sum", [](Solution& s) { s.sheets[0].cutLength += 1.0; }},
        {"Value1 not the kerf", [](Solution& s) { s.sheets[0].cuts[1].value1 = 0; }},
        {"kind not the level", [](Solution& s) { s.sheets[0].cuts[2].kind = 1; }},
        {"waste missing", [](Solution& s) { s.sheets[0].wastes.pop_back(); }},
        {"waste overlapping a part",
         [](Solution& s) {
             s.sheets[0].wastes.push_back({0, 0, 10, 10});
         }},
        {"cut missing", [](Solution& s) { s.sheets[0].cuts.pop_back(); }},
        {"trimmed part listed before the part that sizes its stack",
         [](Solution& s) { std::swap(s.sheets[0].parts[1], s.sheets[0].parts[2]); }},
    };
    for (const Breakage& b : breakages) {
        // A fresh copy for each row keeps one breakage from hiding behind another.
        Solution broken = valid;
        b.breakIt(broken);
        // Any reported fault counts, whichever rule it names; a miss prints the row's name and the
        // loop goes on.
        EXPECT_FALSE(checkSolution(instance, broken).empty()) << b.name;
    }
}

// The same layout has four levels of cuts: too many for two stages.
TEST(Checker, FindsCutsBeyondTheStageLimit) {
    const Solution threeStage = solveChecked(stripInstance(3));
    // Parts, stock and kerf are the same in both instances, so only the stage limit can make the
    // checker object.
    EXPECT_FALSE(checkSolution(stripInstance(2), threeStage).empty());
}
