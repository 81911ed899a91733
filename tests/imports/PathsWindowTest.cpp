/*
 * Drives the folder window TForm13 against a fresh global BazyVN in each test and checks what the
 * window lists, what OK stores and what closing without OK undoes. The fixture replaces the static
 * folder picker with one that returns chosen_, so adding a folder needs no real dialog. A test
 * prepares BazyVN and its scratch folders first, then calls LoadPaths, and usually does its clicks
 * in a callback inside the modal loop. Results are read back from Entries(), BasePaths, UdbDir and
 * Log.
 */
#include "Modul_bazvn.h"
#include "Registry.h"
#include "SettingsValues.h"
#include "TestEnvironment.h"
#include "Vndbconfform1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

class PathsWindowTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        BazyVN = new TBazyVN();
        browse_ = TForm13::BrowseForFolder;
        // The lambda reads chosen_ through this at call time, so a test can change the answer
        // between two clicks.
        TForm13::BrowseForFolder = [this](QWidget*, const QString&) { return chosen_; };
    }
    void TearDown() override {
        // The replacement holds a pointer to this fixture, so the saved picker has to be back
        // before the fixture is destroyed.
        TForm13::BrowseForFolder = browse_;
        delete BazyVN;
        BazyVN = nullptr;
        TestEnvironment::TearDown();
    }

    QString folder(const QString& name) {
        const QString path = scratch(name);
        QDir().mkpath(path);
        return path;
    }
    // A cabinet base in folder/name.
    void cabinetBase(const QString& folder, const QString& name, const char* iniName) {
        QDir().mkpath(folder + u'/' + name);
        // Both files stay empty; the test bases differ only in the name of their ini file.
        for (const QString& file : {QString::fromLatin1(iniName), u"szafki.mdb"_s}) {
            QFile f(folder + u'/' + name + u'/' + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // Runs the window modally; check runs inside its event loop and closes it.
    void runModal(TForm13& form, const std::function<void()>& check) {
        // Queued before exec() because exec() blocks until the window closes. A check that leaves
        // the window open would hang the test.
        QTimer::singleShot(0, &form, check);
        form.exec();
    }

    QString chosen_;
    std::function<QString(QWidget*, const QString&)> browse_;
};

} // namespace

TEST_F(PathsWindowTest, ListsExistingFoldersAndMarksDefaults) {
    const QString a = folder(u"Bazy"_s), b = folder(u"Kolvena"_s), c = folder(u"Dokumenty"_s);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(ProductDocumentFolderKeys[1]), true));
        // "ile" holds the number of entries, which are then named "0" and "1". Entry "1" points to
        // a folder that is not created, so only entry "0" can mark a default.
        registry.WriteString(u"ile"_s, u"2"_s);
        registry.WriteString(u"0"_s, c);
        registry.WriteString(u"1"_s, scratch(u"brak"_s));
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(ProductDocumentFolderKeys[3]), true));
        // A count that is not a number yields no folders and must not stop the loading.
        registry.WriteString(u"ile"_s, u"nie liczba"_s);
    }
    BazyVN->InstallationFolders = {b + u'/', u"c:\\meble"_s};
    // Five paths give four entries: the missing folder drops out, both spellings of Bazy stay, and
    // the two defaults move behind them. Kolvena counts as a default although its installation
    // folder is spelled with a slash at the end.
    BazyVN->BasePaths = {c, scratch(u"brak"_s), b, a, a + u'/'};
    TForm13 form;
    form.LoadPaths();
    // Paths stay as found; a folder that is gone is not listed.
    EXPECT_EQ(form.Entries(), (QStringList{a, a + u'/', c + TForm13::DefaultMark, b + TForm13::DefaultMark}));

    // OK applies the list: the missing folder leaves the base folders.
    runModal(form, [&] { form.Button2->click(); });
    // The stored paths are the entries in list order, without DefaultMark.
    EXPECT_EQ(BazyVN->BasePaths, (QStringList{a, a + u'/', c, b}));
    EXPECT_FALSE(BazyVN->Log.isEmpty());
}

