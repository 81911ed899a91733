/*
 * Reads named streams out of a compound file (the OLE2 container) whose bytes the caller holds in
 * memory. open loads the sector table, the directory, the mini sector table and the mini stream in
 * that order, since each is found with the help of those before it. read then looks a name up in
 * the directory and follows the stream's chain through one of the two tables, depending on its
 * size. File keeps a pointer to the bytes, so they must outlive its use. Damage found on the way
 * ends the call with false and a reason.
 */
#include "CompoundFile.h"

#include <algorithm>
#include <cstring>

namespace CompoundFile {

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr size_t kHeaderSize = 512;
constexpr size_t kEntrySize = 128;
// Mini sectors have 1 << 6 = 64 bytes; open refuses a file that states another size.
constexpr unsigned kMiniShift = 6;
constexpr uint8_t kStreamEntry = 2;
constexpr uint8_t kRootEntry = 5;
constexpr size_t kHeaderFatSectors = 109;

// Puts the number together byte by byte, so it reads little-endian values at any alignment and on
// any host.
uint16_t u16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Changes ASCII letters only, whatever the locale. Directory names and wanted names both pass
// through here, which makes the lookup ignore case.
std::string lowered(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The entries of a sector table held in bytes; bytes the file lacks read
// as free sectors, which no chain may use.
void appendEntries(std::vector<uint32_t>& table, const unsigned char* bytes, size_t available,
                   size_t wanted) {
    for (size_t i = 0; i < wanted; ++i)
        table.push_back(4 * i + 4 <= available ? u32(bytes + 4 * i) : 0xFFFFFFFF);
}

// A stream whose sectors end, or whose file ends, before its stated size is
// cut short: what it lacks is lost. Tables read to their chain's end state
// no size (UINT64_MAX).
bool whole(const std::vector<unsigned char>& out, uint64_t size, std::string& reason) {
    if (size == UINT64_MAX || out.size() >= size) return true;
    reason = "damaged file: a stream is cut short";
    return false;
}

} // namespace

// The header takes up the first sector, and a last sector that is cut off still counts. With
// 512-byte sectors a file of 1300 bytes has 788 after the header, which makes 2 sectors.
size_t File::sectorCount() const {
    const size_t sectorSize = size_t{1} << sectorShift_;
    return size_ <= sectorSize ? 0 : (size_ - sectorSize + sectorSize - 1) >> sectorShift_;
}

// Collects the sector numbers from start to the end mark; a start that is the end mark itself
// gives an empty chain and succeeds. limit is the number of sectors that really hold data.
bool File::chain(const std::vector<uint32_t>& table, uint32_t start, size_t limit,
                 std::vector<uint32_t>& sectors, std::string& reason) const {
    // Sized to the smaller of table and data, so the one range test below covers both the lookup
    // in table and the later reading of the sector. The free mark 0xFFFFFFFF fails that test too.
    std::vector<bool> seen(std::min(table.size(), limit));
    for (uint32_t s = start; s != kEndOfChain; s = table[s]) {
        if (s >= seen.size()) {
            reason = "damaged file: a sector chain leaves the file";
            return false;
        }
        // No sector is visited twice, which bounds the walk even when a damaged table points back
        // into the chain.
        if (seen[s]) {
            reason = "damaged file: a sector chain loops";
            return false;
        }
        seen[s] = true;
        sectors.push_back(s);
    }
    return true;
}

bool File::readChain(uint32_t start, uint64_t size, std::vector<unsigned char>& out,
                     std::string& reason) const {
    std::vector<uint32_t> sectors;
    if (!chain(fat_, start, sectorCount(), sectors, reason)) return false;
    const size_t sectorSize = size_t{1} << sectorShift_;
    out.clear();
    // The reserve is held down by the length of the chain, so a huge stated size, or UINT64_MAX
    // for "to the end", does not ask for that much memory.
    out.reserve(static_cast<size_t>(std::min<uint64_t>(size, uint64_t{sectors.size()} * sectorSize)));
    for (uint32_t s : sectors) {
        if (out.size() >= size) break;
        // Sector 0 begins after the header, hence the + 1.
        const size_t offset = (size_t{s} + 1) << sectorShift_;
        // Takes the smallest of a full sector, what the file still has and what the stream still
        // needs: a stream of 1000 bytes in 512-byte sectors takes 512 and then 488. chain has kept
        // s below sectorCount(), so size_ - offset cannot wrap around.
        const size_t take = static_cast<size_t>(std::min<uint64_t>(
            {uint64_t{sectorSize}, uint64_t{size_ - offset}, size - uint64_t{out.size()}}));
        out.insert(out.end(), data_ + offset, data_ + offset + take);
    }
    return whole(out, size, reason);
}

// Works as readChain does, but inside miniStream_, which open must have filled before. There is no
// header in front of it, so mini sector 0 lies at offset 0.
bool File::readMiniChain(uint32_t start, uint64_t size, std::vector<unsigned char>& out,
                         std::string& reason) const {
    std::vector<uint32_t> sectors;
    const size_t miniSize = size_t{1} << kMiniShift;
    const size_t limit = (miniStream_.size() + miniSize - 1) >> kMiniShift;
    if (!chain(miniFat_, start, limit, sectors, reason)) return false;
    out.clear();
    out.reserve(static_cast<size_t>(std::min<uint64_t>(size, uint64_t{sectors.size()} * miniSize)));
    for (uint32_t s : sectors) {
        if (out.size() >= size) break;
        const size_t offset = size_t{s} << kMiniShift;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(
            {uint64_t{miniSize}, uint64_t{miniStream_.size() - offset}, size - uint64_t{out.size()}}));
        out.insert(out.end(), miniStream_.begin() + static_cast<std::ptrdiff_t>(offset),
                   miniStream_.begin() + static_cast<std::ptrdiff_t>(offset + take));
    }
    return whole(out, size, reason);
}

