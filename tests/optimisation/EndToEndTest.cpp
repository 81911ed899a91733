// The adapter over the real engine: random groups in every cutting mode go
// through loading, the run, the readout and the cut plans; the plans must be
// complete enough for the saw-program writers.

#include "Optimization2dx_module.h"
#include "TestEnvironment.h"

#include "Tcutmanager.h"
#include "Tsawprogramgeneratortest.h"

#include <QProgressBar>
#include <QRegularExpression>

#include <map>
#include <random>
#include <set>

namespace {

// Runs in tests last a tenth of a second at most, whatever the adapter asks.
constexpr int TestRunParameterCap = 1;

// Every useful leaf of a cut tree, in usable-area coordinates.
void CollectUseful(const TCutPartPtr& node, std::vector<const TCutPart*>& out) {
    // A missing node adds nothing. The kind is looked at on leaves alone, since a node with
    // children has been cut further and is no finished piece. The collected pointers belong to the
    // tree, so the plan must outlive the list.
    if (!node) return;
    if (node->Children.empty()) {
        if (node->Kind == PartKindUseful) out.push_back(node.get());
        return;
    }
    for (const TCutPartPtr& child : node->Children)
        CollectUseful(child, out);
}

// PartPieces sums the quantities of all part records and is the upper limit for the number of
// parts a run may place.
struct TGroup {
    ListaArkuszy Sheets;
    ListaFormatek Parts;
    int PartPieces = 0;
};

// Draws from the caller's generator, so each group continues one sequence. Adding or removing a
// draw here changes every later group of the test.
TGroup RandomGroup(std::mt19937& random) {
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    TGroup group;
    // The kerf is never a whole number, from 0.5 to 8.5, so every group goes through the rounding
    // up to whole millimetres, such as 4.5 to 5.
    group.Sheets.Kerf = float(between(0, 8)) + 0.5f;
    group.Sheets.EdgeBandThickness = between(0, 2);
    group.Sheets.InitialMilling = between(0, 1);
    const int sheetRecords = between(1, 2);
    for (int i = 0; i < sheetRecords; ++i)
        group.Sheets.Add(QStringLiteral("Płyta %1").arg(i), between(1200, 2800), between(800, 2070),
                         between(1, 3), between(0, 2), QStringLiteral("MDF"), true, i == 1);
    const int margin = between(0, 15);
    // The left, right and top margins differ from each other, so code that mixes up two of them
    // shifts parts and can fail the position checks.
    group.Sheets.SetMarginsAll(margin, margin + 1, margin + 2, margin);

    const int partRecords = between(3, 14);
    for (int i = 0; i < partRecords; ++i) {
        const QString edges = QStringLiteral("PCV %1|ABS|PCV|ABS").arg(i);
        const int at =
            group.Parts.AddPart(QStringLiteral("Część %1").arg(i), between(60, 900), between(60, 700),
                                between(1, 4), between(0, 2), between(0, 1), between(0, 1), between(0, 1),
                                between(0, 1), QStringLiteral("MDF"), edges, 0, 0);
        formatka& part = group.Parts.Parts[at];
        if (between(0, 3) == 0) part.SetOversize(between(0, 3), between(0, 3), between(0, 3), between(0, 3));
        // Uses the same band thickness and milling that the sheet list hands to the module, so the
        // size that is loaded and the size read back rest on the same values.
        part.ApplyEdgeAllowance(group.Sheets.EdgeBandThickness, group.Sheets.InitialMilling);
        part.SourceId = i;
        group.PartPieces += part.Quantity;
    }
    return group;
}

} // namespace

class EndToEndTest : public TestEnvironment {};

