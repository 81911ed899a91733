/*
 * Runs the import commands of the main window from the user's side: a prepared file goes to the
 * scratch folder, handlers are set up for the file dialog and the windows that follow, and the
 * command is then called directly. Message boxes are answered by a responder and recorded, so the
 * tests check both the questions and the resulting lists of parts, project sheets and stock
 * sheets. The handlers have to exist before the command starts, because it blocks in its modal
 * windows. Besides good files, the tests cover cancelling, missing and empty files, and files
 * without a usable row, which must leave the lists as they were.
 */
#include "Io_functions.h"
#include "LanguageFileTexts.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "imports/Tchangematerialsform.h"
#include "imports/Xlsimportform1_unit1.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

class ImportCommandsTest : public MainWindowFixture {
protected:
    // Returns the full path of the file. The file is closed when the function ends, so its bytes
    // are on disk before a command opens it.
    QString writeText(const QString& name, const QByteArray& bytes) {
        const QString path = scratch(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Answers the boxes in turn (the last answer repeats).
    void answers(std::vector<int> codes) {
        // The codes and the position are copied into the responder, so each call of answers starts
        // again from its first code.
        Messages::setResponder([codes, next = size_t(0)](const Messages::Request&) mutable {
            // The list must hold at least one code: for an empty one, size() - 1 wraps round to a
            // huge number and the index runs outside the vector.
            const int code = codes[std::min(next, codes.size() - 1)];
            ++next;
            return code;
        });
    }
    static QStringList partNames() {
        QStringList names;
        for (const formatka& p : Form1->PartList.Parts)
            names.append(p.Name);
        return names;
    }
};

// The handler works only as long as the returned object lives, so callers keep it in a variable of
// the block that runs the command.
auto chooseFile(const QString& path) {
    return std::make_unique<OnModal<QFileDialog>>([path](QFileDialog& d) {
        d.selectFile(path);
        // QFileDialog makes accept protected, so it is called through QDialog, where it is public;
        // being virtual, it still runs the file dialog's own version.
        static_cast<QDialog&>(d).accept();
    });
}

} // namespace

TEST_F(ImportCommandsTest, TextPartsReplaceOrJoinThePartList) {
    // Every is needed because this test imports the file three times and the window has to be
    // confirmed each time.
    const OnModal<TChangeMaterialsForm> confirm([](TChangeMaterialsForm& form) { form.OkButton->click(); },
                                                OnModal<TChangeMaterialsForm>::Every);
    addPart(u"Stara"_s, 100, 100, 1);
    // This file starts with the UTF-8 byte order mark and holds 2 + 1 = 3 pieces, the step by
    // which the totals below grow.
    const QString file = writeText(u"lista.txt"_s, QByteArray("\xEF\xBB\xBF") +
                                                       u"Bok;720;560;2\r\nDąb;1;1;1;V;Dąb\r\n"_s.toUtf8());
    // The first Yes accepts the note about the file format, the second agrees to replace the
    // parts.
    answers({Messages::mrYes, Messages::mrYes});
    {
        const auto choose = chooseFile(file);
        Form1->ImportTxtExecute();
    }
    EXPECT_EQ(partNames(), (QStringList{u"Bok"_s, u"Dąb"_s}));
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Information);
    EXPECT_TRUE(Messages::shown()[0].text.startsWith(u"Akceptowany format pliku tekstowego\r\n"_s));
    EXPECT_EQ(Messages::shown()[1].icon, Messages::Icon::Question);

    // No keeps the parts and adds the file's.
    answers({Messages::mrYes, Messages::mrNo});
    {
        const auto choose = chooseFile(file);
        Form1->ImportTxtExecute();
    }
    // The 3 pieces from the first import stay and the file adds 3 more.
    EXPECT_EQ(Form1->PartList.TotalPieces(), 6);

    // So does Enter at the replace question; Enter at the first question
    // imports nothing.
    Messages::clearShown();
    // Accepts the note on the format but leaves the question to its default button, as Enter
    // would. That button is No, so the parts are kept and the total goes from 6 to 9.
    Messages::setResponder([](const Messages::Request& asked) {
        return asked.icon == Messages::Icon::Information ? Messages::mrYes
                                                         : Messages::codeOf(Messages::defaultButtonOf(asked));
    });
    {
        const auto choose = chooseFile(file);
        Form1->ImportTxtExecute();
    }
    EXPECT_EQ(Form1->PartList.TotalPieces(), 9);
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(Messages::shown()[1].defaultButton, unsigned(Messages::No));
    // Now the first box gets its default too, and the command ends there; no handler for a file
    // dialog is set up because none may open.
    answerWithEnter();
    Form1->ImportTxtExecute();
    EXPECT_EQ(Form1->PartList.TotalPieces(), 9);
}

