/*
 * Builds three HTML lists from the result sheets: offcuts, parts still missing, and placed parts
 * with their totals. The last two start from placedPieces, which gathers the pieces of the
 * accepted sheets by project part; one subtracts them from the project's demand, the other prints
 * them. Rows are appended to a QStringList in reading order, so the order of the writer calls is
 * the layout of the page.
 */
#include "PreviewLists.h"

#include "AccountingExport.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"

#include <map>

namespace {

using HtmlList::Escape;

QString text(int number) {
    return Escape(TLUM->Translate(number));
}

// The titles go out as they are given, so the caller passes text that is already escaped, as
// text() returns it.
void writeHeaderRow(QStringList& doc, std::initializer_list<QString> titles) {
    HtmlList::OpenHeaderRow(doc);
    for (const QString& title : titles)
        HtmlList::WriteCell(doc, title);
    HtmlList::CloseRow(doc);
}

// The pieces of the active parts of every accepted sheet, once per sheet of
// the pattern, merged per project part.
ListaFormatek placedPieces(const ListaArkuszy& sheets, bool numbered) {
    ListaFormatek pieces;
    for (const arkusz& sheet : sheets.Sheets) {
        if (!sheet.Used || !sheet.PlacedParts) continue;
        // The expansion is repeated for the pattern's Quantity, so a part placed twice on a sheet
        // that is cut 3 times counts 6 pieces after the merge. A quantity of 0 adds nothing.
        for (int32_t n = 0; n < sheet.Quantity; ++n) {
            if (numbered)
                sheet.PlacedParts->ExpandToSinglePartsNumbered(pieces, true);
            else
                sheet.PlacedParts->ExpandToSingleParts(pieces, true);
        }
    }
    pieces.MergeSameSourceId();
    return pieces;
}

// The second sort, by width, sets the main order. The first can show through only among parts of
// equal width, and only as far as Sort keeps their order, so swapping the two lines changes the
// list.
void sortWidestFirst(ListaFormatek& parts) {
    parts.Sort(3, 1);
    parts.Sort(2, 1);
}

} // namespace

QStringList BuildOffcutListDocument(const ListaArkuszy& sheets, int32_t minWidth, int32_t minLength) {
    QStringList doc;
    HtmlList::WriteHead(doc, HtmlList::TStyle::Points8);
    HtmlList::OpenTable(doc);
    writeHeaderRow(doc, {text(46), text(48), text(47), text(49), text(58), text(50)});
    for (const arkusz& sheet : sheets.Sheets) {
        if (!sheet.Used || !sheet.Offcuts) continue;
        // A fresh list for each sheet keeps equal offcuts of different sheets in separate rows.
        // Within one sheet the copies are gathered before the merge, so an offcut that occurs once
        // on a sheet of Quantity 3 is listed with quantity 3.
        ListaFormatek listed;
        for (int32_t n = 0; n < sheet.Quantity; ++n)
            sheet.Offcuts->CopyActiveAtLeast(listed, minWidth, minLength);
        listed.MergeIdentical(false, false);
        for (const formatka& offcut : listed.Parts) {
            HtmlList::OpenDataRow(doc);
            HtmlList::WriteCell(doc, text(244));
            HtmlList::WriteCell(doc, QString::number(offcut.Length));
            HtmlList::WriteCell(doc, QString::number(offcut.Width));
            HtmlList::WriteCell(doc, QString::number(offcut.Quantity));
            HtmlList::WriteCell(doc, Escape(GrainText(offcut)));
            HtmlList::WriteCell(doc, Escape(offcut.Material));
            HtmlList::CloseRow(doc);
        }
    }
    HtmlList::CloseTable(doc);
    HtmlList::WriteEnd(doc);
    return doc;
}

