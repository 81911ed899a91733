// Workbook packages (.xlsx, .xlsm, .ods): any bytes, opened as a zip and read
// by both package readers in this process, not in the reader program, so
// that the sanitizers see what the readers do.
// fuzz-seeds: ${ROOT}/tests/data/spreadsheets/producers/*.xlsx
// ${ROOT}/tests/data/spreadsheets/producers/*.xlsm ${ROOT}/tests/data/spreadsheets/producers/*.ods
// ${ROOT}/tests/data/spreadsheets/*.xlsx ${ROOT}/tests/data/spreadsheets/*.ods
#include "support/FuzzSupport.h"
#include "support/WorkbookFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    WorkbookFuzzing::readPackage(
        FuzzSupport::scratchFile(QStringLiteral("zeszyt.xlsx"), FuzzSupport::bytes(data, size)));
    return 0;
}
