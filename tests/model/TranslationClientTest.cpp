// The translation client with the real translator library, copied into each
// test's program folder as the build puts it beside the program.

#include "BuiltinTexts.h"
#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "Form_wybierzjezyk.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "TestEnvironment.h"
#include "translator/LanguageFileFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

#include <dlfcn.h>

#include <atomic>
#include <optional>
#include <thread>

using LanguageFileFixture::Row;

namespace {

// The module name the clients in this file are built with; the rows below carry the same name.
const QString Module = QStringLiteral("TARNIK");

// Each row holds a language number, a module, a text number and the text. Language 1 has five
// rows, counting the empty and the null one, and TextCount() is checked against that. Text 446 is
// in the file but not among the built-in texts, so it shows which source answered.
const std::vector<Row> Texts = {
    {0, QStringLiteral("TARNIK"), 3, QStringLiteral("UWAGA z pliku")},
    {0, QStringLiteral("TARNIK"), 446, QStringLiteral("Tekst 446")},
    {1, QStringLiteral("TARNIK"), 3, QStringLiteral("WARNING")},
    {1, QStringLiteral("TARNIK"), 17, QStringLiteral("pcs.")},
    {1, QStringLiteral("TARNIK"), 46, QString()},    // empty
    {1, QStringLiteral("TARNIK"), 47, std::nullopt}, // null
    {1, QStringLiteral("TARNIK"), 446, QStringLiteral("Text 446")},
    {7, QStringLiteral("TARNIK"), 3, QStringLiteral("FIGYELEM")},
};

// Worked out at call time, because applicationDirPath() needs the application object, which a
// constant initialised before main() could not count on.
QString builtLibrary() {
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(translator::LibraryFileName);
}

class TranslationClientTest : public TestEnvironment {
protected:
    // The dialog answer goes first, so that it no longer acts while the base class cleans up. The
    // default locale belongs to the whole process, so it is put back here for the tests that
    // follow.
    void TearDown() override {
        languageDialog_.reset();
        QLocale::setDefault(QLocale::system());
        TestEnvironment::TearDown();
    }
    // QFile::copy() does not overwrite, so a second call within one test would fail. A failed
    // ASSERT leaves only this helper: the failure is recorded, but the calling test runs on.
    void installLibrary() {
        ASSERT_TRUE(QFile::copy(builtLibrary(), programFolder() + QStringLiteral("libtranslator.so")));
    }
    // Uncompressed data in a ".xgz" file is read as it is.
    void installLanguageFile(const std::vector<Row>& rows = Texts) {
        ASSERT_TRUE(LanguageFileFixture::write(languageFile(), LanguageFileFixture::packet(rows)));
    }
    // May be called repeatedly in one test, as the loops below do; the new content replaces the
    // old.
    void writeSettings(const QByteArray& content) {
        ASSERT_TRUE(LanguageFileFixture::write(settingsFile(), content));
    }
    QString languageFile() const { return programFolder() + QStringLiteral("translation.xgz"); }
    // Unlike the language file, the settings live in the user's data folder, not in the program
    // folder.
    QString settingsFile() const { return QDir(userDataFolder()).filePath(QStringLiteral("jezyk.ini")); }

    // Answers the language dialog whenever it is shown, with the given item
    // (-1: the preselected one), counting how often it came.
    void answerLanguageDialog(int item) {
        // A second call replaces the earlier answer, and dialogsShown() then follows the new one.
        // The item is captured by value, since the answer outlives this call.
        languageDialog_.emplace(
            [item](TWybierzJezyk& dialog) {
                // While the dialog is shown, the global pointer must lead to that same dialog; a
                // later test checks that it is null again afterwards.
                EXPECT_EQ(WybierzJezyk, &dialog);
                // The item has to be set before the click, because the click ends the dialog with
                // whatever is current then.
                if (item >= 0) dialog.Box->setCurrentIndex(item);
                dialog.okButton->click();
            },
            OnModal<TWybierzJezyk>::Every);
    }
    int dialogsShown() const { return languageDialog_ ? languageDialog_->count() : 0; }

