#include "XlsWorkbook.h"

#include "CompoundFile.h"
#include "WorkbookCells.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace XlsWorkbook {

namespace {

enum RecordType : uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodepage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// The name under which Qt knows a workbook's code page; Excel's own default,
// 1252, for any other.
const char* codepageName(uint16_t codepage) {
    switch (codepage) {
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1257:
        return "windows-1257";
    case 10000:
    case 32768:
        return "macintosh";
    default:
        return "windows-1252";
    }
}

uint16_t u16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

double f64(const unsigned char* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | p[i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// UTF-16 to UTF-8; a surrogate without its pair becomes a replacement
// character.
std::string utf8(const std::u16string& units) {
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toUtf8().toStdString();
}

// --- Records ---------------------------------------------------------------

// The body of a record and of the CONTINUE records after it, read as one.
// Only the characters of a string of the BIFF8 kind that go on into a
// CONTINUE begin it with a new flags byte.
class Pieces {
public:
    void add(const unsigned char* data, size_t size) {
        pieces_.push_back({data, size});
        left_ += size;
    }
    bool ok() const { return ok_; }

    uint8_t byte() {
        while (piece_ < pieces_.size() && offset_ == pieces_[piece_].size) {
            ++piece_;
            offset_ = 0;
        }
        if (piece_ >= pieces_.size()) {
            ok_ = false;
            return 0;
        }
        --left_;
        return pieces_[piece_].data[offset_++];
    }
    uint32_t integer(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint32_t>(byte()) << (8 * i);
        return value;
    }
    void skip(size_t bytes) {
        while (bytes > 0 && ok_) {
            if (piece_ >= pieces_.size()) {
                ok_ = false;
                return;
            }
            const size_t take = std::min(bytes, pieces_[piece_].size - offset_);
            offset_ += take;
            left_ -= take;
            bytes -= take;
            if (offset_ == pieces_[piece_].size && bytes > 0) {
                ++piece_;
                offset_ = 0;
            }
        }
    }
    size_t left() const { return left_; }
    // Moves into the next piece when the current one is read to its end;
    // false when there is none.
    bool crossedIntoNext() {
        if (piece_ >= pieces_.size() || offset_ != pieces_[piece_].size) return false;
        if (piece_ + 1 >= pieces_.size()) {
            ok_ = false;
            return false;
        }
        ++piece_;
        offset_ = 0;
        return true;
    }

private:
    struct Piece {
        const unsigned char* data;
        size_t size;
    };
    std::vector<Piece> pieces_;
    size_t piece_ = 0;
    size_t offset_ = 0;
    size_t left_ = 0;
    bool ok_ = true;
};

struct Record {
    uint16_t type = 0;
    const unsigned char* data = nullptr;
    size_t size = 0;
};

// The records of a stream from a position on, to the end of the stream or
// to a record that runs past it (cut() then tells).
class Records {
public:
    Records(const std::vector<unsigned char>& stream, size_t position)
        : stream_(stream), position_(position) {}

    size_t position() const { return position_; }
    bool next(Record& record) {
        if (!at(position_, record)) return false;
        position_ += 4 + record.size;
        return true;
    }
    // Whether the record at the position runs past the end of the stream:
    // the records after it are lost.
    bool cut() const {
        return position_ <= stream_.size() && stream_.size() - position_ >= 4 &&
               stream_.size() - position_ - 4 < u16(stream_.data() + position_ + 2);
    }

    // The record just read with the CONTINUE records that follow it.
    Pieces continued(const Record& record) const {
        Pieces pieces;
        pieces.add(record.data, record.size);
        Record more;
        for (size_t at = position_; this->at(at, more) && more.type == kContinue; at += 4 + more.size)
            pieces.add(more.data, more.size);
        return pieces;
    }

private:
    bool at(size_t position, Record& record) const {
        if (position > stream_.size() || stream_.size() - position < 4) return false;
        const unsigned char* head = stream_.data() + position;
        const size_t size = u16(head + 2);
        if (stream_.size() - position - 4 < size) return false;
        record = {u16(head), head + 4, size};
        return true;
    }
    const std::vector<unsigned char>& stream_;
    size_t position_;
};

// --- Texts -------------------------------------------------------------------

// A string of the BIFF8 kind: a character count, a flags byte (16-bit
// characters, rich-text runs, phonetic data), the characters, then the runs
// and phonetic data, which are skipped.
std::string unicodeString(Pieces& in, bool longCount) {
    const size_t count = in.integer(longCount ? 2 : 1);
    const uint8_t flags = in.byte();
    const size_t runs = flags & 0x08 ? in.integer(2) : 0;
    const size_t phonetic = flags & 0x04 ? in.integer(4) : 0;
    bool wide = flags & 0x01;
    std::u16string units;
    units.reserve(std::min(count, in.left()));
    while (units.size() < count && in.ok()) {
        if (in.crossedIntoNext()) wide = in.byte() & 0x01;
        const auto unit = static_cast<char16_t>(in.integer(wide ? 2 : 1));
        if (in.ok()) units.push_back(unit);
    }
    in.skip(runs * 4 + phonetic);
    return utf8(units);
}

// A string of the BIFF5 kind: count bytes in the workbook's code page.
std::string byteString(Pieces& in, size_t count, uint16_t codepage) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::min(count, in.left())));
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = in.byte();
        if (!in.ok()) break;
        bytes.append(static_cast<char>(b));
    }
    QStringDecoder decoder(codepageName(codepage));
    if (!decoder.isValid()) decoder = QStringDecoder("windows-1252");
    return QString(decoder(bytes)).toUtf8().toStdString();
}

