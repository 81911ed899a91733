// Order storage files read as orders and as an order's cabinets: any bytes.
#include "Lista_zlecen.h"
#include "Modul_bazvn.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    static TBazyVN module;
    static TImpZlec window;
    const QString path =
        FuzzSupport::scratchFile(QStringLiteral("order.dat"), FuzzSupport::bytes(data, size));
    TBazyVN::TOrderReading from;
    from.sources = {path};
    module.ReadOrders(&window, from);
    FuzzSupport::require(window.Orders.size() <= 1, "at most one order a file");
    std::vector<TBazyVN::TOrderCabinet> cabinets;
    try {
        module.ListFileOrderCabinets(cabinets, path);
    } catch (const std::exception&) {
        // A file that cannot be opened is an error of its source alone.
    }
    return 0;
}
