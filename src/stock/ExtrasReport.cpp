/*
 * Builds the report as one list of HTML lines, appended from the head down to the footer, so the
 * order of the calls is the order of the page. The Prices flag steers the header row, the item
 * rows and the total alike; they have to agree, or cells would stand under the wrong headings.
 */
#include "ExtrasReport.h"

#include "model/Class_dodatki.h"
#include "model/Class_tlumaczenie.h"
#include "preview/NumberForms.h"

namespace {

// The report's money and quantity forms.
QString money(double value) {
    return NumberForms::Currency(value, 8);
}

void writeHeaderRow(QStringList& doc, bool prices) {
    HtmlList::OpenHeaderRow(doc);
    // Text numbers in column order, matching the cells of writeItemRow: 196 and 197 head the price
    // and the value, so seven columns become five without prices.
    for (const int number : {57, 46, 195, 49, 196, 197, 190}) {
        if (!prices && (number == 196 || number == 197)) continue;
        HtmlList::WriteCell(doc, HtmlList::Escape(UserText(number)));
    }
    HtmlList::CloseRow(doc);
}

void writeItemRow(QStringList& doc, int rowNumber, const Dodatki& item, bool prices) {
    using HtmlList::Escape;
    HtmlList::OpenDataRow(doc);
    HtmlList::WriteCell(doc, QString::number(rowNumber));
    HtmlList::WriteCell(doc, Escape(item.Nazwa));
    HtmlList::WriteCell(doc, Escape(item.Jm));
    HtmlList::WriteCell(doc, NumberForms::TwoDecimalsPattern(item.Ilosc));
    if (prices) {
        HtmlList::WriteCell(doc, Escape(money(item.Cena)));
        HtmlList::WriteCell(doc, Escape(money(item.Value)));
    }
    HtmlList::WriteCell(doc, Escape(item.Uwagi));
    HtmlList::CloseRow(doc);
}

} // namespace

QStringList ExtrasReportLines(const ListaDodatkow& items, const TExtrasReport& report) {
    QStringList doc;
    HtmlList::WriteHead(doc, HtmlList::TStyle::Points10);
    HtmlList::WriteLogo(doc, report.LogoPath);
    HtmlList::WriteOrderParagraphs(doc, report.Order);
    HtmlList::OpenTable(doc);
    writeHeaderRow(doc, report.Prices);

    float total = 0.0f;
    int rowNumber = 0;
    for (int i = 0; i < items.Count(); ++i) {
        // The predicate is tested for being set first, because calling an empty std::function
        // throws.
        if (report.Printed && !report.Printed(i)) continue;
        const Dodatki& item = items.Items[size_t(i)];
        // Counted after the filter, so the numbers have no gaps: with the second of three items
        // left out, the others are 1 and 2.
        writeItemRow(doc, ++rowNumber, item, report.Prices);
        if (report.Prices) total += item.Value;
    }
    if (report.Prices) {
        HtmlList::WriteTotalsRow(doc,
                                 HtmlList::Escape(UserText(517)) + u' ' + HtmlList::Escape(money(total)));
        // An empty row under the total, closed so that the table ends whole.
        doc << QStringLiteral("<TR class=\"tr_rekord_header\">") << QStringLiteral("<TD colspan=\"10\">")
            << QStringLiteral("</TD>") << QStringLiteral("</TR>");
    }
    HtmlList::CloseTable(doc);
    HtmlList::WriteFooter(doc, HtmlList::TStyle::Points10, UserText(211), report.Footer);
    HtmlList::WriteEnd(doc);
    return doc;
}
