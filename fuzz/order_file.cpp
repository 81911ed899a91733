// Order storage files read as an order's cabinets: any bytes.
#include "Modul_bazvn.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    static TBazyVN module;
    const QString path =
        FuzzSupport::scratchFile(QStringLiteral("order.dat"), FuzzSupport::bytes(data, size));
    std::vector<TBazyVN::TOrderCabinet> cabinets;
    try {
        module.ListFileOrderCabinets(cabinets, path);
    } catch (const std::exception&) {
        // A file that cannot be opened is an error of its source alone.
    }
    for (const TBazyVN::TOrderCabinet& cabinet : cabinets)
        FuzzSupport::require(!cabinet.line.isEmpty(), "every cabinet has a name");
    return 0;
}
