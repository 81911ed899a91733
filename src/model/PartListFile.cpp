/*
 * Converts part and sheet rows to and from fixed-size binary records. Writing appends one record
 * per call. Reading keeps a fixed order: settle the format, make sure the bytes are there, check
 * the quantities on a copy of the reader, then add rows. Thanks to that order a refused stream
 * adds nothing to the list. Both directions use the same offset tables, so an offset changed there
 * changes what existing files mean.
 */
#include "PartListFile.h"

#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"

namespace {

// Offsets of the part record of formats 101 and 102.
namespace Part {
constexpr int Name = 0;
constexpr int Material = 260;
constexpr int EdgeText = 520;
constexpr int Customer2 = 780;
constexpr int Customer1 = 1040;
constexpr int Designer = 1300;
constexpr int DesignerNote = 1560;
constexpr int OrderNumber = 1820;
// Eight text slots of 260 bytes end at 2080. Three int32 values follow up to 2092, then six single
// bytes; bytes 2098 and 2099 are the padding up to 2100.
constexpr int NetWidth = 2080;
constexpr int NetLength = 2084;
constexpr int Quantity = 2088;
constexpr int Grain = 2092;
constexpr int Edges = 2093; // l, p, g, d
constexpr int Active = 2097;
} // namespace Part

// Offsets of the board record.
namespace Board {
constexpr int Name = 0;
constexpr int Material = 260;
constexpr int EdgeText = 520;
// Three text slots of 260 bytes end at 780; bytes 798 and 799 are the padding.
constexpr int Width = 780;
constexpr int Length = 784;
constexpr int Quantity = 788;
constexpr int Grain = 792;
constexpr int Edges = 793; // l, p, g, d
constexpr int Active = 797;
} // namespace Board

// A non-zero edge value is stored as 1, in the order l, p, g, d that addPartFrom expects at
// offset, +1, +2 and +3.
void putEdges(RecordImage& record, int offset, const Plyta& board) {
    record.putUInt8(offset + 0, board.EdgeL != 0 ? 1 : 0);
    record.putUInt8(offset + 1, board.EdgeP != 0 ? 1 : 0);
    record.putUInt8(offset + 2, board.EdgeG != 0 ? 1 : 0);
    record.putUInt8(offset + 3, board.EdgeD != 0 ? 1 : 0);
}

// The offsets come in as arguments so that both record layouts share this step. Returns the index
// of the new row, through which the caller fills in what AddPart is not given.
int addPartFrom(ListaFormatek& list, const RecordImage& record, int name, int material, int edgeText,
                int width, int length, int quantity, int grain, int edges) {
    return list.AddPart(record.textAt(name), record.int32At(width), record.int32At(length),
                        record.int32At(quantity), record.uint8At(grain), record.uint8At(edges) != 0,
                        record.uint8At(edges + 1) != 0, record.uint8At(edges + 2) != 0,
                        record.uint8At(edges + 3) != 0, record.textAt(material), record.textAt(edgeText), 0,
                        0);
}

// The markers fill in number order, so size goes in before count although the parameters have them
// the other way round.
ReadStatus shortStream(const char* what, qint64 count, int size, qsizetype left) {
    return ReadStatus::failure(QStringLiteral("%1 records of %2 bytes expected (%3 of them), %4 bytes left")
                                   .arg(QString::fromLatin1(what))
                                   .arg(size)
                                   .arg(count)
                                   .arg(left));
}

// Looks at the quantity of each of the count records ahead without moving
// the read position.
ReadStatus checkQuantities(const ByteReader& in, const char* what, qint32 count, int size, int quantity) {
    // The copy has its own read position. Checking the whole block before a row is added is what
    // lets the loaders refuse a file without leaving half of it in the list.
    ByteReader ahead = in;
    for (qint32 n = 0; n < count; ++n) {
        QByteArray bytes;
        // The result goes unchecked because the callers have already made sure with holds that
        // count records are there.
        ahead.read(size, bytes);
        const qint32 value = RecordImage(bytes).int32At(quantity);
        if (value > PartListFile::MaxQuantity || value < -PartListFile::MaxQuantity)
            return ReadStatus::failure(QStringLiteral("%1 record %2 of %3: quantity %4 out of range")
                                           .arg(QString::fromLatin1(what))
                                           .arg(n + 1)
                                           .arg(count)
                                           .arg(value));
    }
    return {};
}

} // namespace

namespace PartListFile {
// Appends 18 bytes: the 14 characters of the magic and a 4-byte version.
void WriteHeader(QByteArray& out) {
    out.append(Magic, MagicSize);
    ByteWriter::appendInt32(out, CurrentFormat);
}
} // namespace PartListFile

// The pointer leads into one of the lists and is good until that list changes.
const Plyta* FirstBeyondMaxQuantity(const ListaFormatek& parts, const ListaArkuszy* sheets) {
    const auto beyond = [](const Plyta& row) {
        return row.Quantity > PartListFile::MaxQuantity || row.Quantity < -PartListFile::MaxQuantity;
    };
    for (const formatka& part : parts.Parts) {
        if (beyond(part)) return &part;
    }
    if (!sheets) return nullptr;
    for (const arkusz& sheet : sheets->Sheets) {
        if (beyond(sheet)) return &sheet;
    }
    return nullptr;
}

QString BeyondMaxQuantityText(const Plyta& row) {
    return UserText(610) + QStringLiteral(": ") + row.Name + QStringLiteral(" (") +
           QString::number(row.Quantity) + u')';
}

