#include "Folders.h"
#include "TestEnvironment.h"


class FoldersTest : public TestEnvironment {};

TEST_F(FoldersTest, DataLivesInTheProgramFolderWhenWritable) {
    EXPECT_EQ(Folders::DataFolder(), programFolder());
    EXPECT_EQ(Folders::DataPath(QStringLiteral("jezyk.ini")), programFolder() + QStringLiteral("jezyk.ini"));
}

TEST_F(FoldersTest, ReadOnlyProgramFolderFallsBackToTheUserDataFolder) {
    // /proc takes no new files whatever the rights of the test's user.
    Folders::setProgramFolderOverride(QStringLiteral("/proc"));
    ASSERT_FALSE(Folders::isWritableFolder(QStringLiteral("/proc")));
    EXPECT_EQ(Folders::ProgramFolder(), QStringLiteral("/proc/"));
    EXPECT_EQ(Folders::DataFolder(), userDataFolder() + u'/');
}

TEST(Folders, SafeFileNames) {
    EXPECT_TRUE(Folders::isSafeFileName(QStringLiteral("Kuchnia Kowalski.tnp")));
    for (const char* bad : {"", "..", "a/b", "a\\b", "../x", "a:b", "a*b", "a?b", "a|b", "a<b", "a>b", "a\"b", "a\tb"})
        EXPECT_FALSE(Folders::isSafeFileName(QString::fromUtf8(bad))) << bad;
}
