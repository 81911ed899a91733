#pragma once

#include "PrintTarget.h"
#include "ReportPrinter.h"

#include <memory>

// What the report printer of a test saw: the pages recorded on an A4 sheet
// at 300 dots per inch with a 5 mm border, whether the choice was offered,
// and the answer it gives.
struct TTestPrinterState {
    std::shared_ptr<TRecordingPrintTarget> Target =
        std::make_shared<TRecordingPrintTarget>(QSizeF(210, 297), 5, 300);
    bool ChooseAnswer = true;
    bool RefuseToStart = false;
    int Choices = 0;
    QString Title;
    // The title of the choice's dialog.
    QString ChooseTitle;
};

class TTestReportPrinter : public TReportPrinter {
public:
    explicit TTestReportPrinter(TTestPrinterState& state) : state_(state) {}
    TPrintTarget& Target() override { return state_.RefuseToStart ? refusing_ : *state_.Target; }
    bool Choose(QWidget*, const QString& title) override {
        ++state_.Choices;
        state_.ChooseTitle = title;
        return state_.ChooseAnswer;
    }
    void Prepare(const QString& title) override { state_.Title = title; }

private:
    // A printer that will not start a document (a full disk, a lost queue).
    class Refusing : public TRecordingPrintTarget {
    public:
        Refusing() : TRecordingPrintTarget(QSizeF(210, 297), 5, 300) {}
        bool Begin() override { return false; }
    };
    TTestPrinterState& state_;
    Refusing refusing_;
};

// Makes every report window of the test print through state.
inline void UseTestPrinter(TTestPrinterState& state) {
    TReportPrinter::SetFactory([&state] { return std::make_unique<TTestReportPrinter>(state); });
}
