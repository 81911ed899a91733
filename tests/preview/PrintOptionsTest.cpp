// The print options window: defaults, stored values, the range and edit
// handlers, numbering, fonts, and the print job started from it.

#include "Class_tlumaczenie.h"
#include "LanguageFileTexts.h"
#include "ModalDialog.h"
#include "Opcje_druku.h"
#include "Registry.h"
#include "ReportFixture.h"
#include "TestFolders.h"
#include "TestReportPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// Runs the print options window against a test printer and a registry that starts without stored
// options. Tests of the controls alone make the window without a preview; tests of numbering and
// printing put it over one, since its handlers work on the preview's sheets. Most stored values
// are read when a window is made, so they have to be written before that.
class PrintOptionsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        UseTestPrinter(printer);
    }
    void TearDown() override {
        // The factory is taken away before the fixture and its printer state go, so no later test
        // can print through them.
        TReportPrinter::SetFactory(nullptr);
        ReportTest::TearDown();
    }

    // The preview filled with the three materials, and the options over it.
    std::unique_ptr<TForm9> OpenOverResult() {
        MakeThreeMaterials();
        TForm4* preview = MakePreview();
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(ShowOptimisationResult(Host), 3);
        auto form = std::make_unique<TForm9>(preview);
        form->SetSheetCount(3);
        return form;
    }

    // Types over the whole text, as a user who selected it first.
    static void Type(QLineEdit* edit, const QString& text) {
        // Real key presses reach the edit's handlers once per key. The first key replaces the
        // selection, so a single digit is the whole new text.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Creates the key when it is absent. The same registry comes back, so the caller closes it or
    // lets it go out of scope.
    static TRegistry& OpenMainKey(TRegistry& registry) {
        EXPECT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
        return registry;
    }

    // Tests set the answers here before the print button is clicked, and read the choices, titles
    // and pages after it.
    TTestPrinterState printer;
};

TEST_F(PrintOptionsTest, WithNothingStoredTheWindowShowsItsDefaults) {
    TForm9 form(nullptr);
    EXPECT_TRUE(form.CheckBox2->isChecked());
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("1"));
    // No item is chosen in either list until a choice has been stored, although
    // PatternDescriptionKind already stands at 0.
    EXPECT_EQ(form.cbbNumeracja->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form.cbbNumeracja->count(), 3);
    EXPECT_EQ(form.ComboBox1->itemText(2), QStringLiteral("Brak"));
    EXPECT_EQ(form.PatternDescriptionKind, 0);
    EXPECT_FALSE(form.CheckBox6->isChecked());
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_TRUE(form.CheckBox5->isChecked());
    // isHidden() asks for the box's own state; isVisible() would be false for every control, as
    // the window is not shown in this test.
    EXPECT_TRUE(form.CheckBox5->isHidden());
    EXPECT_TRUE(form.CheckBoxKreskowanie->isChecked());
    EXPECT_TRUE(form.CheckBoxListaFormatek->isChecked());
    EXPECT_FALSE(form.CheckBoxWymOdpadow->isChecked());
    EXPECT_FALSE(form.CheckBox7->isChecked());
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("0"));
    // The value can be edited only while CheckBox7 is ticked.
    EXPECT_FALSE(form.Edit3->isEnabled());
    EXPECT_FALSE(form.CheckBox8->isChecked());
    for (const TFontDialog* dialog : {&form.FontDialog1, &form.FontDialog2}) {
        EXPECT_EQ(dialog->Font.Name, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(dialog->Font.Size, 8);
        EXPECT_EQ(FontStyleText(*dialog), QString());
    }
    // The printer's 5 mm border is the margin on every side.
    for (QLineEdit* edit :
         {form.EditMarginLeft, form.EditMarginUp, form.EditMarginRight, form.EditMarginDown})
        EXPECT_EQ(edit->text(), QStringLiteral("5")) << edit->objectName().toStdString();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Opcje druku"));
}

