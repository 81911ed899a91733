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
#include <utility>
#include <vector>

namespace {

constexpr int DesignDotsPerInch = 600;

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
    // The texts of a label show the chosen face and size, never its style.
    canvas.Font.Bold = canvas.Font.Italic = canvas.Font.Underline = canvas.Font.StrikeOut = false;
}

struct TInner {
    int L, T, R, B, IW, IH;
};

// The font sizes of a label, in points: order texts, edge kinds and pattern,
// sizes, name.
struct TFontSizes {
    int F1, F2, F3, F4;
};

TFontSizes fontSizes(int f, double k) {
    return {std::max(0, int((f - 4) * k)), std::max(0, int((f - 2) * k)), int(f * k), int((f + 1) * k)};
}

// One text of a label, as DrawRotatedText puts it.
struct TLabelText {
    QString Text;
    int Size = 1;
    int X = 0, Y = 0, Q = 0, Across = 0, Down = 0;
    bool Padding = false;
    // The edge kinds stand on the lines of the inner frame, the rest inside.
    bool OnFrame = false;
};

// Where the texts of one label go, for one set of font sizes.
class TLabelLayout {
public:
    TLabelLayout(TCanvas& canvas, const TLabelStyle& style, const TInner& in, TFontSizes sizes, int gap)
        : canvas_(canvas), style_(style), in_(in), sizes_(sizes), gap_(gap) {}

    const std::vector<TLabelText>& Texts() const { return texts_; }

    void EdgeKinds(const formatka& piece);
    void Sizes(const formatka& record, bool wide, bool inCm);
    // The order texts stand at the foot of the label, the pattern above them
    // and the name above the pattern, each moved up where the one below needs
    // room: they come in this order.
    void OrderTexts(const formatka& record);
    void Pattern(const arkusz& sheet, int pattern);
    void Name(const formatka& record, bool partNumbers);
    void GrainCaption(const QRect& grainBox);

private:
    int height(int size, const QString& value) {
        setFontSize(canvas_, style_, size);
        return canvas_.TextHeight(value);
    }
    void put(const QString& value, int size, int x, int y, int q, int across, int down, bool padding = false,
             bool onFrame = false) {
        texts_.push_back({value, size, x, y, q, across, down, padding, onFrame});
    }
    // How far texts keep from a frame line that carries an edge kind.
    int frameClearance() { return half(height(sizes_.F2, QStringLiteral("0"))) + gap_; }

    TCanvas& canvas_;
    const TLabelStyle& style_;
    const TInner& in_;
    TFontSizes sizes_;
    int gap_;
    // The top of the texts laid so far from the foot of the label up.
    int textsTop_ = 0;
    std::vector<TLabelText> texts_;
};

void TLabelLayout::EdgeKinds(const formatka& piece) {
    const auto kind = [](const QString& k) { return k.isEmpty() ? text(10) : k; };
    struct Side {
        const char* letter;
        const QString& kind;
        int x, y, q;
    };
    const Side sides[] = {
        {"l", piece.EdgeKindL, in_.L, in_.T + half(in_.IH), 1},
        {"g", piece.EdgeKindG, in_.L + half(in_.IW), in_.T, 0},
        {"p", piece.EdgeKindP, in_.R, in_.T + half(in_.IH), 1},
        {"d", piece.EdgeKindD, in_.L + half(in_.IW), in_.B, 0},
    };
    for (const Side& side : sides)
        if (piece.HasEdge(QString::fromLatin1(side.letter)))
            put(kind(side.kind), sizes_.F2, side.x, side.y, side.q, 0, 0, true, true);
}

void TLabelLayout::Sizes(const formatka& record, bool wide, bool inCm) {
    const auto size = [inCm](int32_t mm) { return NumberForms::General(inCm ? mm * 0.1 : double(mm)); };
    const int32_t larger = wide ? record.Width : record.Length;
    const int32_t smaller = wide ? record.Length : record.Width;
    // Both stand clear of the edge kinds written over the top and left lines.
    const int clearance = frameClearance();
    put(size(larger), sizes_.F3, in_.L + nearest(0.16 * in_.IW),
        std::max(in_.T + nearest(0.03 * in_.IH), in_.T + clearance), 0, 1, 1);
    put(size(smaller), sizes_.F3, std::max(in_.L + nearest(0.028 * in_.IW), in_.L + clearance),
        in_.T + nearest(0.2 * in_.IH), 1, -1, 1);
}

