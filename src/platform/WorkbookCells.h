#pragma once

#include "SpreadsheetReader.h"

#include <QChar>
#include <QDateTime>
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

// The kind of value a cell's number format shows: a plain number, a date
// (perhaps with its time of day), a time of day, or a length of time
// counted in hours past a day ("[h]:mm:ss").
enum class NumberKind { Number, Date, Time, Duration };

// A length of time as the readers write it: "hh:mm:ss", the hours counted on
// past a day ("295:12:00"), a "-" before a negative one.
QString durationText(int64_t seconds);

// A spreadsheet serial number (days since the workbook's epoch, the time of
// day as the fraction) shown in a format of that kind: the date, time of day
// or duration as the readers write them; empty when it shows as a plain
// number: for Number, or for a date or time of a day before 1900 or after
// 9999, which no workbook shows as a date.
QString serialDateText(double serial, NumberKind kind, bool epoch1904);

// serialDateText, or the plain number with decimalSeparator when that is
// empty. Every reader gives a number in a format this way.
QString serialText(double serial, NumberKind kind, bool epoch1904, QChar decimalSeparator);

// The kind of a number format code ("yyyy-mm-dd", "0.00", "[h]:mm"...): a
// date when it shows a day, month or year, a duration when it counts hours,
// minutes or seconds on past their day ("[h]", "[mm]", "[ss]"), a time when
// it shows only hours, minutes or seconds.
NumberKind numberFormatKind(const QString& code);

// The kind of the number formats that spreadsheet files refer to by number
// alone.
NumberKind builtinNumberFormatKind(int id);

// An ISO 8601 date or date and time ("2024-03-01", "2024-03-01T12:30:00.5"),
// to the second and without its zone; invalid for a text of another shape.
QDateTime isoDateTime(const QString& iso);

// isoDateTime as dateText writes it; empty for a text of another shape.
QString isoDateText(const QString& iso);

} // namespace Spreadsheet
