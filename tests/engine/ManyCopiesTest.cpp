// Orders of many copies of few sizes, as kitchen batches are: a bin filled
// from them is filled alike again from other copies, and every copy must
// still be placed exactly once on a valid layout.

#include "EngineTestSupport.h"

#include <random>

using namespace engine;

namespace {

// offcuts: smaller stock pieces before the sheets, as a workshop uses them first.
Instance orderOf(Length sheetWidth, Length sheetHeight, Length kerf, const std::vector<PartType>& types,
                 int offcuts = 0) {
    InstanceBuilder builder;
    builder.setLayout(LayoutKind::StripsHorizontal, 3, true).setKerf(kerf);
    int parts = 0;
    for (const PartType& t : types)
        for (int c = 0; c < t.copies; ++c)
            builder.addPart(t.width, t.height, t.rotation, parts++);
    for (int s = 0; s < offcuts; ++s)
        builder.addStock(sheetWidth * (s + 2) / 4, sheetHeight / 2, -1 - s);
    for (int s = 0; s < parts; ++s)
        builder.addStock(sheetWidth, sheetHeight, s);
    return builder.build();
}

} // namespace

// Sheets counted by hand: what one sheet holds, times the sheets needed.
TEST(ManyCopies, FirstLayoutFillsEverySheetAlike) {
    struct Case {
        const char* name;
        Length width, height, kerf;
        std::vector<PartType> types;
        std::size_t sheets;
    };
    const Case cases[] = {
        {"four a sheet", 100, 100, 0, {{50, 50, false, 40}}, 10},
        {"a last sheet part full", 100, 100, 0, {{50, 50, false, 41}}, 11},
        {"kerf leaves one a row", 100, 100, 4, {{50, 50, false, 9}}, 9},
        {"two a sheet, one column", 100, 100, 0, {{60, 40, false, 25}}, 13},
        {"three a sheet either way", 100, 90, 0, {{90, 30, true, 30}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Instance instance = orderOf(c.width, c.height, c.kerf, c.types);
        Parameters first;
        first.maxIterations = 1;
        const Solution solution = solve(instance, first);
        EXPECT_TRUE(checkSolution(instance, solution).empty());
        EXPECT_TRUE(solution.unplaced.empty());
        EXPECT_EQ(solution.sheets.size(), c.sheets);
    }
}

// Random orders of one to four sizes in tens of copies each, some with
// offcuts before the sheets, through the checker, from the first layout and
// after a search under a fixed budget.
TEST(ManyCopies, RandomOrdersPlaceEveryCopyOnce) {
    std::mt19937 rng(1217);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<PartType> types(static_cast<std::size_t>(uniform(1, 4)));
        for (PartType& t : types)
            t = {uniform(50, 700), uniform(50, 700), uniform(0, 1) == 1, uniform(10, 60)};
        const Instance instance = orderOf(uniform(700, 1400), uniform(700, 1400), uniform(0, 5), types,
                                          round % 2 ? uniform(1, 3) : 0);
        for (long iterations : {1L, 20L})
            solveInRounds(instance, iterations, static_cast<std::uint64_t>(round));
    }
}

// Six sizes of a kitchen job, 226 parts on 2800 x 2070 sheets less trims of
// 10, kerf 4, vertical first cuts: layouts planned over the sizes and their
// counts reach the bound of 7 sheets within a few rounds, where a search part
// by part needs some two hundred.
TEST(ManyCopies, AKitchenJobOfSixSizesReachesItsBoundWithinTenRounds) {
    const PartType types[] = {{423, 289, false, 54}, {821, 280, true, 40}, {123, 867, false, 26},
                              {118, 662, false, 35}, {485, 692, true, 33}, {147, 824, true, 38}};
    InstanceBuilder builder;
    builder.setLayout(LayoutKind::StripsVertical, 3, true).setKerf(4);
    int parts = 0;
    for (const PartType& t : types)
        for (int c = 0; c < t.copies; ++c)
            builder.addPart(t.width, t.height, t.rotation, parts++);
    for (int s = 0; s < parts; ++s)
        builder.addStock(2780, 2050, s);
    const Solution solution = solveInRounds(builder.build(), 10);
    EXPECT_EQ(solution.lowerBound, 7);
    EXPECT_EQ(solution.sheets.size(), 7u);
}
