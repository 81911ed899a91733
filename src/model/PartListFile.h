#pragma once

#include "Klasa_bazowa.h"
#include "RecordStream.h"

#include <QByteArray>

class formatka;
class arkusz;
class ListaFormatek;
class ListaArkuszy;

// The fixed-size part and board records that the project file and the parts
// stock file carry, and the part-list header that may precede the parts:
// the magic "TarnikSaveFile" and an int32 format version.
//
// Part record (formats 101 and 102), 2100 bytes: eight text slots (name,
// material, edge text, Customer2, Customer1, Designer, DesignerNote,
// OrderNumber), then net width, net length, quantity, grain, the four edge
// bytes, the active byte and two bytes of padding.
//
// Board record, 800 bytes, sheets of every format and parts of format 100:
// name, material and edge text slots, then width, length, quantity, grain,
// the four edge bytes, the active byte and two bytes of padding.
namespace PartListFile {
constexpr char Magic[] = "TarnikSaveFile";
constexpr int MagicSize = sizeof Magic - 1; // without a terminator
constexpr qint32 OldestFormat = 100;
constexpr qint32 CurrentFormat = 102;
constexpr int PartRecordSize = 2100;
constexpr int BoardRecordSize = 800;

// A quantity beyond this in a record is no workshop's order but a damaged
// file: the readers refuse it, which also keeps every total of quantities
// far from overflowing. The writers' callers check FirstBeyondMaxQuantity.
constexpr qint32 MaxQuantity = ::MaxQuantity;

// The magic and the current format version, as the project file writer puts
// them before its part records.
void WriteHeader(QByteArray& out);
} // namespace PartListFile

// The first part, then sheet, whose quantity the readers would refuse;
// null when every one is within MaxQuantity either way.
const Plyta* FirstBeyondMaxQuantity(const ListaFormatek& parts, const ListaArkuszy* sheets = nullptr);
// What the user is told of such a row: text 610, its name and quantity.
QString BeyondMaxQuantityText(const Plyta& row);

// The part's 2100-byte record, appended to out.
void WriteRecord(const formatka& part, QByteArray& out);
// The sheet's 800-byte board record, appended to out.
void WriteRecord(const arkusz& sheet, QByteArray& out);

// Reads count part records into the list. Unless noHeader is set, a
// part-list header is recognised where it stands at a read position above 0;
// without it the records are of format 100 (800 bytes). When the stream does
// not hold the header's version or all count records, nothing is added (the
// list is still cleared when clearFirst asks for it) and the failure is
// returned; so also when a record's quantity lies beyond MaxQuantity either
// way. The read position ends behind the last record.
ReadStatus LoadFromStream(ListaFormatek& list, qint32 count, ByteReader& in, bool clearFirst, bool noHeader);

// Clears the sheet list (which resets its cutting mode, kerf and edge-band
// values) and reads count board records into it, as factory sheets without
// margins. When the stream does not hold them all, or a quantity lies beyond
// MaxQuantity either way, nothing is added and the failure is returned.
ReadStatus ReadRecords(ListaArkuszy& list, qint32 count, ByteReader& in);
