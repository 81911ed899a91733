#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <optional>
#include <vector>

// Writes order storage files for tests: the property block, the chunk
// directory and the chunk records, with fields that can be set to wrong
// values on purpose.
namespace StorageFileWriter {

struct Chunk {
    QByteArray name;
    QByteArray data;
    // The size field; the length of data when not given.
    std::optional<int64_t> size = std::nullopt;
    // end - start; the record's real extent when not given.
    std::optional<int64_t> extent = std::nullopt;
};

template <typename T> void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    out.append(bytes, sizeof bytes);
}

inline QByteArray header(const Chunk& c, int64_t start) {
    QByteArray out = c.name.left(8);
    out.append(QByteArray(8 - out.size(), '\0'));
    put<int64_t>(out, c.size.value_or(c.data.size()));
    put<int64_t>(out, start);
    put<int64_t>(out, start + c.extent.value_or(48 + c.data.size()));
    out.append(QByteArray(16, '\0'));
    return out;
}

inline QByteArray file(const QByteArray& properties, const std::vector<Chunk>& chunks,
                       std::optional<int16_t> count = std::nullopt) {
    QByteArray out;
    put<int64_t>(out, properties.size());
    out += properties;
    put<int16_t>(out, count.value_or(static_cast<int16_t>(chunks.size())));
    int64_t start = out.size() + 48 * static_cast<int64_t>(chunks.size());
    QByteArray records;
    for (const Chunk& c : chunks) {
        out += header(c, start + records.size());
        records += header(c, start + records.size()) + c.data;
    }
    return out + records;
}

} // namespace StorageFileWriter
