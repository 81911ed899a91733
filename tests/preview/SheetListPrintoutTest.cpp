/*
 * Checks the HTML document that BuildSheetListDocument makes from a list of sheets, the order
 * texts and a footer. The document is a list of lines, so the tests compare whole lines, spaces
 * included, and not fragments of text. The first test fills a list with active and inactive
 * sheets, sets the margins and compares everything after the BODY tag. The second leaves no active
 * sheet and looks for single lines, among them the customer's name from the order.
 */
#include "SheetListPrintout.h"
#include "Class_lista_arkuszy.h"
#include "HtmlListTestSupport.h"
#include "model/LocaleGuard.h"

#include <gtest/gtest.h>

namespace {

// Cuts off the head of the document, so that a test can compare the rest line by line. Without a
// BODY line indexOf gives -1, mid(0) returns the whole document and the comparison fails with all
// of it shown.
QStringList body(const QStringList& doc) {
    const qsizetype from = doc.indexOf(QStringLiteral("<BODY>"));
    return doc.mid(from + 1);
}

// Net sizes are the sheet less its margins: 2800 x 2070 gives 2800 - 20 = 2780 and 2070 - 30 =
// 2040, and the smaller one is expected under "Długość". The numbers in the first column count the
// printed rows, so the third sheet added is row 2.
TEST(SheetListDocument, NumbersActiveSheetsShowsNetSizesAndTotalsTheGrossArea) {
    // The total is expected as "21,963", so the decimal comma must hold for the whole test; the
    // guard is a named local for that reason.
    const LocaleGuard comma(LocaleGuard::comma());
    ListaArkuszy sheets;
    sheets.Add(QStringLiteral("Płyta <18>"), 2800, 2070, 3, 2, QStringLiteral("Biały & szary"), true, false);
    // This inactive sheet must leave no trace: no row, none of its 4 pieces in the count of 3 + 1
    // = 4, and no share in the area.
    sheets.Add(QStringLiteral("Odpad"), 1000, 500, 4, 0, QStringLiteral("Biały"), false, true);
    sheets.Add(QStringLiteral("Dąb"), 2500, 1830, 1, 1, QStringLiteral("Dąb"), true, false);
    sheets.SetMarginsAll(10, 10, 15, 15);
    // Taken after the margins are set and before the document is built, so that a later difference
    // can come from the building alone.
    const ListaArkuszy before = sheets;
    HtmlList::TOrderTexts order;
    // A postal code without any other order text: the expected body starts straight with the
    // table.
    order.PostalCode = QStringLiteral("00-950");

    const QStringList doc = BuildSheetListDocument(sheets, order, testFooter);
    // Gross area: 3 x 2800 x 2070 + 2500 x 1830 = 21 963 000 mm2.
    EXPECT_EQ(body(doc), lines({"<TABLE class=\"tb_rekords\">",
                                "<TR  class=\"tr_rekord_header\">",
                                "<TD>",
                                "Lp.",
                                "</TD>",
                                "<TD>",
                                "Nazwa",
                                "</TD>",
                                "<TD>",
                                "Długość",
                                "</TD>",
                                "<TD>",
                                "Szerokość",
                                "</TD>",
                                "<TD>",
                                "Ilość",
                                "</TD>",
                                "<TD>",
                                "Struktura",
                                "</TD>",
                                "<TD>",
                                "Materiał",
                                "</TD>",
                                "</TR>",
                                "<TR class=\"tr_rekord\">",
                                "<TD>",
                                "1",
                                "</TD>",
                                "<TD>",
                                "Płyta &lt;18&gt;",
                                "</TD>",
                                "<TD>",
                                "2040",
                                "</TD>",
                                "<TD>",
                                "2780",
                                "</TD>",
                                "<TD>",
                                "3",
                                "</TD>",
                                "<TD>",
                                "Wzdłuż",
                                "</TD>",
                                "<TD>",
                                "Biały &amp; szary",
                                "</TD>",
                                "</TR>",
                                "<TR class=\"tr_rekord\">",
                                "<TD>",
                                "2",
                                "</TD>",
                                "<TD>",
                                "Dąb",
                                "</TD>",
                                "<TD>",
                                "1800",
                                "</TD>",
                                "<TD>",
                                "2480",
                                "</TD>",
                                "<TD>",
                                "1",
                                "</TD>",
                                "<TD>",
                                "Wszerz",
                                "</TD>",
                                "<TD>",
                                "Dąb",
                                "</TD>",
                                "</TR>",
                                "<TR class=\"tr_rekord_header\">",
                                "<TD colspan=\"10\">",
                                "Lista arkuszy: 4",
                                "</TD>",
                                "</TR>",
                                "<TR class=\"tr_rekord_header\">",
                                "<TD colspan=\"10\">",
                                "Razem arkuszy: 21,963 m2 ",
                                "</TD>",
                                "</TR>",
                                "</TABLE>",
                                "<HR>",
                                "<P>",
                                "Lista arkuszy: 17.12.2026 - Tarnik4 v.4.0.0.0  (C) T",
                                "</P>",
                                "</BODY>",
                                "</HTML>"}));
    // The style rule lies before the BODY tag, where body() has cut it off, so it is looked up in
    // the whole document.
    EXPECT_TRUE(doc.contains(QStringLiteral("TD {font-family: Arial, Verdana, Helvetica; font-size: 8pt;}")));
    // Building the document must leave the caller's list as it was: the same number of sheets with
    // the same areas.
    EXPECT_EQ(sheets.Sheets.size(), before.Sheets.size());
    for (size_t i = 0; i < sheets.Sheets.size(); ++i)
        EXPECT_EQ(sheets.Sheets[i].Area, before.Sheets[i].Area) << i;
}

TEST(SheetListDocument, NoActiveSheetGivesTheHeaderAndZeroTotals) {
    ListaArkuszy sheets;
    // Two pieces, but inactive, so that a count taken from the quantity alone would give 2 in
    // place of 0.
    sheets.Add(QStringLiteral("A"), 2800, 2070, 2, 0, QString(), false, false);
    HtmlList::TOrderTexts order;
    order.CustomerName = QStringLiteral("Nowak");
    const QStringList doc = BuildSheetListDocument(sheets, order, testFooter);
    // Counts lines equal to the tag of a data row; the header row and the totals rows use another
    // class and do not match.
    EXPECT_EQ(doc.count(QStringLiteral("<TR class=\"tr_rekord\">")), 0);
    EXPECT_TRUE(doc.contains(QStringLiteral("Lista arkuszy: 0")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Razem arkuszy: 0 m2 ")));
    EXPECT_TRUE(doc.contains(QStringLiteral("Nazwa zamawiającego: Nowak<BR>")));
}

} // namespace
