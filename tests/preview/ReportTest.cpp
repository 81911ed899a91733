// The optimisation report: its summaries, the sheet information and the
// pages the sheets take.

#include "ReportFixture.h"
#include "ReportSheetPages.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Boards come first and edge kinds after them, under one running number: the two board lines take
// 1 and 2, the two edge kinds 3 and 4. A board line sums the quantities of all sheets that match,
// so patterns cut 2 and 3 times make the 5 of the first line. The two edge lengths, 1,6 m and 3,6
// m, add up to the 5,2 m that the optimisation information gives for the same sheets.
TEST_F(ReportTest, MaterialsSummaryJoinsSheetKindsRegardlessOfCaseAndListsEdgeKinds) {
    MakeThreeMaterials();
    // These indices count from 0 and pick the sheets that the summary goes through; the pattern
    // numbers printed in the report count from 1.
    const std::vector<int> accepted = AcceptedSheets(*Host.Sheets, ListOrder());
    EXPECT_EQ(accepted, std::vector<int>({0, 1, 2}));
    EXPECT_EQ(MaterialsSummaryLines(*Host.Sheets, accepted, false, Foot()),
              QStringList({QStringLiteral("Zestawienie materiałów:"),
                           QStringLiteral("1. Płyta, 2800x2070, Biały, Brak, 5 szt."),
                           QStringLiteral("2. Dąb, 2070x2800, Dąb, Brak, 1 szt."),
                           QStringLiteral("3. Okleina: ABS 2, 1,6 m"),
                           QStringLiteral("4. Okleina: PCV, 3,6 m"), Foot()}));
    // In centimetres the sizes are tenths.
    EXPECT_EQ(MaterialsSummaryLines(*Host.Sheets, accepted, true, Foot())[1],
              QStringLiteral("1. Płyta, 280x207, Biały, Brak, 5 szt."));
    // Nothing accepted: only the heading, and the summary is left out.
    EXPECT_EQ(MaterialsSummaryLines(ListaArkuszy(), {}, false, Foot()),
              QStringList({QStringLiteral("Zestawienie materiałów:")}));
}

// The counts and areas come from the sheets, the customer and the 9 project pieces from the facts,
// so 9 and 8 may differ. The 8 placed parts are 2 x 2 + 3 x 1 + 1; over 6 sheets that is 1.33,
// shown as 1. The occupied share is 2.02 / 34.776 = 5.81%, the offcut share 1 / 34.776 = 2.88%. No
// rounding step is passed in, and the total cut length shows single millimetres, 41,682 m.
TEST_F(ReportTest, OptimisationInformationHasItsTwentyThreeLinesBetweenHeadingAndFoot) {
    MakeThreeMaterials();
    // Both limits lie above the 1000 x 500 offcut, and its area, 1 m2 for the two sheets, is what
    // the non-usable percentage is made of.
    Host.Sheets->MinOffcutWidth = 2000;
    Host.Sheets->MinOffcutLength = 2000;
    TOrderFacts facts;
    facts.CustomerName = QStringLiteral("Meble Nowak");
    // A lone dash stands for no street, so the address line starts with the postal code. The order
    // description is left empty and prints as Brak.
    facts.CustomerStreet = QStringLiteral("-");
    facts.CustomerPostalCode = QStringLiteral("00-950");
    facts.CustomerTown = QStringLiteral("Łódź");
    facts.CustomerPhone = QStringLiteral("42 123 45 67");
    facts.CustomerTaxId = QStringLiteral("725-000-00-00");
    facts.ProjectPieces = 9;
    const QStringList lines = OptimisationInfoLines(*Host.Sheets, 3, facts, Foot());
    // Twenty-three lines plus heading and foot. Checking the count first reports a missing or
    // extra line as a plain number instead of a long list comparison.
    ASSERT_EQ(lines.size(), 25);
    // Areas: sheets 2 x, 3 x and 1 x 2800 x 2070; parts 2 x (700 x 500 +
    // 600 x 300), 3 x 600 x 400, 800 x 300; one offcut 1000 x 500 twice.
    EXPECT_EQ(lines, QStringList({
                         QStringLiteral("Dane o zleceniu:"),
                         QStringLiteral("Zlecenie: Brak"),
                         QStringLiteral("Nazwa zamawiającego: Meble Nowak"),
                         QStringLiteral("Adres: 00-950 Łódź"),
                         QStringLiteral("Telefon: 42 123 45 67"),
                         QStringLiteral("NIP: 725-000-00-00"),
                         QStringLiteral(" "),
                         QStringLiteral(" "),
                         QStringLiteral("Liczba formatek w projekcie: 9 szt."),
                         QStringLiteral("Liczba formatek rozłożonych w trakcie optymalizacji: 8 szt."),
                         QStringLiteral("Ilość wykorzystanych arkuszy: 6 szt. (Ilość wzorców cięcia: 3)"),
                         QStringLiteral("Całkowita powierzchnia wykorzystanych arkuszy: 34,776 m2"),
                         QStringLiteral("Całkowita powierzchnia brutto rozłożonych formatek: 2,02 m2"),
                         QStringLiteral("Całkowita powierzchnia netto rozłożonych formatek: 2,02 m2"),
                         QStringLiteral("Liczba odpadów: 2 szt."),
                         QStringLiteral("Całkowita powierzchnia odpadów: 1 m2"),
                         QStringLiteral(" "),
                         QStringLiteral("Całkowita długość linii cięcia: 41,682 m"),
                         QStringLiteral("Liczba okleinowanych formatek: 6 szt."),
                         QStringLiteral("Długość okleinowanych krawędzi: 5,2 m"),
                         QStringLiteral(" "),
                         QStringLiteral("Średnia ilość formatek na arkuszu: 1 szt."),
                         QStringLiteral("Procent zajętej powierzchni: 5,81%"),
                         QStringLiteral("Procent odpadów nieużytkowych: 2,88%"),
                         Foot(),
                     }));
}