TEST_F(PrintOptionsTest, EveryControlLiesInsideTheWindow) {
    TForm9 form(nullptr);
    // Even with 0 sheets the upper end stays at 1, so the range reads 1 to 1.
    form.SetSheetCount(0);
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("1"));
    form.show();
    // The layout settles only when the events have run; sizes read earlier could be stale.
    QApplication::processEvents();
    form.grab().save(PictureFolder() + QStringLiteral("print-options.png"));
    const QRect inside = form.rect();
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (!child->isVisible()) continue;
        // A child's own position is relative to its parent, which need not be the window, so its
        // corner is mapped to the window first.
        const QRect at(child->mapTo(&form, QPoint(0, 0)), child->size());
        EXPECT_TRUE(inside.contains(at)) << child->objectName().toStdString();
        EXPECT_FALSE(at.isEmpty()) << child->objectName().toStdString();
    }
}

TEST_F(PrintOptionsTest, TheTwoListsTakeNoTypedTextAndStoreOnlyTheirOwnItems) {
    {
        TForm9 form(nullptr);
        form.show();
        for (QComboBox* combo : {form.ComboBox1, form.cbbNumeracja}) {
            // An editable combo box would by default add the typed text as a new item on Return,
            // and the count would become 4.
            QTest::keyClicks(combo, QStringLiteral("xyz"));
            QTest::keyClick(combo, Qt::Key_Return);
            EXPECT_EQ(combo->count(), 3) << combo->objectName().toStdString();
        }
        form.ComboBox1->setCurrentIndex(1);
        form.accept();
    }
    TRegistry registry;
    OpenMainKey(registry);
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("NumeratingValue")), 1);
    // Nothing was chosen in cbbNumeracja, and that is stored as 0.
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("NextDescValue")), 0);
    registry.CloseKey();
}

