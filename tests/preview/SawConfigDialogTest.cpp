/*
 * Drives the configuration dialogs of the two saw exports, first alone and then through the
 * preview's menu. The dialogs share a base class that holds the output folder and the margin box,
 * and the Altendorf one adds the rip fence limit. Most of the tests call the handlers directly,
 * while the menu test runs the dialogs modally and presses their buttons from a timer. The folder
 * picker and file chooser are replaced by functions, and the dialogs used by the menu are global
 * pointers, so the fixture has to reset all of them after each test.
 */
#include "Class_tlumaczenie.h"
#include "PreviewFixture.h"
#include "SawProgramExport.h"
#include "Taltendorfconfigdlg.h"
#include "Tscmconfigdlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>

namespace {

class SawConfigDialogTest : public PreviewTest {
protected:
    // The menu test fills the global dialog pointers; the other tests leave them null, which
    // delete accepts. The replaced pickers must go as well, because they are static and hold
    // references to locals of the test that set them.
    void TearDown() override {
        delete AltendorfConfigDlg;
        AltendorfConfigDlg = nullptr;
        delete ScmConfigDlg;
        ScmConfigDlg = nullptr;
        TSawConfigDlg::SetFolderPicker(nullptr);
        SawProgramExport::SetCutterFileChooser(nullptr);
        PreviewTest::TearDown();
    }

    // Presses the button of the modal dialog as soon as it shows.
    static void PressWhenShown(const char* button) {
        // The timer cannot fire until an event loop runs, and that loop is the one the modal
        // dialog starts. This has to be called before the action that opens the dialog, since
        // triggering the action blocks until the dialog closes. The name is kept as a pointer and
        // must outlive the call, as a string literal does.
        QTimer::singleShot(0, [button] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* pressed = dialog ? dialog->findChild<QPushButton*>(QString::fromLatin1(button)) : nullptr;
            if (!pressed) {
                ADD_FAILURE() << "no modal dialog with " << button;
                // Without closing the dialog its event loop would go on, and the test would hang
                // instead of failing.
                if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
                return;
            }
            pressed->click();
        });
    }
};

} // namespace

TEST_F(SawConfigDialogTest, StartsWithTheCurrentFolderAndTheDefaults) {
    TAltendorfConfigDlg altendorf;
    TScmConfigDlg scm;
    for (TSawConfigDlg* dialog : std::initializer_list<TSawConfigDlg*>{&altendorf, &scm}) {
        EXPECT_EQ(dialog->outputFolder, QDir::currentPath());
        EXPECT_FALSE(dialog->MarginsCheck->isChecked());
        // The dialog is never shown here, so the handler that fills the folder label is called by
        // hand.
        dialog->FormShow();
        EXPECT_EQ(dialog->DirLabel->text(), QDir::currentPath());
    }
    EXPECT_EQ(altendorf.maxRipFence, 1600);
    EXPECT_EQ(altendorf.MaxRipFenceCombo->currentText(), QStringLiteral("1600"));
    // Without a translation client the dialogs keep their stored captions.
    const QString caption = TLUM ? TLUM->Translate(508) + QStringLiteral(" ") : QString();
    // With a translation client the title is text 508, a space and the name of the saw; without
    // one both dialogs share the same stored title.
    EXPECT_EQ(altendorf.windowTitle(),
              TLUM ? caption + QStringLiteral("Altendorf") : QStringLiteral("Konfiguracja piły"));
    EXPECT_EQ(scm.windowTitle(),
              TLUM ? caption + QStringLiteral("Gabbiani") : QStringLiteral("Konfiguracja piły"));
    // The rip fence limit belongs to the Altendorf dialog alone, so the other one has no combo box
    // at all.
    EXPECT_EQ(scm.findChild<QComboBox*>(), nullptr);
}

// One dialog goes through all the steps, so each step starts from the limit the previous one left.
// Empty text and "14x" are refused: the limit stays at 1450 and the box shows 1450 again. A
// refused entry thus never leaves the box and the limit apart.
TEST_F(SawConfigDialogTest, RipFenceTakesWholeNumbersOnly) {
    TAltendorfConfigDlg dialog;
    struct Step {
        QString typed;
        int32_t limit;
        QString shown;
    };
    const Step steps[] = {
        {QStringLiteral("1450"), 1450, QStringLiteral("1450")},
        {QString(), 1450, QStringLiteral("1450")},
        {QStringLiteral("14x"), 1450, QStringLiteral("1450")},
        {QStringLiteral("800"), 800, QStringLiteral("800")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed.toStdString());
        dialog.MaxRipFenceCombo->setEditText(step.typed);
        EXPECT_EQ(dialog.maxRipFence, step.limit);
        EXPECT_EQ(dialog.MaxRipFenceCombo->currentText(), step.shown);
    }
    // Choosing from the list must set the limit as typing does; the second entry is 1000.
    dialog.MaxRipFenceCombo->setCurrentIndex(1);
    EXPECT_EQ(dialog.maxRipFence, 1000);
}

