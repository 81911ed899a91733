/*
 * Converts between QString and code page 1250 bytes, and compares and cuts texts in their encoded
 * form. encode and decode share one scheme: runs of ordinary characters go through the thread's
 * converter, and the undefined byte values are copied across one by one in between. The comparing
 * and field functions build on encode, so their results follow byte values and byte counts.
 */
#include "Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace Codepage {

namespace {
// Bytes that code page 1250 leaves undefined are carried as the C1 control
// with the same value, so that every byte survives a round trip.
bool isUndefined(unsigned char b) {
    return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}

// Opening a converter costs far more than converting a short text, and
// records carry many short texts: each thread keeps one of each. Both are
// stateless, so a conversion never depends on the one before.
QStringEncoder& encoder() {
    thread_local QStringEncoder converter("windows-1250", QStringEncoder::Flag::Stateless);
    return converter;
}

QStringDecoder& decoder() {
    thread_local QStringDecoder converter("windows-1250", QStringDecoder::Flag::Stateless);
    return converter;
}
} // namespace

QByteArray encode(const QString& text) {
    QStringEncoder& encoder = Codepage::encoder();
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start) out += encoder.encode(QStringView(text).mid(start, end - start));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // The range test comes before the cast: without it U+0181 would be narrowed to 0x81 and
        // taken for an undefined byte.
        if (c < 0x100 && isUndefined(static_cast<unsigned char>(c))) {
            flush(i);
            out += static_cast<char>(c);
            start = i + 1;
        }
    }
    // The loop flushes only in front of an undefined character, so the text after the last one is
    // still waiting here.
    flush(text.size());
    return out;
}

// The mirror of encode: the bytes 'a', 0x81, 'b' become "a", U+0081 and "b", which encode turns
// back into the same three bytes.
QString decode(const char* bytes, qsizetype size) {
    QStringDecoder& decoder = Codepage::decoder();
    QString out;
    out.reserve(size);
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start) out += decoder.decode(QByteArrayView(bytes + start, end - start));
    };
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isUndefined(b)) {
            flush(i);
            out += QChar(char16_t(b));
            start = i + 1;
        }
    }
    flush(size);
    return out;
}

QString decode(const QByteArray& bytes) {
    return decode(bytes.constData(), bytes.size());
}

QString decodeUserText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (c & 0x80) == 0; });
    // Plain ASCII, an empty file included, reads the same in both encodings, so the UTF-8 trial is
    // kept for bytes that can tell them apart.
    if (ascii) return decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? decode(bytes) : text;
}

QByteArray encodeForField(const QString& text, int fieldSize) {
    QByteArray bytes = encode(text);
    // A field of 10 bytes keeps 9; a size of 0 or less gives no room and an empty result. The cut
    // cannot split a character, as each takes one byte in this code page.
    const int room = std::max(0, fieldSize - 1);
    if (bytes.size() > room) bytes.truncate(room);
    return bytes;
}

QByteArray upperAscii(QByteArray bytes) {
    for (char& c : bytes) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return bytes;
}

int compareBytes(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    // memcmp compares as unsigned bytes, so national letters sort after ASCII, where a signed char
    // would put them first.
    const int r = n > 0 ? std::memcmp(a.constData(), b.constData(), static_cast<size_t>(n)) : 0;
    if (r != 0) return r;
    // The common part is equal here, so the length decides: "AB" against "ABC" gives -1.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// "ab" and "AB" compare equal, while a national letter and its capital stay different and sort by
// their codes.
int compareUpper(const QString& a, const QString& b) {
    return compareBytes(upperAscii(encode(a)), upperAscii(encode(b)));
}

} // namespace Codepage
