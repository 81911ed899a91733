/*
 * Checks number parsing with a given decimal separator, file searches by wildcard, and file times
 * as a number and as text. The parsing cases need no files; the others work on small files made in
 * the fixture's scratch folder. The file time test also changes the process's time zone for a
 * moment and has to put it back.
 */
#include "Utilfunctions.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <utime.h>

namespace {

TEST(UtilfunctionsTest, StrToDoubleAnyLocale) {
    struct Case {
        const char* text;
        const char* separator;
        double expected;
    };
    // The longest leading part that reads as a number counts, and the rest is ignored: "1,2,3"
    // gives 1.2, and "1e" gives 1 because the exponent has no digits. A dot works even when the
    // separator is a comma. "inf" and "0x10", which strtod() would accept, give 0 and 0.
    const Case cases[] = {
        {"12,5", ",", 12.5},      {"12.5", ",", 12.5}, {"1,2,3", ",", 1.2}, {"abc", ",", 0.0},
        {"12,5", ".", 12.0},      {" 7 mm", ",", 7.0}, {"", ",", 0.0},      {"-3,5e2", ",", -350.0},
        {"+4", ".", 4.0},         {".5", ".", 0.5},    {"inf", ".", 0.0},   {"0x10", ".", 0.0},
        {"\t-0.25x", ".", -0.25}, {"-", ",", 0.0},     {"1e", ".", 1.0},    {"3\u00a05", "\u00a0", 3.5},
        {"2,5", "", 2.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(StrToDoubleAnyLocale(QString::fromUtf8(c.text), QString::fromUtf8(c.separator)),
                         c.expected)
            << c.text << " with " << c.separator;
    }
}

class UtilfunctionsFiles : public TestEnvironment {
protected:
    QString makeFile(const QString& name) {
        QFile file(scratch(name));
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return file.fileName();
    }
};

TEST_F(UtilfunctionsFiles, ListFolderFilesAppendsMatchingNamesFoldersIncluded) {
    makeFile(QStringLiteral("a.dat"));
    makeFile(QStringLiteral("B.DAT"));
    makeFile(QStringLiteral("c.txt"));
    QDir(scratch(QString())).mkdir(QStringLiteral("sub.dat"));

    QStringList names{QStringLiteral("kept")};
    // The pattern ignores case, so "B.DAT" matches, and the name already in the list must stay in
    // front.
    ListFolderFiles(scratch(QStringLiteral("*.dat")), names);
    ASSERT_EQ(names.front(), QStringLiteral("kept"));
    names.removeFirst();
    // Sorting makes the check independent of the listing order; capitals come before small
    // letters.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("B.DAT"), QStringLiteral("a.dat"), QStringLiteral("sub.dat")}));

    QStringList none;
    ListFolderFiles(scratch(QStringLiteral("*.xyz")), none);
    ListFolderFiles(scratch(QStringLiteral("missing/*.dat")), none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(UtilfunctionsFiles, FirstFileMatchingTakesOnlyTheFirstMatch) {
    EXPECT_TRUE(FirstFileMatching(scratch(QStringLiteral("*v4.pdf"))).isEmpty());
    makeFile(QStringLiteral("manual_v4.pdf"));
    EXPECT_EQ(FirstFileMatching(scratch(QStringLiteral("*v4.pdf"))), QStringLiteral("manual_v4.pdf"));
    makeFile(QStringLiteral("abcd"));
    // The file exists, but asking for it by its exact name, without a wildcard, gives nothing.
    EXPECT_TRUE(FirstFileMatching(scratch(QStringLiteral("abcd"))).isEmpty());
    QDir(scratch(QString())).mkdir(QStringLiteral("folder.pdf"));
    EXPECT_TRUE(FirstFileMatching(scratch(QStringLiteral("folder.pdf"))).isEmpty());
}

TEST_F(UtilfunctionsFiles, ProgramFolderEndsWithASeparator) {
    EXPECT_TRUE(ProgramFolder().endsWith(u'/'));
}

TEST_F(UtilfunctionsFiles, FileTimes) {
    const QString path = makeFile(QStringLiteral("order.dat"));
    // 2009-11-23 06:05:00 UTC.
    const qint64 seconds = QDateTime(QDate(2009, 11, 23), QTime(6, 5), Qt::UTC).toSecsSinceEpoch();
    utimbuf times{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);

    // The result counts 100-nanosecond steps from 1601: seconds times ten million, plus the
    // distance from 1601 to 1970.
    EXPECT_EQ(FileWriteTime64(path), uint64_t(seconds) * 10000000ULL + 116444736000000000ULL);
    // A missing file and a folder both give 0.
    EXPECT_EQ(FileWriteTime64(scratch(QStringLiteral("missing"))), 0u);
    EXPECT_EQ(FileWriteTime64(scratch(QString())), 0u);

    EXPECT_EQ(FileDateText(scratch(QStringLiteral("missing"))), QStringLiteral("File not found"));
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "UTC-2"); // two hours east of UTC
    // The C library takes up a changed TZ only with this call, hence again after restoring it.
    tzset();
    const QString text = FileDateText(path);
    // A null value means TZ was not set, which differs from set but empty; each is restored as it
    // was.
    if (oldZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldZone);
    tzset();
    EXPECT_EQ(text, QStringLiteral("2009-11-23 08:05"));
}

} // namespace
