// What the preview tells about a run: the shown sheet's facts, the run
// totals, the unplaced pieces and the piece under the pointer.

#include "OptimisationInfo.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "NumberForms.h"

#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// The general number forms with a comma, as on a Polish system.
class CommaSeparator {
public:
    // The separator is set through a call shared by the whole test program, so a test holds this
    // guard in a local for as long as it formats numbers. The destructor runs on every way out of
    // the scope, a failed assertion included, and keeps the comma from reaching the next test.
    CommaSeparator() { NumberForms::SetDecimalSeparator(QStringLiteral(",")); }
    ~CommaSeparator() { NumberForms::SetDecimalSeparator(QString()); }
};

// Lays one piece in the sheet's parts or, with offcut set, in its offcuts, and takes the sheet's
// material. The reference points into the list's own Parts, so finish with it before the next
// place() on the same list, as adding may move the elements.
formatka& place(arkusz& sheet, const QString& name, int32_t width, int32_t length, int32_t x, int32_t y,
                bool offcut = false) {
    auto& list = offcut ? sheet.Offcuts : sheet.PlacedParts;
    if (!list) list = std::make_shared<ListaFormatek>();
    const int at =
        list->AddPart(name, width, length, 1, 0, false, false, false, false, sheet.Material, QString(), 0, 0);
    formatka& piece = list->Parts[size_t(at)];
    piece.LayAt(x, y);
    return piece;
}

// Adds a sheet with margins of 10 on each side, so the default 2800 x 2070 leaves 2780 x 2050
// usable. The reference points into sheets.Sheets; set the sheet up completely before adding
// another one.
arkusz& addSheet(ListaArkuszy& sheets, const QString& material, int32_t quantity, bool used = true,
                 int32_t width = 2800, int32_t length = 2070) {
    arkusz& sheet = sheets.Sheets[size_t(
        sheets.Add(QStringLiteral("Płyta"), width, length, quantity, 0, material, true, false))];
    sheet.SetMargins(10, 10, 10, 10);
    sheet.Used = used ? 1 : 0;
    sheet.PlacedParts = std::make_shared<ListaFormatek>();
    sheet.Offcuts = std::make_shared<ListaFormatek>();
    return sheet;
}

// The expected lines hold Polish letters, so the bytes must be read as UTF-8; a Latin-1 conversion
// would break every comparison with them.
QStringList texts(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* line : lines)
        out << QString::fromUtf8(line);
    return out;
}

} // namespace

TEST(PointerInfo, DescribesThePartAtTheDrawnScaleAndStoresItsArea) {
    const CommaSeparator comma;
    ListaArkuszy sheets;
    arkusz& sheet = addSheet(sheets, QStringLiteral("Biały"), 1);
    formatka& part = place(sheet, QStringLiteral("Bok"), 600, 400, 100, 200);
    // EdgeP is the third side in the order L, G, P, D, which is why its kind appears as "Okleina
    // 3" although no other edge is banded.
    part.EdgeP = 1;
    part.EdgeKindP = QStringLiteral("PCV 2mm");
    part.Grain = 2;
    sheet.Scale = 0.5f;

    // (100 + 300) / 2 mm: inside the part at half scale.
    EXPECT_EQ(
        OptimisationInfo::PointerInfo(sheet, 200, 200),
        texts({"Nazwa formatki: Bok", "Wymiary brutto: 600 mm x 400 mm", "Wymiary netto: 600 mm x 400 mm",
               "Pole powierzchni: 0,24 m2", "Obwód: 2000 mm", "Struktura: Wzdłuż", "Okleina 3: PCV 2mm"}));
    // PointerInfo also writes to the piece it describes: 600 x 400 = 240000 mm2, kept in mm2 while
    // the text shows 0,24 m2.
    EXPECT_EQ(part.Area, 240000.0);

    // Twice the scale: the same sheet position is twice as far in pixels.
    sheet.Scale = 1.0f;
    EXPECT_EQ(OptimisationInfo::PointerInfo(sheet, 400, 400).value(0), QStringLiteral("Nazwa formatki: Bok"));
    // The top edge of a piece is not part of it; beside every piece nothing.
    EXPECT_TRUE(OptimisationInfo::PointerInfo(sheet, 400, 200).isEmpty());
    // The piece covers x 100 to 700 and y 200 to 600, so this point lies far outside it and the
    // answer is an empty list, not a list of empty lines.
    EXPECT_TRUE(OptimisationInfo::PointerInfo(sheet, 2000, 1500).isEmpty());
}

