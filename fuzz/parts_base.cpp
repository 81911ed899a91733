// The parts base file ("magazynf.bin"), read as the parts base window reads
// it at start-up; a complete read is written and read again to the same
// bytes.
#include "support/FuzzSupport.h"

#include "Magazyn_formatek.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    std::vector<std::unique_ptr<TFormatkaM>> records;
    QString why;
    if (!ReadBazaFormatek(FuzzSupport::bytes(data, size), records, why)) return 0;
    TMagazynF base;
    base.Records = std::move(records);
    const QByteArray once = BazaFormatekBytes(base);
    std::vector<std::unique_ptr<TFormatkaM>> again;
    FuzzSupport::require(ReadBazaFormatek(once, again, why), "a written parts base reads back");
    base.Records = std::move(again);
    FuzzSupport::require(BazaFormatekBytes(base) == once, "a parts base reads and writes stably");
    return 0;
}
