// The workbook reader's answer: any bytes, taken by the program as it takes
// the reader's, in pieces whose size the first byte gives. The reader reads
// hostile files; the program takes nothing from it on trust.
#include "SpreadsheetReader.h"
#include "support/FuzzSupport.h"
#include "support/WorkbookFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    if (size == 0) return 0;
    const QByteArray answer = FuzzSupport::bytes(data + 1, size - 1);
    QString error;
    WorkbookFuzzing::check(Spreadsheet::workbookOfAnswer(answer, 1 + data[0] * 61, &error), error);
    return 0;
}
