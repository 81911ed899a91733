#include "LabelDrawing.h"

#include "Barcode.h"
#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_tlumaczenie.h"
#include "Klasa_bazowa.h"
#include "NumberForms.h"
#include "PrintTarget.h"
#include "ReportCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

int nearest(double value) {
    return int(RoundToDecimals(float(value), 0));
}

int half(int value) {
    return value / 2;
}

QString text(int number) {
    return TLUM->Translate(number);
}

// The text cut into two lines when it is wider than limit: at the first
// blank from the split position on, else right after the split position.
struct TLines {
    QString First;
    QString Second;
    bool Two = false;
};

TLines splitLines(TCanvas& canvas, const QString& value, int limit, int splitAt) {
    TLines lines;
    lines.First = value.trimmed();
    if (canvas.TextWidth(value) <= limit || splitAt < 1 || splitAt >= value.size()) return lines;
    // splitAt counts from 1, as the position of a character.
    const qsizetype blank = value.indexOf(u' ', splitAt - 1);
    if (blank >= 0) {
        lines.First = value.left(blank).trimmed();
        lines.Second = value.mid(blank).trimmed();
    } else {
        lines.First = value.left(splitAt).trimmed();
        lines.Second = value.mid(splitAt).trimmed();
    }
    lines.Two = true;
    return lines;
}

void setFontSize(TCanvas& canvas, const TLabelStyle& style, int size) {
    canvas.Font = style.Font;
    canvas.Font.Size = std::max(1, size);
}

struct TInner {
    int L, T, R, B, IW, IH;
};

void drawEdgeKinds(TCanvas& canvas, const formatka& piece, const TInner& in) {
    const auto kind = [](const QString& k) { return k.isEmpty() ? text(10) : k; };
    struct Side {
        const char* letter;
        const QString& kind;
        int x, y, q;
    };
    const Side sides[] = {
        {"l", piece.EdgeKindL, in.L, in.T + half(in.IH), 1},
        {"g", piece.EdgeKindG, in.L + half(in.IW), in.T, 0},
        {"p", piece.EdgeKindP, in.R, in.T + half(in.IH), 1},
        {"d", piece.EdgeKindD, in.L + half(in.IW), in.B, 0},
    };
    for (const Side& side : sides)
        if (piece.HasEdge(QString::fromLatin1(side.letter)))
            DrawRotatedText(kind(side.kind), canvas, side.x, side.y, side.q, 0, 0, true);
}

void drawSizes(TCanvas& canvas, const formatka& record, bool wide, bool inCm, const TInner& in) {
    const auto size = [inCm](int32_t mm) { return NumberForms::General(inCm ? mm * 0.1 : double(mm)); };
    const int32_t larger = wide ? record.Width : record.Length;
    const int32_t smaller = wide ? record.Length : record.Width;
    DrawRotatedText(size(larger), canvas, in.L + nearest(0.16 * in.IW), in.T + nearest(0.03 * in.IH), 0, 1, 1,
                    false);
    DrawRotatedText(size(smaller), canvas, in.L + nearest(0.028 * in.IW), in.T + nearest(0.2 * in.IH), 1, -1,
                    1, false);
}

void drawName(TCanvas& canvas, const formatka& record, bool partNumbers, const TInner& in) {
    const QString& name = record.Name;
    const TLines lines = splitLines(canvas, name, nearest(0.9 * in.IW), int(name.size() / 3));
    const auto numbered = [&](const QString& line) {
        if (!partNumbers) return line;
        const QString number = QString::number(record.PartNumber);
        return line.isEmpty() ? number : number + QStringLiteral(".") + line;
    };
    const int x = in.L + nearest(0.5 * in.IW);
    const int y0 = in.T + nearest(0.38 * in.IH);
    if (lines.Two) {
        DrawRotatedText(numbered(lines.First), canvas, x, y0 - canvas.TextHeight(lines.First), 0, 0, 1,
                        false);
        DrawRotatedText(lines.Second, canvas, x, y0, 0, 0, 1, false);
    } else {
        DrawRotatedText(numbered(lines.First), canvas, x, y0, 0, 0, 1, false);
    }
}

