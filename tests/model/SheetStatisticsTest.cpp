/*
 * Checks the figures computed from a list of cut sheets: counts, areas, percentages, edge and cut
 * lengths. It then covers the operations that merge rows or turn offcuts into stock. A sheet's
 * layout lists describe one piece, so totals multiply them by the row's quantity. Apart from the
 * active area, the figures take in used sheets alone. A missing layout list acts like an empty
 * one.
 */
#include "Class_lista_arkuszy.h"
#include "SheetFixtures.h"

#include <gtest/gtest.h>

using namespace sheetfixtures;

namespace {

// One used sheet 2800 x 2070 of quantity 2 with the parts 1000 x 500 and
// 500 x 400 and the offcut 1800 x 2070.
ListaArkuszy twoUsedSheets() {
    // The quantity of 2 is what makes a forgotten multiplication visible in the totals. The two
    // flags on the first part switch on banding for two of its edges.
    ListaArkuszy list;
    addResult(list, 2800, 2070, 2,
              layout({{QStringLiteral("Bok"), 1000, 500, 0, 0, true, true},
                      {QStringLiteral("Półka"), 500, 400, 0, 500}}),
              layout({{QStringLiteral("odpad"), 1800, 2070, 1000, 0}}));
    return list;
}

} // namespace

TEST(SheetStatistics, TwoUsedSheets) {
    ListaArkuszy list = twoUsedSheets();
    EXPECT_EQ(list.UsedSheetCount(), 2);
    // 2800 x 2070 = 5796000 for one sheet, twice that for the row.
    EXPECT_DOUBLE_EQ(list.UsedSheetsArea(), 11592000.0);
    // 1000 x 500 + 500 x 400 = 700000 on each sheet, 1400000 on both.
    EXPECT_DOUBLE_EQ(list.PlacedPartsArea(), 1400000.0);
    EXPECT_DOUBLE_EQ(list.PlacedPartsNetArea(), 1400000.0);
    // 100 x 1400000 / 11592000 is about 12.077.
    EXPECT_NEAR(list.UsagePercent(), 12.077f, 0.001f);
    EXPECT_DOUBLE_EQ(list.OffcutArea(), 7452000.0);
    // The text argument picks the list to count: two parts on two sheets make 4, one offcut on two
    // sheets makes 2.
    EXPECT_EQ(list.CountPlacedPieces(QStringLiteral("formatki")), 4);
    EXPECT_EQ(list.CountPlacedPieces(QStringLiteral("odpady")), 2);
    EXPECT_EQ(list.AveragePartsPerSheet(), 2.0f);
    // One of the two parts is banded, and it occurs on both sheets. Parts are counted here, not
    // edges, though two of its edges have banding.
    EXPECT_EQ(list.CountBandedParts(), 2);
    EXPECT_FLOAT_EQ(list.ActiveArea(), 11592000.0f);
    // No minimum offcut size: nothing is waste.
    EXPECT_EQ(list.SmallOffcutArea(), 0.0);
    EXPECT_EQ(list.WastePercent(), 0.0f);
    // The statistics store the areas they compute in the records.
    EXPECT_EQ(list.Sheets[0].PlacedParts->Parts[1].Area, 200000.0);
}

TEST(SheetStatistics, EdgeAndCutLengthsCountEachPieceOfTheSheet) {
    ListaArkuszy list = twoUsedSheets();
    list.Sheets[0].CutLength = 6500.5;
    list.Sheets[0].PlacedParts->Parts[0].EdgeKindL = QStringLiteral("PCV 2");
    list.Sheets[0].PlacedParts->Parts[0].EdgeKindG = QStringLiteral("ABS");
    // A sheet that is not used counts nowhere.
    addResult(list, 2800, 2070, 5, layout({{QStringLiteral("X"), 100, 100, 0, 0, true, true}}), nullptr,
              false);
    list.Sheets[1].CutLength = 1000.0;

    EdgeLengthMap lengths;
    // The part 1000 x 500 is banded on l (its length, 500) and g (its width, 1000).
    EXPECT_FLOAT_EQ(list.EdgeLengthByMaterial(lengths), 3000.0f);
    EXPECT_EQ(lengths.size(), 2u);
    EXPECT_FLOAT_EQ(lengths[QStringLiteral("PCV 2")], 1000.0f);
    EXPECT_FLOAT_EQ(lengths[QStringLiteral("ABS")], 2000.0f);
    // 6500.5 x 2 = 13001; the unused row would have added 5000.
    EXPECT_FLOAT_EQ(list.CutLengthTotal(), 13001.0f);
}

