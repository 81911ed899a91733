// The label window: first start, stored settings, dependencies, the range,
// and the print run through a test printer.

#include "LabelSettings.h"
#include "LanguageFileTexts.h"
#include "ModalDialog.h"
#include "PreviewFixture.h"
#include "Registry.h"
#include "TestFolders.h"
#include "TestReportPrinter.h"
#include "UpDown.h"
#include "Wydruketykietek_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

// Runs the real label window over a preview, with the test printer in place of a real one. Tests
// steer that printer and read its records through the printer member. A test that needs stored
// settings must call Store before OpenOverResult, because the window reads them when it is first
// shown.
class LabelWindowTest : public PreviewTest {
protected:
    // The base fixture is set up first and taken down last, so the test printer is in use only
    // while the preview's surroundings exist.
    void SetUp() override {
        PreviewTest::SetUp();
        UseTestPrinter(printer);
    }
    void TearDown() override {
        // The factory is shared by the whole program, so it is cleared here; otherwise later tests
        // would still be given a printer tied to this fixture's state.
        TReportPrinter::SetFactory(nullptr);
        PreviewTest::TearDown();
    }

    // A preview over two accepted sheets, and the label window shown over it.
    std::unique_ptr<TFormWydrukEtykietek> OpenOverResult() {
        // Sheet A carries two parts and sheet B one, so a full print gives Bok, Półka and Front,
        // and the range opens as 1 to 2.
        AddResult(*Host.Sheets, QStringLiteral("A"), QStringLiteral("MDF"),
                  {{QStringLiteral("Bok"), 720, 400, 10, 10}, {QStringLiteral("Półka"), 600, 300, 740, 10}});
        AddResult(*Host.Sheets, QStringLiteral("B"), QStringLiteral("MDF"),
                  {{QStringLiteral("Front"), 500, 400, 10, 10}});
        TForm4* preview = MakePreview();
        // EXPECT rather than ASSERT, because a fatal check cannot be used in a function that
        // returns a value.
        EXPECT_EQ(ShowOptimisationResult(Host), 2);
        auto form = std::make_unique<TFormWydrukEtykietek>(preview);
        // Shown without a modal loop, so the test goes on and works the controls itself.
        form->show();
        return form;
    }

    // Opens the main settings key and hands it to the caller's function. A failed ASSERT leaves
    // only this helper, so the calling test would still run on.
    template <typename Write> static void Store(Write write) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
        write(registry);
        registry.CloseKey();
    }

    TTestPrinterState printer;
};

} // namespace

