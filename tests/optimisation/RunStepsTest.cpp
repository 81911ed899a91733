// The steps of the cutting run without its windows: engine mode, material
// keys, sheet groups, the removal of placed parts, naming and numbering, and
// applying an accepted result to the lists.

#include "KitchenParts.h"
#include "Rozkroj.h"

#include "Messages.h"
#include "Optimization2dx_module.h"
#include "TestEnvironment.h"

#include <QProgressBar>
#include <QTimer>

#include <map>

namespace {

const QString kMdf = QStringLiteral("MDF");

// Both part lists are created empty here, so a test can fill or read either without a null check.
// The tests finish with the returned reference before they add another sheet to the same list,
// because it refers to an element inside that list.
arkusz& AddResult(ListaArkuszy& list, const QString& name, int quantity, bool used = true) {
    arkusz& sheet = list.Sheets[size_t(list.Add(name, 2800, 2070, quantity, 0, kMdf, true, false))];
    sheet.Used = used ? 1 : 0;
    sheet.PlacedParts = std::make_shared<ListaFormatek>();
    sheet.Offcuts = std::make_shared<ListaFormatek>();
    return sheet;
}

// Each call adds one piece with quantity 1, so the number of entries in a placed list is the
// number of pieces on the sheet. The size is given as it lies, so a turned piece is written with
// its sizes exchanged.
formatka& Place(ListaFormatek& list, const QString& name, int width, int length, int x, int y,
                const QString& material = kMdf, int sourceId = 0) {
    formatka& part = list.Parts[size_t(list.AddPartSimple(name, width, length, 1))];
    part.Material = material;
    part.SourceId = sourceId;
    part.LayAt(x, y);
    return part;
}

// Keyed by name, so of two parts with the same name only the later number would be kept. Callers
// need distinct names within a sheet.
std::map<QString, int> Numbers(const ListaFormatek& list) {
    std::map<QString, int> out;
    for (const formatka& part : list.Parts)
        out[part.Name] = part.PartNumber;
    return out;
}

} // namespace

class RunStepsTest : public TestEnvironment {};

TEST_F(RunStepsTest, EngineModeFollowsTheCuttingMode) {
    // Modes 1 to 3 map to the engine mode one lower; the values outside that range, 4 and 0, both
    // fall back to 0.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {0, 0}};
    for (const auto& [mode, engine] : cases)
        EXPECT_EQ(EngineModeOf(mode), engine) << mode;
}

TEST_F(RunStepsTest, MaterialsAndKeys) {
    ListaFormatek parts;
    for (const char* material : {" MDF", "mdf\t", "Dąb", "Biały", "Zielony"})
        Place(parts, QStringLiteral("x"), 100, 100, 0, 0, QString::fromUtf8(material));
    // Takes "Zielony" out of play: an inactive part's material must show up neither in the
    // material list nor among the keys.
    parts.Parts[4].Active = 0;

    // Blanks and tabs around a name are dropped but its case is kept, so " MDF" and "mdf\t" remain
    // two entries, in the order of the parts.
    EXPECT_EQ(PartMaterials(parts),
              QStringList({kMdf, QStringLiteral("mdf"), QStringLiteral("Dąb"), QStringLiteral("Biały")}));
    // Keys ignore case as well: the four active spellings shrink to three keys, "MDF" and "mdf"
    // sharing one, and they come sorted rather than in part order.
    EXPECT_EQ(MaterialKeys(parts, true),
              std::vector<QString>({QStringLiteral("biały"), QStringLiteral("dąb"), QStringLiteral("mdf")}));
    // With the flag off the result is one empty key, not an empty list, so a loop over the keys
    // still makes one pass.
    EXPECT_EQ(MaterialKeys(parts, false), std::vector<QString>({QString()}));

    // A single part with this material turns the whole answer into nullopt, although the other
    // parts have usable names. The capitals and the trailing blank do not hide it.
    parts.Parts[1].Material = QStringLiteral("NIEOKREŚLONY ");
    EXPECT_EQ(PartMaterials(parts), std::nullopt);
}

