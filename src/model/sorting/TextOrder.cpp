#include "TextOrder.h"

#include "platform/Codepage.h"

#include <QString>

#include <array>

namespace TextOrder {

namespace {

// What the code page encoder makes of a character it cannot map.
constexpr unsigned char substitute = 0x1A;

struct ByteTable {
    std::array<unsigned char, 0x10000> bytes{};

    ByteTable() {
        bytes.fill(substitute);
        // Every character of the basic plane but the surrogates, encoded in
        // one go; each maps to exactly one byte of the single-byte code page.
        QString all;
        all.reserve(0x10000 - 0x800);
        for (char32_t u = 0; u < 0x10000; ++u) {
            if (u < 0xD800 || u > 0xDFFF) all.append(QChar(char16_t(u)));
        }
        const QByteArray encoded = Codepage::encode(all);
        if (encoded.size() == all.size()) {
            for (qsizetype i = 0; i < all.size(); ++i)
                bytes[all.at(i).unicode()] = static_cast<unsigned char>(encoded.at(i));
        } else {
            for (qsizetype i = 0; i < all.size(); ++i) {
                const QByteArray one = Codepage::encode(QString(all.at(i)));
                bytes[all.at(i).unicode()] =
                    one.size() == 1 ? static_cast<unsigned char>(one.at(0)) : substitute;
            }
        }
        for (unsigned char& b : bytes) {
            if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 'a' + 'A');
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
        byte = table().bytes[c];
        return true;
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
