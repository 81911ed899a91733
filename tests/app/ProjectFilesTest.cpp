/*
 * Checks how a project gets from the windows into a file and back. Saving gathers the project from
 * the main window, the stock window and the extras; loading replaces it and merging adds the parts
 * alone. The tests put a known state into these global windows, write or damage a file in a
 * scratch folder, and then compare bytes, parsed content or controls. A common rule runs through
 * them: an operation that fails leaves the open project and the old file as they were. The later
 * tests cover the command line at start-up and the closing of the window when a save does not
 * succeed.
 */
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "Io_functions.h"
#include "Obsluga_rejestrow.h"
#include "ProjectNameDialog.h"
#include "ProjectTestFiles.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace ProjectTestFiles;

class ProjectFilesTest : public MainWindowFixture {
protected:
    void TearDown() override {
        // A test may have set a query that holds its own scratch path; it must not reach the next
        // window.
        TForm1::SetCommandLineQuery({});
        MainWindowFixture::TearDown();
    }

    // The project of the fixture small_v102.tnp, in the main window.
    static void fillSmallProject() {
        // Whole lists are assigned, so calling this again also undoes what an earlier case changed
        // in the parts or sheets.
        SmallProject project;
        SetProjectTexts(project.texts);
        TForm1& f = *Form1;
        f.PartList = project.parts;
        f.SheetList = project.sheets;
        MagazynDod->ProjectList = project.extras;
    }

    // A project of one part, shown under a caption and a file name.
    void openSmallWorkingProject() {
        addPart(QStringLiteral("bok"), 300, 700, 2);
        Form1->FillPartListView();
        // No file of this name is written here; the name and caption serve as marks that a failed
        // load or a merge must not change.
        Form1->ShowProjectFile(scratch(QStringLiteral("robocze.tnp")));
    }