TEST_F(PrintOptionsTest, OptionsComeBackAsStoredAndWithTheirStoredTypes) {
    {
        TForm9 form(nullptr);
        // Each value set here differs from the default, so finding it in the second window shows
        // that it was stored. The first window is gone before the second is made.
        form.CheckBox6->setChecked(true);
        form.CheckBoxKreskowanie->setChecked(false);
        form.CheckBoxListaFormatek->setChecked(false);
        form.CheckBoxWymOdpadow->setChecked(true);
        form.CheckBox7->setChecked(true);
        form.Edit3->setText(QStringLiteral("10"));
        form.CheckBox8->setChecked(true);
        form.ComboBox1->setCurrentIndex(1);
        form.cbbNumeracja1Click(1);
        form.EditMarginLeft->setText(QStringLiteral("12"));
        form.EditMarginUp->setText(QStringLiteral("7"));
        form.EditMarginRight->setText(QStringLiteral("0"));
        form.EditMarginDown->setText(QString());
        form.FontDialog1.Font.Name = QStringLiteral("DejaVu Sans");
        form.FontDialog1.Font.Size = 9;
        form.accept();
    }
    TRegistry registry;
    OpenMainKey(registry);
    // The types matter because a value of another type is ignored on reading and its default is
    // used.
    EXPECT_EQ(registry.GetDataType(QStringLiteral("PrintLeftMargin")), TRegDataType::rdInteger);
    EXPECT_EQ(registry.GetDataType(QStringLiteral("RoundingPrecision")), TRegDataType::rdString);
    EXPECT_EQ(registry.GetDataType(QStringLiteral("NumeratingInRowsORColumns")), TRegDataType::rdString);
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("PrintDownMargin")), 0); // emptied: stored as 0
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("print_materialslist")), 1);
    // The font buttons alone store the styles and the description font.
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("PrintFontStyle")));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("PrintFontDescName")));
    registry.CloseKey();

    TForm9 again(nullptr);
    EXPECT_TRUE(again.CheckBox6->isChecked());
    EXPECT_FALSE(again.CheckBoxKreskowanie->isChecked());
    EXPECT_FALSE(again.CheckBoxListaFormatek->isChecked());
    EXPECT_TRUE(again.CheckBoxWymOdpadow->isChecked());
    EXPECT_TRUE(again.CheckBox7->isChecked());
    EXPECT_TRUE(again.Edit3->isEnabled());
    EXPECT_EQ(again.Edit3->text(), QStringLiteral("10"));
    EXPECT_TRUE(again.CheckBox8->isChecked());
    EXPECT_EQ(again.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(again.ComboBox1->currentText(), again.ComboBox1->itemText(1));
    EXPECT_EQ(again.cbbNumeracja->currentIndex(), 1);
    EXPECT_EQ(again.PatternDescriptionKind, 0); // made anew: the kind starts at 0
    again.FormShow();
    EXPECT_EQ(again.PatternDescriptionKind, 1); // showing reads the stored one
    EXPECT_EQ(again.EditMarginLeft->text(), QStringLiteral("12"));
    EXPECT_EQ(again.EditMarginUp->text(), QStringLiteral("7"));
    EXPECT_EQ(again.EditMarginRight->text(), QStringLiteral("0"));
    EXPECT_EQ(again.EditMarginDown->text(), QStringLiteral("0"));
    EXPECT_EQ(again.FontDialog1.Font.Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(again.FontDialog1.Font.Size, 9);
}

TEST_F(PrintOptionsTest, CancelStoresNothingAndPutsThePreviewBack) {
    ListaArkuszy& sheets = *Host.Sheets;
    AddResult(sheets, QStringLiteral("A"), QStringLiteral("MDF"),
              {{QStringLiteral("a1"), 100, 100, 10, 10},
               {QStringLiteral("a2"), 100, 100, 10, 120},
               {QStringLiteral("a3"), 100, 100, 120, 10}});
    AddResult(sheets, QStringLiteral("B"), QStringLiteral("MDF"), {{QStringLiteral("b1"), 100, 100, 10, 10}});
    // Numbers each sheet from 1, so b1 starts as 1; this is the state that Cancel has to bring
    // back.
    RenumberPlacedParts(sheets, false);
    TForm4* preview = MakePreview();
    // Set to true so that clearing the box below changes it and the last check can tell the
    // difference.
    preview->KreskujFormatki = true;
    {
        TForm9 form(preview);
        form.CheckBox6->setChecked(true);
        form.EditMarginLeft->setText(QStringLiteral("33"));
        form.CheckBox8->setChecked(true);
        // Sorting by rows puts a3 in second place, and the continuous numbering makes b1 number 4
        // after the three parts of A. Both reach the sheets at once, before the window is closed.
        form.ComboBox1Click(1);
        form.CheckBoxKreskowanie->setChecked(false);
        EXPECT_EQ(sheets.Sheets[1].PlacedParts->Parts[0].PartNumber, 4);
        form.reject();
    }
    // Cancel restores the numbers, the order of the parts and the KreskujFormatki flag, not just
    // the controls.
    EXPECT_EQ(sheets.Sheets[1].PlacedParts->Parts[0].PartNumber, 1);
    EXPECT_EQ(sheets.Sheets[0].PlacedParts->Parts[1].Name, QStringLiteral("a2"));
    EXPECT_TRUE(preview->KreskujFormatki);
    TRegistry registry;
    OpenMainKey(registry);
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("print_materialslist")));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("PrintLeftMargin")));
}

// A restore from minimised is no new opening: the stored options are not
// read again over what the user has changed.
TEST_F(PrintOptionsTest, MinimiseAndRestoreKeepTheChangedOptions) {
    TForm9 form(nullptr);
    form.show();
    form.EditMarginLeft->setText(QStringLiteral("33"));
    // The box is turned over instead of set, so it differs from what a fresh reading would give,
    // just as 33 differs from the margin of 5.
    form.CheckBox6->setChecked(!form.CheckBox6->isChecked());
    const bool checked = form.CheckBox6->isChecked();
    form.setWindowState(Qt::WindowMinimized);
    form.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(form.EditMarginLeft->text(), QStringLiteral("33"));
    EXPECT_EQ(form.CheckBox6->isChecked(), checked);
    form.reject();
}

