#include "SpreadsheetReader.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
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
        Spreadsheet::setChildForTests(nullptr);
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

TEST_F(SpreadsheetReaderTest, XlsReaderThatDiesHangsOrFallsSilentMeansADamagedFile) {
    struct Case {
        const char* name;
        void (*start)();
    };
    const Case cases[] = {
        {"killed", [] { ::raise(SIGKILL); }},
        {"silent", [] { _exit(0); }},
        {"hangs",
         [] {
             for (;;)
                 ::pause();
         }},
    };
    for (const Case& c : cases) {
        Spreadsheet::setChildForTests(c.start, 200);
        QString error;
        EXPECT_FALSE(Spreadsheet::read(workbook("parts.xls"), u'.', &error)) << c.name;
        EXPECT_TRUE(error.startsWith(u"damaged file"_s)) << c.name << ": " << error.toStdString();
    }
    Spreadsheet::setChildForTests(nullptr);
    EXPECT_TRUE(Spreadsheet::read(workbook("parts.xls"), u'.'));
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
// strings part, cells repeated over whole sheets) are refused by the reader
// itself, well within a child limited to 2 s and 200 MB.
TEST_F(SpreadsheetReaderTest, HostileWorkbooksAreRefusedWithin2sAnd200Mb) {
    Spreadsheet::setChildForTests(nullptr, 2000, 200 << 20);
    for (const char* name : {"oom-shared-strings-4gib.xlsx", "slow-1gb.ods", "bomb-repeated-cell.ods",
                             "bomb-repeated-rows.ods"}) {
        QString error;
        EXPECT_FALSE(Spreadsheet::read(fuzzInput(name), u'.', &error)) << name;
        EXPECT_TRUE(error.startsWith(u"damaged file"_s) || error == u"not a workbook"_s)
            << name << ": " << error.toStdString();
        for (const auto& limit : {u"did not finish"_s, u"needs more than"_s, u"signal"_s})
            EXPECT_FALSE(error.contains(limit)) << name << ": " << error.toStdString();
    }
}