// A part is stored with NetWidth and NetLength, a sheet with Width and Length; on loading, either
// pair is handed to the list as the row's size.
void WriteRecord(const formatka& part, QByteArray& out) {
    RecordImage record(PartListFile::PartRecordSize);
    record.putText(Part::Name, part.Name);
    record.putText(Part::Material, part.Material);
    record.putText(Part::EdgeText, part.EdgeText);
    record.putText(Part::Customer2, part.Customer2);
    record.putText(Part::Customer1, part.Customer1);
    record.putText(Part::Designer, part.Designer);
    record.putText(Part::DesignerNote, part.DesignerNote);
    record.putText(Part::OrderNumber, part.OrderNumber);
    record.putInt32(Part::NetWidth, part.NetWidth);
    record.putInt32(Part::NetLength, part.NetLength);
    record.putInt32(Part::Quantity, part.Quantity);
    record.putUInt8(Part::Grain, part.Grain);
    putEdges(record, Part::Edges, part);
    record.putUInt8(Part::Active, part.Active);
    out += record.bytes();
}

void WriteRecord(const arkusz& sheet, QByteArray& out) {
    RecordImage record(PartListFile::BoardRecordSize);
    record.putText(Board::Name, sheet.Name);
    record.putText(Board::Material, sheet.Material);
    record.putText(Board::EdgeText, sheet.EdgeText);
    record.putInt32(Board::Width, sheet.Width);
    record.putInt32(Board::Length, sheet.Length);
    record.putInt32(Board::Quantity, sheet.Quantity);
    record.putUInt8(Board::Grain, sheet.Grain);
    putEdges(record, Board::Edges, sheet);
    record.putUInt8(Board::Active, sheet.Active);
    out += record.bytes();
}

ReadStatus LoadFromStream(ListaFormatek& list, qint32 count, ByteReader& in, bool clearFirst, bool noHeader) {
    // Format 100 stands until something says otherwise: noHeader means the current format, a
    // header brings its own number.
    qint32 format = PartListFile::OldestFormat;
    if (clearFirst) list.Clear();
    if (noHeader) {
        format = PartListFile::CurrentFormat;
    } else {
        // The header is recognised only behind something else (the project
        // file's own header); at the start of a stream the bytes are records.
        const qsizetype start = in.position();
        QByteArray magic;
        const bool haveMagic = in.read(PartListFile::MagicSize, magic);
        if (start > 0 && haveMagic && magic == QByteArray(PartListFile::Magic, PartListFile::MagicSize)) {
            if (!in.readInt32(format))
                return ReadStatus::failure(
                    QStringLiteral("the part-list header ends before its format version"));
        } else {
            // Goes back over the bytes just tested, also when fewer than 14 were left, as they
            // belong to the first record.
            in.seek(start);
        }
    }

    // Formats from 101 on use the 2100-byte record. The same flag picks the quantity offset, 2088
    // or 788, so size and offset stay a pair.
    const bool wide = format >= 101;
    const int size = wide ? PartListFile::PartRecordSize : PartListFile::BoardRecordSize;
    // Refusing a short stream here means the reads in the loop below can go unchecked.
    if (!in.holds(count, size)) return shortStream("part", count, size, in.remaining());
    if (ReadStatus quantities =
            checkQuantities(in, "part", count, size, wide ? Part::Quantity : Board::Quantity);
        !quantities)
        return quantities;

    for (qint32 n = 0; n < count; ++n) {
        QByteArray bytes;
        in.read(size, bytes);
        const RecordImage record(bytes);
        if (wide) {
            const int at =
                addPartFrom(list, record, Part::Name, Part::Material, Part::EdgeText, Part::NetWidth,
                            Part::NetLength, Part::Quantity, Part::Grain, Part::Edges);
            formatka& part = list.Parts[size_t(at)];
            part.Customer2 = record.textAt(Part::Customer2);
            part.Customer1 = record.textAt(Part::Customer1);
            part.Designer = record.textAt(Part::Designer);
            part.DesignerNote = record.textAt(Part::DesignerNote);
            part.OrderNumber = record.textAt(Part::OrderNumber);
            part.Active = record.uint8At(Part::Active);
        } else {
            const int at =
                addPartFrom(list, record, Board::Name, Board::Material, Board::EdgeText, Board::Width,
                            Board::Length, Board::Quantity, Board::Grain, Board::Edges);
            list.Parts[size_t(at)].Active = record.uint8At(Board::Active);
        }
    }
    return {};
}

ReadStatus ReadRecords(ListaArkuszy& list, qint32 count, ByteReader& in) {
    // Cleared before the checks, so after a failure the list is empty instead of holding its
    // former sheets.
    list.Clear();
    if (!in.holds(count, PartListFile::BoardRecordSize))
        return shortStream("sheet", count, PartListFile::BoardRecordSize, in.remaining());
    if (ReadStatus quantities =
            checkQuantities(in, "sheet", count, PartListFile::BoardRecordSize, Board::Quantity);
        !quantities)
        return quantities;
    for (qint32 n = 0; n < count; ++n) {
        QByteArray bytes;
        in.read(PartListFile::BoardRecordSize, bytes);
        const RecordImage record(bytes);
        // Active is reduced to yes or no here, while part rows keep the byte as stored.
        list.Add(record.textAt(Board::Name), record.int32At(Board::Width), record.int32At(Board::Length),
                 record.int32At(Board::Quantity), record.uint8At(Board::Grain),
                 record.textAt(Board::Material), record.uint8At(Board::Active) != 0, false);
    }
    return {};
}
