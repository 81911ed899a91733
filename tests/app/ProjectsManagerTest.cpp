/*
 * Tests the project manager window against real files in a scratch folder and real settings. Each
 * test starts from four project files whose name order differs from their time order, so a list
 * sorted the wrong way shows at once. Dialogs opened with a blocking call are driven by OnModal
 * handlers, and message boxes by answers given beforehand, so both must be set up before the call
 * that needs them. Results are then read from the list, the files on disk, the messages shown and
 * the main window. The main window's own commands are run too, since they open the manager and
 * take over the path it returns.
 */
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "LanguageFileTexts.h"
#include "Obsluga_rejestrow.h"
#include "ProjectNameDialog.h"
#include "ProjectTestFiles.h"
#include "Registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace ProjectTestFiles;

// The file, last written at the given time.
bool writeFileAt(const QString& path, const QByteArray& bytes, const QDateTime& modified) {
    if (!ProjectTestFiles::writeFile(path, bytes)) return false;
    // The time is set after the content is written, because writing would move it to the present.
    QFile file(path);
    // setFileTime needs an open file, and ReadWrite opens it without cutting off the content just
    // written, as plain WriteOnly would.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// A time in March 2026, with the minutes fixed at 5: utc(3, 9) is 2026-03-03 09:05. The fixed
// minutes make the expected list texts easy to write down.
QDateTime utc(int day, int hour) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, 5), Qt::UTC);
}

// Gives each test the manager form, pointed at its own folder of four projects, and helpers that
// address projects by bare name, without folder or extension.
class ProjectsManagerTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        manager = ProjectsManagerForm;
        folder = scratch(QStringLiteral("PROJEKTY"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // The manager must know the folder before a test fills the list. The files may come later,
        // because they are read only when the list is filled.
        manager->SetSaveDirectory(folder);
        ASSERT_TRUE(writeFileAt(path(u"beta"), fixture("small_v102.tnp"), utc(3, 9)));
        // 23:05 UTC is already the next day in zones east of Greenwich, and Zeta's 00:05 is still
        // the previous day in zones to the west. A list showing local time would therefore give a
        // wrong date on such machines.
        ASSERT_TRUE(writeFileAt(path(u"Alfa"), fixture("small_v102.tnp"), utc(1, 23)));
        // The contents come from different fixtures, so that a test which compares bytes can tell
        // which project was copied.
        ASSERT_TRUE(writeFileAt(path(u"gamma"), fixture("old_v101.tnp"), utc(2, 10)));
        ASSERT_TRUE(writeFileAt(path(u"Zeta"), fixture("old_v100.tnp"), utc(4, 0)));
        // A file with another extension, which the list must leave out. The exact row lists in the
        // tests would reveal it.
        ASSERT_TRUE(writeFile(QDir(folder).filePath(QStringLiteral("notatki.txt")), "x"));
    }

    QString path(QStringView name) const {
        return QDir(folder).filePath(name.toString() + QStringLiteral(".tnp"));
    }

    // The texts of one column from top to bottom, in the order shown, so that comparing the whole
    // list checks both content and sorting.
    QStringList column(int c) const {
        QStringList texts;
        for (int i = 0; i < manager->ProjectList->topLevelItemCount(); ++i)
            texts.append(manager->ProjectList->topLevelItem(i)->text(c));
        return texts;
    }
    // Makes the row with exactly this name current, as a click would. A name that is not in the
    // list leaves the selection as it was, without a failure.
    void select(const QString& name) const {
        for (int i = 0; i < manager->ProjectList->topLevelItemCount(); ++i)
            if (manager->ProjectList->topLevelItem(i)->text(0) == name)
                manager->ProjectList->setCurrentItem(manager->ProjectList->topLevelItem(i));
    }
    // Sorted by name, so two listings taken at different moments can be compared directly.
    QStringList filesInFolder() const {
        return QDir(folder).entryList({QStringLiteral("*.tnp")}, QDir::Files, QDir::Name);
    }
    // An empty text stands for no message at all, so a test that expects a message fails on the
    // comparison instead of reading from an empty list.
    static QString lastMessage() {
        return Messages::shown().empty() ? QString() : Messages::shown().back().text;
    }

    TProjectsManagerForm* manager = nullptr;
    QString folder;
};

