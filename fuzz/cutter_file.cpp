// Cut-plan files of the saw-program import: any bytes. A file that is not
// refused is built and handed to both saw-program writers.
#include "Cutterimporter.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const TCutManagerPtr plan = ReadCutterFile(in);
        plan->Build();
        CutterPrograms(*plan);
    } catch (const TCutterFileError&) {
    }
    return 0;
}