// A picked folder is listed with a slash at its end, and a folder already listed is recognised
// with or without that slash.
TEST_F(PathsWindowTest, AddsAFolderOnceAndTakesItsUserBase) {
    const QString a = folder(u"Kolvena"_s);
    folder(u"Kolvena/BNS_User"_s);
    TForm13 form;
    form.LoadPaths();
    runModal(form, [&] {
        chosen_ = QString();
        form.Button3Click();
        EXPECT_TRUE(form.Entries().isEmpty());
        chosen_ = a;
        form.Button3Click();
        EXPECT_EQ(form.Entries(), QStringList{a + u'/'});
        EXPECT_EQ(form.ListBox1->currentRow(), 0);
        // UdbDir changes as soon as the folder is added, before OK is pressed.
        EXPECT_EQ(BazyVN->UdbDir, a + u"/BNS_User/"_s);
        for (const QString& again : {a, a + u'/'}) {
            chosen_ = again;
            form.Button3Click();
        }
        // This path was never passed to mkpath, so the picker returns a folder that does not
        // exist, and it is not added.
        chosen_ = scratch(u"brak"_s);
        form.Button3Click();
        EXPECT_EQ(form.Entries(), QStringList{a + u'/'});
        form.Button2->click();
    });
    EXPECT_EQ(BazyVN->BasePaths, QStringList{a + u'/'});
}

TEST_F(PathsWindowTest, RemovingTheFolderOfTheUserBaseMovesIt) {
    const QString a = folder(u"A"_s), b = folder(u"B"_s), d = folder(u"D"_s);
    BazyVN->InstallationFolders = {d};
    BazyVN->BasePaths = {a, b, d};
    TForm13 form;
    form.LoadPaths();
    QStringList notified;
    form.UserBaseChanged = [&](const QString& f) { notified.append(f); };

    runModal(form, [&] {
        BazyVN->UdbDir = b + u"/BNS_User/"_s;
        // Row 1 is B, which holds the user base. UdbDir goes to the first folder left, A, and the
        // callback hears of it once, although the test makes no BNS_User folder there.
        form.ListBox1->setCurrentRow(1);
        form.Button4Click();
        EXPECT_EQ(form.Entries(), (QStringList{a, d + TForm13::DefaultMark}));
        EXPECT_EQ(BazyVN->UdbDir, a + u"/BNS_User/"_s);
        EXPECT_EQ(notified, QStringList{a + u"/BNS_User/"_s});
        // A default folder stays.
        form.ListBox1->setCurrentRow(1);
        form.Button4Click();
        EXPECT_EQ(form.Entries().size(), 2);
        // With A gone, only the marked default D is left, and the mark must not end up in UdbDir.
        form.ListBox1->setCurrentRow(0);
        form.Button4Click();
        EXPECT_EQ(BazyVN->UdbDir, d + u"/BNS_User/"_s);
        form.Button2->click();
    });
    EXPECT_EQ(BazyVN->BasePaths, QStringList{d});

    // Removing the last folder that holds the user base leaves "0".
    BazyVN->InstallationFolders.clear();
    // Loading again after the installation folders were cleared takes the mark off D; a marked row
    // could not be removed.
    form.LoadPaths();
    BazyVN->UdbDir = d + u"/BNS_User/"_s;
    form.ListBox1->setCurrentRow(0);
    form.Button4Click();
    EXPECT_EQ(BazyVN->UdbDir, u"0"_s);
}

