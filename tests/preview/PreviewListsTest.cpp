// The preview's list documents: offcuts, unplaced parts and the parts of
// the accepted sheets.

#include "PreviewLists.h"
#include "AccountingExport.h"
#include "Class_lista_arkuszy.h"
#include "HtmlListTestSupport.h"
#include "model/LocaleGuard.h"

#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// The cells of every row after the header row, each cell's content line.
QList<QStringList> dataRows(const QStringList& doc) {
    // One pass over the lines: an opening TR tag starts a row and drops any cells left from
    // before, the closing tag stores it, and cells outside a row are ignored. Rows of all tables
    // land in one list in document order, so totals can be read right after the parts.
    QList<QStringList> rows;
    QStringList row;
    bool inRow = false;
    for (qsizetype i = 0; i < doc.size(); ++i) {
        const QString& line = doc[i];
        if (line.startsWith(QStringLiteral("<TR"))) {
            inRow = true;
            row.clear();
        } else if (line == QStringLiteral("</TR>")) {
            inRow = false;
            rows << row;
        } else if (inRow && line.startsWith(QStringLiteral("<TD")) &&
                   !line.endsWith(QStringLiteral("</TD>"))) {
            // A cell opened on a line of its own has its content on the next line; value() gives
            // an empty string if the document ends there.
            row << doc.value(i + 1);
        } else if (inRow && line.startsWith(QStringLiteral("<TD"))) {
            row << line;
        }
    }
    // Only the first row of the whole document is dropped; a header row of a later table stays in
    // the result.
    if (!rows.isEmpty()) rows.removeFirst();
    return rows;
}

QStringList cells(std::initializer_list<const char*> texts) {
    return lines(texts);
}

// Adds one piece with the sheet's material, no grain and no edges. Width comes before length here,
// while the list documents print the length first. The reference points into the list's own
// storage, so a caller sets its fields before placing the next piece in that list.
formatka& place(arkusz& sheet, bool offcut, const QString& name, int32_t width, int32_t length,
                int32_t sourceId = 0) {
    auto& list = offcut ? sheet.Offcuts : sheet.PlacedParts;
    const int at =
        list->AddPart(name, width, length, 1, 0, false, false, false, false, sheet.Material, QString(), 0, 0);
    formatka& piece = list->Parts[size_t(at)];
    piece.SourceId = sourceId;
    return piece;
}

// Adds a record that stands for quantity identical sheets, so each piece placed on it counts that
// many times. The reference points into the sheet list, and the tests finish with one sheet before
// they add the next.
arkusz& addSheet(ListaArkuszy& sheets, const QString& material, int32_t quantity, bool used = true) {
    arkusz& sheet = sheets.Sheets[size_t(
        sheets.Add(QStringLiteral("Płyta"), 2800, 2070, quantity, 0, material, true, false))];
    sheet.Used = used ? 1 : 0;
    sheet.PlacedParts = std::make_shared<ListaFormatek>();
    sheet.Offcuts = std::make_shared<ListaFormatek>();
    return sheet;
}

} // namespace

TEST(OffcutListDocument, ListsLargeEnoughOffcutsOfAcceptedSheetsOncePerSheet) {
    ListaArkuszy sheets;
    arkusz& three = addSheet(sheets, QStringLiteral("Biały & co"), 3);
    place(three, true, QStringLiteral("x"), 500, 300);
    // 300 wide, 500 long: below a minimum of 400 x 200 (never turned).
    place(three, true, QStringLiteral("y"), 300, 500);
    arkusz& two = addSheet(sheets, QStringLiteral("MDF"), 1);
    place(two, true, QStringLiteral("a"), 600, 400).Grain = 2;
    // The name differs by a leading space, yet both pieces end in one row because size, grain and
    // material are the same: 2 pieces x 1 sheet = 2.
    place(two, true, QStringLiteral(" a"), 600, 400).Grain = 2;
    place(two, true, QStringLiteral("inactive"), 900, 900).Active = 0;
    place(addSheet(sheets, QStringLiteral("MDF"), 1, false), true, QStringLiteral("c"), 600, 400);

    // The minimum is 400 wide and 200 long. The 900 x 900 piece is large enough and is missing
    // only because it is inactive, the last sheet's piece only because that sheet is not accepted.
    const QStringList doc = BuildOffcutListDocument(sheets, 400, 200);
    EXPECT_EQ(doc.value(1 + doc.indexOf(QStringLiteral("<TD>"))), QStringLiteral("Nazwa"));
    // Both rows are called Odpad whatever the pieces were named. The first count is 1 piece x 3
    // sheets = 3.
    EXPECT_EQ(dataRows(doc),
              QList<QStringList>({cells({"Odpad", "300", "500", "3", "Brak", "Biały &amp; co"}),
                                  cells({"Odpad", "400", "600", "2", "Wzdłuż", "MDF"})}));
    EXPECT_EQ(doc.mid(doc.size() - 3), lines({"</TABLE>", "</BODY>", "</HTML>"}));

    // With no minimum every active offcut is there.
    EXPECT_EQ(dataRows(BuildOffcutListDocument(sheets, 0, 0)).size(), 3);
}

