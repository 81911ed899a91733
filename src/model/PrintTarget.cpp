/*
 * Gives drawing code one way to print to a real printer, to page images in memory, or to a list of
 * recorded drawing commands. Begin opens a job and creates the painter, NewPage moves on and End
 * closes the job. The painter exists between Begin and End, and its presence is the test for an
 * open job: calls out of order return false and change nothing. The image and recording targets
 * put the painter's origin at the printable corner.
 */
#include "PrintTarget.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPrinter>
#include <QtMath>

#include <cmath>

TPrintTarget::~TPrintTarget() = default;

// Keeps a reference, so the printer has to outlive the target.
TPrinterTarget::TPrinterTarget(QPrinter& printer) : printer_(printer) {}

TPrinterTarget::~TPrinterTarget() {
    if (painter_) painter_->end();
}

bool TPrinterTarget::Begin() {
    if (painter_) return false;
    // The painter stays local until the printer accepts it, so a failed start leaves the target
    // ready for another Begin.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&printer_)) return false;
    painter_ = std::move(painter);
    return true;
}

bool TPrinterTarget::NewPage() {
    return painter_ && printer_.newPage();
}

bool TPrinterTarget::End() {
    if (!painter_) return false;
    const bool ok = painter_->end();
    // Let go even when end reports failure; otherwise no further job could begin.
    painter_.reset();
    return ok;
}

int TPrinterTarget::Resolution() const {
    return printer_.resolution();
}

QRect TPrinterTarget::PaperRect() const {
    return printer_.paperRect(QPrinter::DevicePixel).toRect();
}

QRect TPrinterTarget::PrintableRect() const {
    return printer_.pageRect(QPrinter::DevicePixel).toRect();
}

QPainter* TPrinterTarget::Painter() {
    return painter_.get();
}

TMemoryPrintTarget::TMemoryPrintTarget(QSizeF paperMillimetres, double marginMillimetres, int dotsPerInch)
    : dpi_(dotsPerInch) {
    // 210 mm at 300 dpi is 210 / 25.4 * 300 = 2480.3, rounded to 2480 pixels. A 10 mm margin gives
    // 118, which leaves a printable width of 2244.
    const auto pixels = [dotsPerInch](double mm) { return int(std::lround(mm / 25.4 * dotsPerInch)); };
    paper_ = QRect(0, 0, pixels(paperMillimetres.width()), pixels(paperMillimetres.height()));
    const int margin = pixels(marginMillimetres);
    printable_ = paper_.adjusted(margin, margin, -margin, -margin);
}

TMemoryPrintTarget::~TMemoryPrintTarget() {
    if (painter_) painter_->end();
}

void TImagePrintTarget::startPage() {
    page_ = QImage(paper_.size(), QImage::Format_RGB32);
    // QImage takes its resolution in dots per metre: 300 / 0.0254 gives 11811. Without it, text
    // sized in points would be scaled for another resolution.
    const int dotsPerMetre = int(std::lround(dpi_ / 0.0254));
    page_.setDotsPerMeterX(dotsPerMetre);
    page_.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds undefined pixels until it is filled.
    page_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&page_);
    painter_->translate(printable_.topLeft());
}

void TImagePrintTarget::finishPage() {
    // The painter has to let go of the image before it is handed on.
    painter_->end();
    painter_.reset();
    pages_.append(page_);
    page_ = QImage();
}

bool TImagePrintTarget::Begin() {
    if (painter_) return false;
    pages_.clear();
    startPage();
    return true;
}

bool TImagePrintTarget::NewPage() {
    if (!painter_) return false;
    finishPage();
    startPage();
    return true;
}

bool TImagePrintTarget::End() {
    if (!painter_) return false;
    finishPage();
    return true;
}

