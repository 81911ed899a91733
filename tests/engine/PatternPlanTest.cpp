// Layouts planned over part types: cut as often as planned they never take
// more copies of a size than the order holds, and each is a layout the cut
// tree can be told from.

#include "PatternPlan.h"
#include "EngineTestSupport.h"
#include "PatternEditing.h"

#include <map>
#include <random>

using namespace engine;

TEST(PatternPlan, TakesNoMoreCopiesThanTheOrderHolds) {
    std::mt19937 rng(404);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        InstanceBuilder builder;
        builder.setLayout(LayoutKind::StripsHorizontal, 3, true).setKerf(uniform(0, 4));
        int parts = 0;
        for (int t = uniform(2, 12); t > 0; --t) {
            const int w = uniform(60, 1200), h = uniform(60, 1200), copies = uniform(1, 80);
            const bool rotation = uniform(0, 1) == 1;
            for (int c = 0; c < copies; ++c)
                builder.addPart(w, h, rotation, parts++);
        }
        // One sheet for each part, so stock cannot run short, and parts of at most 1200 a side fit
        // a sheet either way round.
        for (int s = 0; s < parts; ++s)
            builder.addStock(2780, 2050, s);
        const Problem problem = makeProblem(builder.build(), false);
        StripGenerator generator(problem);
        std::mt19937_64 random(static_cast<std::uint64_t>(round));
        // The planner works with the same generator that the test asks for kinds below, so both
        // count by the same kinds.
        PatternPlanner planner(problem, generator, random);
        std::vector<int> items(problem.items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = static_cast<int>(i);
        const std::vector<PlannedLayout> plan = planner.plan(items, 0, {}, 200);
        ASSERT_FALSE(plan.empty());
        // Starts as the copies ordered and loses what the plan takes. With 10 copies, a layout
        // holding 3 and cut 3 times leaves 1; cut 4 times it would leave -2 and fail.
        std::map<int, long long> left; // per kind
        for (int i : items)
            ++left[generator.kindOf(i)];
        for (const PlannedLayout& layout : plan) {
            EXPECT_GT(layout.times, 0);
            EXPECT_TRUE(wellFormed(problem, layout.pattern));
            // All bins have the same size here, so the first stands for each of them.
            EXPECT_LE(layout.pattern.usedHeight, problem.bins.front().h);
            // Item numbers in a planned layout stand for their kind, as the layout is cut several
            // times; so each placement counts times over.
            for (const Strip& s : layout.pattern.strips)
                for (const Stack& st : s.stacks)
                    for (const Placement& p : st.items)
                        left[generator.kindOf(p.item)] -= layout.times;
        }
        // Copies left over are allowed: the plan need not cover the order, only never exceed it.
        for (const auto& [kind, count] : left)
            EXPECT_GE(count, 0) << "kind " << kind;
    }
}
