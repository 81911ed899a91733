// Language files as the translator library opens them. A gzip stream is
// opened as "translation.xgz"; anything else both as "translation.xml" and,
// gzip-compressed here, as "translation.xgz". An open store is then read
// through a view as the program reads it.
//
// fuzz-seeds: ${BUILD}/bin/translation.xgz
#include "support/FuzzSupport.h"

#include "Class_dbmanager.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace {

QByteArray gzipped(const QByteArray& plain) {
    QByteArray out(qsizetype(compressBound(uLong(plain.size()))) + 32, '\0');
    z_stream stream{};
    // 16 + 15 window bits: a gzip header and trailer around the deflate data.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

namespace {

void openAndRead(const QString& path) {
    const QByteArray name = path.toUtf8();
    // One manager for the process, as the library has; a store is freed with
    // its last view, so no input leaves anything behind for the next.
    static TDBManager manager;
    for (int32_t language : {0, 1}) {
        TDBTransDescriptor descriptor{name.constData(), "TARNIK", language, nullptr};
        try {
            manager.OpenDB(&descriptor);
        } catch (const std::exception&) {
            return; // the load error the program shows
        }
        FuzzSupport::require(manager.GetCount(&descriptor) >= 0, "a view counts no fewer than no texts");
        std::array<char, translator::TextBufferSize> buffer{};
        for (int number : {0, 1, 3, 446, -1}) {
            const int length = manager.GetTextLength(&descriptor, number);
            FuzzSupport::require(length <= int(buffer.size()), "a text fits the buffer it asks for");
            if (length > 0) manager.GetText(&descriptor, buffer.data(), number);
        }
        manager.CloseDB(&descriptor);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QByteArray file = FuzzSupport::bytes(data, size);
    const QString compressed = QStringLiteral("translation.xgz");
    if (file.startsWith("\x1f\x8b")) {
        openAndRead(FuzzSupport::scratchFile(compressed, file));
        return 0;
    }
    openAndRead(FuzzSupport::scratchFile(QStringLiteral("translation.xml"), file));
    openAndRead(FuzzSupport::scratchFile(compressed, gzipped(file)));
    return 0;
}
