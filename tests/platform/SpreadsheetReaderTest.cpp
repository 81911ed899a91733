#include "SpreadsheetReader.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString workbook(const char* name) {
    return QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/") + QString::fromUtf8(name);
}

QStringList sheetNames(const Spreadsheet::Workbook& book) {
    QStringList names;
    for (const Spreadsheet::Sheet& sheet : book.sheets)
        names.append(sheet.name);
    return names;
}

// The reader with a fault of the test's choice, built beside the tests.
QString readerStub() {
    return QCoreApplication::applicationDirPath() + u"/workbook_reader_stub"_s;
}

QString fuzzInput(const char* name) {
    return QStringLiteral(TARNIK_TEST_DATA "/../../fuzz/spreadsheet/") + QString::fromUtf8(name);
}

// The rows of a CSV file as LibreOffice writes it: fields split by commas,
// quoted when they hold a comma, a quote or a line break.
std::vector<QStringList> csvRows(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted && c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u',' || c == u'\n')) {
            rows.back().append(field);
            field.clear();
            if (c == u'\n') rows.emplace_back();
        } else {
            field += c;
        }
    }
    if (rows.back().isEmpty()) rows.pop_back();
    return rows;
}

// LibreOffice shows a boolean stored as a number with a boolean format as
// TRUE or FALSE, and one of an ".xls" file as 1 or 0; the readers give the
// stored value.
QString comparable(const QString& text) {
    if (text == u"TRUE") return u"1"_s;
    if (text == u"FALSE") return u"0"_s;
    return text;
}

class SpreadsheetReaderTest : public TestEnvironment {
protected:
    void TearDown() override {
        Spreadsheet::setReaderForTests(QString());
        TestEnvironment::TearDown();
    }
};

} // namespace

