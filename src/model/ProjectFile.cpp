/*
 * Turns a project's lists, texts and settings into the bytes of one file and back. Write appends
 * the sections in a fixed order and Read takes them in that same order from one ByteReader, whose
 * position is all that tells where the next section starts; a section added or moved on one side
 * must change on the other too. The counts read at the front steer the record readers later on.
 * The first failing step ends a read, and its ReadStatus goes straight to the caller.
 */
#include "ProjectFile.h"

#include "PartListFile.h"
#include "platform/Codepage.h"

#include <QtEndian>

#include <cstring>

namespace ProjectFile {
namespace {

// The fields of the text block: offset and size; the int32 lengths follow
// the fields from offset 1536 on, in the same order.
struct TextField {
    int offset;
    int size;
};
// Each offset is the sum of the sizes before it: the last field ends at 1281 + 255 = 1536, where
// the lengths begin, and seven int32 lengths (28 bytes) bring the block to 1564, which is
// TextBlockSize.
constexpr std::array<TextField, 7> textFields{
    {{0, 255}, {255, 255}, {510, 255}, {765, 6}, {771, 255}, {1026, 255}, {1281, 255}}};
constexpr int textLengthsOffset = 1536;

// The order must match textFields, because both are indexed by the same n. The pointers lead into
// the caller's object and are valid only as long as it lives.
std::array<QString*, 7> textSlots(Texts& texts) {
    return {&texts.OrderDescription,
            &texts.CustomerName,
            &texts.Street,
            &texts.PostalCode,
            &texts.Town,
            &texts.Phone,
            &texts.TaxId};
}

// Takes a copy because textSlots needs a modifiable Texts, while Write holds only a const one.
QByteArray textBlock(Texts texts) {
    QByteArray block(TextBlockSize, '\0');
    const auto targets = textSlots(texts);
    for (size_t n = 0; n < textFields.size(); ++n) {
        // A field holds as many bytes as it is long: no terminator.
        const QByteArray bytes = Codepage::encodeForField(*targets[n], textFields[n].size + 1);
        // The block starts zero-filled, so the bytes behind a short text stay zero.
        std::memcpy(block.data() + textFields[n].offset, bytes.constData(), size_t(bytes.size()));
        qToLittleEndian<qint32>(qint32(bytes.size()), block.data() + textLengthsOffset + 4 * int(n));
    }
    return block;
}

ReadStatus readTexts(const QByteArray& block, Texts& texts) {
    const auto targets = textSlots(texts);
    for (size_t n = 0; n < textFields.size(); ++n) {
        const qint32 length = qFromLittleEndian<qint32>(block.constData() + textLengthsOffset + 4 * int(n));
        // Checked before decoding so that a damaged length cannot pull in bytes of the next field:
        // a postal code of length 7 fails, one of 6 fills its field.
        if (length < 0 || length > textFields[n].size)
            return ReadStatus::failure(
                QStringLiteral("text %1 of the header has the length %2, its field %3 bytes")
                    .arg(n + 1)
                    .arg(length)
                    .arg(textFields[n].size));
        *targets[n] = Codepage::decode(block.constData() + textFields[n].offset, length);
    }
    return {};
}

void appendSides(QByteArray& out, const Sides& sides) {
    for (qint32 value : sides)
        ByteWriter::appendInt32(out, value);
}

void appendFloat(QByteArray& out, float value) {
    RecordImage image(4);
    image.putFloat(0, value);
    out += image.bytes();
}

// The file's opening: magic and version, the counts and the text block.
struct Opening {
    // Stays 100 when the file has no magic.
    qint32 version = 100;
    qint32 parts = 0;
    qint32 sheets = 0;
    qint32 extras = 0;
    qint32 mode = 0;
    QByteArray textBlock;
};

ReadStatus readOpening(ByteReader& in, Opening& opening) {
    QByteArray magic;
    if (in.read(PartListFile::MagicSize, magic) &&
        magic == QByteArray(PartListFile::Magic, PartListFile::MagicSize)) {
        if (!in.readInt32(opening.version))
            return ReadStatus::failure(QStringLiteral("the file ends before its version"));
    } else {
        // Without the magic the file begins directly with its counts, so the bytes just taken for
        // the comparison must be read again.
        in.seek(0);
    }
    if (!in.readInt32(opening.parts) || !in.readInt32(opening.sheets) || !in.readInt32(opening.extras) ||
        !in.readInt32(opening.mode))
        return ReadStatus::failure(QStringLiteral("the file ends inside its counts"));
    if (!in.read(TextBlockSize, opening.textBlock))
        return ReadStatus::failure(QStringLiteral("the file ends inside its order texts"));
    return {};
}

// Collects into a local array first, so sides stays empty unless all four values could be read.
ReadStatus readSides(ByteReader& in, std::optional<Sides>& sides, const char* what) {
    Sides values{};
    for (qint32& value : values)
        if (!in.readInt32(value))
            return ReadStatus::failure(
                QStringLiteral("the file ends inside its %1").arg(QString::fromLatin1(what)));
    sides = values;
    return {};
}

// The values behind the records: each group may be missing as a whole (the
// file of an older writer ends before it), never in part.
ReadStatus readTail(ByteReader& in, Content& content) {
    // A complete tail takes 4 + 16 + 16 + 8 = 44 bytes. With 4 bytes left only the kerf is set and
    // the read succeeds; with 10 left the margins fail, as just 6 bytes remain for their 16.
    if (in.remaining() == 0) return {};
    QByteArray kerf;
    if (!in.read(4, kerf)) return ReadStatus::failure(QStringLiteral("the file ends inside its kerf"));
    content.Kerf = RecordImage(kerf).floatAt(0);
    if (in.remaining() == 0) return {};
    if (ReadStatus status = readSides(in, content.Margins, "sheet margins"); !status) return status;
    if (in.remaining() == 0) return {};
    if (ReadStatus status = readSides(in, content.Oversizes, "part over-sizes"); !status) return status;
    // In a file below version 102, bytes after the over-sizes are ignored, not taken as edge-band
    // values.
    if (content.FileVersion < 102 || in.remaining() == 0) return {};
    qint32 thickness = 0;
    qint32 milling = 0;
    if (!in.readInt32(thickness) || !in.readInt32(milling))
        return ReadStatus::failure(QStringLiteral("the file ends inside its edge-band values"));
    content.EdgeBand = std::make_pair(thickness, milling);
    return {};
}

} // namespace

QByteArray Write(const Source& source) {
    QByteArray out;
    // Only a size hint to spare reallocations; the appends below grow the array if it falls short.
    out.reserve(64 + TextBlockSize + source.parts.Count() * PartListFile::PartRecordSize +
                source.sheets.Count() * PartListFile::BoardRecordSize +
                source.extras.Count() * ListaDodatkow::RecordSize);
    out.append(PartListFile::Magic, PartListFile::MagicSize);
    ByteWriter::appendInt32(out, CurrentVersion);
    // Read hands these counts to the record readers, so each must equal the number of records
    // appended below.
    ByteWriter::appendInt32(out, source.parts.Count());
    ByteWriter::appendInt32(out, source.sheets.Count());
    ByteWriter::appendInt32(out, source.extras.Count());
    ByteWriter::appendInt32(out, source.sheets.CuttingMode);
    out += textBlock(source.texts);
    PartListFile::WriteHeader(out);
    for (const formatka& part : source.parts.Parts)
        WriteRecord(part, out);
    for (const arkusz& sheet : source.sheets.Sheets)
        WriteRecord(sheet, out);
    source.extras.WriteRecords(out);
    appendFloat(out, source.sheets.Kerf);
    appendSides(out, source.margins);
    const ListaFormatek& parts = source.parts;
    appendSides(out, {parts.OversizeOfSide(QStringLiteral("l")), parts.OversizeOfSide(QStringLiteral("p")),
                      parts.OversizeOfSide(QStringLiteral("g")), parts.OversizeOfSide(QStringLiteral("d"))});
    ByteWriter::appendInt32(out, source.sheets.EdgeBandThickness);
    ByteWriter::appendInt32(out, source.sheets.InitialMilling);
    return out;
}

ReadStatus Read(const QByteArray& bytes, Content& content) {
    ByteReader in(bytes);
    Opening opening;
    if (ReadStatus status = readOpening(in, opening); !status) return status;
    // Set before the tail is read, because readTail decides by it whether edge-band values may
    // follow.
    content.FileVersion = opening.version;
    if (ReadStatus status = readTexts(opening.textBlock, content.texts); !status) return status;
    if (ReadStatus status = LoadFromStream(content.Parts, opening.parts, in, true, false); !status)
        return status;
    if (ReadStatus status = ReadRecords(content.Sheets, opening.sheets, in); !status) return status;
    if (ReadStatus status = content.Extras.ReadRecords(opening.extras, in); !status) return status;
    // Set after ReadRecords, since the sheet list is cleared there. Only the low byte counts: a
    // stored 258 (0x102) gives mode 2.
    content.Sheets.CuttingMode = qint32(quint8(opening.mode & 0xff));
    return readTail(in, content);
}

ReadStatus ReadParts(const QByteArray& bytes, ListaFormatek& parts) {
    // The whole file is checked: a file cut short anywhere is damaged, even
    // where its parts are complete.
    Content content;
    // Returning here, before the loop, is what leaves the caller's list untouched on failure.
    if (ReadStatus status = Read(bytes, content); !status) return status;
    for (formatka& part : content.Parts.Parts) {
        // The index is taken before the append, so parts merged into a list of three continue with
        // 3, 4 and so on, whatever index they had in their own file.
        part.Index = parts.Count();
        parts.Parts.push_back(std::move(part));
    }
    return {};
}

} // namespace ProjectFile
