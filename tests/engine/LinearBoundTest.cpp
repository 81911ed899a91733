// The bound over strip layouts: exact where whole bins of one pattern hold
// the order, above the geometric bounds where strips waste what a free
// layout would not, and never above a strip layout that exists.

#include "LinearBound.h"
#include "Bounds.h"
#include "EngineTestSupport.h"

#include <numeric>

using namespace engine;

namespace {

Problem problemOf(const std::vector<PartType>& types, Length w, Length h) {
    Problem problem;
    for (const PartType& t : types)
        problem.items.insert(problem.items.end(), static_cast<std::size_t>(t.copies),
                             Item{t.width, t.height, t.rotation});
    problem.bins.assign(problem.items.size(), Bin{w, h, 0});
    return problem;
}

std::vector<int> allOf(const Problem& problem) {
    std::vector<int> all(problem.items.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

} // namespace

TEST(LinearBound, CountsWhatStripLayoutsHold) {
    const struct {
        const char* what;
        std::vector<PartType> types;
        Length w = 100;
        Length h = 100;
        int bound; // by hand: the parts a bin's best strip layout holds
        int geometric;
    } cases[] = {
        {"60 x 40: one a strip, two strips a bin", {{60, 40, false, 1000}}, 100, 100, 500, 500},
        {"60 x 40 turning: a stack of two beside one turned, three a bin",
         {{60, 40, true, 1000}},
         100,
         100,
         334,
         250},
        {"34 x 100: two a bin", {{34, 100, false, 2000}}, 100, 100, 1000, 1000},
        // 30 + 30 + 40 fill a column exactly: 75 bins of four and two, the
        // last 50 of 50 x 40 four a bin.
        {"50 x 30 and 50 x 40", {{50, 30, false, 300}, {50, 40, false, 200}}, 100, 100, 88, 86},
    };
    for (const auto& c : cases) {
        const Problem problem = problemOf(c.types, c.w, c.h);
        EXPECT_EQ(linearBound(problem, allOf(problem), {}), c.bound) << c.what;
        EXPECT_EQ(lowerBound(problem, allOf(problem)), c.geometric) << c.what;
    }
}

TEST(LinearBound, LeavesOutOrdersItCannotPriceSoundlyOrQuickly) {
    // Parts one of a size: the pricing would count one part in many places.
    const Problem distinct =
        problemOf({{60, 40, false, 1}, {61, 40, false, 1}, {62, 40, false, 1}}, 100, 100);
    EXPECT_EQ(linearBound(distinct, allOf(distinct), {}), 0);
    // Millimetres on a large sheet are counted in coarser steps, and the
    // bound stays sound: 1390 x 1020 parts, four a sheet of 2780 x 2050.
    const Problem sheets = problemOf({{1390, 1020, false, 400}}, 2780, 2050);
    EXPECT_EQ(linearBound(sheets, allOf(sheets), {}), 100);
    // A part one unit long leaves no coarser step.
    const Problem fine = problemOf({{1, 1020, false, 400}, {1390, 1020, false, 400}}, 2780, 2050);
    EXPECT_EQ(linearBound(fine, allOf(fine), {}), 0);
}

// The engine stops as soon as its layout reaches the bound, where the
// geometric bounds would leave it searching for a layout of 75 sheets.
TEST(LinearBound, EndsTheSearchAtALayoutThatReachesIt) {
    InstanceBuilder builder;
    builder.setLayout(LayoutKind::StripsHorizontal, 3, true).setKerf(0);
    for (int i = 0; i < 300; ++i) {
        builder.addPart(60, 40, true, i);
        builder.addStock(100, 100, i);
    }
    Parameters parameters;
    parameters.maxIterations = 100000;
    const Solution solution = solve(builder.build(), parameters);
    EXPECT_EQ(solution.lowerBound, 100);
    EXPECT_EQ(solution.sheets.size(), 100u);
    EXPECT_LT(solution.iterations, 1000);
}

// A bound above a layout that exists would make the engine stop early and
// call a poor layout the best: on every standard instance, with and without
// turning, once (bounding even orders of one-off parts) and with every item
// wanted twenty times, it stays at or under the best known strip layout.
TEST(LinearBound, NeverAboveTheBestKnownStripLayoutOfTheStandardInstances) {
    const std::filesystem::path dir = standardInstancesFolder();
    SKIP_WITHOUT_STANDARD_INSTANCES(dir);
    LinearBoundLimits limits;
    limits.copiesPerType = 0.0;
    limits.cells = 5e6; // the bound of every round must hold, the last one's too
    for (const bool rotation : {false, true}) {
        int checked = 0;
        for (const auto& row :
             readBenchCsv(dir / (rotation ? "data_bin_packing_3nhr.csv" : "data_bin_packing_3nho.csv"))) {
            if (row[1].find('.') != std::string::npos) continue; // class averages
            const int known = std::stoi(row[1]);
            const auto items = readBenchCsv(dir / (row[0] + "_items.csv"));
            const auto bins = readBenchCsv(dir / (row[0] + "_bins.csv"));
            if (items.empty() || bins.empty()) continue;
            ++checked;
            for (const int copies : {1, 20}) {
                std::vector<PartType> types;
                for (const auto& it : items)
                    types.push_back({std::stoll(it[1]), std::stoll(it[2]), rotation, copies});
                const Problem problem = problemOf(types, std::stoll(bins[0][1]), std::stoll(bins[0][2]));
                EXPECT_LE(linearBound(problem, allOf(problem), {}, limits), copies * known)
                    << row[0] << (rotation ? " turning" : "") << ", copies " << copies;
            }
        }
        EXPECT_EQ(checked, 500);
    }
}
