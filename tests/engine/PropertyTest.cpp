// Random instances of every kind through the checker: whatever the sizes,
// kerf, grain and stock, every layout the engine returns must be valid.

#include "Bounds.h"
#include "EngineTestSupport.h"
#include "Problem.h"

#include <random>

using namespace engine;

namespace {

// copies: a few part sizes in many copies each, as kitchen jobs are, rather
// than parts of sizes of their own.
Instance randomInstance(std::mt19937& rng, bool copies = false) {
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    InstanceBuilder builder;
    const LayoutKind kinds[] = {LayoutKind::StripsHorizontal, LayoutKind::StripsVertical, LayoutKind::Mixed};
    builder.setLayout(kinds[uniform(0, 2)], uniform(2, 3), uniform(0, 3) > 0);
    builder.setKerf(uniform(0, 3) == 0 ? 0 : uniform(1, 6));
    const int sizes = uniform(1, 3);
    const int parts = copies ? uniform(40, 200) : uniform(1, 40);
    for (int s = 0; s < sizes; ++s) {
        const int w = uniform(200, 1000);
        const int h = uniform(200, 1000);
        for (int q = s + 1 == sizes ? parts : uniform(1, 4); q > 0; --q)
            builder.addStock(w, h, 100 * s + q);
    }
    if (!copies)
        for (int p = 0; p < parts; ++p)
            builder.addPart(uniform(10, 600), uniform(10, 600), uniform(0, 2) == 0, p);
    for (int p = 0; copies && p < parts;) {
        const int w = uniform(10, 600), h = uniform(10, 600), turns = uniform(0, 2) == 0;
        for (int q = uniform(10, 40); q > 0 && p < parts; --q, ++p)
            builder.addPart(w, h, turns, p);
    }
    return builder.build();
}

bool fitsLastStock(const Instance& instance, const PartPiece& p) {
    const StockPiece& s = instance.stock.back();
    return (p.width <= s.width && p.height <= s.height) ||
           (p.rotationAllowed && p.height <= s.width && p.width <= s.height);
}

void expectSameLayouts(const Solution& a, const Solution& b) {
    ASSERT_EQ(a.sheets.size(), b.sheets.size());
    for (std::size_t s = 0; s < a.sheets.size(); ++s) {
        EXPECT_EQ(partRects(a.sheets[s]), partRects(b.sheets[s]));
        EXPECT_EQ(cutLines(a.sheets[s]), cutLines(b.sheets[s]));
    }
}

} // namespace

TEST(EngineProperties, RandomInstancesGiveValidLayouts) {
    std::mt19937 rng(20261217);
    for (int round = 0; round < 150; ++round) {
        const Instance instance = randomInstance(rng, round >= 120);
        SCOPED_TRACE("round " + std::to_string(round));
        const Solution solution = solveChecked(instance, 0.01, static_cast<std::uint64_t>(round));
        // The last stock size is plentiful: a part that fits it is placed.
        for (int u : solution.unplaced)
            EXPECT_FALSE(fitsLastStock(instance, instance.parts[u])) << "part " << u;
        if (solution.unplaced.empty() && !instance.parts.empty()) {
            EXPECT_GE(static_cast<int>(solution.sheets.size()), solution.lowerBound);
        }
    }
}

TEST(EngineProperties, SameSeedGivesTheSameLayout) {
    std::mt19937 rng(7);
    for (int round = 0; round < 10; ++round) {
        const Instance instance = randomInstance(rng);
        Parameters parameters;
        parameters.timeLimitSeconds = 60.0;
        parameters.maxIterations = 15;
        parameters.seed = 42;
        const Solution a = solve(instance, parameters);
        const Solution b = solve(instance, parameters);
        expectSameLayouts(a, b);
    }
}

// Under an iteration budget the clock decides nothing: a run whose time is up
// before it starts does the same steps and gives the same layout as one with
// all the time in the world.
TEST(EngineProperties, IterationBudgetIgnoresTheClock) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 16; ++round) {
        const Instance instance = randomInstance(rng, round >= 10);
        Parameters slow;
        slow.timeLimitSeconds = 0.0;
        slow.stallSeconds = 0.000001;
        slow.maxIterations = 30;
        slow.seed = 5;
        Parameters fast = slow;
        fast.timeLimitSeconds = 600.0;
        fast.stallSeconds = 0.0;
        const Solution a = solve(instance, slow);
        const Solution b = solve(instance, fast);
        EXPECT_EQ(a.iterations, b.iterations);
        expectSameLayouts(a, b);
        EXPECT_TRUE(checkSolution(instance, b).empty());
    }
}

// The first layout is the greedy one; the search can only improve on it.
TEST(EngineProperties, SearchNeverWorsensTheFirstLayout) {
    std::mt19937 rng(99);
    for (int round = 0; round < 20; ++round) {
        const Instance instance = randomInstance(rng);
        Parameters first;
        first.maxIterations = 1;
        Parameters longer;
        longer.timeLimitSeconds = 60.0;
        longer.maxIterations = 40;
        const Solution a = solve(instance, first);
        const Solution b = solve(instance, longer);
        EXPECT_LE(b.unplaced.size(), a.unplaced.size());
        if (b.unplaced.size() == a.unplaced.size()) {
            EXPECT_LE(b.sheets.size(), a.sheets.size());
        }
    }
}
