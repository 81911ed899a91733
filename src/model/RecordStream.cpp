/*
 * Moves integers, floats and text between memory and little-endian file bytes. RecordImage works
 * at fixed offsets and mostly through raw pointers without a range check, so callers must keep
 * offset plus width inside the image. ByteReader instead compares each request with the bytes left
 * before it touches them.
 */
#include "RecordStream.h"

#include "platform/Codepage.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

RecordImage::RecordImage(int size) : bytes_(size, '\0') {}

RecordImage::RecordImage(QByteArray bytes) : bytes_(std::move(bytes)) {}

void RecordImage::putInt32(int offset, qint32 value) {
    qToLittleEndian<qint32>(value, bytes_.data() + offset);
}

void RecordImage::putUInt8(int offset, quint8 value) {
    bytes_[offset] = static_cast<char>(value);
}

void RecordImage::putFloat(int offset, float value) {
    quint32 raw;
    static_assert(sizeof raw == sizeof value);
    // Copies the bit pattern into an integer, so that the byte order can be converted without
    // changing the value.
    std::memcpy(&raw, &value, sizeof raw);
    qToLittleEndian<quint32>(raw, bytes_.data() + offset);
}

void RecordImage::putText(int offset, const QString& text) {
    const QByteArray encoded = Codepage::encodeForField(text, Records::TextFieldSize);
    // Clears the whole field first, so no tail of a longer earlier text survives: "abc" leaves 3
    // bytes, 253 zeros and the count 3 at offset + 256.
    std::memset(bytes_.data() + offset, 0, Records::TextFieldSize);
    std::memcpy(bytes_.data() + offset, encoded.constData(), size_t(encoded.size()));
    putInt32(offset + Records::TextFieldSize, qint32(encoded.size()));
}

qint32 RecordImage::int32At(int offset) const {
    return qFromLittleEndian<qint32>(bytes_.constData() + offset);
}

quint8 RecordImage::uint8At(int offset) const {
    return static_cast<quint8>(bytes_.at(offset));
}

float RecordImage::floatAt(int offset) const {
    const quint32 raw = qFromLittleEndian<quint32>(bytes_.constData() + offset);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

QString RecordImage::textAt(int offset) const {
    // A field is written with at most 255 bytes; reading the same at most
    // keeps a record unchanged when it is read and written back.
    const qint32 count =
        std::clamp<qint32>(int32At(offset + Records::TextFieldSize), 0, Records::TextFieldSize - 1);
    return Codepage::decode(bytes_.constData() + offset, count);
}

bool ByteReader::seek(qsizetype position) {
    // The position just past the last byte is allowed; nothing remains to be read there.
    if (position < 0 || position > data_.size()) return false;
    pos_ = position;
    return true;
}

bool ByteReader::read(qsizetype size, QByteArray& out) {
    // Comparing with what remains, rather than adding size to pos_, cannot overflow for a huge
    // size.
    if (size < 0 || size > remaining()) return false;
    out = data_.mid(pos_, size);
    pos_ += size;
    return true;
}

bool ByteReader::readInt32(qint32& value) {
    if (remaining() < 4) return false;
    value = qFromLittleEndian<qint32>(data_.constData() + pos_);
    pos_ += 4;
    return true;
}

bool ByteReader::holds(qint64 count, qint64 itemSize) const {
    if (count < 0 || itemSize < 0) return false;
    if (itemSize == 0) return true;
    // Dividing avoids the overflow that count * itemSize could cause. With 10 bytes left and items
    // of 4, two fit and three do not.
    return count <= qint64(remaining()) / itemSize;
}

namespace ByteWriter {
void appendInt32(QByteArray& out, qint32 value) {
    char buf[4];
    qToLittleEndian<qint32>(value, buf);
    out.append(buf, 4);
}
} // namespace ByteWriter