TEST_F(PathsWindowTest, CancellingChangesNothing) {
    const QString a = folder(u"A"_s), b = folder(u"B"_s);
    BazyVN->BasePaths = {a, b};
    BazyVN->UdbDir = a + u"/BNS_User/"_s;
    TForm13 form;
    form.LoadPaths();
    const QStringList entries = form.Entries();
    const std::function<void()> closers[] = {
        [&] { form.Button1->click(); },
        [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&form, &escape);
        },
        [&] { form.close(); },
    };
    // The same form is opened three times, so each later round also starts from what the previous
    // cancel restored.
    for (const auto& close : closers) {
        runModal(form, [&] {
            // A holds the user base, so removing it moves UdbDir at once. Cancelling therefore has
            // to put back UdbDir as well as the list.
            form.ListBox1->setCurrentRow(0);
            form.Button4Click();
            chosen_ = folder(u"C"_s);
            form.Button3Click();
            close();
        });
        EXPECT_EQ(form.Entries(), entries);
        EXPECT_EQ(BazyVN->BasePaths, (QStringList{a, b}));
        EXPECT_EQ(BazyVN->UdbDir, a + u"/BNS_User/"_s);
        EXPECT_TRUE(BazyVN->Log.isEmpty());
    }
}

// Cancel goes back to the opening, also after a restore from minimised.
TEST_F(PathsWindowTest, CancelAfterMinimiseAndRestoreGoesBackToTheOpening) {
    const QString a = folder(u"A"_s), b = folder(u"B"_s);
    BazyVN->BasePaths = {a, b};
    TForm13 form;
    form.LoadPaths();
    const QStringList entries = form.Entries();
    runModal(form, [&] {
        form.ListBox1->setCurrentRow(0);
        form.Button4Click();
        // A restore can show the window again without being a new opening. If the state for Cancel
        // were saved afresh here, the list without A would become what Cancel returns to.
        form.setWindowState(Qt::WindowMinimized);
        form.setWindowState(Qt::WindowNoState);
        form.Button1->click();
    });
    EXPECT_EQ(form.Entries(), entries);
    EXPECT_EQ(BazyVN->BasePaths, (QStringList{a, b}));
}

TEST_F(PathsWindowTest, ChoosesTheUserBaseAmongTheUserBases) {
    const QString root = folder(u"r"_s);
    cabinetBase(root, u"k"_s, "baza_ns.ini");
    cabinetBase(root, u"m"_s, "baza_ns.ini");
    // With baza.ini in place of baza_ns.ini, z is not offered as a user base below.
    cabinetBase(root, u"z"_s, "baza.ini");
    BazyVN->BasePaths = {root};
    // ChooseUserBase offers what is in BazyVN->Bases, so the scan has to come before it.
    BazyVN->RescanBases();
    const QString k = root + u"/k/"_s, m = root + u"/m/"_s;
    BazyVN->UdbDir = m;
    TForm13 form;
    form.LoadPaths();
    const QStringList folders = form.Entries();

    // ChooseUserBase runs its own modal loop, so the clicks are queued before the call. The list
    // is sorted for the comparison and k is looked up by its text, which keeps the test
    // independent of the scan order.
    QTimer::singleShot(0, &form, [&] {
        QStringList shown = form.Entries();
        shown.sort();
        EXPECT_EQ(shown, (QStringList{k, m}));
        EXPECT_EQ(form.ListBox1->currentItem()->text(), m);
        EXPECT_TRUE(form.Button3->isHidden() && form.Button4->isHidden());
        form.ListBox1->setCurrentRow(form.Entries().indexOf(k));
        form.Button2->click();
    });
    form.ChooseUserBase();
    EXPECT_EQ(BazyVN->UdbDir, k);
    EXPECT_EQ(BazyVN->Bases[size_t(BazyVN->CurrentBase)].name.isEmpty(), false);
    // ListBox1 shows the user bases during the choice and the folders otherwise, so the entries
    // and both hidden buttons must come back afterwards.
    EXPECT_EQ(form.Entries(), folders);
    EXPECT_FALSE(form.Button3->isHidden() || form.Button4->isHidden());

    // Without user bases nothing changes and nothing is rescanned.
    BazyVN->Bases.clear();
    BazyVN->Log.clear();
    QTimer::singleShot(0, &form, [&] { form.Button2->click(); });
    form.ChooseUserBase();
    EXPECT_EQ(BazyVN->UdbDir, k);
    EXPECT_TRUE(BazyVN->Log.isEmpty());
}