TEST_F(RunStepsTest, SheetGroupsByTheFirstRuleThatApplies) {
    ListaArkuszy results;
    results.Add(QStringLiteral("odpad a"), 1000, 800, 1, 0, kMdf, true, true);
    results.Add(QStringLiteral("odpad b"), 1000, 800, 1, 0, kMdf, true, true);
    results.Add(QStringLiteral("odpad c"), 1200, 800, 1, 0, QStringLiteral("Dąb"), true, true);
    results.Add(QStringLiteral("płyta"), 2800, 2070, 1, 0, kMdf, true, false);
    // Turns the groups into lists of sheet names, so that both the order of the groups and the
    // order inside each one are compared.
    const auto names = [](const TSheetGroups& groups) {
        std::vector<QStringList> out;
        for (const ListaArkuszy* group : groups.Lists) {
            QStringList list;
            for (const arkusz& sheet : group->Sheets)
                list << sheet.Name;
            out.push_back(list);
        }
        return out;
    };
    using Groups = std::vector<QStringList>;

    TCuttingRunOptions options;
    TSheetGroups one = BuildSheetGroups(results, options);
    ASSERT_EQ(one.Lists.size(), 1u);
    // Compares addresses: with no option set the one group is the caller's own list, not a copy,
    // so it must outlive the groups and changes to it show through.
    EXPECT_EQ(one.Lists[0], &results);

    options.PreferOffcuts = true; // without sheets from the stock: no effect
    EXPECT_EQ(BuildSheetGroups(results, options).Lists.front(), &results);
    // Both options together split the list in two, all offcuts first and the full sheet after
    // them, whatever their size or material.
    options.SheetsFromStock = true;
    EXPECT_EQ(names(BuildSheetGroups(results, options)),
              Groups({{QStringLiteral("odpad a"), QStringLiteral("odpad b"), QStringLiteral("odpad c")},
                      {QStringLiteral("płyta")}}));

    // Now the offcuts are split among themselves. "odpad c" differs from the other two in both
    // width and material, so this expectation does not tell which of them parts it.
    options.DeepOptimisation = true;
    EXPECT_EQ(names(BuildSheetGroups(results, options)),
              Groups({{QStringLiteral("odpad a"), QStringLiteral("odpad b")},
                      {QStringLiteral("odpad c")},
                      {QStringLiteral("płyta")}}));

    options.SortBySize = true; // takes precedence
    EXPECT_EQ(names(BuildSheetGroups(results, options)),
              Groups({{QStringLiteral("odpad a"), QStringLiteral("odpad b")},
                      {QStringLiteral("odpad c")},
                      {QStringLiteral("płyta")}}));
    // This step tells the rules apart. With the same material, "odpad c" and "płyta" share a group
    // although one is an offcut of 1200 x 800 and the other a full sheet of 2800 x 2070.
    results.Sheets[3].Material = QStringLiteral("Dąb");
    EXPECT_EQ(names(BuildSheetGroups(results, options)),
              Groups({{QStringLiteral("odpad a"), QStringLiteral("odpad b")},
                      {QStringLiteral("odpad c"), QStringLiteral("płyta")}}));
}

