#pragma once

#include <QChar>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// Workbooks of other programs, read whole into memory as texts: ".xls"
// through XlsWorkbook (in a child process, so that a damaged file cannot bring
// the program down), ".xlsx" and ".ods" through liborcus. The format is told by
// the file's first bytes, not by its name.
namespace Spreadsheet {

struct Sheet {
    QString name;
    // Non-empty cells only: row -> column -> text (both 0-based).
    std::map<int, std::map<int, QString>> cells;

    // The text of the cell, empty for a cell that holds nothing or lies
    // outside the used area.
    QString cellText(int column, int row) const;
};

struct Workbook {
    std::vector<Sheet> sheets;
};

// Reads the workbook at path. Numbers become text with decimalSeparator
// between the whole and the fractional part and no group separators; a
// formula cell gives its stored result; dates read as "yyyy-mm-dd". Null,
// with a reason, for a file that cannot be read, is damaged, or is no
// workbook of a known kind.
std::optional<Workbook> read(const QString& path, QChar decimalSeparator, QString* errorText = nullptr);

// The decimal separator of the user's locale, which the imports read.
QChar systemDecimalSeparator();

// A number as the reader writes it: the shortest text that reads back as
// the same value, with decimalSeparator.
QString numberText(double value, QChar decimalSeparator);

// Tests only: an ".xls" file is read in a child process; start runs first in
// that child (to make it die or hang) and the child gets timeLimitMs to
// answer. Null and 0 restore the normal reading.
void setXlsChildForTests(void (*start)(), int timeLimitMs = 0);

} // namespace Spreadsheet
