/*
 * Covers the operations that pick sheets out of a list: selecting rows by material, copying active
 * sheets of a minimum size, filtering by kind or use, and splitting into groups. Selecting and
 * copying break a row of quantity n into single sheets in a target list, and hand over list
 * settings such as the kerf. SourceIndex leads from a single sheet back to its row, which is why
 * filters leave Index untouched. The tests differ mainly in which fields travel with a sheet and
 * which are reset.
 */
#include "Class_lista_arkuszy.h"
#include "SheetFixtures.h"

#include <gtest/gtest.h>

using namespace sheetfixtures;

TEST(SheetSelection, SelectCapsTheSheetsTakenFromOneRow) {
    struct Case {
        int32_t quantity;
        int32_t cap;
        int32_t expected;
    };
    // The result is the smaller of quantity and cap, and never below zero: 250 with cap 100 gives
    // 100, 7 with cap 100 gives 7, and -4 gives 0.
    const Case cases[] = {{250, 100, 100}, {250, 10000, 250}, {0, 10000, 0}, {-4, 100, 0}, {7, 100, 7}};
    for (const Case& c : cases) {
        ListaArkuszy rows;
        rows.Add(QStringLiteral("Płyta"), 2800, 2070, c.quantity, 0, QStringLiteral("MDF"), true, false);
        rows.MaxSheetsPerRow = c.cap;
        ListaArkuszy working;
        EXPECT_EQ(rows.SelectByMaterial(working, nullptr), c.expected)
            << c.quantity << " capped at " << c.cap;
        // A row of 7 must arrive as seven records of quantity 1, not as one record of quantity 7.
        for (const arkusz& sheet : working.Sheets)
            ASSERT_EQ(sheet.Quantity, 1);
    }
}

TEST(SheetSelection, SelectByMaterialTakesTheUnspecifiedMaterialAndMatchingNames) {
    ListaArkuszy rows;
    // "Nieokreślony" is the unspecified material and passes any material filter; the next row
    // shows that case and surrounding spaces do not matter, not even for Ś.
    rows.Add(QStringLiteral("Płyta A"), 2800, 2070, 1, 0, QStringLiteral("Nieokreślony"), true, false);
    rows.Add(QStringLiteral("Płyta B"), 2800, 2070, 1, 0, QStringLiteral(" NIEOKREŚLONY "), true, false);
    rows.Add(QStringLiteral(" Dąb "), 2800, 2070, 1, 0, QStringLiteral("Inny"), true, false); // name is M
    rows.Add(QStringLiteral("Płyta D"), 2800, 2070, 1, 0, QStringLiteral("Buk"), true, false);
    rows.Add(QStringLiteral("Płyta E"), 2800, 2070, 1, 0, QStringLiteral("dąb\t"), true, false);
    rows.Add(QStringLiteral("Płyta F"), 2800, 2070, 1, 0, QStringLiteral("Dąb"), false, false); // inactive
    const QStringList materials{QStringLiteral("Dąb")};
    ListaArkuszy working;
    // Four of the six rows pass: A and B are unspecified, " Dąb " matches by its name, and E by
    // its material after trimming the tab. D is beech, and F is inactive although its material
    // fits.
    EXPECT_EQ(rows.SelectByMaterial(working, &materials), 4);
    EXPECT_EQ(names(working), (QStringList{QStringLiteral("Płyta A"), QStringLiteral("Płyta B"),
                                           QStringLiteral(" Dąb "), QStringLiteral("Płyta E")}));

    // Without a material list just the inactive row is left out, so 6 - 1 = 5.
    EXPECT_EQ(rows.SelectByMaterial(working, nullptr), 5); // every active row
}

