/*
 * Checks the label layout as plain arithmetic, with no window or printer. Sheets built by addSheet
 * pass through LabelPatterns, which picks the accepted ones in the range, and PlaceLabels then
 * lays their records on pages in cells of a given pixel size. A placed label points back to its
 * pattern and record by index, so trace must get the same pattern vector that was placed. Pages
 * count from 0, while the range and the pattern numbers count from 1.
 */
#include "LabelPages.h"
#include "Class_lista_arkuszy.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A result sheet with parts parts and offcuts offcuts, cut quantity times.
arkusz& addSheet(ListaArkuszy& list, const QString& name, int parts, int offcuts, int quantity,
                 bool used = true) {
    // Add returns the index of the new sheet, through which the remaining fields are filled in.
    arkusz& sheet = list.Sheets[size_t(list.Add(name, 2800, 2070, 1, 0, QStringLiteral("MDF"), true, false))];
    sheet.Used = used;
    sheet.Quantity = quantity;
    sheet.PlacedParts = std::make_shared<ListaFormatek>();
    sheet.Offcuts = std::make_shared<ListaFormatek>();
    // Names count from 1: sheet B with two parts and one offcut holds "B f1", "B f2" and "B o1",
    // which the tests compare literally.
    for (int i = 0; i < parts; ++i)
        sheet.PlacedParts->AddPartSimple(name + QStringLiteral(" f%1").arg(i + 1), 500, 300, 1);
    for (int i = 0; i < offcuts; ++i)
        sheet.Offcuts->AddPartSimple(name + QStringLiteral(" o%1").arg(i + 1), 200, 100, 1);
    return sheet;
}

std::vector<int> inOrder(const ListaArkuszy& list) {
    std::vector<int> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(i);
    return order;
}

// The 600-dpi A4 page whose printable area is 4760 x 6814 pixels.
TLabelPage a4At600() {
    // With the left edge at 0 the right edge 4760 is also the printable width; the refusal test
    // moves Left to tell the two apart.
    return {0, 0, 4760, 6814, 600};
}

// "pattern.record@page" for every placed label.
QStringList trace(const TWzorzecArkuszyVec& patterns, const std::vector<TPlacedLabel>& placed) {
    // The record's name stands in the text, so "A f2@1" is the second part of sheet A on the
    // second page.
    QStringList out;
    for (const TPlacedLabel& label : placed)
        out << patterns[label.Pattern].Records[label.Record]->Name + QStringLiteral("@%1").arg(label.Page);
    return out;
}

} // namespace

TEST(LabelPagesTest, AcceptedSheetsInTheRangeBecomePatternsNumberedAsTheReportNumbersThem) {
    ListaArkuszy list;
    addSheet(list, QStringLiteral("A"), 1, 1, 1);
    addSheet(list, QStringLiteral("X"), 1, 0, 1, false);
    addSheet(list, QStringLiteral("B"), 2, 1, 2);
    addSheet(list, QStringLiteral("C"), 1, 0, 1);
    addSheet(list, QStringLiteral("D"), 1, 0, 1);
    addSheet(list, QStringLiteral("E"), 1, 0, 1);
    // The preview's list shows them in another order than the result.
    const std::vector<int> order = {0, 1, 3, 2, 4, 5};
    // X is not accepted and takes no number, so in this order A is 1, C 2, B 3, D 4 and E 5. The
    // range 2 to 3 counts these numbers, not list indices, and gives C and then B.
    const TWzorzecArkuszyVec patterns = LabelPatterns(list, order, {2, 3, true, true});
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0].Sheet->Name, QStringLiteral("C"));
    EXPECT_EQ(patterns[0].Number, 2);
    EXPECT_EQ(patterns[1].Sheet->Name, QStringLiteral("B"));
    EXPECT_EQ(patterns[1].Number, 3);
    // The two cuts of B stay one pattern with a quantity; the copies are made only when the labels
    // are placed.
    EXPECT_EQ(patterns[1].Quantity, 2);
    QStringList names;
    for (const formatka* record : patterns[1].Records)
        names << record->Name;
    // Parts come before offcuts, each in the order they were added.
    EXPECT_EQ(names, QStringList({"B f1", "B f2", "B o1"}));

    // A last number past the end takes all five accepted sheets. With parts and offcuts both off
    // the patterns remain, but without records, so no label is placed.
    const TWzorzecArkuszyVec none = LabelPatterns(list, order, {1, 100, false, false});
    ASSERT_EQ(none.size(), 5u);
    for (const TWzorzecArkuszy& p : none)
        EXPECT_TRUE(p.Records.empty());
    EXPECT_TRUE(PlaceLabels(none, a4At600(), {1586, 1135}, {}).empty());
}

