/*
 * Reads an order storage file in two independent passes: ReadProperties takes the leading text
 * block, and Load skips that block to read the chunk directory and, for a priced order, the data
 * records behind it. Both start from the beginning of the device and check each length against the
 * bytes left. Value searches the property lines, while GetChunk and AddChunk hand out the streams
 * of the chunks, which TStorageFile owns.
 */
#include "Class_storagefile.h"

#include "Codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

const char* const PricingChunk = "WYCENA";
// A pricing chunk of this extent or less is an order without pricing, and
// then no chunk's data are read.
constexpr int32_t EmptyPricingExtent = 140;

// Clamped at zero, so a position beyond the end counts as nothing left.
qint64 remaining(const QIODevice& in) {
    return std::max<qint64>(0, in.size() - in.pos());
}

// A short read gives an empty result, but the bytes it did get are consumed.
template <typename T> std::optional<T> readLittleEndian(QIODevice& in) {
    char bytes[sizeof(T)];
    if (in.read(bytes, sizeof bytes) != static_cast<qint64>(sizeof bytes)) return std::nullopt;
    return qFromLittleEndian<T>(bytes);
}

// The lines of a text block, ended by CR LF, LF or CR; a final line end
// adds no empty line.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(begin, i - begin));
        // The LF of a CR LF pair is stepped over here; otherwise each such pair would add an empty
        // line.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        begin = i + 1;
    }
    if (begin < text.size()) lines.append(text.mid(begin));
    return lines;
}

QByteArray nameBytes(const QString& text) {
    return Codepage::encode(text);
}

void openForReading(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError((QStringLiteral("Cannot open file \"") + file.fileName() + QStringLiteral("\". ") +
                           file.errorString())
                              .toStdString());
}

} // namespace

// --- Chunk header -------------------------------------------------------------

QString TStorageFileChunkHeader::Name() const {
    return Codepage::decode(name, static_cast<qsizetype>(strnlen(name, NameBytes)));
}

// Clearing first pads a short name with NULs. A longer one is cut to eight encoded bytes, and the
// ninth byte of the array stays NUL.
void TStorageFileChunkHeader::SetName(const QString& text) {
    std::memset(name, 0, sizeof name);
    const QByteArray bytes = nameBytes(text);
    std::memcpy(name, bytes.constData(), std::min<size_t>(NameBytes, static_cast<size_t>(bytes.size())));
}

// The comparison ends at a common NUL or after eight bytes, so "WYCENA" does not match a stored
// "WYCENA2", while a text longer than eight bytes matches on its first eight.
bool TStorageFileChunkHeader::NameMatches(const QString& text) const {
    const QByteArray bytes = nameBytes(text);
    return std::strncmp(name, bytes.constData(), NameBytes) == 0;
}

// --- Chunk --------------------------------------------------------------------

TStorageFileChunk::TStorageFileChunk() {
    // Stream works directly on Data, so the two share one set of bytes and Data must not be
    // changed while Stream is open.
    Stream.setBuffer(&Data);
    Stream.open(QIODevice::ReadWrite);
}

bool TStorageFileChunk::ReadHeader(QIODevice& in) {
    if (remaining(in) < HeaderBytes) return false;
    char bytes[HeaderBytes];
    if (in.read(bytes, HeaderBytes) != HeaderBytes) return false;
    std::memset(name, 0, sizeof name);
    std::memcpy(name, bytes, NameBytes);
    // The numbers follow the eight name bytes at offsets 8, 16 and 24. Bytes 32 to 47 are consumed
    // but not kept.
    size = qFromLittleEndian<int64_t>(bytes + 8);
    start = qFromLittleEndian<int64_t>(bytes + 16);
    end = qFromLittleEndian<int64_t>(bytes + 24);
    return true;
}

