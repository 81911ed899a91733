#include "Unit15.h"

#include <gtest/gtest.h>

namespace {

Stock stockOf(float w, float h, int orientation = -1) {
    Stock stock;
    stock.w = w;
    stock.h = h;
    stock.orientation = orientation;
    return stock;
}

Demands demandOf(float w, float h, int count) {
    Demands d;
    Demands::Dem item;
    item.w = w;
    item.h = h;
    item.count = count;
    d.items.push_back(item);
    return d;
}

const GridLayout& blockOf(const sptr<Layout>& layout) {
    return dynamic_cast<const GridLayout&>(*dynamic_cast<const CutLayout&>(*layout).block);
}

} // namespace

// 3 fit across and 4 down, 7 are wanted: 7 mod 4 = 3 is not below 7 mod 3 = 1,
// so complete rows are kept: 3 x 2, one left wanted.
TEST(ExperimentalOptimiser, FillKeepsCompleteRowsOrColumns) {
    Demands d = demandOf(100, 100, 7);
    GridLayout grid;
    grid.demand = 0;
    ASSERT_TRUE(grid.Fill(300, 400, d));
    EXPECT_EQ(grid.nx, 3);
    EXPECT_EQ(grid.ny, 2);
    EXPECT_EQ(d.items[0].count, 1);
    // A second fill first gives back what the block held.
    ASSERT_TRUE(grid.Fill(300, 100, d));
    EXPECT_EQ(grid.nx * grid.ny, 3);
    EXPECT_EQ(d.items[0].count, 4);
    // Nothing fits: false, and the block's pieces are given back.
    EXPECT_FALSE(grid.Fill(50, 400, d));
    EXPECT_EQ(d.items[0].count, 7);
}

TEST(ExperimentalOptimiser, BlockOfThirtyPercentIsAcceptedJustBelowIsNot) {
    struct Case {
        float partWidth;
        bool accepted;
    } cases[] = {{30, true}, {29, false}};
    for (const Case& c : cases) {
        Demands d = demandOf(c.partWidth, 10, 1);
        SearchBudget budget;
        const sptr<Layout> layout = OptimalManager().Search(stockOf(100, 10), d, budget);
        EXPECT_EQ(layout != nullptr, c.accepted) << c.partWidth;
    }
}

TEST(ExperimentalOptimiser, EqualAreasGoToTheGreedyTree) {
    // The best block holds both 50 x 100 pieces; the greedy tree places one
    // and then the other in its rest: the same area, so the greedy tree wins.
    Demands d = demandOf(50, 100, 2);
    const sptr<Layout> layout = SolutionSearch(stockOf(100, 100), d);
    ASSERT_TRUE(layout);
    EXPECT_EQ(blockOf(layout).nx * blockOf(layout).ny, 1);
    EXPECT_EQ(d.items[0].count, 0);
    EXPECT_FLOAT_EQ(layout->UsedArea(d), 10000);
}

TEST(ExperimentalOptimiser, RestsLieBelowTheBlockAndRightOfItsColumn) {
    Demands d = demandOf(100, 100, 2);
    auto grid = std::make_shared<GridLayout>();
    grid->demand = 0;
    ASSERT_TRUE(grid->Fill(300, 100, d));
    const CutLayout cut(stockOf(300, 400, 1), grid, d);
    EXPECT_FLOAT_EQ(cut.rest1.w, 200);
    EXPECT_FLOAT_EQ(cut.rest1.h, 300);
    EXPECT_FLOAT_EQ(cut.rest1Pos.x, 0);
    EXPECT_FLOAT_EQ(cut.rest1Pos.y, 100);
    EXPECT_FLOAT_EQ(cut.rest2.w, 100);
    EXPECT_FLOAT_EQ(cut.rest2.h, 400);
    EXPECT_FLOAT_EQ(cut.rest2Pos.x, 200);
    EXPECT_FLOAT_EQ(cut.rest2Pos.y, 0);
    EXPECT_EQ(cut.rest1.orientation, 1);
    EXPECT_EQ(cut.rest1.sheet, nullptr);
    // Unsolved rests are waste in full.
    std::vector<Waste> waste;
    cut.CollectWaste(waste, 10, 20, d);
    ASSERT_EQ(waste.size(), 2u);
    EXPECT_FLOAT_EQ(waste[0].x, 10);
    EXPECT_FLOAT_EQ(waste[0].y, 120);
    EXPECT_FLOAT_EQ(waste[1].x, 210);
    EXPECT_FLOAT_EQ(waste[1].h, 400);
    EXPECT_EQ(cut.Describe(d), QStringLiteral("< w=100 h=100 2x1 o  o  >"));
}

TEST(ExperimentalOptimiser, PartThatFitsNowhereLeavesCountsUnchanged) {
    Demands d = demandOf(500, 600, 3);
    d.items[0].allowed[1] = false;
    // Turned it would fit; orientation 0 allows only the unturned piece.
    EXPECT_FALSE(SolutionSearch(stockOf(600, 500, 0), d));
    EXPECT_EQ(d.items[0].count, 3);
    EXPECT_TRUE(SolutionSearch(stockOf(600, 500, -1), d));
    EXPECT_EQ(d.items[0].count, 2);
}

// Both strategies solve both rests of every rectangle again, so the work can
// grow exponentially with the depth of the tree; a search stops solving
// rectangles when its budget is spent and keeps what it has placed.
TEST(ExperimentalOptimiser, SearchStopsWhenItsBudgetIsSpent) {
    Demands d;
    for (int i = 0; i < 10; ++i)
        d.items.push_back(demandOf(float(97 + 13 * i), float(61 + 17 * i), 100).items[0]);
    Demands unbounded = d;
    SearchBudget plenty;
    const sptr<Layout> full = SolutionSearch(stockOf(2800, 2070), unbounded, plenty);
    ASSERT_TRUE(full);
    EXPECT_GT(plenty.remaining, 0);

    SearchBudget small{50};
    const sptr<Layout> cut = SolutionSearch(stockOf(2800, 2070), d, small);
    ASSERT_TRUE(cut);
    EXPECT_EQ(small.remaining, 0);
    std::vector<Slat> pieces;
    cut->CollectPieces(pieces, 0, 0, d);
    EXPECT_EQ(int64_t(pieces.size()), 1000 - d.TotalCount());
    EXPECT_LT(pieces.size(), size_t(1000 - unbounded.TotalCount()));
}

TEST(ExperimentalOptimiser, EachOptimiseRunStartsFromTheFullDemands) {
    stockCounts.clear();
    layouts.clear();
    usedStock.clear();
    demands = demandOf(100, 100, 4);
    stockCounts[stockOf(200, 200)] = 2;
    int steps = 0;
    OptimiseAllStock([&] { ++steps; });
    EXPECT_EQ(layouts.size(), 1u);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(demands.items[0].count, 4);
    OptimiseAllStock();
    EXPECT_EQ(layouts.size(), 2u);
    EXPECT_TRUE(stockCounts.empty());
    layouts.clear();
    usedStock.clear();
    demands = Demands();
}