void TLabelLayout::Name(const formatka& record, bool partNumbers) {
    const QString& name = record.Name;
    setFontSize(canvas_, style_, sizes_.F4);
    const TLines lines = splitLines(canvas_, name, nearest(0.9 * in_.IW), int(name.size() / 3));
    const auto numbered = [&](const QString& line) {
        if (!partNumbers) return line;
        const QString number = QString::number(record.PartNumber);
        return line.isEmpty() ? number : number + QStringLiteral(".") + line;
    };
    const int x = in_.L + nearest(0.5 * in_.IW);
    // The (last) line stands above the pattern.
    const int y0 =
        std::min(in_.T + nearest(0.38 * in_.IH), textsTop_ - height(sizes_.F4, lines.First) - gap_);
    if (lines.Two) {
        put(numbered(lines.First), sizes_.F4, x, y0 - height(sizes_.F4, lines.First), 0, 0, 1);
        put(lines.Second, sizes_.F4, x, y0, 0, 0, 1);
    } else {
        put(numbered(lines.First), sizes_.F4, x, y0, 0, 0, 1);
    }
}

void TLabelLayout::Pattern(const arkusz& sheet, int pattern) {
    const QString value = FillText(text(431), {QString::number(pattern), sheet.Name});
    setFontSize(canvas_, style_, sizes_.F2);
    const TLines lines = splitLines(canvas_, value, nearest(0.58 * in_.IW), int(value.size() * 0.45));
    const int x = in_.L + (lines.Two ? nearest(0.5 * in_.IW) : int(0.5 * in_.IW));
    const int th = height(sizes_.F2, lines.First);
    // The lines stand above the order texts: a second line moves them up.
    const int y = std::min(in_.T + nearest(0.58 * in_.IH), textsTop_ - (lines.Two ? 2 : 1) * th - gap_);
    if (lines.Two) {
        put(lines.First, sizes_.F2, x, y, 0, 0, 1);
        put(lines.Second, sizes_.F2, x, y + th, 0, 0, 1);
    } else {
        put(value, sizes_.F2, x, y, 0, 0, 1);
    }
    textsTop_ = y;
}

void TLabelLayout::GrainCaption(const QRect& grainBox) {
    const QString caption = text(432);
    put(caption, sizes_.F2, grainBox.left() + half(grainBox.width()),
        in_.T + (3 * height(sizes_.F2, caption)) / 2, 0, 0, -1);
}

void TLabelLayout::OrderTexts(const formatka& record) {
    std::vector<std::pair<double, QString>> lines;
    const QString& t1 = record.Customer2;
    const QString& t2 = record.Customer1;
    if (!t1.isEmpty() && !t2.isEmpty())
        lines.emplace_back(0.72, FillText(text(433), {t2, t1}));
    else if (!t1.isEmpty() || !t2.isEmpty())
        lines.emplace_back(0.72, FillText(text(434), {t1.isEmpty() ? t2 : t1}));
    const QString& t3 = record.Designer;
    const QString& t4 = record.DesignerNote;
    if (!t3.isEmpty() && !t4.isEmpty())
        lines.emplace_back(0.8, FillText(text(435), {t3, t4}));
    else if (!t3.isEmpty() || !t4.isEmpty())
        lines.emplace_back(0.8, FillText(text(436), {t3.isEmpty() ? t4 : t3}));
    if (!record.OrderNumber.isEmpty()) lines.emplace_back(0.88, FillText(text(437), {record.OrderNumber}));
    textsTop_ = in_.B - frameClearance();
    if (lines.empty()) return;
    // Each line below the one before it, and the last clear of the bottom
    // line's edge kind: a font taller than the spacing moves the lines up.
    const int th = height(sizes_.F1, QStringLiteral("0"));
    std::vector<int> ys;
    for (const auto& line : lines)
        ys.push_back(std::max(in_.T + nearest(line.first * in_.IH), ys.empty() ? in_.T : ys.back() + th));
    const int over = std::max(0, ys.back() + th - (in_.B - frameClearance()));
    for (size_t i = 0; i < lines.size(); ++i)
        put(lines[i].second, sizes_.F1, in_.L + in_.IW / 12, ys[i] - over, 0, 1, 1);
    textsTop_ = ys.front() - over;
}

// The grain symbol: crossed lines for no grain, else lines along the grain
// as the piece lies on the label.
void drawGrain(TCanvas& canvas, const formatka& record, bool wide, int penWidth, const QRect& box) {
    const int gl = box.left(), gt = box.top(), gr = box.left() + box.width(), gb = box.top() + box.height();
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
}