TEST(LabelPagesTest, LabelSizesFollowTheCountsOrTheMillimetres) {
    // Counts divide the printable area and round down: 4760 / 3 gives 1586 and 6814 / 6 gives
    // 1135. Rounding up would push the last column or row off the page.
    EXPECT_EQ(LabelCellSize(a4At600(), {true, 3, 6, 57, 32}), QSize(1586, 1135));
    // Millimetres become pixels as size * 600 / 25.4, also rounded down: 57 mm gives 1346 and 32
    // mm gives 755.
    EXPECT_EQ(LabelCellSize(a4At600(), {false, 3, 6, 57, 32}), QSize(1346, 755));
    // Zeros typed by hand count as one.
    EXPECT_EQ(LabelCellSize(a4At600(), {true, 0, 0, 57, 32}), QSize(4760, 6814));
    // Zero millimetres count as one, which is 23.6 pixels, cut to 23.
    EXPECT_EQ(LabelCellSize(a4At600(), {false, 3, 6, 0, 0}), QSize(23, 23));
}

TEST(LabelPagesTest, AutomaticLabelsFillEighteenToAPageLeftToRightThenDown) {
    ListaArkuszy list;
    addSheet(list, QStringLiteral("A"), 20, 0, 1);
    const TWzorzecArkuszyVec patterns = LabelPatterns(list, inOrder(list), {1, 1, true, false});
    // Three cells of 1586 take 4758 of 4760 pixels and six of 1135 take 6810 of 6814, so 18 labels
    // fill a page and the last two go to page 1.
    const std::vector<TPlacedLabel> placed = PlaceLabels(patterns, a4At600(), {1586, 1135}, {});
    ASSERT_EQ(placed.size(), 20u);
    EXPECT_EQ(placed[0].Cell, QRect(0, 0, 1586, 1135));
    EXPECT_EQ(placed[2].Cell, QRect(3172, 0, 1586, 1135));
    EXPECT_EQ(placed[3].Cell, QRect(0, 1135, 1586, 1135));
    // Index 17 is column 2 of row 5: 2 * 1586 = 3172 and 5 * 1135 = 5675.
    EXPECT_EQ(placed[17].Cell, QRect(3172, 5675, 1586, 1135));
    EXPECT_EQ(placed[17].Page, 0);
    EXPECT_EQ(placed[18].Page, 1);
    EXPECT_EQ(placed[18].Cell, QRect(0, 0, 1586, 1135));
}

TEST(LabelPagesTest, CopiesOfPatternsComeInOrderAndStartTheirOwnPages) {
    ListaArkuszy list;
    addSheet(list, QStringLiteral("A"), 4, 0, 3);
    addSheet(list, QStringLiteral("B"), 2, 0, 1);
    const TWzorzecArkuszyVec patterns = LabelPatterns(list, inOrder(list), {1, 10, true, false});
    TLabelRun run;
    // A gives 3 copies of 4 labels and B gives 2, 14 in all, which fit the 18 cells of one page
    // when nothing forces a break.
    run.PatternsOnSeparatePages = false;
    const QStringList together = trace(patterns, PlaceLabels(patterns, a4At600(), {1586, 1135}, run));
    EXPECT_EQ(together, QStringList({"A f1@0", "A f2@0", "A f3@0", "A f4@0", "A f1@0", "A f2@0", "A f3@0",
                                     "A f4@0", "A f1@0", "A f2@0", "A f3@0", "A f4@0", "B f1@0", "B f2@0"}));
    // The break comes before each copy, not just before another pattern: the three copies of A
    // take pages 0 to 2 and B takes page 3.
    run.PatternsOnSeparatePages = true;
    const QStringList apart = trace(patterns, PlaceLabels(patterns, a4At600(), {1586, 1135}, run));
    EXPECT_EQ(apart, QStringList({"A f1@0", "A f2@0", "A f3@0", "A f4@0", "A f1@1", "A f2@1", "A f3@1",
                                  "A f4@1", "A f1@2", "A f2@2", "A f3@2", "A f4@2", "B f1@3", "B f2@3"}));
    // Each label alone on its page.
    run.LabelsOnSeparatePages = true;
    // All 14 of these smaller cells would fit one page, so only the setting spreads them. The
    // pattern setting is still on and must not add blank pages, so label i stands on page i.
    const QStringList alone = trace(patterns, PlaceLabels(patterns, a4At600(), {1346, 755}, run));
    ASSERT_EQ(alone.size(), 14);
    for (int i = 0; i < alone.size(); ++i)
        EXPECT_TRUE(alone[i].endsWith(QStringLiteral("@%1").arg(i))) << alone[i].toStdString();
}