TEST_F(ProjectsManagerTest, ListsTheProjectFilesByNameWithTheirUtcTimes) {
    // The handler is called directly, which fills the list without opening a modal window.
    manager->FormShow();
    // Capitals come before small letters: Z is 90 and b is 98, so Zeta stands ahead of beta.
    EXPECT_EQ(column(0), QStringList({"Alfa", "Zeta", "beta", "gamma"})); // by character codes
    // The times follow the rows, which are in name order: Zeta of 4 March is second, beta of 3
    // March third.
    EXPECT_EQ(column(2),
              QStringList({"2026-03-01 23:05", "2026-03-04 00:05", "2026-03-03 09:05", "2026-03-02 10:05"}));
    // The creation time is set by the file system and cannot be foreseen, so only its length is
    // checked: ten characters of date, a space and five of time make 16.
    for (const QString& created : column(1))
        EXPECT_EQ(created.size(), 16);
    // Filling the list selects nothing here, and both commands need a selected project.
    EXPECT_FALSE(manager->OpenButton->isEnabled());
    EXPECT_FALSE(manager->ExportButton->isEnabled());
}

TEST_F(ProjectsManagerTest, ColumnClicksSortAndReverse) {
    manager->FormShow();
    // The list is already sorted by name upwards, so the first click on that column turns it
    // round.
    manager->ProjectListColumnClick(0);
    EXPECT_EQ(column(0), QStringList({"gamma", "beta", "Zeta", "Alfa"}));
    // A click on another column starts upwards again: Alfa of 1 March, gamma of the 2nd, beta of
    // the 3rd, Zeta of the 4th. The second click on it reverses that.
    manager->ProjectListColumnClick(2);
    EXPECT_EQ(column(0), QStringList({"Alfa", "gamma", "beta", "Zeta"}));
    manager->ProjectListColumnClick(2);
    EXPECT_EQ(column(0), QStringList({"Zeta", "beta", "gamma", "Alfa"}));
}

TEST_F(ProjectsManagerTest, FirstStartTakesTheDefaultFolderAndWritesIt) {
    {
        // Removes the stored folder to get the state of a first start. The inner block closes this
        // registry object before the manager looks for the value.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
        registry.DeleteValue(QStringLiteral("SaveDirectory"));
    }
    const QString expected = Folders::DataPath(QStringLiteral("PROJEKTY"));
    // This getter does more than read: when no folder is stored it also stores the default, and
    // the folder exists afterwards. The checks below depend on this call having been made.
    EXPECT_EQ(manager->GetSaveDirectory(), expected);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), false));
    EXPECT_EQ(MainSettings::SaveDirectory.read(registry), std::optional<QString>(expected));
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST_F(ProjectsManagerTest, OpenReturnsTheChosenFile) {
    // ShowForOpen returns only when the window is closed, so the work inside the window has to be
    // handed over in advance. The handler's double click is what ends the showing.
    const OnModal<TProjectsManagerForm> open([this](TProjectsManagerForm& m) {
        select(QStringLiteral("beta"));
        EXPECT_TRUE(m.OpenButton->isEnabled());
        EXPECT_TRUE(m.ExportButton->isEnabled());
        EXPECT_TRUE(m.DeleteButton->isEnabled());
        m.ProjectListDblClick();
    });
    EXPECT_EQ(manager->ShowForOpen(), QDialog::Accepted);
    EXPECT_EQ(manager->SelectedPath, path(u"beta"));
    // An untouched project asks nothing.
    EXPECT_TRUE(Messages::shown().empty());

    // With changes, opening asks about the current project; cancel keeps the
    // manager open.
    addPart(QStringLiteral("bok"), 300, 700, 2);
    // The answer is given now because the question appears inside the nested showing, after
    // OpenButtonClick.
    answerWith(Messages::mrCancel);
    const OnModal<TProjectsManagerForm> again([this](TProjectsManagerForm& m) {
        select(QStringLiteral("gamma"));
        m.OpenButtonClick();
        // Cancel means that neither the current project nor the window is given up, so the click
        // on Open has closed nothing.
        EXPECT_TRUE(m.isVisible());
        // The window has to be closed explicitly. This close is what makes ShowForOpen return
        // Rejected.
        m.CloseButtonClick();
    });
    EXPECT_EQ(manager->ShowForOpen(), QDialog::Rejected);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].buttons, Messages::YesNoCancel);
}

