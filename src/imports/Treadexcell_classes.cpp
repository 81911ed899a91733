/*
 * Keeps a worksheet as rows that store only their filled cells and answers lookups by row and
 * column. Build counts through the sheet rows and hands each one, or an empty map where the source
 * has none, to AddRow, which cuts the row and updates the sheet's totals. AddRow appends in column
 * order, and the binary search of the lookup depends on that order. Two free functions turn a
 * column number into letters and a cell's text into a whole number.
 */
#include "Treadexcell_classes.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {

// What every position of a row that holds no text shows.
const TExcellCell EmptyCell;

} // namespace

const TExcellCell* TExcellRow::Cell(int column) const {
    if (column < 1 || column > count_) return nullptr;
    const auto found = std::lower_bound(cells_.begin(), cells_.end(), column,
                                        [](const auto& cell, int wanted) { return cell.first < wanted; });
    return found != cells_.end() && found->first == column ? &found->second : &EmptyCell;
}

const TExcellRow* TExcellSheet::Row(int row) const {
    if (row < 1 || row > RowCount()) return nullptr;
    return &rows_[static_cast<size_t>(row - 1)];
}

const TExcellCell* TExcellSheet::Cell(int row, int column) const {
    const TExcellRow* r = Row(row);
    return r ? r->Cell(column) : nullptr;
}

void TExcellSheet::AddRow(const std::map<int, QString>& cells) {
    TExcellRow& row = rows_.emplace_back();
    row.cells_.reserve(std::min(cells.size(), static_cast<size_t>(MaxColumns)));
    bool empty = true;
    // The column (0-based) of the last cell the row keeps.
    int previous = -1;
    for (const auto& [column, text] : cells) {
        if (column >= MaxColumns) break;
        if (text.isEmpty()) continue;
        // Whether the row is empty counts every column of the extent, also
        // those after the cut.
        empty = false;
        // With previous at -1, a first text at column 10 leaves 10 empty cells and is kept; at
        // column 11 it leaves 11, and the row ends with count_ 11.
        if (column - previous - 1 > MaxEmptyCells) break;
        row.cells_.emplace_back(column + 1, TExcellCell{text});
        previous = column;
    }
    // The row ends with the empty cell that is one too many.
    row.count_ = std::min(MaxColumns, previous + 2 + MaxEmptyCells);
    // A row whose first text lies after too wide a gap ends the run of empty rows, yet holds no
    // cells and so leaves the totals below alone.
    emptyRows_ = empty ? emptyRows_ + 1 : 0;
    if (!row.IsEmpty()) {
        lastUsedRow_ = RowCount();
        columnCount_ = std::max(columnCount_, row.LastUsedCell());
    }
}

std::unique_ptr<TExcellSheet> TExcellSheet::Build(const Spreadsheet::Sheet& source) {
    static const std::map<int, QString> noCells;
    auto model = std::make_unique<TExcellSheet>();
    auto next = source.cells.begin();
    // The ten empty rows that end the loop stay in the model: texts in rows 1 to 3 give RowCount
    // 13 and LastUsedRow 3.
    for (int row = 0; model->emptyRows_ < MaxEmptyRows; ++row) {
        while (next != source.cells.end() && next->first < row)
            ++next;
        model->AddRow(next != source.cells.end() && next->first == row ? next->second : noCells);
    }
    model->rows_.shrink_to_fit();
    return model;
}

QString ExcelColumnName(int column) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString name;
    // No letter stands for zero, hence the n - 1: 28 gives B from 27 % 26 = 1, then n = 1 puts A
    // in front, AB.
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(letters.at((n - 1) % 26));
    return name;
}

int32_t ExcelCellNumber(const QString& text, QChar decimalSeparator) {
    QString number = text.trimmed();
    // Only the locale's separator is a decimal separator.
    if (decimalSeparator != u'.') {
        if (number.contains(u'.')) return -1;
        number.replace(decimalSeparator, u'.');
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return -1;
    // nearbyint follows the current rounding mode, so the mode is set for this call and put back:
    // 2.5 becomes 2, 3.5 becomes 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    // Must precede the cast, which is undefined for a value outside the range.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(rounded);
}
