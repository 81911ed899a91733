// The main window's view settings, a binary value of the settings store.
#include "support/FuzzSupport.h"

#include "ViewSettingsBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const std::optional<TStoredPlacement> placement = ReadStoredPlacement(FuzzSupport::bytes(data, size));
    if (placement && placement->Height)
        FuzzSupport::require(placement->Left && placement->Top && placement->Width,
                             "a rectangle is read from the front");
    return 0;
}