// Lines are read by fixed index, which works because an empty fact still takes its line: phone and
// tax id are not set here, yet the percentages stay at 22 and 23.
TEST_F(ReportTest, AddressTakesTheStreetUnlessItIsADashAndNoUsedSheetGivesZeroPercent) {
    TOrderFacts facts;
    facts.OrderDescription = QStringLiteral("Kuchnia 12/2026");
    facts.CustomerStreet = QStringLiteral("Piotrkowska 1");
    facts.CustomerPostalCode = QStringLiteral("90-001");
    facts.CustomerTown = QStringLiteral("Łódź");
    // An empty list has a total sheet area of 0, so both percentages need a result that does not
    // come from dividing by it.
    ListaArkuszy empty;
    const QStringList lines = OptimisationInfoLines(empty, 0, facts, Foot());
    EXPECT_EQ(lines[1], QStringLiteral("Zlecenie: Kuchnia 12/2026"));
    EXPECT_EQ(lines[3], QStringLiteral("Adres: Piotrkowska 1, 90-001 Łódź"));
    EXPECT_EQ(lines[22], QStringLiteral("Procent zajętej powierzchni: 0%"));
    EXPECT_EQ(lines[23], QStringLiteral("Procent odpadów nieużytkowych: 0%"));
}

// A length goes up to the next multiple of the step: 12341 with step 10 gives 12350, and 1 with
// step 100 gives 100. A length already on a multiple stays, as 12340 and 0 do. With a step of 0
// there is no multiple to go to, and the length comes back unchanged.
TEST(RoundLengthTest, RoundsUpToTheStepAndLeavesAZeroStepAlone) {
    struct Case {
        double length;
        bool rounding;
        int step;
        double expected;
    };
    const Case cases[] = {
        {12341, true, 10, 12350}, {12340, true, 10, 12340}, {12341, false, 10, 12341},
        {12341, true, 0, 12341},  {12341, true, 1, 12341},  {1, true, 100, 100},
        {0, true, 10, 0},
    };
    // The lengths and expected values are whole numbers that a double holds exactly, so plain
    // equality needs no tolerance.
    for (const Case& c : cases)
        EXPECT_EQ(RoundLength(c.length, c.rounding, c.step), c.expected) << c.length << " step " << c.step;
}