TEST_F(SpreadsheetReaderTest, XlsCellsAreTextsWithTheGivenDecimalSeparator) {
    QString error;
    const auto book = Spreadsheet::read(workbook("parts.xls"), u'.', &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(sheetNames(*book), (QStringList{u"Arkusz1"_s, u"WYKAZ-ROZKRÓJ"_s}));
    const Spreadsheet::Sheet& parts = book->sheets[1];
    EXPECT_EQ(parts.cellText(1, 2), u"K12"_s);
    EXPECT_EQ(parts.cellText(0, 7), u"Półka"_s);
    EXPECT_EQ(parts.cellText(1, 6), u"720"_s);
    EXPECT_EQ(parts.cellText(4, 7), u"2.5"_s);
    EXPECT_EQ(parts.cellText(1, 12), u"720.5"_s);
    EXPECT_EQ(parts.cellText(4, 10), QString());
    EXPECT_EQ(parts.cellText(40, 400), QString());

    const auto comma = Spreadsheet::read(workbook("parts.xls"), u',');
    ASSERT_TRUE(comma);
    EXPECT_EQ(comma->sheets[1].cellText(4, 7), u"2,5"_s);
}

TEST_F(SpreadsheetReaderTest, XlsxAndOdsGiveTheSameKindOfTexts) {
    QString error;
    const auto xlsx = Spreadsheet::read(workbook("parts.xlsx"), u',', &error);
    ASSERT_TRUE(xlsx) << error.toStdString();
    ASSERT_EQ(sheetNames(*xlsx), QStringList{u"Formatki"_s});
    const Spreadsheet::Sheet& sheet = xlsx->sheets[0];
    EXPECT_EQ(sheet.cellText(0, 0), u"Bok"_s);
    EXPECT_EQ(sheet.cellText(1, 0), u"720"_s);
    EXPECT_EQ(sheet.cellText(2, 0), u"2,5"_s);
    // A formula gives its stored result.
    EXPECT_EQ(sheet.cellText(3, 0), u"1440"_s);
    EXPECT_EQ(sheet.cellText(0, 2), u"Półka"_s);

    const auto ods = Spreadsheet::read(workbook("parts.ods"), u'.', &error);
    ASSERT_TRUE(ods) << error.toStdString();
    EXPECT_EQ(sheetNames(*ods), (QStringList{u"Formatki"_s, u"Drugi"_s}));
    EXPECT_EQ(ods->sheets[0].cellText(1, 0), u"720"_s);
    EXPECT_EQ(ods->sheets[0].cellText(2, 0), u"2.5"_s);
    EXPECT_EQ(ods->sheets[1].cellText(0, 0), u"Dąb"_s);
}

TEST_F(SpreadsheetReaderTest, DamagedMissingAndForeignFilesAreErrors) {
    const QString text = scratch(u"lista.xls"_s);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Bok;720;560;2\r\n");
    file.close();
    const QString zip = scratch(u"inny.xlsx"_s);
    QFile::copy(workbook("parts.xlsx"), zip);
    QFile::resize(zip, 300);
    for (const QString& path : {workbook("damaged.xls"), text, zip, scratch(u"brak.xls"_s)}) {
        QString error;
        EXPECT_FALSE(Spreadsheet::read(path, u'.', &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
}

TEST_F(SpreadsheetReaderTest, NumbersAreWrittenShortestWithoutGroupSeparators) {
    EXPECT_EQ(Spreadsheet::numberText(720, u','), u"720"_s);
    EXPECT_EQ(Spreadsheet::numberText(1234567, u','), u"1234567"_s);
    EXPECT_EQ(Spreadsheet::numberText(0.1, u','), u"0,1"_s);
    EXPECT_EQ(Spreadsheet::numberText(-2.5, u'.'), u"-2.5"_s);
}

// FreeXL once wrote below a stack buffer on this file; the reader must give
// an error, never take the program down.
TEST_F(SpreadsheetReaderTest, XlsThatBreaksFreeXlIsAnError) {
    QString error;
    EXPECT_FALSE(Spreadsheet::read(
        QStringLiteral(TARNIK_TEST_DATA
                       "/../../fuzz/spreadsheet/crash-219c7daac7d5c53ed5b7c083b467d96a75a6e8b2"),
        u'.', &error));
    EXPECT_FALSE(error.isEmpty());
}

// Every workbook, whatever its format, is read by the reader program under a
// limit of its processor time and of the time the program waits for it;
// whatever the reader does, the program gets the reason.
TEST_F(SpreadsheetReaderTest, ReaderThatDiesHangsSpinsFallsSilentThrowsOrFloodsGivesTheReason) {
    struct Case {
        const char* fault;
        // How long the program waits for the reader (0: as usual).
        int waitMs;
        Spreadsheet::Refusal refusal;
        const char* reason;
    };
    using Spreadsheet::Refusal;
    const Case cases[] = {
        {"killed", 0, Refusal::Damaged, "damaged file: the reader stopped on signal 9"},
        {"silent", 0, Refusal::Damaged, "damaged file: the reader gave a bad answer"},
        {"hangs", 1000, Refusal::TookTooLong, "damaged file: reading did not finish in 1 s"},
        // The limit is longer in a sanitizer's build.
        {"spins", 0, Refusal::TookTooLong, "damaged file: reading takes more than "},
        {"throws", 0, Refusal::Damaged, "damaged file: the reader failed: a fault of the test"},
        {"floods", 0, Refusal::TooLarge, "damaged file: the reader's answer is larger than 32 MB"},
    };
    // The same reader reads every format.
    for (const char* file : {"parts.xls", "parts.xlsx", "parts.ods"}) {
        for (const Case& c : cases) {
            if (std::strcmp(file, "parts.ods") != 0 && c.refusal == Refusal::TookTooLong) continue;
            Spreadsheet::setReaderForTests(readerStub(), {QString::fromLatin1(c.fault)}, c.waitMs);
            QString error;
            Spreadsheet::Refusal refusal = Refusal::NoReader;
            EXPECT_FALSE(Spreadsheet::read(workbook(file), u'.', &error, &refusal)) << file << " " << c.fault;
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.reason)))
                << file << " " << c.fault << ": " << error.toStdString();
            EXPECT_EQ(refusal, c.refusal) << file << " " << c.fault;
        }
        Spreadsheet::setReaderForTests(QString());
        EXPECT_TRUE(Spreadsheet::read(workbook(file), u'.')) << file;
    }
}

// The reader's address space is limited to a fixed size: a reader that takes
// more is refused as too large. A sanitizer's build sets no limit.
TEST_F(SpreadsheetReaderTest, ReaderThatTakesMoreMemoryThanItsLimitGivesTooLarge) {
    if (Spreadsheet::readerMemoryLimit() == 0) GTEST_SKIP() << "a sanitizer's reader has no memory limit";
    Spreadsheet::setReaderForTests(readerStub(), {u"greedy"_s});
    QString error;
    Spreadsheet::Refusal refusal = Spreadsheet::Refusal::Damaged;
    EXPECT_FALSE(Spreadsheet::read(workbook("parts.ods"), u'.', &error, &refusal));
    EXPECT_EQ(error, u"damaged file: reading needs more than 1024 MB"_s);
    EXPECT_EQ(refusal, Spreadsheet::Refusal::TooLarge);
}

// One cut list written by every producer at hand, in every format each of
// them writes (strict namespaces, inline strings, phonetic runs and parts
// outside xl/ among them), reads as LibreOffice's CSV export of the same
// file shows it.
TEST_F(SpreadsheetReaderTest, EveryProducersWorkbookGivesTheCellsOfLibreOfficesExport) {
    const QDir folder(QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/producers"));
    for (const QString& name : folder.entryList({u"*.xlsx"_s, u"*.xlsm"_s, u"*.ods"_s}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        const auto book = Spreadsheet::read(folder.filePath(name), u'.', &error);
        ASSERT_TRUE(book) << error.toStdString();
        EXPECT_EQ(sheetNames(*book), (QStringList{u"Formatki"_s, u"Drugi"_s}));
        for (const Spreadsheet::Sheet& sheet : book->sheets) {
            SCOPED_TRACE(sheet.name.toStdString());
            const auto rows = csvRows(folder.filePath(name + u'.' + sheet.name + u".csv"_s));
            int compared = 0;
            for (size_t r = 0; r < rows.size(); ++r)
                for (qsizetype c = 0; c < rows[r].size(); ++c, ++compared)
                    EXPECT_EQ(comparable(sheet.cellText(static_cast<int>(c), static_cast<int>(r))),
                              comparable(rows[r][c]))
                        << "row " << r + 1 << ", column " << c + 1;
            EXPECT_GT(compared, 0);
            // Nothing lies beyond what LibreOffice exports.
            ASSERT_FALSE(sheet.cells.empty());
            EXPECT_LT(sheet.cells.rbegin()->first, static_cast<int>(rows.size()));
        }
    }
}

namespace {

void putLittleEndian(QByteArray& bytes, qsizetype at, quint64 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

QByteArray littleEndian(quint64 value, int size) {
    QByteArray bytes(size, '\0');
    putLittleEndian(bytes, 0, value, size);
    return bytes;
}

// A workbook the readers refuse, and the reason they give.
struct Refusal {
    QString path;
    std::string reason;
};

void expectRefusals(const std::vector<Refusal>& refusals) {
    for (const Refusal& refusal : refusals) {
        QString error;
        EXPECT_FALSE(Spreadsheet::read(refusal.path, u'.', &error)) << refusal.path.toStdString();
        EXPECT_EQ(error.toStdString(), refusal.reason) << refusal.path.toStdString();
    }
}

// Raw deflate of bytes in blocks that end on a whole byte and look back no
// further than their own start: such pieces, one after another and closed
// by an empty last block, are one deflate stream.
QByteArray deflatedPiece(const QByteArray& bytes) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))) + 16,
                   '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FULL_FLUSH), Z_OK);
    out.truncate(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

// Writes a zip package of one part, deflated as data, which unpacks to size
// bytes of checksum crc. The package states statedSize as what the part
// unpacks to, or size when 0.
QString onePartPackage(const QString& path, const QByteArray& name, const QByteArray& data, uLong crc,
                       quint64 size, quint32 statedSize = 0) {
    // The fields the local header and the central directory share: version
    // 2.0, no flags, deflated, 1980-01-01, the sizes, the name.
    const QByteArray fields = littleEndian(20, 2) + littleEndian(0, 2) + littleEndian(8, 2) +
                              littleEndian(0x00210000, 4) + littleEndian(crc, 4) +
                              littleEndian(static_cast<quint64>(data.size()), 4) +
                              littleEndian(statedSize ? statedSize : size, 4) +
                              littleEndian(static_cast<quint64>(name.size()), 2) + littleEndian(0, 2);
    const QByteArray local = littleEndian(0x04034b50, 4) + fields + name + data;
    const QByteArray central =
        littleEndian(0x02014b50, 4) + littleEndian(20, 2) + fields + QByteArray(14, '\0') + name;
    const QByteArray end = littleEndian(0x06054b50, 4) + QByteArray(4, '\0') + littleEndian(1, 2) +
                           littleEndian(1, 2) + littleEndian(static_cast<quint64>(central.size()), 4) +
                           littleEndian(static_cast<quint64>(local.size()), 4) + littleEndian(0, 2);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(local + central + end);
    return path;
}

uLong checksum(const QByteArray& bytes) {
    return crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size()));
}

// A zip package of one part: an element never closed, then megabytes MB of
// empty elements and spaces, XML that holds nothing, at any length, in
// about a thousandth of it.
QString spacesPackage(const QString& path, const QByteArray& name, int megabytes, quint32 statedSize) {
    const QByteArray head("<a>");
    const QByteArray megabyte = "<b/>" + QByteArray((1 << 20) - 4, ' ');
    const QByteArray megabyteData = deflatedPiece(megabyte);
    const uLong megabyteCrc = checksum(megabyte);
    uLong crc = checksum(head);
    QByteArray data = deflatedPiece(head);
    for (int i = 0; i < megabytes; ++i) {
        data += megabyteData;
        crc = crc32_combine(crc, megabyteCrc, megabyte.size());
    }
    // An empty last block closes the stream.
    data += "\x03\x00"_ba;
    const quint64 size = static_cast<quint64>(head.size()) + quint64(megabytes) * megabyte.size();
    return onePartPackage(path, name, data, crc, size, statedSize);
}

} // namespace