QStringList BuildUnplacedPartsDocument(const ListaArkuszy& sheets, const ListaFormatek& projectParts) {
    const ListaFormatek placed = placedPieces(sheets, true);
    ListaFormatek missing;
    projectParts.CopyActiveTo(missing);
    // Merging has to come before the subtraction below, which takes the full placed quantity from
    // each entry with a matching SourceId. Entries of 3 and 2 pieces with 4 placed become one
    // entry of 5, leaving 1; unmerged they would end at -1 and -2.
    missing.MergeSameSourceId();
    sortWidestFirst(missing);
    // What stays in Quantity is the shortfall: 10 wanted and 7 placed leaves 3, and a part with no
    // placed piece keeps its full quantity.
    for (formatka& part : missing.Parts)
        for (const formatka& piece : placed.Parts)
            if (piece.SourceId == part.SourceId) part.Quantity -= piece.Quantity;
    for (int i = missing.Count() - 1; i >= 0; --i)
        if (missing.Parts[size_t(i)].Quantity == 0) missing.RemovePart(i);

    QStringList doc;
    HtmlList::WriteHead(doc, HtmlList::TStyle::Points8);
    HtmlList::OpenTable(doc);
    // The ten titles stand in the same order as the ten cells written for each part below; a
    // column has to be added or moved in both places.
    writeHeaderRow(doc, {text(57), text(46), text(48), text(47), text(49), text(58), text(50), text(224),
                         text(60) + u' ' + text(48), text(60) + u' ' + text(47)});
    const QString spaces = QStringLiteral("&nbsp;&nbsp;");
    int row = 0;
    for (const formatka& part : missing.Parts) {
        HtmlList::OpenDataRow(doc);
        HtmlList::WriteCell(doc, QString::number(++row));
        HtmlList::WriteCell(doc, Escape(part.Name));
        HtmlList::WriteCell(doc, QString::number(part.NetLength));
        HtmlList::WriteCell(doc, QString::number(part.NetWidth));
        HtmlList::WriteCell(doc, QString::number(part.Quantity));
        HtmlList::WriteCell(doc, Escape(GrainText(part)));
        HtmlList::WriteCell(doc, Escape(part.Material));
        HtmlList::WriteCell(doc, Escape(EdgeBandingText(part)));
        HtmlList::WriteCell(doc, HtmlList::EdgePairText(part, true) + spaces);
        HtmlList::WriteCell(doc, HtmlList::EdgePairText(part, false) + spaces);
        HtmlList::CloseRow(doc);
    }
    // Both totals are taken after the subtraction, so they cover the shortfall and not the whole
    // project.
    HtmlList::WriteTotalsRow(doc, text(225) + QStringLiteral(": ") + QString::number(missing.TotalPieces()));
    HtmlList::WriteTotalsRow(doc, text(226) + QStringLiteral(": ") +
                                      HtmlList::AreaText(missing.ActiveAreaTotal()) + QStringLiteral(" m2 "));
    HtmlList::CloseTable(doc);
    HtmlList::WriteEnd(doc);
    return doc;
}

namespace {

// The per-material rows and the length rows use "." whatever the locale.
QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

void writeTwoCellRow(QStringList& doc, const QString& first, const QString& second) {
    HtmlList::OpenDataRow(doc);
    HtmlList::WriteCell(doc, first);
    HtmlList::WriteCell(doc, second);
    HtmlList::CloseRow(doc);
}

} // namespace

