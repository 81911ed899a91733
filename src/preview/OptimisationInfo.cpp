/*
 * Builds the text lines that describe an optimisation result: the facts of one sheet, the totals
 * of a run, and the piece under the pointer. Lengths and areas come in millimetres and are shown
 * partly in metres, through the number forms shared with the print-outs. The small helpers write
 * the parts that several lists have in common, so a label or unit changed there changes in each of
 * them. The lists are returned in display order; PointerInfo also updates the area of the piece it
 * describes.
 */
#include "OptimisationInfo.h"

#include "Class_arkusze.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "NumberForms.h"

namespace OptimisationInfo {

namespace {

const QString kColon = QStringLiteral(": ");

// "text n: " as the memo lines begin.
QString label(int number) {
    return UserText(number) + kColon;
}

QString pieces(int32_t count) {
    return QString::number(count) + u' ' + UserText(17);
}

// One square metre is 1,000,000 square millimetres: 5880000 gives 5.88, written with the separator
// in use.
QString squareMetres(double squareMillimetres) {
    return NumberForms::General(squareMillimetres * 0.000001);
}

// The call fills the map of lengths per kind and returns the total of the line. A length of 12500
// mm appears as 12.5 m; without any kinds the list before the equals sign is empty.
QString edgeLine(ListaArkuszy& sheets) {
    EdgeLengthMap lengths;
    const float total = sheets.EdgeLengthByMaterial(lengths);
    QStringList perKind;
    for (const auto& [kind, length] : lengths)
        perKind << NumberForms::General(double(length) * 0.001) + QStringLiteral("m (") + kind + u')';
    return label(277) + perKind.join(QStringLiteral(" + ")) + QStringLiteral(" = ") +
           NumberForms::General(double(total) * 0.001) + QStringLiteral(" m");
}

// RemoveZeroRows changes the list it is called on, so it works on a copy and the caller's sheets
// keep their rows. The lines are numbered from 1 in the order of the remaining rows.
QStringList sheetTypes(const ListaArkuszy& sheets) {
    ListaArkuszy types;
    sheets.CopyTo(types);
    types.RemoveZeroRows(false, false, false);
    QStringList out;
    int i = 0;
    for (const arkusz& sheet : types.Sheets)
        out << QString::number(++i) + QStringLiteral(". ") + sheet.Name + QStringLiteral(", ") +
                   QString::number(sheet.Width) + u'x' + QString::number(sheet.Length) +
                   QStringLiteral(", ") + sheet.Material + QStringLiteral(", ") + GrainText(sheet) +
                   QStringLiteral(", ") + UserText(49) + u' ' + QString::number(sheet.Quantity);
    return out;
}

// Area and perimeter lines of a piece; the area is stored as shown.
void appendAreaLines(QStringList& out, formatka& piece) {
    // A piece of 600 x 400 mm gets the area 240000 and the line shows 0.24 m2.
    const int32_t area = piece.Width * piece.Length;
    piece.Area = area;
    // The conversion to a whole number cuts off any fraction of a millimetre; it does not round.
    out << label(302) + squareMetres(area) + QStringLiteral(" m2");
    out << label(303) + QString::number(int64_t(piece.Perimeter)) + QStringLiteral(" mm");
}

QString grossLine(const formatka& piece) {
    return label(253) + QString::number(piece.Width) + QStringLiteral(" mm x ") +
           QString::number(piece.Length) + QStringLiteral(" mm");
}

} // namespace

QStringList SheetFacts(arkusz& sheet) {
    const int32_t w = sheet.NetWidth;
    const int32_t l = sheet.NetLength;
    const double netArea = double(w * l);
    // A sheet without a list of placed parts counts as empty: area 0 and no pieces.
    const float placed = sheet.PlacedParts ? sheet.PlacedParts->ActiveArea() : 0.0f;
    const int32_t placedPieces = sheet.PlacedParts ? sheet.PlacedParts->TotalPieces() : 0;
    // A sheet without a usable area has nothing left unused.
    const double unused = netArea > 0 ? (netArea - double(placed)) * 100.0 / netArea : 0.0;
    return {
        label(252) + pieces(sheet.Quantity),
        label(297) + sheet.Name,
        label(253) + QString::number(sheet.Width) + QStringLiteral(" x ") + QString::number(sheet.Length) +
            QStringLiteral(" mm"),
        label(254) + QString::number(w) + QStringLiteral(" x ") + QString::number(l) + QStringLiteral(" mm"),
        label(58) + GrainText(sheet),
        label(50) + sheet.Material,
        label(298) + squareMetres(netArea) + QStringLiteral(" m2"),
        label(299) + squareMetres(double(placed)) + QStringLiteral(" m2  (") + label(300) +
            QString::number(placedPieces) + u')',
        label(257) + NumberForms::General(sheet.CutLength * 0.001) + QStringLiteral(" m"),
        label(258) + NumberForms::TwoDecimalsPattern(unused) + u'%',
    };
}

QStringList RunTotals(ListaArkuszy& sheets, int patternCount) {
    // These two words select what CountPlacedPieces counts. They are keys, not display texts, so
    // they must not be translated.
    const QString kind = QStringLiteral("formatki");
    const QString offcuts = QStringLiteral("odpady");
    QStringList out{
        label(294) + QString::number(patternCount),
        label(269) + pieces(sheets.UsedSheetCount()) + QStringLiteral(" (") +
            squareMetres(sheets.UsedSheetsArea()) + QStringLiteral(" m2)"),
        label(295) + pieces(sheets.CountPlacedPieces(kind)) + QStringLiteral(" (") +
            squareMetres(sheets.PlacedPartsArea()) + QStringLiteral(" m2)"),
        // With no accepted sheet the efficiency has nothing to relate to and
        // reads 0.
        label(259) + pieces(sheets.CountPlacedPieces(offcuts)) + QStringLiteral(" (") +
            squareMetres(sheets.OffcutArea()) + QStringLiteral(" m2) / ") + label(296) +
            NumberForms::General(sheets.UsagePercent(), 3) + u'%',
        edgeLine(sheets),
        UserText(518),
    };
    // The sheet types follow the last fixed line, which serves as their heading.
    out << sheetTypes(sheets);
    return out;
}

int32_t UnplacedPieces(const ListaFormatek& projectParts, const ListaArkuszy& sheets) {
    // With 120 pieces in the project and 115 placed, 5 are left. The result isn't held at 0, so
    // more placed than listed pieces give a negative number.
    return projectParts.TotalPieces() - sheets.CountPlacedPieces(QStringLiteral("formatki"));
}

// Looks for a placed part first and for an offcut only when no part is hit. A point on neither
// gives an empty list, as does a sheet without both lists.
QStringList PointerInfo(arkusz& sheet, int32_t x, int32_t y) {
    QStringList out;
    if (const int32_t at = sheet.PlacedParts ? sheet.PartAt(x, y) : -1; at >= 0) {
        // Taken by reference, not as a copy, because appendAreaLines stores the area in the piece
        // itself.
        formatka& part = sheet.PlacedParts->Parts[size_t(at)];
        out << label(301) + part.Name << grossLine(part);
        out << label(254) + QString::number(part.NetWidth) + QStringLiteral(" mm x ") +
                   QString::number(part.NetLength) + QStringLiteral(" mm");
        appendAreaLines(out, part);
        out << label(58) + GrainText(part);
        // The order of this table fixes the edge numbers shown: l is 1, g is 2, p is 3 and d is 4.
        // The kinds are references into the part, which outlives the loop.
        const struct {
            const char* side;
            const QString& kind;
        } sides[] = {
            {"l", part.EdgeKindL}, {"g", part.EdgeKindG}, {"p", part.EdgeKindP}, {"d", part.EdgeKindD}};
        int number = 0;
        for (const auto& side : sides) {
            // Counted for sides without an edge too, so a part with an edge on p alone shows
            // number 3, not 1.
            ++number;
            if (part.HasEdge(QString::fromLatin1(side.side)))
                out << UserText(60) + u' ' + QString::number(number) + kColon + side.kind;
        }
        return out;
    }
    if (const int32_t at = sheet.Offcuts ? sheet.OffcutAt(x, y) : -1; at >= 0) {
        formatka& offcut = sheet.Offcuts->Parts[size_t(at)];
        // The number shown is the position in the offcut list plus 1, so the first offcut reads 1.
        out << label(301) + UserText(244) + u' ' + QString::number(at + 1) + u' ' + UserText(408) + u' ' +
                   offcut.Name;
        out << grossLine(offcut);
        appendAreaLines(out, offcut);
    }
    return out;
}

} // namespace OptimisationInfo