// Workbooks of a few hundred bytes or kilobytes that ask for gigabytes (zip
// entries stated far larger than their file, a cell repeated over a whole
// sheet, a part that unpacks past what a package may unpack to) or nest a
// text without end are refused for what they are, well within 2 s and the
// reader's memory limit.
TEST_F(SpreadsheetReaderTest, HostileWorkbooksAreRefusedForWhatTheyAreWithin2s) {
    Spreadsheet::setReaderForTests(QString(), {}, 2000);
    expectRefusals({
        // libzip refuses the first two: their stated sizes run past the file.
        {fuzzInput("oom-shared-strings-4gib.xlsx"), "damaged file: No such file"},
        {fuzzInput("slow-1gb.ods"), "not a workbook"},
        {fuzzInput("bomb-repeated-cell.ods"), "damaged file: more than 1000000 cells"},
        {QStringLiteral(TARNIK_TEST_DATA
                        "/../../fuzz/workbook_zip/stack-overflow-deep-inline-t-unclosed-100000.xlsx"),
         "damaged file: xl/worksheets/sheet1.xml, line 1: Opening and ending tag mismatch."},
        {spacesPackage(scratch(u"300mb.xlsx"_s), "_rels/.rels", 300, 0),
         "damaged file: unpacks to more than 256 MB"},
    });
}