    // What a failed load must leave alone, compared member by member in one check. The extras are
    // not part of it and are checked beside it.
    struct Snapshot {
        QStringList parts;
        QString caption;
        QString fileName;
        QString order;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot snapshot() {
        Snapshot s;
        for (const formatka& part : Form1->PartList.Parts)
            s.parts.append(part.Name);
        s.caption = Form1->windowTitle();
        s.fileName = Form1->ProjectFileName;
        // Read from the control, so a text that changed only on the screen is noticed as well.
        s.order = Form1->N_zlecenia->text();
        return s;
    }
};

TEST_F(ProjectFilesTest, SavedSmallProjectEqualsTheWorkedOutBytes) {
    fillSmallProject();
    const QString path = scratch(QStringLiteral("maly.tnp"));
    QString error;
    ASSERT_TRUE(SaveProject(path, &error)) << error.toStdString();
    const QByteArray written = readFile(path);
    const QByteArray expected = fixture("small_v102.tnp");
    // The sizes are compared first, so a difference in length shows as two numbers. The bytes go
    // through EXPECT_TRUE so that a failure does not print both files.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// A project is written only when its own reader reads it back: a quantity
// beyond the limit is refused with its name, and the old file stays.
TEST_F(ProjectFilesTest, AProjectTheReaderWouldRefuseIsNotWritten) {
    const QString path = scratch(QStringLiteral("limit.tnp"));
    struct Case {
        const char* name;
        qint32 partQuantity;
        qint32 sheetQuantity;
        bool written;
    };
    // MaxQuantity itself is still accepted, one more is not, and parts and sheets are held to the
    // same limit.
    for (const Case& c :
         {Case{"at the limit", MaxQuantity, MaxQuantity, true},
          Case{"part beyond", MaxQuantity + 1, 1, false}, Case{"sheet beyond", 1, MaxQuantity + 1, false}}) {
        SCOPED_TRACE(c.name);
        fillSmallProject();
        // Each case first saves a good project, so a refused save has an old file that can be
        // compared byte for byte.
        ASSERT_TRUE(SaveProject(path));
        const QByteArray before = readFile(path);
        Form1->PartList.Parts[0].Quantity = c.partQuantity;
        Form1->SheetList.Sheets[0].Quantity = c.sheetQuantity;
        QString error;
        EXPECT_EQ(SaveProject(path, &error), c.written);
        ProjectFile::Content content;
        // Holds in every case: the file is either the newly written project or the untouched old
        // one, and both can be read.
        EXPECT_TRUE(ProjectFile::Read(readFile(path), content));
        if (c.written) continue;
        EXPECT_EQ(readFile(path), before);
        // The message is text 610, then a colon and further detail.
        EXPECT_TRUE(error.startsWith(UserText(610) + QStringLiteral(": "))) << error.toStdString();
    }
}

// The first source that has a sheet wins: the project's sheets, then the stock, then the edits.
// The first case fills all three and expects 1 to 4, the second drops the project's sheet and gets
// 5 to 8, and the last has only the edits with 9 to 12.
TEST_F(ProjectFilesTest, SavedMarginsComeFromTheSheetsTheStockOrTheEdits) {
    struct Case {
        const char* name;
        bool projectSheet;
        bool stockSheet;
        ProjectFile::Sides expected;
    };
    for (const Case& c :
         {Case{"project sheet", true, true, {1, 2, 3, 4}}, Case{"stock sheet", false, true, {5, 6, 7, 8}},
          Case{"edits", false, false, {9, 10, 11, 12}}}) {
        // Both lists are emptied because a sheet left from the case before would take precedence
        // again.
        Form1->SheetList.Clear();
        MagazynWnd->StockSheets.Clear();
        if (c.projectSheet) {
            Form1->SheetList.Add(QStringLiteral("a"), 100, 100, 1, 0, QString(), true, false);
            Form1->SheetList.SetMarginsAll(1, 2, 3, 4);
        }
        if (c.stockSheet) {
            MagazynWnd->StockSheets.Add(QStringLiteral("b"), 100, 100, 1, 0, QString(), true, false);
            MagazynWnd->StockSheets.SetMarginsAll(5, 6, 7, 8);
        }
        // With the signals blocked, typing into the edits triggers nothing in the window, so the
        // sheets keep the margins set above and the sources stay distinct.
        QSignalBlocker blockers[] = {QSignalBlocker(Form1->Amargin_l), QSignalBlocker(Form1->Amargin_p),
                                     QSignalBlocker(Form1->Amargin_g), QSignalBlocker(Form1->Amargin_d)};
        Form1->Amargin_l->setText(QStringLiteral("9"));
        Form1->Amargin_p->setText(QStringLiteral("10"));
        Form1->Amargin_g->setText(QStringLiteral("11"));
        Form1->Amargin_d->setText(QStringLiteral("12"));
        const QString path = scratch(QStringLiteral("marginesy.tnp"));
        ASSERT_TRUE(SaveProject(path));
        ProjectFile::Content content;
        ASSERT_TRUE(ProjectFile::Read(readFile(path), content));
        // The margins are optional in the file's content; comparing with a filled optional also
        // fails when the file has none.
        EXPECT_EQ(content.Margins, std::optional<ProjectFile::Sides>(c.expected)) << c.name;
    }
}

TEST_F(ProjectFilesTest, LoadingReplacesTheProjectAndShowsItsSettings) {
    openSmallWorkingProject();
    const QString path = scratch(QStringLiteral("maly.tnp"));
    ASSERT_TRUE(writeFile(path, fixture("small_v102.tnp")));
    ASSERT_TRUE(LoadProject(path));

    // Two parts, not three: the part of the working project is gone.
    ASSERT_EQ(Form1->PartList.Count(), 2);
    EXPECT_EQ(Form1->PartList.Parts[0].Name, QStringLiteral("Bok szafki"));
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 2);
    EXPECT_EQ(Form1->SheetList.Count(), 1);
    EXPECT_EQ(Form1->ListaA->topLevelItemCount(), 1);
    ASSERT_EQ(MagazynDod->ProjectList.Count(), 1);
    EXPECT_EQ(MagazynDod->ProjectList.Items[0].Nazwa, QStringLiteral("Zawias puszkowy"));
    EXPECT_EQ(Form1->OrderDescription, QStringLiteral("Zlecenie 7"));
    EXPECT_EQ(Form1->N_zlecenia->text(), QStringLiteral("Zlecenie 7"));
    EXPECT_EQ(Form1->CustomerTown, QStringLiteral("Łódź"));
    EXPECT_EQ(Form1->CustomerPostalCode, QStringLiteral("00-950"));
    const QStringList margins{Form1->Amargin_l->text(), Form1->Amargin_p->text(), Form1->Amargin_g->text(),
                              Form1->Amargin_d->text()};
    // The order is l, p, g, d, as in the lists built from the controls.
    EXPECT_EQ(margins, QStringList({"10", "10", "12", "12"}));
    const QStringList oversizes{Form1->Fmargin_l->text(), Form1->Fmargin_p->text(), Form1->Fmargin_g->text(),
                                Form1->Fmargin_d->text()};
    EXPECT_EQ(oversizes, QStringList({"2", "2", "1", "1"}));
    // The margin has to arrive in the sheet as well as in the edit; 12 is the value shown for g.
    EXPECT_EQ(Form1->SheetList.Sheets[0].MarginG, 12);
    EXPECT_EQ(Form1->EditBorderParametersThickness->text(), QStringLiteral("2"));
    EXPECT_EQ(Form1->EditBorderParametersInitialCut->text(), QStringLiteral("1"));
    EXPECT_EQ(Form1->SheetList.CuttingMode, 2);
    EXPECT_TRUE(Form1->RadioButton2->isChecked());
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(ProjectFilesTest, TruncatedFileLeavesTheOpenProjectAsItWasAndNamesTheFile) {
    openSmallWorkingProject();
    const Snapshot before = snapshot();
    const QByteArray whole = fixture("small_v102.tnp");
    // The cuts run from 12 bytes to 7420, so reading stops early in some files and late in others.
    // The late cuts matter most: a loader that filled the window while reading would already have
    // replaced the parts.
    for (int length : {12, 900, 1700, 4000, 6400, 7420}) {
        const QString path = scratch(QStringLiteral("uciety_%1.tnp").arg(length));
        ASSERT_TRUE(writeFile(path, whole.left(length)));
        // Cleared for each length, so the count of one below belongs to this load alone.
        Messages::clearShown();
        EXPECT_FALSE(LoadProject(path)) << length;
        EXPECT_EQ(snapshot(), before) << length;
        EXPECT_EQ(MagazynDod->ProjectList.Count(), 0) << length;
        ASSERT_EQ(Messages::shown().size(), 1u) << length;
        EXPECT_TRUE(Messages::shown()[0].text.startsWith(QStringLiteral("Błąd odczytu pliku...")));
        EXPECT_TRUE(Messages::shown()[0].text.contains(path)) << length;

        Messages::clearShown();
        // Merging the same cut file must not append the parts that could still be read from it.
        EXPECT_FALSE(MergeProject(path)) << length;
        EXPECT_EQ(snapshot(), before) << length;
    }
}

TEST_F(ProjectFilesTest, MergeAddsOnlyTheParts) {
    openSmallWorkingProject();
    Form1->OrderDescription = QStringLiteral("moje");
    Form1->SheetList.Add(QStringLiteral("moja płyta"), 2070, 2800, 1, 0, QString(), true, false);
    const QString path = scratch(QStringLiteral("maly.tnp"));
    ASSERT_TRUE(writeFile(path, fixture("small_v102.tnp")));
    ASSERT_TRUE(MergeProject(path));
    // The file also carries a sheet, an extra and an order text of its own; the checks below show
    // that none of them comes along.
    EXPECT_EQ(snapshot().parts, QStringList({"bok", "Bok szafki", "Półka"}));
    EXPECT_EQ(Form1->SheetList.Count(), 1);
    EXPECT_EQ(Form1->OrderDescription, QStringLiteral("moje"));
    EXPECT_EQ(Form1->ProjectFileName, scratch(QStringLiteral("robocze.tnp")));
    EXPECT_EQ(MagazynDod->ProjectList.Count(), 0);
}

TEST_F(ProjectFilesTest, CommandLineProjectIsTakenOnlyWhenItLoads) {
    const QString good = scratch(QStringLiteral("Kuchnia Nowak.tnp"));
    ASSERT_TRUE(writeFile(good, fixture("small_v102.tnp")));
    const QString bad = scratch(QStringLiteral("zly.tnp"));
    ASSERT_TRUE(writeFile(bad, fixture("small_v102.tnp").left(3000)));
    const QString base = Form1->BaseCaption;

    // A project that cannot be read brings up a message, which needs an answer.
    answerWith(Messages::mrOk);
    // The damaged and the missing file come before the good one, while the window still has no
    // project, so an empty file name shows that nothing was taken.
    Form1->OpenCommandLineProject({QStringLiteral("Tarnik4"), bad});
    EXPECT_EQ(Form1->windowTitle(), base);
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());
    EXPECT_EQ(Form1->PartList.Count(), 0);

    Form1->OpenCommandLineProject({QStringLiteral("Tarnik4"), scratch(QStringLiteral("brak.tnp"))});
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());