    // Empty until answerLanguageDialog() is called, so a test that expects no dialog installs no
    // answer, and dialogsShown() gives 0.
    std::optional<OnModal<TWybierzJezyk>> languageDialog_;
};

TEST_F(TranslationClientTest, BindsTheFiveFunctionsOfTheLibraryBuiltBesideTheProgram) {
    // Drops the folder the fixture set, so that ProgramFolder() leads to where the build put the
    // real library, not to the test's own copy.
    Folders::setProgramFolderOverride(QString());
    const QString path = Folders::ProgramFolder() + QStringLiteral("libtranslator.so");
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // RTLD_NOW resolves every symbol while loading, so a missing dependency fails here, with
    // dlerror() naming it, and not at some later call.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // Looks the functions up by their plain exported names; a renamed or C++-mangled export would
    // be reported by name.
    for (const char* name : {translator::OpenDBName, translator::CloseDBName, translator::GetTextLengthName,
                             translator::GetTextName, translator::GetCountName})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    dlclose(library);

    TXMLTlumaczenie client(Folders::ProgramFolder(), Module);
    EXPECT_TRUE(client.libraryLoaded());
    EXPECT_EQ(client.languageFilePath(), Folders::ProgramFolder() + QStringLiteral("translation.xgz"));
}

TEST_F(TranslationClientTest, BuiltInTextsServeWithoutTheLibraryOrTheLanguageFile) {
    // First without the library, then with it but still without a language file. Only
    // libraryLoaded() may differ: in both rounds no language is selected, no settings file appears
    // and no message is shown.
    for (bool withLibrary : {false, true}) {
        SCOPED_TRACE(withLibrary);
        if (withLibrary) installLibrary();
        TXMLTlumaczenie client(programFolder(), Module);
        EXPECT_EQ(client.libraryLoaded(), withLibrary);
        EXPECT_FALSE(client.SelectLanguage());
        EXPECT_EQ(client.Translate(0), QStringLiteral("Tarnik"));
        EXPECT_EQ(client.Translate(3), QStringLiteral("UWAGA"));
        // Number 446 has a text in the test's language file, but that file is not installed here,
        // so this must be the fallback wording.
        EXPECT_EQ(client.Translate(446), QStringLiteral("No translation"));
        EXPECT_EQ(client.Translate(4), QStringLiteral("No translation"));
        EXPECT_EQ(client.TextCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(settingsFile()));
        EXPECT_TRUE(Messages::shown().empty());
    }
    // A folder that does not exist behaves like one without the library: construction succeeds and
    // the built-in texts answer.
    TXMLTlumaczenie noFolder(scratch(QStringLiteral("no such folder")), Module);
    EXPECT_FALSE(noFolder.libraryLoaded());
    EXPECT_FALSE(noFolder.SelectLanguage());
    EXPECT_EQ(noFolder.Translate(3), QStringLiteral("UWAGA"));
}

TEST_F(TranslationClientTest, LanguageFileTextsComeFirstThenTheBuiltInOnes) {
    installLibrary();
    installLanguageFile();
    // With "ile=2" the entries are lang0 and lang1. The key "lang1" is the second of them, which
    // gives language 1 and the rows numbered 1.
    writeSettings("[jezyki]\ndomyslny=lang1\nile=2\nlang0=Polski\nlang1=English\n");
    TXMLTlumaczenie client(programFolder(), Module);
    ASSERT_TRUE(client.SelectLanguage());
    EXPECT_EQ(client.language(), 1);
    EXPECT_EQ(client.Translate(3), QStringLiteral("WARNING"));
    EXPECT_EQ(client.Translate(17), QStringLiteral("pcs."));
    EXPECT_EQ(client.Translate(46), QStringLiteral("Nazwa"));     // empty in the file
    EXPECT_EQ(client.Translate(47), QStringLiteral("Szerokość")); // null in the file
    EXPECT_EQ(client.Translate(48), QStringLiteral("Długość"));   // not in the file
    EXPECT_EQ(client.Translate(446), QStringLiteral("Text 446"));
    // In neither source, so the chain ends with the fixed wording.
    EXPECT_EQ(client.Translate(447), QStringLiteral("No translation"));
    // Only rows of the selected language count, including those without a usable text: 3, 17, 46,
    // 47 and 446. The rows of languages 0 and 7 are left out.
    EXPECT_EQ(client.TextCount(), 5);
    ASSERT_EQ(client.languages().size(), 2u);
    EXPECT_EQ(client.languages()[1].Key, QStringLiteral("lang1"));
    EXPECT_EQ(client.languages()[1].Name, QStringLiteral("English"));
}

// What a stock table written in another language needs to be read back.
TEST_F(TranslationClientTest, ATextInEveryLanguageCurrentFirst) {
    installLibrary();
    installLanguageFile();
    // Eight entries run from lang0 to lang7, which takes in language 7, the highest one in the
    // test file.
    writeSettings("[jezyki]\ndomyslny=lang1\nile=8\n");
    TXMLTlumaczenie client(programFolder(), Module);
    ASSERT_TRUE(client.SelectLanguage());
    // The current language 1 leads, then 0 and 7 in rising order, then the built-in text.
    // Languages 2 to 6 have no rows and leave no gaps.
    QStringList expected{"WARNING", "UWAGA z pliku", "FIGYELEM"};
    expected.append(BuiltinTexts::text(3));
    EXPECT_EQ(client.TranslateInEveryLanguage(3), expected);
    // Languages without the text add nothing; the built-in one comes last.
    EXPECT_EQ(client.TranslateInEveryLanguage(48), QStringList{BuiltinTexts::text(48)});
    EXPECT_EQ(client.Translate(3), QStringLiteral("WARNING")) << "the current view stays as it was";

    // Without a folder and without SelectLanguage(), the list shrinks to the built-in text alone.
    TXMLTlumaczenie builtinOnly(QString(), Module);
    EXPECT_EQ(builtinOnly.TranslateInEveryLanguage(3), QStringList{BuiltinTexts::text(3)});
}

TEST_F(TranslationClientTest, TheChosenKeyNamesTheLanguage) {
    struct Case {
        const char* settings;
        int language;
        size_t entries;
    };
    // The language is the position of the chosen key among the entries read. "lang7" among ten
    // entries gives 7, while "lang5" among three matches nothing and gives 0. A key that matches
    // nothing is no failure: SelectLanguage() still returns true.
    const Case cases[] = {
        {"[jezyki]\ndomyslny=lang1\nile=2\n", 1, 2},
        {"[jezyki]\r\ndomyslny=lang7\r\n", 7, 10},           // no count: ten entries
        {"[jezyki]\ndomyslny=lang5\nile=3\n", 0, 3},         // only lang0 to lang2 are read
        {"[jezyki]\ndomyslny=LANG1\nile=10\n", 0, 10},       // the key compares exactly
        {"[jezyki]\ndomyslny=lang1\nile=many\n", 1, 10},     // not a number: ten
        {"[jezyki]\ndomyslny=lang1\nile=-2\n", 0, 0},        // negative: none
        {"[JEZYKI]\nDomyslny = lang1 \nILE=2\n", 1, 2},      // section and names without case
        {"[inne]\ndomyslny=lang1\n[jezyki]\nile=4\n", 0, 4}, // another section's key does not count
    };
    installLibrary();
    installLanguageFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        writeSettings(c.settings);
        // A new client for each case, so that it reads the settings just written and carries
        // nothing over from the case before.
        TXMLTlumaczenie client(programFolder(), Module);
        EXPECT_TRUE(client.SelectLanguage());
        EXPECT_EQ(client.language(), c.language);
        EXPECT_EQ(client.languages().size(), c.entries);
    }
}

