// The name dictionaries in "slowniki": entries read from the file, written
// and read again give the same entries from the second round on.
#include "support/FuzzSupport.h"

#include "Slowniki.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QStringList entries = ParseDictionaryText(FuzzSupport::bytes(data, size));
    const QStringList once = ParseDictionaryText(DictionaryFileBytes(entries));
    const QStringList twice = ParseDictionaryText(DictionaryFileBytes(once));
    FuzzSupport::require(once == twice, "dictionary entries are stable when written again");
    DictionaryIndexOf(entries.value(0), once);
    return 0;
}
