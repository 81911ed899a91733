#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QSizeF>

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

// Pages drawn into images of a given paper size and resolution: for pictures
// of a print-out and for tests.
class TImagePrintTarget : public TPrintTarget {
public:
    TImagePrintTarget(QSizeF paperMillimetres, double marginMillimetres, int dotsPerInch);
    ~TImagePrintTarget() override;

    bool Begin() override;
    bool NewPage() override;
    bool End() override;
    int Resolution() const override;
    QRect PaperRect() const override;
    QRect PrintableRect() const override;
    QPainter* Painter() override;

    // The finished pages, whole paper each (margins included).
    const QList<QImage>& Pages() const { return pages_; }

private:
    void startPage();
    void finishPage();

    QRect paper_;
    QRect printable_;
    int dpi_;
    QList<QImage> pages_;
    QImage page_;
    std::unique_ptr<QPainter> painter_;
};
