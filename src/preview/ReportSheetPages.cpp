/*
 * Prints the pages of one cutting pattern: a header, the drawing of the sheet, its information
 * lines, an edge-band legend and a table of the placed parts. PrintSheetPages expects a page
 * already started and fills it from both ends, header at the top and information at the bottom,
 * before the drawing gets the room between them. The information moves to a second page under
 * description kind 1, and the part table goes on that page too, running on to more pages when
 * needed. The legend reads the shared MaterialColours, which must be filled before the first sheet
 * so that the space kept for it is right.
 */
#include "ReportSheetPages.h"

#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_tlumaczenie.h"
#include "MaterialColours.h"
#include "Messages.h"
#include "NumberForms.h"
#include "PrintTable.h"
#include "ReportCanvas.h"
#include "ReportPrintJob.h"
#include "ReportText.h"
#include "Rysowanie.h"
#include "Rysowanie_arkusza.h"

#include <algorithm>

// Twelve stops bound eleven columns, so PartTableHeader and PartTableRow must both give eleven
// cells in the same order. FontsTooLarge relies on the name column being 15 percent wide.
const QList<int> PartTableStops = {0, 3, 18, 25, 33, 38, 45, 60, 70, 80, 90, 100};

namespace {

QString text(int number) {
    return TLUM->Translate(number);
}

QString size(int32_t millimetres, bool sizesInCm) {
    return sizesInCm ? NumberForms::General(millimetres * 0.1) : QString::number(millimetres);
}

QString metres(double millimetres) {
    return NumberForms::General(millimetres * 0.001);
}

// Each line replaced by its pieces at the given width, in order.
QStringList wrapEach(TCanvas& canvas, const QStringList& lines, double width) {
    QStringList out;
    for (const QString& line : lines)
        out << WrapText(canvas, line, width);
    return out;
}

// Prints lines downwards from (x, y), each advancing by its own height;
// returns the y below the last.
int printLines(TCanvas& canvas, const QStringList& lines, int x, int y) {
    for (const QString& line : lines) {
        canvas.TextOut(x, y, line);
        y += canvas.TextHeight(line);
    }
    return y;
}

QString bandedKind(int32_t banded, const QString& kind) {
    // A side may carry a kind name without being banded; its cell then stays empty.
    return banded ? kind : QString();
}

} // namespace

QString SheetHeaderText(const arkusz& sheet, int pattern, const QString& orderDescription, bool sizesInCm) {
    return text(324) + QStringLiteral(": ") + QString::number(pattern) + QStringLiteral(";    ") +
           sheet.Name + QStringLiteral("; ") + text(253) + QStringLiteral(": ") +
           size(sheet.Width, sizesInCm) + QStringLiteral("x") + size(sheet.Length, sizesInCm) +
           QStringLiteral("    ") + text(266) + QStringLiteral(": ") +
           (orderDescription.isEmpty() ? text(61) : orderDescription);
}

QStringList SheetInformationLines(const arkusz& sheet, bool rounding, int roundingStep) {
    const auto rounded = [&](double length) { return RoundLength(length, rounding, roundingStep); };
    EdgeLengthMap lengths;
    float total = 0;
    int32_t pieces = 0;
    // A sheet without placed parts reports zero pieces and zero edge length.
    if (sheet.PlacedParts) {
        total = sheet.PlacedParts->EdgeLengthByMaterial(lengths, 1);
        pieces = sheet.PlacedParts->TotalPieces();
    }
    QStringList terms;
    // Each term is rounded by itself and the total is rounded from the unrounded sum, so they need
    // not add up: with step 100, lengths of 1010 and 1020 mm print as 1.1 and 1.1, their total of
    // 2030 as 2.1.
    for (const auto& [kind, length] : lengths)
        terms << metres(rounded(length)) + QStringLiteral("m (") + kind + QStringLiteral(")");
    return {QStringLiteral(" "),
            text(50) + QStringLiteral(": ") + sheet.Material,
            text(252) + QStringLiteral(": ") + QString::number(sheet.Quantity) + QStringLiteral(" ") +
                text(17),
            text(255) + QStringLiteral(": ") + QString::number(pieces),
            text(256) + QStringLiteral(": ") + terms.join(QStringLiteral(" + ")) + QStringLiteral(" = ") +
                metres(rounded(total)) + QStringLiteral(" m"),
            text(257) + QStringLiteral(": ") + metres(rounded(sheet.CutLength)) + QStringLiteral(" m"),
            QStringLiteral(" ")};
}