TEST_F(ImportCommandsTest, AFailedOrCancelledTextImportLeavesThePartsAsTheyWere) {
    addPart(u"Stara"_s, 100, 100, 1);
    EXPECT_FALSE(Form1->ImportPartTextFile(scratch(u"brak.txt"_s), false, true));
    EXPECT_FALSE(Form1->ImportPartTextFile(u"  "_s, false, true));
    const QString file = writeText(u"lista.txt"_s, "Bok;720;560;2\r\n");
    // Stands in for the substitution window and reports it as cancelled.
    Form1->SubstituteMaterials = [](TextImport::SubstitutionMap&, TextImport::SubstitutionMap&) {
        return false;
    };
    // The file was read, so the result is true even though the cancelled substitution keeps its
    // part out; false is for a file that cannot be read, as above.
    EXPECT_TRUE(Form1->ImportPartTextFile(file, false, true));
    EXPECT_EQ(partNames(), QStringList{u"Stara"_s});
    // An empty file changes nothing either.
    Form1->SubstituteMaterials = {};
    EXPECT_TRUE(Form1->ImportPartTextFile(writeText(u"pusty.txt"_s, ""), false, true));
    EXPECT_EQ(partNames(), QStringList{u"Stara"_s});

    // The command says the import failed.
    answers({Messages::mrYes, Messages::mrYes, Messages::mrOk});
    {
        // The file goes between its choice and its reading.
        const OnModal<QFileDialog> chooseAndRemove([&](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
            QFile::remove(file);
        });
        Form1->ImportTxtExecute();
    }
    ASSERT_EQ(Messages::shown().size(), 3u);
    EXPECT_EQ(Messages::shown()[2].text, u"Błąd importu pliku!"_s);
    EXPECT_EQ(partNames(), QStringList{u"Stara"_s});
}

TEST_F(ImportCommandsTest, SheetFilesReplaceTheProjectsSheetsOrJoinThemWhenKept) {
    Form1->SheetList.Add(u"Stary"_s, 1000, 1000, 1, 0, u"Buk"_s, true, false);
    // This file is in code page 1250, without a byte order mark. The literal is split before the
    // last b, which would otherwise be read as part of the escape.
    const QString file = writeText(u"arkusze.txt"_s, "Arkusz1;1830;2750;10;H;Buk\r\nP\xb3yta;0;0;5;;D\xb9"
                                                     "b\r\n");
    answers({Messages::mrYes});
    {
        const auto choose = chooseFile(file);
        Form1->PlikTXTzestanemmagazynu1Click();
    }
    ASSERT_EQ(Form1->SheetList.Count(), 2);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Name, u"Arkusz1"_s);
    // The letter H in the fifth field is read as grain 1.
    EXPECT_EQ(Form1->SheetList.Sheets[0].Grain, 1);
    EXPECT_EQ(Form1->SheetList.Sheets[1].Name, u"Płyta"_s);
    // A sheet of size 0 by 0 is kept, not skipped as an unusable row.
    EXPECT_EQ(Form1->SheetList.Sheets[1].Width, 0);
    // Appending a file that repeats a sheet raises its count.
    EXPECT_TRUE(Form1->ImportStockTextFile(file, true));
    ASSERT_EQ(Form1->SheetList.Count(), 2);
    // The 10 in the file is added to the 10 already there, and no third sheet appears.
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 20);
}

TEST_F(ImportCommandsTest, OlderDaeFilesReplaceThePartList) {
    addPart(u"Stara"_s, 100, 100, 1);
    // The second row has a single field and is skipped without spoiling the import; PION in the
    // first is read as grain 2.
    const QString file = writeText(u"stary.dae"_s, "Bok,720,560,2,0,PION,x\r\nZle\r\n");
    answers({Messages::mrYes});
    {
        const auto choose = chooseFile(file);
        Form1->ImportCad1Execute();
    }
    EXPECT_EQ(partNames(), QStringList{u"Bok"_s});
    EXPECT_EQ(Form1->PartList.Parts[0].Grain, 2);
    // An empty file says so and keeps the parts.
    answers({Messages::mrYes, Messages::mrOk});
    {
        const auto choose = chooseFile(writeText(u"pusty.dae"_s, ""));
        Form1->ImportCad1Execute();
    }
    EXPECT_EQ(Messages::shown().back().text, u"Błąd importu pliku !"_s);
    EXPECT_EQ(partNames(), QStringList{u"Bok"_s});
}

