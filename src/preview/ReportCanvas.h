#pragma once

#include "Canvas.h"

#include <QPoint>
#include <QRect>
#include <QTransform>

class TPrintTarget;

// The canvas of a print-out on a print target. It follows the target from
// page to page with its pen, brush and font, and places the drawing origin in
// device pixels of the paper, so margins are measured from the paper's edge
// whatever part of it the device can print on.
class TReportCanvas : public TCanvas {
public:
    explicit TReportCanvas(TPrintTarget& target);

    TPrintTarget& Target() const { return target_; }
    // Begin starts the document; the first drawing may also come through
    // StartPage, which begins the document or adds a page to it.
    bool Begin();
    bool NewPage();
    bool StartPage();
    bool End();
    bool Started() const { return started_; }

    // Puts the drawing origin at (x, y) of the paper.
    void SetOrigin(int x, int y);
    QPoint Origin() const { return origin_; }

    // Dots per inch, and the paper's width and height in device pixels.
    int Resolution() const;
    int PaperWidth() const;
    int PaperHeight() const;
    // Whole pixels for a length in millimetres, halves away from zero.
    int Pixels(double millimetres) const;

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
    template <typename Draw> auto forward(Draw draw);
    void applyOrigin();

    TPrintTarget& target_;
    QTransform base_;
    QPoint origin_;
    bool started_ = false;
};