TEST_F(SawConfigDialogTest, OkNeedsAnExistingFolder) {
    TScmConfigDlg dialog;
    const QString chosen = scratch(QStringLiteral("chosen"));
    QDir().mkpath(chosen);
    TSawConfigDlg::SetFolderPicker([&](QWidget*) { return chosen; });
    dialog.BrowseBtnClick();
    EXPECT_EQ(dialog.outputFolder, chosen);
    EXPECT_EQ(dialog.DirLabel->text(), chosen);
    // An empty path means the picker was cancelled, and the folder chosen before is kept.
    TSawConfigDlg::SetFolderPicker([](QWidget*) { return QString(); });
    dialog.BrowseBtnClick();
    EXPECT_EQ(dialog.outputFolder, chosen);

    dialog.OkBtnClick();
    EXPECT_EQ(dialog.result(), Messages::mrOk);
    EXPECT_TRUE(Messages::shown().empty());

    // The folder is removed after it was chosen, which shows that OK looks at the disk at the
    // moment of the click. The result then changes from mrOk to mrAbort.
    QDir(chosen).removeRecursively();
    dialog.OkBtnClick();
    EXPECT_EQ(dialog.result(), Messages::mrAbort);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Katalog nie istnieje"));
    EXPECT_EQ(Messages::shown()[0].caption, TLUM->Translate(3));
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
}

TEST_F(SawConfigDialogTest, PreviewMenuRunsTheExportsAfterTheirDialogs) {
    // The menu actions use these global dialogs, so they must exist before an action is triggered.
    // TearDown deletes them.
    AltendorfConfigDlg = new TAltendorfConfigDlg;
    ScmConfigDlg = new TScmConfigDlg;
    const QString folder = scratch(QStringLiteral("out"));
    QDir().mkpath(folder);
    AltendorfConfigDlg->outputFolder = folder;
    ScmConfigDlg->outputFolder = folder;
    arkusz& sheet = AddResult(*Host.Sheets, QStringLiteral("Płyta"), QStringLiteral("MDF"), {});
    auto plan = std::make_shared<TCutManager>(2800, 2070, 10, 10, 10, 10, 4);
    // The sheet needs a built plan before the form is shown, because showing it decides whether
    // the saw program button is enabled.
    plan->Build();
    sheet.CutPlan = plan;
    Host.Description = QStringLiteral("Z1");
    TForm4* form = MakePreview();
    EXPECT_EQ(form->CutProgramMenu->actions().size(), 4);
    // A result with cut plans offers the saw programs.
    form->FormShow();
    EXPECT_TRUE(form->CutProgramButton->isEnabled());

    // Cancelling must end the export before it writes; the folder is still empty afterwards.
    PressWhenShown("CancelBtn");
    form->GabbianiPRG1->trigger();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // The first run writes the .prg and the list, the second the .saw and its .log, which makes
    // the four names below. The order description Z1 is their prefix.
    PressWhenShown("OkBtn");
    form->GabbianiPRG1->trigger();
    PressWhenShown("OkBtn");
    form->Altendorf1->trigger();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Z1_sheet_1.log"), QStringLiteral("Z1_sheet_1.prg"),
                           QStringLiteral("Z1_sheet_1.saw"), QStringLiteral("list")}));

    // The cut-plan import of the same menu.
    const QString planFile = QDir(folder).filePath(QStringLiteral("plan"));
    QFile file(planFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SHEET;1000;500;0;0;0;0;4;\nUSEFUL;0;0;1000;500;\n");
    // Closing flushes the text to disk; the import opens the file again by its path.
    file.close();
    SawProgramExport::SetCutterFileChooser([&](QWidget*) { return planFile; });
    form->CutterImport1->trigger();
    EXPECT_TRUE(QFile::exists(planFile + QStringLiteral(".saw")));
    EXPECT_TRUE(QFile::exists(planFile + QStringLiteral(".prg")));
}
