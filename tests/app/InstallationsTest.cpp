/*
 * Tests how installations of the kitchen program and of the product are found through the
 * registry, and how the list of base folders is put together from them. The tests write the
 * registry keys with seed, create matching folders in the scratch folder where the files matter,
 * and then call the lookup functions. The kitchen lookup weighs dates and folder contents, the
 * product lookup follows identifiers to their paths, and BuildBasePathList joins both with the
 * stored settings and leaves its result in BazyVN.
 */
#include "MainWindowFixture.h"

#include "Obsluga_rejestrow.h"
#include "Registry.h"
#include "SettingsValues.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

// An 8-byte date-time as the maker's installer stores it: days since
// 1899-12-30.
QByteArray dateTime(double days) {
    // The raw bytes of the double are copied in the machine's own byte order.
    QByteArray bytes(sizeof days, '\0');
    std::memcpy(bytes.data(), &days, sizeof days);
    return bytes;
}

// Day counts for dateTime: 40179 is 2010-01-01, 41090 is 2012-06-30 and 73051 is 2100-01-01.
constexpr double Jan2010 = 40179.0;
constexpr double Jun2012 = 41090.0;
constexpr double Year2100 = 73051.0;

class InstallationsTest : public MainWindowFixture {
protected:
    // A folder in the scratch folder, holding the named files.
    QString folderWith(const QString& name, const QStringList& files) {
        const QString folder = scratch(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString& file : files) {
            // Opening for writing creates an empty file, and the QFile destructor closes it at the
            // end of the pass. The lookups are given nothing but the file name to go by.
            QFile f(folder + u'/' + file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return folder;
    }
    // One kitchen installation (its folder is returned) and one product
    // installation in productFolder, under the current user.
    QString seedInstallations(const QString& productFolder) {
        const QString installation = folderWith(QStringLiteral("Kolvena"), {QStringLiteral("Sorvinel.dll")});
        // In the kitchen list the value name is the folder itself and the data is its date.
        seed(HKEY_CURRENT_USER, KitchenInstallationsKey,
             [&](TRegistry& r) { r.WriteBinaryData(installation, dateTime(Jun2012)); });
        // A product takes two steps: the list value gives an identifier, here VN-1, and the subkey
        // of that name holds the folder under PATH.
        seed(HKEY_CURRENT_USER, ProductInstallationsKey,
             [](TRegistry& r) { r.WriteString(QStringLiteral("VN"), QStringLiteral("VN-1")); });
        seed(HKEY_CURRENT_USER, "\\SOFTWARE\\Bertolan\\INSTALLATIONS\\VN-1",
             [&](TRegistry& r) { r.WriteString(QStringLiteral("PATH"), productFolder); });
        return installation;
    }
    // A failed ASSERT_TRUE leaves this function only: write is skipped, but the calling test goes
    // on.
    static void seed(HKEY root, const char* key, const std::function<void(TRegistry&)>& write) {
        TRegistry registry(root);
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(key), true));
        write(registry);
        registry.CloseKey();
    }
};

TEST_F(InstallationsTest, NoKitchenInstallationListGivesNothingAndCreatesNothing) {
    EXPECT_TRUE(FindKitchenInstallation().isEmpty());
    EXPECT_TRUE(FindProductInstallations().isEmpty());
    // Both roots are checked, since a lookup that opened its key with the create flag would leave
    // an empty key behind.
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        TRegistry registry(root);
        EXPECT_FALSE(registry.KeyExists(QString::fromLatin1(KitchenInstallationsKey)));
        EXPECT_FALSE(registry.KeyExists(QString::fromLatin1(ProductInstallationsKey)));
    }
}

TEST_F(InstallationsTest, LatestKitchenInstallationThatHoldsTheProductIsChosen) {
    // The two usable folders differ in date, and the later one spells the library in capitals, so
    // the file name has to match without regard to case. The entries dated 2100 are later still
    // but drop out: one folder lacks the library, the other does not exist. That leaves 41090
    // against 40179.
    const QString older = folderWith(QStringLiteral("Kolvena2010"), {QStringLiteral("Sorvinel.dll")});
    const QString newer = folderWith(QStringLiteral("Kolvena2012"), {QStringLiteral("SORVINEL.DLL")});
    const QString empty = folderWith(QStringLiteral("Kolvena2100"), {});
    const QString badDate = folderWith(QStringLiteral("Kolvena2099"), {QStringLiteral("Sorvinel.dll")});
    seed(HKEY_CURRENT_USER, KitchenInstallationsKey, [&](TRegistry& r) {
        r.WriteBinaryData(older, dateTime(Jan2010));
        r.WriteBinaryData(newer, dateTime(Jun2012));
        r.WriteBinaryData(empty, dateTime(Year2100));
        r.WriteBinaryData(scratch(QStringLiteral("brak")), dateTime(Year2100));
        // Not a date-time: its age is unknown, so it is never chosen.
        r.WriteString(badDate, QStringLiteral("2099"));
    });
    EXPECT_EQ(FindKitchenInstallation(), newer);
}

