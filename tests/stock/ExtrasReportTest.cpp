/*
 * Compares whole HTML documents from ExtrasReportLines with expected line lists, once with prices
 * and once without. The fixture pins the locale and the decimal separator and builds the constant
 * parts (head, row, footer), so a test spells out only what its items and order texts change. Both
 * sides are joined into one text first, so a moved, missing or extra line fails as surely as a
 * wrong word.
 */
#include "ExtrasReport.h"

#include "Class_dodatki.h"
#include "Class_tlumaczenie.h"
#include "NumberForms.h"
#include "TestEnvironment.h"

#include <QLocale>

namespace {

class ExtrasReportTest : public TestEnvironment {
protected:
    // The expected texts such as "$5.00" and ".5" hold only with US number forms, so both settings
    // are forced. The old default locale is read before it is replaced.
    void SetUp() override {
        TestEnvironment::SetUp();
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        NumberForms::SetDecimalSeparator(QStringLiteral("."));
    }
    // Both settings are process-wide and outlive the fixture; left as they are, they would change
    // the number texts of later tests.
    void TearDown() override {
        NumberForms::SetDecimalSeparator(QString());
        QLocale::setDefault(saved_);
        TestEnvironment::TearDown();
    }

    // Twelve lines. The long style rules are adjacent literals that the compiler joins; a comma
    // between two halves would make an extra line and fail the comparison.
    static QStringList head() {
        return {
            "<HTML>",
            "<HEAD>",
            "<STYLE TYPE=\"text/css\">",
            "BODY {background: #ffffff; color: black; font-family: Arial, Verdana, Helvetica; font-size: "
            "10pt;}",
            "TD {font-family: Arial, Verdana, Helvetica; font-size: 10pt;}",
            "TABLE.tb_rekords {width: 100%; border-width: 1px; border-style: solid; border-color: #000000; "
            "page-break-before:auto; page-break-inside:avoid;}",
            "TR.tr_rekord_header {border-width: 0px; border-style: solid; border-color: #000000; background: "
            "#cccccc;}",
            "TR.tr_rekord {border-width: 1px; border-style: solid; border-color: #000000; background: "
            "#efefef;}",
            "HR {width: 100%; height: 1px; border-style: solid; border-color: #000000; color: #000000;}",
            "</STYLE>",
            "</HEAD>",
            "<BODY>",
        };
    }
    // The lines as one text, so that a failure shows them readably.
    static std::string text(const QStringList& lines) { return lines.join(u'\n').toStdString(); }
    // A cell takes three lines, so seven cells give 2 + 21 = 23. Cells are not escaped here: the
    // caller writes the entities, as in "A &amp;amp; B". An empty cell still adds its empty line.
    static QStringList row(const QStringList& cells) {
        QStringList out{"<TR class=\"tr_rekord\">"};
        for (const QString& cell : cells)
            out << "<TD>" << cell << "</TD>";
        return out << "</TR>";
    }
    // Closes the table too, so the tests must not add that tag. The texts must agree with the
    // Footer set in report().
    static QStringList footer() {
        return {
            "</TABLE>", "<HR>",
            "<P>",      "Lista elementów dodatkowych utworzona: 17.12.2026 - Tarnik v.4.1.0.7  (c) Warsztat",
            "</P>",     "</BODY>",
            "</HTML>"};
    }
    static TExtrasReport report(bool prices) {
        TExtrasReport r;
        r.Prices = prices;
        r.Footer = {QStringLiteral("17.12.2026"), QStringLiteral("Tarnik"), QStringLiteral("4.1.0.7"),
                    QStringLiteral("(c) Warsztat")};
        return r;
    }

