#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// Workbooks of other programs, read whole into memory as texts: ".xls"
// through XlsWorkbook, ".xlsx", ".xlsm" and ".ods" by readers of their own
// over libzip, each in a child process under a memory and a time limit, so
// that no damaged file can bring the program down or exhaust it. The format
// is told by the file's first bytes, not by its name.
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

// A reader of one format, run in the child: the workbook, or null with the
// reason. It may use Qt's plain classes (texts, XML) but no event loop.
using ChildReader = std::function<std::optional<Workbook>(QString* errorText)>;

// Runs reader in a child process and gives its workbook; null, with the
// reason, when the reader refuses the file, or dies, hangs or runs out of
// memory on it ("damaged file: ...").
std::optional<Workbook> readInChild(const ChildReader& reader, QString* errorText);

// Tests only: start runs first in every reading child (to make it die or
// hang), which gets limitMs to answer and may grow by memoryBytes. Null and
// 0 restore the normal reading.
void setChildForTests(void (*start)(), int limitMs = 0, int64_t memoryBytes = 0);

} // namespace Spreadsheet
