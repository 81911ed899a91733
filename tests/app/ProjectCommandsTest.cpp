/*
 * Drives the project commands of the main window through their menu items and buttons, and checks
 * the caption, the file name and the project's contents afterwards. The tests start with a project
 * folder that holds one readable and one damaged project. A command that opens a modal dialog
 * returns only after the dialog is closed, so the handler that works the dialog is created first
 * and kept alive around the command. Answers to message boxes are likewise set before the command
 * that asks. The project itself lives in the global Form1, where one step of a test finds what the
 * step before it left.
 */
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "N_zlecenia.h"
#include "ProjectNameDialog.h"
#include "ProjectTestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <set>

namespace {

using namespace ProjectTestFiles;

class ProjectCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        folder = scratch(QStringLiteral("PROJEKTY"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ProjectsManagerForm->SetSaveDirectory(folder);
        ASSERT_TRUE(writeFile(path(u"beta"), fixture("small_v102.tnp")));
        // Only the first 3000 bytes are written, so the manager can list this project but reading
        // it fails.
        ASSERT_TRUE(writeFile(path(u"zly"), fixture("small_v102.tnp").left(3000)));
    }
    void TearDown() override {
        // The query is set on the class, not on a window, so it would outlast the test; an empty
        // one replaces it here.
        TForm1::SetCommandLineQuery({});
        MainWindowFixture::TearDown();
    }

    QString path(QStringView name) const {
        return QDir(folder).filePath(name.toString() + QStringLiteral(".tnp"));
    }

    // Chooses the named project in the projects manager when it is shown.
    static std::unique_ptr<OnModal<TProjectsManagerForm>> choose(const QString& name) {
        // The name is captured by value because the handler runs after this function has returned.
        // The caller has to hold the returned object until its command is done.
        return std::make_unique<OnModal<TProjectsManagerForm>>([name](TProjectsManagerForm& m) {
            const QList<QTreeWidgetItem*> found = m.ProjectList->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            m.ProjectList->setCurrentItem(found.first());
            m.ProjectListDblClick();
        });
    }
    // Types name into the project name dialog when it is shown.
    static std::unique_ptr<OnModal<TProjectNameDialog>> name(const QString& typed) {
        return std::make_unique<OnModal<TProjectNameDialog>>([typed](TProjectNameDialog& d) {
            d.ProjectNameEdit->setText(typed);
            // The call goes through QDialog, where accept is public; as accept is virtual, an
            // override in the dialog still runs.
            static_cast<QDialog&>(d).accept();
        });
    }

    QString folder;
};

// The rows run in order on one window, and some build on the row before: the damaged file must
// leave what opening beta set, and the plain save must keep the name given in the row above it.
// The captions differ on purpose: new and open put "; Projekt:" straight after the base caption,
// the other successful commands put a space before it, and start-up and the test open also show
// the .tnp extension.
TEST_F(ProjectCommandsTest, EachCommandNamesTheProjectInTheCaptionItsOwnWay) {
    const QString base = Form1->BaseCaption;
    ASSERT_TRUE(writeFile(Folders::DataPath(QStringLiteral("!test.tnp")), fixture("small_v102.tnp")));
    // Every save question is answered no.
    answerWith(Messages::mrNo);
    struct Row {
        const char* command;
        std::function<void()> run;
        QString caption;
        QString file;
    };
    const std::vector<Row> rows = {
        {"new",
         [] {
             const auto typed = name(QStringLiteral("Nowy"));
             Form1->Nowyprojekt1->trigger();
         },
         base + QStringLiteral("; Projekt: Nowy"), path(u"Nowy")},
        {"open",
         [] {
             const auto chosen = choose(QStringLiteral("beta"));
             Form1->Otwrzprojekt1->trigger();
         },
         base + QStringLiteral("; Projekt: beta"), path(u"beta")},
        // A file that cannot be read leaves caption and file name.
        {"open a damaged file",
         [] {
             const auto chosen = choose(QStringLiteral("zly"));
             Form1->Otworz_projekt->click();
         },
         base + QStringLiteral("; Projekt: beta"), path(u"beta")},
        {"save as",
         [] {
             const auto typed = name(QStringLiteral("Kopia"));
             Form1->Zapiszprojektjako1->trigger();
         },
         base + QStringLiteral(" ; Projekt: Kopia"), path(u"Kopia")},
        {"save without a file",
         [] {
             // The reset empties the file name, so the save that follows has to ask for one.
             Form1->ResetProject();
             const auto typed = name(QStringLiteral("Zapisany"));
             Form1->Zapiszprojekt1->trigger();
         },
         base + QStringLiteral(" ; Projekt: Zapisany"), path(u"Zapisany")},
        {"save of an open file", [] { Form1->SaveProjectButton->click(); },
         base + QStringLiteral(" ; Projekt: Zapisany"), path(u"Zapisany")},
        {"start-up with a file",
         [this] {
             // The first argument stands for the program, as on a real command line; the project
             // path is the second.
             Form1->OpenCommandLineProject({QStringLiteral("Tarnik4"), path(u"beta")});
         },
         base + QStringLiteral(" ; Projekt: beta.tnp"), path(u"beta")},
        {"hidden test open", [] { Form1->o1->trigger(); }, base + QStringLiteral(" ; Projekt: !test.tnp"),
         Folders::DataPath(QStringLiteral("!test.tnp"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        row.run();
        EXPECT_EQ(Form1->windowTitle(), row.caption);
        EXPECT_EQ(Form1->ProjectFileName, row.file);
    }
}

// Goes through the ways out of a new project in turn: cancel at the save question, cancel at the
// name, and at last a typed name. Only the last may empty the project.
TEST_F(ProjectCommandsTest, NewProjectAsksToSaveFirstAndCancelKeepsTheProject) {
    addPart(QStringLiteral("bok"), 300, 700, 2);
    Form1->ShowProjectFile(path(u"beta"));
    const QString caption = Form1->windowTitle();
    answerWith(Messages::mrCancel);
    Form1->Nowy_projekt->click();
    ASSERT_EQ(Messages::shown().size(), 1u);
    // The expected text comes from the translation table, so the check does not depend on the
    // wording of one language.
    EXPECT_EQ(Messages::shown()[0].text, TLUM->Translate(490));
    EXPECT_EQ(Form1->PartList.Count(), 1);
    EXPECT_EQ(Form1->windowTitle(), caption);

    // A cancelled name leaves the project too.
    answerWith(Messages::mrNo);
    {
        // The block ends the rejecting handler before the one that types a name is created for the
        // next dialog.
        const OnModal<TProjectNameDialog> cancel([](TProjectNameDialog& d) { d.reject(); });
        Form1->Nowy_projekt->click();
    }
    EXPECT_EQ(Form1->PartList.Count(), 1);
    EXPECT_EQ(Form1->ProjectFileName, path(u"beta"));

    const auto typed = name(QStringLiteral("Nowy"));
    Form1->Nowy_projekt->click();
    EXPECT_EQ(Form1->PartList.Count(), 0);
    // The new project's file is on disk at once, without a separate save.
    EXPECT_TRUE(QFileInfo::exists(path(u"Nowy")));
}

// The reset clears the lists, the file name and the customer, but the settings typed into the
// controls stay and are copied into the emptied sheet list.
TEST_F(ProjectCommandsTest, ResetProjectTakesKerfEdgeBandAndModeFromTheControls) {
    Form1->SheetList.Add(QStringLiteral("płyta"), 2070, 2800, 1, 0, QString(), true, false);
    addPart(QStringLiteral("bok"), 300, 700, 2);
    Form1->CutThickEdit->setText(QStringLiteral("3"));
    Form1->EditBorderParametersThickness->setText(QStringLiteral("2"));
    Form1->EditBorderParametersInitialCut->setText(QStringLiteral("1"));
    Form1->Amargin_l->setText(QStringLiteral("15"));
    Form1->RadioButton3->setChecked(true);
    Form1->CustomerName = QStringLiteral("Nowak");
    // Set by hand so that the reset has something to clear.
    Form1->RememberedPartValid = true;
    Form1->ShowProjectFile(path(u"beta"));

    Form1->ResetProject();
    EXPECT_EQ(Form1->PartList.Count(), 0);
    EXPECT_EQ(Form1->SheetList.Count(), 0);
    EXPECT_FLOAT_EQ(Form1->SheetList.Kerf, 3.0f);
    EXPECT_EQ(Form1->SheetList.EdgeBandThickness, 2);
    EXPECT_EQ(Form1->SheetList.InitialMilling, 1);
    EXPECT_EQ(Form1->SheetList.CuttingMode, 3);
    EXPECT_EQ(Form1->windowTitle(), Form1->BaseCaption);
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());
    EXPECT_TRUE(Form1->CustomerName.isEmpty());
    EXPECT_FALSE(Form1->RememberedPartValid);
    // The order text is not left blank: the reset gives it a default, and the control shows the
    // same text.
    EXPECT_EQ(Form1->N_zlecenia->text(), Form1->OrderDescription);
    EXPECT_FALSE(Form1->OrderDescription.isEmpty());

    // The next sheet takes the margins of the edits.
    Form1->SheetList.Add(QStringLiteral("płyta"), 2070, 2800, 1, 0, QString(), true, false);
    Form1->FillSheetListView();
    // The 15 was typed before the reset, so it has outlived the reset and reaches the sheet once
    // the list is refilled.
    EXPECT_EQ(Form1->SheetList.Sheets[0].MarginOfSide(QStringLiteral("l")), 15);
    EXPECT_EQ(Form1->CutThickEdit->text(), QStringLiteral("3"));
}

TEST_F(ProjectCommandsTest, MergeAddsThePartsOnlyAndKeepsCaptionAndFile) {
    addPart(QStringLiteral("bok"), 300, 700, 2);
    Form1->SheetList.Add(QStringLiteral("moja płyta"), 2070, 2800, 1, 0, QString(), true, false);
    Form1->OrderDescription = QStringLiteral("moje");
    // Gives the open project a name and caption that the merge could wrongly replace with those of
    // beta.
    Form1->ShowProjectFile(path(u"robocze"));
    const QString caption = Form1->windowTitle();
    {
        const auto chosen = choose(QStringLiteral("beta"));
        Form1->MargeProjectButton->click();
    }
    QStringList names;
    for (const formatka& part : Form1->PartList.Parts)
        names.append(part.Name);
    // The project's own part stays first and the two parts of the file follow it, which makes
    // three.
    EXPECT_EQ(names, QStringList({"bok", "Bok szafki", "Półka"}));
    EXPECT_EQ(Form1->SheetList.Count(), 1);
    EXPECT_EQ(Form1->OrderDescription, QStringLiteral("moje"));
    EXPECT_EQ(Form1->windowTitle(), caption);
    EXPECT_EQ(Form1->ProjectFileName, path(u"robocze"));

    // A closed manager merges nothing.
    {
        const OnModal<TProjectsManagerForm> closed([](TProjectsManagerForm& m) { m.CloseButtonClick(); });
        Form1->MargeProjectButton->click();
    }
    EXPECT_EQ(Form1->PartList.Count(), 3);
}

TEST_F(ProjectCommandsTest, OrderDetailsShowTheCustomerTextsAndKeepWhatWasTyped) {
    Form1->CustomerName = QStringLiteral("Kowalski");
    {
        const OnModal<TForm6> details([](TForm6& d) {
            // Form6 points to the dialog while it is open and is null again once the command has
            // returned.
            EXPECT_EQ(Form6, &d);
            EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Kowalski"));
            d.Edit4->setText(QStringLiteral("Łódź"));
            d.Button2->click();
        });
        // The click returns after the handler has pressed Button2, so the town can be checked
        // right below.
        Form1->SpeedButton21->click();
    }
    EXPECT_EQ(Form1->CustomerTown, QStringLiteral("Łódź"));
    EXPECT_EQ(Form6, nullptr);
}

TEST_F(ProjectCommandsTest, TestProcedureSwitchShowsTheSizePanelWhoseOkTakesTheSizes) {
    EXPECT_FALSE(Form1->Wielkoscidlaprocedurytestu1->isVisible());
    Form1->Uruchomproceduretestujaca1->trigger();
    EXPECT_TRUE(Form1->Uruchomproceduretestujaca1->isChecked());
    EXPECT_TRUE(Form1->Wielkoscidlaprocedurytestu1->isVisible());
    Form1->Wielkoscidlaprocedurytestu1->trigger();
    // isHidden asks about the panel's own state, whereas isVisible would also depend on its
    // parents being shown.
    EXPECT_FALSE(Form1->Panel24->isHidden());
    EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("1"));
    EXPECT_EQ(Form1->Edit3->text(), QStringLiteral("1000"));
    Form1->Edit2->setText(QStringLiteral("5"));
    // Text that is not a number counts as 1, not as the 1000 shown before; the valid 5 and 700
    // beside it are still taken.
    Form1->Edit3->setText(QStringLiteral("dużo"));
    Form1->Edit4->setText(QStringLiteral("700"));
    Form1->BitBtn1->click();
    EXPECT_TRUE(Form1->Panel24->isHidden());
    EXPECT_EQ(Form1->TestPartCount, 5);
    EXPECT_EQ(Form1->TestPartLength, 1);
    EXPECT_EQ(Form1->TestPartWidth, 700);

    Form1->Uruchomproceduretestujaca1->trigger();
    EXPECT_FALSE(Form1->Wielkoscidlaprocedurytestu1->isVisible());
}

TEST_F(ProjectCommandsTest, HiddenTestProjectsFillTheProjectWithoutAsking) {
    Form1->N4331->trigger();
    ASSERT_EQ(Form1->SheetList.Count(), 1);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Name, QStringLiteral("arkusz"));
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 100);
    ASSERT_EQ(Form1->PartList.Count(), 2);
    EXPECT_EQ(Form1->PartList.Parts[0].Name, QStringLiteral("d1"));
    EXPECT_EQ(Form1->PartList.Parts[1].Quantity, 20);

    // Without this reset the sheet and parts of the first test project would still be there, and
    // the counts below could not be told apart from them.
    Form1->ResetProject();
    Form1->duzo1->trigger();
    ASSERT_EQ(Form1->SheetList.Count(), 1);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Width, 3000);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Length, 2000);
    int quantity = 0;
    for (const formatka& part : Form1->PartList.Parts) {
        quantity += part.Quantity;
        EXPECT_GE(part.NetWidth, 100);
        // The sizes are checked by range only: 100 to 1099 for the width and 100 to 599 for the
        // length, both ends included.
        EXPECT_LE(part.NetWidth, 1099);
        EXPECT_GE(part.NetLength, 100);
        EXPECT_LE(part.NetLength, 599);
    }
    // The pieces are summed over the parts, so it does not matter how many entries they are spread
    // over.
    EXPECT_EQ(quantity, 1000);
    EXPECT_TRUE(Messages::shown().empty());

    // Without the test project in the data folder nothing changes.
    Form1->o1->trigger();
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());
    EXPECT_TRUE(Messages::shown().empty());
}

} // namespace