TEST(LabelPagesTest, OneLabelPerGroupPrintsThePatternOncePerStartedGroup) {
    TWzorzecArkuszy pattern;
    TLabelRun run;
    run.OneLabelPerGroup = true;
    run.GroupSize = 10;
    const struct {
        int quantity;
        int copies;
    } cases[] = {{25, 3}, {10, 1}, {11, 2}, {1, 1}, {0, 0}};
    // The quantity is divided by the group size and rounded up: 25 in tens gives 3, 11 gives 2,
    // exactly 10 gives 1, and nothing cut gives no label.
    for (const auto& c : cases) {
        pattern.Quantity = c.quantity;
        EXPECT_EQ(LabelCopies(pattern, run), c.copies) << c.quantity;
    }
    // A group size of 0 counts as 1, so four cuts give four copies instead of a division by zero.
    run.GroupSize = 0;
    pattern.Quantity = 4;
    EXPECT_EQ(LabelCopies(pattern, run), 4);
    run.OneLabelPerGroup = false;
    pattern.Quantity = 25;
    EXPECT_EQ(LabelCopies(pattern, run), 25);
}

TEST(LabelPagesTest, ALabelLargerThanThePrintableAreaIsRefusedWithTheLargestSizes) {
    const TLabelPage page = a4At600();
    EXPECT_FALSE(LabelSizeRefusal(page, {1346, 755}));
    // A label exactly as large as the printable area is still accepted.
    EXPECT_FALSE(LabelSizeRefusal(page, {4760, 6814}));
    // With margins the printable width, not the right edge, decides.
    TLabelPage margins = page;
    // The printable width is now 4760 - 236 = 4524, so 4600 is refused although it is less than
    // the right edge.
    margins.Left = 236;
    EXPECT_TRUE(LabelSizeRefusal(margins, {4600, 755}));
    const std::optional<QString> refusal =
        LabelSizeRefusal(page, LabelCellSize(page, {false, 3, 6, 250, 32}));
    // Stops here when there is no refusal, since the next check reads the text inside the
    // optional.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(
        *refusal,
        QStringLiteral("Jeden z wymiarow etykiety jest wiekszy niz odpowiadajacy mu wymiar kartki. Zmien "
                       "wymiary etykiety, aby dokonac wydruku.\nAby maksymalnie wypelnic wymiary kartki "
                       "polecamy uzyc opcje Automatyczny rozmiar etykiety\n\nMaksymalny rozmiar w "
                       "poziomie, ktory mozna ustawic dla danej kartki to: 201.\n\nMaksymalny rozmiar w "
                       "pionie, ktory mozna ustawic dla danej kartki to: 288."));
    // The largest sizes offered fit.
    EXPECT_FALSE(LabelSizeRefusal(page, LabelCellSize(page, {false, 3, 6, 201, 288})));
    // The offered sizes are the printable area in whole millimetres, rounded down: 4760 * 25.4 /
    // 600 = 201.5 and 6814 * 25.4 / 600 = 288.5. One millimetre more gives 4771 pixels across or
    // 6826 down, and either alone is enough for a refusal.
    EXPECT_TRUE(LabelSizeRefusal(page, LabelCellSize(page, {false, 3, 6, 202, 288})));
    EXPECT_TRUE(LabelSizeRefusal(page, LabelCellSize(page, {false, 3, 6, 201, 289})));
}