TEST(PointerInfo, NumbersTheEdgeLinesBySideAndLeavesThemOutWithoutBanding) {
    ListaArkuszy sheets;
    arkusz& sheet = addSheet(sheets, QStringLiteral("MDF"), 1);
    formatka& banded = place(sheet, QStringLiteral("A"), 500, 300, 0, 0);
    // All four flags and kinds are set before the second place() on this sheet, while the
    // reference still holds.
    banded.EdgeL = banded.EdgeG = banded.EdgeP = banded.EdgeD = 1;
    banded.EdgeKindL = QStringLiteral("l");
    banded.EdgeKindG = QStringLiteral("g");
    banded.EdgeKindP = QStringLiteral("p");
    banded.EdgeKindD = QStringLiteral("d");
    place(sheet, QStringLiteral("B"), 500, 300, 600, 0);
    sheet.Scale = 1.0f;

    const QStringList all = OptimisationInfo::PointerInfo(sheet, 10, 10);
    // The first six lines are name, gross size, net size, area, perimeter and grain, so mid(6)
    // leaves just the edge lines, in the order L, G, P, D.
    EXPECT_EQ(all.mid(6), texts({"Okleina 1: l", "Okleina 2: g", "Okleina 3: p", "Okleina 4: d"}));
    // B covers x 600 to 1100, so x = 610 falls on it. It has no banding and stops after the six
    // common lines.
    EXPECT_EQ(OptimisationInfo::PointerInfo(sheet, 610, 10).size(), 6);
}

TEST(PointerInfo, NamesAnOffcutByItsPlaceInTheListEvenWhenPartsOverlapIt) {
    const CommaSeparator comma;
    ListaArkuszy sheets;
    arkusz& sheet = addSheet(sheets, QStringLiteral("MDF"), 1);
    place(sheet, QStringLiteral("Półka"), 300, 300, 0, 0);
    place(sheet, QStringLiteral("x"), 100, 100, 2000, 0, true);
    place(sheet, QStringLiteral("y"), 100, 100, 2000, 200, true);
    // Third in the offcut list, hence "Odpad 3"; the number is the list position plus one, and the
    // piece's own name follows it. Its 1500 x 250 covers the part up to y = 250, while (1000, 100)
    // lies right of the 300 wide part and so meets the offcut alone.
    place(sheet, QStringLiteral("R3"), 1500, 250, 0, 0, true);
    sheet.Scale = 1.0f;

    EXPECT_EQ(OptimisationInfo::PointerInfo(sheet, 1000, 100),
              texts({"Nazwa formatki: Odpad 3 z R3", "Wymiary brutto: 1500 mm x 250 mm",
                     "Pole powierzchni: 0,375 m2", "Obwód: 3500 mm"}));
    // Where a part and an offcut both hold the point, the part wins.
    EXPECT_EQ(OptimisationInfo::PointerInfo(sheet, 100, 100).value(0),
              QStringLiteral("Nazwa formatki: Półka"));
}

TEST(OptimisationInfoMemos, SheetFactsGiveTenLinesWhateverTheAcceptMark) {
    const CommaSeparator comma;
    ListaArkuszy sheets;
    arkusz& sheet = addSheet(sheets, QStringLiteral("Biały 18"), 2);
    sheet.Grain = 2;
    sheet.CutLength = 5400.5;
    place(sheet, QStringLiteral("A"), 1000, 500, 0, 0);
    // The piece count adds quantities, 1 + 3 = 4, while the area takes each entry once: 2 x 0,5 =
    // 1 m2. Of the usable 2780 x 2050 = 5,699 m2 that leaves 1 - 1 / 5,699 = 82,45% unused.
    place(sheet, QStringLiteral("B"), 1000, 500, 0, 500).Quantity = 3;
    const QStringList expected =
        texts({"Liczba arkuszy ciętych wg. identycznego wzorca: 2 szt.", "Nazwa arkusza: Płyta",
               "Wymiary brutto: 2800 x 2070 mm", "Wymiary netto: 2780 x 2050 mm", "Struktura: Wzdłuż",
               "Materiał: Biały 18", "Dostępne pole powierzchni: 5,699 m2",
               "Pole powierzchni rozłożonych formatek: 1 m2  (Liczba formatek: 4)",
               "Długość linii ciecia: 5,4005 m", "Procent niewykorzystanej powierzchni: 82,45%"});
    EXPECT_EQ(OptimisationInfo::SheetFacts(sheet), expected);
    // The accept mark matters to the run totals, not to the facts of a single sheet, so clearing
    // it must leave all ten lines as they were.
    sheet.Used = 0;
    EXPECT_EQ(OptimisationInfo::SheetFacts(sheet), expected);
}

TEST(OptimisationInfoMemos, AFullyCoveredSheetShowsAnEmptyPercentage) {
    ListaArkuszy sheets;
    // Less the margins, 1020 x 520 is exactly the 1000 x 500 of the piece. The unused share is
    // then zero, which is printed as nothing before the percent sign.
    arkusz& sheet = addSheet(sheets, QStringLiteral("MDF"), 1, true, 1020, 520);
    place(sheet, QStringLiteral("A"), 1000, 500, 10, 10);
    EXPECT_EQ(OptimisationInfo::SheetFacts(sheet).value(9),
              QStringLiteral("Procent niewykorzystanej powierzchni: %"));
}