TEST_F(ReportTest, SheetHeaderAndInformationLines) {
    MakeThreeMaterials();
    const arkusz& first = Host.Sheets->Sheets[0];
    // The caller supplies the pattern number and the order description, and an empty description
    // prints as Brak. The last argument turns the sizes into centimetres, 2800x2070 into 280x207.
    EXPECT_EQ(SheetHeaderText(first, 2, QString(), false),
              QStringLiteral("Wzorzec rozkroju: 2;    Płyta; Wymiary brutto: 2800x2070    Zlecenie: Brak"));
    EXPECT_EQ(SheetHeaderText(first, 1, QStringLiteral("K-7"), true),
              QStringLiteral("Wzorzec rozkroju: 1;    Płyta; Wymiary brutto: 280x207    Zlecenie: K-7"));
    // The number of sheets cut alike is stated but does not multiply the parts: the 2 parts are
    // those of a single sheet. The edge line has a term for each kind and then the total, which
    // are equal here because PCV is the one kind. The last two arguments switch on rounding up to
    // 10 mm, hence 12,35 m.
    EXPECT_EQ(SheetInformationLines(first, true, 10),
              QStringList({QStringLiteral(" "), QStringLiteral("Materiał: Biały"),
                           QStringLiteral("Liczba arkuszy ciętych wg. identycznego wzorca: 2 szt."),
                           QStringLiteral("Liczba rozłożonych formatek: 2"),
                           QStringLiteral("Długość krawędzi okleinowanych: 1,2m (PCV) = 1,2 m"),
                           QStringLiteral("Długość linii ciecia: 12,35 m"), QStringLiteral(" ")}));
    // A sheet without banded edges: no terms before the total.
    arkusz& bare = AddResult(*Host.Sheets, QStringLiteral("Bez"), QStringLiteral("MDF"),
                             {{QStringLiteral("A"), 100, 100, 10, 10}});
    // With all four edges unbanded nothing stands before the equals sign, which leaves the two
    // spaces in the expected line.
    Band(bare.PlacedParts->Parts[0], QString(), QString(), QString(), QString());
    // Already a multiple of 10, so rounding is on but must leave it at 12,34 m.
    bare.CutLength = 12340;
    const QStringList lines = SheetInformationLines(bare, true, 10);
    EXPECT_EQ(lines[4], QStringLiteral("Długość krawędzi okleinowanych:  = 0 m"));
    EXPECT_EQ(lines[5], QStringLiteral("Długość linii ciecia: 12,34 m"));
}

// A row has eleven cells. The last four belong to the edges, and an edge without a band keeps an
// empty cell so that the columns do not shift.
TEST_F(ReportTest, PartRowsShowBandedKindsAndCentimetres) {
    MakeThreeMaterials();
    formatka& part = Host.Sheets->Sheets[0].PlacedParts->Parts[0];
    // 2805 is no whole number of centimetres: the tenth must survive as 280,5, with a decimal
    // comma, while the width of 700 gives a bare 70.
    part.Length = 2805;
    EXPECT_EQ(PartTableRow(part, true),
              QStringList({QStringLiteral("1"), QStringLiteral("Bok"), QStringLiteral("280,5"),
                           QStringLiteral("70"), QStringLiteral("1"), QStringLiteral("Brak"),
                           QStringLiteral("Biały"), QStringLiteral("PCV"), QString(), QStringLiteral("PCV"),
                           QString()}));
    // The header follows the cell order of the row, length at 2 and width at 3, and adds the unit
    // when centimetres are asked for.
    EXPECT_EQ(PartTableHeader(true)[2], QStringLiteral("Długość (cm)"));
    EXPECT_EQ(PartTableHeader(false)[3], QStringLiteral("Szerokość"));
}

// Pages of two small sheets for each description kind, with and without the
// part table, and with both summaries after them.
TEST_F(ReportTest, PageCountsFollowTheDescriptionKindAndThePartTable) {
    MakeThreeMaterials();
    struct Case {
        int kind;
        bool table;
        bool summaries;
        int pages;
    };
    // Under kinds 0 and 2 each of the three patterns takes one page, and the part table brings a
    // second, 3 + 3. Kind 1 takes two pages for a pattern with or without the table. The two
    // summaries add a page each, 3 + 2 = 5.
    const Case cases[] = {
        {0, false, false, 3}, {0, true, false, 6}, {1, false, false, 6}, {1, true, false, 6},
        {2, false, false, 3}, {2, true, false, 6}, {0, false, true, 5},
    };
    for (const Case& c : cases) {
        TReportSettings settings = Settings();
        settings.DescriptionKind = c.kind;
        settings.PartTable = c.table;
        settings.MaterialsSummary = settings.OptimisationInfo = c.summaries;
        // Pages and records pile up in a target, so every case starts with a new one.
        TRecordingPrintTarget target(QSizeF(210, 297), 5, 300);
        TReportCanvas canvas(target);
        ASSERT_TRUE(PrintReport(canvas, *Host.Sheets, ListOrder(), settings, {}, Foot()));
        EXPECT_EQ(target.PageCount(), c.pages) << "kind " << c.kind << " table " << c.table;
        // The foot line closes every sheet under kinds 0 and 1, and every
        // summary page.
        const int sheetPages = c.summaries ? c.pages - 2 : c.pages;
        // The foot line goes by pattern and not by page: kind 0 with the table has 6 pages but 3
        // foot lines. The case with summaries gives 3 + 2 = 5.
        EXPECT_EQ(PagesOf(target, Foot()).size(), (c.kind != 2 ? 3 : 0) + (c.summaries ? 2 : 0));
        // The pattern header is on every sheet page, the second page of a pattern included, and on
        // no summary page.
        EXPECT_EQ(PagesStartingWith(target, QStringLiteral("Wzorzec rozkroju: ")).size(), sheetPages);
    }
}