TEST_F(ImportCommandsTest, ExcelPartsJoinTheProjectOrStartANewOne) {
    addPart(u"Stara"_s, 100, 100, 1);
    Form1->SheetList.Add(u"Arkusz"_s, 2800, 2070, 1, 0, u"Buk"_s, true, false);
    const QString workbook = QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/parts.xls");
    answers({Messages::mrYes});
    {
        const auto choose = chooseFile(workbook);
        const OnModal<TXLSImportForm1> importRows([](TXLSImportForm1& form) { form.accept(); });
        Form1->XLSRead1Execute();
    }
    // The import window is gone and its global pointer cleared by the time the command returns.
    EXPECT_EQ(XLSImportForm1, nullptr);
    // The workbook yields five parts, here behind the one already there; the new project below
    // holds just those five.
    ASSERT_EQ(Form1->PartList.Count(), 6);
    EXPECT_EQ(Form1->PartList.Parts[1].Name, u"Bok/K12 /3"_s);
    EXPECT_EQ(Form1->PartList.Parts[1].Material, u"Buk"_s);
    EXPECT_EQ(Form1->PartList.Parts[1].Commission, u"K12 /"_s);
    EXPECT_EQ(Form1->SheetList.Count(), 1);

    // No: a new project of the read parts.
    answers({Messages::mrNo});
    {
        const auto choose = chooseFile(workbook);
        const OnModal<TXLSImportForm1> importRows([](TXLSImportForm1& form) { form.accept(); });
        Form1->XLSRead1Execute();
    }
    EXPECT_EQ(Form1->PartList.Count(), 5);
    // The new project does not take over the sheet of the old one, and it has no file name until
    // it is saved.
    EXPECT_EQ(Form1->SheetList.Count(), 0);
    EXPECT_TRUE(Form1->ProjectFileName.isEmpty());
}

TEST_F(ImportCommandsTest, ImportedMaterialsAreReplacedThroughTheSubstitutionWindow) {
    Form1->MaterialDictionary = {u"Płyta słownik"_s};
    Form1->EdgeKindDictionary = {u"ABS słownik"_s};
    addPart(u"Stara"_s, 100, 100, 1, u"Buk projekt"_s);
    // Four edge fields follow the material. They are stored in another order than in the file:
    // PCV, {}, empty, PCV ends up as "PCV 2|PCV 2||{}", with both PCV edges in front.
    const QString file = writeText(u"lista.txt"_s, "A;10;20;1;;buk;PCV;{};;PCV\r\nB;10;20;1;;Buk\r\n");
    QStringList offered;
    const OnModal<TChangeMaterialsForm> substitute([&](TChangeMaterialsForm& form) {
        // The replacement is picked in column 1. Row 0 stands for "Buk" and not for "buk",
        // although the file has the latter first, as the checks on A and B show.
        auto* pick = qobject_cast<QComboBox*>(form.MaterialChangeEditor->cellWidget(0, 1));
        ASSERT_NE(pick, nullptr);
        for (int i = 0; i < pick->count(); ++i)
            offered.append(pick->itemText(i));
        pick->setEditText(u"Buk 18"_s);
        qobject_cast<QComboBox*>(form.VeneerMaterialChangeEditor->cellWidget(0, 1))->setEditText(u"PCV 2"_s);
        form.OkButton->click();
    });
    ASSERT_TRUE(Form1->ImportPartTextFile(file, true, false));
    // The dictionary comes first, then the materials already used in the project; the names that
    // arrive with the file are not offered.
    EXPECT_EQ(offered, (QStringList{u"Płyta słownik"_s, u"Buk projekt"_s}));
    // Looking parts up by name keeps the checks free of their order in the list. The size check
    // below comes before any lookup because a missing name would give a null pointer.
    std::map<QString, const formatka*> parts;
    for (const formatka& part : Form1->PartList.Parts)
        parts[part.Name] = &part;
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[u"Stara"_s]->Material, u"Buk projekt"_s);
    // Only the row changed is replaced: names differing in case are apart.
    EXPECT_EQ(parts[u"A"_s]->Material, u"buk"_s);
    EXPECT_EQ(parts[u"B"_s]->Material, u"Buk 18"_s);
    // Unbanded sides keep their kind; the edge text carries all four.
    EXPECT_EQ(parts[u"A"_s]->EdgeText, u"PCV 2|PCV 2||{}"_s);
}