    Form1->OpenCommandLineProject({QStringLiteral("Tarnik4"), good});
    EXPECT_EQ(Form1->windowTitle(), base + QStringLiteral(" ; Projekt: Kuchnia Nowak.tnp"));
    EXPECT_EQ(Form1->ProjectFileName, good);
    EXPECT_EQ(Form1->PartList.Count(), 2);
}

// The stored settings are given values unlike the project's: 33 against 10 for the margin, 44
// against 2 for the over-size and 7.0 against 4.5 for the kerf. Whichever is applied last would
// show in the edits.
TEST_F(ProjectFilesTest, SettingsOfTheFirstActivationLeaveTheCommandLineProjectsValues) {
    {
        // The block ends the registry object before the window is shown.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
        MainSettings::MAL.write(registry, 33);
        MainSettings::FAL.write(registry, 44);
        MainSettings::Rzaz.write(registry, 7.0, Form1->LocaleDecimalSeparator);
    }
    const QString path = scratch(QStringLiteral("maly.tnp"));
    ASSERT_TRUE(writeFile(path, fixture("small_v102.tnp")));
    // The path is captured by value, and the query stays set until TearDown replaces it.
    TForm1::SetCommandLineQuery([path] { return QStringList{QStringLiteral("Tarnik4"), path}; });
    Form1->FormShow();
    Form1->FormActivate();
    EXPECT_EQ(Form1->Amargin_l->text(), QStringLiteral("10"));
    EXPECT_EQ(Form1->Fmargin_l->text(), QStringLiteral("2"));
    // The sheet is checked too, since a stored margin could reach it even if the edit looked
    // right.
    EXPECT_EQ(Form1->SheetList.Sheets[0].MarginL, 10);
    // The project's 4.5 with one decimal.
    EXPECT_EQ(Form1->CutThickEdit->text(), QStringLiteral("4") + Form1->LocaleDecimalSeparator + u'5');
    EXPECT_EQ(Form1->ProjectFileName, path);
}

