#include "Folders.h"
#include "TestEnvironment.h"

class FoldersTest : public TestEnvironment {};

// A writable program folder (a build folder, an installation in the home
// folder) is no place for a workshop's data.
TEST_F(FoldersTest, DataLivesInTheUserDataFolderEvenWhenTheProgramFolderIsWritable) {
    ASSERT_TRUE(Folders::isWritableFolder(programFolder()));
    EXPECT_EQ(Folders::ProgramFolder(), programFolder());
    EXPECT_EQ(Folders::DataFolder(), userDataFolder() + u'/');
    EXPECT_EQ(Folders::DataPath(QStringLiteral("jezyk.ini")),
              userDataFolder() + QStringLiteral("/jezyk.ini"));
}

TEST(Folders, SafeFileNames) {
    EXPECT_TRUE(Folders::isSafeFileName(QStringLiteral("Kuchnia Kowalski.tnp")));
    for (const char* bad :
         {"", "..", "a/b", "a\\b", "../x", "a:b", "a*b", "a?b", "a|b", "a<b", "a>b", "a\"b", "a\tb"})
        EXPECT_FALSE(Folders::isSafeFileName(QString::fromUtf8(bad))) << bad;
}
