#include "SpreadsheetReader.h"
#include "TestEnvironment.h"

#include <QFile>

#include <unistd.h>

#include <csignal>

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

class SpreadsheetReaderTest : public TestEnvironment {};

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
        Spreadsheet::setXlsChildForTests(c.start, 200);
        QString error;
        EXPECT_FALSE(Spreadsheet::read(workbook("parts.xls"), u'.', &error)) << c.name;
        EXPECT_TRUE(error.startsWith(u"damaged file"_s)) << c.name << ": " << error.toStdString();
    }
    Spreadsheet::setXlsChildForTests(nullptr);
    EXPECT_TRUE(Spreadsheet::read(workbook("parts.xls"), u'.'));
}