TEST(SheetStatistics, SmallOffcutsNeedBothMinimums) {
    struct Case {
        int32_t minWidth;
        int32_t minLength;
        double small;
        float waste;
    };
    // Offcuts 150 x 2070 (narrow) and 1800 x 2070 on one used sheet 2800 x 2070.
    const Case cases[] = {
        {200, 200, 150.0 * 2070, static_cast<float>(100.0 * 150 / 2800)},
        {0, 0, 0.0, 0.0f},
        {-1, 200, 0.0, 0.0f}, // "no minimum" on either side: no small offcuts
        {200, -1, 0.0, 0.0f},
        {-1, -1, 0.0, 0.0f},
        {1801, 100, 150.0 * 2070 + 1800.0 * 2070, static_cast<float>(100.0 * 1950 / 2800)},
    };
    for (const Case& c : cases) {
        ListaArkuszy list;
        addResult(
            list, 2800, 2070, 1, layout({}),
            layout({{QStringLiteral("a"), 150, 2070, 0, 0}, {QStringLiteral("b"), 1800, 2070, 1000, 0}}));
        list.MinOffcutWidth = c.minWidth;
        list.MinOffcutLength = c.minLength;
        EXPECT_DOUBLE_EQ(list.SmallOffcutArea(), c.small) << c.minWidth << " x " << c.minLength;
        EXPECT_FLOAT_EQ(list.WastePercent(), c.waste) << c.minWidth << " x " << c.minLength;
    }
}

TEST(SheetStatistics, NothingUsedGivesZerosButActiveAreaStillCounts) {
    ListaArkuszy list;
    addResult(list, 1000, 1000, 3, layout({{QStringLiteral("Bok"), 100, 50, 0, 0, true}}),
              layout({{QStringLiteral("odpad"), 900, 1000}}), false);
    list.Add(QStringLiteral("off"), 1000, 1000, 4, 0, QString(), false, false);
    // With these minimums the 900 x 1000 offcut would count as small if its sheet were used, so
    // the zero below comes from the used flag.
    list.MinOffcutWidth = 1000;
    list.MinOffcutLength = 1000;
    EdgeLengthMap lengths;
    EXPECT_EQ(list.UsedSheetCount(), 0);
    EXPECT_EQ(list.UsedSheetsArea(), 0.0);
    EXPECT_EQ(list.PlacedPartsArea(), 0.0);
    EXPECT_EQ(list.PlacedPartsNetArea(), 0.0);
    EXPECT_EQ(list.OffcutArea(), 0.0);
    EXPECT_EQ(list.SmallOffcutArea(), 0.0);
    // The used area is zero here, so both percentages must give 0 instead of dividing by it. The
    // average below has the same condition with zero sheets.
    EXPECT_EQ(list.UsagePercent(), 0.0f);
    EXPECT_EQ(list.WastePercent(), 0.0f);
    EXPECT_EQ(list.CountPlacedPieces(QStringLiteral("formatki")), 0);
    EXPECT_EQ(list.AveragePartsPerSheet(), 0.0f);
    EXPECT_EQ(list.CountBandedParts(), 0);
    EXPECT_EQ(list.EdgeLengthByMaterial(lengths), 0.0f);
    EXPECT_TRUE(lengths.empty());
    EXPECT_EQ(list.CutLengthTotal(), 0.0f);
    // Used or not, an active 1000 x 1000 of quantity 3 counts three times; the
    // inactive row not at all.
    EXPECT_EQ(list.ActiveArea(), 3000000.0f);
    // Marking the sheet as used must leave the active area at 1000 x 1000 x 3.
    list.Sheets[0].Used = 1;
    EXPECT_EQ(list.ActiveArea(), 3000000.0f);
}

TEST(SheetStatistics, UsedSheetsWithoutLayoutListsContributeNothing) {
    ListaArkuszy list;
    // Null pointers stand in place of both lists; the sheets still count as used, while sums over
    // parts and offcuts stay at zero.
    addResult(list, 1000, 1000, 2, nullptr, nullptr);
    list.MinOffcutWidth = 10;
    list.MinOffcutLength = 10;
    EdgeLengthMap lengths;
    EXPECT_EQ(list.UsedSheetCount(), 2);
    EXPECT_EQ(list.PlacedPartsArea(), 0.0);
    EXPECT_EQ(list.OffcutArea(), 0.0);
    EXPECT_EQ(list.SmallOffcutArea(), 0.0);
    EXPECT_EQ(list.CountPlacedPieces(QStringLiteral("odpady")), 0);
    EXPECT_EQ(list.CountBandedParts(), 0);
    EXPECT_EQ(list.EdgeLengthByMaterial(lengths), 0.0f);
    // Comparing a row with itself must work with both lists missing.
    EXPECT_TRUE(list.SamePlacement(0, 0));
}