// The paint device and engine of the recording target.
class TRecordingPrintTarget::Device : public QPaintDevice {
public:
    Device(TRecordingPrintTarget& target) : engine_(target) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        const TRecordingPrintTarget& t = engine_.target;
        switch (m) {
        case PdmWidth:
            return t.paper_.width();
        case PdmHeight:
            return t.paper_.height();
        case PdmWidthMM:
            // The inverse of the constructor's conversion: 2480 pixels at 300 dpi give 209.97,
            // rounded to 210.
            return int(std::lround(t.paper_.width() * 25.4 / t.dpi_));
        case PdmHeightMM:
            return int(std::lround(t.paper_.height() * 25.4 / t.dpi_));
        case PdmNumColors:
            return 0xFFFFFF;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return t.dpi_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio as an integer scaled by a fixed factor; for a ratio of 1 that
            // is the factor itself.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming all features makes QPainter pass shapes and transforms straight on instead of
        // emulating what an engine lacks.
        explicit Engine(TRecordingPrintTarget& t) : QPaintEngine(QPaintEngine::AllFeatures), target(t) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        // The flags tell which parts of the state have changed, so the last pen, brush and
        // transform are kept here for the draw calls that follow.
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyPen) pen_ = state.pen();
            if (state.state() & DirtyBrush) brush_ = state.brush();
            if (state.state() & DirtyTransform) transform_ = state.transform();
        }
        // A rectangle becomes a closed polygon of five points, the first repeated at the end.
        void drawRects(const QRectF* rects, int count) override {
            for (int i = 0; i < count; ++i)
                record(QStringLiteral("rect"), QPolygonF(rects[i]));
        }
        void drawRects(const QRect* rects, int count) override {
            for (int i = 0; i < count; ++i)
                record(QStringLiteral("rect"), QPolygonF(QRectF(rects[i])));
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i)
                record(QStringLiteral("line"), QPolygonF({lines[i].p1(), lines[i].p2()}));
        }
        void drawLines(const QLine* lines, int count) override {
            for (int i = 0; i < count; ++i)
                record(QStringLiteral("line"), QPolygonF({QPointF(lines[i].p1()), QPointF(lines[i].p2())}));
        }
        void drawEllipse(const QRectF& r) override { record(QStringLiteral("ellipse"), QPolygonF(r)); }
        void drawEllipse(const QRect& r) override { record(QStringLiteral("ellipse"), QPolygonF(QRectF(r))); }
        // The draw mode is dropped, so open polylines are recorded as polygon too.
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
            record(QStringLiteral("polygon"), QPolygonF(QList<QPointF>(points, points + count)));
        }
        void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override {
            QPolygonF polygon;
            for (int i = 0; i < count; ++i)
                polygon << QPointF(points[i]);
            record(QStringLiteral("polygon"), polygon);
        }
        void drawPath(const QPainterPath& path) override {
            record(QStringLiteral("path"), path.toFillPolygon());
        }
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
            record(QStringLiteral("image"), QPolygonF(r));
        }
        void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
            record(QStringLiteral("image"), QPolygonF(r));
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            TPrintRecord r = makeRecord(QStringLiteral("text"), QPolygonF({p}));
            r.Text = item.text();
            // The difference of two mapped points cancels the translation and leaves the direction
            // of the text. Device y grows downwards, hence the minus below: a painter turned by
            // -90 maps (1, 0) to (0, -1), atan2 gives -90 degrees, and the recorded angle is 90.
            const QPointF axis = transform_.map(QPointF(1, 0)) - transform_.map(QPointF(0, 0));
            r.Angle = -qRadiansToDegrees(std::atan2(axis.y(), axis.x()));
            r.Pen = pen_.color();
            r.FontPoints = item.font().pointSizeF();
            target.records_.append(r);
        }

        TRecordingPrintTarget& target;

    private:
        TPrintRecord makeRecord(const QString& op, const QPolygonF& points) const {
            TPrintRecord r;
            r.Page = target.pageCount_ - 1;
            r.Op = op;
            // Stored in device pixels from the paper's corner, with the shift set in Begin already
            // applied.
            r.Points = transform_.map(points);
            // A colour is set when the pen or brush really draws; otherwise the record's own
            // default stays.
            if (pen_.style() != Qt::NoPen) r.Pen = pen_.color();
            if (brush_.style() != Qt::NoBrush) r.Brush = brush_.color();
            return r;
        }
        void record(const QString& op, const QPolygonF& points) {
            target.records_.append(makeRecord(op, points));
        }

        QPen pen_;
        QBrush brush_;
        QTransform transform_;
    };

    // Mutable because paintEngine is const but has to hand out a pointer through which painting
    // changes the engine.
    mutable Engine engine_;
};

TRecordingPrintTarget::TRecordingPrintTarget(QSizeF paperMillimetres, double marginMillimetres,
                                             int dotsPerInch)
    : TMemoryPrintTarget(paperMillimetres, marginMillimetres, dotsPerInch),
      device_(std::make_unique<Device>(*this)) {}

// The painter goes before the device it paints on.
TRecordingPrintTarget::~TRecordingPrintTarget() {
    if (painter_) painter_->end();
    painter_.reset();
}

bool TRecordingPrintTarget::Begin() {
    if (painter_) return false;
    records_.clear();
    pageCount_ = 1;
    painter_ = std::make_unique<QPainter>(device_.get());
    painter_->translate(printable_.topLeft());
    return true;
}

bool TRecordingPrintTarget::NewPage() {
    if (!painter_) return false;
    // The same painter goes on, so pen, font and transform carry over to the next page, whereas an
    // image page starts with a new painter.
    ++pageCount_;
    return true;
}

bool TRecordingPrintTarget::End() {
    if (!painter_) return false;
    painter_->end();
    painter_.reset();
    return true;
}