QStringList PartTableHeader(bool sizesInCm) {
    const QString cm = sizesInCm ? QStringLiteral(" (cm)") : QString();
    return {text(57), text(46),  text(48) + cm, text(47) + cm, text(49), text(58),
            text(50), text(361), text(362),     text(363),     text(364)};
}

QStringList PartTableRow(const formatka& part, bool sizesInCm) {
    return {QString::number(part.PartNumber),
            part.Name,
            size(part.Length, sizesInCm),
            size(part.Width, sizesInCm),
            QString::number(part.Quantity),
            GrainText(part),
            part.Material,
            bandedKind(part.EdgeL, part.EdgeKindL),
            bandedKind(part.EdgeP, part.EdgeKindP),
            bandedKind(part.EdgeG, part.EdgeKindG),
            bandedKind(part.EdgeD, part.EdgeKindD)};
}

int PrintEdgeKindLegend(TReportCanvas& canvas, int x, int y, int pageWidth) {
    const int a = canvas.TextHeight(QStringLiteral("A"));
    canvas.TextOut(x, y, text(60));
    // The heading and a blank line take two text heights; PrintSheetPages adds the same two when
    // it reserves room.
    y += 2 * a;
    const int top = y;
    const int lineLength = pageWidth / 12;
    const int textOffset = pageWidth / 80 + lineLength;
    const int markStep = pageWidth / 160;
    // For a page width of 4800 the sample line is 400 long, the name starts at 460 and the next
    // column at 980, which leaves 520 for the name and the gap.
    const int columnWidth = pageWidth / 40 + lineLength + textOffset;
    int entry = 0;
    for (const auto& [kind, code] : MaterialColours) {
        DrawStyledLine(canvas, x, y + a / 2, x + lineLength, y + a / 2, code, markStep, true);
        canvas.TextOut(x + textOffset, y, kind);
        y += a;
        // After four entries the position goes back up four rows and one column to the right, so
        // the fifth stands beside the first.
        if (++entry % 4 == 0) {
            y -= 4 * a;
            x += columnWidth;
        }
    }
    // The first column is the tallest: two kinds end two rows below top, six kinds end four rows
    // below.
    return top + a * std::min<int>(4, int(MaterialColours.size()));
}

namespace {

// The part table from y on: header row, then one row per placed part, with
// the header lines and the header row again on every new page.
void printPartTable(TReportCanvas& canvas, const arkusz& sheet, const QStringList& headerLines, int y,
                    const TPageMetrics& page, const TReportSettings& settings, const QString& headerText) {
    const int width = int(page.Width);
    const int th = canvas.TextHeight(headerText);
    // The caller's y includes a gap of more than one text height, and one height of it is taken
    // back here.
    canvas.MoveTo(0, y - th);
    PrintTable(canvas, PartTableHeader(settings.SizesInCm), PartTableStops, width);
    if (!sheet.PlacedParts) return;
    const std::vector<formatka>& parts = sheet.PlacedParts->Parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        int h = 0;
        PrintTable(canvas, PartTableRow(parts[i], settings.SizesInCm), PartTableStops, width, &h);
        // The pen is already below the printed row, and the next row is taken to be as high as
        // this one. With a page height of 6000 and h of 80, a pen at 5930 starts a new page. The
        // last row never does, so no page holds a header without rows.
        if (canvas.PenPos.y() > page.Height - h && i + 1 < parts.size()) {
            canvas.NewPage();
            printLines(canvas, headerLines, 0, 0);
            // The origin carries over to the new page, so the table starts one blank line below
            // the repeated header lines.
            canvas.MoveTo(0, int(headerLines.size() + 1) * th);
            PrintTable(canvas, PartTableHeader(settings.SizesInCm), PartTableStops, width);
        }
    }
}

} // namespace

