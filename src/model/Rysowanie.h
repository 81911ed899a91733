#pragma once

#include <QString>

class TCanvas;

// Drawing primitives shared by the part and sheet drawings, on screen and on
// the printed page. Coordinates are device pixels.

// Sizes of the screen drawing and of the print-out, in device pixels.
struct TDrawingMetrics {
    int EdgeInset; // edge lines lie this far inside the part
    int MarkSize;  // size of the marks on an edge line
    int TextInset; // dimension captions start this far inside the part
};
inline constexpr TDrawingMetrics ScreenMetrics{5, 6, 10};
inline constexpr TDrawingMetrics PrintMetrics{20, 32, 70};

// One mark centred on (x, y): 0 filled square, 1 circle, 2 diagonal cross,
// 3 diamond; other kinds draw nothing.
void DrawMark(TCanvas& canvas, int x, int y, int kind, int size);

// An edge line in the style of an edge-band kind's code (line style code / 4,
// mark kind code % 4). Without marks every line is dashed. Leaves the pen
// style solid.
void DrawStyledLine(TCanvas& canvas, int x1, int y1, int x2, int y2, int code, int size, bool withMarks);

// 45-degree lines inside the rectangle with the current pen: direction 1 runs
// down to the right, direction 0 down to the left; 180 pixels apart when
// coarse, else 60.
void HatchLines(TCanvas& canvas, int left, int top, int right, int bottom, int direction, bool coarse);

// The text at (x, y) turned counter-clockwise by angle degrees; at 90 it reads
// upward from (x, y) with the tops of its letters toward smaller x.
void DrawRotatedText(TCanvas& canvas, const QString& text, int x, int y, int angle);

// The style code of an edge-band kind: the first sixteen kinds drawn get
// 0..15 in the order they first appear, later ones a random code 0..15.
int EdgeKindStyleCode(const QString& kind);