// Writes fail for the whole test: files may not grow beyond a few bytes, as
// on a full disk.
class FileSizeLimit {
public:
    // A write past the limit raises SIGXFSZ, which by default ends the process; ignored, it makes
    // the write fail with an error instead. The signal is therefore ignored before the limit is
    // set. Only the soft limit is lowered, so that it can be raised again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit goes up before the signal gets its old handling back.
    // Both apply to the whole process, so an object of this class should live only around the
    // writes that are meant to fail.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// Each kind of failure has to end the same way: an error naming the path, a result of cancel, a
// window that stays open and an old file that is unchanged.
TEST_F(ProjectFilesTest, FailedSaveIsReportedKeepsTheOldFileAndDoesNotCountAsSaved) {
    enum class Failure { FolderIsAFile, ReadOnlyFolder, DiskFull };
    for (const Failure failure : {Failure::FolderIsAFile, Failure::ReadOnlyFolder, Failure::DiskFull}) {
        const QString folder = scratch(QStringLiteral("folder%1").arg(int(failure)));
        QString path = QDir(folder).filePath(QStringLiteral("projekt.tnp"));
        // The old content is a different project from the one saved below, so an overwritten file
        // could not pass for the old one.
        const QByteArray old = fixture("old_v101.tnp");
        if (failure == Failure::FolderIsAFile) {
            ASSERT_TRUE(writeFile(folder, "not a folder"));
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(writeFile(path, old));
        }
        if (failure == Failure::ReadOnlyFolder) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // The superuser writes into read-only folders: nothing to show.
            if (Folders::isWritableFolder(folder)) {
                // The rights are given back before the case is skipped, so the folder can be
                // removed afterwards.
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
                continue;
            }
        }
        Form1->PartList.Clear();
        addPart(QStringLiteral("bok"), 300, 700, 2);
        // With a file name set, the save goes to this path and does not ask for a name.
        Form1->ProjectFileName = path;
        Messages::clearShown();
        answerWith(Messages::mrYes);
        int saved;
        // Starts as caHide, so caNone can come only from FormClose.
        TCloseAction action = TCloseAction::caHide;
        {
            // The optional puts the limit in force for the full disk alone and lifts it at the end
            // of the block, before the results are examined.
            std::optional<FileSizeLimit> limit;
            if (failure == Failure::DiskFull) limit.emplace(1000);
            saved = ProjectsManagerForm->SaveCurrent();
            // Had the failed save counted as a save, the window would close here without asking.
            Form1->FormClose(action);
        }
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(saved, Messages::mrCancel) << int(failure);
        EXPECT_EQ(action, TCloseAction::caNone) << int(failure);
        ASSERT_FALSE(Messages::shown().empty());
        EXPECT_TRUE(Messages::shown()[0].text.contains(path)) << int(failure);
        EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
        if (failure != Failure::FolderIsAFile) {
            EXPECT_TRUE(readFile(path) == old) << int(failure);
        }
        // Where the folder is really a file there is nothing to list, so 0 is expected; otherwise
        // the old project is the one file left.
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(),
                  failure == Failure::FolderIsAFile ? 0 : 1)
            << "no temporary file stays behind";
    }
}

// Answering yes to the save question leads to the name dialog, because the project has no file
// yet. Rejecting that dialog has to stop the closing, or the unsaved part would be lost.
TEST_F(ProjectFilesTest, CancelledNameMeansNotSavedAndTheWindowStays) {
    addPart(QStringLiteral("bok"), 300, 700, 2);
    answerWith(Messages::mrYes);
    const OnModal<TProjectNameDialog> name([](TProjectNameDialog& d) { d.reject(); });
    TCloseAction action = TCloseAction::caHide;
    Form1->FormClose(action);
    // The dialog came up exactly once: the window neither skipped the name nor asked for it again.
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(action, TCloseAction::caNone);
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());
}

} // namespace
