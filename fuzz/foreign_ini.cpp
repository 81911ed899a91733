// Ini files of other programs ("baza.ini", "baza_ns.ini"): any bytes.
#include "ForeignIni.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TForeignIni ini =
        TForeignIni::fromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    ini.ReadString(QStringLiteral("BAZA"), QStringLiteral("info"));
    ini.SectionExists(QStringLiteral("baza"));
    return 0;
}
