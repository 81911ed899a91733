#include "XlsWorkbook.h"
#include "SpreadsheetReader.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString dataFile(const QString& name) {
    return QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/") + name;
}

QByteArray fileBytes(const QString& name) {
    QFile file(dataFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows of a CSV text as LibreOffice writes it: fields split by commas,
// quoted with '"' when they hold one, a doubled quote standing for itself.
std::vector<QStringList> csvRows(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\n') {
            row.append(field);
            rows.push_back(row);
            row.clear();
            field.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    return rows;
}

// The reader's text equals LibreOffice's: the same text, the same number
// (LibreOffice writes 15 digits), or a boolean, which LibreOffice's CSV
// shows as 1 or 0.
bool sameCell(const QString& ours, const QString& office) {
    if (ours == office) return true;
    if ((ours == u"TRUE"_s && office == u"1"_s) || (ours == u"FALSE"_s && office == u"0"_s)) return true;
    bool oursNumber = false, officeNumber = false;
    const double a = ours.toDouble(&oursNumber), b = office.toDouble(&officeNumber);
    return oursNumber && officeNumber && std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b));
}

class XlsWorkbookTest : public TestEnvironment {};

} // namespace

// Each producer's file against LibreOffice's CSV export of the same file:
// formulas give their stored results (numbers, texts, booleans, errors),
// dates read as yyyy-mm-dd, texts come from the shared strings (across
// CONTINUE records) or from the cell, Excel 95 texts by their code page.
TEST_F(XlsWorkbookTest, EveryProducersWorkbookGivesTheCellsLibreOfficeShows) {
    struct Case {
        const char* stem;
        QStringList sheets;
    };
    const QStringList main{u"Formatki"_s, u"Drugi"_s};
    const Case cases[] = {
        {"xls-libreoffice-biff8", main},
        {"xls-gnumeric-biff8", main},
        {"xls-gnumeric-biff7", main},
        {"xls-xlwt-biff8", main},
        {"xls-libreoffice-biff8-texts", {u"Teksty"_s}},
        {"xls-gnumeric-biff8-texts", {u"Teksty"_s}},
        {"xls-gnumeric-biff7-texts", {u"Teksty"_s}},
    };
    for (const Case& c : cases) {
        const QString stem = QString::fromUtf8(c.stem);
        QString error;
        const auto book = Spreadsheet::read(dataFile(stem + u".xls"_s), u'.', &error);
        ASSERT_TRUE(book) << c.stem << ": " << error.toStdString();
        QStringList names;
        for (const Spreadsheet::Sheet& sheet : book->sheets)
            names.append(sheet.name);
        ASSERT_EQ(names, c.sheets) << c.stem;
        for (const Spreadsheet::Sheet& sheet : book->sheets) {
            QFile csv(dataFile(stem + u'-' + sheet.name + u".csv"_s));
            ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << csv.fileName().toStdString();
            const std::vector<QStringList> rows = csvRows(QString::fromUtf8(csv.readAll()));
            int compared = 0;
            for (size_t r = 0; r < rows.size(); ++r)
                for (qsizetype col = 0; col < rows[r].size(); ++col) {
                    const QString ours = sheet.cellText(static_cast<int>(col), static_cast<int>(r));
                    EXPECT_TRUE(sameCell(ours, rows[r][col]))
                        << c.stem << " " << sheet.name.toStdString() << " row " << r << " column " << col
                        << ": " << ours.toStdString() << " / " << rows[r][col].toStdString();
                    compared += rows[r][col].isEmpty() ? 0 : 1;
                }
            // Nothing the reader found lies beyond what LibreOffice shows.
            for (const auto& [row, cells] : sheet.cells)
                for (const auto& [column, text] : cells)
                    EXPECT_TRUE(static_cast<size_t>(row) < rows.size() && column < rows[row].size())
                        << c.stem << ": " << text.toStdString();
            EXPECT_GT(compared, 0) << c.stem;
        }
    }
}

TEST_F(XlsWorkbookTest, ATextFormulaOrDateKeepsItsKindThroughTheChild) {
    const auto book = Spreadsheet::read(dataFile(u"xls-gnumeric-biff8.xls"_s), u',');
    ASSERT_TRUE(book);
    const Spreadsheet::Sheet& sheet = book->sheets[0];
    EXPECT_EQ(sheet.cellText(4, 1), u"Bok lewy"_s);
    EXPECT_EQ(sheet.cellText(5, 2), u"TRUE"_s);
    EXPECT_EQ(sheet.cellText(6, 1), u"#DIV/0!"_s);
    EXPECT_EQ(sheet.cellText(7, 2), u"2024-03-16"_s);
    EXPECT_EQ(sheet.cellText(1, 3), u"360,25"_s);
    // A formula whose result is the empty text leaves the cell empty.
    EXPECT_EQ(sheet.cellText(4, 3), QString());
}

