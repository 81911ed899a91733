#pragma once

#include "SpreadsheetReader.h"

#include <QChar>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One worksheet's texts copied into memory, cut off at a fixed extent: at
// most 100 columns (A to CV), a row ends after more than 10 empty cells in a
// row, and the sheet ends after 10 empty rows in a row. Indexes are 1-based;
// a missing row or cell is null, never an error. Only the cells that hold a
// text take memory: a row of one cell far to the right keeps one cell.
class TExcellCell {
public:
    QString Text;
};

class TExcellRow {
public:
    // The cell at column: null past the row's end, an empty cell where the
    // row holds nothing.
    const TExcellCell* Cell(int column) const;
    int CellCount() const { return count_; }
    // The last cell whose text is not empty; 0 when none.
    int LastUsedCell() const { return cells_.empty() ? 0 : cells_.back().first; }
    bool IsEmpty() const { return cells_.empty(); }

private:
    friend class TExcellSheet;
    int count_ = 0;
    // The cells that hold a text, by column.
    std::vector<std::pair<int, TExcellCell>> cells_;
};

class TExcellSheet {
public:
    static constexpr int MaxColumns = 100;
    static constexpr int MaxEmptyCells = 10;
    static constexpr int MaxEmptyRows = 10;

    // The model of a workbook's sheet.
    static std::unique_ptr<TExcellSheet> Build(const Spreadsheet::Sheet& sheet);

    const TExcellRow* Row(int row) const;
    const TExcellCell* Cell(int row, int column) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The last row that is not empty; 0 when none.
    int LastUsedRow() const { return lastUsedRow_; }
    // The largest last used cell over all rows.
    int ColumnCount() const { return columnCount_; }

private:
    void AddRow(const std::map<int, QString>& cells);

    std::vector<TExcellRow> rows_;
    int lastUsedRow_ = 0;
    int columnCount_ = 0;
    // Empty rows in a row at the end.
    int emptyRows_ = 0;
};

// The spreadsheet name of column n (1-based): A..Z, AA..AZ, BA.. up to CV.
QString ExcelColumnName(int column);

// A cell's number in the locale's format, rounded to the nearest whole
// number with halves to the even neighbour; -1 for a text that is not a
// number (or does not fit a whole number).
int32_t ExcelCellNumber(const QString& text, QChar decimalSeparator);
