// The fixed-size records of project and stock files: part records (with or
// without the part-list header), board records of sheets, and extra-item
// records. The first byte picks the kind, the second the reader's flags, the
// next four give the record count as the file's header would; the records
// follow. What is read must survive the operations a loaded list goes
// through, and writing it must be stable: read, write, read and write again
// gives the same bytes.
#include "support/FuzzSupport.h"

#include "Class_arkusze.h"
#include "Class_dodatki.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "PartListFile.h"

#include <QtEndian>

namespace {

constexpr int ControlBytes = 6;

QByteArray written(const ListaFormatek& list) {
    QByteArray out;
    for (const formatka& part : list.Parts)
        WriteRecord(part, out);
    return out;
}

QByteArray written(const ListaArkuszy& list) {
    QByteArray out;
    for (const arkusz& sheet : list.Sheets)
        WriteRecord(sheet, out);
    return out;
}

QByteArray written(const ListaDodatkow& list) {
    QByteArray out;
    list.WriteRecords(out);
    return out;
}

void parts(ByteReader& in, qint32 count, uint8_t flags) {
    ListaFormatek list;
    if (!LoadFromStream(list, count, in, flags & 1, flags & 2)) return;
    const QByteArray once = written(list);
    ListaFormatek again;
    ByteReader rereader(once);
    FuzzSupport::require(bool(LoadFromStream(again, list.Count(), rereader, true, true)),
                         "written part records read back");
    FuzzSupport::require(written(again) == once, "part records are stable when written again");

    list.TotalPieces();
    list.CountPieces(list.Parts.empty() ? QString() : list.Parts.front().Material);
    list.ActiveArea();
    list.ActiveAreaTotal();
    list.ActiveNetAreaTotal();
    list.PerimeterTotal();
    list.MergeIdentical(flags & 4, flags & 8);
    list.TotalPieces();
}

void sheets(ByteReader& in, qint32 count, uint8_t flags) {
    ListaArkuszy list;
    if (!ReadRecords(list, count, in)) return;
    const QByteArray once = written(list);
    ListaArkuszy again;
    ByteReader rereader(once);
    FuzzSupport::require(bool(ReadRecords(again, list.Count(), rereader)), "written board records read back");
    FuzzSupport::require(written(again) == once, "board records are stable when written again");

    list.TotalPieces();
    list.CountPieces(list.Sheets.empty() ? QString() : list.Sheets.front().Material);
    list.ActiveArea();
    list.RemoveZeroRows(flags & 4, flags & 8, flags & 16);
    list.MergeIdentical();
    list.TotalPieces();
}

void extras(ByteReader& in, qint32 count) {
    ListaDodatkow list;
    if (!list.ReadRecords(count, in)) return;
    const QByteArray once = written(list);
    ListaDodatkow again;
    ByteReader rereader(once);
    FuzzSupport::require(bool(again.ReadRecords(list.Count(), rereader)), "written extra items read back");
    FuzzSupport::require(written(again) == once, "extra-item records are stable when written again");

    list.TotalValue();
    list.ToText();
    list.Compact();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    if (size < ControlBytes) return 0;
    const uint8_t kind = data[0] % 3;
    const uint8_t flags = data[1];
    const qint32 count = qFromLittleEndian<qint32>(data + 2);
    ByteReader in(FuzzSupport::bytes(data, size));
    in.seek(ControlBytes);
    if (kind == 0)
        parts(in, count, flags);
    else if (kind == 1)
        sheets(in, count, flags);
    else
        extras(in, count);
    return 0;
}