bool TStorageFileChunk::ReadData(QIODevice& in) {
    if (!ReadHeader(in)) return false;
    // Closed while Data is replaced, as QBuffer requires, and reopened below at position 0. The
    // binding to Data survives because the member itself stays in place.
    Stream.close();
    Data.clear();
    // Data that end before their size are kept as far as the file goes.
    if (size > 0) Data = in.read(std::min<qint64>(size, remaining(in)));
    // The end from the header gives way to the position where reading really stopped, so
    // StoredSize may differ after this call from what the directory said.
    end = in.pos();
    Stream.open(QIODevice::ReadWrite);
    Stream.seek(0);
    return true;
}

// --- Storage file ---------------------------------------------------------------

TStorageFile::TStorageFile(std::optional<QString> fileName) {
    if (fileName) {
        FileName = *fileName;
        ReadProperties();
    }
}

bool TStorageFile::ReadProperties(std::optional<QString> newFileName) {
    if (newFileName) FileName = *newFileName;
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) return false;
    QFile file(FileName);
    openForReading(file);
    return ReadProperties(file);
}

bool TStorageFile::ReadProperties(QIODevice& in) {
    const std::optional<int64_t> length = readLittleEndian<int64_t>(in);
    if (!length || *length < 0 || *length > remaining(in)) return false;
    const QByteArray block = in.read(*length);
    if (block.size() != *length) return false;
    // Properties is assigned only once the whole block has been read, so a failure above leaves
    // the old lines in place.
    Properties = splitLines(Codepage::decode(block));
    return true;
}

bool TStorageFile::Load() {
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) return false;
    QFile file(FileName);
    openForReading(file);
    Load(file);
    return true;
}

void TStorageFile::Load(QIODevice& in) {
    // The old chunks go first, so a damaged file leaves the list empty or partly filled. Stream
    // pointers handed out earlier become invalid here.
    Chunks.clear();
    const std::optional<int64_t> length = readLittleEndian<int64_t>(in);
    if (!length || *length < 0 || *length > remaining(in)) return;
    if (!in.seek(in.pos() + *length)) return;
    const std::optional<int16_t> count = readLittleEndian<int16_t>(in);
    if (!count) return;

    bool pricing = false;
    // A count larger than the directory that follows stops at the file's end.
    for (int i = 0; i < *count; ++i) {
        auto chunk = std::make_unique<TStorageFileChunk>();
        if (!chunk->ReadHeader(in)) break;
        // The extent is taken as a 32-bit number, as the product writes it.
        const auto extent = static_cast<int32_t>(static_cast<uint32_t>(chunk->StoredSize()));
        // With start 1000, an end of 1140 gives 140 and counts as unpriced; an end of 1141 gives
        // 141 and counts as priced.
        if (chunk->NameMatches(QString::fromLatin1(PricingChunk)) && extent > EmptyPricingExtent)
            pricing = true;
        Chunks.push_back(std::move(chunk));
    }
    // Without pricing the chunks remain listed with their directory headers and empty streams.
    if (!pricing) return;
    // The records follow the directory in the same order, so they are read one after another
    // without seeking. The first missing header ends the reading, and later chunks stay empty.
    for (auto& chunk : Chunks)
        if (!chunk->ReadData(in)) break;
}

QBuffer* TStorageFile::GetChunk(const QString& name) {
    for (auto& chunk : Chunks)
        if (chunk->NameMatches(name)) return &chunk->Stream;
    return AddChunk(name);
}

QBuffer* TStorageFile::AddChunk(const QString& name) {
    for (auto& chunk : Chunks)
        if (chunk->Name() == name) return nullptr;
    auto chunk = std::make_unique<TStorageFileChunk>();
    chunk->SetName(name);
    Chunks.push_back(std::move(chunk));
    // Each chunk has its own allocation, so this pointer stays valid when the vector grows.
    return &Chunks.back()->Stream;
}

QString TStorageFile::Value(const QString& name) const {
    for (const QString& line : Properties) {
        // Only the first "=" divides the line: "A=b=c" has the value "b=c". Lines without one are
        // passed over, and spaces around the name count.
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}
