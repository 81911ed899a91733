/*
 * Draws one sheet to scale in two ways, for the screen and for the printed page, both from the
 * background upward: sheet colour, hatched frame, usable area, placed parts, offcuts. Later layers
 * paint over earlier ones, so the order matters. Both ways share the frame drawing and leave the
 * parts to the list functions, to which they pass the scale they worked out. The screen way stores
 * that scale in the sheet; the print way keeps it local, may turn the sheet, and reports whether
 * the placed parts got their texts.
 */
#include "Rysowanie_arkusza.h"

#include "Class_arkusze.h"
#include "Rysowanie.h"
#include "Rysowanie_formatki.h"

#include <algorithm>

namespace {

int toPixel(double v) {
    return static_cast<int>(v);
}

} // namespace

// Sets its own brush and pen before the outline, so a caller must choose the brush again for
// whatever it draws next. The two hatch passes, 1 and 0, together make the crossed pattern.
void DrawHatchedFrame(TCanvas& canvas, int left, int top, int right, int bottom, bool coarse) {
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = clBlack;
    canvas.Polygon({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
    HatchLines(canvas, left, top, right, bottom, 1, coarse);
    HatchLines(canvas, left, top, right, bottom, 0, coarse);
}

void DrawLayout(arkusz& sheet, int targetWidth, int targetHeight, TCanvas& canvas, TColor partColour,
                TColor areaColour, bool showNames, bool showOffcuts, bool markEdges, bool markEdgeKinds,
                bool hatchParts) {
    // The whole target is filled, not just the sheet, so the strip left beside or below the fitted
    // sheet has the sheet colour too. Without a size the function ends after this fill and Scale
    // keeps its former value.
    canvas.Brush.Color = sheet.Colour;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(0, 0, targetWidth, targetHeight);
    if (sheet.Width <= 0 || sheet.Length <= 0) return; // no size, no scale: nothing to draw to scale

    // Fit the side that limits: for a square target that is the longer side.
    int dw, dh;
    // Compares targetWidth / Width with targetHeight / Length by cross-multiplying, in 64 bits so
    // that large sizes cannot overflow. For a target of 800 x 600 and a sheet of 2800 x 2070 this
    // gives 1656000 against 1680000: the width limits, dw is 800, dh is 1656000 / 2800 = 591 and
    // Scale is about 0.2857.
    const qint64 widthLimit = qint64(targetWidth) * sheet.Length;
    const qint64 heightLimit = qint64(targetHeight) * sheet.Width;
    if (widthLimit < heightLimit || (widthLimit == heightLimit && sheet.Width > sheet.Length)) {
        dw = targetWidth;
        dh = int(widthLimit / sheet.Width);
        sheet.Scale = float(targetWidth) / float(sheet.Width);
    } else {
        dh = targetHeight;
        dw = int(heightLimit / sheet.Length);
        sheet.Scale = float(targetHeight) / float(sheet.Length);
    }
    // Read back from the stored float, so the margins use the same rounded scale as the parts
    // drawn below.
    const double s = sheet.Scale;

    canvas.Pen.Color = clBlack;
    DrawHatchedFrame(canvas, 0, 0, dw, dh, false);

    canvas.Brush.Color = areaColour;
    canvas.Brush.Style = bsSolid;
    // The right and bottom margins are taken off the drawn size dw and dh, not off the target,
    // which may be larger than the sheet.
    canvas.Rectangle(toPixel(sheet.MarginL * s), toPixel(sheet.MarginG * s), toPixel(dw - sheet.MarginP * s),
                     toPixel(dh - sheet.MarginD * s));

    if (sheet.PlacedParts)
        DrawAll(*sheet.PlacedParts, canvas, sheet.Scale, partColour, true, showNames, markEdges,
                markEdgeKinds, hatchParts);
    if (showOffcuts && sheet.Offcuts)
        DrawAll(*sheet.Offcuts, canvas, sheet.Scale, areaColour, false, false, false, false, false);
}

// Both comparisons are strict, so a square target or a square sheet is not turned. A target of
// 1000 x 700 turns a sheet 2070 wide and 2800 long.
bool TurnedForPrint(const arkusz& sheet, int targetWidth, int targetHeight) {
    const int sw = sheet.Width, sl = sheet.Length;
    return (targetWidth > targetHeight && sw < sl) || (targetWidth < targetHeight && sw > sl);
}

bool DrawForPrint(const arkusz& sheet, int targetWidth, int targetHeight, TCanvas& canvas, TColor partColour,
                  TColor areaColour, TBrushStyle brushStyle, bool hatchParts, bool showNames,
                  bool showOffcuts, bool markEdges, bool markEdgeKinds, int minOffcutWidth,
                  int minOffcutLength, bool showOffcutSizes, bool sizesInCm, bool showNumbers) {
    canvas.Brush.Color = sheet.Colour;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(0, 0, targetWidth, targetHeight);
    // Nothing was left without text here, so a sheet without a size counts as a success.
    if (sheet.Width <= 0 || sheet.Length <= 0) return true;

    const double dx = targetWidth, dy = targetHeight;
    const double sw = sheet.Width, sl = sheet.Length;
    const bool turned = TurnedForPrint(sheet, targetWidth, targetHeight);
    // When turned, the length is measured against the target's width and the width against its
    // height. For 1000 x 700 and a sheet of 2070 x 2800 that is min(0.357, 0.338) = 0.338;
    // unturned it would be only 0.25.
    const float s = float(turned ? std::min(dx / sl, dy / sw) : std::min(dx / sw, dy / sl));
    const int zero = 0;
    const int drawnWidth = int(RoundToDecimals(float(s * sw), zero));
    const int drawnLength = int(RoundToDecimals(float(s * sl), zero));

    // The frame across the target: the sheet's width runs down the page when
    // it is turned.
    const int across = turned ? drawnLength : drawnWidth;
    const int down = turned ? drawnWidth : drawnLength;
    // Half of the free width goes to the left: with 947 of 1000 pixels used, left is 26. The parts
    // work out this offset again from the scale and the target width, so the two calculations must
    // stay in step.
    const int left = toPixel((dx - across) * 0.5);
    const int top = 0;

    // Each side's trim lies where that side went: turned clockwise, l is at
    // the top, g at the right, p at the bottom and d at the left.
    const double ml = sheet.MarginL * double(s), mp = sheet.MarginP * double(s);
    const double mg = sheet.MarginG * double(s), md = sheet.MarginD * double(s);
    const double areaLeft = left + (turned ? md : ml);
    const double areaTop = top + (turned ? ml : mg);
    const double areaRight = left + across - (turned ? mg : mp);
    const double areaBottom = top + down - (turned ? mp : md);

    canvas.Pen.Color = clBlack;
    DrawHatchedFrame(canvas, left, top, left + across, top + down, true);
    canvas.Brush.Color = areaColour;
    canvas.Brush.Style = bsSolid;
    canvas.Rectangle(toPixel(areaLeft), toPixel(areaTop), toPixel(areaRight), toPixel(areaBottom));

    // Stays true when the sheet has no list of placed parts.
    bool result = true;
    if (sheet.PlacedParts)
        result = DrawAllForPrint(*sheet.PlacedParts, canvas, s, partColour, brushStyle, hatchParts, sheet,
                                 targetWidth, true, showNames, markEdges, markEdgeKinds, turned, -1, -1,
                                 false, sizesInCm, showNumbers);
    canvas.Brush.Color = areaColour;
    // Offcuts are asked for their labels even when showNames is off, and showOffcutSizes decides
    // about their dimensions. Their result is dropped, so an offcut too small for text does not
    // turn the answer to false.
    if (showOffcuts && sheet.Offcuts)
        DrawAllForPrint(*sheet.Offcuts, canvas, s, areaColour, bsClear, false, sheet, targetWidth,
                        showOffcutSizes, true, false, false, turned, minOffcutWidth, minOffcutLength, true,
                        sizesInCm, showNumbers);
    return result;
}