// A part whose package states it small but which unpacks to more than a
// package may is stopped as it unpacks, once past that.
TEST_F(SpreadsheetReaderTest, APartThatUnpacksPastWhatItStatesIsStoppedAtThePackagesLimit) {
    QString error;
    EXPECT_FALSE(
        Spreadsheet::read(spacesPackage(scratch(u"300mb.xlsx"_s), "_rels/.rels", 300, 1000), u'.', &error));
    EXPECT_EQ(error.toStdString(), "damaged file: unpacks to more than 256 MB");
}

// A text repeated into a million cells is kept once, shared by the cells.
TEST_F(SpreadsheetReaderTest, ATextInAMillionCellsIsKeptOnce) {
    QString error;
    const auto book = Spreadsheet::read(workbook("hostile/amplify-ods-1m-cells-400ch.ods"), u'.', &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->sheets.size(), 1u);
    const Spreadsheet::Sheet& sheet = book->sheets[0];
    const QString first = sheet.cellText(0, 0);
    EXPECT_TRUE(first.startsWith(u"Płyta wiórowa 18mm Płyta"_s)) << first.toStdString();
    int64_t cells = 0, copies = 0;
    for (const auto& [row, line] : sheet.cells) {
        for (const auto& [column, text] : line) {
            ++cells;
            if (text.constData() != first.constData() || text != first) ++copies;
        }
    }
    EXPECT_EQ(cells, 61 * 16384);
    EXPECT_EQ(copies, 0);
}

// The sheets after the first thousand are left out and counted.
TEST_F(SpreadsheetReaderTest, SheetsAfterTheFirstThousandAreLeftOutAndCounted) {
    QString error;
    const auto book = Spreadsheet::read(workbook("hostile/ods-3m-sheets.ods"), u'.', &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheets.size(), 1000u);
    EXPECT_EQ(book->sheetsLeftOut, 3000000 - 1000);
}

// Rows that each repeat fewer cells than a workbook may hold, a thousand of
// them, fill the workbook up to its limit before it is refused.
TEST_F(SpreadsheetReaderTest, RepeatedRowsBeyondTheCellsAWorkbookMayHoldAreRefused) {
    QString error;
    EXPECT_FALSE(Spreadsheet::read(fuzzInput("bomb-repeated-rows.ods"), u'.', &error));
    EXPECT_EQ(error, u"damaged file: more than 1000000 cells"_s);
}

namespace {

// Writes a zip package of the given parts, deflated, or stored as they are.
QString package(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& parts,
                bool stored = false) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* part =
            zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << name;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 stored ? ZIP_CM_STORE : ZIP_CM_DEFAULT, 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

const char* const kRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/>
</Relationships>)";

// An ".xlsx" of one sheet, "A", of the rows, with the number formats and
// cell formats when given; its parts deflated, or stored as they are.
QString oneSheetXlsx(const QString& path, const QByteArray& rows, const QByteArray& numberFormats = {},
                     const QByteArray& cellFormats = {}, bool stored = false) {
    return package(
        path,
        {
            {"_rels/.rels", kRels},
            {"xl/_rels/workbook.xml.rels",
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sheet.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)"},
            {"xl/workbook.xml",
             R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
            {"xl/styles.xml",
             R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts>)" +
                 numberFormats + "</numFmts><cellXfs>" + cellFormats + "</cellXfs></styleSheet>"},
            {"xl/sheet.xml",
             R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
                 rows + "</sheetData></worksheet>"},
        },
        stored);
}

