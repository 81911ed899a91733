/*
 * Builds the HTML parts list as a QStringList, one entry per line, and compares it with the exact
 * lines expected. The writers only append to the list they are given, so each test calls them in
 * page order: head, tables or paragraphs, end. Two exits from that list are checked as well:
 * DocumentBytes turns it into the bytes of the file, and DisplayHtml makes a changed copy for the
 * screen. Numbers follow the decimal separator in force, which is why tests that print fractions
 * hold a LocaleGuard for their whole run.
 */
#include "HtmlListDocument.h"
#include "Class_formatki.h"
#include "HtmlListTestSupport.h"
#include "model/LocaleGuard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ends every line with CR LF, the last one too, since DocumentBytes does the same. The literals
// are copied byte for byte without a change of encoding, so the expected pages passed here keep to
// ASCII.
QByteArray crlf(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// The rules every style shares, after the BODY and TD rules.
const char* const tableRule = "TABLE.tb_rekords {width: 100%; border-width: 1px; border-style: solid; "
                              "border-color: #000000; page-break-before:auto; page-break-inside:avoid;}";
const char* const headerRule = "TR.tr_rekord_header {border-width: 0px; border-style: solid; border-color: "
                               "#000000; background: #cccccc;}";
const char* const rowRule =
    "TR.tr_rekord {border-width: 1px; border-style: solid; border-color: #000000; background: #efefef;}";
const char* const hrRule =
    "HR {width: 100%; height: 1px; border-style: solid; border-color: #000000; color: #000000;}";

// Writes the end straight after the head, so the result is a page with an empty body. The default
// size of 8 reaches the page only with the Adjustable style; the other two styles keep their own
// cell size.
QByteArray skeleton(HtmlList::TStyle style, int fontSize = 8) {
    QStringList doc;
    HtmlList::WriteHead(doc, style, fontSize);
    HtmlList::WriteEnd(doc);
    return HtmlList::DocumentBytes(doc);
}

TEST(HtmlListSkeleton, AdjustableStyleCarriesTheChosenCellSizeAndTheFooterRule) {
    // The size 12 must show up in the TD rule alone: BODY stays at 10pt. This style also differs
    // from the fixed ones by the height in its BODY rule and by the P.footer rule after HR.
    EXPECT_EQ(skeleton(HtmlList::TStyle::Adjustable, 12),
              crlf({"<HTML>", "<HEAD>", "<STYLE TYPE=\"text/css\">",
                    "BODY {background: #ffffff; color: black; height: 100%; font-family: Arial, Verdana, "
                    "Helvetica; font-size: 10pt;}",
                    "TD {font-family: Arial, Verdana, Helvetica; font-size: 12pt;}", tableRule, headerRule,
                    rowRule, hrRule,
                    "P.footer {width:80%; position: relative; bottom: 0; left : 10%; text-align: center; "
                    "padding:  0 0; background-color: #cccccc;}",
                    "</STYLE>", "</HEAD>", "<BODY>", "</BODY>", "</HTML>"}));
}

TEST(HtmlListSkeleton, EightAndTenPointStylesHaveFixedCellsAndNoFooterRule) {
    const char* const body =
        "BODY {background: #ffffff; color: black; font-family: Arial, Verdana, Helvetica; font-size: 10pt;}";
    // The 20 is passed to show that it is ignored: the TD rule still says 8pt.
    EXPECT_EQ(skeleton(HtmlList::TStyle::Points8, 20),
              crlf({"<HTML>", "<HEAD>", "<STYLE TYPE=\"text/css\">", body,
                    "TD {font-family: Arial, Verdana, Helvetica; font-size: 8pt;}", tableRule, headerRule,
                    rowRule, hrRule, "</STYLE>", "</HEAD>", "<BODY>", "</BODY>", "</HTML>"}));
    // Here the default of 8 is ignored in the same way, and the cells get 10pt.
    EXPECT_EQ(skeleton(HtmlList::TStyle::Points10),
              crlf({"<HTML>", "<HEAD>", "<STYLE TYPE=\"text/css\">", body,
                    "TD {font-family: Arial, Verdana, Helvetica; font-size: 10pt;}", tableRule, headerRule,
                    rowRule, hrRule, "</STYLE>", "</HEAD>", "<BODY>", "</BODY>", "</HTML>"}));
}

TEST(HtmlListSkeleton, LinesAreCodePage1250EachEndedByCrLf) {
    // Each Polish letter becomes one byte, for example ł is B3 and ż is BF, where UTF-8 would need
    // two. The empty string in the middle still counts as a line and leaves a bare CR LF.
    EXPECT_EQ(HtmlList::DocumentBytes({QStringLiteral("Długość"), QString(), QStringLiteral("Wzdłuż")}),
              QByteArray("D\xb3ugo\x9c\xe6\r\n\r\nWzd\xb3u\xbf\r\n"));
    // No lines give no bytes at all, not a single line break.
    EXPECT_EQ(HtmlList::DocumentBytes({}), QByteArray());
}

TEST(HtmlListText, EscapesTheFourMarkupCharactersOnly) {
    // Existing entities are not recognised: "&amp;" comes out as "&amp;amp;", so a text must pass
    // through Escape exactly once. The ampersands that the escaping itself adds are not escaped
    // again, as "<b>" shows. Apostrophes and Polish letters pass unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<b>", "&lt;b&gt;"},   {"A & B", "A &amp; B"},           {"18\" płyta", "18&quot; płyta"},
        {"&amp;", "&amp;amp;"}, {"Dąb 'sonoma'", "Dąb 'sonoma'"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlList::Escape(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(HtmlListRows, HeaderRowHasTwoBlanksTotalsRowOneAndSpansTenColumns) {
    QStringList doc;
    HtmlList::OpenTable(doc);
    HtmlList::OpenHeaderRow(doc);
    HtmlList::WriteCell(doc, QStringLiteral("Lp."));
    HtmlList::CloseRow(doc);
    HtmlList::OpenDataRow(doc);
    HtmlList::WriteCell(doc, QStringLiteral("1"));
    HtmlList::CloseRow(doc);
    // The totals row opens and closes itself, so it must stand between CloseRow and CloseTable
    // without a row opened around it.
    HtmlList::WriteTotalsRow(doc, QStringLiteral("Razem formatek: 3"));
    HtmlList::CloseTable(doc);
    // The comparison is exact down to the blanks: "<TR  class" in the column header row, but a
    // single blank in the totals row, although both use the same class. The span of 10 is fixed
    // and does not follow the one column written here.
    EXPECT_EQ(doc, lines({"<TABLE class=\"tb_rekords\">", "<TR  class=\"tr_rekord_header\">", "<TD>", "Lp.",
                          "</TD>", "</TR>", "<TR class=\"tr_rekord\">", "<TD>", "1", "</TD>", "</TR>",
                          "<TR class=\"tr_rekord_header\">", "<TD colspan=\"10\">", "Razem formatek: 3",
                          "</TD>", "</TR>", "</TABLE>"}));
}

TEST(HtmlListParagraphs, LogoOnlyWithAPathWhichIsEscaped) {
    QStringList doc;
    // Without a path even the enclosing P lines are left out.
    HtmlList::WriteLogo(doc, QString());
    EXPECT_TRUE(doc.isEmpty());
    // The path holds a quotation mark and an ampersand. Unescaped, the quotation mark would end
    // the SRC attribute in the middle of the file name.
    HtmlList::WriteLogo(doc, QStringLiteral("/home/stolarz/logo \"A&B\".jpg"));
    EXPECT_EQ(doc,
              lines({"<P>", "<IMG SRC = \"/home/stolarz/logo &quot;A&amp;B&quot;.jpg\" border=1>", "</P>"}));
}

TEST(HtmlListParagraphs, CustomerParagraphNeedsMoreThanThePostalCode) {
    // The order's fields are filled by position: name, street, postal code, city, phone, NIP,
    // description. Once a name or a phone brings the customer paragraph in, all four of its lines
    // are written, with empty values left blank; that is how "Adres: ,  <BR>" arises from an empty
    // street, postal code and city. The description gets a paragraph of its own, with or without
    // the customer one.
    const struct {
        const char* what;
        HtmlList::TOrderTexts order;
        QStringList expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"postal code only", {{}, {}, QStringLiteral("00-950"), {}, {}, {}, {}}, {}},
        {"name only",
         {QStringLiteral("Kowalski & Syn"), {}, {}, {}, {}, {}, {}},
         lines({"<P>", "Nazwa zamawiającego: Kowalski &amp; Syn<BR>", "Adres: ,  <BR>", "Telefon: <BR>",
                "NIP: <BR>", "</P>"})},
        {"phone only",
         {{}, {}, {}, {}, QStringLiteral("22 123"), {}, {}},
         lines({"<P>", "Nazwa zamawiającego: <BR>", "Adres: ,  <BR>", "Telefon: 22 123<BR>", "NIP: <BR>",
                "</P>"})},
        {"full address and a description",
         {QStringLiteral("Nowak"), QStringLiteral("Leśna 1"), QStringLiteral("00-950"),
          QStringLiteral("Łódź"), QStringLiteral("600"), QStringLiteral("123-45"),
          QStringLiteral("Kuchnia <biała>")},
         lines({"<P>", "Nazwa zamawiającego: Nowak<BR>", "Adres: Leśna 1, 00-950 Łódź<BR>",
                "Telefon: 600<BR>", "NIP: 123-45<BR>", "</P>", "<P>", "Opis: Kuchnia &lt;biała&gt;",
                "</P>"})},
        {"description only",
         {{}, {}, QStringLiteral("00-950"), {}, {}, {}, QStringLiteral("Szafa")},
         lines({"<P>", "Opis: Szafa", "</P>"})},
    };
    // Every case starts with an empty document, because the writer appends.
    for (const auto& c : cases) {
        QStringList doc;
        HtmlList::WriteOrderParagraphs(doc, c.order);
        EXPECT_EQ(doc, c.expected) << c.what;
    }
}

TEST(HtmlListParagraphs, FooterLineNamesTitleDateProgramVersionAndCopyright) {
    const char* const line = "Lista formatek: 17.12.2026 - Tarnik4 v.4.0.0.0  (C) T";
    const struct {
        HtmlList::TStyle style;
        QStringList expected;
    } cases[] = {
        {HtmlList::TStyle::Adjustable, lines({"<HR>", "<P class=\"footer\">", line, "</P>"})},
        {HtmlList::TStyle::Points8, lines({"<HR>", "<P>", line, "</P>"})},
        {HtmlList::TStyle::Points10, lines({"<HR>", "<P>", line, "</P>"})},
    };
    for (const auto& c : cases) {
        QStringList doc;
        HtmlList::WriteFooter(doc, c.style, QStringLiteral("Lista formatek"), testFooter);
        EXPECT_EQ(doc, c.expected) << int(c.style);
    }
}

TEST(HtmlListNumbers, CentimetresAndSquareMetresInTheGeneralForm) {
    // The guard has to outlive all the conversions below it, since the texts depend on the
    // separator at the moment of the call.
    const LocaleGuard comma(LocaleGuard::comma());
    EXPECT_EQ(HtmlList::CentimetreText(605), QStringLiteral("60,5"));
    EXPECT_EQ(HtmlList::CentimetreText(600), QStringLiteral("60"));
    EXPECT_EQ(HtmlList::CentimetreText(1), QStringLiteral("0,1"));
    EXPECT_EQ(HtmlList::AreaText(0), QStringLiteral("0"));
    EXPECT_EQ(HtmlList::AreaText(1234567), QStringLiteral("1,234567"));
    // Areas come in as square millimetres and are divided by a million: 5796000 * 3 = 17388000
    // gives 17,388. At most eight significant digits are kept, so 123,456789123 is rounded to
    // 123,45679, and trailing zeros are not written.
    EXPECT_EQ(HtmlList::AreaText(5796000.0 * 3), QStringLiteral("17,388"));
    EXPECT_EQ(HtmlList::AreaText(123456789.123), QStringLiteral("123,45679"));
    // The general form changes to an exponent at both ends: 0,000005 is too small for plain
    // digits, and the next value would need nine digits before the separator, one more than the
    // eight available.
    EXPECT_EQ(HtmlList::AreaText(5), QStringLiteral("5E-06"));
    EXPECT_EQ(HtmlList::AreaText(1.2345678912e14), QStringLiteral("1,2345679E+08"));

    // Takes over while the comma guard is still alive. The two are destroyed in reverse order at
    // the end of the test.
    const LocaleGuard point(LocaleGuard::point());
    EXPECT_EQ(HtmlList::CentimetreText(605), QStringLiteral("60.5"));
}

// A part with the given edge flags (l, p, g, d) and kinds.
formatka edged(std::array<int, 4> flags, std::array<const char*, 4> kinds) {
    formatka part;
    part.EdgeL = flags[0];
    part.EdgeP = flags[1];
    part.EdgeG = flags[2];
    part.EdgeD = flags[3];
    // Kinds are stored whether or not the side is banded, so a case can give a kind to a side
    // without banding and the other way round.
    part.EdgeKindL = QString::fromUtf8(kinds[0]);
    part.EdgeKindP = QString::fromUtf8(kinds[1]);
    part.EdgeKindG = QString::fromUtf8(kinds[2]);
    part.EdgeKindD = QString::fromUtf8(kinds[3]);
    return part;
}

TEST(HtmlListEdges, LengthAndWidthSideTexts) {
    // The length text reads sides l and p, the width text g and d. The cases fix an order of
    // checks: no banded side on the whole part gives "Brak" twice; otherwise a pair with only
    // blank kinds gives "Nieokreślona", banded or not; otherwise the banded sides are counted.
    // Equal kinds merge into "2x", compared with case, so "PCV" and "pcv" stay apart. A pair with
    // kinds but no banded side ends up empty.
    const struct {
        const char* what;
        formatka part;
        const char* length;
        const char* width;
    } cases[] = {
        {"no side banded", edged({0, 0, 0, 0}, {"PCV", "PCV", "", ""}), "Brak", "Brak"},
        {"blank kinds on l and p, only g banded", edged({0, 0, 1, 0}, {" ", "", "ABS", ""}), "Nieokreślona",
         "1x ABS"},
        {"same kind on both", edged({1, 1, 1, 1}, {"PCV 2mm", "PCV 2mm", "ABS", "ABS"}), "2x PCV 2mm",
         "2x ABS"},
        {"kinds differing in case only", edged({1, 1, 0, 0}, {"PCV", "pcv", "", ""}), "1x PCV, 1x pcv",
         "Nieokreślona"},
        {"only l banded", edged({1, 0, 0, 0}, {"PCV", "PCV", "", ""}), "1x PCV", "Nieokreślona"},
        {"l with an empty kind, p with a kind", edged({1, 1, 0, 0}, {"", "ABS", "", ""}), "1x , 1x ABS",
         "Nieokreślona"},
        {"kind with markup", edged({0, 0, 1, 1}, {"", "", "<biała>", "<biała>"}), "Nieokreślona",
         "2x &lt;biała&gt;"},
        {"neither of the pair banded, kinds set", edged({1, 0, 0, 0}, {"PCV", "", "ABS", "ABS"}), "1x PCV",
         ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlList::EdgePairText(c.part, true), QString::fromUtf8(c.length)) << c.what;
        EXPECT_EQ(HtmlList::EdgePairText(c.part, false), QString::fromUtf8(c.width)) << c.what;
    }
}

// Holds a list with a single part and writes one cell of it at a time. The values are chosen so
// that each column shows something different, with markup characters in the name and the material
// to prove that both are escaped.
class PartListCells : public ::testing::Test {
protected:
    void SetUp() override {
        const int at = parts.AddPart(QStringLiteral("<b>Bok"), 560, 605, 4, 2, true, true, true, false,
                                     QStringLiteral("Dąb & buk"), QStringLiteral("PCV|PCV|ABS|"), 0, 0);
        // The lines below index Parts[0], so the set-up must stop here if the part was not added
        // in that place.
        ASSERT_EQ(at, 0);
        // Kinds and sizes are assigned directly, so the expected cells hold whatever AddPart made
        // of the joined kinds text and the order of the two sizes.
        parts.Parts[0].EdgeKindL = parts.Parts[0].EdgeKindP = QStringLiteral("PCV");
        parts.Parts[0].EdgeKindG = QStringLiteral("ABS");
        parts.Parts[0].EdgeKindD.clear();
        parts.Parts[0].Width = 560;
        parts.Parts[0].Length = 605;
    }

    // Uses a fresh document for each call, so the result is exactly what one cell wrote. The 7 is
    // the running number that column 1 must show; it differs from the index 0, so a mix-up of the
    // two would be seen.
    QStringList cell(int column, bool header, bool cm) const {
        QStringList doc;
        WritePartListCell(doc, column, header, 7, 0, parts, cm);
        return doc;
    }

    ListaFormatek parts;
    // As a member it is in force from before SetUp until the fixture is destroyed, so size cells
    // in centimetres read "60,5" in every test.
    LocaleGuard comma{LocaleGuard::comma()};
};

TEST_F(PartListCells, HeaderAndDataCellOfEveryColumn) {
    // Column 8 writes a letter and a blank for each banded side; D is missing because its flag is
    // false. Columns 9 and 10 add two non-breaking spaces to the text of EdgePairText: l and p
    // share a kind and give "2x PCV", while g alone gives "1x ABS".
    const struct {
        int column;
        const char* header;
        const char* data;
    } cases[] = {
        {1, "Lp.", "7"},
        {2, "Nazwa", "&lt;b&gt;Bok"},
        {3, "Długość", "605"},
        {4, "Szerokość", "560"},
        {5, "Ilość", "4"},
        {6, "Struktura", "Wzdłuż"},
        {7, "Materiał", "Dąb &amp; buk"},
        {8, "Okleinowanie", "L P G "},
        {9, "Okleina Długość", "2x PCV&nbsp;&nbsp;"},
        {10, "Okleina Szerokość", "1x ABS&nbsp;&nbsp;"},
    };
    for (const auto& c : cases) {
        const QString header = QString::fromUtf8(c.header);
        const QString data = QString::fromUtf8(c.data);
        EXPECT_EQ(cell(c.column, true, false),
                  QStringList({QStringLiteral("<TD>"), header, QStringLiteral("</TD>")}))
            << c.column;
        EXPECT_EQ(cell(c.column, false, false),
                  QStringList({QStringLiteral("<TD>"), data, QStringLiteral("</TD>")}))
            << c.column;
        // A header can be written by its own function or through the header flag of the cell
        // function. Both ways must give the same lines.
        QStringList byHeaderWriter;
        WritePartListHeaderCell(byHeaderWriter, c.column, false);
        EXPECT_EQ(byHeaderWriter, cell(c.column, true, false)) << c.column;
    }
}

TEST_F(PartListCells, CentimetreModeChangesOnlyTheTwoSizeColumns) {
    EXPECT_EQ(cell(3, true, true), lines({"<TD>", "Długość (cm)", "</TD>"}));
    EXPECT_EQ(cell(4, true, true), lines({"<TD>", "Szerokość (cm)", "</TD>"}));
    // 605 mm becomes 60,5 and 560 mm becomes 56, without a trailing zero.
    EXPECT_EQ(cell(3, false, true), lines({"<TD>", "60,5", "</TD>"}));
    EXPECT_EQ(cell(4, false, true), lines({"<TD>", "56", "</TD>"}));
    // The remaining columns are compared with their own millimetre output, one data cell and one
    // header cell standing for them.
    EXPECT_EQ(cell(5, false, true), cell(5, false, false));
    EXPECT_EQ(cell(9, true, true), cell(9, true, false));
}

TEST_F(PartListCells, ColumnsOutsideOneToTenWriteNothing) {
    // Not even an empty TD pair may appear for these numbers, on either side of the valid range.
    for (int column : {0, 11, 12, 13, -1})
        for (bool header : {true, false})
            EXPECT_TRUE(cell(column, header, false).isEmpty()) << column << header;
}

TEST(HtmlListDisplay, OnlyTheShownCopyGetsTheTableWidthAndAColspanHeldToTheRow) {
    QStringList doc;
    HtmlList::OpenTable(doc);
    HtmlList::OpenHeaderRow(doc);
    for (const char* title : {"Lp.", "Nazwa", "Ilość"})
        HtmlList::WriteCell(doc, QString::fromUtf8(title));
    HtmlList::CloseRow(doc);
    HtmlList::WriteTotalsRow(doc, QStringLiteral("Razem: 1"));
    HtmlList::CloseTable(doc);
    // A second table without cells in its rows.
    HtmlList::OpenTable(doc);
    HtmlList::OpenHeaderRow(doc);
    HtmlList::CloseRow(doc);
    HtmlList::WriteTotalsRow(doc, QStringLiteral("Razem: 0"));
    HtmlList::CloseTable(doc);
    // Taken before the call, to show that DisplayHtml leaves the caller's lines alone.
    const QStringList saved = doc;

    const QString shown = HtmlList::DisplayHtml(doc);
    EXPECT_EQ(doc, saved);
    EXPECT_EQ(shown.count(QStringLiteral("<TABLE class=\"tb_rekords\" width=\"100%\">")), 2);
    // Each totals row spans the cells of its own table: three titles give 3, and the table without
    // cells gives 1 instead of 0.
    EXPECT_EQ(shown.count(QStringLiteral("<TD colspan=\"3\">")), 1);
    EXPECT_EQ(shown.count(QStringLiteral("<TD colspan=\"1\">")), 1);
    EXPECT_FALSE(shown.contains(QStringLiteral("colspan=\"10\"")));
    // The bytes for the file still carry the span of 10, as the changes belong to the shown text
    // only.
    EXPECT_TRUE(HtmlList::DocumentBytes(doc).contains("<TD colspan=\"10\">"));
}

} // namespace