TEST_F(ProjectsManagerTest, MergeModeOffersOnlyChoosingAndAsksNothing) {
    // Makes the current project a changed one. The same state brings up a question in ShowForOpen,
    // so the absence of messages at the end is meaningful.
    addPart(QStringLiteral("bok"), 300, 700, 2);
    const OnModal<TProjectsManagerForm> merge([this](TProjectsManagerForm& m) {
        EXPECT_FALSE(m.NewButton->isEnabled());
        EXPECT_TRUE(m.ImportButton->isEnabled());
        // Export and delete are checked with a row selected, so that they are disabled because of
        // the mode and not for want of a selection.
        select(QStringLiteral("gamma"));
        EXPECT_TRUE(m.OpenButton->isEnabled());
        EXPECT_FALSE(m.ExportButton->isEnabled());
        EXPECT_FALSE(m.DeleteButton->isEnabled());
        // The key event goes straight to the handler, so the test does not depend on keyboard
        // focus. Return chooses the row just as a double click does.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        m.ProjectListKeyPress(&enter);
    });
    EXPECT_EQ(manager->ShowForMerge(), QDialog::Accepted);
    EXPECT_EQ(manager->SelectedPath, path(u"gamma"));
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(ProjectsManagerTest, ImportCopiesIntoTheFolderAndAsksANewNameOnAClash) {
    const QString outside = scratch(QStringLiteral("beta.tnp"));
    // This has the name of a project in the folder but different content, so the bytes show which
    // of the two ends up under which name.
    ASSERT_TRUE(writeFile(outside, fixture("old_v101.tnp")));
    manager->FormShow();
    // Answers the message about the taken name, which comes before the dialog for a new one.
    answerWith(Messages::mrOk);
    const OnModal<QFileDialog> chooseFile([&](QFileDialog& d) {
        d.selectFile(outside);
        // QFileDialog declares accept as protected, while it is public in QDialog. The call
        // through the base class still reaches the dialog's own version.
        static_cast<QDialog&>(d).accept();
    });
    const OnModal<TProjectNameDialog> newName([](TProjectNameDialog& d) {
        d.ProjectNameEdit->setText(QStringLiteral("beta z importu"));
        static_cast<QDialog&>(d).accept();
    });
    manager->ImportButtonClick();
    EXPECT_EQ(newName.count(), 1);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, TLUM->Translate(491));
    // The imported bytes must be under the new name, and the project that had the old name must
    // keep its own.
    EXPECT_TRUE(readFile(path(u"beta z importu")) == fixture("old_v101.tnp"));
    EXPECT_TRUE(readFile(path(u"beta")) == fixture("small_v102.tnp"));
    EXPECT_TRUE(column(0).contains(QStringLiteral("beta z importu")));

    // Cancelling the name leaves the folder as it was.
    const QStringList before = filesInFolder();
    const OnModal<QFileDialog> chooseAgain([&](QFileDialog& d) {
        d.selectFile(outside);
        static_cast<QDialog&>(d).accept();
    });
    // The earlier handlers are still in scope. The count below proves that the second name dialog
    // reached this one.
    const OnModal<TProjectNameDialog> cancelName([](TProjectNameDialog& d) { d.reject(); });
    manager->ImportButtonClick();
    EXPECT_EQ(cancelName.count(), 1);
    EXPECT_EQ(filesInFolder(), before);
}