TEST_F(ImportCommandsTest, CancellingTheSubstitutionWindowAddsNothing) {
    addPart(u"Stara"_s, 100, 100, 1);
    const QString file = writeText(u"lista.txt"_s, "A;10;20;1;;Buk\r\n");
    const OnModal<TChangeMaterialsForm> cancel([](TChangeMaterialsForm& form) {
        // A replacement is typed in before cancelling, to show that neither it nor the part from
        // the file gets through.
        qobject_cast<QComboBox*>(form.MaterialChangeEditor->cellWidget(0, 1))->setEditText(u"Dąb"_s);
        form.CancelButton->click();
    });
    EXPECT_TRUE(Form1->ImportPartTextFile(file, true, false));
    EXPECT_EQ(partNames(), QStringList{u"Stara"_s});
}

namespace {

// A command that reads a file the user chooses into a list, and a file of
// no usable rows for it.
struct NothingToRead {
    const char* what;
    // A pointer to a member function, so that commands of the same form can share one test body.
    void (TForm1::*command)();
    // Ticks the menu item that sends the sheets to the stock instead of the project.
    bool intoStock;
    // The replies to the boxes before the closing message; empty for a command that asks nothing
    // first.
    std::vector<int> answers;
    const char16_t* fileName;
    const char* content;
    const char16_t* message;
};

// One part, one project sheet and one stock sheet.
void fillAllLists() {
    Form1->PartList.Clear();
    Form1->PartList.AddPartSimple(u"Stara"_s, 100, 100, 1);
    Form1->SheetList.Clear();
    Form1->SheetList.Add(u"Stary"_s, 1000, 1000, 1, 0, u"Buk"_s, true, false);
    MagazynWnd->StockSheets.Clear();
    MagazynWnd->StockSheets.Add(u"Zapas"_s, 2800, 2070, 3, 0, u"Buk"_s, true, false);
    // Rebuilds the view so that it shows one row, the count checked again after the command.
    Form1->FillPartListView();
    // Comes last, so that any unsaved change found later was made by the command and not by this
    // preparation.
    MarkProjectSaved();
}

// The parts, the project's sheets and the sheet stock, as names.
QStringList allLists() {
    // The prefix tells which list a name belongs to, so a row that lands in the wrong list shows
    // up in the comparison.
    QStringList lists;
    for (const formatka& part : Form1->PartList.Parts)
        lists << u"formatka "_s + part.Name;
    for (const arkusz& sheet : Form1->SheetList.Sheets)
        lists << u"arkusz "_s + sheet.Name;
    for (const arkusz& sheet : MagazynWnd->StockSheets.Sheets)
        lists << u"magazyn "_s + sheet.Name;
    return lists;
}

} // namespace