// The sector table: its sectors are listed in the header and then in a
// chain of index sectors.
bool File::readFat(std::string& reason) {
    const size_t count = sectorCount();
    const uint32_t fatSectors = u32(data_ + 0x2C);
    // A table cannot have more sectors than the file, and checking this first keeps the reserve
    // below within reason.
    if (fatSectors > count) {
        reason = "damaged file: the sector table is larger than the file";
        return false;
    }
    std::vector<uint32_t> where;
    where.reserve(fatSectors);
    for (size_t i = 0; i < kHeaderFatSectors && where.size() < fatSectors; ++i)
        where.push_back(u32(data_ + 0x4C + 4 * i));
    const size_t sectorSize = size_t{1} << sectorShift_;
    // The last number of an index sector links to the next one: 512 bytes hold 127 table sectors
    // and the link.
    const size_t perIndexSector = sectorSize / 4 - 1;
    uint32_t index = u32(data_ + 0x44);
    // Runs only when the header's 109 places were not enough. steps ends the walk if the index
    // sectors form a loop.
    for (size_t steps = 0; where.size() < fatSectors; ++steps) {
        if (index >= count || steps >= count) {
            reason = "damaged file: the sector table's index leaves the file";
            return false;
        }
        const size_t offset = (size_t{index} + 1) << sectorShift_;
        if (size_ - offset < sectorSize) {
            reason = "damaged file: the sector table's index is cut short";
            return false;
        }
        for (size_t j = 0; j < perIndexSector && where.size() < fatSectors; ++j)
            where.push_back(u32(data_ + offset + 4 * j));
        index = u32(data_ + offset + 4 * perIndexSector);
    }
    fat_.reserve(size_t{fatSectors} * (sectorSize / 4));
    // The order of where must be kept: with 512-byte sectors the first table sector describes
    // sectors 0 to 127, the second 128 to 255, and so on. A table sector cut off by the file's end
    // is filled with free marks, while a cut index sector is refused above.
    for (uint32_t s : where) {
        if (s >= count) {
            reason = "damaged file: a sector of the sector table lies outside the file";
            return false;
        }
        const size_t offset = (size_t{s} + 1) << sectorShift_;
        appendEntries(fat_, data_ + offset, size_ - offset, sectorSize / 4);
    }
    return true;
}

