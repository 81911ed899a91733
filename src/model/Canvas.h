#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

#include <cstdint>

class QPainter;

// Colour values as records and settings keep them: 0x00BBGGRR, or a system
// colour (0x80000000 plus the index of the system colour).
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);

QColor ColorToQColor(TColor colour);
TColor QColorToColor(const QColor& colour);

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TCanvasPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
};

struct TCanvasBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TCanvasFont {
    QString Name = QStringLiteral("Arial");
    int Size = 8; // points at the device's resolution
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// The drawing surface the layouts and print-outs are drawn on. It keeps the
// rules the drawing code is written against:
// - coordinates are device pixels; a rectangle (left, top, right, bottom)
//   covers left..right-1 and top..bottom-1, the right column and bottom row
//   are not painted;
// - Rectangle, Ellipse and Polygon fill with the brush and outline with the
//   pen; FillRect fills with the brush only;
// - LineTo draws from the pen position, leaves the end point unpainted and
//   moves the pen position there;
// - text is placed by the top-left corner of its cell, in the font's colour;
//   under a solid brush the cell is painted in the brush colour first; the
//   pen position moves to the end of the text.
class TCanvas {
public:
    virtual ~TCanvas();

    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;
    QPoint PenPos;

    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y) = 0;
    virtual void Polygon(const QList<QPoint>& points) = 0;
    virtual void TextOut(int x, int y, const QString& text) = 0;
    // Text turned counter-clockwise by angle degrees about (x, y), the top-left
    // corner of its unturned cell: at 90 it reads upward from (x, y) and its
    // cell lies between x and x + height. The pen position moves as for flat
    // text.
    virtual void TextOutRotated(int x, int y, const QString& text, int angle) = 0;
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight(const QString& text) = 0;
};

// The canvas over a QPainter (a widget, an image or a printer page). The
// painter stays the caller's; its state is set from Pen, Brush and Font at
// every call.
class TPainterCanvas : public TCanvas {
public:
    explicit TPainterCanvas(QPainter& painter);

    void FillRect(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void Polygon(const QList<QPoint>& points) override;
    void TextOut(int x, int y, const QString& text) override;
    void TextOutRotated(int x, int y, const QString& text, int angle) override;
    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;

private:
    void applyPen();
    void applyBrush();
    void applyFont();
    void drawTextCell(int x, int y, const QString& text);

    QPainter& painter_;
};
