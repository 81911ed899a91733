// Order storage files as they come from disk: any bytes.
#include "dat_files_reading/Class_storagefile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    TStorageFile file;
    file.ReadProperties(in);
    in.seek(0);
    file.Load(in);
    qint64 held = 0;
    for (const auto& chunk : file.Chunks)
        held += chunk->Data.size();
    // Nothing read can be more than the file holds.
    if (held > bytes.size()) __builtin_trap();
    file.Value(QStringLiteral("BAZADANYCH_PATH"));
    file.GetChunk(QStringLiteral("WYCENA"))->readAll();
    return 0;
}