TEST(SheetStatistics, AverageDropsTheRemainder) {
    ListaArkuszy list;
    addResult(list, 1000, 1000, 1, layout({{QStringLiteral("a"), 10, 10}, {QStringLiteral("b"), 10, 10}}),
              nullptr);
    addResult(list, 1000, 1000, 1, layout({{QStringLiteral("c"), 10, 10}}), nullptr);
    // 3 / 2 is cut to 1 although the result type is a float.
    EXPECT_EQ(list.AveragePartsPerSheet(), 1.0f); // 3 parts on 2 sheets
}

TEST(SheetStatistics, RemoveZeroRowsDropsChosenKindsAndMergesTurnedRows) {
    ListaArkuszy list;
    list.Add(QStringLiteral("odpad"), 500, 500, 0, 0, QStringLiteral("MDF"), true, true);
    list.Add(QStringLiteral("fabryczny"), 500, 500, 0, 0, QStringLiteral("MDF"), true, false);
    list.Add(QStringLiteral("Płyta"), 2800, 2070, 2, 0, QStringLiteral("MDF"), true, false);
    list.Add(QStringLiteral("Płyta"), 2070, 2800, 3, 0, QStringLiteral("MDF"), true, false);
    list.Add(QStringLiteral("Płyta"), 2800, 2070, 1, 0, QStringLiteral("mdf"), true, false);
    list.Add(QStringLiteral("Płyta"), 2800, 2070, 4, 0, QStringLiteral("MDF"), true, true);
    // With these flags the empty offcut row goes and the empty factory row stays.
    list.RemoveZeroRows(true, true, false);
    EXPECT_EQ(names(list),
              (QStringList{QStringLiteral("fabryczny"), QStringLiteral("Płyta"), QStringLiteral("Płyta")}));
    // The turned row and the offcut row joined the first Płyta; "mdf" differs.
    EXPECT_EQ(list.Sheets[1].Quantity, 9);
    EXPECT_EQ(list.Sheets[1].IsOffcut, 0);
    EXPECT_EQ(list.Sheets[2].Material, QStringLiteral("mdf"));
    // This row was added fifth and had index 4, so the surviving rows are numbered anew.
    EXPECT_EQ(list.Sheets[2].Index, 2);

    // A grain on either row keeps turned rows apart; equal sizes still merge.
    for (int grainRow = 0; grainRow < 2; ++grainRow) {
        ListaArkuszy grained;
        grained.Add(QStringLiteral("P"), 2800, 2070, 1, grainRow == 0 ? 1 : 0, QStringLiteral("MDF"), true,
                    false);
        grained.Add(QStringLiteral("P"), 2070, 2800, 1, grainRow == 1 ? 1 : 0, QStringLiteral("MDF"), true,
                    false);
        grained.RemoveZeroRows(false, false, false);
        // The two rows differ just in orientation and grain, so a count of 2 means that they were
        // not merged.
        EXPECT_EQ(grained.Count(), 2);
    }
}

TEST(SheetStatistics, MergeIdenticalNeedsUsedSheetsWithTheSameLayout) {
    // Moving the first part by x gives a layout with the same parts in a slightly different place.
    const auto parts = [](int32_t x) {
        return layout({{QStringLiteral("Bok"), 600, 400, x, 0}, {QStringLiteral("Półka"), 300, 200, 0, 400}});
    };
    ListaArkuszy list;
    addResult(list, 2800, 2070, 1, parts(0), layout({{QStringLiteral("o"), 10, 10}}));
    // The offcut has another name and size than in the first row, yet the rows merge: for offcuts
    // the number is what counts.
    addResult(list, 2800, 2070, 2, parts(0), layout({{QStringLiteral("p"), 20, 20}})); // merges
    addResult(list, 2800, 2070, 1, parts(1), layout({{QStringLiteral("o"), 10, 10}})); // one corner moved
    addResult(list, 2800, 2070, 1, parts(0), layout({{QStringLiteral("o"), 10, 10}}), false); // not used
    addResult(list, 2800, 2070, 0, parts(0), layout({{QStringLiteral("o"), 10, 10}}));        // empty row
    // The same parts listed in another order and named in another case.
    auto shuffled =
        layout({{QStringLiteral("PÓŁKA"), 300, 200, 0, 400}, {QStringLiteral("bok"), 600, 400, 0, 0}});
    addResult(list, 2800, 2070, 4, shuffled, layout({{QStringLiteral("o"), 10, 10}}));
    list.MergeIdentical();
    // Six rows become three: the merged one, the one with the moved corner and the unused one. The
    // row of quantity 0 does not remain.
    ASSERT_EQ(list.Count(), 3);
    // 1 + 2 + 4 = 7; the 4 comes from the shuffled row, so neither the order of the parts nor the
    // case of their names matters.
    EXPECT_EQ(list.Sheets[0].Quantity, 7);
    // Corner x = 1 identifies the row with the moved part, which shows that the survivors keep
    // their order.
    EXPECT_EQ(list.Sheets[1].PlacedParts->Parts[0].Corners[0].x(), 1);
    EXPECT_EQ(list.Sheets[2].Used, 0);
}

