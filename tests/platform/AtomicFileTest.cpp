/*
 * Checks that AtomicFile::write replaces a file completely or leaves it untouched, both for ready
 * bytes and for a writer callback that fills a device. The tests put an old file in place, write
 * over it with or without a forced failure, then compare the contents and the folder listing. The
 * listing matters as much as the contents, since it shows whether a temporary file stayed behind.
 */
#include "AtomicFile.h"
#include "FileSizeLimit.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

class AtomicFileTest : public TestEnvironment {
protected:
    // The marker for a file that cannot be opened keeps a lost file apart from an empty one in the
    // comparisons.
    QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The folder holds only the target: no temporary file is left behind.
    QStringList folderEntries() const {
        // Hidden files are listed too, so a leftover whose name starts with a dot is also noticed.
        return QDir(scratch(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(AtomicFileTest, WritesTheBytesAndReplacesTheOldFile) {
    const QString path = scratch(QStringLiteral("data.txt"));
    ASSERT_TRUE(AtomicFile::write(path, QByteArray("old")));
    QString error;
    EXPECT_TRUE(AtomicFile::write(path, QByteArray("new\r\ncontent"), &error)) << error.toStdString();
    EXPECT_EQ(contents(path), QByteArray("new\r\ncontent"));
    // The writer's result decides the outcome: true puts the new file in place. It may write in
    // several pieces, here 3 and 5 bytes.
    EXPECT_TRUE(AtomicFile::write(
        path, [](QIODevice& device) { return device.write("by ") == 3 && device.write("parts") == 5; }));
    EXPECT_EQ(contents(path), QByteArray("by parts"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("data.txt")});
}

// A full disk: small contents fail only when the write buffer is flushed,
// large ones already while they are written. Either way the write reports
// the failure and the old file stays as it was.
TEST_F(AtomicFileTest, AFullDiskKeepsTheOldFileAndReportsTheFailure) {
    struct Case {
        const char* what;
        qsizetype size;
        bool streamed;
    };
    const Case cases[] = {
        {"small, fails at the flush", 200, false},
        {"large, fails while written", 200000, false},
        {"small, written by a writer", 200, true},
        {"large, written by a writer", 200000, true},
    };
    const QString path = scratch(QStringLiteral("data.txt"));
    const QByteArray old("the old contents");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(AtomicFile::write(path, old));
        const QByteArray content(c.size, 'x');
        QString error;
        bool written = true;
        {
            // The limit lasts for this block only. The old file is written before it and the
            // checks read the folder after it, so neither is affected.
            FileSizeLimit fullDisk(100);
            written = c.streamed ? AtomicFile::write(
                                       path,
                                       [&](QIODevice& device) {
                                           // Sizes must be multiples of 100, such as 200 in two
                                           // pieces. A shorter last piece would make the writer
                                           // return false by itself, without any failure of the
                                           // disk.
                                           for (qsizetype at = 0; at < content.size(); at += 100)
                                               if (device.write(content.mid(at, 100)) != 100) return false;
                                           return true;
                                       },
                                       &error)
                                 : AtomicFile::write(path, content, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(contents(path), old);
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("data.txt")});
    }
}

TEST_F(AtomicFileTest, AWriterThatGivesUpLeavesTheOldFile) {
    const QString path = scratch(QStringLiteral("data.txt"));
    ASSERT_TRUE(AtomicFile::write(path, QByteArray("old")));
    // Some bytes have already gone to the device when the writer refuses, so they must be thrown
    // away and not reach the target.
    EXPECT_FALSE(AtomicFile::write(path, [](QIODevice& device) {
        device.write("half");
        return false;
    }));
    EXPECT_EQ(contents(path), QByteArray("old"));
    // A missing folder makes the write fail.
    EXPECT_FALSE(AtomicFile::write(scratch(QStringLiteral("no folder/data.txt")), QByteArray("x")));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("data.txt")});
}
