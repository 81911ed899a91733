/*
 * Checks how ListaArkuszy keeps its rows and run settings through adding, removing, clearing,
 * counting, setting margins and copying. Most tests start from three equal sheets that differ only
 * in name, so the names left show which rows survived. A row's stored Index is compared apart from
 * its position, because the two can drift apart. Each test builds its own lists, so the order of
 * the tests does not matter.
 */
#include "Class_lista_arkuszy.h"
#include "SheetFixtures.h"

#include <gtest/gtest.h>

using namespace sheetfixtures;

namespace {

ListaArkuszy threeSheets() {
    ListaArkuszy list;
    list.Add(QStringLiteral("A"), 2800, 2070, 1, 0, QStringLiteral("MDF"), true, false);
    list.Add(QStringLiteral("B"), 2800, 2070, 1, 0, QStringLiteral("MDF"), true, false);
    list.Add(QStringLiteral("C"), 2800, 2070, 1, 0, QStringLiteral("MDF"), true, false);
    return list;
}

// Reads the stored Index of each row, not its position, so a missing renumbering shows up.
QList<int32_t> indices(const ListaArkuszy& list) {
    QList<int32_t> out;
    for (const arkusz& sheet : list.Sheets)
        out << sheet.Index;
    return out;
}

} // namespace

TEST(SheetList, NewListHasTheRunDefaults) {
    const ListaArkuszy list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CuttingMode, 1);
    EXPECT_EQ(list.Kerf, 1.0f);
    EXPECT_EQ(list.EdgeBandThickness, 0);
    EXPECT_EQ(list.InitialMilling, 0);
    EXPECT_EQ(list.MergeOffcuts, 1);
    EXPECT_EQ(list.MinOffcutWidth, -1);
    EXPECT_EQ(list.MinOffcutLength, -1);
    EXPECT_EQ(list.MaxSheetsPerRow, 100);
    EXPECT_EQ(list.SortColumn, 1);
    EXPECT_EQ(list.SortDirection, 0);
    EXPECT_EQ(list.MarginOfSide(QStringLiteral("l")), 0);
}

TEST(SheetList, AddStoresSizesAreaAndOnlyKnownGrains) {
    ListaArkuszy list;
    // Grain 5 is not a known value and is stored as 0, while 2 below is kept. The area is 3050 x
    // 2070 = 6313500 and the perimeter 2 x (3050 + 2070) = 10240. With no margins set, the net
    // sizes equal the gross ones.
    EXPECT_EQ(list.Add(QStringLiteral("Płyta"), 3050, 2070, -2, 5, QStringLiteral("Dąb"), false, true), 0);
    const arkusz& sheet = list.Sheets.at(0);
    EXPECT_EQ(sheet.Grain, 0);
    EXPECT_EQ(sheet.Area, 6313500.0);
    EXPECT_EQ(sheet.Perimeter, 10240.0);
    EXPECT_EQ(sheet.NetWidth, 3050);
    EXPECT_EQ(sheet.NetLength, 2070);
    EXPECT_EQ(sheet.Quantity, -2); // nothing is refused
    EXPECT_EQ(sheet.Active, 0);
    EXPECT_EQ(sheet.IsOffcut, 1);
    EXPECT_EQ(sheet.Material, QStringLiteral("Dąb"));
    EXPECT_EQ(list.Add(QStringLiteral("B"), 100, 100, 1, 2, QString(), true, false), 1);
    EXPECT_EQ(list.Sheets.at(1).Grain, 2);
    EXPECT_EQ(list.Sheets.at(1).Index, 1);
}

TEST(SheetList, RemoveByPositionOrByIndexValue) {
    struct Case {
        const char* what;
        uint32_t index;
        bool byPosition;
        bool result;
        QStringList names;
        QList<int32_t> indices;
    };
    const Case cases[] = {
        {"position = count", 3, true, false, {"A", "B", "C"}, {0, 1, 2}},
        {"position 0 renumbers", 0, true, true, {"B", "C"}, {0, 1}},
        {"value 2 removes the last", 2, false, true, {"A", "B"}, {0, 1}},
        {"value 5 is above the count", 5, false, false, {"A", "B", "C"}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Remove changes the list, so each case starts from a new one.
        ListaArkuszy list = threeSheets();
        EXPECT_EQ(list.Remove(c.index, c.byPosition), c.result) << c.what;
        EXPECT_EQ(names(list), c.names) << c.what;
        EXPECT_EQ(indices(list), c.indices) << c.what;
    }

    // By value, nothing is renumbered, and a value no sheet carries is true.
    ListaArkuszy list = threeSheets();
    // The indices are now 0, 1, 7. Removing value 0 leaves 1, 7, with no renumbering. Value 2 is
    // then not above the count of 2, so the call returns true although no row matches and none
    // goes.
    list.Sheets[2].Index = 7;
    EXPECT_TRUE(list.Remove(0, false));
    EXPECT_EQ(indices(list), (QList<int32_t>{1, 7}));
    EXPECT_TRUE(list.Remove(2, false));
    EXPECT_EQ(list.Count(), 2);

    ListaArkuszy empty;
    EXPECT_FALSE(empty.Remove(0, true));
    // Value 0 is not above the count of 0 either, yet an empty list answers false in both modes.
    EXPECT_FALSE(empty.Remove(0, false));
}

TEST(SheetList, ClearResetsFourSettingsOnly) {
    ListaArkuszy list = threeSheets();
    // Every setting gets a value other than its default, so that a reset one can be told from a
    // kept one.
    list.CuttingMode = 3;
    list.Kerf = 4.0f;
    list.EdgeBandThickness = 2;
    list.InitialMilling = 1;
    list.MinOffcutWidth = 200;
    list.MinOffcutLength = 300;
    list.SortColumn = 4;
    list.SortDirection = 1;
    list.MaxSheetsPerRow = 10000;
    list.MergeOffcuts = 0;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CuttingMode, 1);
    EXPECT_EQ(list.Kerf, 1.0f);
    EXPECT_EQ(list.EdgeBandThickness, 0);
    EXPECT_EQ(list.InitialMilling, 0);
    EXPECT_EQ(list.MinOffcutWidth, 200);
    EXPECT_EQ(list.MinOffcutLength, 300);
    EXPECT_EQ(list.SortColumn, 4);
    EXPECT_EQ(list.SortDirection, 1);
    EXPECT_EQ(list.MaxSheetsPerRow, 10000);
    EXPECT_EQ(list.MergeOffcuts, 0);
}