// An ".ods" of one sheet, "A", of the rows.
QString oneSheetOds(const QString& path, const QByteArray& rows) {
    return package(
        path,
        {
            {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml",
             R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet><table:table table:name="A">)" +
                 rows + "</table:table></office:spreadsheet></office:body></office:document-content>"},
        });
}

} // namespace

// The kinds of cells an ".xlsx" holds beyond those the producers' files
// show: cells without addresses, ISO dates, escaped characters, a formula
// without a stored result, a 1904 workbook's dates by custom and built-in
// formats, shared strings out of range; a chart sheet holds no cells.
TEST_F(SpreadsheetReaderTest, XlsxCellsOfEveryKind) {
    const QString path = package(
        scratch(u"zeszyt.xlsx"_s),
        {
            {"_rels/.rels", kRels},
            {"xl/_rels/workbook.xml.rels",
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/../worksheets/a%20b.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="http://example.invalid/" TargetMode="External"/>
</Relationships>)"},
            {"xl/workbook.xml",
             R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="1"/><sheets><sheet name="Wykres" sheetId="2" r:id="rId2"/><sheet name="Dane" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
            {"xl/styles.xml",
             R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="14"/><xf numFmtId="20"/></cellXfs></styleSheet>)"},
            {"xl/worksheets/a b.xml",
             R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row><c><v>1</v></c><c><v>2.5</v></c><c t="d"><v>2024-03-15T00:00:00</v></c></row>
<row r="3"><c r="B3" s="1"><v>43904</v></c><c s="2"><v>43904.5</v></c><c s="3"><v>0.75</v></c><c s="0"><v>43904</v></c></row>
<row r="4"><c r="A4" t="str"><f>A1&amp;"_x000D_"</f><v>a_x000A_b</v></c><c r="B4"><f>A1*2</f></c><c r="C4" t="s"><v>7</v></c><c r="D4" t="e"><v>#N/A</v></c><c r="E4" t="b"><v>0</v></c></row>
</sheetData></worksheet>)"},
        });
    QString error;
    const auto book = Spreadsheet::read(path, u',', &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(sheetNames(*book), QStringList{u"Dane"_s});
    const Spreadsheet::Sheet& sheet = book->sheets[0];
    const QStringList expected[] = {
        {u"1"_s, u"2,5"_s, u"2024-03-15"_s},
        {},
        {QString(), u"2024-03-15"_s, u"2024-03-15 12:00:00"_s, u"18:00:00"_s, u"43904"_s},
        {u"a\nb"_s, QString(), QString(), u"#N/A"_s, u"FALSE"_s},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(sheet.cellText(c, r), expected[r].value(c)) << "row " << r << ", column " << c;
}

// The kinds of cells an ".ods" holds beyond those the producers' files
// show: paragraphs with spaces, tabs and line breaks, comments, percentages,
// times, covered cells, cells and rows repeated with their values, and a
// cell repeated to the end of the sheet.
TEST_F(SpreadsheetReaderTest, OdsCellsOfEveryKind) {
    const QString path = package(
        scratch(u"zeszyt.ods"_s),
        {
            {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml",
             R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">
<office:body><office:spreadsheet><table:named-expressions><table:named-range table:name="X" table:cell-range-address="$A.$A$1"/></table:named-expressions>
<table:table table:name="A"><table:table-column table:number-columns-repeated="3"/>
<table:table-header-rows><table:table-row><table:table-cell office:value-type="string"><text:p>a<text:s text:c="3"/>b<text:tab/>c<text:line-break/>d</text:p><text:p><text:span>drugi</text:span></text:p><office:annotation><text:p>komentarz</text:p></office:annotation></table:table-cell>
<table:table-cell office:value-type="percentage" office:value="0.25"><text:p>25%</text:p></table:table-cell>
<table:table-cell office:value-type="time" office:time-value="PT12H30M05S"/><table:table-cell office:value-type="currency" office:value="-3.5"/></table:table-row></table:table-header-rows>
<table:table-row-group><table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="7"/><table:covered-table-cell office:value-type="boolean" office:boolean-value="true"/><table:table-cell><text:p>bez typu</text:p></table:table-cell></table:table-row></table:table-row-group>
<table:table-row table:number-rows-repeated="1000000000"><table:table-cell table:number-columns-repeated="3"/></table:table-row>
</table:table>
<table:table table:name="B"><table:table-row><table:table-cell table:number-columns-repeated="20000" office:value-type="float" office:value="1"/></table:table-row></table:table>
</office:spreadsheet></office:body></office:document-content>)"},
        });
    QString error;
    const auto book = Spreadsheet::read(path, u'.', &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(sheetNames(*book), (QStringList{u"A"_s, u"B"_s}));
    const Spreadsheet::Sheet& a = book->sheets[0];
    const QStringList expected[] = {
        {u"a   b\tc\nd\ndrugi"_s, u"0.25"_s, u"12:30:05"_s, u"-3.5"_s},
        {u"7"_s, u"7"_s, u"TRUE"_s, u"bez typu"_s},
        {u"7"_s, u"7"_s, u"TRUE"_s, u"bez typu"_s},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(a.cellText(c, r), r < 3 ? expected[r].value(c) : QString()) << r << ", " << c;
    const Spreadsheet::Sheet& b = book->sheets[1];
    ASSERT_EQ(b.cells.size(), 1u);
    EXPECT_EQ(b.cells.at(0).size(), 16384u);
}

namespace {

// A BIFF8 record: its type, its length and its body.
QByteArray biffRecord(quint16 type, const QByteArray& body) {
    return littleEndian(type, 2) + littleEndian(static_cast<quint64>(body.size()), 2) + body;
}

// An OLE2 compound file of 512-byte sectors holding one stream, "Workbook",
// of at least 4096 bytes (so in sectors of its own): the stream's sectors,
// then one sector of the sector table, then one of the directory.
QByteArray compoundFile(QByteArray stream) {
    stream.append(
        QByteArray(std::max<qsizetype>(4096 - stream.size(), (512 - stream.size() % 512) % 512), '\0'));
    const auto sectors = static_cast<quint32>(stream.size() / 512);
    constexpr quint32 kEnd = 0xFFFFFFFE;
    QByteArray header(512, '\xFF');
    header.replace(0, 0x4C, QByteArray(0x4C, '\0'));
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"_ba);
    for (const auto& [at, value, size] : std::vector<std::tuple<int, quint32, int>>{{0x18, 0x3E, 2},
                                                                                    {0x1A, 3, 2},
                                                                                    {0x1C, 0xFFFE, 2},
                                                                                    {0x1E, 9, 2},
                                                                                    {0x20, 6, 2},
                                                                                    {0x2C, 1, 4},
                                                                                    {0x30, sectors + 1, 4},
                                                                                    {0x38, 4096, 4},
                                                                                    {0x3C, kEnd, 4},
                                                                                    {0x44, kEnd, 4},
                                                                                    {0x4C, sectors, 4}})
        putLittleEndian(header, at, value, size);
    QByteArray table(512, '\xFF');
    for (quint32 s = 0; s + 1 < sectors; ++s)
        putLittleEndian(table, 4 * s, s + 1, 4);
    putLittleEndian(table, 4 * (sectors - 1), kEnd, 4);
    putLittleEndian(table, 4 * sectors, 0xFFFFFFFD, 4);
    putLittleEndian(table, 4 * (sectors + 1), kEnd, 4);
    QByteArray directory(512, '\0');
    const auto entry = [&](int index, const QString& name, char type, quint32 child, quint32 start,
                           quint32 size) {
        const int at = 128 * index;
        for (qsizetype i = 0; i < name.size(); ++i)
            putLittleEndian(directory, at + 2 * i, name[i].unicode(), 2);
        putLittleEndian(directory, at + 0x40, 2 * (name.size() + 1), 2);
        directory[at + 0x42] = type;
        for (int link : {0x44, 0x48})
            putLittleEndian(directory, at + link, 0xFFFFFFFF, 4);
        putLittleEndian(directory, at + 0x4C, child, 4);
        putLittleEndian(directory, at + 0x74, start, 4);
        putLittleEndian(directory, at + 0x78, size, 4);
    };
    entry(0, u"Root Entry"_s, 5, 1, kEnd, 0);
    entry(1, u"Workbook"_s, 2, 0xFFFFFFFF, 0, static_cast<quint32>(stream.size()));
    return header + stream + table + directory;
}

// One cell of column A: its number, shown in a built-in number format (its
// number) or in a format of its own (its code), and the same value as an
// ".ods" cell holds it.
struct FormattedCell {
    double value;
    int builtinFormat;
    const char* formatCode;
    const char* odsCell;
};

// The format number of a cell in ".xlsx" and ".xls": its own formats are
// numbered from 164 on.
int formatNumber(const FormattedCell& cell, size_t index) {
    return cell.formatCode ? 164 + static_cast<int>(index) : cell.builtinFormat;
}

// An Excel 97 workbook of one sheet "A" of the cells.
QByteArray xlsOf(const std::vector<FormattedCell>& cells) {
    QByteArray globals = biffRecord(0x0809, littleEndian(0x00050600, 4) + QByteArray(12, '\0'));
    QByteArray sheet = biffRecord(0x0809, littleEndian(0x00100600, 4) + QByteArray(12, '\0'));
    for (size_t i = 0; i < cells.size(); ++i) {
        const QByteArray code(cells[i].formatCode ? cells[i].formatCode : "");
        if (!code.isEmpty())
            globals +=
                biffRecord(0x041E, littleEndian(static_cast<quint64>(formatNumber(cells[i], i)), 2) +
                                       littleEndian(static_cast<quint64>(code.size()), 2) + '\0' + code);
        globals += biffRecord(0x00E0, littleEndian(0, 2) +
                                          littleEndian(static_cast<quint64>(formatNumber(cells[i], i)), 2) +
                                          QByteArray(16, '\0'));
        quint64 bits = 0;
        std::memcpy(&bits, &cells[i].value, sizeof bits);
        sheet += biffRecord(0x0203, littleEndian(i, 2) + littleEndian(0, 2) + littleEndian(i, 2) +
                                        littleEndian(bits, 8));
    }
    // The sheet's entry (visible, a worksheet, named "A") and the end of
    // the globals come before the sheet.
    const QByteArray sheetEntry("\0\0\1\0A", 5);
    const qsizetype sheetAt = globals.size() + 4 + 4 + sheetEntry.size() + 4;
    globals += biffRecord(0x0085, littleEndian(static_cast<quint64>(sheetAt), 4) + sheetEntry);
    return compoundFile(globals + biffRecord(0x000A, {}) + sheet + biffRecord(0x000A, {}));
}

} // namespace

// A number in a number format reads alike from every format, with the given
// decimal separator: a date or time as the readers write them, a number in a
// date format that no day has as that number, a length of time in hours
// counted on past a day ("[h]:mm:ss", "[mm]:ss", "[ss]") as a duration, as
// ".ods" files hold it.
TEST_F(SpreadsheetReaderTest, ANumberInAFormatReadsAlikeFromEveryFormat) {
    struct Case {
        FormattedCell cell;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{0.5, 0, "yyyy-mm-dd", R"(office:value-type="date" office:date-value="1899-12-30T12:00:00")"},
         "0,5"},
        {{0.25, 14, nullptr, R"(office:value-type="date" office:date-value="1899-12-30T06:00:00")"}, "0,25"},
        {{45366.25, 0, "yyyy-mm-dd hh:mm",
          R"(office:value-type="date" office:date-value="2024-03-15T06:00:00")"},
         "2024-03-15 06:00:00"},
        {{0.5208912037037037, 21, nullptr, R"(office:value-type="time" office:time-value="PT12H30M05S")"},
         "12:30:05"},
        {{12.3, 46, nullptr, R"(office:value-type="time" office:time-value="PT295H12M00S")"}, "295:12:00"},
        {{1.5, 0, "[h]:mm", R"(office:value-type="time" office:time-value="P1DT12H")"}, "36:00:00"},
        {{0.75, 0, "[mm]:ss", R"(office:value-type="time" office:time-value="PT18H00M00S")"}, "18:00:00"},
        {{59.6 / 86400, 0, "[ss]", R"(office:value-type="time" office:time-value="PT0H0M59.6S")"},
         "00:01:00"},
        {{-0.5, 0, "[h]:mm:ss", R"(office:value-type="time" office:time-value="-PT12H00M00S")"}, "-12:00:00"},
        {{2.5, 2, nullptr, R"(office:value-type="float" office:value="2.5")"}, "2,5"},
    };
    QByteArray numberFormats, cellFormats, xlsxRows, odsRows;
    std::vector<FormattedCell> cells;
    for (size_t i = 0; i < cases.size(); ++i) {
        const FormattedCell& cell = cases[i].cell;
        const QByteArray number = QByteArray::number(formatNumber(cell, i));
        if (cell.formatCode)
            numberFormats +=
                R"(<numFmt numFmtId=")" + number + R"(" formatCode=")" + cell.formatCode + R"("/>)";
        cellFormats += R"(<xf numFmtId=")" + number + R"("/>)";
        xlsxRows += QByteArray(R"(<row><c s="%1"><v>%2</v></c></row>)")
                        .replace("%1", QByteArray::number(i))
                        .replace("%2", QByteArray::number(cell.value, 'g', 17));
        odsRows += QByteArray("<table:table-row><table:table-cell ") + cell.odsCell + "/></table:table-row>";
        cells.push_back(cell);
    }
    const QString xlsx = oneSheetXlsx(scratch(u"formaty.xlsx"_s), xlsxRows, numberFormats, cellFormats);
    const QString ods = oneSheetOds(scratch(u"formaty.ods"_s), odsRows);
    const QString xls = scratch(u"formaty.xls"_s);
    QFile file(xls);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xlsOf(cells));
    file.close();
    for (const QString& path : {xlsx, ods, xls}) {
        QString error;
        const auto book = Spreadsheet::read(path, u',', &error);
        ASSERT_TRUE(book) << path.toStdString() << ": " << error.toStdString();
        ASSERT_EQ(book->sheets.size(), 1u) << path.toStdString();
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(book->sheets[0].cellText(0, static_cast<int>(i)).toStdString(), cases[i].text)
                << path.toStdString() << ", row " << i + 1;
    }
    // The pair of files on which the two readers once disagreed.
    const auto xlsFraction = Spreadsheet::read(workbook("xls-date-format-fraction.xls"), u',');
    const auto xlsxFraction = Spreadsheet::read(workbook("xlsx-date-format-fraction.xlsx"), u',');
    ASSERT_TRUE(xlsFraction && xlsxFraction);
    EXPECT_EQ(xlsFraction->sheets.at(0).cellText(0, 0).toStdString(), "0,5");
    EXPECT_EQ(xlsxFraction->sheets.at(0).cellText(0, 0).toStdString(), "0,5");
}

// Rows, columns and repeats numbered past a sheet's extent, up to the largest
// number a file can write, stay past it: they neither wrap round onto the
// first rows nor fall back on the next free cell.
TEST_F(SpreadsheetReaderTest, RowsAndColumnsPastTheSheetStayPastIt) {
    const QString xlsx = oneSheetXlsx(scratch(u"daleko.xlsx"_s), R"(
<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c><c r="A99999999999" t="inlineStr"><is><t>daleko</t></is></c><c r="ZZZZZZZZ1" t="inlineStr"><is><t>daleko</t></is></c></row>
<row r="9223372036854775807"/><row/><row><c t="inlineStr"><is><t>b</t></is></c></row>)");
    const QString ods = oneSheetOds(scratch(u"daleko.ods"_s), R"(
<table:table-row><table:table-cell><text:p>a</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="9223372036854775807"><table:table-cell/></table:table-row>
<table:table-row table:number-rows-repeated="9223372036854775807"><table:table-cell/></table:table-row>
<table:table-row><table:table-cell/></table:table-row>
<table:table-row><table:table-cell><text:p>b</text:p></table:table-cell></table:table-row>)");
    for (const QString& path : {xlsx, ods}) {
        QString error;
        const auto book = Spreadsheet::read(path, u'.', &error);
        ASSERT_TRUE(book) << path.toStdString() << ": " << error.toStdString();
        ASSERT_EQ(book->sheets.size(), 1u);
        const auto& cells = book->sheets[0].cells;
        ASSERT_EQ(cells.size(), 1u) << path.toStdString();
        EXPECT_EQ(book->sheets[0].cellText(0, 0), u"a"_s) << path.toStdString();
        EXPECT_EQ(cells.begin()->second.size(), 1u) << path.toStdString();
    }
}

namespace {

// An ".xlsx" of one sheet of a thousand numbered rows whose stored part has
// a digit changed halfway.
QString changedSheetPackage(const QString& path) {
    QByteArray rows;
    for (int r = 1; r <= 1000; ++r)
        rows += "<row><c><v>" + QByteArray::number(r * 7919 % 10007) + "</v></c></row>";
    oneSheetXlsx(path, rows, {}, {}, true);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype header = bytes.indexOf("PK\x03\x04"_ba, bytes.indexOf("xl/sheet.xml") - 30);
    quint32 dataSize = 0;
    for (int i = 3; i >= 0; --i)
        dataSize = dataSize << 8 | static_cast<unsigned char>(bytes[header + 18 + i]);
    // A digit of a value halfway through the part, so that the XML stays
    // well formed.
    const qsizetype digit = bytes.indexOf("<v>", header + dataSize / 2) + 3;
    bytes[digit] = static_cast<char>(bytes[digit] == '9' ? '1' : bytes[digit] + 1);
    file.seek(0);
    file.write(bytes);
    return path;
}

} // namespace

// A workbook damaged partway is refused with the reason, not read up to the
// damage as if it ended there: a record of an ".xls" sheet that runs past
// the end of its stream, a part of a package that unpacks to other bytes
// than it was packed from or whose packed data turns invalid halfway (a
// block of a kind that does not exist).
TEST_F(SpreadsheetReaderTest, AWorkbookDamagedPartwayIsRefusedNotReadInPart) {
    expectRefusals({
        {workbook("biff-record-past-end-mid.xls"), "damaged file: a record runs past the end of the sheet"},
        {changedSheetPackage(scratch(u"zmieniony.xlsx"_s)), "damaged file: CRC error"},
        {onePartPackage(scratch(u"urwany.xlsx"_s), "_rels/.rels",
                        deflatedPiece(QByteArray(kRels).left(200)) + "\x07"_ba, checksum(kRels),
                        qstrlen(kRels)),
         "damaged file: Zlib error: data error"},
    });
}
