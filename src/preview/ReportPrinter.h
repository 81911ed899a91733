#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class TPrintTarget;

// The printer a report goes to: the current printer until the user chooses
// one. Without any installed printer the choice is a PDF file the user names.
class TReportPrinter {
public:
    virtual ~TReportPrinter();

    virtual TPrintTarget& Target() = 0;
    // Lets the user choose the printer or file, in a dialog with the job's
    // title; false when cancelled.
    virtual bool Choose(QWidget* parent, const QString& title) = 0;
    // The document's title and a portrait page, before printing starts.
    virtual void Prepare(const QString& title) = 0;

    // The printer the report windows use: the one tests set, else the
    // system's.
    using Factory = std::function<std::unique_ptr<TReportPrinter>()>;
    static std::unique_ptr<TReportPrinter> Make();
    static void SetFactory(Factory factory);
};

// A QPrinter: the system's default printer, or PDF output when there is no
// printer or a file is given.
class TQPrinterReportPrinter : public TReportPrinter {
public:
    // An empty pdfFile takes the default printer and asks at Choose.
    explicit TQPrinterReportPrinter(const QString& pdfFile = QString());
    ~TQPrinterReportPrinter() override;

    TPrintTarget& Target() override;
    bool Choose(QWidget* parent, const QString& title) override;
    void Prepare(const QString& title) override;
    QPrinter& Printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<TPrintTarget> target_;
    bool fixedFile_;
};

// Whether the system has a printer installed.
bool AnyPrinterInstalled();