TEST_F(ProjectsManagerTest, ImportForAMergeReturnsTheChosenFile) {
    const QString outside = scratch(QStringLiteral("obcy.tnp"));
    ASSERT_TRUE(writeFile(outside, fixture("old_v100.tnp")));
    // Nothing in this handler closes the manager: in merge mode a successful import is itself the
    // choice and ends the showing with Accepted.
    const OnModal<TProjectsManagerForm> importInManager(
        [](TProjectsManagerForm& m) { m.ImportButtonClick(); });
    const OnModal<QFileDialog> chooseFile([&](QFileDialog& d) {
        d.selectFile(outside);
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(manager->ShowForMerge(), QDialog::Accepted);
    // The path returned is that of the file outside, not of its copy, although the copy is made in
    // the folder as well.
    EXPECT_EQ(manager->SelectedPath, outside);
    EXPECT_TRUE(readFile(path(u"obcy")) == fixture("old_v100.tnp"));
}

TEST_F(ProjectsManagerTest, ExportCopiesTheSelectedProject) {
    manager->FormShow();
    // Export works on the selected row. gamma holds the content of old_v101, which is what the
    // target is compared with.
    select(QStringLiteral("gamma"));
    const QString target = scratch(QStringLiteral("eksport.tnp"));
    const OnModal<QFileDialog> chooseTarget([&](QFileDialog& d) {
        d.selectFile(target);
        static_cast<QDialog&>(d).accept();
    });
    manager->ExportButtonClick();
    EXPECT_EQ(chooseTarget.count(), 1);
    EXPECT_TRUE(readFile(target) == fixture("old_v101.tnp"));
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(ProjectsManagerTest, DeleteAsksFirst) {
    manager->FormShow();
    select(QStringLiteral("Zeta"));
    // The answer No must leave the file alone. The row stays selected, so the second click needs
    // no new selection.
    answerWith(Messages::mrNo);
    manager->DeleteButtonClick();
    EXPECT_TRUE(QFile::exists(path(u"Zeta")));
    answerWith(Messages::mrYes);
    manager->DeleteButtonClick();
    EXPECT_FALSE(QFile::exists(path(u"Zeta")));
    // The list is filled again after the deletion, without a call from the test.
    EXPECT_EQ(column(0), QStringList({"Alfa", "beta", "gamma"}));
    EXPECT_EQ(Messages::shown().back().text, TLUM->Translate(496));
}

// Runs each bad name through the three commands that ask for one: a forbidden character, two paths
// with a separator, the parent folder and an empty name. None may create a file or be corrected
// silently.
TEST_F(ProjectsManagerTest, NamesThatCannotBeFileNamesAreRefusedEverywhere) {
    manager->FormShow();
    answerWith(Messages::mrOk);
    const QStringList before = filesInFolder();
    for (const QString& bad : {QStringLiteral("a?b"), QStringLiteral("../wyzej"), QStringLiteral("a/b"),
                               QStringLiteral(".."), QString()}) {
        for (int command = 0; command < 3; ++command) {
            // The messages of the previous round are dropped, so that exactly one can be expected
            // in each round.
            Messages::clearShown();
            // The refused name comes back in the dialog, where it is
            // cancelled.
            QStringList shownNames;
            const OnModal<TProjectNameDialog> names(
                [&](TProjectNameDialog& d) {
                    // The text is recorded before it is changed. The first entry is what the
                    // dialog offers, and the second is what it shows after the refusal.
                    shownNames.append(d.ProjectNameEdit->text());
                    // On its second showing the dialog is left untouched, which ends it as
                    // cancelled. Typing the bad name again would only bring it back once more.
                    if (shownNames.size() > 1) return;
                    d.ProjectNameEdit->setText(bad);
                    d.accept();
                },
                OnModal<TProjectNameDialog>::Every);
            bool saved = false;
            if (command == 0) saved = manager->NewProject();
            if (command == 1) saved = manager->SaveAs();
            // SaveCurrent answers with a message result instead of a bool, and mrYes is its value
            // for a save that took place. The project has no file yet, so it asks for a name like
            // the other two.
            if (command == 2) saved = manager->SaveCurrent() == Messages::mrYes;
            EXPECT_FALSE(saved) << command;
            // Two showings are one refusal and one return. The assertion also guards the access to
            // the second entry below.
            ASSERT_EQ(shownNames.size(), 2) << command;
            const QString shownAgain = shownNames[1];
            EXPECT_EQ(shownAgain, bad) << command;
            ASSERT_EQ(Messages::shown().size(), 1u) << command;
            // The message lists the forbidden characters for every bad name, including the empty
            // one and the two dots, which contain none of them.
            EXPECT_EQ(Messages::shown()[0].text, TLUM->Translate(498) + QStringLiteral(" <>:\"/\\|?*"));
            EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
        }
    }
    EXPECT_EQ(filesInFolder(), before);
    // The scratch folder is searched too, because a name such as ../wyzej points out of the
    // project folder.
    EXPECT_TRUE(QDir(scratch(QString())).entryList({QStringLiteral("*.tnp")}, QDir::Files).isEmpty());
}

TEST_F(ProjectsManagerTest, NewProjectEmptiesTheWindowAndWritesItsFile) {
    manager->FormShow();
    // Gives the window something to lose: the part must be gone once the new project is made.
    addPart(QStringLiteral("stara"), 100, 100, 1);
    // A name that is taken is refused; the dialog comes back for another.
    int asked = 0;
    const OnModal<TProjectNameDialog> names(
        [&asked](TProjectNameDialog& d) {
            EXPECT_EQ(d.windowTitle(), TLUM->Translate(65));
            // The first round types beta, which SetUp has already created, and the second a free
            // name. The count of two proves that one refusal does not end the command.
            d.ProjectNameEdit->setText(++asked == 1 ? QStringLiteral("beta")
                                                    : QStringLiteral("Kuchnia Nowak"));
            d.accept();
        },
        OnModal<TProjectNameDialog>::Every);
    answerWith(Messages::mrOk);
    ASSERT_TRUE(manager->NewProject());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(lastMessage(), TLUM->Translate(491));
    EXPECT_EQ(manager->SelectedPath, path(u"Kuchnia Nowak"));
    EXPECT_EQ(Form1->PartList.Count(), 0);
    EXPECT_EQ(Form1->OrderDescription, QStringLiteral("1"));
    // Reads the file back through the project reader, so the written file has to agree with the
    // emptied window and not merely exist.
    ProjectFile::Content content;
    ASSERT_TRUE(ProjectFile::Read(readFile(path(u"Kuchnia Nowak")), content));
    EXPECT_EQ(content.texts.OrderDescription, QStringLiteral("1"));
    EXPECT_EQ(content.Parts.Count(), 0);
}

TEST_F(ProjectsManagerTest, SaveCurrentNamesANewProjectAndRemembersTheRowOfAKnownOne) {
    manager->FormShow();
    addPart(QStringLiteral("bok"), 300, 700, 2);
    const OnModal<TProjectNameDialog> name([](TProjectNameDialog& d) {
        EXPECT_EQ(d.windowTitle(), TLUM->Translate(67));
        EXPECT_TRUE(d.ProjectNameEdit->text().isEmpty());
        d.ProjectNameEdit->setText(QStringLiteral("Szafa"));
        static_cast<QDialog&>(d).accept();
    });
    ASSERT_EQ(manager->SaveCurrent(), Messages::mrYes);
    EXPECT_EQ(Form1->ProjectFileName, path(u"Szafa"));
    EXPECT_EQ(Form1->windowTitle(), Form1->BaseCaption + QStringLiteral(" ; Projekt: Szafa"));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), false));
    // No row of the list was selected during this save, so there is none to remember.
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("LastUsedProject")));

    // The list now has five rows: Alfa, Szafa, Zeta, beta, gamma. Counted from zero, gamma is row
    // 4, the number expected below.
    manager->FillList();
    select(QStringLiteral("gamma"));
    addPart(QStringLiteral("półka"), 300, 500, 1);
    // The save goes to Szafa, the file of the open project, although gamma is selected. The
    // selection decides only which row is remembered.
    ASSERT_EQ(manager->SaveCurrent(), Messages::mrYes);
    EXPECT_EQ(MainSettings::LastUsedProject.read(registry), std::optional<int>(4));
    ProjectFile::Content content;
    ASSERT_TRUE(ProjectFile::Read(readFile(path(u"Szafa")), content));
    // Both parts are there, so the second save wrote the whole project and not just the addition.
    EXPECT_EQ(content.Parts.Count(), 2);

    // The remembered row is selected when the list is filled again.
    manager->FillList();
    EXPECT_EQ(manager->SelectedPath, path(u"gamma"));
}