TEST_F(EndToEndTest, RandomGroupsInEveryModeGiveCompleteCutPlans) {
    std::mt19937 random(20261217);
    // One or more levels, each an underscore with at least three digits, such as _001_000. An
    // empty code does not match, so a part that no piece matched is caught here.
    const QRegularExpression codeShape(QStringLiteral("^(_\\d{3,})+$"));
    int sheetsChecked = 0;
    int partsChecked = 0;
    for (int round = 0; round < 8; ++round) {
        for (const uint8_t engineMode : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
            TGroup group = RandomGroup(random);
            // A new module and engine for each group, because results pile up in a module until
            // its next Init and would spoil the sheet count below.
            TModuleOpt2DX module(CreateOptimizationEngine(TestRunParameterCap));
            QProgressBar bar;
            uint8_t mode = engineMode;
            ASSERT_TRUE(module.Init(mode, &bar));
            ASSERT_TRUE(module.LoadData(&group.Sheets, &group.Parts, QString()));
            ASSERT_TRUE(module.Run());
            ListaArkuszy results;
            // BuildCutPlans takes the kerf from the list it fills and not from the loaded group,
            // so it has to be copied over for the plan to match the run.
            results.Kerf = group.Sheets.Kerf;
            ASSERT_TRUE(module.BuildCutPlans(&results));

            const std::string where =
                "round " + std::to_string(round) + ", mode " + std::to_string(engineMode);
            // Every stock piece comes back as one record, whether or not it was cut, which is why
            // the loop has to skip the unused ones.
            ASSERT_EQ(results.Count(), group.Sheets.TotalPieces()) << where;
            std::set<int> sourceIds;
            int placed = 0;
            for (const arkusz& sheet : results.Sheets) {
                if (!sheet.Used) continue;
                ++sheetsChecked;
                for (const formatka& part : sheet.PlacedParts->Parts) {
                    ++placed;
                    ++partsChecked;
                    EXPECT_TRUE(codeShape.match(part.PositionCode).hasMatch())
                        << where << ": " << part.Name.toStdString() << " at " << part.Corners[0].x() << ", "
                        << part.Corners[0].y() << " has no position code";
                    // Inside the usable area.
                    EXPECT_GE(part.Corners[0].x(), sheet.MarginL) << where;
                    EXPECT_GE(part.Corners[0].y(), sheet.MarginG) << where;
                    EXPECT_LE(part.Corners[2].x(), sheet.MarginL + sheet.NetWidth) << where;
                    EXPECT_LE(part.Corners[2].y(), sheet.MarginG + sheet.NetLength) << where;
                    sourceIds.insert(part.SourceId);
                }
                // The mixed mode has no plan, so the tree and the saw program are left out for it;
                // the checks on codes and positions above still apply.
                if (engineMode == 2) {
                    EXPECT_FALSE(sheet.CutPlan) << where;
                    continue;
                }
                ASSERT_TRUE(sheet.CutPlan) << where;
                const TCutManager& plan = *sheet.CutPlan;
                ASSERT_TRUE(plan.Root) << where;
                // Every placed part is a useful piece of the tree, where it lies
                // and with the size it is cut to.
                std::vector<const TCutPart*> useful;
                CollectUseful(plan.Root, useful);
                // Multisets keep duplicates, so a piece or part that appears twice at one place
                // makes the comparison fail, where a plain set would hide it.
                std::multiset<std::tuple<int, int, int, int>> pieces, parts;
                for (const TCutPart* piece : useful)
                    pieces.insert(
                        {piece->OriginX + piece->X, piece->OriginY + piece->Y, piece->Width, piece->Height});
                for (const formatka& part : sheet.PlacedParts->Parts)
                    parts.insert({part.Corners[0].x(), part.Corners[0].y(), part.Width, part.Length});
                EXPECT_EQ(pieces, parts) << where;

                TSawProgramGeneratorTest writer;
                plan.GenerateProgram(writer);
                EXPECT_FALSE(writer.GetProgramText().empty()) << where;
            }
            // Fewer parts than asked for are allowed, as the stock may run out, but a run that
            // places nothing is not.
            EXPECT_LE(placed, group.PartPieces) << where;
            EXPECT_GT(placed, 0) << where;
        }
    }
    // Eight rounds in three modes make 24 runs with at least one used sheet each. Going above 24
    // means that some run needed more than one sheet, so the case of several sheets was covered
    // too.
    EXPECT_GT(sheetsChecked, 24);
    EXPECT_GT(partsChecked, 100);
}

// The engine refuses a part it cannot lay out (here one of width 0): the
// run fails with the engine's reason instead of passing for a run that placed
// nothing, and the results of the group's earlier key stay as they were.
TEST_F(EndToEndTest, AnEngineThatRefusesTheRunReportsWhy) {
    ListaArkuszy sheets;
    // The two materials act as two keys: MDF can be laid out, while the other holds the part of
    // width 0.
    sheets.Add(QStringLiteral("A"), 2800, 2070, 1, 0, QStringLiteral("MDF"), true, false);
    sheets.Add(QStringLiteral("B"), 2800, 2070, 1, 0, QStringLiteral("Dąb"), true, false);
    ListaFormatek parts;
    parts.AddPart(QStringLiteral("Bok"), 600, 400, 1, 0, false, false, false, false, QStringLiteral("MDF"),
                  QString(), 0, 0);
    parts.AddPart(QStringLiteral("Zły"), 0, 400, 1, 0, false, false, false, false, QStringLiteral("Dąb"),
                  QString(), 0, 0);
    // One strip mode and the mixed mode, because the two start the engine through different calls
    // and both must pass the refusal on.
    for (const uint8_t engineMode : {uint8_t(0), uint8_t(2)}) {
        TModuleOpt2DX module(CreateOptimizationEngine(TestRunParameterCap));
        uint8_t mode = engineMode;
        module.Init(mode, nullptr);
        ASSERT_TRUE(module.LoadData(&sheets, &parts, QStringLiteral("MDF")));
        ASSERT_TRUE(module.Run());
        ASSERT_EQ(module.Results.size(), 1u);
        ASSERT_TRUE(module.LoadData(&sheets, &parts, QStringLiteral("Dąb")));
        try {
            module.Run();
            // Reached when no exception came. FAIL records the failure and returns from the test,
            // so the other mode is then not tried.
            FAIL() << "the run passed";
        } catch (const EOptimizationEngineError& e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral(" 0 "))) << e.Message.toStdString();
        }
        // Still the single sheet of the first key: the failed run added nothing, not even its own
        // sheet B as unused.
        ASSERT_EQ(module.Results.size(), 1u);
        EXPECT_EQ(module.Results[0].Name, QStringLiteral("A"));
    }
}