bool PrintSheetPages(TReportCanvas& canvas, arkusz& sheet, int pattern, const TPageMetrics& page,
                     const TReportSettings& settings, const TOrderFacts& facts, const QString& foot) {
    int left = page.Left;
    int top = page.Top;
    const int right = page.PaperWidth - page.Right;
    int bottom = page.PaperHeight - page.Bottom;
    const double W = page.Width;
    const int D = settings.DescriptionKind;

    // The sheet is the caller's object, not a copy: its colour is changed for the print and set to
    // ColourBtnFace at the end.
    sheet.Colour = arkusz::ColourWhite;
    QStringList information = SheetInformationLines(sheet, settings.Rounding, settings.RoundingStep);
    const QString header = SheetHeaderText(sheet, pattern, facts.OrderDescription, settings.SizesInCm);

    // Header, information and legend are placed in paper coordinates, with the margins contained
    // in left, top and bottom.
    canvas.SetOrigin(0, 0);
    canvas.Font = settings.DescriptionFont;
    const QStringList headerLines = WrapText(canvas, header, W);
    printLines(canvas, headerLines, left, top);
    const int headerHeight = canvas.TextHeight(header);
    // The drawing starts half a text height below the header: two lines of 100 pixels move top by
    // 250.
    top = int(top + 1.5 * headerHeight + double(headerLines.size() - 1) * headerHeight);

    const bool legendWanted = settings.MarkEdgeKinds && !MaterialColours.empty();
    if (D == 0) {
        information = wrapEach(canvas, information, W);
        // The height is added up before anything is printed, so that the block ends exactly at the
        // bottom margin with the foot line last.
        int block = canvas.TextHeight(foot);
        for (const QString& line : information)
            block += canvas.TextHeight(line);
        printLines(canvas, information, left, bottom - block);
        PrintFootLine(canvas, foot, left, int(W), page.PaperHeight - page.Bottom - canvas.TextHeight(foot));
        bottom -= block;
        if (!MaterialColours.empty()) {
            const int a = canvas.TextHeight(QStringLiteral("A"));
            // Room for up to four legend rows plus the two heights of its heading: three kinds at
            // a height of 100 take 500.
            bottom -= a * (std::min<int>(4, int(MaterialColours.size())) + 2);
            if (legendWanted) PrintEdgeKindLegend(canvas, left, bottom, right - left);
        }
    }

    // From here drawing is relative to the corner below the header, while bottom and right stay in
    // paper coordinates and are used as differences.
    canvas.SetOrigin(left, top);
    canvas.MoveTo(0, 0);
    const TColor partColour = settings.DarkenParts ? clSilver : clWhite;
    bottom = int(bottom - 1.5 * canvas.TextHeight(foot));
    canvas.Font = settings.PartFont;
    const bool drawn =
        DrawForPrint(sheet, right - left, bottom - top, canvas, partColour, clWhite, bsClear, settings.Hatch,
                     settings.ShowNames, settings.ShowOffcuts, settings.MarkEdges, settings.MarkEdgeKinds,
                     facts.MinOffcutWidth, facts.MinOffcutLength, settings.WasteSizes, settings.SizesInCm,
                     settings.NumberingOrder != 2);
    // A failed drawing does not stop the sheet: the remaining pages are still printed and the
    // failure is returned at the end.
    if (!drawn) Messages::show({text(528), text(3), Messages::Icon::Warning, Messages::Ok});

    // The foot line, the information and the table are measured and printed in the description
    // font, so it has to replace the part font first.
    canvas.Font = settings.DescriptionFont;
    // Under kind 1 the foot line takes the room kept below the drawing.
    if (D == 1) PrintFootLine(canvas, foot, 0, int(W), bottom - top);

    if (D == 1 || settings.PartTable) {
        canvas.NewPage();
        // The first page's origin lay below the header; here it returns to the margin corner, as
        // the header is printed again from 0.
        canvas.SetOrigin(page.Left, page.Top);
        int y = 0;
        if (D == 1) {
            information = wrapEach(canvas, information, W);
            y = printLines(canvas, headerLines, 0, y);
            if (legendWanted) {
                y += canvas.TextHeight(QStringLiteral("A"));
                y = PrintEdgeKindLegend(canvas, 0, y, right - page.Left);
            }
            y = printLines(canvas, information, 0, y);
            y += 2 * canvas.TextHeight(headerLines.first());
        } else {
            y = printLines(canvas, headerLines, 0, y);
            y = int(y + 1.5 * canvas.TextHeight(headerLines.first()));
        }
        if (settings.PartTable) printPartTable(canvas, sheet, headerLines, y, page, settings, header);
    }

    sheet.Colour = arkusz::ColourBtnFace;
    // The sizes are set to a fixed 8, whatever they were before the print.
    if (sheet.Offcuts) sheet.Offcuts->SetFontSizeAll(8);
    if (sheet.PlacedParts) sheet.PlacedParts->SetFontSizeAll(8);
    return drawn;
}