TEST(SheetSelection, SelectedSheetsCarryTheirRow) {
    ListaArkuszy rows;
    // This inactive row yields no sheets, yet it stands first and so provides the margins checked
    // below.
    rows.Add(QStringLiteral("pierwszy"), 2800, 2070, 1, 1, QStringLiteral("MDF"), false, false);
    rows.Add(QStringLiteral("odpad"), 1200, 600, 3, 2, QStringLiteral("MDF"), true, true);
    rows.Sheets[0].SetMargins(10, 10, 10, 10);
    rows.Sheets[1].SetMargins(5, 5, 5, 5);
    // Index differs from the row's position 1 on purpose: SourceIndex must come from the field,
    // not from the position.
    rows.Sheets[1].Index = 8;
    rows.Sheets[1].Used = 1;
    rows.Sheets[1].CutLength = 1234.5;
    rows.Sheets[1].CutPlan = std::make_shared<TCutManager>(1200, 600, 0, 0, 0, 0, 4);
    rows.Kerf = 4.0f;
    rows.CuttingMode = 3;
    rows.EdgeBandThickness = 2;
    rows.InitialMilling = 1;

    ListaArkuszy working;
    // The old sheet must disappear, since the loop below expects the name "odpad" on each sheet of
    // the target.
    working.Add(QStringLiteral("old"), 1, 1, 1, 0, QString(), true, false);
    ASSERT_EQ(rows.SelectByMaterial(working, nullptr), 3);
    // One more holder of the row's cut plan per single sheet.
    EXPECT_EQ(rows.Sheets[1].CutPlan.use_count(), 4);
    for (const arkusz& sheet : working.Sheets) {
        EXPECT_EQ(sheet.CutPlan, rows.Sheets[1].CutPlan);
        EXPECT_EQ(sheet.Name, QStringLiteral("odpad"));
        EXPECT_EQ(sheet.SourceIndex, 8);
        EXPECT_EQ(sheet.Used, 1);
        EXPECT_EQ(sheet.CutLength, 1234.5);
        EXPECT_EQ(sheet.IsOffcut, 1);
        EXPECT_EQ(sheet.Grain, 2);
        // The margins of the list's first sheet, though that row is inactive.
        EXPECT_EQ(sheet.MarginL, 10);
        // 1200 - 10 - 10 = 1180; the row's own margins of 5 would give 1190.
        EXPECT_EQ(sheet.NetWidth, 1180);
    }
    EXPECT_EQ(working.Kerf, 4.0f);
    EXPECT_EQ(working.CuttingMode, 3);
    EXPECT_EQ(working.EdgeBandThickness, 2);
    EXPECT_EQ(working.InitialMilling, 1);
}

TEST(SheetSelection, CopyActiveAtLeastKeepsTheTargetsCuttingMode) {
    // The run's temporary list of offcuts carries the default mode 1; the
    // project's mode 3 must survive the copy, cleared first or not.
    for (const bool clearFirst : {false, true}) {
        ListaArkuszy offcuts;
        // The minimum of 300 x 300 is inclusive, so this row passes with width 300 and gives two
        // sheets. The next row fails on width 299, the one after on length 299, and the last is
        // inactive.
        offcuts.Add(QStringLiteral("a (odpad)"), 300, 1200, 2, 0, QStringLiteral("MDF"), true, true);
        offcuts.Add(QStringLiteral("b (odpad)"), 299, 1200, 1, 0, QStringLiteral("MDF"), true, true);
        offcuts.Add(QStringLiteral("c (odpad)"), 300, 299, 1, 0, QStringLiteral("MDF"), true, true);
        offcuts.Add(QStringLiteral("d (odpad)"), 900, 900, 1, 0, QStringLiteral("MDF"), false, true);
        // Index and CutLength reach the copies, the latter as is and the former as SourceIndex.
        // Used and CutPlan are set here to show that the copies start without them.
        offcuts.Sheets[0].Index = 6;
        offcuts.Sheets[0].CutLength = 99.0;
        offcuts.Sheets[0].Used = 1;
        offcuts.Sheets[0].CutPlan = std::make_shared<TCutManager>(300, 1200, 0, 0, 0, 0, 4);
        offcuts.SetMarginsAll(10, 10, 10, 10);
        offcuts.Kerf = 3.5f;
        offcuts.EdgeBandThickness = 2;

        ListaArkuszy project;
        project.Add(QStringLiteral("Płyta"), 2800, 2070, 1, 0, QStringLiteral("MDF"), true, false);
        project.CuttingMode = 3;
        // The return value is the size of the target, not the number of copies: the two copies
        // alone after clearing, or 3 with the project's own sheet.
        EXPECT_EQ(offcuts.CopyActiveAtLeast(project, 300, 300, clearFirst), clearFirst ? 2 : 3);
        EXPECT_EQ(project.CuttingMode, 3);
        EXPECT_EQ(project.Kerf, 3.5f);
        EXPECT_EQ(project.EdgeBandThickness, 2);
        const arkusz& copy = project.Sheets.back();
        EXPECT_EQ(copy.Name, QStringLiteral("a (odpad)"));
        EXPECT_EQ(copy.SourceIndex, 6);
        EXPECT_EQ(copy.CutLength, 99.0);
        EXPECT_EQ(copy.Used, 0);
        EXPECT_FALSE(copy.CutPlan);
        EXPECT_EQ(copy.Quantity, 1);
        // Every sheet of the target, the old ones too, gets the margins.
        for (const arkusz& sheet : project.Sheets)
            EXPECT_EQ(sheet.MarginG, 10);
    }
}