TEST(SheetList, CountPiecesTrimsAndIgnoresCaseAndSkipsInactiveRows) {
    ListaArkuszy list;
    list.Add(QStringLiteral("A"), 100, 100, 2, 0, QStringLiteral(" mdf\t"), true, false);
    list.Add(QStringLiteral("B"), 100, 100, 3, 0, QStringLiteral("MDF"), true, false);
    list.Add(QStringLiteral("C"), 100, 100, 5, 0, QStringLiteral("MDF"), false, false);
    list.Add(QStringLiteral("D"), 100, 100, 7, 0, QStringLiteral("Dąb"), true, false);
    list.Add(QStringLiteral("E"), 100, 100, 11, 0, QStringLiteral("DĄB"), true, false);
    // Rows A and B match once trimmed and lowered: 2 + 3 = 5. Row C has the same material but is
    // inactive, so its 5 pieces count neither here nor in the total of 2 + 3 + 7 + 11 = 23.
    EXPECT_EQ(list.CountPieces(QStringLiteral("  Mdf ")), 5);
    EXPECT_EQ(list.CountPieces(QStringLiteral("dąb")), 18); // the locale lowers Ą too
    EXPECT_EQ(list.CountPieces(QStringLiteral("Buk")), 0);
    EXPECT_EQ(list.TotalPieces(), 23);
}

TEST(SheetList, MarginsForAllSheetsAndTheFirstSheetsMargin) {
    ListaArkuszy list = threeSheets();
    // Four different margins make swapped sides visible. Width loses l and p, 10 + 12 = 22; length
    // loses g and d, 14 + 16 = 30.
    list.SetMarginsAll(10, 12, 14, 16);
    for (const arkusz& sheet : list.Sheets) {
        EXPECT_EQ(sheet.NetWidth, 2800 - 22);
        EXPECT_EQ(sheet.NetLength, 2070 - 30);
    }
    EXPECT_EQ(list.MarginOfSide(QStringLiteral("l")), 10);
    EXPECT_EQ(list.MarginOfSide(QStringLiteral("p")), 12);
    EXPECT_EQ(list.MarginOfSide(QStringLiteral("g")), 14);
    EXPECT_EQ(list.MarginOfSide(QStringLiteral("d")), 16);
    // Side letters are case-sensitive, unlike materials, and an unknown one gives 0.
    EXPECT_EQ(list.MarginOfSide(QStringLiteral("L")), 0);
}

TEST(SheetList, CopyToMakesAnExactCopyThatSharesTheLayouts) {
    ListaArkuszy source = threeSheets();
    addResult(source, 2800, 2070, 2, layout({{QStringLiteral("Bok"), 100, 50}}), nullptr);
    source.MaxSheetsPerRow = 10000;
    source.EdgeBandThickness = 2;
    source.InitialMilling = 1;
    source.MergeOffcuts = 0;
    source.MinOffcutWidth = 150;
    source.MinOffcutLength = 250;
    source.Kerf = 4.5f;
    source.CuttingMode = 3;
    source.SortColumn = 6;
    source.SortDirection = 1;

    ListaArkuszy target;
    // This row must be gone after the copy: CopyTo replaces the target's rows instead of appending
    // to them, and returns the number of rows.
    target.Add(QStringLiteral("old"), 1, 1, 1, 0, QString(), true, false);
    EXPECT_EQ(source.CopyTo(target), 4);
    EXPECT_EQ(names(target), names(source));
    // Compares the pointers, not the contents: both sheets hold the same parts list, so a change
    // made through one is seen through the other.
    EXPECT_EQ(target.Sheets[3].PlacedParts, source.Sheets[3].PlacedParts);
    EXPECT_EQ(target.MaxSheetsPerRow, 10000);
    EXPECT_EQ(target.EdgeBandThickness, 2);
    EXPECT_EQ(target.InitialMilling, 1);
    EXPECT_EQ(target.MergeOffcuts, 0);
    EXPECT_EQ(target.MinOffcutWidth, 150);
    EXPECT_EQ(target.MinOffcutLength, 250);
    EXPECT_EQ(target.Kerf, 4.5f);
    EXPECT_EQ(target.CuttingMode, 3);
    EXPECT_EQ(target.SortColumn, 6);
    EXPECT_EQ(target.SortDirection, 1);

    // Copying a list onto itself must keep its rows; emptying the target before reading the source
    // would lose all four.
    EXPECT_EQ(source.CopyTo(source), 4);
    EXPECT_EQ(source.Count(), 4);
}