TEST_F(LabelWindowTest, AFirstStartShowsTheDesignedStates) {
    const auto form = OpenOverResult();
    EXPECT_TRUE(form->CheckBoxNewPageForEachTemplate->isChecked());
    EXPECT_FALSE(form->CheckBoxNewPageForEachLabel->isChecked());
    EXPECT_FALSE(form->CheckBoxSeparateLabelForEachPart->isChecked());
    EXPECT_EQ(form->EditOneLabelForHowMany->text(), QStringLiteral("10"));
    // The group size is open only while one label per group is ticked, and of the two size pairs
    // only the one of the chosen radio button is open.
    EXPECT_FALSE(form->EditOneLabelForHowMany->isEnabled());
    EXPECT_TRUE(form->RadioButtonLabelColsRows->isChecked());
    EXPECT_TRUE(form->EditLabelsCountX->isEnabled());
    EXPECT_FALSE(form->EditLabelSizeX->isEnabled());
    EXPECT_EQ(form->EditLabelsCountX->text(), QStringLiteral("3"));
    EXPECT_EQ(form->EditLabelsCountY->text(), QStringLiteral("6"));
    EXPECT_EQ(form->EditLabelSizeX->text(), QStringLiteral("57"));
    EXPECT_EQ(form->EditLabelSizeY->text(), QStringLiteral("32"));
    for (QLineEdit* margin : {form->EditPrintMarginLeft, form->EditPrintMarginRight, form->EditPrintMarginTop,
                              form->EditPrintMarginBottom})
        EXPECT_EQ(margin->text(), QStringLiteral("0"));
    EXPECT_EQ(form->FontDialogOne.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(form->FontDialogOne.Font.Size, 10);
    EXPECT_FALSE(form->FontDialogOne.Font.Bold);
    EXPECT_TRUE(form->FormLabelingCheck->isChecked());
    EXPECT_FALSE(form->WasteLabelingCheck->isChecked());
    EXPECT_FALSE(form->CheckBoxNumeratingFormatki->isChecked());
    EXPECT_EQ(form->BarcodeCombo->count(), 45);
    // No barcode is chosen at first; -1 is Qt's index for no selection.
    EXPECT_EQ(form->BarcodeCombo->currentIndex(), -1);
    EXPECT_EQ(form->EditSheetLayoutFirst->text(), QStringLiteral("1"));
    // The last number follows the two accepted sheets of the result.
    EXPECT_EQ(form->EditSheetLayoutLast->text(), QStringLiteral("2"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Wydruk zestawu etykiet"));
    // A picture of the window beside the test, for a look.
    form->grab().save(PictureFolder() + QStringLiteral("label-window.png"));
}

TEST_F(LabelWindowTest, StoredSettingsAreReadOnceWhenShownAndWrittenOnClosing) {
    Store([](TRegistry& r) {
        LabelSettings::LabelsOnSeparatePages.write(r, true);
        LabelSettings::FontStyle.write(r, QStringLiteral("fsBold|fsUnderline|"));
        LabelSettings::FontName.write(r, QStringLiteral("DejaVu Sans"));
        LabelSettings::LabelsAcross.write(r, 4);
        // A value of another type is ignored.
        r.WriteString(QStringLiteral("EtykietyLiczbaEtykietWPionie"), QStringLiteral("x"));
    });
    const auto form = OpenOverResult();
    // One label per page rules out a grid, so the stored setting alone moves the choice to
    // millimetres and locks the grid button. The page break for each template has no meaning then
    // and is locked too.
    EXPECT_TRUE(form->RadioButtonLabelMmSize->isChecked());
    EXPECT_FALSE(form->RadioButtonLabelColsRows->isEnabled());
    EXPECT_FALSE(form->CheckBoxNewPageForEachTemplate->isEnabled());
    EXPECT_TRUE(form->EditLabelSizeX->isEnabled());
    EXPECT_TRUE(form->FontDialogOne.Font.Bold);
    EXPECT_TRUE(form->FontDialogOne.Font.Underline);
    EXPECT_EQ(form->FontDialogOne.Font.Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(form->EditLabelsCountX->text(), QStringLiteral("4"));
    EXPECT_EQ(form->EditLabelsCountY->text(), QStringLiteral("6"));

    // Showing again (after a print or font dialog) reads nothing over the
    // user's changes.
    form->EditLabelSizeX->setText(QStringLiteral("70"));
    // Hiding and showing again sends a second show event, which must not load the stored settings
    // over the 70 just typed.
    form->hide();
    form->show();
    EXPECT_EQ(form->EditLabelSizeX->text(), QStringLiteral("70"));

    // The close button is what writes the settings, so the registry is read only after it.
    form->ButtonClose->click();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), false));
    EXPECT_EQ(LabelSettings::LabelWidth.read(registry), 70);
    // Nobody stored this value: it is false because the millimetre button was forced on. Comparing
    // with false asks for a stored false, not merely for a missing value.
    EXPECT_EQ(LabelSettings::AutomaticSize.read(registry), false);
    EXPECT_EQ(LabelSettings::FontStyle.read(registry), QStringLiteral("fsBold|fsUnderline|"));
    // Closing replaces the unreadable string with the 6 the edit showed.
    EXPECT_EQ(LabelSettings::LabelsDown.read(registry), 6);
}

TEST_F(LabelWindowTest, RangeEditsKeepFirstAtMostLastAndAtLeastOne) {
    const auto form = OpenOverResult();
    // Setting the text from code fires the same change handling as typing, so each line below
    // corrects the edits at once.
    form->EditSheetLayoutFirst->setText(QStringLiteral("0"));
    EXPECT_EQ(form->EditSheetLayoutFirst->text(), QStringLiteral("1"));
    form->EditSheetLayoutLast->setText(QStringLiteral("5"));
    // First rises above last, so last is pulled up from 5 to 7.
    form->EditSheetLayoutFirst->setText(QStringLiteral("7"));
    EXPECT_EQ(form->EditSheetLayoutLast->text(), QStringLiteral("7"));
    // Last is first raised from 0 to 1, and then first, still 7, is pulled down to 1. The edit
    // changed most recently wins.
    form->EditSheetLayoutLast->setText(QStringLiteral("0"));
    EXPECT_EQ(form->EditSheetLayoutLast->text(), QStringLiteral("1"));
    EXPECT_EQ(form->EditSheetLayoutFirst->text(), QStringLiteral("1"));
    form->EditSheetLayoutFirst->setText(QStringLiteral("3"));
    // An empty edit is not taken as 0 and set to 1. It stays empty, so a number can be retyped,
    // and the other end is emptied with it.
    form->EditSheetLayoutLast->setText(QString());
    EXPECT_EQ(form->EditSheetLayoutLast->text(), QString());
    EXPECT_EQ(form->EditSheetLayoutFirst->text(), QString());
    // Numeric edits drop what is no number.
    form->EditLabelsCountX->setText(QStringLiteral("-4"));
    // Only the minus sign is dropped; the digits stay.
    EXPECT_EQ(form->EditLabelsCountX->text(), QStringLiteral("4"));
    // The dependencies.
    form->CheckBoxSeparateLabelForEachPart->setChecked(true);
    EXPECT_TRUE(form->EditOneLabelForHowMany->isEnabled());
    form->RadioButtonLabelMmSize->setChecked(true);
    EXPECT_FALSE(form->EditLabelsCountX->isEnabled());
    EXPECT_TRUE(form->EditLabelSizeY->isEnabled());
}

TEST_F(LabelWindowTest, CancellingTheFontDialogLeavesArialAndWritesNothing) {
    const auto form = OpenOverResult();
    // A font other than the default is set first, to show that cancelling goes back to Arial and
    // not to the font held before the dialog.
    form->FontDialogOne.Font.Name = QStringLiteral("DejaVu Serif");
    // The handler must stand before the click, because the click does not return until the dialog
    // is closed.
    const OnModal<QFontDialog> cancel([](QFontDialog& dialog) { dialog.reject(); });
    form->FontButton->click();
    EXPECT_EQ(form->FontDialogOne.Font.Name, QStringLiteral("Arial"));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
    // An empty result means that no font name was ever stored.
    EXPECT_FALSE(LabelSettings::FontName.read(registry));
}

TEST_F(LabelWindowTest, PrintingLaysTheLabelsOfTheAcceptedSheetsAndClosesTheWindow) {
    const auto form = OpenOverResult();
    // Changed after the window opened, so the quantities must be read when printing and not when
    // the window is shown.
    Host.Sheets->Sheets[0].Quantity = 2;
    form->ButtonPrintTheStuff->click();
    EXPECT_EQ(printer.Choices, 1);
    EXPECT_EQ(printer.ChooseTitle, QStringLiteral("Zestaw etykiet Tarnik3"));
    EXPECT_EQ(printer.Title, QStringLiteral("Zestaw etykiet Tarnik3"));
    QStringList names;
    QList<int> pages;
    // Labels print other texts too, so only records that match a part name exactly are counted,
    // each with its page.
    for (const TPrintRecord& r : printer.Target->Records())
        if (r.Op == QStringLiteral("text") &&
            (r.Text == QStringLiteral("Bok") || r.Text == QStringLiteral("Półka") ||
             r.Text == QStringLiteral("Front"))) {
            names << r.Text;
            pages << r.Page;
        }
    // Both copies of sheet A come out whole before sheet B: Bok and Półka twice, then Front.
    EXPECT_EQ(names, QStringList({"Bok", "Półka", "Bok", "Półka", "Front"}));
    // Each copy of a pattern starts a page.
    EXPECT_EQ(pages, QList<int>({0, 0, 1, 1, 2}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    // The buttons of both windows must be usable again once the run is over.
    EXPECT_TRUE(form->ButtonClose->isEnabled());
    EXPECT_TRUE(Form4->SpeedButtonWydrukEtykiet->isEnabled());
}

TEST_F(LabelWindowTest, APrinterThatRefusesTheLabelsIsReportedInTheChosenLanguage) {
    // Created before the window, so its texts are in place when the window is built and are
    // released only after the window is gone.
    const LanguageFileTexts english(programFolder(), 1);
    const auto form = OpenOverResult();
    // The print dialog is still answered, and the failure comes when the document starts. The
    // window stays open so that the user can try again.
    printer.RefuseToStart = true;
    form->ButtonPrintTheStuff->click();
    EXPECT_EQ(printer.ChooseTitle, QStringLiteral("Tarnik3 label set"));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("The labels cannot be printed: the printer did not accept the document."));
    EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("WARNING"));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(LabelWindowTest, ALabelLargerThanThePageIsRefusedBeforePrinting) {
    const auto form = OpenOverResult();
    // The millimetre edits count only while this button is chosen; with the grid the 300 would be
    // ignored.
    form->RadioButtonLabelMmSize->setChecked(true);
    form->EditLabelSizeX->setText(QStringLiteral("300"));
    form->ButtonPrintTheStuff->click();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.startsWith(QStringLiteral("Jeden z wymiarow etykiety")));
    // The test printer's A4 at 300 dpi with a 5 mm border prints 200 mm.
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("kartki to: 200.")));
    // The refusal comes before any page is started, and the window stays usable for a smaller
    // size.
    EXPECT_EQ(printer.Target->PageCount(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->ButtonPrintTheStuff->isEnabled());
    EXPECT_TRUE(form->ButtonClose->isEnabled());

    // Cancelling the print dialog prints nothing either.
    printer.ChooseAnswer = false;
    // Back to a width that fits, so the cancelled dialog alone is what stops the printing.
    form->EditLabelSizeX->setText(QStringLiteral("57"));
    form->ButtonPrintTheStuff->click();
    EXPECT_EQ(printer.Target->PageCount(), 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(LabelWindowTest, ThePreviewsLabelButtonOpensANewWindowEachTime) {
    AddResult(*Host.Sheets, QStringLiteral("A"), QStringLiteral("MDF"),
              {{QStringLiteral("Bok"), 720, 400, 10, 10}});
    TForm4* preview = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 1);
    TFormWydrukEtykietek* first = nullptr;
    {
        // The click blocks while the window is open, so the checks on it run inside this handler.
        // The global pointer must name the shown window during that time.
        const OnModal<TFormWydrukEtykietek> look([&first](TFormWydrukEtykietek& shown) {
            first = &shown;
            EXPECT_EQ(FormWydrukEtykietek, &shown);
            EXPECT_EQ(shown.EditSheetLayoutLast->text(), QStringLiteral("1"));
        });
        preview->SpeedButtonWydrukEtykietClick();
    }
    // The pointer is only compared, never followed, as the window may be gone by now. It proves
    // that the handler ran.
    EXPECT_NE(first, nullptr);
    // The global pointer is cleared once the window closes, so no later code can reach a window
    // that has ended.
    EXPECT_EQ(FormWydrukEtykietek, nullptr);
}

// The window stands on a 768-pixel screen with room for its title: every
// arrow pair is no higher than its edit, so the twenty-six rows stay tight.
TEST_F(LabelWindowTest, TheWindowKeepsItsDesignedHeightAndItsArrowsTheHeightOfTheirEdits) {
    const auto form = OpenOverResult();
    EXPECT_LE(form->height(), 725);
    // Pairs taken from the range, group, grid, size and margin rows; an arrow pair taller than its
    // edit would stretch its row and with it the window.
    const std::pair<QLineEdit*, TUpDown*> pairs[] = {
        {form->EditSheetLayoutFirst, form->UpDownSheetLayoutFirst},
        {form->EditOneLabelForHowMany, form->UpDownOneLabelForHowMany},
        {form->EditLabelsCountX, form->UpDownLabelsCountX},
        {form->EditLabelSizeY, form->UpDownLabelSizeY},
        {form->EditPrintMarginBottom, form->UpDownPrintMarginBottom}};
    for (const auto& [edit, upDown] : pairs)
        EXPECT_LE(upDown->height(), edit->height()) << edit->objectName().toStdString();
}
