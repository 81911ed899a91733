#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Workbooks of other programs, read whole into memory as texts: ".xls"
// through XlsWorkbook, ".xlsx", ".xlsm" and ".ods" by readers of their own
// over libzip. Every workbook is read by the reader program beside the
// program, under a memory and a time limit of its own, so that no damaged
// file can bring the program down or exhaust it; the program takes its
// answer under limits too. The format is told by the file's first bytes, not
// by its name.
namespace Spreadsheet {

struct Sheet {
    QString name;
    // Non-empty cells only: row -> column -> text (both 0-based). A text
    // that many cells hold is kept once, shared by them.
    std::map<int, std::map<int, QString>> cells;

    // The text of the cell, empty for a cell that holds nothing or lies
    // outside the used area.
    QString cellText(int column, int row) const;
};

struct Workbook {
    std::vector<Sheet> sheets;
    // How many sheets after the first kMaxSheets were left out unread.
    int64_t sheetsLeftOut = 0;
};

// Why a workbook was not read.
enum class Refusal {
    Damaged,           // damaged, or the reader failed on it
    Unsupported,       // no workbook of a kind the program reads
    PasswordProtected, // the workbook is encrypted with a password
    TooManyCells,      // more cells than a workbook may hold
    TooLarge,          // it unpacks to, or its reading needs, too much memory
    TookTooLong,       // reading it did not end in the time limit
    CannotOpen,        // the file cannot be opened
    NoReader,          // the reader program cannot be started
};

// Reads the workbook at path. Numbers become text with decimalSeparator
// between the whole and the fractional part and no group separators; a
// formula cell gives its stored result; dates read as "yyyy-mm-dd". Null,
// with the reason (a text for the log, and its kind), for a file that cannot
// be read, is damaged, or is no workbook of a known kind. The program's
// events are processed while the reader works, so that its windows paint.
std::optional<Workbook> read(const QString& path, QChar decimalSeparator, QString* errorText = nullptr,
                             Refusal* refusal = nullptr);

// The decimal separator of the user's locale, which the imports read.
QChar systemDecimalSeparator();

// A number as the reader writes it: the shortest text that reads back as
// the same value, with decimalSeparator.
QString numberText(double value, QChar decimalSeparator);

// The workbook in an answer of the reader program, taken as the program
// takes it: in pieces of pieceSize bytes, as they come, under the program's
// limits. Null, with the reason, for a refusal or an answer that breaks them.
std::optional<Workbook> workbookOfAnswer(const QByteArray& answer, qsizetype pieceSize,
                                         QString* errorText = nullptr, Refusal* refusal = nullptr);

// The reader program's main: reads the workbook its arguments name (the
// path and the decimal separator) and writes the answer to its standard
// output. It sets its own memory and time limits first; start, for tests,
// runs next, under them.
int readerMain(int argc, char** argv, void (*start)() = nullptr);

// The address space the reader may take; 0 in a build with a sanitizer,
// which reserves terabytes of it and gets no limit.
int64_t readerMemoryLimit();

// Tests only: the program to start as the reader, with arguments that go
// before the workbook's, and how long the program waits for it. An empty
// program and 0 restore the reader beside the program and the usual wait.
void setReaderForTests(const QString& program, const QStringList& arguments = {}, int limitMs = 0);

} // namespace Spreadsheet
