// Workbook packages built from their parts: the input is names and contents
// separated by zero bytes (name, part, name, part...), stored uncompressed
// in a zip that both package readers read. Mutations reach the XML of the
// parts, which the checksums of a packed file would otherwise refuse.
#include "support/FuzzSupport.h"
#include "support/WorkbookFuzzing.h"

#include <zip.h>

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

bool writePackage(const QString& path, const QList<QByteArray>& pieces) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        zip_source_t* part = zip_source_buffer(archive, pieces[i + 1].constData(),
                                               static_cast<zip_uint64_t>(pieces[i + 1].size()), 0);
        const zip_int64_t index =
            part ? zip_file_add(archive, pieces[i].constData(), part, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (part) zip_source_free(part);
            continue;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    return zip_close(archive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QString path = FuzzSupport::scratchFile(QStringLiteral("zeszyt.xlsx"), QByteArray());
    // The pieces must outlive the archive, which reads them as it closes.
    const QList<QByteArray> pieces = FuzzSupport::bytes(data, size).split('\0');
    if (writePackage(path, pieces)) WorkbookFuzzing::readPackage(path);
    return 0;
}
