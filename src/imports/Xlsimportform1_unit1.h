#pragma once

#include "Class_formatki.h"
#include "XlsImportWindow.h"

#include <memory>
#include <vector>

// Parts from an Excel workbook: the rows of a sheet between a first and a
// last row become parts, with the name, material, length, width and
// quantity from their columns, and two single cells ("KOM." and "POS.")
// joined to every part's name.
class TXLSImportForm1 : public TXLSImportWindow {
public:
    explicit TXLSImportForm1(QWidget* owner);

    // Turns the chosen rows into parts (appended to ImportedParts).
    void Button1Click();
    // Saves the column settings and hides them.
    void Button4Click();

    std::vector<std::unique_ptr<formatka>> ImportedParts;
    bool PartsRead = false;
    // Whether the parts join the open project (false: a new project).
    bool Append = true;

    TImportUpDown* UpDown1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TImportUpDown* UpDown2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    TImportUpDown* UpDown3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    TImportUpDown* UpDown4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* Button4 = nullptr;

protected:
    void LoadSettings(int columnLimit) override;
    void SheetShown() override;
    bool FormCloseQuery(int result) override;

private:
    void SetDefaults();
    void SaveRowsAndWidths();
    int shownColumnCount_ = 0;
};

extern TXLSImportForm1* XLSImportForm1;