bool File::readDirectory(std::string& reason) {
    std::vector<unsigned char> bytes;
    if (!readChain(u32(data_ + 0x30), UINT64_MAX, bytes, reason)) return false;
    // In version 3 files the upper half of the size is not dependable, so only the lower 32 bits
    // are used.
    const bool version3 = u16(data_ + 0x1A) == 3;
    for (size_t at = 0; at + kEntrySize <= bytes.size(); at += kEntrySize) {
        const unsigned char* e = bytes.data() + at;
        Entry entry;
        // The stored length counts bytes and includes the closing zero: "Book" has 10, which gives
        // 5 characters, of which the loop takes 4. The cap of 32 keeps the reading inside the
        // 64-byte name field.
        const size_t characters = std::min<size_t>(u16(e + 0x40) / 2, 32);
        for (size_t i = 0; i + 1 < characters; ++i) {
            const uint16_t c = u16(e + 2 * i);
            entry.name.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        }
        entry.name = lowered(entry.name);
        entry.type = e[0x42];
        entry.left = u32(e + 0x44);
        entry.right = u32(e + 0x48);
        entry.child = u32(e + 0x4C);
        entry.start = u32(e + 0x74);
        entry.size = version3 ? u32(e + 0x78) : u32(e + 0x78) | uint64_t{u32(e + 0x7C)} << 32;
        entries_.push_back(std::move(entry));
    }
    // open and topStream take entry 0 for the root without asking again.
    if (entries_.empty() || entries_[0].type != kRootEntry) {
        reason = "damaged file: the directory has no root";
        return false;
    }
    return true;
}

// Clears what an earlier file left, so one File can open several in turn; pointers from topStream
// do not survive that.
bool File::open(const unsigned char* data, size_t size, std::string& reason) {
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    data_ = data;
    size_ = size;
    fat_.clear();
    miniFat_.clear();
    miniStream_.clear();
    entries_.clear();
    // The length test comes first, because the signature and the header fields read further on lie
    // within these 512 bytes.
    if (size < kHeaderSize || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
        reason = "not a compound file";
        return false;
    }
    sectorShift_ = u16(data + 0x1E);
    // Shifts of 9 and 12 mean sectors of 512 and 4096 bytes.
    if ((sectorShift_ != 9 && sectorShift_ != 12) || u16(data + 0x20) != kMiniShift) {
        reason = "damaged file: unknown sector size";
        return false;
    }
    miniCutoff_ = u32(data + 0x38);
    if (!readFat(reason) || !readDirectory(reason)) return false;
    const uint32_t miniFatStart = u32(data + 0x3C);
    std::vector<unsigned char> miniFatBytes;
    if (miniFatStart != kEndOfChain) {
        if (!readChain(miniFatStart, UINT64_MAX, miniFatBytes, reason)) return false;
        appendEntries(miniFat_, miniFatBytes.data(), miniFatBytes.size(), miniFatBytes.size() / 4);
        // The mini stream is an ordinary chain that the root entry points to, so it is read
        // through fat_ and not through miniFat_.
        if (!readChain(entries_[0].start, entries_[0].size, miniStream_, reason)) return false;
    }
    return true;
}

// Searches the streams directly under the root. It follows the left and right links and never a
// found entry's child, so streams inside nested storages are not seen. Both sides are visited
// without relying on the sort order of the tree.
const File::Entry* File::topStream(std::string_view name) const {
    const std::string wanted = lowered(name);
    std::vector<bool> seen(entries_.size());
    std::vector<uint32_t> pending{entries_[0].child};
    while (!pending.empty()) {
        const uint32_t id = pending.back();
        pending.pop_back();
        // A missing link is stored as 0xFFFFFFFF and drops out by the range test; seen stops links
        // that lead back.
        if (id >= entries_.size() || seen[id]) continue;
        seen[id] = true;
        const Entry& entry = entries_[id];
        if (entry.type == kStreamEntry && entry.name == wanted) return &entry;
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    return nullptr;
}

bool File::contains(std::string_view name) const {
    // topStream reads entries_[0], so the test for an empty directory must come first.
    return !entries_.empty() && topStream(name) != nullptr;
}

bool File::read(std::string_view name, std::vector<unsigned char>& out, std::string& reason) const {
    const Entry* entry = entries_.empty() ? nullptr : topStream(name);
    if (!entry) {
        reason = "no stream " + std::string(name);
        return false;
    }
    // The cutoff comes from the header. With the usual 4096, a stream of 4095 bytes lies in the
    // mini stream and one of 4096 in sectors of its own; the start number means something
    // different in each, so the wrong choice would read foreign data.
    if (entry->size < miniCutoff_) return readMiniChain(entry->start, entry->size, out, reason);
    return readChain(entry->start, entry->size, out, reason);
}

} // namespace CompoundFile
