#pragma once

#include "SpreadsheetReader.h"

#include <QChar>
#include <QString>

#include <cstdint>

// What the readers of every workbook format share: the extent of a sheet, the
// cells a workbook may hold, and how dates become text.
namespace Spreadsheet {

// The largest sheet a workbook program makes; cells beyond it are dropped.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
// Far more cells than any list of parts has, few enough to keep a workbook
// that repeats one cell across a whole sheet from filling the memory.
inline constexpr int64_t kMaxCells = 1000000;
// Far more sheets than a workbook of parts has; the sheets after them are
// left out, so that a workbook of millions of empty sheets reads as its first.
inline constexpr int kMaxSheets = 1000;
// The serial number of the day after 9999-12-31, the first no date can have.
inline constexpr double kLastSerial = 2958466;

// Fills a workbook sheet by sheet, within the extent and the number of cells.
class WorkbookBuilder {
public:
    // Starts a sheet; after kMaxSheets sheets, the sheet is counted as left
    // out and its cells are dropped. False for a left-out sheet.
    bool addSheet(const QString& name);
    // Sets a cell of the last sheet (row and column 0-based); an empty text
    // clears it, a cell outside the extent is dropped. False for a cell past
    // the kMaxCells the workbook may hold: the reader then refuses the
    // workbook with tooManyCells().
    bool put(int64_t row, int64_t column, const QString& text);
    // How many more cells the workbook may take.
    int64_t room() const { return kMaxCells - cells_; }
    Workbook take();

    static QString tooManyCells();

private:
    Workbook book_;
    int64_t cells_ = 0;
};

// A date as the readers write it: "yyyy-mm-dd", followed by " hh:mm:ss" when
// the time of day is not midnight.
QString dateText(int year, int month, int day, int hour, int minute, int second);

// The kind of value a cell's number format shows.
enum class NumberKind { Number, Date, Time };

// A spreadsheet serial number (days since the workbook's epoch, the time of
// day as the fraction) as text of that kind; the plain number for Number or
// for a serial outside the years 1900 to 9999.
QString serialText(double serial, NumberKind kind, bool epoch1904, QChar decimalSeparator);

// The kind of a number format code ("yyyy-mm-dd", "0.00", "[h]:mm"...): a
// date when it shows a day, month or year, a time when it shows only hours,
// minutes or seconds.
NumberKind numberFormatKind(const QString& code);

// The kind of the number formats that spreadsheet files refer to by number
// alone.
NumberKind builtinNumberFormatKind(int id);

// An ISO 8601 date or date and time ("2024-03-01", "2024-03-01T12:30:00.5")
// as dateText writes it; empty for a text of another shape.
QString isoDateText(const QString& iso);

} // namespace Spreadsheet
