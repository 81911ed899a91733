#include "SpreadsheetReader.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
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

// Workbooks of a few hundred bytes that ask for gigabytes (a damaged shared
// strings part, a cell repeated over a whole sheet) are refused by the reader
// itself, well within 2 s and its memory limit.
TEST_F(SpreadsheetReaderTest, HostileWorkbooksAreRefusedWithin2sAnd200Mb) {
    Spreadsheet::setReaderForTests(QString(), {}, 2000);
    for (const char* name : {"oom-shared-strings-4gib.xlsx", "slow-1gb.ods", "bomb-repeated-cell.ods"}) {
        QString error;
        EXPECT_FALSE(Spreadsheet::read(fuzzInput(name), u'.', &error)) << name;
        EXPECT_TRUE(error.startsWith(u"damaged file"_s) || error == u"not a workbook"_s)
            << name << ": " << error.toStdString();
        for (const auto& limit : {u"did not finish"_s, u"needs more than"_s, u"signal"_s})
            EXPECT_FALSE(error.contains(limit)) << name << ": " << error.toStdString();
    }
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

// Writes a zip package of the given parts, stored as they are.
QString package(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& parts) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* part =
            zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        EXPECT_GE(zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

const char* const kRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/>
</Relationships>)";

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
