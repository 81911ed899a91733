#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Workbooks of Excel 5 to 2003 (".xls": BIFF5, BIFF7 and BIFF8 in an OLE2
// compound file), read whole from bytes in memory, in the child process that
// reads workbooks for the program; texts come out as UTF-8. A formula
// cell gives the result the file stores with it; a number shown as a date
// reads as "yyyy-mm-dd" (a time as "hh:mm:ss", both as "yyyy-mm-dd
// hh:mm:ss", a length of time as "295:12:00"); booleans as TRUE and FALSE;
// errors as Excel shows them ("#DIV/0!").
namespace XlsWorkbook {

struct Cell {
    uint32_t row = 0; // 0-based
    uint32_t column = 0;
    bool isNumber = false;
    double number = 0; // when isNumber
    std::string text;  // UTF-8, when not a number
};

struct Sheet {
    std::string name; // UTF-8
    // Non-empty cells in file order; a later cell at the same place
    // replaces an earlier one.
    std::vector<Cell> cells;
};

struct Book {
    std::vector<Sheet> sheets;
};

// Reads the workbook in data. False, with a reason, for bytes that are no
// workbook of these kinds, a damaged one, or one protected by a password.
bool read(const unsigned char* data, size_t size, Book& book, std::string& reason);

} // namespace XlsWorkbook
