// The workbook reader with a fault: the first argument names it, the rest
// are the reader's own. The fault comes after the reader has set its limits,
// where a damaged file would make the real reader fail.
//
// workbook_reader_stub FAULT PATH SEPARATOR
#include "SpreadsheetReader.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct Fault {
    const char* name;
    void (*start)();
};

const Fault faults[] = {
    {"killed", [] { ::raise(SIGKILL); }},
    {"silent", [] { _exit(0); }},
    {"hangs",
     [] {
         for (;;)
             ::pause();
     }},
    {"throws", [] { throw std::runtime_error("a fault of the test"); }},
    // Works without end; its processor time is cut to a second.
    {"spins",
     [] {
         const rlimit second{1, 2};
         ::setrlimit(RLIMIT_CPU, &second);
         volatile uint64_t turns = 0;
         for (;;)
             turns = turns + 1;
     }},
    // An answer that never ends: texts of a megabyte each.
    {"floods",
     [] {
         constexpr uint32_t length = uint32_t{1} << 20;
         std::vector<char> text{'T', 0, 0, 0x10, 0};
         text.resize(text.size() + length, 'x');
         if (::write(STDOUT_FILENO, "W", 1) < 0) _exit(1);
         for (;;)
             if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(1);
     }},
    // Takes address space in blocks it does not touch, up to four times the
    // reader's limit (64 GB at most); without a limit it then reads the file
    // as usual.
    {"greedy",
     [] {
         constexpr size_t block = size_t{16} << 20;
         const int64_t most = 4 * std::min(Spreadsheet::readerMemoryLimit(), int64_t{16} << 30);
         std::vector<std::unique_ptr<char[]>> blocks;
         for (int64_t taken = 0; taken < most; taken += block) {
             blocks.push_back(std::make_unique_for_overwrite<char[]>(block));
             blocks.back()[0] = 1;
         }
     }},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    for (const Fault& fault : faults) {
        if (std::strcmp(argv[1], fault.name) != 0) continue;
        argv[1] = argv[0];
        return Spreadsheet::readerMain(argc - 1, argv + 1, fault.start);
    }
    return 2;
}