void drawPattern(TCanvas& canvas, const arkusz& sheet, int pattern, const TInner& in) {
    const QString value = FillText(text(431), {QString::number(pattern), sheet.Name});
    const TLines lines = splitLines(canvas, value, nearest(0.58 * in.IW), int(value.size() * 0.45));
    const int y = in.T + nearest(0.58 * in.IH);
    if (lines.Two) {
        DrawRotatedText(lines.First, canvas, in.L + nearest(0.5 * in.IW), y, 0, 0, 1, false);
        DrawRotatedText(lines.Second, canvas, in.L + nearest(0.5 * in.IW), y + canvas.TextHeight(lines.First),
                        0, 0, 1, false);
    } else {
        DrawRotatedText(value, canvas, in.L + int(0.5 * in.IW), y, 0, 0, 1, false);
    }
}

void drawGrain(TCanvas& canvas, const formatka& record, bool wide, int penWidth, const TInner& in) {
    const int gl = in.L + nearest(0.72 * in.IW), gt = in.T + nearest(0.18 * in.IH);
    const int gr = in.L + nearest(0.88 * in.IW), gb = in.T + nearest(0.3 * in.IH);
    canvas.Pen = {QColorToColor(QColor(128, 128, 128)), psSolid, penWidth};
    const int step = std::max(1, nearest(3.0 * penWidth));
    const auto line = [&](int x1, int y1, int x2, int y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    const int grain = record.Grain;
    if (grain == 0) {
        line(gl, gb, gr, gt);
        line(gl, gt, gr, gb);
    } else if ((grain == 1 && wide) || (grain == 2 && !wide)) {
        for (int y = gt + 2; y < gb - 1; y += step)
            line(gl, y, gr - 1, y);
    } else if ((grain == 2 && wide) || (grain == 1 && !wide)) {
        for (int x = gl + 2; x < gr - 1; x += step)
            line(x, gt, x, gb - 1);
    }
    const QString caption = text(432);
    DrawRotatedText(caption, canvas, gl + half(gr - gl), in.T + (3 * canvas.TextHeight(caption)) / 2, 0, 0,
                    -1, false);
}

void drawOrderTexts(TCanvas& canvas, const formatka& record, const TInner& in) {
    const int x = in.L + in.IW / 12;
    const auto put = [&](double at, const QString& value) {
        DrawRotatedText(value, canvas, x, in.T + nearest(at * in.IH), 0, 1, 1, false);
    };
    const QString& t1 = record.Customer2;
    const QString& t2 = record.Customer1;
    if (!t1.isEmpty() && !t2.isEmpty())
        put(0.72, FillText(text(433), {t2, t1}));
    else if (!t1.isEmpty() || !t2.isEmpty())
        put(0.72, FillText(text(434), {t1.isEmpty() ? t2 : t1}));
    const QString& t3 = record.Designer;
    const QString& t4 = record.DesignerNote;
    if (!t3.isEmpty() && !t4.isEmpty())
        put(0.8, FillText(text(435), {t3, t4}));
    else if (!t3.isEmpty() || !t4.isEmpty())
        put(0.8, FillText(text(436), {t3.isEmpty() ? t4 : t3}));
    if (!record.OrderNumber.isEmpty()) put(0.88, FillText(text(437), {record.OrderNumber}));
}

} // namespace

QString FillText(const QString& pattern, const QStringList& arguments) {
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == u'%' && i + 1 < pattern.size() && pattern.at(i + 1) == u's' &&
            next < arguments.size()) {
            out += arguments.at(next++);
            ++i;
        } else {
            out += pattern.at(i);
        }
    }
    return out;
}

void DrawRotatedText(const QString& value, TCanvas& canvas, int x, int y, int quarterTurns, int across,
                     int down, bool padding) {
    const QString shown = padding ? QStringLiteral(" ") + value + QStringLiteral(" ") : value;
    // The texts of a label show the chosen face and size, never its style.
    canvas.Font.Bold = canvas.Font.Italic = canvas.Font.Underline = canvas.Font.StrikeOut = false;
    const int tw = canvas.TextWidth(shown);
    const int th = canvas.TextHeight(shown);
    const auto shift = [](int align, int measure) {
        return align > 0 ? 0 : align == 0 ? half(measure) : measure;
    };
    const int a = shift(across, tw), d = shift(down, th);
    if (quarterTurns >= 0) switch (quarterTurns % 4) {
        case 0:
            x -= a;
            y -= d;
            break;
        case 1:
            y += a;
            x -= d;
            break;
        case 2:
            x += a;
            y += d;
            break;
        case 3:
            y -= a;
            x += d;
            break;
        }
    canvas.Brush = {clWhite, bsSolid};
    canvas.TextOutRotated(x, y, shown, quarterTurns * 90);
}

