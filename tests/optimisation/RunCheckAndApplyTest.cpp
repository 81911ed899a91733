// What the cutting run decides without its window: what stops a run and the
// warning it gives, and what applying an accepted result does to the
// project's lists and the stock.

#include "Rozkroj.h"

#include "TestEnvironment.h"

#include <functional>
#include <optional>

namespace {

const QString kMdf = QStringLiteral("MDF");

// AddPartSimple is given no material, so it is set afterwards through the returned index; the
// reference is gone before another part can be added.
void AddPart(ListaFormatek& parts, int width, int length, int quantity) {
    formatka& part = parts.Parts[size_t(parts.AddPartSimple(QStringLiteral("Bok"), width, length, quantity))];
    part.Material = kMdf;
}

// Every sheet added here is 2800 x 2070, or 5.796 square metres; the size cases below are measured
// against this area.
void AddSheet(ListaArkuszy& sheets, const QString& name, int quantity) {
    sheets.Add(name, 2800, 2070, quantity, 0, kMdf, true, false);
}

// Each row as "name=quantity".
QStringList Rows(const ListaArkuszy& sheets) {
    // A row whose quantity falls to 0 would still show up, as "P=0", so a comparison covers names,
    // quantities, row order and the number of rows.
    QStringList rows;
    for (const arkusz& sheet : sheets.Sheets)
        rows << sheet.Name + u'=' + QString::number(sheet.Quantity);
    return rows;
}

} // namespace

class RunCheckTest : public TestEnvironment {};