const char* errorText(uint8_t code) {
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    case 0x2A:
        return "#N/A";
    default:
        return "#N/A";
    }
}

// An RK number: a double's upper 30 bits or a 30-bit integer, perhaps
// divided by 100.
double rkValue(uint32_t rk) {
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t{rk & 0xFFFFFFFCu} << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// --- The workbook's global records ----------------------------------------

struct SheetEntry {
    uint32_t offset = 0;
    const unsigned char* name = nullptr; // the name as stored, read once the code page is known
    size_t nameSize = 0;
};

struct Globals {
    bool biff8 = true;
    uint16_t codepage = 1252;
    bool date1904 = false;
    std::vector<std::string> strings;
    std::map<uint16_t, Spreadsheet::NumberKind> formats;
    std::vector<uint16_t> xfFormats;
    std::vector<SheetEntry> sheets;

    Spreadsheet::NumberKind kindByXf(uint16_t xf) const {
        if (xf >= xfFormats.size()) return Spreadsheet::NumberKind::Number;
        const auto found = formats.find(xfFormats[xf]);
        return found != formats.end() ? found->second : Spreadsheet::builtinNumberFormatKind(xfFormats[xf]);
    }
    std::string text(Pieces& in, bool longCount) const {
        if (biff8) return unicodeString(in, longCount);
        return byteString(in, in.integer(longCount ? 2 : 1), codepage);
    }
};

void readSharedStrings(Pieces in, Globals& g) {
    in.skip(4);
    const uint32_t unique = in.integer(4);
    g.strings.reserve(std::min<size_t>(unique, in.left() / 3));
    while (g.strings.size() < unique && in.ok() && in.left() > 0) {
        std::string text = unicodeString(in, true);
        if (in.ok()) g.strings.push_back(std::move(text));
    }
}

void readGlobalRecord(const Record& r, const Records& records, Globals& g) {
    switch (r.type) {
    case kCodepage:
        if (r.size >= 2) g.codepage = u16(r.data);
        break;
    case kDateMode:
        if (r.size >= 2) g.date1904 = u16(r.data) == 1;
        break;
    case kBoundSheet:
        // Worksheets and macro sheets hold cells; charts and modules none.
        if (r.size >= 6 && (r.data[5] == 0 || r.data[5] == 1))
            g.sheets.push_back({u32(r.data), r.data + 6, r.size - 6});
        break;
    case kSst:
        readSharedStrings(records.continued(r), g);
        break;
    case kFormat:
        if (r.size >= 2) {
            Pieces in;
            in.add(r.data + 2, r.size - 2);
            const std::string format = g.text(in, g.biff8);
            g.formats[u16(r.data)] = Spreadsheet::numberFormatKind(QString::fromStdString(format));
        }
        break;
    case kXf:
        if (r.size >= 4) g.xfFormats.push_back(u16(r.data + 2));
        break;
    default:
        break;
    }
}

bool readGlobals(const std::vector<unsigned char>& stream, bool bookStream, Globals& g, std::string& reason) {
    Records records(stream, 0);
    Record r;
    if (!records.next(r) || r.type != kBof || r.size < 4) {
        reason = "not a workbook of Excel 5 to 2003";
        return false;
    }
    const uint16_t version = u16(r.data);
    g.biff8 = version == 0x0600 || (version != 0x0500 && !bookStream);
    while (records.next(r)) {
        if (r.type == kEof) return true;
        if (r.type == kFilePass) {
            reason = "password-protected workbook";
            return false;
        }
        readGlobalRecord(r, records, g);
    }
    if (records.cut()) {
        reason = "damaged file: a record runs past the end of the workbook";
        return false;
    }
    return true;
}

// --- Sheets ------------------------------------------------------------------

class SheetReader {
public:
    SheetReader(const Globals& g, Sheet& sheet) : g_(g), sheet_(sheet) {}

    void record(const Record& r, const Records& records) {
        if (r.type == kString) {
            if (pending_) pendingText(records.continued(r));
            pending_ = false;
            return;
        }
        if (r.size < 6) return;
        const uint16_t row = u16(r.data), column = u16(r.data + 2), xf = u16(r.data + 4);
        switch (r.type) {
        case kNumber:
            if (r.size >= 14) number(row, column, xf, f64(r.data + 6));
            break;
        case kRk:
            if (r.size >= 10) number(row, column, xf, rkValue(u32(r.data + 6)));
            break;
        case kMulRk:
            for (size_t at = 4, i = 0; at + 6 <= r.size; at += 6, ++i)
                number(row, static_cast<uint32_t>(column + i), u16(r.data + at),
                       rkValue(u32(r.data + at + 2)));
            break;
        case kLabelSst:
            if (r.size >= 10 && u32(r.data + 6) < g_.strings.size())
                text(row, column, g_.strings[u32(r.data + 6)]);
            break;
        case kLabel:
        case kRString: {
            Pieces in;
            in.add(r.data + 6, r.size - 6);
            text(row, column, g_.text(in, true));
            break;
        }
        case kBoolErr:
            if (r.size >= 8) boolOrError(row, column, r.data[6], r.data[7] != 0);
            break;
        case kFormula:
            if (r.size >= 14) formula(row, column, xf, r.data + 6);
            break;
        default:
            break;
        }
    }

private:
    void number(uint32_t row, uint32_t column, uint16_t xf, double value) {
        // A number no date can have stays a number, which the program writes
        // with its decimal separator.
        const QString shown = Spreadsheet::serialDateText(value, g_.kindByXf(xf), g_.date1904);
        if (!shown.isEmpty()) return text(row, column, shown.toStdString());
        if (std::isfinite(value)) sheet_.cells.push_back({row, column, true, value, {}});
    }
    void text(uint32_t row, uint32_t column, const std::string& value) {
        if (!value.empty()) sheet_.cells.push_back({row, column, false, 0, value});
    }
    void boolOrError(uint32_t row, uint32_t column, uint8_t value, bool error) {
        text(row, column, error ? errorText(value) : value ? "TRUE" : "FALSE");
    }
    // The stored result: a number, or a marked kind: a text (in the STRING
    // record that follows), a boolean, an error or nothing.
    void formula(uint32_t row, uint32_t column, uint16_t xf, const unsigned char* result) {
        pending_ = false;
        if (u16(result + 6) != 0xFFFF) return number(row, column, xf, f64(result));
        if (result[0] == 0) {
            pending_ = true;
            pendingRow_ = row;
            pendingColumn_ = column;
        } else if (result[0] == 1 || result[0] == 2) {
            boolOrError(row, column, result[2], result[0] == 2);
        }
    }
    void pendingText(Pieces in) { text(pendingRow_, pendingColumn_, g_.text(in, true)); }

    const Globals& g_;
    Sheet& sheet_;
    bool pending_ = false;
    uint32_t pendingRow_ = 0, pendingColumn_ = 0;
};

// Reads the records of a sheet's substream, from after its BOF to its EOF;
// charts embedded in it (substreams of their own) are passed over. False
// when the records end before the EOF.
bool readSubstream(Records& records, std::vector<bool>& read, SheetReader& reader) {
    Record r;
    for (int depth = 1; depth > 0;) {
        const size_t position = records.position();
        if (position >= read.size() || read[position] || !records.next(r)) return false;
        read[position] = true;
        if (r.type == kBof)
            ++depth;
        else if (r.type == kEof)
            --depth;
        else if (depth == 1)
            reader.record(r, records);
    }
    return true;
}

// The cells of the sheet whose substream begins at the entry's offset. A
// record is read for one sheet only (read marks the records read): sheets
// of a damaged file that point into each other would otherwise read the
// same cells over and over. False, with the reason, when the sheet lies past
// the end of the stream or a record of it runs past that end: the rest of
// the sheet is lost.
bool readSheet(const std::vector<unsigned char>& stream, const Globals& g, const SheetEntry& entry,
               std::vector<bool>& read, Sheet& sheet, std::string& reason) {
    if (entry.offset >= stream.size()) {
        reason = "damaged file: a sheet lies past the end of the workbook";
        return false;
    }
    if (read[entry.offset]) return true;
    Records records(stream, entry.offset);
    Record r;
    if (records.next(r)) {
        if (r.type != kBof) return true;
        read[entry.offset] = true;
        SheetReader reader(g, sheet);
        if (readSubstream(records, read, reader)) return true;
    }
    if (!records.cut()) return true;
    reason = "damaged file: a record runs past the end of the sheet";
    return false;
}

} // namespace

bool read(const unsigned char* data, size_t size, Book& book, std::string& reason) {
    book.sheets.clear();
    CompoundFile::File file;
    if (!file.open(data, size, reason)) return false;
    if (file.contains("EncryptedPackage")) {
        reason = "password-protected workbook";
        return false;
    }
    const bool bookStream = !file.contains("Workbook") && file.contains("Book");
    std::vector<unsigned char> stream;
    if (!file.contains("Workbook") && !bookStream) {
        reason = "not a workbook: the file holds no Workbook stream";
        return false;
    }
    if (!file.read(bookStream ? "Book" : "Workbook", stream, reason)) return false;
    Globals g;
    if (!readGlobals(stream, bookStream, g, reason)) return false;
    std::vector<bool> read(stream.size());
    for (const SheetEntry& entry : g.sheets) {
        Sheet sheet;
        Pieces name;
        name.add(entry.name, entry.nameSize);
        sheet.name = g.text(name, false);
        if (!readSheet(stream, g, entry, read, sheet, reason)) {
            book.sheets.clear();
            return false;
        }
        book.sheets.push_back(std::move(sheet));
    }
    return true;
}

} // namespace XlsWorkbook