TEST_F(ProjectsManagerTest, SaveUnderAnExistingNameIsRefused) {
    answerWith(Messages::mrOk);
    const OnModal<TProjectNameDialog> name([](TProjectNameDialog& d) {
        d.ProjectNameEdit->setText(QStringLiteral("Alfa"));
        static_cast<QDialog&>(d).accept();
    });
    manager->FormShow();
    EXPECT_FALSE(manager->SaveAs());
    // The same message as for a clash on import or for a new project. The existing file must keep
    // its bytes.
    EXPECT_EQ(lastMessage(), TLUM->Translate(491));
    EXPECT_TRUE(readFile(path(u"Alfa")) == fixture("small_v102.tnp"));
}

// The failed write of a project that has its file speaks the user's language.
TEST_F(ProjectsManagerTest, AFailedWriteIsReportedInTheUsersLanguage) {
    // The folder brak is never created, so writing a file in it has to fail.
    const QString missing = QDir(scratch(QStringLiteral("brak"))).filePath(QStringLiteral("Szafa.tnp"));
    for (const auto& [language, heading] :
         {std::pair{0, "Błąd zapisu pliku..."}, std::pair{1, "Error writing the file..."}}) {
        // Puts the texts of one language in place for this round of the loop.
        const LanguageFileTexts texts(programFolder(), language);
        Messages::clearShown();
        // A project with a file name is written straight to it, without the name dialog, so the
        // failure comes from the write itself.
        Form1->ProjectFileName = missing;
        // A failed write counts as Cancel, which keeps callers from going on as if the project
        // were saved.
        EXPECT_EQ(manager->SaveCurrent(), Messages::mrCancel);
        // Only the heading and the path, each on its own line, are compared. The reason that
        // follows them is left open.
        EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(heading) + u'\n' + missing + u'\n'))
            << lastMessage().toStdString();
    }
}

