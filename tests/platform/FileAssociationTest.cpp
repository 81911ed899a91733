/*
 * Checks how the program registers its project file type with a Linux desktop: a MIME package and
 * a desktop entry written below the XDG data folder. The fixture puts a recorder in place of the
 * MIME cache updater, so a test sees both the files written and the cache updates asked for. The
 * tests go from a first registration to a repeated one, a moved program, the quoting of the
 * command line and failures, which come back as false with an error text.
 */
#include "TestEnvironment.h"

#include "FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// with the expected text.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileAssociationTest : public TestEnvironment {
protected:
    // The base environment is set up first, then the recorder; TearDown undoes them in the reverse
    // order.
    void SetUp() override {
        TestEnvironment::SetUp();
        FileAssociation::setMimeCacheUpdater([this](const QString& folder) { cacheUpdates.append(folder); });
    }
    // The recorder captures this fixture, so it is replaced before the fixture is destroyed; a
    // later call would otherwise append to a list that is gone.
    void TearDown() override {
        FileAssociation::setMimeCacheUpdater([](const QString&) {});
        TestEnvironment::TearDown();
    }
    bool registerAt(const QString& executable, QString* error = nullptr) {
        return FileAssociation::registerProjectFileType(executable, QStringLiteral("Tarnik4"),
                                                        QStringLiteral("Projekty Tarnik v.2"), error);
    }
    // The folders handed to the updater, in the order of the calls; empty at the start of a test,
    // as gtest builds a new fixture for each one.
    QStringList cacheUpdates;
};

TEST_F(FileAssociationTest, WritesTheMimeTypeAndTheEntryIntoTheDesktopDataFolder) {
    ASSERT_TRUE(registerAt(QStringLiteral("/opt/tarnik/Tarnik4")));
    const QString data = xdgDataFolder();
    EXPECT_EQ(FileAssociation::dataHome(), data);
    EXPECT_EQ(readAll(data + QStringLiteral("/mime/packages/tarnik4-project.xml")),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                         "  <mime-type type=\"application/x-tarnik-project\">\n"
                         "    <comment>Projekty Tarnik v.2</comment>\n"
                         "    <glob pattern=\"*.tnp\"/>\n"
                         "  </mime-type>\n"
                         "</mime-info>\n"));
    // The program runs in the home folder, as it does when started from the
    // desktop's menu, never in the folder the file manager shows.
    EXPECT_EQ(readAll(data + QStringLiteral("/applications/tarnik4.desktop")),
              QByteArray("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=Tarnik4\n"
                         "Comment=Projekty Tarnik v.2\n"
                         "Exec=\"/opt/tarnik/Tarnik4\" %f\n"
                         "Path=") +
                  QFile::encodeName(QDir::homePath()) +
                  QByteArray("\n"
                             "MimeType=application/x-tarnik-project;\n"
                             "Terminal=false\n"
                             "Categories=Office;\n"));
    // The updater gets the "mime" folder itself, not the "packages" folder below it where the file
    // was written.
    EXPECT_EQ(cacheUpdates, QStringList({data + QStringLiteral("/mime")}));
}

TEST_F(FileAssociationTest, WritingTwiceGivesTheSameFilesAndAMovedProgramIsFollowed) {
    ASSERT_TRUE(registerAt(QStringLiteral("/opt/tarnik/Tarnik4")));
    const QByteArray mime = readAll(FileAssociation::mimePackagePath());
    const QByteArray entry = readAll(FileAssociation::desktopEntryPath());
    // Equal contents alone would not tell a skipped write from a rewrite with the same bytes; the
    // unchanged modification time does.
    const QDateTime written = QFileInfo(FileAssociation::desktopEntryPath()).lastModified();
    ASSERT_TRUE(registerAt(QStringLiteral("/opt/tarnik/Tarnik4")));
    EXPECT_EQ(readAll(FileAssociation::mimePackagePath()), mime);
    EXPECT_EQ(readAll(FileAssociation::desktopEntryPath()), entry);
    EXPECT_EQ(QFileInfo(FileAssociation::desktopEntryPath()).lastModified(), written);
    // An unchanged type needs no new cache.
    EXPECT_EQ(cacheUpdates.size(), 1);

    // Only the desktop entry holds the program's path, so a move rewrites that file and leaves the
    // MIME package and its cache alone.
    ASSERT_TRUE(registerAt(QStringLiteral("/home/jan/Tarnik4")));
    EXPECT_TRUE(readAll(FileAssociation::desktopEntryPath()).contains("Exec=\"/home/jan/Tarnik4\" %f\n"));
    EXPECT_EQ(readAll(FileAssociation::mimePackagePath()), mime);
    EXPECT_EQ(cacheUpdates.size(), 1);
}

TEST_F(FileAssociationTest, CommandLineQuotesEveryProgramPath) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two escapes are stacked. Inside the quotes a backslash goes before a quote, a backtick, a
    // dollar or a backslash, and then every backslash is doubled as in any string value of the
    // entry. So a\b becomes a\\b and then a\\\\b, while $ becomes \\$. A percent sign is doubled
    // because it starts a field code such as %f.
    const Case cases[] = {
        {"/home/jan/Moje programy/Tarnik4", R"(Exec="/home/jan/Moje programy/Tarnik4" %f)"},
        {"/opt/100%/Tarnik4", R"(Exec="/opt/100%%/Tarnik4" %f)"},
        {"/opt/$HOME/`x`/Tarnik4", R"(Exec="/opt/\\$HOME/\\`x\\`/Tarnik4" %f)"},
        {"/opt/a\"b/Tarnik4", R"(Exec="/opt/a\\"b/Tarnik4" %f)"},
        {"/opt/a\\b/Tarnik4", R"(Exec="/opt/a\\\\b/Tarnik4" %f)"},
        {"/opt/Żuraw/Tarnik4", "Exec=\"/opt/\xC5\xBBuraw/Tarnik4\" %f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QByteArray entry =
            FileAssociation::desktopEntry(QString::fromUtf8(c.path), QStringLiteral("/home/jan"),
                                          QStringLiteral("Tarnik4"), QStringLiteral("Projekty Tarnik v.2"));
        // The added line break makes sure that nothing follows %f on the line.
        EXPECT_TRUE(entry.contains(QByteArray(c.exec) + '\n')) << entry.constData();
    }
}

TEST_F(FileAssociationTest, FailuresAreReportedNotThrown) {
    QString error;
    // The entry is made of lines, so a path with a line break is refused before an entry is
    // written.
    EXPECT_FALSE(registerAt(QStringLiteral("/opt/tar\nnik/Tarnik4"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FileAssociation::desktopEntryPath()));

    // The data folder is a file: nothing can be written below it.
    const QString blocked = scratch(QStringLiteral("plik"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // From here on the data folder is a plain file, so no folder can be made below it, and the
    // error must begin with that path.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
    error.clear();
    EXPECT_FALSE(registerAt(QStringLiteral("/opt/tarnik/Tarnik4"), &error));
    EXPECT_TRUE(error.startsWith(blocked)) << error.toStdString();
    EXPECT_TRUE(cacheUpdates.isEmpty());
}

TEST_F(FileAssociationTest, ARelativeDataHomeIsIgnored) {
    qputenv("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(FileAssociation::dataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
}

} // namespace
