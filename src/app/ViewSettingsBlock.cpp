#include "ViewSettingsBlock.h"

#include <QtEndian>

namespace {

// Reads little-endian words from the stored block; a read past its end
// gives nothing.
class WordReader {
public:
    explicit WordReader(const QByteArray& block) : block_(block) {}
    std::optional<int32_t> next() {
        if (position_ + 4 > block_.size()) return std::nullopt;
        const int32_t value = qFromLittleEndian<int32_t>(block_.constData() + position_);
        position_ += 4;
        return value;
    }
    // Steps over count words; false when the block does not hold them.
    bool skip(int32_t count) {
        if (count < 0 || qsizetype(count) > (block_.size() - position_) / 4) return false;
        position_ += qsizetype(count) * 4;
        return true;
    }

private:
    const QByteArray& block_;
    qsizetype position_ = 0;
};

} // namespace

std::optional<TStoredPlacement> ReadStoredPlacement(const QByteArray& block) {
    WordReader reader(block);
    for (int list = 0; list < 4; ++list) {
        const std::optional<int32_t> count = reader.next();
        if (!count || !reader.skip(*count)) return std::nullopt;
    }
    TStoredPlacement placement;
    placement.Left = reader.next();
    placement.Top = reader.next();
    placement.Width = reader.next();
    placement.Height = reader.next();
    return placement;
}