TEST_F(TranslationClientTest, MissingSettingsBringTheDialogWhichWritesThemOnce) {
    installLibrary();
    installLanguageFile();
    // The dialog preselects by the default locale, so this has to be set before SelectLanguage()
    // shows it. TearDown() puts the locale back.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // Keeps the preselected item, so the language found below comes from the locale and not from
    // the test.
    answerLanguageDialog(-1);
    TXMLTlumaczenie client(programFolder(), Module);
    ASSERT_TRUE(client.SelectLanguage());
    EXPECT_EQ(dialogsShown(), 1);
    EXPECT_EQ(WybierzJezyk, nullptr);
    EXPECT_EQ(client.language(), 7); // Hungarian, preselected
    EXPECT_EQ(client.Translate(3), QStringLiteral("FIGYELEM"));
    // The written file is compared byte for byte with what the dialog class produces for item 7.
    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), TWybierzJezyk::iniContent(7));

    // The next start reads the file and asks nothing.
    TXMLTlumaczenie nextStart(programFolder(), Module);
    ASSERT_TRUE(nextStart.SelectLanguage());
    EXPECT_EQ(nextStart.language(), 7);
    EXPECT_EQ(dialogsShown(), 1);
}

TEST_F(TranslationClientTest, AnEmptyOrDamagedChoiceBringsTheDialogBack) {
    installLibrary();
    installLanguageFile();
    // One answer serves the whole loop, so its count keeps growing from one damaged content to the
    // next.
    answerLanguageDialog(1);
    // The contents are an empty file, a section header cut short, binary bytes, and a key outside
    // any section. The length 4 is given explicitly because the bytes start with a zero, at which
    // a plain C string would end.
    const QByteArray damaged[] = {"", "[jez", QByteArray("\x00\x01\xFF\xFE", 4), "domyslny=lang7\n"};
    int shown = 0;
    for (const QByteArray& content : damaged) {
        SCOPED_TRACE(content.toHex().toStdString());
        writeSettings(content);
        TXMLTlumaczenie client(programFolder(), Module);
        ASSERT_TRUE(client.SelectLanguage());
        // Exactly one more dialog for each content; a damaged file accepted as valid would leave
        // the count behind.
        EXPECT_EQ(dialogsShown(), ++shown);
        EXPECT_EQ(client.language(), 1);
        QFile settings(settingsFile());
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        // The damaged content must be gone entirely, replaced by what the dialog writes for item
        // 1.
        EXPECT_EQ(settings.readAll(), TWybierzJezyk::iniContent(1));
    }
}

