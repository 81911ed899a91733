// Excel 5 to 2003 workbooks (.xls): any bytes, straight into the reader that
// runs in the workbook reader program (compound file, then BIFF records).
// fuzz-seeds: ${ROOT}/tests/data/spreadsheets/*.xls
#include "XlsWorkbook.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    XlsWorkbook::Book book;
    std::string reason;
    const bool read = XlsWorkbook::read(data, size, book, reason);
    FuzzSupport::require(read || !reason.empty(), "a refused workbook has a reason");
    for (const XlsWorkbook::Sheet& sheet : book.sheets)
        for (const XlsWorkbook::Cell& cell : sheet.cells)
            FuzzSupport::require(cell.isNumber || !cell.text.empty(), "no empty text cells");
    return 0;
}
