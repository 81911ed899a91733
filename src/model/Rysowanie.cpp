#include "Rysowanie.h"

#include "Canvas.h"
#include "MaterialColours.h"

#include <algorithm>
#include <cstdlib>

void DrawMark(TCanvas& canvas, int x, int y, int kind, int size) {
    const int h = size / 2;
    switch (kind) {
    case 0:
        canvas.Rectangle(x - h, y - h, x + h, y + h);
        break;
    case 1:
        canvas.Ellipse(x - h, y - h, x + h, y + h);
        break;
    case 2:
        canvas.MoveTo(x - h, y - h);
        canvas.LineTo(x + h, y + h);
        canvas.MoveTo(x - h, y + h);
        canvas.LineTo(x + h, y - h);
        break;
    case 3:
        canvas.MoveTo(x - h, y);
        canvas.LineTo(x, y + h);
        canvas.LineTo(x + h, y);
        canvas.LineTo(x, y - h);
        canvas.LineTo(x - h, y);
        break;
    default:
        break;
    }
}

void DrawStyledLine(TCanvas& canvas, int x1, int y1, int x2, int y2, int code, int size, bool withMarks) {
    canvas.MoveTo(x1, y1);
    int style = code / 4;
    const int kind = code % 4;
    if (!withMarks) style = 1;
    switch (style) {
    case 0:
        canvas.Pen.Style = psSolid;
        break;
    case 1:
        canvas.Pen.Style = psDash;
        break;
    case 2:
        canvas.Pen.Style = psDot;
        break;
    case 3:
        canvas.Pen.Style = psDashDot;
        break;
    default:
        break;
    }
    canvas.LineTo(x2, y2);
    canvas.Pen.Style = psSolid;

    const int len = std::abs(x2 - x1) + std::abs(y2 - y1);
    if (!withMarks || len < size) return;
    if (len < 6 * size) {
        DrawMark(canvas, (x1 + x2) / 2, (y1 + y2) / 2, kind, size);
        return;
    }
    const int n = len / (3 * size);
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        DrawMark(canvas, int((x2 - x1) * t + x1), int((y2 - y1) * t + y1), kind, size);
    }
}

namespace {

// One hatch line from (sx, sy) at 45 degrees, its far end pulled back along
// the line onto the rectangle: first the right side, then the bottom, then
// the left.
void hatchLine(TCanvas& canvas, int sx, int sy, int d, int dx, int left, int right, int bottom) {
    int ex = sx + dx * d;
    int ey = sy + d;
    if (ex > right) {
        ey = sy + (right - sx) * dx;
        ex = right;
    }
    if (ey > bottom) {
        ex = sx + (bottom - sy) * dx;
        ey = bottom;
    }
    if (ex < left) {
        ey = sy + (left - sx) * dx;
        ex = left;
    }
    canvas.MoveTo(sx, sy);
    canvas.LineTo(ex, ey);
}

} // namespace

void HatchLines(TCanvas& canvas, int left, int top, int right, int bottom, int direction, bool coarse) {
    const int w = right - left;
    const int h = bottom - top;
    const int d = std::max(w, h);
    const int step = coarse ? 180 : 60;
    const int dx = direction == 1 ? 1 : -1;

    // Along the top edge, from the right corner leftward.
    int k = 0;
    for (;;) {
        const int sx = (direction == 0 && k == 0) ? left : right - k * step;
        hatchLine(canvas, sx, top, d, dx, left, right, bottom);
        if ((k + 1) * step >= w) break;
        ++k;
    }
    // Then down the side the lines come from, continuing the spacing. The
    // spacing can put the last start below the rectangle; clipped from there
    // a line would run outside it, so it is left out.
    const int overshoot = (k + 1) * step - w;
    const int sx = direction == 1 ? left : right;
    for (int j = 0;; ++j) {
        const int sy = top + overshoot + j * step;
        if (sy > bottom) break;
        hatchLine(canvas, sx, sy, d, dx, left, right, bottom);
        if ((j + 1) * step >= h) break;
    }
}

void DrawRotatedText(TCanvas& canvas, const QString& text, int x, int y, int angle) {
    canvas.TextOutRotated(x, y, text, angle);
}

int EdgeKindStyleCode(const QString& kind) {
    const auto found = MaterialColours.find(kind);
    if (found != MaterialColours.end()) return found->second;
    const int code = MaterialColours.size() < 16 ? int(MaterialColours.size()) : std::rand() % 16;
    MaterialColours.emplace(kind, code);
    return code;
}