TEST(OffcutListDocument, WithoutAnAcceptedSheetHoldsOnlyTheHeaderRow) {
    ListaArkuszy sheets;
    // The minimum below is 0 x 0, so the offcut can be left out only for the sheet's cleared mark
    // and not for its size.
    place(addSheet(sheets, QStringLiteral("MDF"), 1, false), true, QStringLiteral("c"), 600, 400);
    EXPECT_TRUE(dataRows(BuildOffcutListDocument(sheets, 0, 0)).isEmpty());
}

TEST(UnplacedPartsDocument, ListsMissingPiecesWidestFirstWithNetSizesAndTheirGrossArea) {
    // The area total uses the system's decimal separator, so a comma is set for the length of the
    // test to get 1,2264.
    const LocaleGuard comma(LocaleGuard::comma());
    ListaFormatek project;
    project.AddPart(QStringLiteral("Bok"), 500, 700, 5, 2, true, true, false, false, QStringLiteral("MDF"),
                    QStringLiteral("PCV"), 0, 0);
    project.AddPart(QStringLiteral("Półka <1>"), 800, 300, 2, 0, false, false, false, false,
                    QStringLiteral("MDF"), QString(), 0, 0);
    project.AddPart(QStringLiteral("Placed"), 900, 300, 1, 0, false, false, false, false,
                    QStringLiteral("MDF"), QString(), 0, 0);
    project.AddPart(QStringLiteral("Off"), 999, 300, 4, 0, false, false, false, false, QStringLiteral("MDF"),
                    QString(), 0, 0);
    // With a width of 999 and 4 missing pieces this part would head the list if the Active flag
    // were not respected.
    project.Parts[3].Active = 0;
    // The number of a project part is its index here: Bok 0, Półka 1, Placed 2, Off 3. The pieces
    // placed below carry it, which ties them to the wanted quantities.
    for (int i = 0; i < project.Count(); ++i)
        project.Parts[size_t(i)].SourceId = i;
    // Gross sizes 10 mm above the net ones.
    project.SetOversizeAll(5, 5, 5, 5);

    ListaArkuszy sheets;
    // 3 of 5 pieces of Bok on accepted sheets, one more on a cleared one.
    arkusz& two = addSheet(sheets, QStringLiteral("MDF"), 2);
    // One record on a sheet of quantity 2 is two pieces, and the single sheet below adds a third,
    // so 5 - 3 = 2 are missing.
    place(two, false, QStringLiteral("Bok"), 510, 710, 0);
    arkusz& one = addSheet(sheets, QStringLiteral("MDF"), 1);
    place(one, false, QStringLiteral("Placed"), 910, 310, 2);
    place(one, false, QStringLiteral("Bok"), 510, 710, 0);
    place(addSheet(sheets, QStringLiteral("MDF"), 1, false), false, QStringLiteral("Bok"), 510, 710, 0);

    // Półka, 800 wide, stands before Bok, 500 wide. Rows show the net length and then the net
    // width, while the area total is taken from the gross sizes. The piece total is 2 + 2 = 4.
    const QStringList doc = BuildUnplacedPartsDocument(sheets, project);
    // Missing: Bok 2 (510 x 710 gross), Półka 2 (810 x 310 gross):
    // 2 x 362100 + 2 x 251100 = 1226400 mm2.
    EXPECT_EQ(
        dataRows(doc),
        QList<QStringList>({cells({"1", "Półka &lt;1&gt;", "300", "800", "2", "Brak", "MDF", "Brak",
                                   "Brak&nbsp;&nbsp;", "Brak&nbsp;&nbsp;"}),
                            cells({"2", "Bok", "700", "500", "2", "Wzdłuż", "MDF", "L P ",
                                   "2x PCV&nbsp;&nbsp;", "&nbsp;&nbsp;"}),
                            cells({"Razem formatek: 4"}), cells({"Powierzchnia formatek: 1,2264 m2 "})}));
    // The missing count is worked out beside the project and not in it, or building the list would
    // change the quantity the user entered.
    EXPECT_EQ(project.Parts[0].Quantity, 5);
}

