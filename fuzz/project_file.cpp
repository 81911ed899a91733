// Project files (".tnp"), read as opening and merging read them.
// fuzz-seeds: ${ROOT}/tests/data/projects/*.tnp
#include "support/FuzzSupport.h"

#include "ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    ProjectFile::Content content;
    ProjectFile::Read(bytes, content);
    ListaFormatek parts;
    ProjectFile::ReadParts(bytes, parts);
    return 0;
}