// The test takes the lowest point of the drawing from the recorded operations and compares it with
// the real height of the foot line's letters. The foot must start at or below that point and still
// end inside the printable area.
TEST_F(ReportTest, UnderKindOneTheFootLineStandsBelowATallSheetsDrawing) {
    MakeThreeMaterials();
    TReportSettings settings = Settings();
    settings.DescriptionKind = 1;
    TRecordingPrintTarget target(QSizeF(210, 297), 5, 300);
    TReportCanvas canvas(target);
    ASSERT_TRUE(PrintReport(canvas, *Host.Sheets, ListOrder(), settings, {}, Foot()));
    // The third pattern is the sheet of 2070 x 2800, whose drawing takes the
    // whole height it is given.
    const QList<int> pages = PagesStartingWith(target, QStringLiteral("Wzorzec rozkroju: 3;"));
    // The loop reads the first entry of this list, so an absent pattern has to stop the test here.
    ASSERT_FALSE(pages.isEmpty());
    double drawingBottom = 0;
    TPrintRecord foot;
    const QList<TPrintRecord>& records = target.Records();
    for (qsizetype i = 0; i < records.size(); ++i) {
        const TPrintRecord& r = records[i];
        // Records cover the whole document; those of other pages would mix in the drawings of
        // other patterns.
        if (r.Page != pages.first()) continue;
        // A text goes on its own white cell, drawn just before it.
        const bool cell = i + 1 < records.size() && records[i + 1].Op == QStringLiteral("text");
        // Cells are left out because the foot line's own white cell would otherwise count as the
        // bottom of the drawing and make the comparison below fail.
        if (r.Op == QStringLiteral("text") && r.Text == Foot())
            foot = r;
        else if (r.Op != QStringLiteral("text") && !cell)
            drawingBottom = std::max(drawingBottom, r.Bounds().bottom());
    }
    // If no record matched, the foot record is still as constructed, so its first point may be
    // read only after this check.
    ASSERT_EQ(foot.Text, Foot());
    // Font metrics depend on the resolution of the paint device. This one-pixel image stands in
    // for the paper: 300 / 0.0254 gives 11811 dots per metre, so a point size becomes as many
    // pixels as on the 300 dpi target.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(int(std::lround(300 / 0.0254)));
    probe.setDotsPerMeterY(int(std::lround(300 / 0.0254)));
    QFont font(settings.DescriptionFont.Name);
    // The size is taken from the record, so a line printed smaller than its configured font is
    // still measured as it was printed.
    font.setPointSizeF(foot.FontPoints);
    const QFontMetrics metrics(font, &probe);
    // The recorded point lies on the baseline: taking off the ascent gives the top of the letters,
    // adding the descent gives their bottom.
    EXPECT_GE(foot.Points[0].y() - metrics.ascent(), drawingBottom);
    EXPECT_LE(foot.Points[0].y() + metrics.descent(), target.PrintableRect().bottom());
}

// The legend is filled from MaterialColours and not from the sheet being printed. Akryl is on none
// of the three sheets, but it is in that map before printing and so appears on each page.
TEST_F(ReportTest, EverySheetsLegendListsTheEdgeKindsOfTheWholeReport) {
    MakeThreeMaterials();
    MaterialColours[QStringLiteral("Akryl")] = 5; // drawn before in the preview
    TReportSettings settings = Settings();
    TRecordingPrintTarget target(QSizeF(210, 297), 5, 300);
    TReportCanvas canvas(target);
    ASSERT_TRUE(PrintReport(canvas, *Host.Sheets, ListOrder(), settings, {}, Foot()));
    for (const char* kind : {"ABS 2", "Akryl", "PCV"})
        EXPECT_EQ(PagesOf(target, QString::fromUtf8(kind)), QList<int>({0, 1, 2})) << kind;
    // Printing adds ABS 2 and PCV beside the entry that was there, and must not give Akryl a new
    // value.
    EXPECT_EQ(MaterialColours.size(), 3u);
    EXPECT_EQ(MaterialColours.at(QStringLiteral("Akryl")), 5);

    // With the kinds not marked the room stays, the legend does not.
    settings.MarkEdgeKinds = false;
    // The first target still holds the pages with the legend, so their absence can only be seen on
    // a second one.
    TRecordingPrintTarget unmarked(QSizeF(210, 297), 5, 300);
    TReportCanvas unmarkedCanvas(unmarked);
    ASSERT_TRUE(PrintReport(unmarkedCanvas, *Host.Sheets, ListOrder(), settings, {}, Foot()));
    EXPECT_TRUE(PagesOf(unmarked, QStringLiteral("Okleina")).isEmpty());
}

