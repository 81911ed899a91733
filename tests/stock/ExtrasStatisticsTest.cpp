/*
 * Checks how ExtrasStatistics turns parts, used sheets and a cutting run into items of an extras
 * list. The tests build their input with addPart or runSheet, let one or more statistics add to a
 * list, and mostly compare the list as text through items(), which pins the order of the items
 * too. Part sizes and cut lengths go in as millimetres and come out as metres or square metres.
 */
#include "ExtrasStatistics.h"

#include "Class_dodatki.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "Tcutmanager.h"
#include "TestEnvironment.h"

#include <QStringList>

#include <memory>

namespace {

using ExtrasStatisticsTest = TestEnvironment;

// "name|unit|remarks|quantity|price" per item, the quantity to 6 digits.
QStringList items(const ListaDodatkow& list) {
    // Six digits hide the rounding noise of the float quantities, so 1.4 compares as "1.4".
    QStringList out;
    for (const Dodatki& item : list.Items)
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(item.Nazwa, item.Jm, item.Uwagi)
                   .arg(double(item.Ilosc), 0, 'g', 6)
                   .arg(double(item.Cena));
    return out;
}

// AddPartSimple takes no material and no separate net size, so these are written into the new part
// through the index it returns. The parts share the name "F", so any grouping seen comes from the
// material.
void addPart(ListaFormatek& parts, int width, int length, int quantity, const QString& material) {
    const int index = parts.AddPartSimple(QStringLiteral("F"), width, length, quantity);
    formatka& part = parts.Parts[size_t(index)];
    part.NetWidth = width;
    part.NetLength = length;
    part.Material = material;
}

TEST_F(ExtrasStatisticsTest, PartsAreCountedAndMeasuredPerMaterialAsFirstNamed) {
    ListaFormatek parts;
    // "Buk 18" and "BUK 18" differ only in case and become one item under the first spelling: 2 +
    // 1 = 3 pieces, and 3 * 0.5 m2 = 1.5. HDF gives 5 * 0.12 m2 = 0.6.
    addPart(parts, 500, 1000, 2, QStringLiteral("Buk 18"));
    addPart(parts, 500, 1000, 1, QStringLiteral("BUK 18"));
    addPart(parts, 300, 400, 5, QStringLiteral("HDF"));

    ListaDodatkow list;
    ExtrasStatistics::AddPartCounts(parts, list);
    EXPECT_EQ(items(list), QStringList({"Formatki|szt.|Buk 18|3|0", "Formatki|szt.|HDF|5|0"}));

    list.Clear();
    ExtrasStatistics::AddPartAreas(parts, list);
    EXPECT_EQ(items(list), QStringList({"Formatki|M2|Buk 18|1.5|0", "Formatki|M2|HDF|0.6|0"}));

    // Not compacted: a second run gives equal items beside the first.
    ExtrasStatistics::AddPartAreas(parts, list);
    EXPECT_EQ(list.Count(), 4);
    // Compact sums the equal items: 1.5 + 1.5 = 3 and 0.6 + 0.6 = 1.2.
    list.Compact();
    EXPECT_EQ(items(list), QStringList({"Formatki|M2|Buk 18|3|0", "Formatki|M2|HDF|1.2|0"}));
}

TEST_F(ExtrasStatisticsTest, PartAreasBeyondThirtyTwoBitsAreSummedWhole) {
    // 2800 x 2070 mm taken 371 times is 2 150 316 000 mm2, beyond a 32-bit
    // product; twice that is beyond an unsigned 32-bit sum too.
    ListaFormatek parts;
    // Together 4 300 632 000 mm2, or 4300.632 m2. The two spellings fall into one item, so the sum
    // itself has to pass the 32-bit limit.
    addPart(parts, 2070, 2800, 371, QStringLiteral("Płyta"));
    addPart(parts, 2070, 2800, 371, QStringLiteral("płyta"));
    ListaDodatkow list;
    ExtrasStatistics::AddPartAreas(parts, list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FLOAT_EQ(list.Items[0].Ilosc, 4300.632f);
}

TEST_F(ExtrasStatisticsTest, EdgeBandingIsOneItemPerKindInMetres) {
    ListaFormatek parts;
    addPart(parts, 400, 700, 2, QStringLiteral("Buk"));
    formatka& first = parts.Parts[0];
    // Side l runs along the length, 2 * 700 mm = 1.4 m; side g along the width, 2 * 400 mm = 0.8
    // m.
    first.EdgeL = 1;
    first.EdgeKindL = QStringLiteral("A");
    first.EdgeG = 1;
    first.EdgeKindG = QStringLiteral("B");
    ListaDodatkow list;
    ExtrasStatistics::AddEdgeBanding(parts, list);
    EXPECT_EQ(items(list), QStringList({"Okleina|mb.|A|1.4|0", "Okleina|mb.|B|0.8|0"}));

    // Another part banded with A on side p adds its length to the A item.
    ListaFormatek more;
    addPart(more, 300, 500, 1, QStringLiteral("Buk"));
    more.Parts[0].EdgeP = 1;
    more.Parts[0].EdgeKindP = QStringLiteral("A");
    // One piece of 500 mm on side p raises A from 1.4 to 1.9, and no second A item appears.
    ExtrasStatistics::AddEdgeBanding(more, list);
    EXPECT_EQ(items(list), QStringList({"Okleina|mb.|A|1.9|0", "Okleina|mb.|B|0.8|0"}));
}

TEST_F(ExtrasStatisticsTest, UsedSheetAreasAreTakenInHundredthsAndCompacted) {
    ListaDodatkow list;
    // Already in the list with the same name, unit and remarks, so the new areas are added to it:
    // 1 + 4.12 + 2.5 = 7.62. The 4.128 is cut down to hundredths; rounding it would give 7.63.
    list.Add(QStringLiteral("Arkusz płyty"), QStringLiteral("M2"), 0.0f, QStringLiteral("Buk"), 1.0f);
    ExtrasStatistics::AddUsedSheetAreas(
        {{QStringLiteral("Buk"), 4.128f}, {QStringLiteral("buk"), 2.5f}, {QStringLiteral("HDF"), 1.0f}},
        list);
    EXPECT_EQ(items(list), QStringList({"Arkusz płyty|M2|Buk|7.62|0", "Arkusz płyty|M2|HDF|1|0"}));
}

// A used sheet with the given quantity, cut length and number of cuts; no
// plan at all for a negative count.
arkusz runSheet(int quantity, double cutLength, int cuts, bool used = true) {
    arkusz sheet;
    sheet.Quantity = quantity;
    sheet.CutLength = cutLength;
    sheet.Used = used ? 1 : 0;
    // Zero and a negative count are different cases: zero gives a plan whose root has no cuts, a
    // negative count leaves CutPlan null.
    if (cuts >= 0) {
        auto plan = std::make_shared<TCutManager>(2800, 2070, 0, 0, 0, 0, 4);
        auto root = std::make_shared<TCutPart>("", 0, PartKindStrip, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 4,
                                               CutDirectionV, nullptr, "", "", "", "");
        for (int i = 0; i < cuts; ++i)
            root->Cuts.push_back(std::make_shared<TCut>(i, CutDirectionV, 0, TCutInput()));
        plan->Root = root;
        sheet.CutPlan = plan;
    }
    return sheet;
}

TEST_F(ExtrasStatisticsTest, CutsAndCutLengthCountUsedSheetsTimesTheirQuantity) {
    ListaArkuszy run;
    // Cuts: 3 * 5 = 15, as the unused sheet, the one without a plan and the one without cuts add
    // none. Length: 3 * 1400 + 600 = 4800 mm = 4.8 m; the sheet without a plan still counts here,
    // while the length of -1 is left out and would otherwise give 4.799.
    run.Sheets = {runSheet(3, 1400.0, 5), runSheet(2, 1000.0, 9, false), runSheet(1, 600.0, -1),
                  runSheet(1, -1.0, 0)};
    ListaDodatkow list;
    ExtrasStatistics::AddCutCount(run, list);
    ExtrasStatistics::AddCutLength(run, list);
    // Texts above 445 come from the language file, which tests do without.
    const QString cuts = UserText(500) + QStringLiteral("|szt.||");
    const QString length = UserText(485) + QStringLiteral("|M||");
    EXPECT_EQ(items(list), QStringList({cuts + "15|0", length + "4.8|0"}));

    list.Clear();
    // A run without sheets still gives both items, with quantity 0.
    ExtrasStatistics::AddCutCount(ListaArkuszy(), list);
    ExtrasStatistics::AddCutLength(ListaArkuszy(), list);
    EXPECT_EQ(items(list), QStringList({cuts + "0|0", length + "0|0"}));
}

} // namespace
