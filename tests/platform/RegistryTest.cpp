/*
 * Checks the settings store that offers registry-style keys and typed values on top of files. A
 * key is opened first, and values are then written and read relative to it; a key that is missing
 * is created only when the caller asks for it. The tests go from types and names to key paths,
 * then to the system and user stores, and end with saves that fail for lack of space. Separate
 * TRegistry objects are used for writing and reading where a value has to outlive the object that
 * wrote it.
 */
#include "Registry.h"
#include "FileSizeLimit.h"
#include "Messages.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

class RegistryTest : public TestEnvironment {};

TEST_F(RegistryTest, ValuesKeepTheirTypes) {
    {
        // The inner scope destroys the writing object, so the reads below go through a new one.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Bertolan\\Tarnik2"), true));
        reg.WriteString(QStringLiteral("Name"), QStringLiteral("Zażółć"));
        reg.WriteInteger(QStringLiteral("Kerf"), -4);
        reg.WriteBool(QStringLiteral("Flag"), true);
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        reg.WriteBinaryData(QStringLiteral("Blob"), QByteArray("\x00\x01\xff", 3));
        reg.CloseKey();
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Bertolan\\Tarnik2"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Name")), QStringLiteral("Zażółć"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Kerf")), -4);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Flag")));
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("Blob")), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Name")), TRegDataType::rdString);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Kerf")), TRegDataType::rdInteger);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Flag")), TRegDataType::rdBoolean);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Blob")), TRegDataType::rdBinary);
}

TEST_F(RegistryTest, WrongTypeReadsAsMissingAndTheReadGoesOn) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\T"), true));
    reg.WriteString(QStringLiteral("Kerf"), QStringLiteral("4"));
    reg.WriteInteger(QStringLiteral("Text"), 5);
    reg.WriteInteger(QStringLiteral("Good"), 7);

    // A stored type is not converted: the string "4" is no integer, though it looks like one.
    EXPECT_FALSE(reg.TryReadInteger(QStringLiteral("Kerf")).has_value());
    EXPECT_FALSE(reg.TryReadString(QStringLiteral("Text")).has_value());
    // The plain reads differ on a wrong type: ReadString gives an empty string, while ReadInteger
    // throws, as it does for a missing value.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Text")), QString());
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Kerf")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Absent")), ERegistryException);
    EXPECT_EQ(reg.TryReadInteger(QStringLiteral("Good")), 7);
}

TEST_F(RegistryTest, SeparatorsInValueNamesStayOneName) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\T"), true));
    // If names were percent-decoded without their own percent signs having been escaped, "%2F"
    // would come back as "/".
    const QString names[] = {QStringLiteral("a/b"), QStringLiteral("c:\\dir\\file"), QStringLiteral("100%"),
                             QStringLiteral("%2F")};
    int i = 0;
    for (const QString& n : names)
        reg.WriteInteger(n, ++i);
    // A separator in a value name must not create a subkey.
    EXPECT_EQ(reg.GetKeyNames(), QStringList());
    // Both lists are sorted, so the order in which the store returns the names does not matter.
    QStringList stored = reg.GetValueNames();
    stored.sort();
    QStringList expected(std::begin(names), std::end(names));
    expected.sort();
    EXPECT_EQ(stored, expected);
    // Counting starts again at 0, so each name is expected to hold the number it was given above,
    // 1 to 4.
    i = 0;
    for (const QString& n : names)
        EXPECT_EQ(reg.ReadInteger(n), ++i) << n.toStdString();
}

TEST_F(RegistryTest, KeysOpenRelativeAndAbsolute) {
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\X"), false));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\X"), true));
    // Without a leading backslash the path continues from the open key, here SOFTWARE\X.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("VisualSettings"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("SOFTWARE\\X\\VisualSettings"));
    reg.WriteString(QStringLiteral("Columns"), QStringLiteral("1,2"));
    reg.CloseKey();
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\SOFTWARE\\X\\VisualSettings")));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\X"), false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("VisualSettings")});
}

TEST_F(RegistryTest, MachineKeysReadSystemScopeFirstAndReadsCreateNothing) {
    {
        // Opening the file for writing creates an empty system store before the machine key is
        // written.
        QFile system(TRegistry::systemStoreFile());
        ASSERT_TRUE(system.open(QIODevice::WriteOnly));
    }
    {
        TRegistry seed(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(seed.OpenKey(QStringLiteral("\\SOFTWARE\\Bertolan\\INSTALLATIONS"), true));
        seed.WriteString(QStringLiteral("Path"), QStringLiteral("/opt/system"));
    }
    {
        // The same key and name get another value under the user root, so the read below shows
        // which store answered.
        TRegistry user(HKEY_CURRENT_USER);
        ASSERT_TRUE(user.OpenKey(QStringLiteral("\\SOFTWARE\\Bertolan\\INSTALLATIONS"), true));
        user.WriteString(QStringLiteral("Path"), QStringLiteral("/home/user"));
    }
    TRegistry machine(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Bertolan\\INSTALLATIONS")));
    EXPECT_EQ(machine.ReadString(QStringLiteral("Path")), QStringLiteral("/opt/system"));
    EXPECT_FALSE(machine.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Absent")));
    // The failed open just before must not have created the key.
    EXPECT_FALSE(machine.KeyExists(QStringLiteral("\\SOFTWARE\\Absent")));

    // The user's own value is not visible as a machine value in another root.
    TRegistry classes(HKEY_CLASSES_ROOT);
    EXPECT_FALSE(classes.KeyExists(QStringLiteral("\\SOFTWARE\\Bertolan\\INSTALLATIONS")));
}

TEST_F(RegistryTest, AFailedSaveIsReportedOnceNamingTheFileAndKeepsTheOldOne) {
    const QString key = QStringLiteral("\\SOFTWARE\\Bertolan\\Tarnik2");
    // ASSERT_TRUE leaves only this lambda, not the test, and needs it to return void. Each call
    // uses its own object and closes the key at the end.
    auto save = [&](const QString& value) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        reg.WriteString(QStringLiteral("Value"), value);
        reg.CloseKey();
    };
    auto stored = [] {
        QFile file(TRegistry::userStoreFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    save(QStringLiteral("old"));
    const QByteArray before = stored();
    ASSERT_FALSE(before.isEmpty());
    const QString expected = QStringLiteral("The settings cannot be saved to \"%1\".")
                                 .arg(QDir::toNativeSeparators(TRegistry::userStoreFile()));
    {
        // The limit is 8 bytes above the present file, far too little for a value of 300 letters.
        // It ends with this scope, which lets the later save succeed.
        FileSizeLimit fullDisk(before.size() + 8);
        save(QString(300, u'x'));
        save(QString(400, u'y')); // the same failure again: no second message
    }
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, expected);
    // The failed saves must leave the earlier file as it was, byte for byte.
    EXPECT_EQ(stored(), before);

    // A save that succeeds clears the failure; the next one is told again.
    save(QStringLiteral("new"));
    EXPECT_EQ(Messages::shown().size(), 1u);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Value")), QStringLiteral("new"));
    {
        // With 8 bytes allowed this save fails as well, and since one succeeded in between, a
        // second message is due.
        FileSizeLimit fullDisk(8);
        save(QString(300, u'z'));
    }
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(Messages::shown()[1].text, expected);
}