TEST_F(TranslationClientTest, AChoiceReadsAtMostTheLanguagesTheDialogWrites) {
    struct Case {
        const char* settings;
        QString defaultKey;
        size_t entries;
    };
    // The count is capped at ten, but the chosen key is kept as written: with "ile=12" the key
    // stays "lang11" although the entries end at lang9. A bare section header is a valid choice
    // with an empty key and ten entries.
    const Case cases[] = {
        {"[jezyki]\ndomyslny=lang9\nile=2000000000\n", QStringLiteral("lang9"), 10},
        {"[jezyki]\ndomyslny=lang11\nile=12\nlang11=Polski\n", QStringLiteral("lang11"), 10},
        {"[jezyki]\ndomyslny=lang2\nile=3\n", QStringLiteral("lang2"), 3},
        {"[jezyki]\n", QString(), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::optional<TLanguageChoice> choice = ReadLanguageChoice(c.settings);
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->DefaultKey, c.defaultKey);
        // Has to stop the test on a mismatch, since back() on an empty list would be undefined.
        // Ten entries must end with "lang9", three with "lang2".
        ASSERT_EQ(choice->Languages.size(), c.entries);
        EXPECT_EQ(choice->Languages.back().Key, QStringLiteral("lang%1").arg(c.entries - 1));
    }
    // Without the [jezyki] section there is no choice at all, which differs from a choice with an
    // empty key.
    EXPECT_FALSE(ReadLanguageChoice("").has_value());
    EXPECT_FALSE(ReadLanguageChoice("[inne]\ndomyslny=lang1\n").has_value());
}

TEST_F(TranslationClientTest, AChoiceThatCannotBeWrittenHoldsForThisRunWithoutAskingAgain) {
    installLibrary();
    installLanguageFile();
    // "jezyk.ini" leads into a folder that does not exist, so no write can
    // succeed, whoever runs the test.
    ASSERT_TRUE(QFile::link(scratch(QStringLiteral("missing/jezyk.ini")), settingsFile()));
    answerLanguageDialog(1);
    TXMLTlumaczenie client(programFolder(), Module);
    ASSERT_TRUE(client.SelectLanguage());
    // The failed write neither undoes the choice nor repeats the question: language 1 serves this
    // run, and the failure shows up as one message.
    EXPECT_EQ(dialogsShown(), 1);
    EXPECT_EQ(client.language(), 1);
    EXPECT_EQ(client.Translate(3), QStringLiteral("WARNING"));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.startsWith(QStringLiteral("Unable to write to ")));
}

