/*
 * Checks a single sheet record: its initial values, the lookup of a part or offcut under a point,
 * and what copies of a record share. The lookup scales the corners of the layout by Scale and
 * returns the position of the first match, or -1. Copies hold the same layout lists and cut plan
 * through shared pointers, so these live until the last record holding them is gone.
 */
#include "Class_arkusze.h"
#include "SheetFixtures.h"

#include <gtest/gtest.h>

using namespace sheetfixtures;

TEST(SheetRecord, NewSheetHasNoLayout) {
    const arkusz sheet;
    EXPECT_EQ(sheet.CutLength, -1.0);
    // The value has its top bit set, so the cast makes the comparison unsigned on both sides.
    EXPECT_EQ(static_cast<uint32_t>(sheet.Colour), 0x8000000Fu);
    EXPECT_EQ(sheet.IsOffcut, 0);
    EXPECT_FALSE(sheet.PlacedParts);
    EXPECT_FALSE(sheet.Offcuts);
    EXPECT_FALSE(sheet.CutPlan);
    EXPECT_EQ(sheet.Index, -1);
    EXPECT_EQ(sheet.Active, 1);
    EXPECT_EQ(sheet.Used, 0);
    EXPECT_EQ(sheet.PartAt(0, 0), -1);
    EXPECT_EQ(sheet.OffcutAt(0, 0), -1);
}

struct HitCase {
    int32_t x;
    int32_t y;
    int32_t expected;
    const char* why;
};

// The rule is left <= x <= right and top < y <= bottom, so y = 20 misses and y = 21 hits.
TEST(SheetRecord, HitTestTakesTheLeftEdgeButNotTheTopEdge) {
    // One part from (10, 20) to (110, 70) at scale 1.
    arkusz sheet;
    sheet.Scale = 1.0f;
    sheet.PlacedParts = layout({{QStringLiteral("Bok"), 100, 50, 10, 20}});
    const HitCase cases[] = {
        {10, 45, 0, "left edge is inside"},     {110, 45, 0, "right edge is inside"},
        {50, 70, 0, "bottom edge is inside"},   {50, 20, -1, "top edge is outside"},
        {50, 21, 0, "just below the top edge"}, {50, 71, -1, "below the bottom edge"},
        {9, 45, -1, "left of the left edge"},   {111, 45, -1, "right of the right edge"},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(sheet.PartAt(c.x, c.y), c.expected) << c.why << " (" << c.x << ", " << c.y << ")";
    // The offcut list is empty here, whatever the point.
    EXPECT_EQ(sheet.OffcutAt(50, 45), -1);
}

TEST(SheetRecord, HitTestScalesTheCornersAndTakesTheFirstMatch) {
    arkusz sheet;
    // At this scale A covers 0..100 and B 50..150 pixels across, both 0..50 down.
    sheet.Scale = 0.5f;
    // Two offcuts overlapping on (100..200, 0..100) in mm, i.e. (50..100, 0..50) in pixels.
    sheet.Offcuts = layout({{QStringLiteral("A"), 200, 100, 0, 0}, {QStringLiteral("B"), 200, 100, 100, 0}});
    EXPECT_EQ(sheet.OffcutAt(75, 25), 0);  // both contain it: the earlier wins
    EXPECT_EQ(sheet.OffcutAt(101, 25), 1); // only the second reaches past 100 pixels
    EXPECT_EQ(sheet.OffcutAt(150, 50), 1); // its right-bottom corner, scaled
    EXPECT_EQ(sheet.OffcutAt(151, 25), -1);
    EXPECT_EQ(sheet.OffcutAt(75, 0), -1); // the top edge again
}

TEST(SheetRecord, CopiesShareTheLayoutListsWhichGoWithTheLastHolder) {
    // Weak pointers watch the lists without adding to the use count that the test checks.
    std::weak_ptr<ListaFormatek> parts;
    std::weak_ptr<ListaFormatek> offcuts;
    {
        auto first = std::make_unique<arkusz>();
        first->PlacedParts = layout({{QStringLiteral("Bok"), 100, 50}});
        first->Offcuts = layout({{QStringLiteral("odpad"), 200, 50}});
        parts = first->PlacedParts;
        offcuts = first->Offcuts;
        {
            arkusz copy = *first;
            EXPECT_EQ(copy.PlacedParts, first->PlacedParts);
            EXPECT_EQ(copy.Offcuts, first->Offcuts);
            EXPECT_EQ(parts.use_count(), 2);
        }
        // Destroying the copy leaves the first sheet's lists intact.
        ASSERT_FALSE(parts.expired());
        EXPECT_EQ(first->PlacedParts->Parts.at(0).Name, QStringLiteral("Bok"));

        arkusz survivor = *first;
        // With the original gone, the copy must be the sole owner and its lists still readable.
        first.reset();
        EXPECT_EQ(parts.use_count(), 1);
        EXPECT_EQ(survivor.Offcuts->Parts.at(0).Name, QStringLiteral("odpad"));
    }
    EXPECT_TRUE(parts.expired());
    EXPECT_TRUE(offcuts.expired());
}

TEST(SheetRecord, CopiesShareTheCutPlan) {
    arkusz sheet;
    sheet.CutPlan = std::make_shared<TCutManager>(2800, 2070, 10, 10, 10, 10, 4);
    EXPECT_EQ(sheet.CutPlan.use_count(), 1);
    std::weak_ptr<TCutManager> plan = sheet.CutPlan;
    {
        // The inner scope ends the copy's life, so the count has to go from 2 back to 1.
        const arkusz copy = sheet;
        EXPECT_EQ(copy.CutPlan, sheet.CutPlan);
        EXPECT_EQ(sheet.CutPlan.use_count(), 2);
    }
    EXPECT_EQ(sheet.CutPlan.use_count(), 1);
    // Assigning a new record releases the plan; the weak pointer expires because nobody else holds
    // it.
    sheet = arkusz();
    EXPECT_TRUE(plan.expired());
}