TEST(OptimisationInfoMemos, RunTotalsCountAcceptedSheetsByQuantityAndListEverySheetType) {
    const CommaSeparator comma;
    ListaArkuszy sheets;
    // The quantity of 2 multiplies everything on this sheet: 2 x 5,796 = 11,592 m2 of board, 2 x
    // 0,5 = 1 m2 of pieces and 2 x 0,25 = 0,5 m2 of offcuts. The efficiency is pieces over board,
    // 1 / 11,592 = 8,63%.
    arkusz& first = addSheet(sheets, QStringLiteral("Biały 18"), 2);
    formatka& a = place(first, QStringLiteral("A"), 1000, 500, 0, 0);
    a.EdgeL = 1;
    a.EdgeKindL = QStringLiteral("PCV");
    a.EdgeG = 1;
    a.EdgeKindG = QStringLiteral("ABS");
    place(first, QStringLiteral("O"), 500, 500, 1000, 0, true);
    // Turned against the first with grain 0: the same sheet type; not
    // accepted, so outside the totals.
    arkusz& second = addSheet(sheets, QStringLiteral("Biały 18"), 1, false, 2070, 2800);
    place(second, QStringLiteral("B"), 700, 700, 0, 0);
    // Not accepted either, yet it gets a line of its own: the list of sheet types ignores the
    // accept mark, which is also why the first type shows 2 + 1 = 3.
    addSheet(sheets, QStringLiteral("Dąb"), 1, false);

    // Accepted: two sheets of 2800 x 2070, two pieces of 1000 x 500, two
    // offcuts of 500 x 500; banded 500 mm (l, PCV) and 1000 mm (g, ABS) on
    // each of the two sheets.
    EXPECT_EQ(
        OptimisationInfo::RunTotals(sheets, 3),
        texts({"Liczba wzorców cięcia: 3", "Ilość wykorzystanych arkuszy: 2 szt. (11,592 m2)",
               "Ilość rozłożonych formatek: 2 szt. (1 m2)",
               "Liczba odpadów: 2 szt. (0,5 m2) / Wydajność optymalizacji: 8,63%",
               "Długość okleinowanych krawędzi: 2m (ABS) + 1m (PCV) = 3 m",
               "1. Płyta, 2800x2070, Biały 18, Brak, Ilość 3", "2. Płyta, 2800x2070, Dąb, Brak, Ilość 1"})
                .mid(0, 5) +
            QStringList{UserText(518)} +
            texts(
                {"1. Płyta, 2800x2070, Biały 18, Brak, Ilość 3", "2. Płyta, 2800x2070, Dąb, Brak, Ilość 1"}));
}

TEST(OptimisationInfoMemos, WithNothingAcceptedTotalsAreZeroAndTheEfficiencyReadsZero) {
    ListaArkuszy sheets;
    place(addSheet(sheets, QStringLiteral("MDF"), 1, false), QStringLiteral("A"), 100, 100, 0, 0);
    const QStringList totals = OptimisationInfo::RunTotals(sheets, 1);
    // With no accepted sheet the board area is zero, and the efficiency must read 0% instead of
    // the result of a division by zero.
    EXPECT_EQ(totals.value(3), QStringLiteral("Liczba odpadów: 0 szt. (0 m2) / Wydajność optymalizacji: 0%"));
    // Two blanks between the colon and the equals sign.
    EXPECT_EQ(totals.value(4), QStringLiteral("Długość okleinowanych krawędzi:  = 0 m"));
}

TEST(OptimisationInfoMemos, UnplacedPiecesAreTheProjectsActivePiecesLessThoseOnAcceptedSheets) {
    ListaFormatek project;
    project.AddPartSimple(QStringLiteral("A"), 500, 300, 5);
    project.AddPartSimple(QStringLiteral("B"), 500, 300, 4);
    project.AddPartSimple(QStringLiteral("C"), 500, 300, 7);
    // C drops out with all its 7 pieces, so the project asks for 5 + 4 = 9.
    project.Parts[2].Active = 0;
    ListaArkuszy sheets;
    arkusz& accepted = addSheet(sheets, QStringLiteral("MDF"), 2);
    place(accepted, QStringLiteral("A"), 500, 300, 0, 0);
    place(accepted, QStringLiteral("B"), 500, 300, 0, 300);
    arkusz& cleared = addSheet(sheets, QStringLiteral("MDF"), 1, false);
    place(cleared, QStringLiteral("A"), 500, 300, 0, 0);

    // The accepted sheet counts twice, giving 2 x A and 2 x B: 9 - 4 = 5. The piece on the cleared
    // sheet still counts as unplaced.
    EXPECT_EQ(OptimisationInfo::UnplacedPieces(project, sheets), 5);
    cleared.Used = 1;
    EXPECT_EQ(OptimisationInfo::UnplacedPieces(project, sheets), 4);
}