TEST(SheetSelection, CopyActiveAtLeastFromAnEmptyListLeavesTheTarget) {
    const ListaArkuszy empty;
    ListaArkuszy project;
    project.Add(QStringLiteral("Płyta"), 2800, 2070, 1, 0, QStringLiteral("MDF"), true, false);
    project.Sheets[0].SetMargins(5, 5, 5, 5);
    project.Kerf = 4.0f;
    project.CuttingMode = 2;
    // An empty source returns 0, not the target's count of 1, and passes on neither kerf nor
    // margins.
    EXPECT_EQ(empty.CopyActiveAtLeast(project, 0, 0, false), 0);
    EXPECT_EQ(project.Count(), 1);
    EXPECT_EQ(project.Kerf, 4.0f);
    EXPECT_EQ(project.Sheets[0].MarginL, 5);
    // Clearing still happens when there is nothing to copy, and the cutting mode survives it.
    EXPECT_EQ(empty.CopyActiveAtLeast(project, 0, 0, true), 0);
    EXPECT_EQ(project.Count(), 0);
    EXPECT_EQ(project.CuttingMode, 2);
}

TEST(SheetSelection, KeepKindAndRemoveUnusedKeepOrderAndIndices) {
    ListaArkuszy list;
    list.Add(QStringLiteral("o1"), 100, 100, 1, 0, QString(), true, true);
    list.Add(QStringLiteral("f1"), 100, 100, 1, 0, QString(), true, false);
    list.Add(QStringLiteral("o2"), 100, 100, 1, 0, QString(), true, true);
    list.Add(QStringLiteral("f2"), 100, 100, 1, 0, QString(), true, false);
    // Copied before the first filter runs, because KeepKind removes the other kind from the list
    // itself.
    ListaArkuszy factory = list;
    list.KeepKind(true);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("o1"), QStringLiteral("o2")}));
    // "o2" was added third and keeps index 2 although it now stands at position 1.
    EXPECT_EQ(list.Sheets[1].Index, 2);
    factory.KeepKind(false);
    EXPECT_EQ(names(factory), (QStringList{QStringLiteral("f1"), QStringLiteral("f2")}));

    ListaArkuszy three;
    three.Add(QStringLiteral("a"), 100, 100, 1, 0, QString(), true, false);
    three.Add(QStringLiteral("b"), 100, 100, 1, 0, QString(), true, false);
    three.Add(QStringLiteral("c"), 100, 100, 1, 0, QString(), true, false);
    three.Sheets[1].Used = 1;
    // The return value is the number of sheets left: two of three are removed, giving 1.
    EXPECT_EQ(three.RemoveUnused(), 1);
    EXPECT_EQ(names(three), QStringList{QStringLiteral("b")});
    EXPECT_EQ(three.Sheets[0].Index, 1);
    EXPECT_EQ(ListaArkuszy().RemoveUnused(), 0);
}

