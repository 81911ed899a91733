#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Fixed-size file records are exact byte images: little-endian integers,
// IEEE little-endian floats, and text fields of 256 bytes of code page 1250
// followed by an int32 count of the bytes used (at most 255). Records are
// built in memory and written whole; readers take them from an in-memory
// copy of the file, so that every count and length can be checked against
// what the file still holds before anything is allocated.

namespace Records {
constexpr int TextFieldSize = 256;
// A text field and its int32 byte count.
constexpr int TextSlotSize = TextFieldSize + 4;
} // namespace Records

// One record's bytes, zero-filled, written and read at fixed offsets.
class RecordImage {
public:
    explicit RecordImage(int size);
    explicit RecordImage(QByteArray bytes);

    const QByteArray& bytes() const { return bytes_; }
    int size() const { return int(bytes_.size()); }

    void putInt32(int offset, qint32 value);
    void putUInt8(int offset, quint8 value);
    void putFloat(int offset, float value);
    // The text's first 255 bytes of code page 1250, zeros to the end of the
    // 256-byte field, then the count of bytes used as int32.
    void putText(int offset, const QString& text);

    qint32 int32At(int offset) const;
    quint8 uint8At(int offset) const;
    float floatAt(int offset) const;
    // The first count bytes of the field; a count above 255 (what putText
    // writes at most) is read as 255 and a negative one as 0.
    QString textAt(int offset) const;

private:
    QByteArray bytes_;
};

// What a reader of records tells its caller: everything was read, or why the
// stream could not deliver it.
struct ReadStatus {
    bool ok = true;
    QString detail;

    static ReadStatus failure(const QString& why) { return {false, why}; }
    explicit operator bool() const { return ok; }
};

// A read position over the bytes of a file or part of one.
class ByteReader {
public:
    explicit ByteReader(QByteArray data) : data_(std::move(data)) {}

    qsizetype position() const { return pos_; }
    qsizetype remaining() const { return data_.size() - pos_; }
    // Moves the read position; positions outside the data are refused.
    bool seek(qsizetype position);

    // Each read either delivers all the bytes asked for and advances, or
    // delivers nothing and leaves the position where it was.
    bool read(qsizetype size, QByteArray& out);
    bool readInt32(qint32& value);

    // True when count items of itemSize bytes are still in the data; a
    // negative count never is.
    bool holds(qint64 count, qint64 itemSize) const;

private:
    QByteArray data_;
    qsizetype pos_ = 0;
};

// Appends little-endian values to the bytes of a file being built.
namespace ByteWriter {
void appendInt32(QByteArray& out, qint32 value);
} // namespace ByteWriter
