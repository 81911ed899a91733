#include "TextOrder.h"

#include "platform/Codepage.h"

#include <QString>

#include <array>
#include <cstdint>

namespace TextOrder {

namespace {

// What the code page encoder makes of a character it cannot map.
constexpr unsigned char substitute = 0x1A;

// The upper-cased code page byte of every character of the basic plane, or
// none for the few (default-ignorable) characters that the encoder drops.
struct ByteTable {
    static constexpr uint16_t dropped = 0x100;
    std::array<uint16_t, 0x10000> bytes{};

    ByteTable() {
        bytes.fill(substitute);
        // Encoded a block at a time; a block whose characters do not all give
        // one byte each is encoded character by character.
        constexpr char32_t block = 0x100;
        for (char32_t start = 0; start < 0x10000; start += block) {
            if (start >= 0xD800 && start <= 0xDFFF) continue; // surrogates: substitute
            QString chars;
            for (char32_t u = start; u < start + block; ++u)
                chars.append(QChar(char16_t(u)));
            const QByteArray encoded = Codepage::encode(chars);
            for (qsizetype i = 0; i < chars.size(); ++i) {
                uint16_t value = dropped;
                if (encoded.size() == chars.size()) {
                    value = static_cast<unsigned char>(encoded.at(i));
                } else {
                    const QByteArray one = Codepage::encode(QString(chars.at(i)));
                    if (!one.isEmpty()) value = static_cast<unsigned char>(one.at(0));
                }
                if (value >= 'a' && value <= 'z') value = static_cast<uint16_t>(value - 'a' + 'A');
                bytes[chars.at(i).unicode()] = value;
            }
        }
    }
};

const ByteTable& table() {
    static const ByteTable instance;
    return instance;
}

// Reads the upper-cased code page bytes of a two-piece text one at a time.
class Reader {
public:
    explicit Reader(Pieces text) : pieces_{text.first, text.second} {}

    bool next(unsigned char& byte) {
        while (true) {
            while (piece_ < 2 && at_ >= pieces_[piece_].size()) {
                ++piece_;
                at_ = 0;
            }
            if (piece_ >= 2) return false;
            const QStringView text = pieces_[piece_];
            const char16_t c = text.at(at_).unicode();
            ++at_;
            if (QChar::isHighSurrogate(c)) {
                // A pair is one character outside the code page.
                if (at_ < text.size() && QChar::isLowSurrogate(text.at(at_).unicode())) ++at_;
                byte = substitute;
                return true;
            }
            const uint16_t value = table().bytes[c];
            if (value != ByteTable::dropped) {
                byte = static_cast<unsigned char>(value);
                return true;
            }
        }
    }

private:
    QStringView pieces_[2];
    int piece_ = 0;
    qsizetype at_ = 0;
};

} // namespace

int compare(Pieces a, Pieces b) {
    Reader ra(a);
    Reader rb(b);
    while (true) {
        unsigned char ca = 0;
        unsigned char cb = 0;
        const bool hasA = ra.next(ca);
        const bool hasB = rb.next(cb);
        if (!hasA || !hasB) return hasA ? 1 : (hasB ? -1 : 0);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
}

} // namespace TextOrder