QString shownText(const TLabelText& t) {
    return t.Padding ? QStringLiteral(" ") + t.Text + QStringLiteral(" ") : t.Text;
}

// The point DrawRotatedText writes a text of tw x th at, for its anchor and
// alignment.
QPoint rotatedTextOrigin(int x, int y, int quarterTurns, int across, int down, int tw, int th) {
    const auto shift = [](int align, int measure) {
        return align > 0 ? 0 : align == 0 ? half(measure) : measure;
    };
    const int a = shift(across, tw), d = shift(down, th);
    if (quarterTurns < 0) return QPoint(x, y);
    switch (quarterTurns % 4) {
    case 0:
        return QPoint(x - a, y - d);
    case 1:
        return QPoint(x - d, y + a);
    case 2:
        return QPoint(x + a, y + d);
    default:
        return QPoint(x + d, y - a);
    }
}

// The rectangle a text covers on the canvas, its white background included.
QRect textBox(TCanvas& canvas, const TLabelStyle& style, const TLabelText& t) {
    setFontSize(canvas, style, t.Size);
    const QString shown = shownText(t);
    const int tw = canvas.TextWidth(shown), th = canvas.TextHeight(shown);
    const QPoint p = rotatedTextOrigin(t.X, t.Y, t.Q, t.Across, t.Down, tw, th);
    switch ((t.Q % 4 + 4) % 4) {
    case 0:
        return QRect(p.x(), p.y(), tw, th);
    case 1:
        return QRect(p.x(), p.y() - tw, th, tw);
    case 2:
        return QRect(p.x() - tw, p.y() - th, tw, th);
    default:
        return QRect(p.x() - th, p.y(), th, tw);
    }
}

// True when no two texts meet, none covers the grain symbol, the edge kinds
// stay in the cell and the other texts inside the inner frame.
bool textsFit(const std::vector<TLabelText>& texts, const std::vector<QRect>& boxes, const QRect& cell,
              const QRect& inside, const QRect& grainBox) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!(texts[i].OnFrame ? cell : inside).contains(boxes[i]) || boxes[i].intersects(grainBox))
            return false;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].intersects(boxes[j])) return false;
    }
    return true;
}

// The part of area that does not meet obstacle: of the four sides the
// obstacle can be cut away by, the one that keeps most.
QRect clearOf(const QRect& area, const QRect& obstacle) {
    if (!area.intersects(obstacle)) return area;
    const QRect cuts[] = {
        QRect(QPoint(area.left(), obstacle.bottom() + 1), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), obstacle.top() - 1)),
        QRect(QPoint(obstacle.right() + 1, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(obstacle.left() - 1, area.bottom())),
    };
    QRect best;
    for (const QRect& cut : cuts)
        if (cut.isValid() && qint64(cut.width()) * cut.height() > qint64(best.width()) * best.height())
            best = cut;
    return best;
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
    const QPoint at = rotatedTextOrigin(x, y, quarterTurns, across, down, canvas.TextWidth(shown),
                                        canvas.TextHeight(shown));
    canvas.Brush = {clWhite, bsSolid};
    canvas.TextOutRotated(at.x(), at.y(), shown, quarterTurns * 90);
}

QRect LabelBarcodeArea(const QRect& inner) {
    const int iw = inner.width(), ih = inner.height();
    return QRect(QPoint(inner.left() + nearest(0.12 * iw), inner.top() + nearest(0.34 * ih)),
                 QPoint(inner.left() + iw - nearest(0.06 * iw), inner.top() + nearest(0.68 * ih)));
}