// One pattern with 150 parts: page 0 holds the drawing, and the table fills the pages from 1 on.
// Each of these repeats both the pattern header and the column header.
TEST_F(ReportTest, LongPartTableRepeatsItsHeaderOnEveryPageAndLosesNoRow) {
    AddManyParts(150);
    TReportSettings settings = Settings();
    settings.PartTable = true;
    TRecordingPrintTarget target(QSizeF(210, 297), 5, 300);
    TReportCanvas canvas(target);
    ASSERT_TRUE(PrintReport(canvas, *Host.Sheets, ListOrder(), settings, {}, Foot()));

    // With fewer pages the table would hardly break, and the checks of repeated headers would show
    // little.
    ASSERT_GE(target.PageCount(), 4);
    QList<int> everyTablePage;
    for (int page = 1; page < target.PageCount(); ++page)
        everyTablePage << page;
    EXPECT_EQ(PagesOf(target, QStringLiteral("Nazwa")), everyTablePage);
    EXPECT_EQ(PagesStartingWith(target, QStringLiteral("Wzorzec rozkroju: 1;")),
              QList<int>({0}) + everyTablePage);
    QStringList names;
    // The lines of the table must end at least 10 mm above the lower edge of the paper, on
    // whichever page they are.
    const int pageBottom = canvas.PaperHeight() - canvas.Pixels(10);
    // Names are gathered in drawing order over all pages, page 0 included. The count of 150
    // therefore shows a row lost at a page break as well as one drawn twice.
    for (const TPrintRecord& r : target.Records()) {
        if (r.Op == QStringLiteral("text") && r.Text.startsWith(QStringLiteral("Część"))) names << r.Text;
        if (r.Op == QStringLiteral("line")) {
            EXPECT_LE(r.Bounds().bottom(), pageBottom);
        }
    }
    ASSERT_EQ(names.size(), 150);
    EXPECT_EQ(names.first(), QStringLiteral("Część 1"));
    EXPECT_EQ(names.last(), QStringLiteral("Część 150"));
}

// The range chooses which patterns are drawn, but the information page still reports 6 sheets and
// 3 patterns.
TEST_F(ReportTest, RangePrintsOnlyItsPatternsWhileTheSummariesCountAll) {
    MakeThreeMaterials();
    TReportSettings settings = Settings();
    // Both ends belong to the range and count from 1, so 2 to 3 prints two patterns. Pages count
    // from 0 within the output, which puts pattern 3 on page 1.
    settings.From = 2;
    settings.To = 3;
    settings.OptimisationInfo = true;
    TRecordingPrintTarget target(QSizeF(210, 297), 5, 300);
    TReportCanvas canvas(target);
    ASSERT_TRUE(PrintReport(canvas, *Host.Sheets, ListOrder(), settings, {}, Foot()));
    EXPECT_EQ(PagesStartingWith(target, QStringLiteral("Wzorzec rozkroju: 2;")).size(), 1);
    EXPECT_EQ(PagesStartingWith(target, QStringLiteral("Wzorzec rozkroju: 3;")).size(), 1);
    EXPECT_TRUE(PagesStartingWith(target, QStringLiteral("Wzorzec rozkroju: 1;")).isEmpty());
    // The sheet pages keep their Polish letters; the summary pages lose them.
    EXPECT_EQ(PagesOf(target, QStringLiteral("Materiał: Dąb")), QList<int>({1}));
    EXPECT_EQ(PagesStartingWith(
                  target, QStringLiteral("Ilosc wykorzystanych arkuszy: 6 szt. (Ilosc wzorcow ciecia: 3)"))
                  .size(),
              1);
    // A range with no accepted sheet prints no sheet page; the summary
    // starts the document itself.
    settings.From = settings.To = 9;
    // A single page in this target also shows that no blank page is started ahead of the summary.
    TRecordingPrintTarget alone(QSizeF(210, 297), 5, 300);
    TReportCanvas aloneCanvas(alone);
    ASSERT_TRUE(PrintReport(aloneCanvas, *Host.Sheets, ListOrder(), settings, {}, Foot()));
    EXPECT_EQ(alone.PageCount(), 1);
}

} // namespace
