// Workbooks (.xls, .xlsx, .ods): any bytes, read as the program reads them,
// by the reader program under its limits, and cut into the import's sheet
// model. A fault of the reader shows here only as a refusal: the readers
// themselves are fuzzed in this process by xls_workbook, workbook_zip and
// workbook_parts, and the program's taking of the reader's answer by
// workbook_answer.
#include "imports/Treadexcell_classes.h"
#include "support/FuzzSupport.h"
#include "support/WorkbookFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QString path =
        FuzzSupport::scratchFile(QStringLiteral("zeszyt.xls"), FuzzSupport::bytes(data, size));
    QString error;
    const auto book = Spreadsheet::read(path, u',', &error);
    WorkbookFuzzing::check(book, error);
    if (!book) return 0;
    for (const Spreadsheet::Sheet& sheet : book->sheets) {
        const auto model = TExcellSheet::Build(sheet);
        FuzzSupport::require(model->ColumnCount() <= TExcellSheet::MaxColumns, "at most 100 columns");
        for (int r = 1; r <= model->LastUsedRow(); ++r)
            for (int c = 1; c <= model->ColumnCount(); ++c)
                if (const TExcellCell* cell = model->Cell(r, c)) ExcelCellNumber(cell->Text, u',');
    }
    return 0;
}
