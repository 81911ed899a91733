// Edits of a bin's strips: where one more part goes, and what stays
// well-formed for the cut tree.

#include "PatternEditing.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 100 x 100 bin, no kerf, three stages with trimming.
Problem problemWith(std::vector<Item> items, int stages = 3, bool trimCut = true) {
    Problem problem;
    problem.bins.push_back(Bin{100, 100, 0});
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].part = static_cast<int>(i);
    problem.items = std::move(items);
    problem.stages = stages;
    problem.trimCut = trimCut;
    return problem;
}

Placement laid(const Problem& problem, int item) {
    return Placement{item, false, problem.items[item].w, problem.items[item].h};
}

// One strip 60 high: item 0 (40 x 60) alone, then a stack of item 1 (50 x 30).
BinPattern onePattern(const Problem& problem) {
    BinPattern pattern;
    pattern.bin = 0;
    Strip strip;
    strip.stacks.push_back(Stack{0, {laid(problem, 0)}});
    strip.stacks.push_back(Stack{0, {laid(problem, 1)}});
    pattern.strips.push_back(strip);
    tighten(pattern);
    return pattern;
}

} // namespace

TEST(PatternEditing, APartGoesWhereItWastesLeast) {
    const struct {
        Item item;
        int strip;
        int stack;
        bool rotated;
        Length waste;
    } cases[] = {
        {{10, 30}, 0, 1, false, 0},       // on top of a stack (also fits beside): room enclosed already
        {{10, 60}, 0, -1, false, 600},    // beside the stacks, as high as the strip
        {{100, 40}, -1, -1, false, 4000}, // the full width on top: a strip of its own
        {{10, 35, true}, 0, 1, true, 0},  // turned it lies on top of the stack
        {{20, 40}, -1, -1, false, 800},   // a strip of its own rather than raising the strip by 10
    };
    for (const auto& c : cases) {
        const Problem problem = problemWith({{40, 60}, {50, 30}, c.item});
        BinPattern pattern = onePattern(problem);
        Slot slot;
        ASSERT_TRUE(bestSlot(problem, pattern, 2, slot)) << c.item.w << "x" << c.item.h;
        EXPECT_EQ(slot.strip, c.strip) << c.item.w << "x" << c.item.h;
        EXPECT_EQ(slot.stack, c.stack) << c.item.w << "x" << c.item.h;
        EXPECT_EQ(slot.placement.rotated, c.rotated) << c.item.w << "x" << c.item.h;
        EXPECT_EQ(slot.waste, c.waste) << c.item.w << "x" << c.item.h;
        const Length before = pattern.usedArea;
        insertAt(pattern, slot);
        EXPECT_EQ(pattern.usedArea, before + c.item.area());
        EXPECT_LE(pattern.usedHeight, 100);
    }
}

TEST(PatternEditing, NoSlotWhereThePartCannotFitOrTheLayoutForbidsEdits) {
    const Problem tooBig = problemWith({{40, 60}, {50, 30}, {20, 81}});
    Slot slot;
    EXPECT_FALSE(bestSlot(tooBig, onePattern(tooBig), 2, slot));
    for (const auto& [stages, trimCut] : {std::pair{2, true}, std::pair{3, false}}) {
        const Problem problem = problemWith({{40, 60}, {50, 30}, {10, 10}}, stages, trimCut);
        EXPECT_FALSE(bestSlot(problem, onePattern(problem), 2, slot));
    }
}

TEST(PatternEditing, TightenKeepsTheWidestPartAndTheStripLeaderFirst) {
    const Problem problem = problemWith({{40, 60}, {50, 30}, {60, 20}});
    BinPattern pattern = onePattern(problem);
    // 60 x 20 on the 50-wide stack widens it: it comes first in the stack.
    pattern.strips[0].stacks[1].items.push_back(laid(problem, 2));
    tighten(pattern);
    const Stack& stack = pattern.strips[0].stacks[1];
    EXPECT_EQ(stack.width, 60);
    EXPECT_EQ(stack.items.front().item, 2);
    EXPECT_EQ(pattern.strips[0].stacks[0].items.front().item, 0);
    EXPECT_EQ(pattern.usedArea, 40 * 60 + 50 * 30 + 60 * 20);

    ASSERT_TRUE(removeItem(pattern, 0));
    EXPECT_FALSE(removeItem(pattern, 0));
    ASSERT_EQ(pattern.strips.size(), 1u);
    ASSERT_EQ(pattern.strips[0].stacks.size(), 1u);
    EXPECT_EQ(pattern.strips[0].height, 50);
    EXPECT_EQ(pattern.usedHeight, 50);
    ASSERT_TRUE(removeItem(pattern, 1));
    ASSERT_TRUE(removeItem(pattern, 2));
    EXPECT_TRUE(pattern.strips.empty());
    EXPECT_EQ(pattern.usedArea, 0);
}

// The cut tree sizes the last strip of a full bin by its first part: a full
// bin of several strips needs some strip with a part as high as the strip
// alone in its stack.
TEST(PatternEditing, AFullBinNeedsAStripLedByAPartAsHighAsIt) {
    const Problem problem = problemWith({{40, 60}, {50, 30}, {50, 40}, {100, 40}, {30, 40}});
    BinPattern pattern = onePattern(problem);
    pattern.strips[0].stacks[1].items.push_back(laid(problem, 2)); // the stack is 70 high
    tighten(pattern);
    EXPECT_EQ(pattern.strips[0].height, 70);
    EXPECT_TRUE(wellFormed(problem, pattern)); // 30 left above

    BinPattern full = pattern;
    Strip top;
    top.stacks.push_back(Stack{0, {laid(problem, 4)}});
    full.strips.push_back(top);
    tighten(full); // 70 + 40 > 100: only to test the rule, a 30-high part would do
    full.strips[1].stacks[0].items[0].h = 30;
    tighten(full);
    EXPECT_EQ(full.usedHeight, 100);
    EXPECT_TRUE(wellFormed(problem, full)); // the top strip is led by its part

    // A bin of one strip has no cut across: its height is the bin's.
    BinPattern oneStrip = pattern;
    oneStrip.strips[0].stacks[1].items.push_back(Placement{3, false, 10, 30});
    tighten(oneStrip); // a 100-high stack, no part as high as the strip
    EXPECT_EQ(oneStrip.usedHeight, 100);
    EXPECT_TRUE(wellFormed(problem, oneStrip));

    BinPattern noLeader = pattern;
    Strip low;
    low.stacks.push_back(Stack{0, {Placement{4, false, 30, 15}, Placement{4, false, 30, 15}}});
    noLeader.strips.push_back(low);
    tighten(noLeader); // 70 + 30, neither strip led by a part as high as itself
    EXPECT_EQ(noLeader.usedHeight, 100);
    EXPECT_FALSE(wellFormed(problem, noLeader));
}
