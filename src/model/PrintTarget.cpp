#include "PrintTarget.h"

#include <QPrinter>

#include <cmath>

TPrintTarget::~TPrintTarget() = default;

TPrinterTarget::TPrinterTarget(QPrinter& printer) : printer_(printer) {}

TPrinterTarget::~TPrinterTarget() {
    if (painter_) painter_->end();
}

bool TPrinterTarget::Begin() {
    if (painter_) return false;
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

TImagePrintTarget::TImagePrintTarget(QSizeF paperMillimetres, double marginMillimetres, int dotsPerInch)
    : dpi_(dotsPerInch) {
    const auto pixels = [dotsPerInch](double mm) { return int(std::lround(mm / 25.4 * dotsPerInch)); };
    paper_ = QRect(0, 0, pixels(paperMillimetres.width()), pixels(paperMillimetres.height()));
    const int margin = pixels(marginMillimetres);
    printable_ = paper_.adjusted(margin, margin, -margin, -margin);
}

TImagePrintTarget::~TImagePrintTarget() {
    if (painter_) painter_->end();
}

void TImagePrintTarget::startPage() {
    page_ = QImage(paper_.size(), QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dpi_ / 0.0254));
    page_.setDotsPerMeterX(dotsPerMetre);
    page_.setDotsPerMeterY(dotsPerMetre);
    page_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&page_);
    painter_->translate(printable_.topLeft());
}

void TImagePrintTarget::finishPage() {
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

int TImagePrintTarget::Resolution() const {
    return dpi_;
}

QRect TImagePrintTarget::PaperRect() const {
    return paper_;
}

QRect TImagePrintTarget::PrintableRect() const {
    return printable_;
}

QPainter* TImagePrintTarget::Painter() {
    return painter_.get();
}
