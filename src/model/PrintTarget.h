#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <memory>

class QPrinter;

// Where a print-out goes: a printer, or pages in memory. Between Begin and
// End, Painter() draws on the current page in device pixels, with the origin
// at the top-left corner of the printable rectangle.
class TPrintTarget {
public:
    virtual ~TPrintTarget();

    // Starts the document on its first page; false when the device refuses.
    virtual bool Begin() = 0;
    virtual bool NewPage() = 0;
    virtual bool End() = 0;
    // Dots per inch of the device.
    virtual int Resolution() const = 0;
    // The whole sheet of paper and the part the device prints on, in device
    // pixels relative to the paper's top-left corner.
    virtual QRect PaperRect() const = 0;
    virtual QRect PrintableRect() const = 0;
    // Null outside Begin..End.
    virtual QPainter* Painter() = 0;

    int PageWidth() const { return PrintableRect().width(); }
    int PageHeight() const { return PrintableRect().height(); }
};

// A real printer, or a PDF file through QPrinter's PDF output.
class TPrinterTarget : public TPrintTarget {
public:
    explicit TPrinterTarget(QPrinter& printer);
    ~TPrinterTarget() override;

    bool Begin() override;
    bool NewPage() override;
    bool End() override;
    int Resolution() const override;
    QRect PaperRect() const override;
    QRect PrintableRect() const override;
    QPainter* Painter() override;

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
};

// A target in memory: paper of a given size and resolution with an equal
// margin all round.
class TMemoryPrintTarget : public TPrintTarget {
public:
    TMemoryPrintTarget(QSizeF paperMillimetres, double marginMillimetres, int dotsPerInch);
    ~TMemoryPrintTarget() override;

    int Resolution() const override { return dpi_; }
    QRect PaperRect() const override { return paper_; }
    QRect PrintableRect() const override { return printable_; }
    QPainter* Painter() override { return painter_.get(); }

protected:
    QRect paper_;
    QRect printable_;
    int dpi_;
    std::unique_ptr<QPainter> painter_;
};

// Pages drawn into images: for pictures of a print-out and for tests.
class TImagePrintTarget : public TMemoryPrintTarget {
public:
    using TMemoryPrintTarget::TMemoryPrintTarget;

    bool Begin() override;
    bool NewPage() override;
    bool End() override;

    // The finished pages, whole paper each (margins included).
    const QList<QImage>& Pages() const { return pages_; }

private:
    void startPage();
    void finishPage();

    QList<QImage> pages_;
    QImage page_;
};

// What a recording target saw drawn: one entry per primitive, in device
// pixels of the paper (the printable offset included).
struct TPrintRecord {
    int Page = 0;
    QString Op;       // "rect", "line", "polygon", "ellipse", "text", "image", "path"
    QPolygonF Points; // rect and ellipse: the four corners; line: both ends
    QString Text;
    QColor Pen;           // invalid when no pen
    QColor Brush;         // invalid when no brush
    qreal Angle = 0;      // text: degrees counter-clockwise
    qreal FontPoints = 0; // text: the font's size in points
    QRectF Bounds() const { return Points.boundingRect(); }
};

// A target that draws nothing and records every primitive the painter sends,
// for tests of print-outs that must not depend on a printer or on fonts'
// glyphs. Text is measured with the fonts of the machine at the target's
// resolution.
class TRecordingPrintTarget : public TMemoryPrintTarget {
public:
    TRecordingPrintTarget(QSizeF paperMillimetres, double marginMillimetres, int dotsPerInch);
    ~TRecordingPrintTarget() override;

    bool Begin() override;
    bool NewPage() override;
    bool End() override;

    int PageCount() const { return pageCount_; }
    const QList<TPrintRecord>& Records() const { return records_; }

private:
    class Device;
    std::unique_ptr<Device> device_;
    QList<TPrintRecord> records_;
    int pageCount_ = 0;
};
