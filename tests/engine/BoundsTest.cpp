// Lower bounds on the number of bins: never above what a layout can reach,
// and above the area bound where parts cannot share a bin's width.

#include "Bounds.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace engine;

namespace {

int boundFor(const std::vector<Item>& items, Length w = 100, Length h = 100) {
    Problem problem;
    problem.bins.assign(items.size(), Bin{w, h, 0});
    problem.items = items;
    std::vector<int> all(items.size());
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
    } cases[] = {
        {"two wide parts stack in one bin", {wide, wide}, 1},
        {"four wide parts need two bins though their area fits one", {wide, wide, wide, wide}, 2},
        {"four quarters fill one bin exactly", {quarter, quarter, quarter, quarter}, 1},
        {"two parts over half both ways", {{51, 51}, {51, 51}}, 2},
        {"widths 34 + 34 + 32 fill the width exactly", {{34, 100}, {34, 100}, {32, 100}}, 1},
        {"widths 34 + 34 + 34 do not", {{34, 100}, {34, 100}, {34, 100}}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boundFor(c.items), c.bound) << c.what;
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
