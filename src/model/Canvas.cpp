/*
 * Carries out the drawing rules of TCanvas on a QPainter. Callers set Pen, Brush and Font as plain
 * fields, and the drawing methods translate them into painter state just before painting, so a
 * change takes effect at the next call. Line and text output also move PenPos, from which the next
 * LineTo starts.
 */
#include "Canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <cstdlib>

namespace {

// The system colours that records and settings use, by their index.
QPalette::ColorRole systemColourRole(int index) {
    switch (index) {
    case 5: // window
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 15: // button face
        return QPalette::Button;
    case 18: // button text
        return QPalette::ButtonText;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlight text
        return QPalette::HighlightedText;
    default:
        return QPalette::Window;
    }
}

QFont qtFont(const TCanvasFont& font) {
    QFont f(font.Name);
    // Qt accepts only point sizes above zero, so zero and negative sizes become 1.
    f.setPointSize(font.Size > 0 ? font.Size : 1);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    return f;
}

} // namespace

QColor ColorToQColor(TColor colour) {
    const auto value = static_cast<std::uint32_t>(colour);
    // The top bit marks a system colour, with its index in the low byte: 0x8000000F gives index
    // 15, the button face. The palette is asked on each call, so a changed theme is followed.
    if (value & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        return palette.color(QPalette::Active, systemColourRole(int(value & 0xFFu)));
    }
    // Red sits in the lowest byte: 0x008000 splits into red 0, green 128, blue 0.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

// Packs red lowest, so pure red becomes 0x0000FF. Alpha is dropped, and a system colour that went
// through ColorToQColor comes back as a fixed colour.
TColor QColorToColor(const QColor& colour) {
    return TColor(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y) {
    PenPos = QPoint(x, y);
}

TPainterCanvas::TPainterCanvas(QPainter& painter) : painter_(painter) {}

void TPainterCanvas::applyPen() {
    if (Pen.Style == psClear) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ColorToQColor(Pen.Color));
    pen.setWidth(Pen.Width > 1 ? Pen.Width : 0); // 0: one device pixel whatever the transform
    switch (Pen.Style) {
    case psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case psDot:
        pen.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    // Qt's default square cap would lengthen a wide line by half its width at both ends, and its
    // default bevel join would cut off the corners of outlines.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
}

void TPainterCanvas::applyBrush() {
    if (Brush.Style == bsClear)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(ColorToQColor(Brush.Color));
}

void TPainterCanvas::applyFont() {
    painter_.setFont(qtFont(Font));
}

void TPainterCanvas::FillRect(int left, int top, int right, int bottom) {
    if (Brush.Style == bsClear || right <= left || bottom <= top) return;
    // Both corner points of a QRect are inclusive, hence the minus one: left 10 and right 20 paint
    // the ten columns 10 to 19.
    painter_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ColorToQColor(Brush.Color));
}

void TPainterCanvas::Rectangle(int left, int top, int right, int bottom) {
    // Corners may come in either order; they are sorted here because FillRect paints nothing when
    // right is not beyond left.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    FillRect(left, top, right, bottom);
    if (Pen.Style == psClear) return;
    applyPen();
    // The inside is already filled, and a brush left on the painter by an earlier call would paint
    // over it.
    painter_.setBrush(Qt::NoBrush);
    // A one-pixel outline of a QRect of size (w, h) covers w + 1 columns, so
    // the rectangle one smaller lands on left..right-1.
    painter_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TPainterCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return;
    applyPen();
    applyBrush();
    // Fill and outline come from one call here. The size is one smaller for the same reason as in
    // Rectangle.
    painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TPainterCanvas::LineTo(int x, int y) {
    const QPoint from = PenPos;
    // The position moves before the checks, so a clear pen still advances it.
    PenPos = QPoint(x, y);
    if (Pen.Style == psClear || from == PenPos) return;
    applyPen();
    // Qt's one-pixel lines leave their last point unpainted, as the drawing
    // code expects.
    painter_.drawLine(from, PenPos);
}

void TPainterCanvas::Polygon(const QList<QPoint>& points) {
    if (points.size() < 2) return;
    applyPen();
    applyBrush();
    // drawPolygon joins the last point to the first by itself. PenPos is not touched.
    painter_.drawPolygon(points.constData(), int(points.size()));
}

// Needs applyFont first, since it measures with the painter's current font. It leaves the font
// colour as the painter's pen, which is why outlines set their own pen again.
void TPainterCanvas::drawTextCell(int x, int y, const QString& text) {
    const QFontMetrics metrics(painter_.font(), painter_.device());
    if (Brush.Style != bsClear)
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                          ColorToQColor(Brush.Color));
    painter_.setPen(ColorToQColor(Font.Color));
    // Qt places text by its baseline, so the ascent is added to bring the top of the cell to y.
    painter_.drawText(QPoint(x, y + metrics.ascent()), text);
}

void TPainterCanvas::TextOut(int x, int y, const QString& text) {
    applyFont();
    drawTextCell(x, y, text);
    PenPos = QPoint(x + TextWidth(text), y);
}

void TPainterCanvas::TextOutRotated(int x, int y, const QString& text, int angle) {
    applyFont();
    // The shift and turn are confined to this one text; without the restore later drawing would be
    // rotated too.
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-angle); // the painter turns clockwise on a y-down device
    // The origin now lies at (x, y), so the cell starts at 0, 0.
    drawTextCell(0, 0, text);
    painter_.restore();
    PenPos = QPoint(x + TextWidth(text), y);
}

// Measures with Font itself rather than the painter's font, so the result is right even before
// anything has been drawn with it.
int TPainterCanvas::TextWidth(const QString& text) {
    return QFontMetrics(qtFont(Font), painter_.device()).horizontalAdvance(text);
}

// The height is that of one line of the font, the same for every text, including an empty one.
int TPainterCanvas::TextHeight(const QString& text) {
    Q_UNUSED(text);
    return QFontMetrics(qtFont(Font), painter_.device()).height();
}
