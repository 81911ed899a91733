// The exact fit of a few parts onto a few bins: it finds a layout where one
// exists (also where only one tight layout does) and says no where none does.

#include "ExactFit.h"
#include "EngineTestSupport.h"
#include "Problem.h"
#include "SolutionBuilding.h"

#include <random>

using namespace engine;

namespace {

struct PartSize {
    Length w;
    Length h;
    bool rotatable = false;
};

Instance instanceOf(Length width, Length height, int bins, const std::vector<PartSize>& parts) {
    InstanceBuilder builder;
    for (int b = 0; b < bins; ++b)
        builder.addStock(width, height, b);
    for (std::size_t i = 0; i < parts.size(); ++i)
        builder.addPart(parts[i].w, parts[i].h, parts[i].rotatable, static_cast<int>(i));
    return builder.build();
}

// Fits all parts onto all bins; on a fit, the layout must pass the checker
// with every part placed.
FitOutcome fitChecked(const Instance& instance, long nodeLimit = 1'000'000) {
    const Problem problem = makeProblem(instance, false);
    ExactFit exact(problem);
    std::vector<int> items, bins;
    for (std::size_t i = 0; i < problem.items.size(); ++i)
        items.push_back(static_cast<int>(i));
    for (std::size_t b = 0; b < problem.bins.size(); ++b)
        bins.push_back(static_cast<int>(b));
    Packing packing;
    const FitOutcome outcome = exact.fit(items, bins, nodeLimit, packing.bins);
    if (outcome != FitOutcome::Fits) return outcome;
    std::erase_if(packing.bins, [](const BinPattern& p) { return p.strips.empty(); });
    Solution solution;
    solution.sheets = buildLayouts(instance, problem, packing);
    std::size_t placed = 0;
    for (const SheetLayout& sheet : solution.sheets)
        placed += sheet.parts.size();
    EXPECT_EQ(placed, instance.parts.size());
    std::string all;
    for (const std::string& f : checkSolution(instance, solution))
        all += f + "\n";
    EXPECT_TRUE(all.empty()) << all;
    return outcome;
}

// A length cut at random into the given number of pieces, their sizes in order.
std::vector<Length> cutAt(std::mt19937_64& rng, Length length, int pieces) {
    std::vector<Length> cuts{0, length};
    std::uniform_int_distribution<Length> at(1, length - 1);
    while (static_cast<int>(cuts.size()) < pieces + 1) {
        const Length c = at(rng);
        if (std::find(cuts.begin(), cuts.end(), c) == cuts.end()) cuts.push_back(c);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<Length> sizes;
    for (std::size_t i = 1; i < cuts.size(); ++i)
        sizes.push_back(cuts[i] - cuts[i - 1]);
    return sizes;
}

} // namespace

TEST(ExactFit, HandMadeCases) {
    const struct {
        const char* what;
        Length width, height;
        int bins;
        std::vector<PartSize> parts;
        FitOutcome expected;
    } cases[] = {
        {"four quarters", 100, 100, 1, {{50, 50}, {50, 50}, {50, 50}, {50, 50}}, FitOutcome::Fits},
        {"more area than the bin",
         100,
         100,
         1,
         {{50, 50}, {50, 50}, {50, 50}, {50, 50}, {10, 10}},
         FitOutcome::DoesNotFit},
        {"a part larger than the bin", 100, 100, 2, {{101, 10}}, FitOutcome::DoesNotFit},
        // Strips 40 high hold one part each, two strips fill 80 of 100.
        {"three lying parts", 100, 100, 1, {{60, 40}, {60, 40}, {60, 40}}, FitOutcome::DoesNotFit},
        // Turned, two stand in a strip 60 high and the third lies on top.
        {"three parts, turning allowed",
         100,
         100,
         1,
         {{60, 40, true}, {60, 40, true}, {60, 40, true}},
         FitOutcome::Fits},
        // The narrower part is trimmed in the stack beside the tall one.
        {"a trimmed stack", 100, 60, 1, {{45, 30}, {50, 60}, {50, 30}}, FitOutcome::Fits},
        // Strips of 60, 60, 50 and 30 fill two bins' area exactly, but no
        // two of them make 100.
        {"strip heights that do not pair",
         100,
         100,
         2,
         {{100, 60}, {100, 60}, {100, 50}, {100, 30}},
         FitOutcome::DoesNotFit},
        {"strip heights that pair",
         100,
         100,
         2,
         {{100, 60}, {100, 70}, {100, 40}, {100, 30}},
         FitOutcome::Fits},
        // One strip as high as two parts on top of each other, beside two
        // more: no strip as high as a part leaves room for all four.
        {"a strip as high as a stack",
         100,
         70,
         1,
         {{60, 30}, {60, 30}, {40, 50}, {40, 10}},
         FitOutcome::Fits},
        // The same strip filling the whole bin: it needs no cut across.
        {"a full bin of one strip as high as a stack",
         100,
         60,
         1,
         {{60, 30}, {60, 30}, {40, 50}, {40, 10}},
         FitOutcome::Fits},
        // Two such strips filling the bin: the cut tree could not tell the
        // last one's height from its first part. With room to spare it can.
        {"a full bin of two strips as high as stacks",
         100,
         60,
         1,
         {{40, 12}, {40, 18}, {60, 13}, {60, 17}, {30, 11}, {30, 19}, {70, 14}, {70, 16}},
         FitOutcome::DoesNotFit},
        {"two strips as high as stacks, room to spare",
         100,
         61,
         1,
         {{40, 12}, {40, 18}, {60, 13}, {60, 17}, {30, 11}, {30, 19}, {70, 14}, {70, 16}},
         FitOutcome::Fits},
        // The pinwheel fills the bin exactly; every layout in strips wastes some.
        {"a pinwheel that is no guillotine layout",
         100,
         100,
         1,
         {{70, 30}, {30, 70}, {70, 30}, {30, 70}, {40, 40}},
         FitOutcome::DoesNotFit},
        // Bins filled to the same height, one holding a strip led by a part
        // as high as itself and the other not, are not alike: only the
        // first may be filled up by a strip led by no such part.
        {"bins with the same room, led or not",
         20,
         20,
         3,
         {{5, 3},
          {10, 5},
          {9, 6},
          {17, 12},
          {10, 9},
          {6, 5},
          {10, 13},
          {10, 8},
          {10, 10},
          {10, 4},
          {10, 3},
          {5, 4},
          {19, 8},
          {20, 7}},
         FitOutcome::Fits},
        {"alike parts in many copies",
         90,
         70,
         1,
         {{30, 35}, {30, 35}, {30, 35}, {30, 35}, {30, 35}, {30, 35}},
         FitOutcome::Fits},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitChecked(instanceOf(c.width, c.height, c.bins, c.parts)), c.expected) << c.what;
}

// Bins cut at random into strips, stacks and parts with no waste at all,
// each strip with a part as high as itself: the only layouts of those parts
// are as tight, and the fit must find one.
TEST(ExactFit, FindsLayoutsWithoutWaste) {
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> few(1, 3);
    for (int round = 0; round < 30; ++round) {
        const int bins = few(rng);
        std::vector<PartSize> parts;
        const bool rotatable = round % 2 == 1;
        for (int b = 0; b < bins; ++b)
            for (Length h : cutAt(rng, 60, few(rng))) {
                // A strip is as high as its tallest part.
                const std::vector<Length> widths = cutAt(rng, 80, 1 + few(rng));
                parts.push_back({widths.front(), h, rotatable});
                for (std::size_t s = 1; s < widths.size(); ++s)
                    for (Length ph : cutAt(rng, h, std::min<Length>(h, few(rng))))
                        parts.push_back({widths[s], ph, rotatable});
            }
        std::shuffle(parts.begin(), parts.end(), rng);
        EXPECT_EQ(fitChecked(instanceOf(80, 60, bins, parts)), FitOutcome::Fits) << "round " << round;
    }
}

// Bins cut at random into strips, stacks and parts, some parts trimmed
// narrower than their stack: the fit must never say no. Each bin has one
// strip with a part as high as itself; the others are as high as their
// tallest stack, which may hold several parts.
TEST(ExactFit, NeverRefusesLayoutsCutAtRandom) {
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> few(1, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int round = 0; round < 40; ++round) {
        const int bins = few(rng);
        const bool rotatable = round % 2 == 1;
        const int trimmed = round % 3 == 0 ? 0 : 20; // percent of the parts above a stack's first
        std::vector<PartSize> parts;
        for (int b = 0; b < bins; ++b) {
            const std::vector<Length> heights = cutAt(rng, 60, few(rng));
            for (std::size_t s = 0; s < heights.size(); ++s) {
                const Length h = heights[s];
                const std::vector<Length> widths = cutAt(rng, 80, 1 + few(rng));
                for (std::size_t k = 0; k < widths.size(); ++k) {
                    if (s == 0 && k == 0) {
                        parts.push_back({widths[k], h, rotatable});
                        continue;
                    }
                    const std::vector<Length> stack = cutAt(rng, h, std::min<Length>(h, few(rng)));
                    for (std::size_t p = 0; p < stack.size(); ++p) {
                        Length w = widths[k];
                        if (p > 0 && w > 1 && percent(rng) < trimmed)
                            w = std::uniform_int_distribution<Length>(1, w - 1)(rng);
                        parts.push_back({w, stack[p], rotatable});
                    }
                }
            }
        }
        std::shuffle(parts.begin(), parts.end(), rng);
        // Some of them take longer than the limit, but none may be refused.
        EXPECT_NE(fitChecked(instanceOf(80, 60, bins, parts), 200'000), FitOutcome::DoesNotFit)
            << "round " << round;
    }
}

TEST(ExactFit, GivesUpAtTheNodeLimit) {
    std::vector<PartSize> parts;
    for (int i = 0; i < 30; ++i)
        parts.push_back({11 + i % 7, 13 + i % 5});
    EXPECT_EQ(fitChecked(instanceOf(100, 100, 1, parts), 50), FitOutcome::GaveUp);
}

// Five parts that fill one sheet exactly only as a pinwheel: the solver sees
// that two sheets cannot be beaten and stops long before its budget.
TEST(ExactFit, TheSolverStopsWhenNoLayoutIsBetter) {
    const Instance instance = instanceOf(100, 100, 3, {{70, 30}, {30, 70}, {70, 30}, {30, 70}, {40, 40}});
    Parameters parameters;
    parameters.maxIterations = 5000;
    const Solution solution = solve(instance, parameters);
    EXPECT_EQ(solution.sheets.size(), 2u);
    EXPECT_EQ(solution.lowerBound, 2);
    EXPECT_LT(solution.iterations, 100);
}
