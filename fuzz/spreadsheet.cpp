// Workbooks (.xls, .xlsx, .ods): any bytes, read whole and cut into the
// import's sheet model.
#include "imports/Treadexcell_classes.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QString path =
        FuzzSupport::scratchFile(QStringLiteral("zeszyt.xls"), FuzzSupport::bytes(data, size));
    const auto book = Spreadsheet::read(path, u',');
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
