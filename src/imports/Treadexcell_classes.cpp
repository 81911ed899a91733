#include "Treadexcell_classes.h"

#include <cfenv>
#include <cmath>
#include <limits>

TExcellCell* TExcellRow::AddCell() {
    cells_.push_back(std::make_unique<TExcellCell>());
    return cells_.back().get();
}

TExcellCell* TExcellRow::Cell(int column) const {
    if (column < 1 || column > CellCount()) return nullptr;
    return cells_[static_cast<size_t>(column - 1)].get();
}

int TExcellRow::LastUsedCell() const {
    for (int c = CellCount(); c >= 1; --c)
        if (!cells_[static_cast<size_t>(c - 1)]->Text.isEmpty()) return c;
    return 0;
}

TExcellRow* TExcellSheet::AddRow() {
    rows_.push_back(std::make_unique<TExcellRow>());
    return rows_.back().get();
}

TExcellRow* TExcellSheet::Row(int row) const {
    if (row < 1 || row > RowCount()) return nullptr;
    return rows_[static_cast<size_t>(row - 1)].get();
}

TExcellCell* TExcellSheet::Cell(int row, int column) const {
    const TExcellRow* r = Row(row);
    return r ? r->Cell(column) : nullptr;
}

int TExcellSheet::LastUsedRow() const {
    for (int r = RowCount(); r >= 1; --r)
        if (!rows_[static_cast<size_t>(r - 1)]->IsEmpty()) return r;
    return 0;
}

int TExcellSheet::ColumnCount() const {
    int count = 0;
    for (const auto& row : rows_)
        count = std::max(count, row->LastUsedCell());
    return count;
}

std::unique_ptr<TExcellSheet> TExcellSheet::Build(const Spreadsheet::Sheet& source) {
    auto model = std::make_unique<TExcellSheet>();
    int emptyRows = 0;
    for (int row = 0; emptyRows < MaxEmptyRows; ++row) {
        TExcellRow* modelRow = model->AddRow();
        int emptyCells = 0;
        for (int column = 0; column < MaxColumns && emptyCells <= MaxEmptyCells; ++column) {
            const QString text = source.cellText(column, row);
            emptyCells = text.isEmpty() ? emptyCells + 1 : 0;
            modelRow->AddCell()->Text = text;
        }
        // Whether the row is empty counts every column of the extent, also
        // those after the cut.
        bool empty = true;
        for (int column = 0; column < MaxColumns && empty; ++column)
            empty = source.cellText(column, row).isEmpty();
        emptyRows = empty ? emptyRows + 1 : 0;
    }
    return model;
}

QString ExcelColumnName(int column) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString name;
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
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(rounded);
}
