// The parts stock file ("magazyn_formatek.dat"), read as the parts stock
// window reads it; a complete read is written and read again to the same
// bytes.
#include "support/FuzzSupport.h"

#include "Zmagazynformatek.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    ListaFormatek parts;
    QString why;
    if (!TForm16::ReadFileBytes(FuzzSupport::bytes(data, size), parts, why)) return 0;
    const QByteArray once = TForm16::FileBytes(parts);
    ListaFormatek again;
    FuzzSupport::require(TForm16::ReadFileBytes(once, again, why), "a written parts stock reads back");
    FuzzSupport::require(TForm16::FileBytes(again) == once, "a parts stock reads and writes stably");
    return 0;
}