TEST_F(PrintOptionsTest, ValueOfTheWrongTypeIsIgnoredAndItsDefaultUsed) {
    {
        TRegistry registry;
        OpenMainKey(registry);
        registry.WriteString(QStringLiteral("PrintLeftMargin"), QStringLiteral("abc"));
        // The text could be read as the number 1, but the type decides: the list keeps -1.
        registry.WriteString(QStringLiteral("NumeratingValue"), QStringLiteral("1"));
        registry.WriteString(QStringLiteral("PrintPartFill"), QStringLiteral("0"));
        registry.WriteInteger(QStringLiteral("PrintFontName"), 3);
        registry.WriteInteger(QStringLiteral("PrintFontDescSize"), 0);
        // This one has the right type and is still used: a bad value does not discard the others.
        registry.WriteInteger(QStringLiteral("PrintUpMargin"), 9);
        registry.CloseKey();
    }
    TForm9 form(nullptr);
    EXPECT_EQ(form.EditMarginLeft->text(), QStringLiteral("5"));
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_TRUE(form.CheckBoxKreskowanie->isChecked());
    EXPECT_EQ(form.FontDialog1.Font.Name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.FontDialog2.Font.Size, 1); // a size of 0 counts as 1
    EXPECT_EQ(form.EditMarginUp->text(), QStringLiteral("9"));
}

TEST_F(PrintOptionsTest, StoredStyleTextsSetExactlyTheStylesTheyName) {
    struct Case {
        const char* stored;
        bool bold, italic, underline;
        const char* written;
    };
    // Each style name is followed by a bar, also the last. Unknown text sets no style, and writing
    // it back gives an empty text.
    const Case cases[] = {
        {"fsBold|fsItalic|", true, true, false, "fsBold|fsItalic|"},
        {"fsBold|fsUnderline|", true, false, true, "fsBold|fsUnderline|"},
        {"", false, false, false, ""},
        {"nothing known", false, false, false, ""},
    };
    for (const Case& c : cases) {
        {
            TRegistry registry;
            OpenMainKey(registry);
            registry.WriteString(QStringLiteral("PrintFontDescStyle"), QString::fromLatin1(c.stored));
            registry.CloseKey();
        }
        // The stored styles are read when the window is made, so each case needs a new one.
        TForm9 form(nullptr);
        const TCanvasFont& font = form.FontDialog2.Font;
        EXPECT_EQ(font.Bold, c.bold) << c.stored;
        EXPECT_EQ(font.Italic, c.italic) << c.stored;
        EXPECT_EQ(font.Underline, c.underline) << c.stored;
        EXPECT_EQ(FontStyleText(form.FontDialog2), QString::fromLatin1(c.written)) << c.stored;
    }
}