TEST(UnplacedPartsDocument, WhenNothingIsMissingHoldsTheTotalsOfNothing) {
    ListaFormatek project;
    project.AddPartSimple(QStringLiteral("A"), 500, 300, 1);
    ListaArkuszy sheets;
    // The placed piece refers to source 0, the project's only part, so 1 - 1 = 0 are missing.
    place(addSheet(sheets, QStringLiteral("MDF"), 1), false, QStringLiteral("A"), 500, 300, 0);
    EXPECT_EQ(dataRows(BuildUnplacedPartsDocument(sheets, project)),
              QList<QStringList>({cells({"Razem formatek: 0"}), cells({"Powierzchnia formatek: 0 m2 "})}));
}

TEST(PreviewPartListDocument, OneRowPerProjectPartAsEnteredWithAreasPerMaterialAndRunTotals) {
    const LocaleGuard comma(LocaleGuard::comma());
    ListaArkuszy sheets;
    arkusz& three = addSheet(sheets, QStringLiteral("MDF"), 3);
    // Source 7 on a record of 3 sheets gives 3 pieces; the same source on the last sheet, which is
    // not accepted, adds none.
    place(three, false, QStringLiteral("Front"), 600, 400, 7);
    arkusz& one = addSheet(sheets, QStringLiteral("MDF"), 1);
    // Two pieces of one project part, one of them laid turned.
    formatka& bok = place(one, false, QStringLiteral("Bok"), 300, 900, 1);
    bok.EdgeL = 1;
    bok.EdgeKindL = QStringLiteral("PCV");
    bok.EdgeText = QStringLiteral("PCV|||");
    formatka& turned = place(one, false, QStringLiteral("Bok"), 300, 900, 1);
    turned.EdgeL = 1;
    turned.EdgeKindL = QStringLiteral("PCV");
    turned.EdgeText = QStringLiteral("PCV|||");
    // The edges are set before the turn, so this piece goes in with swapped sizes and still has to
    // come back as 900 x 300 with edge L in the shared row.
    turned.Rotate();
    // These three parts replace the sheet's material with their own. Biały and biały differ only
    // in case and must stay two materials.
    place(one, false, QStringLiteral("Biały"), 100, 100, 2).Material = QStringLiteral("Biały");
    place(one, false, QStringLiteral("biały"), 100, 100, 3).Material = QStringLiteral("biały");
    place(one, false, QStringLiteral("x<y"), 100, 100, 4).Material = QStringLiteral("a&b");
    place(addSheet(sheets, QStringLiteral("MDF"), 1, false), false, QStringLiteral("Front"), 600, 400, 7);

    // The lengths are handed in and not worked out from the sheets. The two values for PCV differ,
    // so the document shows which one is printed: 1.804, the one with the allowance.
    TAccountingTotals totals;
    totals.CutLength = 12.5f;
    totals.EdgeLengthBySides = 1.8f;
    totals.EdgeLengthByKind[QStringLiteral("PCV")] = 1.8;
    totals.EdgeLengthWithAllowanceByKind[QStringLiteral("PCV")] = 1.804;
    HtmlList::TOrderTexts order;
    order.PostalCode = QStringLiteral("00-001");

    const QStringList doc = BuildPreviewPartListDocument(sheets, totals, order, testFooter, 12, false);
    EXPECT_TRUE(
        doc.contains(QStringLiteral("TD {font-family: Arial, Verdana, Helvetica; font-size: 12pt;}")));
    // contains() compares whole lines, so the footer's paragraph, which has a class, does not
    // count here.
    EXPECT_FALSE(doc.contains(QStringLiteral("<P>")));
    const QList<QStringList> rows = dataRows(doc);
    ASSERT_GE(rows.size(), 6);
    // Widest first; the turned piece joins its part in the entered size.
    EXPECT_EQ(rows[0], cells({"1", "Front", "400", "600", "3", "Brak", "MDF", "Brak", "Brak&nbsp;&nbsp;",
                              "Brak&nbsp;&nbsp;"}));
    EXPECT_EQ(rows[1], cells({"2", "Bok", "900", "300", "2", "Brak", "MDF", "L ", "1x PCV&nbsp;&nbsp;",
                              "Nieokreślona&nbsp;&nbsp;"}));
    // Rows 0 to 4 are the five parts, so index 5 is the first total: 3 + 2 + 1 + 1 + 1 = 8.
    EXPECT_EQ(rows[5], cells({"Razem formatek: 8"}));

    // The area table: the gross total with the system's separator, then the
    // net area per material in byte order with "%.6f".
    const qsizetype area = doc.indexOf(QStringLiteral("Powierzchnia formatek"));
    ASSERT_GT(area, 0);
    // MDF is 3 x 0.24 + 2 x 0.27 = 1.26, and the three small parts add 0.01 each, which makes
    // 1.29. Capital letters come before small ones in byte order, so MDF stands between Biały and
    // a&b.
    EXPECT_EQ(doc.mid(area, 25), lines({"Powierzchnia formatek",
                                        "</TD>",
                                        "<TD>",
                                        "1,29 m2 ",
                                        "</TD>",
                                        "</TR>",
                                        "<TR class=\"tr_rekord\">",
                                        "<TD align=\"left\">Biały</TD>",
                                        "<TD>0.010000 m2</TD>",
                                        "</TR>",
                                        "<TR class=\"tr_rekord\">",
                                        "<TD align=\"left\">MDF</TD>",
                                        "<TD>1.260000 m2</TD>",
                                        "</TR>",
                                        "<TR class=\"tr_rekord\">",
                                        "<TD align=\"left\">a&amp;b</TD>",
                                        "<TD>0.010000 m2</TD>",
                                        "</TR>",
                                        "<TR class=\"tr_rekord\">",
                                        "<TD align=\"left\">biały</TD>",
                                        "<TD>0.010000 m2</TD>",
                                        "</TR>",
                                        "</TABLE>",
                                        "<HR>",
                                        "<BR>"}));

    const qsizetype lengths = doc.indexOf(QStringLiteral("Całkowita długość linii cięcia"));
    ASSERT_GT(lengths, 0);
    EXPECT_EQ(doc.mid(lengths, 27), lines({"Całkowita długość linii cięcia",
                                           "</TD>",
                                           "<TD>",
                                           "12.500 mb.",
                                           "</TD>",
                                           "</TR>",
                                           "<TR class=\"tr_rekord\">",
                                           "<TD>",
                                           "Długość okleinowanych krawędzi",
                                           "</TD>",
                                           "<TD>",
                                           "1.800 mb.",
                                           "</TD>",
                                           "</TR>",
                                           "<TR class=\"tr_rekord_header\">",
                                           "<TD>",
                                           "Okleina:",
                                           "</TD>",
                                           "<TD>",
                                           "",
                                           "</TD>",
                                           "</TR>",
                                           "<TR class=\"tr_rekord\">",
                                           "<TD align=\"left\">",
                                           "         PCV",
                                           "</TD>",
                                           "<TD>"}));
    EXPECT_EQ(doc.value(lengths + 27), QStringLiteral("1.804 mb."));
    EXPECT_EQ(doc.mid(doc.size() - 7),
              lines({"</TABLE>", "<HR>", "<P class=\"footer\">",
                     "Lista formatek: 17.12.2026 - Tarnik v.4.0.0.0  (C) T", "</P>", "</BODY>", "</HTML>"}));
}