// Files changed byte by byte: damaged tables are refused with a reason and
// never read outside the file, damage that would leave part of the workbook
// unread is refused, not read in part; an encrypted workbook is refused as
// such; the 1904 date system moves every date.
TEST_F(XlsWorkbookTest, DamagedEncryptedAnd1904WorkbooksAreToldApart) {
    const auto put32 = [](QByteArray& bytes, qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    const auto get32 = [](const QByteArray& bytes, qsizetype at) {
        quint32 value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const auto replaceOnce = [](QByteArray& bytes, const QByteArray& from, const QByteArray& to) {
        ASSERT_EQ(bytes.count(from), 1) << from.toHex().toStdString();
        bytes.replace(bytes.indexOf(from), from.size(), to);
    };
    const QByteArray workbookName = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> change;
        const char* reason; // null: read, and the first sheet's B8 (a date) is given
        const char* date = nullptr;
    };
    const Case cases[] = {
        {"unchanged", [](QByteArray&) {}, nullptr, "2024-03-15"},
        {"cut short", [](QByteArray& b) { b.truncate(700); }, "damaged file"},
        {"sector table larger than the file", [&](QByteArray& b) { put32(b, 0x2C, 0xFFFF); }, "damaged file"},
        {"directory outside the file", [&](QByteArray& b) { put32(b, 0x30, 0x00FFFFFF); }, "damaged file"},
        {"directory chain loops",
         [&](QByteArray& b) {
             const quint32 fat = get32(b, 0x4C), directory = get32(b, 0x30);
             put32(b, (fat + 1) * 512 + 4 * directory, directory);
         },
         "damaged file: a sector chain loops"},
        {"mini-stream chain loops",
         [&](QByteArray& b) {
             const qsizetype miniFat = (get32(b, 0x3C) + 1) * 512;
             for (quint32 i = 0; i < 128; ++i)
                 put32(b, miniFat + 4 * i, i);
         },
         "damaged file: a sector chain loops"},
        {"FILEPASS",
         [&](QByteArray& b) { replaceOnce(b, "\x42\x00\x02\x00\xB0\x04"_ba, "\x2F\x00\x02\x00\xB0\x04"_ba); },
         "password-protected workbook"},
        {"encrypted Office 2007 file",
         [&](QByteArray& b) {
             const qsizetype at = b.indexOf(workbookName);
             ASSERT_GE(at, 0);
             const QByteArray name("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0\0\0", 34);
             b.replace(at, name.size(), name);
             b[at + 0x40] = static_cast<char>(name.size());
         },
         "password-protected workbook"},
        {"1904 dates",
         [&](QByteArray& b) { replaceOnce(b, "\x22\x00\x02\x00\x00\x00"_ba, "\x22\x00\x02\x00\x01\x00"_ba); },
         nullptr, "2028-03-16"},
        {"no Workbook stream",
         [&](QByteArray& b) { replaceOnce(b, workbookName, QByteArray("W\0o\0r\0k\0b\0o\0o\0x\0\0\0", 18)); },
         "not a workbook"},
        // Damage that would leave only part of the workbook.
        {"Workbook stream longer than its sectors",
         [&](QByteArray& b) {
             // One byte more than its 64-byte sectors in the mini stream hold.
             const qsizetype at = b.indexOf(workbookName) + 0x78;
             put32(b, at, (get32(b, at) / 64 + 1) * 64 + 1);
         },
         "damaged file: a stream is cut short"},
        {"a global record runs past the end",
         [&](QByteArray& b) { replaceOnce(b, "\x42\x00\x02\x00\xB0\x04"_ba, "\x42\x00\xFF\xFF\xB0\x04"_ba); },
         "damaged file: a record runs past the end of the workbook"},
        {"a sheet past the end",
         [&](QByteArray& b) {
             put32(b,
                   b.indexOf("\x05\x00"
                             "Drugi"_ba) -
                       6,
                   0x00FFFFFF);
         },
         "damaged file: a sheet lies past the end of the workbook"},
    };
    for (const Case& c : cases) {
        QByteArray bytes = fileBytes(u"xls-libreoffice-biff8.xls"_s);
        c.change(bytes);
        XlsWorkbook::Book book;
        std::string reason;
        const bool read = XlsWorkbook::read(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                            static_cast<size_t>(bytes.size()), book, reason);
        if (!c.reason) {
            ASSERT_TRUE(read) << c.name << ": " << reason;
            const auto& cells = book.sheets.at(0).cells;
            const auto date = std::find_if(cells.begin(), cells.end(), [](const XlsWorkbook::Cell& cell) {
                return cell.row == 1 && cell.column == 7;
            });
            ASSERT_NE(date, cells.end()) << c.name;
            EXPECT_EQ(date->text, c.date) << c.name;
        } else {
            EXPECT_FALSE(read) << c.name;
            EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.name << ": " << reason;
        }
    }
}

// A damaged sheet list whose second sheet points at the first sheet's
// records: the records are read once, not once a sheet (a list of many such
// sheets would read the same cells without end).
TEST_F(XlsWorkbookTest, SheetsPointingAtTheSameRecordsReadThemOnce) {
    QByteArray bytes = fileBytes(u"xls-libreoffice-biff8.xls"_s);
    const qsizetype first = bytes.indexOf("\x08\x00"
                                          "Formatki"_ba);
    const qsizetype second = bytes.indexOf("\x05\x00"
                                           "Drugi"_ba);
    ASSERT_GT(first, 6);
    ASSERT_GT(second, 6);
    bytes.replace(second - 6, 4, bytes.mid(first - 6, 4));
    XlsWorkbook::Book book;
    std::string reason;
    ASSERT_TRUE(XlsWorkbook::read(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  static_cast<size_t>(bytes.size()), book, reason))
        << reason;
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_FALSE(book.sheets[0].cells.empty());
    EXPECT_TRUE(book.sheets[1].cells.empty());
}
