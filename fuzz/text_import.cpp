// Text files of parts and sheets: any bytes, read as a part file, as a sheet
// file and as an older ".dae" file.
#include "imports/TextImports.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const QStringList lines = TextImport::SplitLines(bytes);
    ListaFormatek parts;
    for (const QString& line : lines)
        TextImport::AddPartLine(line, QStringLiteral("lista.txt"), parts);
    for (const formatka& part : parts.Parts)
        FuzzSupport::require(part.NetWidth > 0 && part.NetLength > 0 && part.Quantity > 0 && part.Grain <= 2,
                             "a part has positive sizes and quantity and a known grain");
    TextImport::SubstitutionMap materials, kinds;
    TextImport::FillSubstitutionMaps(parts, materials, kinds);
    TextImport::ApplySubstitution(parts, materials, kinds);

    ListaFormatek old;
    for (const QString& line : lines) {
        TextImport::SheetLine sheet;
        TextImport::ParseSheetLine(line, sheet);
        TextImport::AddOldPartLine(line, old);
    }
    return 0;
}