TEST_F(PrintOptionsTest, RangeEditsStayWithinTheSheetsAndKeepFromBelowTo) {
    TForm9 form(nullptr);
    form.SetSheetCount(5);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("5"));

    // 9 is above the 5 sheets and is cut to 5, which does not pass the upper end.
    Type(form.Edit1, QStringLiteral("9"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("5"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("5"));

    // 0 is raised to 1, and the lower end, still 5, is pulled down with it.
    Type(form.Edit2, QStringLiteral("0"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("1"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("1"));

    // The upper end is set first, so the lower one does not stand above it on the way to 4 and 5.
    form.Edit2->setText(QStringLiteral("5"));
    form.Edit1->setText(QStringLiteral("4"));
    // 3 lies below the lower end of 4. The edit being changed keeps its value and the other
    // follows.
    Type(form.Edit2, QStringLiteral("3"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("3"));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("3"));

    TForm9 six(nullptr);
    six.SetSheetCount(6);
    six.Edit2->setText(QStringLiteral("5"));
    six.Edit1->setText(QStringLiteral("5"));
    // Both ends are at 5. The button takes the lower one to 6, the last sheet, and pushes the
    // upper one along; the down button below does the reverse.
    six.UpDown1->UpButton()->click();
    EXPECT_EQ(six.Edit1->text(), QStringLiteral("6"));
    EXPECT_EQ(six.Edit2->text(), QStringLiteral("6"));
    six.UpDown2->DownButton()->click();
    EXPECT_EQ(six.Edit2->text(), QStringLiteral("5"));
    EXPECT_EQ(six.Edit1->text(), QStringLiteral("5"));
}

TEST_F(PrintOptionsTest, EditsTakeOnlyDigitsAndMarginsLoseLeadingZeros) {
    TForm9 form(nullptr);
    for (QLineEdit* edit : {form.Edit1, form.Edit2, form.EditMarginLeft, form.EditMarginUp,
                            form.EditMarginRight, form.EditMarginDown}) {
        const QString before = edit->text();
        edit->setFocus();
        // The cursor goes to the end with nothing selected, so an accepted character would show up
        // behind the old text.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("a-,.x"));
        EXPECT_EQ(edit->text(), before) << edit->objectName().toStdString();
    }
    // Edit3 is disabled until this box is ticked and would take no keys at all.
    form.CheckBox7->setChecked(true);
    QTest::keyClicks(form.Edit3, QStringLiteral("-"));
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("0"));

    Type(form.EditMarginLeft, QStringLiteral("007"));
    EXPECT_EQ(form.EditMarginLeft->text(), QStringLiteral("7"));
    form.EditMarginUp->setFocus();
    form.EditMarginUp->end(false);
    // An emptied margin stays empty while it is edited, so a new one can be typed; on accepting it
    // is stored as 0.
    QTest::keyClick(form.EditMarginUp, Qt::Key_Backspace);
    EXPECT_EQ(form.EditMarginUp->text(), QString());

    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"007", "7"}, {"-12", "12"}, {"x", "0"}, {"40", "40"}};
    for (const auto& [typed, shown] : cases) {
        // The text is set directly, so the function also gets the signs and letters that the key
        // filter keeps out: -12 loses its sign, x becomes 0, and an empty text stays empty.
        QLineEdit edit(QString::fromLatin1(typed));
        NormaliseNumericEdit(&edit);
        EXPECT_EQ(edit.text(), QString::fromLatin1(shown)) << typed;
    }
}