QRect LabelBarcodeArea(const QRect& inner) {
    const int iw = inner.width(), ih = inner.height();
    return QRect(QPoint(inner.left() + nearest(0.12 * iw), inner.top() + nearest(0.34 * ih)),
                 QPoint(inner.left() + iw - nearest(0.06 * iw), inner.top() + nearest(0.68 * ih)));
}

void DrawLabel(TReportCanvas& canvas, const formatka& record, const arkusz& sheet, int pattern,
               const QRect& cell, const TLabelStyle& style) {
    const int x1 = cell.left(), y1 = cell.top();
    const int w = cell.width(), h = cell.height();
    const double k = (w + h) / 2200.0;
    const int f = style.Font.Size;
    const int f1 = std::max(0, int((f - 4) * k)), f2 = std::max(0, int((f - 2) * k));
    const int f3 = int(f * k), f4 = int((f + 1) * k);
    const int penWidth = int(std::ceil((w + h) / 300.0));

    canvas.Brush = {clWhite, bsClear};
    if (style.CellFrame) {
        canvas.Pen = {clSilver, psSolid, 1};
        canvas.Rectangle(x1, y1, x1 + w, y1 + h);
    }
    const int m = nearest(0.5 * (0.06 * w + 0.08 * h));
    TInner in{x1 + m, y1 + m, x1 + w - m, y1 + h - m, 0, 0};
    in.IW = in.R - in.L;
    in.IH = in.B - in.T;
    canvas.Pen = {clBlack, psSolid, penWidth};
    canvas.Rectangle(in.L, in.T, in.R, in.B);

    // The long side of the piece lies along the top of the label: a piece
    // longer than wide is described turned, on a copy.
    const bool wide = record.Width > record.Length;
    formatka piece = record;
    if (!wide)
        for (int i = 0; i < 3; ++i)
            piece.Rotate();
    setFontSize(canvas, style, f2);
    drawEdgeKinds(canvas, piece, in);
    setFontSize(canvas, style, f3);
    drawSizes(canvas, record, wide, style.SizesInCm, in);

    const bool barcode = style.Symbology >= 0 && style.Symbology < int(Barcode::Symbologies().size());
    if (!barcode) {
        setFontSize(canvas, style, f4);
        drawName(canvas, record, style.PartNumbers, in);
        setFontSize(canvas, style, f2);
        drawPattern(canvas, sheet, pattern, in);
    }
    setFontSize(canvas, style, f2);
    drawGrain(canvas, record, wide, penWidth, in);
    setFontSize(canvas, style, f1);
    drawOrderTexts(canvas, record, in);

    // The bars come last, into their own area, so that no text covers them.
    if (barcode && canvas.Target().Painter()) {
        QRect area = LabelBarcodeArea(QRect(QPoint(in.L, in.T), QPoint(in.R - 1, in.B - 1)));
        // Large fonts on a fine printer reach further into the label: the
        // bars keep clear of the sizes, the grain caption and the edge kinds.
        setFontSize(canvas, style, f3);
        const int sizesHeight = canvas.TextHeight(QStringLiteral("0"));
        setFontSize(canvas, style, f2);
        const int smallHeight = canvas.TextHeight(QStringLiteral("0"));
        const int gap = 2 * penWidth;
        area.setLeft(std::max(area.left(), in.L + nearest(0.028 * in.IW) + sizesHeight + gap));
        area.setTop(std::max({area.top(), in.T + nearest(0.03 * in.IH) + sizesHeight + gap,
                              in.T + (3 * smallHeight) / 2 + gap}));
        area.setRight(std::min(area.right(), in.R - half(smallHeight) - gap));
        if (area.width() > 0 && area.height() > 0)
            Barcode::Draw(*canvas.Target().Painter(),
                          Barcode::Encode(style.Symbology, QString::number(record.PartNumber)), QRectF(area));
    }
}
