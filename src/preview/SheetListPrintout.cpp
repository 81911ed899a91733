/*
 * Builds the sheet list as lines of HTML, appended to one string list in document order: head,
 * order paragraphs, table, footer, end. Captions come from the translation table through TLUM,
 * which must be set before the call.
 */
#include "SheetListPrintout.h"

#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"

namespace {

QString text(int number) {
    return HtmlList::Escape(TLUM->Translate(number));
}

} // namespace

QStringList BuildSheetListDocument(const ListaArkuszy& sheets, const HtmlList::TOrderTexts& order,
                                   const HtmlList::TFooter& footer) {
    using HtmlList::Escape;
    ListaArkuszy listed = sheets;

    QStringList doc;
    HtmlList::WriteHead(doc, HtmlList::TStyle::Points8);
    HtmlList::WriteOrderParagraphs(doc, order);

    HtmlList::OpenTable(doc);
    HtmlList::OpenHeaderRow(doc);
    // The order of these text numbers fixes the columns. It has to match the seven cells written
    // per sheet below, or captions and values drift apart.
    for (int number : {57, 46, 48, 47, 49, 58, 50})
        HtmlList::WriteCell(doc, text(number));
    HtmlList::CloseRow(doc);

    int row = 0;
    for (const arkusz& sheet : listed.Sheets) {
        if (!sheet.Active) continue;
        HtmlList::OpenDataRow(doc);
        // The number rises only for active sheets, so with the first and third of three sheets
        // active the rows read 1 and 2.
        HtmlList::WriteCell(doc, QString::number(++row));
        HtmlList::WriteCell(doc, Escape(sheet.Name));
        HtmlList::WriteCell(doc, QString::number(sheet.NetLength));
        HtmlList::WriteCell(doc, QString::number(sheet.NetWidth));
        HtmlList::WriteCell(doc, QString::number(sheet.Quantity));
        HtmlList::WriteCell(doc, Escape(GrainText(sheet)));
        HtmlList::WriteCell(doc, Escape(sheet.Material));
        HtmlList::CloseRow(doc);
    }

    HtmlList::WriteTotalsRow(doc, text(227) + QStringLiteral(": ") + QString::number(listed.TotalPieces()));
    HtmlList::WriteTotalsRow(doc, text(228) + QStringLiteral(": ") + HtmlList::AreaText(listed.ActiveArea()) +
                                      QStringLiteral(" m2 "));
    HtmlList::CloseTable(doc);
    HtmlList::WriteFooter(doc, HtmlList::TStyle::Points8, TLUM->Translate(227), footer);
    HtmlList::WriteEnd(doc);
    return doc;
}
