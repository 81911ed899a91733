/*
 * Runs the part list and sheet list printouts from the main window and checks the document they
 * produce, in one test as far as a written PDF file. The helper run starts a command, accepts the
 * options window if it comes, and copies the title and document out of the list window before
 * closing it. The tests then compare that text and the state of the project. The OnModal handlers
 * have to exist before a command starts, because the windows open modally inside it.
 */
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "PartListFile.h"
#include "PartListPrintout.h"
#include "Registry.h"
#include "View_listaf_params.h"
#include "Zestawienie_print.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

class ListPrintoutsTest : public MainWindowFixture {
protected:
    // The project's part list as the project file keeps it.
    static QByteArray partListBytes() {
        QByteArray bytes;
        // The records are appended in list order, so comparing two results reveals a changed
        // stored field as well as a changed order or number of parts.
        for (const formatka& part : Form1->PartList.Parts)
            WriteRecord(part, bytes);
        return bytes;
    }

    // Runs command; the options window, when it comes, is accepted after
    // prepare, and the list window the command leads to is read and closed.
    struct TShown {
        // Caption and Document stay empty when the list window never comes, so the text checks
        // fail in that case.
        QString Caption;
        QStringList Document;
        bool OptionsShown = false;
    };
    // withOptions is what the caller expects, not a switch: it is compared with the number of
    // options windows seen. The default prepare leaves the options as they are.
    static TShown run(
        const std::function<void()>& command, bool withOptions,
        const std::function<void(TForm8&)>& prepare = [](TForm8&) {}) {
        TShown shown;
        const OnModal<TForm14> list([&shown](TForm14& window) {
            shown.Caption = window.windowTitle();
            // Copied while the window is still open, because the click below ends it.
            shown.Document = window.KeptDocument();
            window.Button1->click();
        });
        const OnModal<TForm8> options(
            [&shown, &prepare](TForm8& window) {
                shown.OptionsShown = true;
                prepare(window);
                window.Button1->click();
            },
            OnModal<TForm8>::Every);
        command();
        // Checked after the command has returned, so an options window that comes unasked fails
        // just like a missing one.
        EXPECT_EQ(options.count(), withOptions ? 1 : 0);
        return shown;
    }
};

TEST_F(ListPrintoutsTest, PrintingThePartListNeverChangesTheProject) {
    addPart(QStringLiteral("Bok L"), 560, 720, 4, QStringLiteral("Biały"));
    addPart(QStringLiteral("Wieniec"), 900, 560, 1, QStringLiteral("Biały"));
    addPart(QStringLiteral("Bok P"), 560, 720, 2, QStringLiteral("Biały"));
    // The inactive part stays out of the printed total: 4 + 2 = 6 pieces, not 7.
    Form1->PartList.Parts[1].Active = 0;
    Form1->DomyslnieGrupujFormatki1->setChecked(false);
    // Taken after the setup above, so a later difference can only come from the printing.
    const QByteArray before = partListBytes();
    const int rows = Form1->ListaF->topLevelItemCount();

    const TShown shown = run([] { Form1->SpeedButton8Click(); }, true,
                             [](TForm8& options) {
                                 options.SetOption(11, true);
                                 options.SetOption(12, true);
                             });
    ASSERT_TRUE(shown.OptionsShown);
    EXPECT_EQ(shown.Caption, QStringLiteral("Lista formatek"));
    // Both Bok parts share size and material and are printed together under joined names. The
    // comparisons below show that this joining does not reach the project's own list.
    EXPECT_TRUE(shown.Document.contains(QStringLiteral("Bok L, Bok P")));
    EXPECT_TRUE(shown.Document.contains(QStringLiteral("Razem formatek: 6")));
    EXPECT_EQ(partListBytes(), before);
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), rows);
}

