#pragma once

#include "Class_arkusze.h"
#include "XlsImportWindow.h"

#include <memory>
#include <vector>

// Sheets for the stock from an Excel workbook: the twin of the parts
// import, without the "KOM." and "POS." cells.
class TXLSImportForm2 : public TXLSImportWindow {
public:
    explicit TXLSImportForm2(QWidget* owner);

    // Turns the chosen rows into sheets (appended to ImportedSheets).
    void Button1Click();

    std::vector<std::unique_ptr<arkusz>> ImportedSheets;
    bool SheetsRead = false;
    // Whether the sheets join the stock (false: they replace it).
    bool Append = true;

protected:
    void LoadSettings(int columnLimit) override;
    void SheetShown() override;
    bool FormCloseQuery(int result) override;

private:
    void SetDefaults();
    void SaveSettings();
};

extern TXLSImportForm2* XLSImportForm2;