QStringList BuildPreviewPartListDocument(const ListaArkuszy& sheets, const TAccountingTotals& totals,
                                         const HtmlList::TOrderTexts& order, const HtmlList::TFooter& footer,
                                         int fontSize, bool sizesInCm) {
    ListaFormatek parts = placedPieces(sheets, false);
    // Brings the parts back to a rotation count divisible by 4; a count of 0 is left alone. The
    // loop relies on Rotate changing RotationCount. It runs before the sort so that the order fits
    // the sizes as they are printed.
    for (formatka& part : parts.Parts)
        while (part.RotationCount % 4 != 0)
            part.Rotate();
    sortWidestFirst(parts);

    QStringList doc;
    HtmlList::WriteHead(doc, HtmlList::TStyle::Adjustable, fontSize);
    HtmlList::WriteOrderParagraphs(doc, order);

    HtmlList::OpenTable(doc);
    HtmlList::OpenHeaderRow(doc);
    // The columns are fixed here, numbered as the options 1 to 10 of the project's part list,
    // whose rows come from the same WritePartListCell.
    for (int column = 1; column <= 10; ++column)
        WritePartListHeaderCell(doc, column, sizesInCm);
    HtmlList::CloseRow(doc);
    // The comparison sets the order of the material rows further down, and names it holds equal
    // are summed in one row.
    std::map<QString, float, AnsiLess> areaByMaterial;
    int row = 0;
    for (int i = 0; i < parts.Count(); ++i) {
        const formatka& part = parts.Parts[size_t(i)];
        if (!part.Active) continue;
        // Net sizes in mm give m2: 600 x 400 x 5 pieces is 1.2. The conversion to double comes
        // before the multiplication because 2000 x 1000 x 2000 pieces is 4,000,000,000, more than
        // a 32-bit integer holds.
        areaByMaterial[part.Material] +=
            float(double(part.NetWidth) * part.NetLength * part.Quantity / 1000000.0);
        ++row;
        HtmlList::OpenDataRow(doc);
        for (int column = 1; column <= 10; ++column)
            WritePartListCell(doc, column, false, row, i, parts, sizesInCm);
        HtmlList::CloseRow(doc);
    }
    HtmlList::WriteTotalsRow(doc, text(225) + QStringLiteral(": ") + QString::number(parts.TotalPieces()));
    HtmlList::CloseTable(doc);
    doc << QStringLiteral("<BR>");

    HtmlList::OpenTable(doc);
    // This figure comes from ActiveAreaTotal and not from adding up the material rows, which are
    // computed from net sizes.
    writeTwoCellRow(doc, text(226), HtmlList::AreaText(parts.ActiveAreaTotal()) + QStringLiteral(" m2 "));
    for (const auto& [material, area] : areaByMaterial) {
        HtmlList::OpenDataRow(doc);
        doc << QStringLiteral("<TD align=\"left\">") + Escape(material) + QStringLiteral("</TD>");
        doc << QStringLiteral("<TD>") + fixed(area, 6) + QStringLiteral(" m2</TD>");
        HtmlList::CloseRow(doc);
    }
    HtmlList::CloseTable(doc);
    doc << QStringLiteral("<HR>");

    const QString metres = QStringLiteral(" ") + text(188);
    doc << QStringLiteral("<BR>");
    HtmlList::OpenTable(doc);
    writeTwoCellRow(doc, text(275), fixed(totals.CutLength, 3) + metres);
    writeTwoCellRow(doc, text(277), fixed(totals.EdgeLengthBySides, 3) + metres);
    if (!totals.EdgeLengthByKind.empty()) {
        doc << QStringLiteral("<TR class=\"tr_rekord_header\">");
        HtmlList::WriteCell(doc, text(60) + u':');
        HtmlList::WriteCell(doc, QString());
        HtmlList::CloseRow(doc);
        // EdgeLengthByKind decides which kinds are listed and in what order, but its own lengths
        // are not printed. The figure shown is the length with allowance, or 0.000 when that map
        // has no entry for the kind.
        for (const auto& [kind, length] : totals.EdgeLengthByKind) {
            Q_UNUSED(length);
            const auto withAllowance = totals.EdgeLengthWithAllowanceByKind.find(kind);
            const double value =
                withAllowance != totals.EdgeLengthWithAllowanceByKind.end() ? withAllowance->second : 0.0;
            HtmlList::OpenDataRow(doc);
            doc << QStringLiteral("<TD align=\"left\">") << QStringLiteral("         ") + Escape(kind)
                << QStringLiteral("</TD>");
            HtmlList::WriteCell(doc, fixed(value, 3) + metres);
            HtmlList::CloseRow(doc);
        }
    }
    HtmlList::CloseTable(doc);
    // This list names the program by its title rather than its internal name.
    HtmlList::TFooter titled = footer;
    titled.ProgramName = TLUM->Translate(0);
    HtmlList::WriteFooter(doc, HtmlList::TStyle::Adjustable, TLUM->Translate(51), titled);
    HtmlList::WriteEnd(doc);
    return doc;
}
