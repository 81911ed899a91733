#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The OLE2 compound file (the container of ".xls" workbooks and of other
// Office files of before 2007), read from bytes in memory. Plain C++ without
// Qt, so that it can run in a child process. Nothing in the bytes is trusted:
// every sector chain is checked against the file's size, a chain that loops
// or leaves the file is refused, and nothing is allocated beyond the size of
// the file itself.
namespace CompoundFile {

class File {
public:
    // Reads the header, the sector tables and the directory of the file in
    // data (which must outlive the File). False, with a reason, for bytes
    // that are no compound file or whose tables are damaged.
    bool open(const unsigned char* data, size_t size, std::string& reason);

    // Whether a stream of that name (ASCII, letter case ignored) lies in the
    // file's top storage.
    bool contains(std::string_view name) const;

    // The bytes of the stream of that name in the top storage. False, with a
    // reason, when there is none or its sectors are damaged.
    bool read(std::string_view name, std::vector<unsigned char>& out, std::string& reason) const;

private:
    struct Entry {
        std::string name; // ASCII letters lowered; other characters as '?'
        uint8_t type = 0;
        uint32_t left = 0, right = 0, child = 0;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    size_t sectorCount() const;
    bool chain(const std::vector<uint32_t>& table, uint32_t start, size_t limit,
               std::vector<uint32_t>& sectors, std::string& reason) const;
    bool readChain(uint32_t start, uint64_t size, std::vector<unsigned char>& out, std::string& reason) const;
    bool readMiniChain(uint32_t start, uint64_t size, std::vector<unsigned char>& out,
                       std::string& reason) const;
    bool readFat(std::string& reason);
    bool readDirectory(std::string& reason);
    const Entry* topStream(std::string_view name) const;

    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    unsigned sectorShift_ = 9;
    uint32_t miniCutoff_ = 4096;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    std::vector<unsigned char> miniStream_;
    std::vector<Entry> entries_;
};

} // namespace CompoundFile