TEST_F(InstallationsTest, ProductInstallationsOfBothRootsOnceEachInByteOrder) {
    seed(HKEY_LOCAL_MACHINE, ProductInstallationsKey, [](TRegistry& r) {
        r.WriteString(QStringLiteral("VN"), QStringLiteral("VN-1"));
        // An empty identifier adds no folder to the result.
        r.WriteString(QStringLiteral("QDRO"), QString());
    });
    seed(HKEY_LOCAL_MACHINE, "\\SOFTWARE\\Bertolan\\INSTALLATIONS\\VN-1",
         [](TRegistry& r) { r.WriteString(QStringLiteral("PATH"), QStringLiteral("/opt/meble/vn")); });
    seed(HKEY_CURRENT_USER, ProductInstallationsKey, [](TRegistry& r) {
        r.WriteString(QStringLiteral("VN"), QStringLiteral("VN-1"));
        r.WriteString(QStringLiteral("QDRO"), QStringLiteral("QD\\2"));
    });
    seed(HKEY_CURRENT_USER, "\\SOFTWARE\\Bertolan\\INSTALLATIONS\\VN-1",
         [](TRegistry& r) { r.WriteString(QStringLiteral("PATH"), QStringLiteral("/opt/meble/vn")); });
    // The identifier stays one key name: a backslash in it leads nowhere
    // else.
    seed(HKEY_CURRENT_USER, "\\SOFTWARE\\Bertolan\\INSTALLATIONS\\QD",
         [](TRegistry& r) { r.WriteString(QStringLiteral("PATH"), QStringLiteral("/zle")); });
    {
        // seed would pass the backslash on as a key separator and reach QD, then 2. Here the list
        // key is opened first and the escaped identifier is then opened relative to it as a single
        // name.
        TRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(ProductInstallationsKey), false));
        ASSERT_TRUE(registry.OpenKey(TRegistry::escapeName(QStringLiteral("QD\\2")), true));
        registry.WriteString(QStringLiteral("PATH"), QStringLiteral("/OPT/MEBLE/VN"));
    }
    // The path found under both roots comes once. Spellings that differ in case stay apart, and
    // capitals sort first because 'O' is 0x4F and 'o' is 0x6F.
    EXPECT_EQ(FindProductInstallations(), QStringList({"/OPT/MEBLE/VN", "/opt/meble/vn"}));
}

TEST_F(InstallationsTest, BasePathListTakesEveryFolderOnceAsGiven) {
    const QString kitchen = folderWith(QStringLiteral("meble"), {QStringLiteral("kolvena.dll")});
    seed(HKEY_CURRENT_USER, MainSettingsKey,
         [&](TRegistry& r) { KitchenProduct::FolderSetting.write(r, kitchen); });
    const QString installation = seedInstallations(QStringLiteral("/opt/Meble/VN"));
    seed(HKEY_CURRENT_USER, CabinetBasePathsKey, [&](TRegistry& r) {
        // path0 differs from the kitchen folder in case alone and is dropped as a duplicate, so
        // the first spelling wins. There is no path2, and path3 after the gap is not taken.
        r.WriteString(QStringLiteral("path0"), kitchen.toUpper());
        r.WriteString(QStringLiteral("path1"), QStringLiteral("/home/jan/Bazy"));
        r.WriteString(QStringLiteral("path3"), QStringLiteral("/home/jan/Zapomniane"));
    });
    ASSERT_TRUE(BuildBasePathList());
    EXPECT_EQ(BazyVN->BasePaths, QStringList({kitchen, installation, "/opt/Meble/VN", "/home/jan/Bazy"}));

    // Without the product's library the kitchen folder is no installation;
    // the setting is read as it is and the default lies in the home folder.
    QFile::remove(kitchen + QStringLiteral("/kolvena.dll"));
    ASSERT_TRUE(BuildBasePathList());
    EXPECT_EQ(BazyVN->BasePaths.first(), installation);
    // With the kitchen folder gone from the head of the list, path0 is no longer a duplicate and
    // appears in its own capitals.
    EXPECT_TRUE(BazyVN->BasePaths.contains(kitchen.toUpper()));
    seed(HKEY_CURRENT_USER, MainSettingsKey,
         [](TRegistry& r) { r.DeleteValue(QStringLiteral("KitchenFolder")); });
    EXPECT_EQ(KitchenProduct::Folder(), QDir::homePath() + QStringLiteral("/meble"));
}

TEST_F(InstallationsTest, KitchenModuleIsGivenTheProductsThenTheKitchenInstallation) {
    const QString installation = seedInstallations(QStringLiteral("/opt/meble/vn"));
    // Stops the test before the call below if the hook has not been set.
    ASSERT_TRUE(TBazyVN::FindInstallations);
    // The products come first here, while BuildBasePathList puts the kitchen installation ahead of
    // them.
    EXPECT_EQ(TBazyVN::FindInstallations(), QStringList({"/opt/meble/vn", installation}));
}

} // namespace