TEST_F(RunStepsTest, PlacedPiecesLeaveTheRunPartsOnePerPiece) {
    ListaFormatek runParts;
    const auto add = [&runParts](const QString& name, int width, int length, const QString& kinds) {
        runParts.AddPart(name, width, length, 1, 1, true, false, true, false, kMdf, kinds, 0, 0);
    };
    add(QStringLiteral("A"), 600, 300, QStringLiteral("PCV|ABS||")); // banded l (PCV) and g (ABS)
    add(QStringLiteral("A"), 600, 300, QStringLiteral("PCV|ABS||"));
    add(QStringLiteral("B"), 600, 300, QStringLiteral("ABS|PCV||")); // same but the kinds swapped
    add(QStringLiteral("C"), 500, 400, QString());

    ListaArkuszy group;
    // Quantity 2 means that one piece in the placed list stands for two cut pieces, so two entries
    // have to leave the run parts.
    arkusz& sheet = AddResult(group, QStringLiteral("P"), 2);
    // The layout turned "A": it lies with the sizes exchanged, under another
    // name, once on a sheet cut twice.
    formatka turned = runParts.Parts[0];
    // A different name shows that the match does not rest on names, only on what the piece is.
    turned.Name = QStringLiteral("inna nazwa");
    turned.Rotate();
    // Makes sure the piece really lies turned, 600 x 300 having become 300 x 600; otherwise the
    // removal below would prove nothing about turned parts.
    ASSERT_EQ(turned.Width, 300);
    sheet.PlacedParts->Parts.push_back(turned);
    // A sheet not marked as used counts for nothing, so the "C" lying on it must survive the
    // removal.
    AddResult(group, QStringLiteral("unused"), 1, false).PlacedParts->Parts.push_back(runParts.Parts[3]);

    // One turned "A" on a sheet cut twice takes out both "A" entries, 4 - 2 = 2. "B" has the same
    // size and the same banded edges, but its kinds are on the opposite ones, so it is a different
    // part and stays.
    RemovePlacedParts(runParts, group);
    ASSERT_EQ(runParts.Count(), 2);
    QStringList left;
    for (const formatka& part : runParts.Parts)
        left << part.Name;
    // Sorted because the order of the remaining parts is not what is being checked.
    left.sort();
    EXPECT_EQ(left, QStringList({QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(RunStepsTest, OffcutsAreNamedAndPartsNumberedPerSheet) {
    ListaArkuszy results;
    // Two sheets with the same content show that offcut names and part numbers start again from 1
    // on each sheet.
    for (int s = 0; s < 2; ++s) {
        arkusz& sheet = AddResult(results, QStringLiteral("P"), 1);
        // Laid out of order: d, c, b, a.
        Place(*sheet.PlacedParts, QStringLiteral("d"), 400, 500, 510, 590);
        Place(*sheet.PlacedParts, QStringLiteral("c"), 400, 500, 0, 600);
        Place(*sheet.PlacedParts, QStringLiteral("b"), 400, 500, 500, 10);
        Place(*sheet.PlacedParts, QStringLiteral("a"), 400, 500, 0, 0);
        Place(*sheet.Offcuts, QStringLiteral("x"), 100, 100, 1000, 0);
        Place(*sheet.Offcuts, QStringLiteral("y"), 100, 100, 1000, 200);
    }
    NameOffcuts(results);
    // By rows, "c" at y = 600 comes before "d" at y = 590: tops this close count as one row, and
    // within it the smaller x goes first. A plain sort by y would give "d" number 3.
    NumberPlacedParts(results, true);
    const std::map<QString, int> byRows{{QStringLiteral("a"), 1},
                                        {QStringLiteral("b"), 2},
                                        {QStringLiteral("c"), 3},
                                        {QStringLiteral("d"), 4}};
    for (const arkusz& sheet : results.Sheets) {
        EXPECT_EQ(Numbers(*sheet.PlacedParts), byRows);
        EXPECT_EQ(sheet.Offcuts->Parts[0].Name, QStringLiteral("Odpad 1"));
        EXPECT_EQ(sheet.Offcuts->Parts[1].Name, QStringLiteral("Odpad 2"));
    }
    // Numbering again replaces the earlier numbers. By columns, "a" and "c" at x = 0 come first,
    // top to bottom, then "b" at x = 500 and "d" at x = 510.
    NumberPlacedParts(results, false);
    EXPECT_EQ(Numbers(*results.Sheets[1].PlacedParts), (std::map<QString, int>{{QStringLiteral("a"), 1},
                                                                               {QStringLiteral("c"), 2},
                                                                               {QStringLiteral("b"), 3},
                                                                               {QStringLiteral("d"), 4}}));
}

TEST_F(RunStepsTest, UsedPiecesComeOffTheProjectOnce) {
    ListaFormatek project;
    // Source 0 and source 1 are the same kind of part apart from letter case, so only SourceId
    // says which of them a placed piece was cut for.
    const auto add = [&project](const QString& name, const QString& material, int quantity, int sourceId) {
        formatka& part = project.Parts[size_t(project.AddPartSimple(name, 700, 500, quantity))];
        part.Material = material;
        part.SourceId = sourceId;
    };
    add(QStringLiteral("Bok"), kMdf, 2, 0);
    add(QStringLiteral("bok"), QStringLiteral("mdf"), 3, 1);
    add(QStringLiteral("Półka"), kMdf, 2, 2);
    project.Parts[2].Width = 400;
    project.Parts[2].Length = 300;

    ListaArkuszy results;
    arkusz& sheet = AddResult(results, QStringLiteral("P"), 1);
    Place(*sheet.PlacedParts, QStringLiteral("BOK"), 700, 500, 0, 0, kMdf, 1);
    Place(*sheet.PlacedParts, QStringLiteral("Bok"), 500, 700, 800, 0, kMdf, 1); // turned
    for (int i = 0; i < 3; ++i)
        Place(*sheet.PlacedParts, QStringLiteral("Półka"), 300, 400, 0, 600 + 400 * i, kMdf, 2);
    // Taken by value before another sheet is added, so it does not depend on the reference once
    // the list grows.
    const formatka bok = sheet.PlacedParts->Parts[0];
    AddResult(results, QStringLiteral("cleared"), 1, false).PlacedParts->Parts.push_back(bok);

    // The piece cut for "bok" (source 1) comes off it alone; "Półka" placed
    // three times for two ends at 0 and stays.
    TakeUsedPartsOff(results, project);
    EXPECT_EQ(project.Parts[0].Quantity, 2);
    // Two pieces carry source 1, one of them turned: 3 - 2 = 1. The copy on the unused sheet is
    // not counted, or this would be 0.
    EXPECT_EQ(project.Parts[1].Quantity, 1);
    EXPECT_EQ(project.Parts[2].Quantity, 0);
    // A part whose quantity has run out keeps its row, so positions in the project still match the
    // SourceId of pieces handled later.
    EXPECT_EQ(project.Count(), 3);

    // Two more pieces for source 1 on a sheet cut twice: the last one there,
    // then the next part of the same kind.
    ListaArkuszy more;
    Place(*AddResult(more, QStringLiteral("P"), 2).PlacedParts, QStringLiteral("Bok"), 700, 500, 0, 0, kMdf,
          1);
    TakeUsedPartsOff(more, project);
    // Two pieces are due but source 1 has only one left, so it goes from 1 to 0 and the other
    // piece is charged to "Bok" in row 0, from 2 to 1.
    EXPECT_EQ(project.Parts[1].Quantity, 0);
    EXPECT_EQ(project.Parts[0].Quantity, 1);
}

TEST_F(RunStepsTest, UsedSheetsLeaveTheListTheyCameFrom) {
    const auto source = [] {
        ListaArkuszy list;
        list.Add(QStringLiteral("S0"), 2800, 2070, 3, 0, kMdf, true, false);
        list.Add(QStringLiteral("S1"), 2800, 2070, 2, 0, kMdf, true, false);
        list.Add(QStringLiteral("S2"), 2800, 2070, 1, 0, kMdf, true, false);
        return list;
    };
    ListaArkuszy results;
    // Rows 0 and 1 are used twice each, and 9 lies beyond the three rows and must be ignored. All
    // results are named "r", so only SourceIndex can lead back to a row.
    for (const int tag : {0, 1, 0, 1, 9})
        AddResult(results, QStringLiteral("r"), 1).SourceIndex = tag;
    // Not used, so S2 must keep its single sheet.
    AddResult(results, QStringLiteral("r"), 1, false).SourceIndex = 2;

    ListaArkuszy project = source();
    // With false, a row that reaches zero is removed: S0 goes from 3 to 1 and stays, S1 goes from
    // 2 to 0 and disappears.
    TakeUsedSheetsOff(results, project, false);
    ASSERT_EQ(project.Count(), 2);
    EXPECT_EQ(project.Sheets[0].Name, QStringLiteral("S0"));
    EXPECT_EQ(project.Sheets[0].Quantity, 1);
    EXPECT_EQ(project.Sheets[1].Name, QStringLiteral("S2"));
    EXPECT_EQ(project.Sheets[1].Quantity, 1);
    // The rows are numbered again after the removal, so S2 moves from index 2 to 1.
    EXPECT_EQ(project.Sheets[1].Index, 1);

    ListaArkuszy stock = source();
    // With true, the emptied row stays in the list with quantity 0.
    TakeUsedSheetsOff(results, stock, true);
    ASSERT_EQ(stock.Count(), 3);
    EXPECT_EQ(stock.Sheets[1].Quantity, 0);
}

// The preview merges identical patterns only within their source row, so
// that each row loses exactly the sheets cut from it.
TEST_F(RunStepsTest, IdenticalPatternsOfTwoRowsChargeEachItsOwnRow) {
    ListaArkuszy results;
    for (const int tag : {0, 1}) {
        arkusz& sheet = AddResult(results, QStringLiteral("P"), 1);
        sheet.SourceIndex = tag;
        Place(*sheet.PlacedParts, QStringLiteral("Bok"), 700, 500, 0, 0);
    }
    // The two sheets differ only in SourceIndex. Merged into one, they would keep a single source,
    // and the other row would never be charged.
    results.MergeIdentical();
    ASSERT_EQ(results.Count(), 2);

    ListaArkuszy stock;
    for (int row = 0; row < 2; ++row)
        stock.Add(QStringLiteral("P"), 2800, 2070, 1, 0, kMdf, true, false);
    // Copied before the first call, which changes the quantities in stock.
    ListaArkuszy project = stock;
    TakeUsedSheetsOff(results, stock, true);
    ASSERT_EQ(stock.Count(), 2);
    EXPECT_EQ(stock.Sheets[0].Quantity, 0);
    EXPECT_EQ(stock.Sheets[1].Quantity, 0);
    TakeUsedSheetsOff(results, project, false);
    EXPECT_EQ(project.Count(), 0);
}

TEST_F(RunStepsTest, OffcutsBecomeSheetsAndJoinAListOnItsOwnTerms) {
    ListaArkuszy results;
    arkusz& sheet = AddResult(results, QStringLiteral("P"), 2);
    // These margins belong to the sheet that was cut; the offcuts must get the ones passed to
    // CollectOffcuts instead.
    sheet.SetMargins(20, 20, 20, 20);
    Place(*sheet.Offcuts, QStringLiteral("Odpad 1"), 1000, 500, 0, 0);
    // Already carries the suffix, which must not be added a second time.
    Place(*sheet.Offcuts, QStringLiteral("Odpad 2 (odpad)"), 300, 200, 0, 600);
    Place(*sheet.Offcuts, QStringLiteral("Odpad 3"), 100, 900, 0, 900);
    Place(*AddResult(results, QStringLiteral("cleared"), 1, false).Offcuts, QStringLiteral("Odpad 1"), 900,
          900, 0, 0);

    // Three offcuts on a sheet cut twice give six rows of quantity 1; the unused sheet adds none.
    // Of the last four arguments, 5 becomes the margin of side "l", 6 of "p" and 8 of "d".
    const ListaArkuszy offcuts = CollectOffcuts(results, 4.0f, 2, 1, 5, 6, 7, 8);
    ASSERT_EQ(offcuts.Count(), 6);
    EXPECT_EQ(offcuts.Sheets[0].Name, QStringLiteral("Odpad 1 (odpad)"));
    EXPECT_EQ(offcuts.Sheets[1].Name, QStringLiteral("Odpad 2 (odpad)"));
    for (const arkusz& offcut : offcuts.Sheets) {
        EXPECT_TRUE(offcut.IsOffcut);
        EXPECT_EQ(offcut.Quantity, 1);
        EXPECT_EQ(offcut.MarginOfSide(QStringLiteral("l")), 5);
        EXPECT_EQ(offcut.MarginOfSide(QStringLiteral("d")), 8);
    }
    EXPECT_EQ(offcuts.CuttingMode, 1);

    ListaArkuszy target;
    target.CuttingMode = 3;
    target.Add(QStringLiteral("Płyta"), 2800, 2070, 1, 0, kMdf, true, false);
    target.Sheets[0].SetMargins(10, 10, 10, 10);
    // "Odpad 3" is dropped, being 100 wide against a minimum of 200, while 300 x 200 just passes
    // because the limit itself is allowed. The four rows left merge into two of quantity 2, making
    // three with the sheet already there.
    MoveOffcutsInto(offcuts, target, 200, 200);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.CuttingMode, 3);
    EXPECT_EQ(target.Sheets[0].MarginOfSide(QStringLiteral("l")), 10);
    // The target's own sheet keeps its margins of 10, so 2800 - 10 - 10 = 2780; the offcuts'
    // margins stay with the offcuts.
    EXPECT_EQ(target.Sheets[0].NetWidth, 2780);
    EXPECT_EQ(target.Sheets[1].Name, QStringLiteral("Odpad 1 (odpad)"));
    EXPECT_EQ(target.Sheets[1].Quantity, 2);
    EXPECT_EQ(target.Sheets[1].MarginOfSide(QStringLiteral("p")), 6);
    EXPECT_EQ(target.Sheets[2].Name, QStringLiteral("Odpad 2 (odpad)"));
    EXPECT_EQ(target.Sheets[2].Quantity, 2);
    EXPECT_FLOAT_EQ(target.Kerf, 4.0f);
}

// The loop over the real engine on a short budget.
TEST_F(RunStepsTest, LayOutKeepsMaterialsApartAndStopsWhenEverythingIsPlaced) {
    TModuleOpt2DX adapter(CreateOptimizationEngine(1));
    std::vector<std::pair<int, int>> progress;
    const TRunProgress record = [&progress](int steps, int done) { progress.emplace_back(steps, done); };
    ListaFormatek project;
    const auto add = [&project](const QString& name, int width, int length, int quantity,
                                const QString& material) {
        formatka& part = project.Parts[size_t(project.AddPartSimple(name, width, length, quantity))];
        part.Material = material;
    };
    // Four of these and three fronts make the seven pieces that the progress scale and the final
    // count are checked against.
    add(QStringLiteral("Bok"), 720, 560, 4, kMdf);
    add(QStringLiteral("Front"), 596, 716, 3, QStringLiteral("Dąb"));

    ListaArkuszy source;
    source.Add(QStringLiteral("Odpad duży (odpad)"), 2000, 2000, 2, 0, kMdf, true, true);
    source.Add(QStringLiteral("Odpad dąb (odpad)"), 2000, 2000, 1, 0, QStringLiteral("Dąb"), true, true);
    source.Add(QStringLiteral("Płyta"), 2800, 2070, 25000, 0, kMdf, true, false);
    source.Add(QStringLiteral("Zielona"), 2800, 2070, 1, 0, QStringLiteral("Zielony"), true, false);

    // Sorted by a column since the list was numbered.
    for (int i = 0; i < source.Count(); ++i)
        source.Sheets[size_t(i)].Index = 7 - i;

    TCuttingRunOptions options;
    options.MaterialControl = true;
    options.DeepOptimisation = true;
    options.Kerf = 4.0f;
    ListaArkuszy results;
    ListaFormatek runParts;
    ASSERT_TRUE(LayOutParts(project, source, options, adapter, record, results, runParts));

    // The run writes its limit into the source list itself, so the caller's list does not come
    // back untouched.
    EXPECT_EQ(source.MaxSheetsPerRow, RunSelectionLimit);
    EXPECT_EQ(runParts.Count(), 0);
    // One step per piece while the groups are laid out; a fresh scale after.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{7, 0}, {100, 0}}));
    int pieces = 0;
    for (const arkusz& sheet : results.Sheets) {
        SCOPED_TRACE(sheet.Name.toStdString());
        EXPECT_TRUE(sheet.Used);
        // The offcut group placed everything: the factory sheets were not
        // laid out at all.
        EXPECT_TRUE(sheet.IsOffcut);
        // An assertion, because the next line uses the value as a subscript.
        ASSERT_LT(sheet.SourceIndex, source.Count());
        EXPECT_EQ(source.Sheets[size_t(sheet.SourceIndex)].Name, sheet.Name);
        for (const formatka& part : sheet.PlacedParts->Parts) {
            EXPECT_EQ(part.GetMaterial(), sheet.GetMaterial());
            ++pieces;
        }
    }
    EXPECT_EQ(pieces, 7);

    // Nothing of the parts' materials: no sheet, nothing laid out.
    project.Parts[0].Material = QStringLiteral("Czerwony");
    project.Parts[1].Material = QStringLiteral("Czerwony");
    // The recorder keeps adding to the same vector, so the first run's entries must go before
    // checking that this one reports nothing.
    progress.clear();
    EXPECT_FALSE(LayOutParts(project, source, options, adapter, record, results, runParts));
    // The list still held the first run's sheets, so a run that fails also has to empty it.
    EXPECT_EQ(results.Count(), 0);
    EXPECT_TRUE(progress.empty());
}

// The window stays responsive while the engine works: the message loop runs
// and the progress bar moves inside every engine run.
TEST_F(RunStepsTest, ThreeHundredPartsInThreeMaterialsKeepTheWindowResponsive) {
    TModuleOpt2DX adapter(CreateOptimizationEngine(1));
    QWidget window;
    // Declared after its parent, so it is destroyed first and detaches itself. In the opposite
    // order the window would try to delete an object on the stack.
    QProgressBar bar(&window);
    adapter.ProgressBar = &bar;
    int barMoves = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&barMoves] { ++barMoves; });
    int loopTurns = 0;
    QTimer turns;
    // A zero interval fires on each pass of the event loop. The test never starts a loop itself,
    // so the count can grow only if events are processed inside LayOutParts.
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&loopTurns] { ++loopTurns; });
    turns.start();

    const ListaFormatek project = ThreeHundredParts();
    ListaArkuszy source;
    for (const char* material : {"Biały", "Dąb", "Grafit"})
        source.Add(QStringLiteral("Płyta"), 2800, 2070, 20, 0, QString::fromUtf8(material), true, false);
    TCuttingRunOptions options;
    options.MaterialControl = true;
    options.Kerf = 4.0f;
    ListaArkuszy results;
    ListaFormatek runParts;
    // The empty progress callback is allowed; movement is seen through the adapter's bar instead.
    ASSERT_TRUE(LayOutParts(project, source, options, adapter, {}, results, runParts));
    turns.stop();

    EXPECT_EQ(runParts.Count(), 0);
    int placed = 0;
    std::map<QString, int> sheetsPerMaterial;
    for (const arkusz& sheet : results.Sheets) {
        ++sheetsPerMaterial[sheet.Material];
        for (const formatka& part : sheet.PlacedParts->Parts) {
            EXPECT_EQ(part.Material, sheet.Material);
            ++placed;
        }
    }
    EXPECT_EQ(placed, 300);
    EXPECT_EQ(sheetsPerMaterial.size(), 3u);
    // Nine is three moves for each of the three materials, so a bar that only jumped at the start
    // and end of each material would not pass.
    EXPECT_GT(barMoves, 3 * 3);
    EXPECT_GT(loopTurns, 3);
}