TEST_F(ListPrintoutsTest, TheExportRunsThePrintOutAlsoWithoutAPrinter) {
    addPart(QStringLiteral("Półka"), 562, 480, 1);
    Form1->FormShow();
    // Both commands have to be enabled after FormShow although the fixture has no printer.
    ASSERT_TRUE(Form1->SpeedButton8->isEnabled());
    ASSERT_TRUE(Form1->EksportLF1->isEnabled());
    const TShown shown = run([] { Form1->Listaformatek1->trigger(); }, true);
    EXPECT_TRUE(shown.OptionsShown);
    EXPECT_TRUE(shown.Document.contains(QStringLiteral("Półka")));
    EXPECT_EQ(Form1->EksportLF1->toolTip(), QStringLiteral("Eksport listy formatek do pliku HTML"));
}

TEST_F(ListPrintoutsTest, CentimetreOptionSetsTheProgramWideSetting) {
    addPart(QStringLiteral("Bok"), 560, 605, 1);
    // Starts from false, so that true after the run must come from the option ticked in the
    // window.
    Form1->SizesInCentimetres = false;
    const TShown shown =
        run([] { Form1->SpeedButton8Click(); }, true,
            [](TForm8& options) { options.CheckListBox1->item(12)->setCheckState(Qt::Checked); });
    EXPECT_TRUE(Form1->SizesInCentimetres);
    EXPECT_TRUE(shown.Document.contains(QStringLiteral("Długość (cm)")));
}

TEST_F(ListPrintoutsTest, TheSheetListShowsTheProjectsActiveSheets) {
    Form1->SheetList.Add(QStringLiteral("Płyta"), 2800, 2070, 2, 0, QStringLiteral("Biały"), true, false);
    // The seventh argument makes this sheet inactive. Its name must not be printed, and the
    // expected total of 2 is the quantity of the first sheet; with this one it would be 3.
    Form1->SheetList.Add(QStringLiteral("Stara"), 2800, 2070, 1, 0, QStringLiteral("Biały"), false, false);
    Form1->CustomerTown = QStringLiteral("Łódź");
    const TShown shown = run([] { Form1->PrintSheetsButtonClick(); }, false);
    EXPECT_FALSE(shown.OptionsShown);
    EXPECT_EQ(shown.Caption, QStringLiteral("Lista arkuszy"));
    EXPECT_TRUE(shown.Document.contains(QStringLiteral("Płyta")));
    EXPECT_FALSE(shown.Document.contains(QStringLiteral("Stara")));
    // The test sets the town alone, and the separators in front of it are still printed.
    EXPECT_TRUE(shown.Document.contains(QStringLiteral("Adres: ,  Łódź<BR>")));
    EXPECT_TRUE(shown.Document.contains(QStringLiteral("Lista arkuszy: 2")));
}

TEST_F(ListPrintoutsTest, WithoutAPrinterTheSheetListPrintsToAPdfFile) {
    Form1->SheetList.Add(QStringLiteral("Płyta"), 2800, 2070, 2, 0, QStringLiteral("Biały"), true, false);
    Form1->FormShow(); // the fixture has no printer installed
    ASSERT_TRUE(Form1->PrintSheetsButton->isEnabled());
    const QString pdf = scratch(QStringLiteral("arkusze.pdf"));
    // The user opens the list, its print preview and prints: with no
    // printer the print dialog offers the PDF file to write.
    const OnModal<QPrintDialog> print([&pdf](QPrintDialog& dialog) {
        // The file field is reached by the object name Qt gives it inside its own dialog, so this
        // line depends on Qt's internals.
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        file->setText(pdf);
        dialog.accept();
    });
    const OnModal<QPrintPreviewDialog> preview([](QPrintPreviewDialog& dialog) {
        // The preview's print command is found by its text, translated the way Qt does it, so the
        // match also holds in another language. The return keeps the failure below for the case
        // where nothing matched.
        for (QAction* action : dialog.findChildren<QAction*>())
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "the preview has no print command";
    });
    const OnModal<TForm14> list([](TForm14& window) {
        window.SpeedButton1->click();
        window.Button1->click();
    });
    Form1->PrintSheetsButton->click();
    // Checked before the external tool is looked for, so the printing itself is tested even where
    // the text check is skipped.
    ASSERT_GT(QFileInfo(pdf).size(), 0);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QProcess reader;
    // The argument "-" makes pdftotext write to standard output, and -1 below waits without a time
    // limit.
    reader.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(-1));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Płyta"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Strona 1 z 1"))) << text.toStdString();
}

} // namespace