namespace {

// Where the parts of a label lie in its cell, in canvas pixels.
struct TLabelGeometry {
    QRect Cell;
    TInner In;
    // The inner frame, and the part of it clear of its line.
    QRect Inner;
    QRect Inside;
    QRect GrainBox;
    int PenWidth;
};

TLabelGeometry labelGeometry(const QRect& cell) {
    const int x1 = cell.left(), y1 = cell.top(), w = cell.width(), h = cell.height();
    TLabelGeometry g;
    g.Cell = cell;
    g.PenWidth = int(std::ceil((w + h) / 300.0));
    const int m = nearest(0.5 * (0.06 * w + 0.08 * h));
    g.In = {x1 + m, y1 + m, x1 + w - m, y1 + h - m, w - 2 * m, h - 2 * m};
    const TInner& in = g.In;
    g.Inner = QRect(QPoint(in.L, in.T), QPoint(in.R - 1, in.B - 1));
    const int edge = (g.PenWidth + 1) / 2;
    g.Inside = g.Inner.adjusted(edge, edge, -edge, -edge);
    g.GrainBox = QRect(QPoint(in.L + nearest(0.72 * in.IW), in.T + nearest(0.18 * in.IH)),
                       QPoint(in.L + nearest(0.88 * in.IW) - 1, in.T + nearest(0.3 * in.IH) - 1));
    return g;
}

// The texts of the label and the rectangles they cover. The font sizes
// follow the label's size in pixels of the 600-dpi printer the label was
// designed on, so that a label looks alike on every device. Where its texts
// would still meet (a face with tall lines, long names, a large font on a
// small label), all of them are made smaller together.
std::pair<std::vector<TLabelText>, std::vector<QRect>>
fittedTexts(TCanvas& canvas, int dotsPerInch, const formatka& record, const arkusz& sheet, int pattern,
            const TLabelStyle& style, const TLabelGeometry& g, bool barcode) {
    // The long side of the piece lies along the top of the label: a piece
    // longer than wide is described turned, on a copy.
    const bool wide = record.Width > record.Length;
    formatka piece = record;
    if (!wide)
        for (int i = 0; i < 3; ++i)
            piece.Rotate();
    double k = (g.Cell.width() + g.Cell.height()) / 2200.0 * DesignDotsPerInch / std::max(1, dotsPerInch);
    std::vector<TLabelText> texts;
    std::vector<QRect> boxes;
    for (int attempt = 0; attempt < 60; ++attempt, k *= 0.95) {
        const TFontSizes sizes = fontSizes(style.Font.Size, k);
        TLabelLayout layout(canvas, style, g.In, sizes, g.PenWidth);
        layout.EdgeKinds(piece);
        layout.Sizes(record, wide, style.SizesInCm);
        layout.OrderTexts(record);
        if (!barcode) {
            layout.Pattern(sheet, pattern);
            layout.Name(record, style.PartNumbers);
        }
        layout.GrainCaption(g.GrainBox);
        texts = layout.Texts();
        boxes.clear();
        for (const TLabelText& t : texts)
            boxes.push_back(textBox(canvas, style, t));
        if (textsFit(texts, boxes, g.Cell, g.Inside, g.GrainBox) || sizes.F4 <= 1) break;
    }
    return {texts, boxes};
}

// The bars of the part number in the barcode area, cut clear of the grain
// symbol and of every text.
void drawBarcode(QPainter& painter, const formatka& record, int symbology, const TLabelGeometry& g,
                 const std::vector<QRect>& boxes) {
    const int p = g.PenWidth;
    QRect area = clearOf(LabelBarcodeArea(g.Inner), g.GrainBox.adjusted(-p, -p, p, p));
    for (const QRect& box : boxes)
        area = clearOf(area, box.adjusted(-2 * p, -2 * p, 2 * p, 2 * p));
    if (area.width() > 0 && area.height() > 0)
        Barcode::Draw(painter, Barcode::Encode(symbology, QString::number(record.PartNumber)), QRectF(area));
}

} // namespace

void DrawLabel(TReportCanvas& canvas, const formatka& record, const arkusz& sheet, int pattern,
               const QRect& cell, const TLabelStyle& style) {
    const TLabelGeometry g = labelGeometry(cell);
    canvas.Brush = {clWhite, bsClear};
    if (style.CellFrame) {
        canvas.Pen = {clSilver, psSolid, 1};
        canvas.Rectangle(cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height());
    }
    canvas.Pen = {clBlack, psSolid, g.PenWidth};
    canvas.Rectangle(g.In.L, g.In.T, g.In.R, g.In.B);

    const bool barcode = style.Symbology >= 0 && style.Symbology < int(Barcode::Symbologies().size());
    const auto [texts, boxes] =
        fittedTexts(canvas, canvas.Resolution(), record, sheet, pattern, style, g, barcode);
    for (const TLabelText& t : texts) {
        setFontSize(canvas, style, t.Size);
        DrawRotatedText(t.Text, canvas, t.X, t.Y, t.Q, t.Across, t.Down, t.Padding);
    }
    drawGrain(canvas, record, record.Width > record.Length, g.PenWidth, g.GrainBox);
    // The bars come last, into their own area, so that no text covers them.
    if (barcode && canvas.Target().Painter())
        drawBarcode(*canvas.Target().Painter(), record, style.Symbology, g, boxes);
}