// The choice is the user's: it goes to the user's data folder even where
// the program folder could be written, and the program folder keeps only
// what was installed there.
TEST_F(TranslationClientTest, SettingsGoToTheUserDataFolderEvenWhenTheProgramFolderIsWritable) {
    installLibrary();
    installLanguageFile();
    // A precondition: in a read-only program folder the settings could not land there anyway, and
    // the test would prove nothing.
    ASSERT_TRUE(Folders::isWritableFolder(programFolder()));
    answerLanguageDialog(1);
    TXMLTlumaczenie client(programFolder(), Module);
    EXPECT_TRUE(client.SelectLanguage());
    EXPECT_EQ(dialogsShown(), 1);
    EXPECT_EQ(client.language(), 1);
    EXPECT_EQ(client.languageSettingsPath(), settingsFile());
    EXPECT_TRUE(QFileInfo::exists(settingsFile()));
    // Hidden entries are listed too, so a leftover temporary file would also be noticed.
    // entryList() sorts by name, which gives the order expected here.
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("libtranslator.so"), QStringLiteral("translation.xgz")}));
}

TEST_F(TranslationClientTest, AnUnreadableLanguageFileIsReportedOnceAndTheBuiltInTextsServe) {
    installLibrary();
    ASSERT_TRUE(LanguageFileFixture::write(languageFile(), "\x1f\x8b\x08\x00 broken"));
    // The settings are valid, so no dialog is due and the language file alone makes
    // SelectLanguage() fail.
    writeSettings("[jezyki]\ndomyslny=lang1\n");
    TXMLTlumaczenie client(programFolder(), Module);
    EXPECT_FALSE(client.SelectLanguage());
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.startsWith(QStringLiteral("Unable to recognize file format!\n")));
    EXPECT_EQ(client.Translate(3), QStringLiteral("UWAGA"));
    EXPECT_EQ(client.TextCount(), 0);
}

TEST_F(TranslationClientTest, TlumServesBuiltInTextsBeforeAndAfterTheClient) {
    // TLUM is shared by the whole process, so this also checks that no earlier test left a client
    // in it.
    ASSERT_FALSE(TLUM);
    // TLUM tests false while it holds no client, yet its arrow still works and leads to the
    // built-in texts, so callers need no check first.
    EXPECT_EQ(TLUM->Translate(3), QStringLiteral("UWAGA"));
    installLibrary();
    installLanguageFile();
    writeSettings("[jezyki]\ndomyslny=lang1\n");
    TLUM.reset(new TXMLTlumaczenie(programFolder(), Module));
    ASSERT_TRUE(TLUM);
    TLUM->SelectLanguage();
    EXPECT_EQ(TLUM->Translate(3), QStringLiteral("WARNING"));
    // Besides being the step under test, this leaves TLUM empty for later tests.
    TLUM.reset();
    EXPECT_FALSE(TLUM);
    EXPECT_EQ(TLUM->Translate(3), QStringLiteral("UWAGA"));
    EXPECT_EQ(TLUM->Translate(446), QStringLiteral("No translation"));
}

TEST_F(TranslationClientTest, LookupsFromTwoThreadsDoNotMixTexts) {
    installLibrary();
    installLanguageFile();
    writeSettings("[jezyki]\ndomyslny=lang1\n");
    TXMLTlumaczenie client(programFolder(), Module);
    ASSERT_TRUE(client.SelectLanguage());
    std::atomic<int> wrong{0};
    // Both threads use the same client and take opposite turns: at i = 0 the worker asks for 17
    // and the main thread for 3. A result buffer shared between lookups could then hand one thread
    // the other's text.
    auto lookUp = [&](int first, int second) {
        for (int i = 0; i < 3000; ++i) {
            const int number = i % 2 ? first : second;
            const QString expected = number == 3 ? QStringLiteral("WARNING") : QStringLiteral("pcs.");
            if (client.Translate(number) != expected) ++wrong;
        }
    };
    std::thread worker(lookUp, 3, 17);
    lookUp(17, 3);
    // The join must come before the count is read and before the client goes away, since the
    // worker uses both by reference.
    worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
