/*
 * Draws a paged print-out through the painter of a print target. Pen, brush, font and pen position
 * live in the canvas itself: a drawing call copies them into a short-lived TPainterCanvas on the
 * target's current painter and takes the pen position back, so they outlast a change of painter
 * between pages. Drawing needs a document started by Begin or StartPage, and End closes it. The
 * painter's own transform is kept in base_, and the origin shift is laid over it again on a new
 * page. Text can also be measured before the start, on a small image.
 */
#include "ReportCanvas.h"

#include "PrintTarget.h"
#include "SoftAssert.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <type_traits>

TReportCanvas::TReportCanvas(TPrintTarget& target) : target_(target) {}

bool TReportCanvas::Begin() {
    if (started_ || !target_.Begin()) return false;
    started_ = true;
    base_ = target_.Painter()->transform();
    applyOrigin();
    return true;
}

bool TReportCanvas::NewPage() {
    if (!started_) return false;
    // A printer keeps its painter from page to page, a picture target makes
    // a new one: either way the page starts from the device's own origin.
    target_.Painter()->setTransform(base_);
    // A refusal leaves started_ set, so End still has to close the document.
    if (!target_.NewPage()) return false;
    base_ = target_.Painter()->transform();
    applyOrigin();
    return true;
}

bool TReportCanvas::StartPage() {
    return started_ ? NewPage() : Begin();
}

bool TReportCanvas::End() {
    if (!started_) return false;
    // Cleared first, so the canvas counts as closed even when the target's End fails.
    started_ = false;
    return target_.End();
}

void TReportCanvas::SetOrigin(int x, int y) {
    origin_ = QPoint(x, y);
    // Before the start the origin is just stored, and Begin applies it.
    if (started_) applyOrigin();
}

void TReportCanvas::applyOrigin() {
    const QPoint printable = target_.PrintableRect().topLeft() - target_.PaperRect().topLeft();
    // With the printable area starting 50 pixels in from the paper's edge, an origin of 120 gives
    // a shift of 70, and an origin of 0 gives -50, the paper's edge itself. Starting from base_
    // instead of the current transform keeps repeated calls from adding up.
    const QPoint shift = origin_ - printable;
    target_.Painter()->setTransform(QTransform::fromTranslate(shift.x(), shift.y()) * base_);
}

int TReportCanvas::Resolution() const {
    return target_.Resolution();
}

int TReportCanvas::PaperWidth() const {
    return target_.PaperRect().width();
}

int TReportCanvas::PaperHeight() const {
    return target_.PaperRect().height();
}

int TReportCanvas::Pixels(double millimetres) const {
    return int(std::round(millimetres * Resolution() / 25.4));
}

template <typename Draw> auto TReportCanvas::forward(Draw draw) {
    QPainter* painter = target_.Painter();
    TPainterCanvas canvas(*painter);
    canvas.Pen = Pen;
    canvas.Brush = Brush;
    canvas.Font = Font;
    canvas.PenPos = PenPos;
    // A void result cannot be held in a variable while the pen position is copied back, hence two
    // branches.
    if constexpr (std::is_void_v<decltype(draw(canvas))>) {
        draw(canvas);
        PenPos = canvas.PenPos;
    } else {
        auto result = draw(canvas);
        PenPos = canvas.PenPos;
        return result;
    }
}

void TReportCanvas::FillRect(int left, int top, int right, int bottom) {
    TN_ASSERT(started_, return );
    forward([&](TCanvas& c) { c.FillRect(left, top, right, bottom); });
}

void TReportCanvas::Rectangle(int left, int top, int right, int bottom) {
    TN_ASSERT(started_, return );
    forward([&](TCanvas& c) { c.Rectangle(left, top, right, bottom); });
}

void TReportCanvas::Ellipse(int left, int top, int right, int bottom) {
    TN_ASSERT(started_, return );
    forward([&](TCanvas& c) { c.Ellipse(left, top, right, bottom); });
}

void TReportCanvas::LineTo(int x, int y) {
    TN_ASSERT(started_, return );
    forward([&](TCanvas& c) { c.LineTo(x, y); });
}

void TReportCanvas::Polygon(const QList<QPoint>& points) {
    TN_ASSERT(started_, return );
    forward([&](TCanvas& c) { c.Polygon(points); });
}

void TReportCanvas::TextOut(int x, int y, const QString& text) {
    TN_ASSERT(started_, return );
    forward([&](TCanvas& c) { c.TextOut(x, y, text); });
}

void TReportCanvas::TextOutRotated(int x, int y, const QString& text, int angle) {
    TN_ASSERT(started_, return );
    forward([&](TCanvas& c) { c.TextOutRotated(x, y, text, angle); });
}

namespace {

// Measures with a font before the document starts (the job checks its fonts
// first), at the target's resolution.
template <typename Measure> int measureOffPage(int dotsPerInch, const TCanvasFont& font, Measure measure) {
    QImage probe(1, 1, QImage::Format_RGB32);
    // QImage takes its resolution in dots per metre: 600 dpi becomes 23622. Fonts sized in points
    // scale with it.
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    // Declared after the image, so the painter is destroyed before the device it paints on.
    QPainter painter(&probe);
    TPainterCanvas canvas(painter);
    canvas.Font = font;
    return measure(canvas);
}

} // namespace

int TReportCanvas::TextWidth(const QString& text) {
    const auto measure = [&](TCanvas& c) { return c.TextWidth(text); };
    return started_ ? forward(measure) : measureOffPage(Resolution(), Font, measure);
}

int TReportCanvas::TextHeight(const QString& text) {
    const auto measure = [&](TCanvas& c) { return c.TextHeight(text); };
    return started_ ? forward(measure) : measureOffPage(Resolution(), Font, measure);
}
