/*
 * Supplies the printer that a report is sent to. Make returns the product of a set factory or else
 * a QPrinter wrapper, whose Choose asks for a printer or a PDF file and whose Prepare then sets
 * title and orientation. Target can be measured on before either call.
 */
#include "ReportPrinter.h"

#include "FileDialog.h"
#include "PrintTarget.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

TReportPrinter::Factory& chosenFactory() {
    static TReportPrinter::Factory factory;
    return factory;
}

} // namespace

TReportPrinter::~TReportPrinter() = default;

std::unique_ptr<TReportPrinter> TReportPrinter::Make() {
    // An empty std::function tests false, so clearing the factory brings back the system's
    // printer.
    if (chosenFactory()) return chosenFactory()();
    return std::make_unique<TQPrinterReportPrinter>();
}

void TReportPrinter::SetFactory(Factory factory) {
    chosenFactory() = std::move(factory);
}

bool AnyPrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

TQPrinterReportPrinter::TQPrinterReportPrinter(const QString& pdfFile)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), fixedFile_(!pdfFile.isEmpty()) {
    if (fixedFile_ || !AnyPrinterInstalled()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfFile);
    }
    // Built on printer_ and declared after it, so the target is destroyed first.
    target_ = std::make_unique<TPrinterTarget>(*printer_);
}

TQPrinterReportPrinter::~TQPrinterReportPrinter() = default;

TPrintTarget& TQPrinterReportPrinter::Target() {
    return *target_;
}

bool TQPrinterReportPrinter::Choose(QWidget* parent, const QString& title) {
    if (fixedFile_) return true;
    if (AnyPrinterInstalled()) {
        QPrintDialog dialog(printer_.get(), parent);
        // The dialog writes the choice into printer_ itself, so the target stays valid.
        return dialog.exec() == QDialog::Accepted;
    }
    // Without a printer the report goes to a PDF file of the user's choice.
    const QString file = QFileDialog::getSaveFileName(
        parent, title, FileDialogs::StartFolder(FileDialogFolder::PdfFiles), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return false;
    FileDialogs::RememberFolder(FileDialogFolder::PdfFiles, file);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    // A missing ending is added: "plan" becomes "plan.pdf", while "plan.PDF" is kept.
    printer_->setOutputFileName(
        file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf"));
    return true;
}

void TQPrinterReportPrinter::Prepare(const QString& title) {
    printer_->setDocName(title);
    // Set after Choose, because the print dialog can change the orientation.
    printer_->setPageOrientation(QPageLayout::Portrait);
}
