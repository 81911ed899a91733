// The one-bin-fewer search over stock of several sizes: it gives up the
// large sheets first and keeps the pieces used the first ones of each size.

#include "EngineTestSupport.h"
#include "LocalSearch.h"
#include "PatternEditing.h"

#include <random>
#include <string>

using namespace engine;

namespace {

// An offcut of 60 x 60, then three full sheets of 100 x 100; four parts of
// 50 x 50, no kerf.
Problem offcutAndSheets() {
    Problem problem;
    problem.bins = {Bin{60, 60, 0}, Bin{100, 100, 1}, Bin{100, 100, 2}, Bin{100, 100, 3}};
    for (int i = 0; i < 4; ++i)
        problem.items.push_back(Item{50, 50, false, i});
    return problem;
}

// Part i alone on bin i: the offcut and three full sheets in use.
Packing onePartPerBin() {
    Packing packing;
    for (int i = 0; i < 4; ++i) {
        BinPattern pattern;
        pattern.bin = i;
        Strip strip;
        strip.stacks.push_back(Stack{0, {Placement{i, false, 50, 50}}});
        pattern.strips.push_back(strip);
        tighten(pattern);
        packing.bins.push_back(pattern);
    }
    return packing;
}

// The order searched for the given number of rounds: every layout valid,
// no part lost, never more sheets than the first layout.
Solution searchLonger(const Instance& instance, long rounds, std::uint64_t seed) {
    Parameters first;
    first.maxIterations = 1;
    Parameters longer;
    longer.timeLimitSeconds = 60.0;
    longer.maxIterations = rounds;
    longer.seed = seed;
    const Solution a = solve(instance, first);
    Solution b = solve(instance, longer);
    EXPECT_TRUE(checkSolution(instance, b).empty());
    EXPECT_TRUE(b.unplaced.empty());
    EXPECT_LE(b.sheets.size(), a.sheets.size());
    return b;
}

// Random orders on sheets of 100 x 100: how many sheets, how many parts
// and how long their sides may be.
struct RandomOrders {
    unsigned seed = 0;
    int sheets = 0;
    int fewestParts = 0;
    int mostParts = 0;
    int shortestSide = 0;
    int longestSide = 0;
};

// Eight such orders, strips either way, each searched longer.
void searchRandomOrders(const RandomOrders& orders) {
    std::mt19937 rng(orders.seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        InstanceBuilder builder;
        builder.setKerf(uniform(0, 2))
            .setLayout(round % 2 == 0 ? LayoutKind::StripsHorizontal : LayoutKind::StripsVertical);
        for (int s = 0; s < orders.sheets; ++s)
            builder.addStock(100, 100, s);
        const int parts = uniform(orders.fewestParts, orders.mostParts);
        for (int p = 0; p < parts; ++p)
            builder.addPart(uniform(orders.shortestSide, orders.longestSide),
                            uniform(orders.shortestSide, orders.longestSide), uniform(0, 1) == 1, p);
        searchLonger(builder.build(), 150, static_cast<std::uint64_t>(round));
    }
}

} // namespace

TEST(BinElimination, MixedStockGivesUpTheFullSheetsFirst) {
    const Problem problem = offcutAndSheets();
    StripGenerator generator(problem);
    std::mt19937_64 rng(3);
    BinElimination elimination(problem, generator, rng);
    Packing packing = onePartPerBin();
    for (int move = 0; move < 2000 && packing.bins.size() > 2; ++move)
        elimination.step(packing);
    // One full sheet is left, the first one, and no part is lost.
    ASSERT_LE(packing.bins.size(), 2u);
    EXPECT_EQ(packing.bins.back().bin, 1);
    Length used = 0;
    for (const BinPattern& pattern : packing.bins)
        used += pattern.usedArea;
    EXPECT_EQ(used, 4 * 2500);
}

// Random orders on an offcut shelf beside full sheets: every layout valid,
// never more sheets than the first layout, and of every size the pieces used
// are the first ones of that size in the order given.
TEST(BinElimination, MixedStockLayoutsUseTheFirstPiecesOfEachSize) {
    std::mt19937 rng(77);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        InstanceBuilder builder;
        builder.setKerf(uniform(0, 4)).setLayout(LayoutKind::StripsVertical);
        const int offcuts = uniform(2, 5);
        for (int s = 0; s < offcuts; ++s)
            builder.addStock(uniform(300, 900), uniform(200, 600), s);
        for (int q = 0; q < 30; ++q)
            builder.addStock(1000, 800, 100);
        const int parts = uniform(20, 60);
        for (int p = 0; p < parts; ++p)
            builder.addPart(uniform(50, 500), uniform(50, 500), uniform(0, 2) != 0, p);
        const Solution b = searchLonger(builder.build(), 300, static_cast<std::uint64_t>(round));
        int fullSheetsUsed = 0;
        for (const SheetLayout& sheet : b.sheets)
            if (sheet.stock >= offcuts) {
                EXPECT_EQ(sheet.stock, offcuts + fullSheetsUsed);
                ++fullSheetsUsed;
            }
    }
}

// Bins of a few large parts, where an exchange often lays a bin out again
// to put a part aside into it: every layout valid, no part lost, never more
// bins than the first layout.
TEST(BinElimination, BinsOfFewLargePartsStayValid) {
    searchRandomOrders(RandomOrders{9, 30, 20, 50, 15, 70});
}

// Bins of many small parts, where the search often lays out only a few
// strips of a bin again: every layout valid, no part lost, never more bins
// than the first layout.
TEST(BinElimination, BinsOfManySmallPartsStayValid) {
    searchRandomOrders(RandomOrders{5, 10, 40, 90, 3, 35});
}
