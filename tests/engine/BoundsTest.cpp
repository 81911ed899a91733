// Lower bounds on the number of bins: never above what a layout can reach,
// and above the area bound where parts cannot share a bin's width.

#include "Bounds.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>

using namespace engine;

namespace {

// copies: every item is wanted that many times.
int boundFor(const std::vector<Item>& items, Length w = 100, Length h = 100, int copies = 1) {
    Problem problem;
    for (const Item& item : items)
        problem.items.insert(problem.items.end(), copies, item);
    problem.bins.assign(problem.items.size(), Bin{w, h, 0});
    std::vector<int> all(problem.items.size());
    std::iota(all.begin(), all.end(), 0);
    return lowerBound(problem, all);
}

} // namespace

TEST(Bounds, CountsWhatNoLayoutOfOneBinHolds) {
    const Item wide{60, 40};
    const Item quarter{50, 50};
    const struct {
        const char* what;
        std::vector<Item> items;
        int bound;
        Length binHeight = 100;
    } cases[] = {
        {"two wide parts stack in one bin", {wide, wide}, 1},
        {"four wide parts need two bins though their area fits one", {wide, wide, wide, wide}, 2},
        {"four quarters fill one bin exactly", {quarter, quarter, quarter, quarter}, 1},
        {"two parts over half both ways", {{51, 51}, {51, 51}}, 2},
        {"widths 34 + 34 + 32 fill the width exactly", {{34, 100}, {34, 100}, {32, 100}}, 1},
        {"widths 34 + 34 + 34 do not", {{34, 100}, {34, 100}, {34, 100}}, 2},
        {"no 40 x 40 beside a 70 x 70", {{70, 70}, {70, 70}, {40, 40}, {40, 40}}, 3},
        {"a 30 x 30 fits beside a 70 x 70", {{70, 70}, {70, 70}, {30, 30}, {30, 30}}, 2},
        {"six 40 x 60: two a bin", {{40, 60}, {40, 60}, {40, 60}, {40, 60}, {40, 60}, {40, 60}}, 3},
        {"100 x 20 parts that may turn but fit a 100 x 50 bin only as given",
         {{100, 20, true}, {100, 20, true}, {100, 20, true}, {100, 20, true}, {100, 20, true}},
         3,
         50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boundFor(c.items, 100, c.binHeight), c.bound) << c.what;
}

// Many copies of few sizes, as kitchen orders come: the bound is exact where
// a bin holds a whole number of them and nothing else fits beside.
TEST(Bounds, ManyCopiesOfFewSizes) {
    const struct {
        const char* what;
        std::vector<Item> items;
        int copies;
        int bound;
    } cases[] = {
        {"34 wide, two a bin", {{34, 100}}, 2000, 1000},
        {"51 x 51, one a bin", {{51, 51}}, 700, 700},
        {"40 x 60 and 60 x 40, two of each in a bin", {{40, 60}, {60, 40}}, 500, 250},
        {"40 x 60 turning, four a bin as a pinwheel", {{40, 60, true}}, 2000, 500},
        {"70 x 70 with 40 x 40 that fit only beside each other", {{70, 70}, {40, 40}}, 300, 375},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boundFor(c.items, 100, 100, c.copies), c.bound) << c.what;
}

// A bound above what a layout reaches makes the engine stop early and call a
// poor layout the best: on every standard instance, with and without turning,
// once and with every item wanted twenty times, the bound stays at or under
// the best known layout (without the cutting rules, so the lowest known).
TEST(Bounds, NeverAboveTheBestKnownLayoutOfTheStandardInstances) {
    const std::filesystem::path dir = standardInstancesFolder();
    SKIP_WITHOUT_STANDARD_INSTANCES(dir);
    for (const bool rotation : {false, true}) {
        std::map<std::string, int> best;
        for (const char* file :
             rotation
                 ? std::vector<const char*>{"data_bin_packing_3nhr.csv", "data_bin_packing_rotation.csv"}
                 : std::vector<const char*>{"data_bin_packing_3nho.csv", "data_bin_packing_oriented.csv"})
            for (const auto& row : readBenchCsv(dir / file)) {
                if (row[1].find('.') != std::string::npos) continue; // class averages
                const int value = std::stoi(row[1]);
                const auto [at, added] = best.emplace(row[0], value);
                if (!added) at->second = std::min(at->second, value);
            }
        int checked = 0;
        for (const auto& [path, known] : best) {
            const auto items = readBenchCsv(dir / (path + "_items.csv"));
            const auto bins = readBenchCsv(dir / (path + "_bins.csv"));
            if (items.empty() || bins.empty()) continue;
            ++checked;
            std::vector<Item> parts;
            for (const auto& row : items)
                parts.push_back(Item{std::stoll(row[1]), std::stoll(row[2]), rotation});
            for (const int copies : {1, 20})
                EXPECT_LE(boundFor(parts, std::stoll(bins[0][1]), std::stoll(bins[0][2]), copies),
                          copies * known)
                    << path << (rotation ? " turning" : "") << ", copies " << copies;
        }
        EXPECT_EQ(checked, 500);
    }
}

// A part that may turn counts its cheaper way: four 60 x 40 parts fit one
// bin as a pinwheel (not by guillotine cuts, but the bound holds for any
// layout), and a part that fits only turned counts that way.
TEST(Bounds, PartsThatMayTurnCountTheirCheaperWay) {
    const Item wide{60, 40, true};
    EXPECT_EQ(boundFor({wide, wide, wide, wide}), 1);
    const Item tall{40, 60, true};
    EXPECT_EQ(boundFor({tall, tall, tall, tall}, 100, 50), 4); // only turned, 60 x 40: one per 100 x 50 bin
}

// Sheets of several sizes: every sheet lies within one as wide as the widest
// and as high as the highest, so what holds for those holds for the mixed
// stock; where the full sheets hold their offcuts, that is the full sheet.
TEST(Bounds, SheetsOfSeveralSizesCountAsTheRectangleHoldingThemAll) {
    const struct {
        const char* what;
        std::vector<Bin> bins;
        Item item;
        int bound;
    } cases[] = {
        {"offcuts beside full sheets, by area one full sheet would do",
         {{50, 50, 0}, {50, 50, 1}, {100, 100, 2}, {100, 100, 3}},
         {60, 40},
         2},
        {"sheets lying both ways, by area two would do",
         {{100, 60, 0}, {60, 100, 1}, {100, 60, 2}, {60, 100, 3}},
         {51, 51},
         4},
    };
    for (const auto& c : cases) {
        Problem problem;
        problem.bins = c.bins;
        problem.items.assign(4, c.item);
        EXPECT_EQ(lowerBound(problem, {0, 1, 2, 3}), c.bound) << c.what;
    }
}
