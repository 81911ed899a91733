#pragma once

// Reader of the kitchen product's order storage files (".dat"): a block of
// name=value lines, then a directory of named chunks and the chunks' data.
//
// Layout, little-endian throughout:
//   int64 L, L bytes of properties (code page 1250 text lines),
//   int16 N, N directory headers of 48 bytes,
//   then per chunk in directory order its 48-byte header again and its data.
// A header: 8 name bytes (NUL-padded), int64 size, int64 start, int64 end,
// 16 reserved bytes.
//
// Every length and count is checked against the bytes that are really there
// before anything is allocated or read, so a damaged file never makes the
// reader read past its end.

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QIODevice;

// A storage file that exists but cannot be opened for reading.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TStorageFileChunkHeaderInfo {
public:
    virtual ~TStorageFileChunkHeaderInfo() = default;
    virtual int64_t DataSize() const = 0;
};

class TStorageFileChunkHeader : public TStorageFileChunkHeaderInfo {
public:
    static constexpr int HeaderBytes = 48;
    static constexpr int NameBytes = 8;

    int64_t size = 0;
    char name[NameBytes + 1] = {};
    int64_t start = 0;
    int64_t end = 0;

    int64_t DataSize() const override { return StoredSize(); }
    // The chunk record's extent in the file, header and data together.
    // Wraps around instead of overflowing for nonsense offsets.
    virtual int64_t StoredSize() const {
        return static_cast<int64_t>(static_cast<uint64_t>(end) - static_cast<uint64_t>(start));
    }

    // The name as text, up to its first NUL.
    QString Name() const;
    void SetName(const QString& text);
    // Whether the name equals text in its first eight bytes, as C's strncmp
    // compares them.
    bool NameMatches(const QString& text) const;
};

class TStorageFileChunk : public TStorageFileChunkHeader {
public:
    TStorageFileChunk();

    // The number of bytes held, whatever the header says.
    int64_t DataSize() const override { return Data.size(); }

    // Reads the five header fields at the device's position. False when
    // fewer than 48 bytes remain; the fields then stay as they were.
    bool ReadHeader(QIODevice& in);
    // Reads one chunk record: its header, then its data. Data that end early
    // are kept as far as they go. False when not even the header was there.
    bool ReadData(QIODevice& in);

    QByteArray Data;
    // The data as a stream, at position 0 after a load.
    QBuffer Stream;
};

class TStorageFile {
public:
    // With a file name (an empty one too) the properties are read at once.
    explicit TStorageFile(std::optional<QString> fileName = std::nullopt);

    // Reads the property block of the file (of newFileName when given, which
    // becomes the file's name). False when there is no such file or the block
    // is cut short; the properties then keep what they held. Throws
    // EFOpenError when the file exists but cannot be opened.
    bool ReadProperties(std::optional<QString> newFileName = std::nullopt);
    // The same from bytes already in memory (or any readable device).
    bool ReadProperties(QIODevice& in);

    // Reads the chunk directory and, when the file holds a "WYCENA" chunk of
    // more than 140 bytes, every chunk's data. False when the name is empty
    // or the file missing (the chunks then stay). Throws EFOpenError when the
    // file exists but cannot be opened.
    bool Load();
    // The same from a device; replaces the chunks.
    void Load(QIODevice& in);

    // The data of the first chunk whose name matches in its first eight
    // bytes; a new empty chunk of that name when there is none.
    QBuffer* GetChunk(const QString& name);
    // A new empty chunk at the end, or null when a chunk of exactly this
    // name exists.
    QBuffer* AddChunk(const QString& name);

    // The value of the first property line whose name (the text before its
    // first "=") equals name without regard to case; empty when none.
    QString Value(const QString& name) const;

    QString FileName;
    std::vector<std::unique_ptr<TStorageFileChunk>> Chunks;
    // One entry a line of the property block.
    QStringList Properties;
};