// Each row fills empty lists, runs CheckRun and compares the block, its message and RunHasSheets.
// Where several reasons apply, the rows fix which one wins: missing sheets before parts that
// exceed them, and too large a part before no piece to cut.
TEST_F(RunCheckTest, WhatStopsARunAndTheWarningForIt) {
    const QString noParts = QStringLiteral("Brak formatek do optymalizacji !");
    const QString tooSmall = QStringLiteral("Wymiary arkuszy są zbyt małe !");
    const QString noSheets = QStringLiteral("Brak arkuszy do rozkroju !");
    struct Case {
        const char* name;
        std::function<void(ListaFormatek&, ListaArkuszy& project, ListaArkuszy& stock)> fill;
        bool withStock;
        bool testSwitch;
        bool fromStock;
        TRunBlock block;
        QString message;
    };
    const auto onePart = [](ListaFormatek& parts, ListaArkuszy&, ListaArkuszy&) {
        AddPart(parts, 100, 100, 1);
    };
    const auto onePartOneSheet = [](ListaFormatek& parts, ListaArkuszy& project, ListaArkuszy&) {
        AddPart(parts, 100, 100, 1);
        AddSheet(project, QStringLiteral("P"), 1);
    };
    // One piece of 7.5 square metres on one sheet of 5.8.
    const auto tooLargePart = [](ListaFormatek& parts, ListaArkuszy& project, ListaArkuszy& stock) {
        AddPart(parts, 2500, 3000, 1);
        AddSheet(project, QStringLiteral("P"), 1);
        // The stock sheet leaves the part's size as the only possible obstacle when the same lists
        // are run from the stock.
        AddSheet(stock, QStringLiteral("S"), 1);
    };
    const Case cases[] = {
        {"a part and a sheet", onePartOneSheet, false, false, false, TRunBlock::None, QString()},
        {"no part",
         [](ListaFormatek&, ListaArkuszy& project, ListaArkuszy&) {
             AddSheet(project, QStringLiteral("P"), 1);
         },
         false, false, false, TRunBlock::NoParts, noParts},
        {"a part of quantity 0",
         [](ListaFormatek& parts, ListaArkuszy& project, ListaArkuszy&) {
             // Its 0.01 square metres stay below the sheet's 5.8, so the lack of pieces is what
             // stops the run.
             AddPart(parts, 100, 100, 0);
             AddSheet(project, QStringLiteral("P"), 1);
         },
         false, false, false, TRunBlock::NoParts, noParts},
        {"a part larger than the sheets", tooLargePart, true, false, false, TRunBlock::PartsExceedSheets,
         tooSmall},
        // One piece of each part is weighed: ten square metres of pieces
        // go to a run on one sheet of 5.8, which places what fits.
        {"more pieces than the sheets hold",
         [](ListaFormatek& parts, ListaArkuszy& project, ListaArkuszy&) {
             AddPart(parts, 1000, 1000, 10);
             AddSheet(project, QStringLiteral("P"), 1);
         },
         false, false, false, TRunBlock::None, QString()},
        // A part of quantity 0 has no piece to cut but its area counts.
        {"a part of quantity 0 larger than the sheets",
         [](ListaFormatek& parts, ListaArkuszy& project, ListaArkuszy&) {
             // At 7.5 square metres against 5.8 the answer is PartsExceedSheets, not NoParts as
             // for the small part of quantity 0.
             AddPart(parts, 2500, 3000, 0);
             AddSheet(project, QStringLiteral("P"), 1);
         },
         false, false, false, TRunBlock::PartsExceedSheets, tooSmall},
        // The stock's sheets are not weighed against the parts.
        {"a part larger than the sheets, sheets from the stock", tooLargePart, true, false, true,
         TRunBlock::None, QString()},
        {"no sheet", onePart, false, false, false, TRunBlock::NoSheets, noSheets},
        {"a sheet of quantity 0",
         [](ListaFormatek& parts, ListaArkuszy& project, ListaArkuszy&) {
             AddPart(parts, 100, 100, 1);
             // With quantity 0 the row counts as no sheet at all, and the result is NoSheets
             // rather than parts exceeding an area of zero.
             AddSheet(project, QStringLiteral("P"), 0);
         },
         false, false, false, TRunBlock::NoSheets, noSheets},
        // From the stock the project's sheets do not count; no stock window
        // and an empty stock are the same.
        {"sheets from a missing stock", onePartOneSheet, false, false, true, TRunBlock::NoSheets, noSheets},
        {"sheets from an empty stock", onePartOneSheet, true, false, true, TRunBlock::NoSheets, noSheets},
        {"sheets from the stock",
         [](ListaFormatek& parts, ListaArkuszy&, ListaArkuszy& stock) {
             AddPart(parts, 100, 100, 1);
             AddSheet(stock, QStringLiteral("S"), 1);
         },
         true, false, true, TRunBlock::None, QString()},
        // The test switch brings its own parts: only the sheets are checked.
        {"test switch without parts", onePartOneSheet, false, true, false, TRunBlock::None, QString()},
        {"test switch without sheets", [](ListaFormatek&, ListaArkuszy&, ListaArkuszy&) {}, false, true,
         false, TRunBlock::NoSheets, noSheets},
        {"test switch, a part larger than the sheets", tooLargePart, false, true, false, TRunBlock::None,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListaFormatek parts;
        ListaArkuszy project, stock;
        c.fill(parts, project, stock);
        const TRunBlock block =
            CheckRun(parts, project, c.withStock ? &stock : nullptr, c.testSwitch, c.fromStock);
        EXPECT_EQ(block, c.block);
        EXPECT_EQ(RunBlockMessage(block), c.message);
        // RunHasSheets must be false exactly where the block is NoSheets, so a row stopped for
        // another reason needs sheets in the list it draws from.
        EXPECT_EQ(RunHasSheets(project, c.withStock ? &stock : nullptr, c.fromStock),
                  block != TRunBlock::NoSheets);
    }
}

// Result() gives the tests a finished run to apply. Both sheets carry the same piece and offcut,
// and only Used tells them apart, so counting the cleared one would take two parts or add two
// offcuts and show up in the expected numbers.
class ApplyResultTest : public TestEnvironment {
protected:
    // One used sheet cut from row 0 of its source list, with one piece of
    // "Bok" on it and one offcut; and a sheet whose acceptance was cleared.
    static ListaArkuszy Result() {
        ListaArkuszy results;
        for (const bool used : {true, false}) {
            arkusz& sheet =
                results.Sheets[size_t(results.Add(QStringLiteral("P"), 2800, 2070, 1, 0, kMdf, true, false))];
            sheet.Used = used ? 1 : 0;
            // Row 0 exists in the project list and in the stock list alike, so the same result can
            // be applied to either source.
            sheet.SourceIndex = 0;
            sheet.PlacedParts = std::make_shared<ListaFormatek>();
            formatka& piece =
                sheet.PlacedParts
                    ->Parts[size_t(sheet.PlacedParts->AddPartSimple(QStringLiteral("Bok"), 700, 500, 1))];
            piece.Material = kMdf;
            piece.LayAt(0, 0);
            sheet.Offcuts = std::make_shared<ListaFormatek>();
            formatka& offcut =
                sheet.Offcuts
                    ->Parts[size_t(sheet.Offcuts->AddPartSimple(QStringLiteral("Odpad 1"), 1000, 800, 1))];
            offcut.Material = kMdf;
            offcut.LayAt(0, 600);
        }
        return results;
    }
};

// Starts every case from two parts, P=2 and S=3, applies the same result with one set of options
// and compares all three lists, also those that should not change.
TEST_F(ApplyResultTest, OnlyTheCheckedChangesAreMadeAndReported) {
    struct Case {
        const char* name;
        std::function<void(TApplyOptions&)> set;
        bool withStock;
        // The flags stand for parts, project and stock, in this order.
        TAppliedChanges changes;
        int partsLeft;
        QStringList project;
        QStringList stock;
    };
    const QStringList projectBefore{QStringLiteral("P=2")};
    const QStringList stockBefore{QStringLiteral("S=3")};
    // An offcut enters a sheet list under its name with " (odpad)" added, as a row of quantity 1.
    const QString offcut = QStringLiteral("Odpad 1 (odpad)=1");
    const Case cases[] = {
        {"nothing checked", [](TApplyOptions&) {}, true, {}, 2, projectBefore, stockBefore},
        {"parts",
         [](TApplyOptions& o) { o.TakeParts = true; },
         true,
         {true, false, false},
         1,
         projectBefore,
         stockBefore},
        {"project sheets",
         [](TApplyOptions& o) { o.TakeSheets = true; },
         true,
         {false, true, false},
         2,
         {QStringLiteral("P=1")},
         stockBefore},
        {"stock sheets",
         [](TApplyOptions& o) {
             o.TakeSheets = true;
             o.SheetsFromStock = true;
         },
         true,
         {false, false, true},
         2,
         projectBefore,
         {QStringLiteral("S=2")}},
        {"stock sheets without a stock",
         [](TApplyOptions& o) {
             // Without a stock nothing is taken, and the project's P=2 is not used in its place.
             o.TakeSheets = true;
             o.SheetsFromStock = true;
         },
         false,
         {},
         2,
         projectBefore,
         stockBefore},
        {"offcuts into the stock",
         [](TApplyOptions& o) { o.OffcutsToStock = true; },
         true,
         {false, false, true},
         2,
         projectBefore,
         {QStringLiteral("S=3"), offcut}},
        {"offcuts into a missing stock",
         [](TApplyOptions& o) { o.OffcutsToStock = true; },
         false,
         {},
         2,
         projectBefore,
         stockBefore},
        {"offcuts into the project",
         [](TApplyOptions& o) { o.OffcutsToProject = true; },
         true,
         {false, true, false},
         2,
         {QStringLiteral("P=2"), offcut},
         stockBefore},
        {"offcuts below the smallest size",
         [](TApplyOptions& o) {
             o.OffcutsToProject = true;
             // The 1000 x 800 offcut is below 2000 x 2000, so no row is added, yet the project
             // flag is still expected to be true: it does not depend on a row being added.
             o.MinOffcutWidth = 2000;
             o.MinOffcutLength = 2000;
         },
         true,
         {false, true, false},
         2,
         projectBefore,
         stockBefore},
        {"everything, sheets from the stock",
         [](TApplyOptions& o) {
             // The sheet comes off the stock only, S=3 to S=2, while P stays at 2; the offcut is
             // added to both lists.
             o.TakeParts = o.TakeSheets = o.OffcutsToStock = o.OffcutsToProject = o.SheetsFromStock = true;
         },
         true,
         {true, true, true},
         1,
         {QStringLiteral("P=2"), offcut},
         {QStringLiteral("S=2"), offcut}},
    };
    // One result serves all cases. Being const does not protect the part and offcut lists behind
    // its shared pointers, so a change made to them would reach the next case.
    const ListaArkuszy results = Result();
    EXPECT_EQ(AcceptedSheetCount(results), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TApplyOptions options;
        options.MinOffcutWidth = 200;
        options.MinOffcutLength = 200;
        // Runs after the limits of 200 are set, so that a case can replace them.
        c.set(options);
        ListaFormatek parts;
        // Same name, size and material as the placed piece; the one piece cut leaves 2 - 1 = 1
        // when parts are taken.
        AddPart(parts, 700, 500, 2);
        ListaArkuszy project, stock;
        AddSheet(project, QStringLiteral("P"), 2);
        AddSheet(stock, QStringLiteral("S"), 3);

        const TAppliedChanges changes =
            ApplyAcceptedResult(results, options, parts, project, c.withStock ? &stock : nullptr);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(parts.Parts[0].Quantity, c.partsLeft);
        EXPECT_EQ(Rows(project), c.project);
        EXPECT_EQ(Rows(stock), c.stock);
    }
}

TEST_F(ApplyResultTest, AnyCheckedOptionAsksTheQuestion) {
    TApplyOptions options;
    EXPECT_FALSE(options.AnyChange());
    // The source of the sheets alone changes nothing.
    options.SheetsFromStock = true;
    EXPECT_FALSE(options.AnyChange());
    // Each option is set alone on a fresh object through its member pointer, so each has to be
    // enough by itself. A new option is tested here only if it is added to this list.
    for (bool TApplyOptions::*option : {&TApplyOptions::TakeParts, &TApplyOptions::TakeSheets,
                                        &TApplyOptions::OffcutsToStock, &TApplyOptions::OffcutsToProject}) {
        TApplyOptions one;
        one.*option = true;
        EXPECT_TRUE(one.AnyChange());
    }
}
