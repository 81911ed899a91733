#pragma once

#include "SpreadsheetReader.h"

#include <QChar>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One worksheet's texts copied into memory, cut off at a fixed extent: at
// most 100 columns (A to CV), a row ends after more than 10 empty cells in a
// row, and the sheet ends after 10 empty rows in a row. Indexes are 1-based;
// a missing row or cell is null, never an error.
class TExcellCell {
public:
    QString Text;
};

class TExcellRow {
public:
    TExcellCell* AddCell();
    TExcellCell* Cell(int column) const;
    int CellCount() const { return static_cast<int>(cells_.size()); }
    // The last cell whose text is not empty; 0 when none.
    int LastUsedCell() const;
    bool IsEmpty() const { return LastUsedCell() == 0; }

private:
    std::vector<std::unique_ptr<TExcellCell>> cells_;
};

class TExcellSheet {
public:
    static constexpr int MaxColumns = 100;
    static constexpr int MaxEmptyCells = 10;
    static constexpr int MaxEmptyRows = 10;

    // The model of a workbook's sheet.
    static std::unique_ptr<TExcellSheet> Build(const Spreadsheet::Sheet& sheet);

    TExcellRow* AddRow();
    TExcellRow* Row(int row) const;
    TExcellCell* Cell(int row, int column) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The last row that is not empty; 0 when none.
    int LastUsedRow() const;
    // The largest last used cell over all rows.
    int ColumnCount() const;

private:
    std::vector<std::unique_ptr<TExcellRow>> rows_;
};

// The spreadsheet name of column n (1-based): A..Z, AA..AZ, BA.. up to CV.
QString ExcelColumnName(int column);

// A cell's number in the locale's format, rounded to the nearest whole
// number with halves to the even neighbour; -1 for a text that is not a
// number (or does not fit a whole number).
int32_t ExcelCellNumber(const QString& text, QChar decimalSeparator);
