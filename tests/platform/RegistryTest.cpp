#include "Registry.h"
#include "TestEnvironment.h"

#include <QFile>

class RegistryTest : public TestEnvironment {};

TEST_F(RegistryTest, ValuesKeepTheirTypes) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Bertolan\\Tarnik2"), true));
        reg.WriteString(QStringLiteral("Name"), QStringLiteral("Zażółć"));
        reg.WriteInteger(QStringLiteral("Kerf"), -4);
        reg.WriteBool(QStringLiteral("Flag"), true);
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

    EXPECT_FALSE(reg.TryReadInteger(QStringLiteral("Kerf")).has_value());
    EXPECT_FALSE(reg.TryReadString(QStringLiteral("Text")).has_value());
    EXPECT_EQ(reg.ReadString(QStringLiteral("Text")), QString());
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Kerf")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Absent")), ERegistryException);
    EXPECT_EQ(reg.TryReadInteger(QStringLiteral("Good")), 7);
}

TEST_F(RegistryTest, SeparatorsInValueNamesStayOneName) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\T"), true));
    const QString names[] = {QStringLiteral("a/b"), QStringLiteral("c:\\dir\\file"), QStringLiteral("100%"),
                             QStringLiteral("%2F")};
    int i = 0;
    for (const QString& n : names)
        reg.WriteInteger(n, ++i);
    EXPECT_EQ(reg.GetKeyNames(), QStringList());
    QStringList stored = reg.GetValueNames();
    stored.sort();
    QStringList expected(std::begin(names), std::end(names));
    expected.sort();
    EXPECT_EQ(stored, expected);
    i = 0;
    for (const QString& n : names)
        EXPECT_EQ(reg.ReadInteger(n), ++i) << n.toStdString();
}

TEST_F(RegistryTest, KeysOpenRelativeAndAbsolute) {
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\X"), false));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\X"), true));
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
        QFile system(TRegistry::systemStoreFile());
        ASSERT_TRUE(system.open(QIODevice::WriteOnly));
    }
    {
        TRegistry seed(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(seed.OpenKey(QStringLiteral("\\SOFTWARE\\Bertolan\\INSTALLATIONS"), true));
        seed.WriteString(QStringLiteral("Path"), QStringLiteral("/opt/system"));
    }
    {
        TRegistry user(HKEY_CURRENT_USER);
        ASSERT_TRUE(user.OpenKey(QStringLiteral("\\SOFTWARE\\Bertolan\\INSTALLATIONS"), true));
        user.WriteString(QStringLiteral("Path"), QStringLiteral("/home/user"));
    }
    TRegistry machine(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Bertolan\\INSTALLATIONS")));
    EXPECT_EQ(machine.ReadString(QStringLiteral("Path")), QStringLiteral("/opt/system"));
    EXPECT_FALSE(machine.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Absent")));
    EXPECT_FALSE(machine.KeyExists(QStringLiteral("\\SOFTWARE\\Absent")));

    // The user's own value is not visible as a machine value in another root.
    TRegistry classes(HKEY_CLASSES_ROOT);
    EXPECT_FALSE(classes.KeyExists(QStringLiteral("\\SOFTWARE\\Bertolan\\INSTALLATIONS")));
}