// The result means that the caller may go on. No allows it without saving, Cancel forbids it, and
// Yes allows it only if a file was really written: giving up at the name dialog counts as a
// refusal.
TEST_F(ProjectsManagerTest, AskSaveCurrentCountsOnlyARealSave) {
    manager->FormShow();
    struct Case {
        int answer;
        bool nameGiven;
        bool result;
    };
    for (const Case& c : {Case{Messages::mrNo, false, true}, Case{Messages::mrCancel, false, false},
                          Case{Messages::mrYes, false, false}, Case{Messages::mrYes, true, true}}) {
        // Each case begins with a project that has no file, so that Yes has to ask for a name.
        Form1->ResetProject();
        addPart(QStringLiteral("bok"), 300, 700, 2);
        answerWith(c.answer);
        // The handler exists only in the cases where a name dialog is expected. The optional lets
        // it live to the end of the round.
        std::optional<OnModal<TProjectNameDialog>> name;
        if (c.answer == Messages::mrYes)
            name.emplace([&](TProjectNameDialog& d) {
                if (!c.nameGiven) return; // left open: rejected
                d.ProjectNameEdit->setText(QStringLiteral("Zapisany"));
                d.accept();
            });
        EXPECT_EQ(manager->AskSaveCurrent(), c.result) << c.answer << c.nameGiven;
    }
    EXPECT_TRUE(QFile::exists(path(u"Zapisany")));
}