TEST(SheetSelection, GroupByKeyMakesTheGroupsItNeeds) {
    struct Sheet {
        int32_t width; // length 1000: the width alone sets the area
        const char* material;
    };
    struct Case {
        const char* what;
        std::vector<Sheet> sheets;
        std::vector<std::vector<int>> groups; // sheets numbered from 1
    };
    // In these cases the groups follow the key with fewer distinct values. Three areas against
    // five materials group by area; four areas against two materials group by material, so sheets
    // of 200, 300 and 400 end up together. An empty list still yields one empty group.
    const Case cases[] = {
        {"A A B B C, five materials",
         {{100, "M1"}, {100, "M2"}, {200, "M3"}, {200, "M4"}, {300, "M5"}},
         {{1, 2}, {3, 4}, {5}}},
        {"A B C, one material", {{100, "M"}, {200, "M"}, {300, "M"}}, {{1, 2, 3}}},
        {"A B C D, M1 M2 M2 M2", {{100, "M1"}, {200, "M2"}, {300, "M2"}, {400, "M2"}}, {{1}, {2, 3, 4}}},
        {"A B B, three materials", {{100, "M1"}, {200, "M2"}, {200, "M3"}}, {{1}, {2, 3}}},
        // Materials are compared byte for byte.
        {"A B, m and M", {{100, "m"}, {200, "M"}}, {{1}, {2}}},
        {"no sheets", {}, {{}}},
    };
    for (const Case& c : cases) {
        ListaArkuszy list;
        for (const Sheet& s : c.sheets)
            list.Add(QString::number(list.Count() + 1), s.width, 1000, 1, 0, QString::fromUtf8(s.material),
                     true, false);
        list.Kerf = 4.0f;
        list.CuttingMode = 2;
        // Whatever the caller left in the array is replaced.
        std::vector<std::unique_ptr<ListaArkuszy>> groups;
        // A leftover group with a stale sheet would show up in the size or the names if the call
        // appended instead of replacing.
        groups.push_back(std::make_unique<ListaArkuszy>());
        groups.front()->Add(QStringLiteral("stale"), 1, 1, 1, 0, QString(), true, false);

        const int32_t last = list.GroupByKey(groups);
        // The call returns the index of the last group, one less than their number, so 0 for the
        // single empty group.
        EXPECT_EQ(last, static_cast<int32_t>(c.groups.size()) - 1) << c.what;
        ASSERT_EQ(groups.size(), c.groups.size()) << c.what;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            QStringList expected;
            for (int n : c.groups[g])
                expected << QString::number(n);
            EXPECT_EQ(names(*groups[g]), expected) << c.what << ", group " << g;
            EXPECT_EQ(groups[g]->Kerf, 4.0f);
            EXPECT_EQ(groups[g]->CuttingMode, 2);
        }
    }
}

TEST(SheetSelection, GroupByKeyNeedsNoSpareListsForManyGroups) {
    // Every sheet its own group: more groups than any caller would guess.
    ListaArkuszy list;
    // Both the width and the material differ on each sheet, so either key leads to 500 groups and
    // a last index of 499.
    for (int i = 0; i < 500; ++i)
        list.Add(QString::number(i), 100 + i, 1000, 1, 0, QStringLiteral("M%1").arg(i), true, false);
    std::vector<std::unique_ptr<ListaArkuszy>> groups;
    EXPECT_EQ(list.GroupByKey(groups), 499);
    ASSERT_EQ(groups.size(), 500u);
    EXPECT_EQ(groups.back()->Sheets.at(0).Name, QStringLiteral("499"));
}
