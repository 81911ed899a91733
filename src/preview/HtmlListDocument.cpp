/*
 * Builds HTML lists by appending lines to a string list, which DocumentBytes encodes for a file
 * and DisplayHtml rewrites for the screen. A document starts with WriteHead and ends with
 * WriteEnd, with logo, order paragraphs, tables and footer between them, and each open call needs
 * its close. DisplayHtml recognises tags by comparing whole lines or their beginnings, so the way
 * the writers split tags into lines is part of the contract. The part-list functions at the end
 * choose the content of a cell by column number and pass it to WriteCell.
 */
#include "HtmlListDocument.h"

#include "Class_dodatki.h"
#include "Class_formatki.h"
#include "Class_tlumaczenie.h"
#include "Codepage.h"
#include "SoftAssert.h"
#include "Utilfunctions.h"

#include <QRegularExpression>

#include <algorithm>

namespace HtmlList {

namespace {

// Shared by OpenTable and DisplayHtml, which finds the start of a table by equality with this very
// line.
const QString kTableOpen = QStringLiteral("<TABLE class=\"tb_rekords\">");

// A text of the language file, as it goes into a document.
QString text(int number) {
    return Escape(TLUM->Translate(number));
}

QString bodyRule(TStyle style) {
    if (style == TStyle::Adjustable)
        return QStringLiteral("BODY {background: #ffffff; color: black; height: 100%; font-family: Arial, "
                              "Verdana, Helvetica; font-size: 10pt;}");
    return QStringLiteral(
        "BODY {background: #ffffff; color: black; font-family: Arial, Verdana, Helvetica; font-size: 10pt;}");
}

QString cellRule(TStyle style, int fontSize) {
    const int points = style == TStyle::Adjustable ? fontSize : style == TStyle::Points8 ? 8 : 10;
    return QStringLiteral("TD {font-family: Arial, Verdana, Helvetica; font-size: ") +
           QString::number(points) + QStringLiteral("pt;}");
}

} // namespace

// One pass over the source, so the "&" of a reference just written is not escaped again: "a<b"
// gives "a&lt;b". Escaping a text twice would show the references themselves. Quotes are replaced
// because WriteLogo puts a text inside an attribute.
QString Escape(const QString& source) {
    QString out;
    out.reserve(source.size());
    for (const QChar c : source) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray DocumentBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += Codepage::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

void WriteHead(QStringList& doc, TStyle style, int fontSize) {
    doc << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
        << QStringLiteral("<STYLE TYPE=\"text/css\">");
    doc << bodyRule(style) << cellRule(style, fontSize);
    doc << QStringLiteral(
        "TABLE.tb_rekords {width: 100%; border-width: 1px; border-style: solid; border-color: "
        "#000000; page-break-before:auto; page-break-inside:avoid;}");
    doc << QStringLiteral(
        "TR.tr_rekord_header {border-width: 0px; border-style: solid; border-color: #000000; "
        "background: #cccccc;}");
    doc << QStringLiteral(
        "TR.tr_rekord {border-width: 1px; border-style: solid; border-color: #000000; background: #efefef;}");
    doc << QStringLiteral(
        "HR {width: 100%; height: 1px; border-style: solid; border-color: #000000; color: #000000;}");
    // WriteFooter uses this class for the same style only, so both calls need the same style
    // value.
    if (style == TStyle::Adjustable)
        doc << QStringLiteral("P.footer {width:80%; position: relative; bottom: 0; left : 10%; text-align: "
                              "center; padding:  0 0; background-color: #cccccc;}");
    doc << QStringLiteral("</STYLE>") << QStringLiteral("</HEAD>") << QStringLiteral("<BODY>");
}

void WriteEnd(QStringList& doc) {
    doc << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

void OpenTable(QStringList& doc) {
    doc << kTableOpen;
}

void CloseTable(QStringList& doc) {
    doc << QStringLiteral("</TABLE>");
}

void OpenHeaderRow(QStringList& doc) {
    doc << QStringLiteral("<TR  class=\"tr_rekord_header\">");
}

void OpenDataRow(QStringList& doc) {
    doc << QStringLiteral("<TR class=\"tr_rekord\">");
}

void CloseRow(QStringList& doc) {
    doc << QStringLiteral("</TR>");
}

// The tag stands on a line of its own because DisplayHtml counts lines that begin with "<TD".
// Unescaped content beginning that way would be counted as another cell.
void WriteCell(QStringList& doc, const QString& content) {
    doc << QStringLiteral("<TD>") << content << QStringLiteral("</TD>");
}

void WriteTotalsRow(QStringList& doc, const QString& totals) {
    // The cell tag must stay alone on its line in exactly this form, or DisplayHtml will not find
    // the colspan and reduce it.
    doc << QStringLiteral("<TR class=\"tr_rekord_header\">") << QStringLiteral("<TD colspan=\"10\">")
        << totals << QStringLiteral("</TD>") << QStringLiteral("</TR>");
}

void WriteLogo(QStringList& doc, const QString& path) {
    if (path.isEmpty()) return;
    doc << QStringLiteral("<P>")
        << QStringLiteral("<IMG SRC = \"") + Escape(path) + QStringLiteral("\" border=1>")
        << QStringLiteral("</P>");
}

void WriteOrderParagraphs(QStringList& doc, const TOrderTexts& order) {
    const bool customer = !order.CustomerName.isEmpty() || !order.Phone.isEmpty() ||
                          !order.Street.isEmpty() || !order.Town.isEmpty() || !order.TaxId.isEmpty();
    const QString colon = QStringLiteral(": ");
    const QString br = QStringLiteral("<BR>");
    // Once one customer text is set, all four lines are written, with their captions, even where a
    // text is empty.
    if (customer) {
        doc << QStringLiteral("<P>");
        doc << text(52) + colon + Escape(order.CustomerName) + br;
        doc << text(53) + colon + Escape(order.Street) + QStringLiteral(", ") + Escape(order.PostalCode) +
                   u' ' + Escape(order.Town) + br;
        doc << text(54) + colon + Escape(order.Phone) + br;
        doc << text(55) + colon + Escape(order.TaxId) + br;
        doc << QStringLiteral("</P>");
    }
    if (!order.Description.isEmpty())
        doc << QStringLiteral("<P>") << text(56) + colon + Escape(order.Description)
            << QStringLiteral("</P>");
}

void WriteFooter(QStringList& doc, TStyle style, const QString& title, const TFooter& footer) {
    doc << QStringLiteral("<HR>");
    doc << (style == TStyle::Adjustable ? QStringLiteral("<P class=\"footer\">") : QStringLiteral("<P>"));
    // Only the title is escaped here; the footer's texts go in as they are given.
    doc << Escape(title) + QStringLiteral(": ") + footer.Date + QStringLiteral(" - ") + footer.ProgramName +
               QStringLiteral(" v.") + footer.FileVersion + QStringLiteral("  ") + footer.Copyright;
    doc << QStringLiteral("</P>");
}

QString CentimetreText(int millimetres) {
    // Fifteen digits hide the binary remainder of the factor 0.1: 3 mm gives 0.3 and not
    // 0.30000000000000004.
    return FormatGeneralNumber(millimetres * 0.1, 15);
}

QString AreaText(double squareMillimetres) {
    // A sheet of 5796000 mm2 gives 5.796, with the separator the number formatting uses.
    return FormatGeneralNumber(squareMillimetres * 0.000001, 8);
}

QString EdgePairText(const formatka& part, bool lengthSides) {
    const QString none = TLUM->Translate(61);
    const QString banded = TrimBlanks(EdgeBandingText(part));
    // This test looks at the whole part: without any banding, both pairs give the same "none"
    // text.
    if (banded.isEmpty() || banded == none) return Escape(none);

    const QString sideA = lengthSides ? QStringLiteral("l") : QStringLiteral("g");
    const QString sideB = lengthSides ? QStringLiteral("p") : QStringLiteral("d");
    const QString& kindA = lengthSides ? part.EdgeKindL : part.EdgeKindG;
    const QString& kindB = lengthSides ? part.EdgeKindP : part.EdgeKindD;
    const bool a = part.HasEdge(sideA);
    const bool b = part.HasEdge(sideB);

    // The part has banding somewhere, but neither side of this pair names a kind, so a general
    // text stands in place of the counts.
    if (TrimBlanks(kindA).isEmpty() && TrimBlanks(kindB).isEmpty()) return Escape(TLUM->Translate(10));
    // Equal kinds are joined, "2x K"; different ones give "1x K, 1x M", and one banded side gives
    // "1x K". When neither side of the pair is banded, the kinds are ignored and the result is
    // empty.
    if (a && b && kindA == kindB) return QStringLiteral("2x ") + Escape(kindA);
    QString out;
    if (a) out += QStringLiteral("1x ") + Escape(kindA);
    if (a && b) out += QStringLiteral(", ");
    if (b) out += QStringLiteral("1x ") + Escape(kindB);
    return out;
}

// Goes through the lines once, counting the cells of each row and keeping the largest count of the
// current table. A spanning cell is held to the rows already closed above it, so a totals row has
// to follow the rows it sums up.
QString DisplayHtml(const QStringList& lines) {
    static const QRegularExpression spanning(QStringLiteral("^<TD colspan=\"(\\d+)\">$"));
    QStringList shown;
    shown.reserve(lines.size());
    int rowCells = 0;
    int widestRow = 0;
    for (const QString& line : lines) {
        if (line == kTableOpen) {
            shown << QStringLiteral("<TABLE class=\"tb_rekords\" width=\"100%\">");
            // The count starts anew with each table, so a wide table does not widen the spans of
            // the next one.
            widestRow = 0;
            continue;
        }
        if (const QRegularExpressionMatch match = spanning.match(line); match.hasMatch()) {
            // After rows of six cells a colspan of 10 becomes 6. With no row before it the span is
            // 1, as 0 would not be a usable width.
            const int span = std::min(match.captured(1).toInt(), std::max(1, widestRow));
            shown << QStringLiteral("<TD colspan=\"%1\">").arg(span);
            // Skips the cell count below, so a totals cell does not influence the widest row.
            continue;
        }
        if (line.startsWith(QStringLiteral("<TR"))) rowCells = 0;
        if (line.startsWith(QStringLiteral("<TD"))) ++rowCells;
        // A row counts only when it closes, when all its cells have been seen.
        if (line == QStringLiteral("</TR>")) widestRow = std::max(widestRow, rowCells);
        shown << line;
    }
    return shown.join(u'\n');
}

} // namespace HtmlList

using HtmlList::Escape;

void WritePartListHeaderCell(QStringList& doc, int column, bool sizesInCm) {
    const QString cm = sizesInCm ? QStringLiteral(" (cm)") : QString();
    auto text = [](int number) { return Escape(TLUM->Translate(number)); };
    QString content;
    switch (column) {
    case 1:
        content = text(57);
        break;
    case 2:
        content = text(46);
        break;
    case 3:
        content = text(48) + cm;
        break;
    case 4:
        content = text(47) + cm;
        break;
    case 5:
        content = text(49);
        break;
    case 6:
        content = text(58);
        break;
    case 7:
        content = text(50);
        break;
    case 8:
        content = text(224);
        break;
    case 9:
        // Captions 48 and 47 are those of columns 3 and 4, so these two columns read as the edges
        // along the length and along the width.
        content = text(60) + u' ' + text(48);
        break;
    case 10:
        content = text(60) + u' ' + text(47);
        break;
    default:
        // Leaves without writing a cell, so an unknown column does not add an empty one to the
        // row.
        return;
    }
    HtmlList::WriteCell(doc, content);
}

void WritePartListCell(QStringList& doc, int column, bool header, int rowNumber, int partIndex,
                       const ListaFormatek& parts, bool sizesInCm) {
    // Comes before the index check, because a header needs no part and can be written for an empty
    // list.
    if (header) {
        WritePartListHeaderCell(doc, column, sizesInCm);
        return;
    }
    // With other numbers turned away here, the default case below can only be column 10.
    if (column < 1 || column > 10) return;
    // An index outside the list writes no cell; the check must stand before the access that
    // follows.
    TN_ASSERT(partIndex >= 0 && partIndex < parts.Count(), return );
    const formatka& part = parts.Parts[size_t(partIndex)];
    // Added after the content has been escaped; escaped along with it, the "&nbsp;" would appear
    // as text.
    const QString spaces = QStringLiteral("&nbsp;&nbsp;");
    auto size = [sizesInCm](int millimetres) {
        return sizesInCm ? HtmlList::CentimetreText(millimetres) : QString::number(millimetres);
    };
    QString content;
    switch (column) {
    case 1:
        content = QString::number(rowNumber);
        break;
    case 2:
        content = Escape(part.Name);
        break;
    case 3:
        content = size(part.Length);
        break;
    case 4:
        content = size(part.Width);
        break;
    case 5:
        content = QString::number(part.Quantity);
        break;
    case 6:
        content = Escape(GrainText(part));
        break;
    case 7:
        content = Escape(part.Material);
        break;
    case 8:
        content = Escape(EdgeBandingText(part));
        break;
    case 9:
        content = HtmlList::EdgePairText(part, true) + spaces;
        break;
    default:
        content = HtmlList::EdgePairText(part, false) + spaces;
        break;
    }
    HtmlList::WriteCell(doc, content);
}