TEST_F(PrintOptionsTest, ContinuousNumberingRunsOverTheSheetsAndBrakStillRenumbers) {
    ListaArkuszy& sheets = *Host.Sheets;
    AddResult(sheets, QStringLiteral("A"), QStringLiteral("MDF"),
              {{QStringLiteral("a1"), 100, 100, 10, 10},
               {QStringLiteral("a2"), 100, 100, 10, 120},
               {QStringLiteral("a3"), 100, 100, 120, 10}});
    AddResult(sheets, QStringLiteral("B"), QStringLiteral("MDF"),
              {{QStringLiteral("b1"), 100, 100, 10, 10}, {QStringLiteral("b2"), 100, 100, 120, 10}});
    TForm9 form(MakePreview());
    const auto numbers = [&] {
        QList<int> out;
        for (const arkusz& sheet : sheets.Sheets)
            for (const formatka& part : sheet.PlacedParts->Parts)
                out << part.PartNumber;
        return out;
    };
    form.CheckBox8->setChecked(true);
    EXPECT_EQ(numbers(), QList<int>({1, 2, 3, 4, 5}));
    form.CheckBox8->setChecked(false);
    EXPECT_EQ(numbers(), QList<int>({1, 2, 3, 1, 2}));

    // "Brak" keeps the order and numbers anew; by rows puts a1, a3, a2.
    form.CheckBox8->setChecked(true);
    // Other numbers are put in first; 1 to 5 can then come only from a new numbering.
    for (arkusz& sheet : sheets.Sheets)
        sheet.PlacedParts->AssignNumbers(10);
    form.ComboBox1Click(2);
    EXPECT_EQ(numbers(), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(sheets.Sheets[0].PlacedParts->Parts[1].Name, QStringLiteral("a2"));
    // a3 has the same last value as a1, 10 against the 120 of a2, so by rows it comes second;
    // choice 0 puts a2 back there.
    form.ComboBox1Click(1);
    EXPECT_TRUE(Form4->SortujNumerowanieWierszami);
    EXPECT_EQ(sheets.Sheets[0].PlacedParts->Parts[1].Name, QStringLiteral("a3"));
    form.ComboBox1Click(0);
    EXPECT_FALSE(Form4->SortujNumerowanieWierszami);
    EXPECT_EQ(sheets.Sheets[0].PlacedParts->Parts[1].Name, QStringLiteral("a2"));

    form.CheckBoxKreskowanie->setChecked(false);
    EXPECT_FALSE(Form4->KreskujFormatki);
}

TEST_F(PrintOptionsTest, FontButtonOffersArialKeepsTheFontOnCancelAndStoresAChoice) {
    TForm9 form(nullptr);
    QString offered;
    {
        // The font dialog blocks the click, so its answer has to be waiting before.
        const OnModal<QFontDialog> user([&offered](QFontDialog& dialog) {
            offered = dialog.currentFont().family();
            dialog.reject();
        });
        form.FontFramesClick();
    }
    EXPECT_FALSE(offered.isEmpty());
    EXPECT_EQ(form.FontDialog1.Font.Name, QStringLiteral("MS Sans Serif"));

    {
        const OnModal<QFontDialog> user([](QFontDialog& dialog) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(12);
            // Bold is the only style chosen, so the stored text is fsBold and its bar.
            font.setBold(true);
            dialog.setCurrentFont(font);
            dialog.accept();
        });
        form.FontDecriptionButtonClick();
    }
    EXPECT_TRUE(form.FontDialog2.Font.Bold);
    TRegistry registry;
    OpenMainKey(registry);
    EXPECT_EQ(registry.ReadString(QStringLiteral("PrintFontDescStyle")), QStringLiteral("fsBold|"));
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("PrintFontDescSize")), form.FontDialog2.Font.Size);
    EXPECT_EQ(registry.ReadString(QStringLiteral("PrintFontDescName")), form.FontDialog2.Font.Name);
    // The choice saved the window's options first.
    EXPECT_EQ(registry.ReadString(QStringLiteral("PrintFontName")), QStringLiteral("MS Sans Serif"));
}

TEST_F(PrintOptionsTest, NothingChosenToPrintSaysSoAndPrintsNothing) {
    auto form = OpenOverResult();
    form->CheckBox2->setChecked(false);
    form->CheckBox1->setChecked(false);
    // CheckBoxListaFormatek keeps its default tick: alone it does not make a print job.
    form->CheckBox6->setChecked(false);
    form->SpeedButton1Click();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, TLUM->Translate(525) + QStringLiteral("!"));
    EXPECT_EQ(printer.Choices, 0);
    EXPECT_EQ(printer.Target->PageCount(), 0);
}

