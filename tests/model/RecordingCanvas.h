#pragma once

#include "Canvas.h"

#include <QList>
#include <QString>
#include <QStringList>

// A canvas that draws nothing and logs every call with the state it was made
// in. Text metrics are synthetic and exact (a character is Font.Size pixels
// wide, a line 3/2 of Font.Size high), so the tests can reason about what fits
// without depending on the fonts of the machine.
class RecordingCanvas : public TCanvas {
public:
    struct Call {
        QString op; // FillRect, Rectangle, Ellipse, MoveTo, LineTo, Polygon, TextOut, TextOutRotated
        QList<int> args;
        QString text;
        TCanvasPen pen;
        TCanvasBrush brush;
        TCanvasFont font;
        QPoint from; // LineTo: the pen position it starts from
    };

    static int charWidth(int size) { return size; }
    static int lineHeight(int size) { return size * 3 / 2; }

    void FillRect(int left, int top, int right, int bottom) override {
        log(u"FillRect", {left, top, right, bottom});
    }
    void Rectangle(int left, int top, int right, int bottom) override {
        log(u"Rectangle", {left, top, right, bottom});
    }
    void Ellipse(int left, int top, int right, int bottom) override {
        log(u"Ellipse", {left, top, right, bottom});
    }
    void MoveTo(int x, int y) override {
        log(u"MoveTo", {x, y});
        TCanvas::MoveTo(x, y);
    }
    void LineTo(int x, int y) override {
        log(u"LineTo", {x, y});
        calls.last().from = PenPos;
        PenPos = QPoint(x, y);
    }
    void Polygon(const QList<QPoint>& points) override {
        QList<int> args;
        for (const QPoint& p : points)
            args << p.x() << p.y();
        log(u"Polygon", args);
    }
    void TextOut(int x, int y, const QString& text) override {
        log(u"TextOut", {x, y}, text);
        PenPos = QPoint(x + TextWidth(text), y);
    }
    void TextOutRotated(int x, int y, const QString& text, int angle) override {
        log(u"TextOutRotated", {x, y, angle}, text);
        PenPos = QPoint(x + TextWidth(text), y);
    }
    int TextWidth(const QString& text) override { return int(text.size()) * charWidth(Font.Size); }
    int TextHeight(const QString&) override { return lineHeight(Font.Size); }

    QList<Call> calls;

    QList<Call> ofKind(QStringView op) const {
        QList<Call> found;
        for (const Call& c : calls)
            if (c.op == op) found << c;
        return found;
    }
    // Every line drawn, as "x1,y1-x2,y2".
    QStringList lines() const {
        QStringList found;
        for (const Call& c : calls)
            if (c.op == u"LineTo")
                found << QStringLiteral("%1,%2-%3,%4")
                             .arg(c.from.x())
                             .arg(c.from.y())
                             .arg(c.args[0])
                             .arg(c.args[1]);
        return found;
    }
    // Every text drawn, flat or turned.
    QStringList texts() const {
        QStringList found;
        for (const Call& c : calls)
            if (c.op.startsWith(u"TextOut")) found << c.text;
        return found;
    }
    const Call* findText(const QString& text) const {
        for (const Call& c : calls)
            if (c.op.startsWith(u"TextOut") && c.text == text) return &c;
        return nullptr;
    }

private:
    void log(QStringView op, QList<int> args, const QString& text = {}) {
        calls.append(Call{op.toString(), std::move(args), text, Pen, Brush, Font, PenPos});
    }
};
