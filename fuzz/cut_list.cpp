// The kitchen product's cut lists (".cxl") as they come from disk: any bytes.
#include "CutLists.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const std::optional<TCutList> list = ParseCutList(bytes);
    if (!list) return 0;
    for (const TCutListCabinet& cabinet : list->cabinets)
        for (const TCutListBoard& board : cabinet.boards)
            FuzzSupport::require(board.width > -1000000000 && board.width < 1000000000, "width in range");
    return 0;
}