// The usual start from the file manager: a project file on the command line.
// Its edits are not lost to the first showing of the manager.
TEST_F(ProjectsManagerTest, OpeningAfterAStartWithAFileAsksWhenTheProjectHasChanges) {
    // The first argument is the program itself, as on a real command line, and the second is the
    // file to open.
    Form1->OpenCommandLineProject({QStringLiteral("Tarnik4"), path(u"beta")});
    ASSERT_EQ(Form1->ProjectFileName, path(u"beta"));
    addPart(QStringLiteral("bok"), 300, 700, 2);
    answerWith(Messages::mrCancel);
    const OnModal<TProjectsManagerForm> open([this](TProjectsManagerForm& m) {
        select(QStringLiteral("gamma"));
        m.OpenButtonClick();
        // The handler returns with the window still open, and the showing then ends as Rejected.
        EXPECT_TRUE(m.isVisible());
    });
    EXPECT_EQ(manager->ShowForOpen(), QDialog::Rejected);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, TLUM->Translate(490));
    EXPECT_EQ(Form1->ProjectFileName, path(u"beta"));
}

// Closing the manager at the start leaves the user in the main window, free
// to quit; the empty project is never offered for saving.
TEST_F(ProjectsManagerTest, TheManagerOfTheStartComesOnceAndAnEmptyProjectIsNotOfferedForSaving) {
    int showings = 0;
    {
        // Every would also answer later showings, so this handler is confined to the block and
        // gone before the next one chooses a project.
        const OnModal<TProjectsManagerForm> closeIt(
            [&](TProjectsManagerForm& m) {
                ++showings;
                m.CloseButtonClick();
            },
            OnModal<TProjectsManagerForm>::Every);
        Form1->show();
        // A window is activated each time the user comes back to it. Only one of these activations
        // may bring up the manager.
        for (int activation = 0; activation < 3; ++activation)
            Form1->FormActivate();
    }
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());

    const OnModal<TProjectsManagerForm> open([this](TProjectsManagerForm& m) {
        select(QStringLiteral("beta"));
        m.OpenButtonClick();
    });
    // The command of the main window goes through the whole path: it shows the manager, takes the
    // chosen file and opens it. The project is still empty, so no question comes first.
    Form1->Otworz_projektClick();
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(Form1->ProjectFileName, path(u"beta"));
}

TEST_F(ProjectsManagerTest, ANewProjectAsksOnlyAboutChanges) {
    // The window is prepared as at a start, but no part is added, so there is nothing to ask
    // about.
    Form1->FormShow();
    const OnModal<TProjectNameDialog> name([](TProjectNameDialog& d) {
        d.ProjectNameEdit->setText(QStringLiteral("Nowy"));
        d.accept();
    });
    Form1->Nowy_projektClick();
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(Form1->ProjectFileName, path(u"Nowy"));
}

TEST_F(ProjectsManagerTest, FolderButtonChangesTheFolder) {
    const QString other = scratch(QStringLiteral("inne"));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(writeFile(QDir(other).filePath(QStringLiteral("jeden.tnp")), fixture("old_v100.tnp")));
    manager->FormShow();
    // Takes the place of the system's folder dialog. The path is captured by value, so the
    // function stays usable as long as the form keeps it.
    manager->BrowseForFolder = [other](QWidget*) { return other; };
    manager->ProjectsBaseDirPathButtonClick();
    // A single row proves that the old folder's projects were removed and not just added to.
    EXPECT_EQ(column(0), QStringList({"jeden"}));
    EXPECT_EQ(manager->GetSaveDirectory(), other);
}

} // namespace
