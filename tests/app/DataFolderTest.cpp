// Every file the program or the user writes lives in the user's data folder;
// the program folder keeps what was installed there, even when it could be
// written (as a build folder can).
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "Form_wybierzjezyk.h"
#include "LogCapture.h"
#include "Obsluga_rejestrow.h"
#include "ProjectTestFiles.h"
#include "Registry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>

namespace {

using namespace ProjectTestFiles;

class DataFolderTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        const QString built = QCoreApplication::applicationDirPath() + u'/';
        for (const QString& name : shipped())
            ASSERT_TRUE(QFile::copy(built + name, programFolder() + name)) << name.toStdString();
        TForm1::SetPrinterQuery([] { return false; });
    }
    void TearDown() override {
        FinishTarnik();
        TForm1::SetPrinterQuery({});
        TestEnvironment::TearDown();
    }

    static QStringList shipped() {
        return {QStringLiteral("libtranslator.so"), QStringLiteral("translation.xgz")};
    }

    // Every file below folder, by its path inside it, in name order.
    static QStringList filesBelow(const QString& folder) {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // Saves the shown project under name into the default projects folder.
    static void saveProjectAs(const QString& name) {
        const OnModal<TProjectNameDialog> dialog([name](TProjectNameDialog& d) {
            d.ProjectNameEdit->setText(name);
            static_cast<QDialog&>(d).accept();
        });
        ASSERT_EQ(ProjectsManagerForm->SaveCurrent(), Messages::mrYes);
    }
};

TEST_F(DataFolderTest, TheProgramWritesNothingUnderItsOwnFolder) {
    const OnModal<TWybierzJezyk> language([](TWybierzJezyk& dialog) {
        dialog.Box->setCurrentIndex(1);
        dialog.okButton->click();
    });
    StartTarnik();
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(TLUM->language(), 1);
    Form1->PartList.AddPartSimple(QStringLiteral("bok"), 300, 700, 2);
    saveProjectAs(QStringLiteral("Szafa"));
    FinishTarnik();

    EXPECT_EQ(filesBelow(programFolder()), shipped());
    const QStringList written = filesBelow(userDataFolder());
    for (const char* name : {"jezyk.ini", "PROJEKTY/Szafa.tnp", "baza_danych/TN_MAINBASE.sqlite",
                             "magazynf.bin", "slowniki/sl_nf.slk"})
        EXPECT_TRUE(written.contains(QString::fromLatin1(name))) << name;
}

// What an earlier version left beside the program is copied once to the data
// folder at the first start: nothing there is overwritten, nothing beside the
// program deleted, and the projects folder that pointed there now points at
// the copy.
TEST_F(DataFolderTest, TheFirstStartCopiesTheDataOfTheProgramFolderOnce) {
    const QByteArray english = "[jezyki]\r\ndomyslny=lang1\r\n";
    ASSERT_TRUE(writeFile(programFolder() + QStringLiteral("jezyk.ini"), english));
    ASSERT_TRUE(QDir().mkpath(programFolder() + QStringLiteral("PROJEKTY")));
    ASSERT_TRUE(writeFile(programFolder() + QStringLiteral("PROJEKTY/Stary.tnp"), fixture("small_v102.tnp")));
    ASSERT_TRUE(writeFile(programFolder() + QStringLiteral("magazynf.bin"), "old parts base"));
    ASSERT_TRUE(writeFile(Folders::DataPath(QStringLiteral("magazynf.bin")), "newer parts base"));
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
        MainSettings::SaveDirectory.write(registry, programFolder() + QStringLiteral("PROJEKTY"));
    }
    const QStringList before = filesBelow(programFolder());

    StartTarnik();
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(TLUM->language(), 1);
    const QString projects = Folders::DataPath(QStringLiteral("PROJEKTY"));
    EXPECT_EQ(ProjectsManagerForm->GetSaveDirectory(), projects);
    EXPECT_EQ(readFile(projects + QStringLiteral("/Stary.tnp")), fixture("small_v102.tnp"));
    EXPECT_EQ(readFile(Folders::DataPath(QStringLiteral("magazynf.bin"))), QByteArray("newer parts base"));
    FinishTarnik();
    EXPECT_EQ(filesBelow(programFolder()), before);
    EXPECT_EQ(readFile(programFolder() + QStringLiteral("magazynf.bin")), QByteArray("old parts base"));

    // Once: a project the user deleted from the data folder does not come
    // back at the next start.
    ASSERT_TRUE(QFile::remove(projects + QStringLiteral("/Stary.tnp")));
    EXPECT_TRUE(Folders::CopyDataFromProgramFolder().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(projects + QStringLiteral("/Stary.tnp")));
}