TEST_F(PrintOptionsTest, CancelledPrinterChoiceKeepsTheWindowOpenButTheNewNumbers) {
    auto form = OpenOverResult();
    // setChecked() signals only a real change, so clearing the box first makes the ticking run its
    // handler in any case.
    form->CheckBox8->setChecked(false);
    form->CheckBox8->setChecked(true);
    for (arkusz& sheet : Host.Sheets->Sheets)
        sheet.PlacedParts->AssignNumbers(10);
    printer.ChooseAnswer = false;
    form->SpeedButton1Click();
    EXPECT_EQ(printer.Choices, 1);
    EXPECT_EQ(printer.Target->PageCount(), 0);
    // The parts are numbered anew before the printer is chosen, so the numbers stay after the
    // refusal. They run on over the sheets: two parts on the first, so the second starts at 3.
    EXPECT_EQ(Host.Sheets->Sheets[0].PlacedParts->Parts[0].PartNumber, 1);
    EXPECT_EQ(Host.Sheets->Sheets[1].PlacedParts->Parts[0].PartNumber, 3);
    EXPECT_EQ(form->result(), 0);
}

TEST_F(PrintOptionsTest, TooLargeFontsAreAskedAboutAndNoStopsTheJob) {
    auto form = OpenOverResult();
    form->FontDialog1.Font.Size = 30;
    Messages::setResponder([](const Messages::Request&) { return Messages::mrNo; });
    form->SpeedButton1Click();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, TLUM->Translate(526) + QStringLiteral(". Czy chcesz kontynuować ?"));
    // The question comes before the printer choice, and No ends the job there.
    EXPECT_EQ(printer.Choices, 0);
}

TEST_F(PrintOptionsTest, PrintingFillsTheDocumentAndClosesTheWindow) {
    auto form = OpenOverResult();
    // The upper end stays at 3, so patterns 2 and 3 are printed and pattern 1 gets no page.
    form->Edit1->setText(QStringLiteral("2"));
    form->CheckBoxListaFormatek->setChecked(false);
    form->CheckBox6->setChecked(true);
    form->SpeedButton1Click();
    EXPECT_EQ(printer.ChooseTitle, QStringLiteral("Raport optymalizacji Tarnik3"));
    EXPECT_EQ(printer.Title, QStringLiteral("Raport optymalizacji Tarnik3"));
    // Patterns 2 and 3, the materials summary and the information.
    EXPECT_EQ(printer.Target->PageCount(), 4);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(Form4->SpeedButton1->isEnabled());
    // An override cursor left behind would stay over the whole application after the job.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintOptionsTest, PrinterThatWillNotStartIsReportedAndTheButtonsWorkAgain) {
    auto form = OpenOverResult();
    printer.RefuseToStart = true;
    {
        // In the language the user chose.
        const LanguageFileTexts english(programFolder(), 1);
        // The message is put together during this click, so the English texts have to be in place
        // only until it returns.
        form->SpeedButton1Click();
    }
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("The report cannot be printed: the printer did not accept the document."));
    EXPECT_EQ(form->result(), 0);
    // After a failed start the window stays open with its buttons enabled, so the user can try
    // again.
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->Button2->isEnabled());
    EXPECT_TRUE(Form4->SpeedButton1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintOptionsTest, ReportCommandOffersTheAcceptedSheetsOrSaysThereAreNone) {
    MakeThreeMaterials();
    TForm4* preview = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 3);
    preview->FormShow();
    EXPECT_TRUE(preview->SpeedButton1->isEnabled());
    EXPECT_TRUE(preview->Drukujraportoptymalizacji1->isEnabled());

    QString range;
    {
        // The options window lives only while the click below runs, so its range is copied out as
        // text before it is closed.
        const OnModal<TForm9> user([&range](TForm9& options) {
            range = options.Edit1->text() + QStringLiteral("..") + options.Edit2->text();
            options.reject();
        });
        preview->SpeedButton1Click();
    }
    EXPECT_EQ(range, QStringLiteral("1..3"));
    EXPECT_EQ(Form9, nullptr);

    for (arkusz& sheet : Host.Sheets->Sheets)
        sheet.Used = 0;
    // A disabled action would do nothing on trigger(), so the message shows that the command stays
    // offered and refuses by itself.
    preview->Drukujraportoptymalizacji1->trigger();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Brak aktywnych arkuszy do wydruku !"));
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
}

} // namespace