TEST_F(ImportCommandsTest, AFileOfNoUsableRowsLeavesEveryListAsItWasAndSaysSo) {
    const char16_t* noParts = u"Plik %1 nie zawiera formatek. Lista formatek nie została zmieniona.";
    const char16_t* noSheets = u"Plik %1 nie zawiera arkuszy. Lista arkuszy nie została zmieniona.";
    // A copy of a configuration file: lines, some with ";", none a part or
    // a sheet.
    const char* settings = "[General]\nlanguage=pl;en\nBok;720;560;0\nArkusz;1830;2750;10;V\n";
    const LanguageFileTexts polish(programFolder(), 0);
    // In the settings text, the row "Bok" has four fields but a count of 0, and the row "Arkusz"
    // stops after five fields without a material, so neither is taken.
    const NothingToRead cases[] = {
        {"text parts, replacing",
         &TForm1::ImportTxtExecute,
         false,
         {Messages::mrYes, Messages::mrYes},
         u"ustawienia.txt",
         settings,
         noParts},
        {"text parts, empty file",
         &TForm1::ImportTxtExecute,
         false,
         {Messages::mrYes, Messages::mrYes},
         u"pusty.txt",
         "",
         noParts},
        {"text sheets",
         &TForm1::PlikTXTzestanemmagazynu1Click,
         false,
         {Messages::mrYes},
         u"ustawienia.csv",
         settings,
         noSheets},
        {"text sheets into the stock",
         &TForm1::PlikTXTzestanemmagazynu1Click,
         true,
         {Messages::mrYes},
         u"ustawienia.csv",
         settings,
         noSheets},
        {"older parts",
         &TForm1::ImportCad1Execute,
         false,
         {Messages::mrYes},
         u"ustawienia.dae",
         settings,
         noParts},
        {"cut list",
         &TForm1::CxlImportAction1Execute,
         false,
         {},
         u"pusta.cxl",
         "<XMLROOT><S name=\"A1\"><P allowcut=\"0\"><NAME>x</NAME></P></S></XMLROOT>",
         noParts},
    };
    for (const NothingToRead& c : cases) {
        SCOPED_TRACE(c.what);
        Form1->Automatyczniepobierajarkuszezmagazynu1->setChecked(c.intoStock);
        fillAllLists();
        const QStringList before = allLists();
        Messages::clearShown();
        const QString file = writeText(QString::fromUtf16(c.fileName), c.content);
        // The copy gets a final Ok for the closing message. This also keeps the list from being
        // empty for the cut list, which has no replies of its own.
        std::vector<int> answers = c.answers;
        answers.push_back(Messages::mrOk);
        // The local vector hides the method of the same name, so the call needs this.
        this->answers(answers);
        // The window is not expected at all, as the count of 0 below says; the handler is there so
        // that one opened by mistake is closed and does not block the run.
        const OnModal<TChangeMaterialsForm> substitution(
            [](TChangeMaterialsForm& form) { form.OkButton->click(); }, OnModal<TChangeMaterialsForm>::Every);
        {
            const auto choose = chooseFile(file);
            (Form1->*c.command)();
        }
        EXPECT_EQ(substitution.count(), 0);
        EXPECT_EQ(allLists(), before);
        EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 1);
        EXPECT_FALSE(ProjectHasUnsavedChanges());
        EXPECT_EQ(Messages::shown().size(), c.answers.size() + 1);
        // The size check above lets the test go on after a failure, and back() on an empty list is
        // undefined, so an empty request takes its place.
        const Messages::Request said =
            Messages::shown().empty() ? Messages::Request{} : Messages::shown().back();
        EXPECT_EQ(said.text, QString::fromUtf16(c.message).arg(file));
        EXPECT_EQ(said.buttons, unsigned(Messages::Ok));
    }
}

TEST_F(ImportCommandsTest, AWorkbookOfNoUsableRowsLeavesThePartsAndTheStockAsTheyWere) {
    // Texts in column A and numbers in B: no row has a width.
    const QString workbook = QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/xls-gnumeric-biff8-texts.xls");
    struct Case {
        const char* what;
        std::function<void()> command;
        QString message;
    };
    const Case cases[] = {
        {"parts", [] { Form1->XLSRead1Execute(); },
         u"Nie pobrano żadnych elementów do rozkroju. Czy chcesz opuścić okno importu ?"_s},
        {"sheet stock", [] { MagazynWnd->SpeedButton3Click(); },
         u"Plik %1 nie zawiera arkuszy. Lista arkuszy nie została zmieniona."_s.arg(workbook)},
    };
    const LanguageFileTexts polish(programFolder(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillAllLists();
        const QStringList before = allLists();
        Messages::clearShown();
        // For the parts, the message is itself the question whether to leave the import window,
        // and Yes leaves it; for the stock it just closes the notice.
        answers({Messages::mrYes});
        {
            const auto choose = chooseFile(workbook);
            // The handler names the type common to both import windows, so it serves the parts
            // command and the stock command alike.
            const OnModal<TXLSImportWindow> importRows([](TXLSImportWindow& window) { window.accept(); });
            c.command();
        }
        EXPECT_EQ(allLists(), before);
        // Unchanged lists are not enough: neither the project nor the stock may be marked as
        // changed, or the user would be asked to save nothing.
        EXPECT_FALSE(ProjectHasUnsavedChanges());
        EXPECT_FALSE(MagazynWnd->Changed);
        ASSERT_EQ(Messages::shown().size(), 1u);
        EXPECT_EQ(Messages::shown().back().text, c.message);
    }
}