    QLocale saved_;
};

// The item at index 1 is left out: the rows are still numbered 1, 2, 3 without a gap, and its
// 100.00 is missing from the total, 10.00 + 20.50 + 0.00 = 30.50.
TEST_F(ExtrasReportTest, WithPricesTheCheckedItemsAreNumberedAndTotalled) {
    ListaDodatkow items;
    items.Add(QStringLiteral("Zawias <clip>"), QStringLiteral("szt."), 5.0f, QStringLiteral("A & B"), 2.0f);
    items.Add(QStringLiteral("Wycofany"), QStringLiteral("szt."), 100.0f, QString(), 1.0f);
    items.Add(QStringLiteral("Okleina"), QStringLiteral("mb."), 41.0f, QStringLiteral("\"ABS\""), 0.5f);
    items.Add(QStringLiteral("Transport"), QStringLiteral("kpl."), 3.0f, QString(), 0.0f);
    TExtrasReport r = report(true);
    // The index is the place in the list, not the printed number, so 1 means "Wycofany".
    r.Printed = [](int index) { return index != 1; };
    r.LogoPath = QStringLiteral("/home/firma/logo.png");
    r.Order = {QStringLiteral("Jan & Syn"),  QStringLiteral("Leśna 2"), QStringLiteral("00-950"),
               QStringLiteral("Radom"),      QStringLiteral("123"),     QStringLiteral("PL1"),
               QStringLiteral("Kuchnia <A>")};

    QStringList expected = head();
    expected << "<P>"
             << "<IMG SRC = \"/home/firma/logo.png\" border=1>"
             << "</P>";
    expected << "<P>"
             << "Nazwa zamawiającego: Jan &amp; Syn<BR>"
             << "Adres: Leśna 2, 00-950 Radom<BR>"
             << "Telefon: 123<BR>"
             << "NIP: PL1<BR>"
             << "</P>";
    expected << "<P>"
             << "Opis: Kuchnia &lt;A&gt;"
             << "</P>";
    expected << "<TABLE class=\"tb_rekords\">"
             << "<TR  class=\"tr_rekord_header\">";
    for (const QString& title : QStringList{"Lp.", "Nazwa", "JM", "Ilość", "Cena", "Wartość netto", "Uwagi"})
        expected << "<TD>" << title << "</TD>";
    expected << "</TR>";
    expected << row({"1", "Zawias &lt;clip&gt;", "szt.", "2", "$5.00", "$10.00", "A &amp; B"});
    // A quantity of 0.5 is written without its leading zero, and 0.5 * 41 gives 20.50. In the next
    // row a zero quantity leaves the cell blank while the value still reads $0.00.
    expected << row({"2", "Okleina", "mb.", ".5", "$41.00", "$20.50", "&quot;ABS&quot;"});
    expected << row({"3", "Transport", "kpl.", "", "$3.00", "$0.00", ""});
    expected << "<TR class=\"tr_rekord_header\">"
             << "<TD colspan=\"10\">" << UserText(517) + " $30.50"
             << "</TD>"
             << "</TR>";
    expected << "<TR class=\"tr_rekord_header\">"
             << "<TD colspan=\"10\">"
             << "</TD>"
             << "</TR>";
    expected << footer();
    EXPECT_EQ(text(ExtrasReportLines(items, r)), text(expected));
}

// The price 12.5 must appear nowhere: no price or value column, and the footer follows the last
// row without a total. The postal code alone adds no paragraph between head and table.
TEST_F(ExtrasReportTest, WithoutPricesFiveColumnsAndAPostalCodeAloneGivesNoCustomer) {
    ListaDodatkow items;
    items.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 12.5f, QString(), 4.0f);
    TExtrasReport r = report(false);
    r.Order.PostalCode = QStringLiteral("26-600");

    QStringList expected = head();
    expected << "<TABLE class=\"tb_rekords\">"
             << "<TR  class=\"tr_rekord_header\">";
    for (const QString& title : QStringList{"Lp.", "Nazwa", "JM", "Ilość", "Uwagi"})
        expected << "<TD>" << title << "</TD>";
    expected << "</TR>";
    expected << row({"1", "Uchwyt", "szt.", "4", ""});
    expected << footer();
    EXPECT_EQ(text(ExtrasReportLines(items, r)), text(expected));
}

} // namespace