// A copy that failed is tried again at the next start, but a file copied
// before is not copied a second time: what the user removed since stays
// removed. Every file left because the data folder has one of its own is
// logged.
TEST_F(DataFolderTest, ACopyTriedAgainBringsBackNothingTheUserRemoved) {
    ASSERT_TRUE(writeFile(programFolder() + QStringLiteral("jezyk.ini"), "[jezyki]\r\ndomyslny=lang1\r\n"));
    ASSERT_TRUE(writeFile(programFolder() + QStringLiteral("magazynf.bin"), "old parts base"));
    ASSERT_TRUE(QDir().mkpath(programFolder() + QStringLiteral("slowniki")));
    ASSERT_TRUE(writeFile(programFolder() + QStringLiteral("slowniki/sl_nf.slk"), "dictionary"));
    ASSERT_TRUE(writeFile(Folders::DataPath(QStringLiteral("magazynf.bin")), "newer parts base"));
    // A file where the dictionaries' folder must go makes that copy fail.
    ASSERT_TRUE(writeFile(Folders::DataPath(QStringLiteral("slowniki")), "in the way"));

    {
        const LogCapture log;
        EXPECT_EQ(Folders::CopyDataFromProgramFolder(),
                  QStringList{Folders::DataPath(QStringLiteral("jezyk.ini"))});
        EXPECT_EQ(log.lines().filter(QStringLiteral("magazynf.bin")).size(), 1)
            << log.lines().join(u'\n').toStdString();
    }
    ASSERT_TRUE(QFile::remove(Folders::DataPath(QStringLiteral("jezyk.ini"))));
    EXPECT_TRUE(Folders::CopyDataFromProgramFolder().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Folders::DataPath(QStringLiteral("jezyk.ini"))));

    ASSERT_TRUE(QFile::remove(Folders::DataPath(QStringLiteral("slowniki"))));
    EXPECT_EQ(Folders::CopyDataFromProgramFolder(),
              QStringList{Folders::DataPath(QStringLiteral("slowniki/sl_nf.slk"))});
    EXPECT_FALSE(QFileInfo::exists(Folders::DataPath(QStringLiteral("jezyk.ini"))));
    EXPECT_EQ(readFile(Folders::DataPath(QStringLiteral("magazynf.bin"))), QByteArray("newer parts base"));
    // Complete now: the next start copies nothing at all.
    ASSERT_TRUE(QFile::remove(Folders::DataPath(QStringLiteral("slowniki/sl_nf.slk"))));
    EXPECT_TRUE(Folders::CopyDataFromProgramFolder().isEmpty());
}

// Without a data folder nothing the user does can be kept: the start says so
// at once instead of leaving it to the first save.
TEST_F(DataFolderTest, TheStartSaysWhenTheDataFolderCannotBeMade) {
    ASSERT_TRUE(writeFile(scratch(QStringLiteral("file")), "not a folder"));
    const QString data = scratch(QStringLiteral("file/Tarnik4"));
    Folders::setUserDataFolderOverride(data);
    Messages::clearShown();
    const OnModal<TWybierzJezyk> language([](TWybierzJezyk& dialog) { dialog.okButton->click(); });
    StartTarnik();
    const QString expected = QStringLiteral("Nie można utworzyć folderu danych %1/. Projekty, magazyn i "
                                            "ustawienia nie zostaną zapisane.")
                                 .arg(data);
    QStringList texts;
    for (const Messages::Request& request : Messages::shown())
        texts << request.text;
    EXPECT_TRUE(texts.contains(expected)) << texts.join(u'\n').toStdString();
}

} // namespace
