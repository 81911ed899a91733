/*
 * Checks the outcome of reading a workbook, and runs a zip package through the .xlsx and .ods
 * readers with that check after each. Violations go through FuzzSupport::require, which aborts, so
 * check returns only when its conditions held.
 */
#include "WorkbookFuzzing.h"

#include "FuzzSupport.h"
#include "OdsWorkbook.h"
#include "WorkbookCells.h"
#include "XlsxWorkbook.h"
#include "ZipPackage.h"

namespace WorkbookFuzzing {

void check(const std::optional<Spreadsheet::Workbook>& book, const QString& error) {
    FuzzSupport::require(book || !error.isEmpty(), "a refused workbook has a reason");
    if (!book) return;
    FuzzSupport::require(book->sheets.size() <= static_cast<size_t>(Spreadsheet::kMaxSheets),
                         "at most kMaxSheets sheets");
    int64_t cells = 0;
    for (const Spreadsheet::Sheet& sheet : book->sheets) {
        for (const auto& [row, line] : sheet.cells) {
            // Indexes count from 0, so the last valid row is kMaxRows - 1.
            FuzzSupport::require(row >= 0 && row < Spreadsheet::kMaxRows, "rows within the extent");
            for (const auto& [column, text] : line) {
                FuzzSupport::require(column >= 0 && column < Spreadsheet::kMaxColumns,
                                     "columns within the extent");
                FuzzSupport::require(!text.isEmpty(), "no empty cells");
                ++cells;
            }
        }
    }
    // The count runs over all sheets together, so the limit is for the workbook, not per sheet.
    FuzzSupport::require(cells <= Spreadsheet::kMaxCells, "at most kMaxCells cells");
}

void readPackage(const QString& path) {
    using Reader = std::optional<Spreadsheet::Workbook> (*)(ZipPackage&, QChar, QString*);
    for (Reader reader : {Reader(&Spreadsheet::readXlsx), Reader(&Spreadsheet::readOds)}) {
        ZipPackage package;
        // A file that does not open as a zip is an ordinary outcome here, not a violation.
        if (!package.open(path, nullptr)) return;
        QString error;
        check(reader(package, u',', &error), error);
    }
}

} // namespace WorkbookFuzzing