TEST(PreviewPartListDocument, WithNothingAcceptedShowsZeroTotalsAndNoKindRows) {
    ListaArkuszy sheets;
    place(addSheet(sheets, QStringLiteral("MDF"), 1, false), false, QStringLiteral("A"), 100, 100, 0);
    const QStringList doc = BuildPreviewPartListDocument(sheets, TAccountingTotals{}, HtmlList::TOrderTexts{},
                                                         testFooter, 10, false);
    EXPECT_TRUE(doc.contains(QStringLiteral("Razem formatek: 0")));
    EXPECT_TRUE(doc.contains(QStringLiteral("0 m2 ")));
    // The two matches are the cut length and the edge length.
    EXPECT_EQ(doc.count(QStringLiteral("0.000 mb.")), 2);
    EXPECT_FALSE(doc.contains(QStringLiteral("Okleina:")));
    // A material row holds its whole cell on one line, so a bare opening tag like this would
    // belong to an edge kind.
    EXPECT_FALSE(doc.contains(QStringLiteral("<TD align=\"left\">")));
}

// The program-wide centimetre setting reaches the size columns, as in the
// main window's part list.
TEST(PreviewPartListDocument, SizesFollowTheCentimetreSetting) {
    const LocaleGuard comma(LocaleGuard::comma());
    ListaArkuszy sheets;
    place(addSheet(sheets, QStringLiteral("MDF"), 1), false, QStringLiteral("A"), 400, 605, 1);
    // Both passes use the same sheets, so the flag alone turns 605 into 60,5 and 400 into 40.
    for (const bool cm : {false, true}) {
        SCOPED_TRACE(cm);
        const QStringList doc = BuildPreviewPartListDocument(sheets, TAccountingTotals{},
                                                             HtmlList::TOrderTexts{}, testFooter, 10, cm);
        EXPECT_EQ(doc.contains(QStringLiteral("Długość (cm)")), cm);
        const QList<QStringList> rows = dataRows(doc);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows[0].mid(2, 2), cm ? cells({"60,5", "40"}) : cells({"605", "400"}));
    }
}