TEST(SheetStatistics, SamePlacementComparesEdgesAndOffcutCounts) {
    ListaArkuszy list;
    addResult(list, 2800, 2070, 1, layout({{QStringLiteral("Bok"), 600, 400, 0, 0, true}}), nullptr);
    addResult(list, 2800, 2070, 1, layout({{QStringLiteral("Bok"), 600, 400, 0, 0, false}}), nullptr);
    addResult(list, 2800, 2070, 1, layout({{QStringLiteral("Bok"), 600, 400, 0, 0, true}}),
              layout({{QStringLiteral("o"), 10, 10}}));
    // An empty list here, against the null pointer of row 0.
    addResult(list, 2800, 2070, 1, layout({{QStringLiteral("Bok"), 600, 400, 0, 0, true}}), layout({}));
    EXPECT_FALSE(list.SamePlacement(0, 1)); // banding differs
    EXPECT_FALSE(list.SamePlacement(0, 2)); // one offcut against none
    EXPECT_TRUE(list.SamePlacement(0, 3));  // a missing list counts as empty
}

TEST(SheetStatistics, OffcutsOfAUsedSheetBecomeSheets) {
    ListaArkuszy list;
    auto offcuts =
        layout({{QStringLiteral("Resztka"), 300, 1200}, {QStringLiteral("Pas (odpad)"), 150, 2070}});
    // The grain is set on the offcut itself, and the new sheet must take it from there.
    offcuts->Parts[0].Grain = 2;
    addResult(list, 2800, 2070, 3, layout({}), offcuts);
    addResult(list, 2800, 2070, 1, layout({}), layout({{QStringLiteral("x"), 10, 10}}), false);

    ListaArkuszy stock;
    // Two offcuts give two sheets although the row has quantity 3.
    EXPECT_EQ(list.AddOffcutsAsSheets(0, stock), 2);
    ASSERT_EQ(stock.Count(), 2);
    // The suffix "(odpad)" is appended when the name lacks it; the second offcut already has it
    // and does not get it twice.
    EXPECT_EQ(stock.Sheets[0].Name, QStringLiteral("Resztka (odpad)"));
    EXPECT_EQ(stock.Sheets[1].Name, QStringLiteral("Pas (odpad)"));
    EXPECT_EQ(stock.Sheets[0].Width, 300);
    EXPECT_EQ(stock.Sheets[0].Length, 1200);
    EXPECT_EQ(stock.Sheets[0].Quantity, 1); // the sheet's own quantity is the caller's
    EXPECT_EQ(stock.Sheets[0].Grain, 2);
    EXPECT_EQ(stock.Sheets[0].Material, QStringLiteral("MDF"));
    EXPECT_EQ(stock.Sheets[0].IsOffcut, 1);
    EXPECT_EQ(stock.Sheets[0].Active, 1);

    EXPECT_EQ(list.AddOffcutsAsSheets(1, stock), 0); // not used
    // An index outside the list returns -1, which differs from the 0 of an unused sheet. Index 2
    // is just past the end of the two rows. Neither call adds anything to the target.
    EXPECT_EQ(list.AddOffcutsAsSheets(-1, stock), -1);
    EXPECT_EQ(list.AddOffcutsAsSheets(2, stock), -1);
    EXPECT_EQ(stock.Count(), 2);

    // Into the list itself: the offcuts are read before the list grows.
    EXPECT_EQ(list.AddOffcutsAsSheets(0, list), 2);
    EXPECT_EQ(list.Count(), 4);
}
