// The cutting run of the main window (F9) end to end: the checks and their
// messages, the layout by the real engine on a short budget, the preview,
// and applying an accepted result to the project.

#include "LanguageFileTexts.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "Class_tlumaczenie.h"
#include "Edit_arkusz.h"
#include "Optimization2dx_module.h"
#include "StockTableRows.h"
#include "Wizualizacja.h"
#include "optimisation/RecordingEngine.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Parts and sheets are matched by material name, so a sheet of one of these names cannot take
// parts of the other.
const QString kBialy = QStringLiteral("Biały");
const QString kDab = QStringLiteral("Dąb");

} // namespace

class CuttingRunTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The program's engine with runs of a tenth of a second.
        UseEngine(CreateOptimizationEngine(1));
        // Gives each test the same starting options, so a test sets only what it is about. With
        // these values the sheets come from the project, not from the stock, and no filter on
        // offcuts or factory sheets applies.
        for (QAction* option :
             {Form1->Uruchomproceduretestujaca1, Form1->Automatyczniepobierajarkuszezmagazynu1,
              Form1->TnijTylkoOdpady, Form1->TnijTylkoFabryczne, Form1->PreferujOdpady, Form1->sort_a,
              Form1->Pogbionaoptymalizacja1, Form1->Move_odpady})
            option->setChecked(false);
        // These make an accepted run take parts and sheets off the project and put the offcuts
        // into the project's sheet list.
        for (QAction* option :
             {Form1->kontr_mat1, Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1,
              Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1, Form1->Move_odpady1})
            option->setChecked(true);
        // With a minimum of 0 no offcut is dropped for its size, which the accepted run relies on
        // when it compares the pieces in the preview with those in the project.
        Form1->MinOffcutWidth = 0;
        Form1->MinOffcutLength = 0;
    }
    void TearDown() override {
        // Normally null by now, and deleting null does nothing; it matters when a test stops while
        // the preview still exists.
        delete Form4;
        Form4 = nullptr;
        // The global gets the program's module back before the test's module is destroyed, and
        // both happen before the base class shuts the program down.
        ModuleOpt2DX = startupModule_;
        module_.reset();
        MainWindowFixture::TearDown();
    }

    void UseEngine(std::unique_ptr<IOptimizationEngine> engine) {
        // Only the first call remembers the program's module. A test that calls this again after
        // SetUp would otherwise store the fixture's own module, which the next line destroys.
        if (!startupModule_) startupModule_ = ModuleOpt2DX;
        module_ = std::make_unique<TModuleOpt2DX>(std::move(engine));
        ModuleOpt2DX = module_.get();
    }

    static void addSheet(const QString& name, int width, int length, int quantity, const QString& material) {
        // Fills the list only; a test that needs the view to match calls FillSheetListView
        // afterwards.
        Form1->SheetList.Add(name, width, length, quantity, 0, material, true, false);
    }

    // Two materials: white board on two sheets, oak on one.
    static void twoMaterialProject() {
        // There are 14 pieces in all, 4 + 6 white and 4 oak, which is the number the accepted run
        // must find placed.
        addPart(QStringLiteral("Bok"), 720, 560, 4, kBialy);
        addPart(QStringLiteral("Półka"), 564, 300, 6, kBialy);
        addPart(QStringLiteral("Front"), 596, 716, 4, kDab);
        addSheet(QStringLiteral("Płyta biała"), 2800, 2070, 2, kBialy);
        addSheet(QStringLiteral("Płyta dąb"), 2800, 2070, 1, kDab);
        Form1->FillPartListView();
        Form1->FillSheetListView();
    }

    // Runs F9; while the preview is open, inspect sees it and then it is
    // closed with the given button. Every message box is answered by answer.
    void runWithPreview(const std::function<void(TForm4&)>& inspect, bool ok, int answer = Messages::mrYes) {
        answerWith(answer);
        // The handler is set up before the action is triggered, because trigger() returns only
        // after the preview has closed.
        const OnModal<TForm4> user([inspect, ok](TForm4& preview) {
            EXPECT_FALSE(Form1->isEnabled());
            // An ASSERT that fails inside inspect returns from that function only, so the button
            // is still clicked and the run does not hang in the modal preview.
            inspect(preview);
            (ok ? preview.OkButton : preview.CancelButton)->click();
        });
        Form1->Rozkroj->trigger();
        // Records that exactly one preview came up. Callers check it because the expectations
        // inside inspect never run when the preview does not open.
        previewSeen_ = user.count() == 1;
    }

    std::unique_ptr<TModuleOpt2DX> module_;
    // Not owned: it belongs to the program and has to be read again when a test restarts the
    // program.
    TModuleOpt2DX* startupModule_ = nullptr;
    bool previewSeen_ = false;
};

namespace {

// Two placed parts stand in one row when their tops differ by at most half
// their mean length.
bool InReadingOrder(const formatka& a, const formatka& b) {
    const int ya = a.Corners[0].y(), yb = b.Corners[0].y();
    // The sum of two lengths divided by 4 is half their mean. For lengths 560 and 300 the limit is
    // 215: tops 200 apart count as one row and are ordered by x, tops 220 apart are ordered by y.
    const double halfMean = (a.Length + b.Length) / 4.0;
    if (std::abs(ya - yb) <= halfMean) return a.Corners[0].x() < b.Corners[0].x();
    return ya < yb;
}

} // namespace

TEST_F(CuttingRunTest, AcceptedRunTakesPartsAndSheetsOffAndBringsOffcutsIn) {
    twoMaterialProject();
    // Counted while the preview is open, because the result list is gone once the accepted run has
    // ended.
    int offcutPieces = 0;
    runWithPreview(
        [&](TForm4& preview) {
            const ListaArkuszy& result = *Form1->ResultSheets;
            ASSERT_EQ(preview.ListView1->count(), 2);
            ASSERT_EQ(result.Count(), 2);
            int placed = 0;
            for (const arkusz& sheet : result.Sheets) {
                SCOPED_TRACE(sheet.Name.toStdString());
                // The next line dereferences the pointer, so a sheet without placed parts has to
                // stop the check here.
                ASSERT_TRUE(sheet.PlacedParts);
                const std::vector<formatka>& parts = sheet.PlacedParts->Parts;
                for (size_t i = 0; i < parts.size(); ++i) {
                    // Numbers start again at 1 on each sheet and follow the reading order checked
                    // below.
                    EXPECT_EQ(parts[i].PartNumber, int(i) + 1);
                    EXPECT_EQ(parts[i].GetMaterial(), sheet.GetMaterial());
                    if (i > 0) {
                        // Only neighbours are compared. Being in one row does not carry over: with
                        // a limit of 215, tops at 0, 200 and 400 are pairwise neighbours in a row,
                        // yet the first and the last are not.
                        EXPECT_TRUE(InReadingOrder(parts[i - 1], parts[i]));
                    }
                }
                placed += int(parts.size());
                EXPECT_TRUE(sheet.CutPlan);
                ASSERT_TRUE(sheet.Offcuts);
                offcutPieces += sheet.Offcuts->Count();
                for (int i = 0; i < sheet.Offcuts->Count(); ++i)
                    EXPECT_EQ(sheet.Offcuts->Parts[size_t(i)].Name, QStringLiteral("Odpad %1").arg(i + 1));
            }
            // All pieces of the project were placed, so nothing is left over on either material.
            EXPECT_EQ(placed, 14);
            EXPECT_EQ(Form1->RunStatisticsSheets.Count(), 2);
        },
        true);
    ASSERT_TRUE(previewSeen_);

    // Question 19 came once, and the answer applied all three options.
    ASSERT_FALSE(Messages::shown().empty());
    EXPECT_EQ(Messages::shown().back().text,
              QStringLiteral("Czy zatwierdzić rozkrój i wprowadzić zmiany w projekcie ?"));
    // Used-up parts stay in the list with quantity 0, while a used-up project sheet is removed
    // from its list.
    for (const formatka& part : Form1->PartList.Parts)
        EXPECT_EQ(part.Quantity, 0) << part.Name.toStdString();
    EXPECT_EQ(Form1->PartList.Count(), 3);

    // The white sheets went from 2 to 1, the oak sheet left the list, and the
    // offcuts follow, each named with " (odpad)" once.
    ASSERT_GE(Form1->SheetList.Count(), 2);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Name, QStringLiteral("Płyta biała"));
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 1);
    int offcutsInProject = 0;
    // Starts at 1 because row 0 is the remaining white sheet.
    for (int i = 1; i < Form1->SheetList.Count(); ++i) {
        const arkusz& sheet = Form1->SheetList.Sheets[size_t(i)];
        EXPECT_TRUE(sheet.IsOffcut);
        EXPECT_TRUE(sheet.Name.endsWith(QStringLiteral(" (odpad)")));
        EXPECT_EQ(sheet.Name.count(QStringLiteral("(odpad)")), 1) << sheet.Name.toStdString();
        // Adds quantities instead of counting rows, so the total also holds if equal offcuts share
        // one row.
        offcutsInProject += sheet.Quantity;
    }
    EXPECT_EQ(offcutsInProject, offcutPieces);
    EXPECT_EQ(Form1->ListaA->topLevelItemCount(), Form1->SheetList.Count());

    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(Form1->ResultSheets, nullptr);
    EXPECT_EQ(Form4, nullptr);
}

TEST_F(CuttingRunTest, CancelAppliesNothingAndKeepsTheResult) {
    twoMaterialProject();
    runWithPreview([](TForm4&) {}, false);
    ASSERT_TRUE(previewSeen_);
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 4);
    EXPECT_EQ(Form1->SheetList.Count(), 2);
    // After Cancel the result stays available, whereas OK followed by Yes or No to the question
    // clears it.
    ASSERT_NE(Form1->ResultSheets, nullptr);
    EXPECT_EQ(Form1->ResultSheets->Count(), 2);
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(Form4, nullptr);
}

TEST_F(CuttingRunTest, AnswerNoOrNoOptionChangesNothing) {
    twoMaterialProject();
    // The preview is accepted, but the question that follows is answered No, so the project keeps
    // its quantities and the result is dropped.
    runWithPreview([](TForm4&) {}, true, Messages::mrNo);
    EXPECT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 4);
    EXPECT_EQ(Form1->SheetList.Count(), 2);
    EXPECT_EQ(Form1->ResultSheets, nullptr);

    // With all three options off there is nothing to apply, so the second run must not ask at all,
    // even though Yes is waiting as the answer.
    for (QAction* option : {Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1,
                            Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1, Form1->Move_odpady1})
        option->setChecked(false);
    // Without this the question recorded by the first run would still be in the list.
    Messages::clearShown();
    runWithPreview([](TForm4&) {}, true);
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(Form1->SheetList.Count(), 2);
    EXPECT_EQ(Form1->ResultSheets, nullptr);
}

// The question that takes parts and sheets off the project is answered No
// by Enter.
TEST_F(CuttingRunTest, EnterAtTheApplyQuestionChangesNothing) {
    twoMaterialProject();
    // An empty responder lets the real message box open, so that the Enter key acts on its actual
    // default button.
    Messages::setResponder({});
    const OnModal<QMessageBox> enter([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
                                     OnModal<QMessageBox>::Every);
    const OnModal<TForm4> user([](TForm4& preview) { preview.OkButton->click(); });
    Form1->Rozkroj->trigger();
    // Exactly one box was answered by the key, so no other question or warning slipped through.
    EXPECT_EQ(enter.count(), 1);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("Czy zatwierdzić rozkrój i wprowadzić zmiany w projekcie ?"));
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 4);
    EXPECT_EQ(Form1->SheetList.Count(), 2);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 2);
}

// In English, parts imported without a material carry "Undefined" (text 26
// of that language); they are the unspecified material all the same and go
// on a sheet of the unspecified material written in Polish.
TEST_F(CuttingRunTest, AnEnglishRunCutsImportedPartsWithoutMaterial) {
    // Set up before the import, because the imported parts take their material name from the
    // language in use at that moment.
    const LanguageFileTexts english(programFolder(), 1);
    // Guards the test itself: if the language had not been loaded, the names would agree in Polish
    // and the test would show nothing.
    ASSERT_EQ(UserText(26), QStringLiteral("Undefined"));

    const QString file = scratch(QStringLiteral("parts.txt"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Side;720;560;2\r\nShelf;564;300;3\r\n");
    text.close();
    // Takes the place of the material substitution step, leaves both maps unchanged and returns
    // true, so the import goes on without waiting for a user.
    Form1->SubstituteMaterials = [](TextImport::SubstitutionMap&, TextImport::SubstitutionMap&) {
        return true;
    };
    ASSERT_TRUE(Form1->ImportPartTextFile(file, false, true));
    ASSERT_EQ(Form1->PartList.Count(), 2);
    EXPECT_EQ(Form1->PartList.Parts[0].Material, QStringLiteral("Undefined"));
    addSheet(QStringLiteral("Board"), 2800, 2070, 1, QStringLiteral("Nieokreślony"));
    Form1->FillSheetListView();

    int shownSheets = 0;
    runWithPreview([&shownSheets](TForm4& preview) { shownSheets = preview.ListView1->count(); }, true,
                   Messages::mrNo);
    EXPECT_TRUE(previewSeen_);
    // One sheet in the preview proves that "Undefined" and "Nieokreślony" were treated as the same
    // material.
    EXPECT_EQ(shownSheets, 1);
}

TEST_F(CuttingRunTest, ClearedAcceptMarksLeaveTheProjectAlone) {
    twoMaterialProject();
    runWithPreview(
        [](TForm4& preview) {
            for (int row = 0; row < preview.ListView1->count(); ++row) {
                // CheckBox1 acts on the selected row, so each row is selected before its mark is
                // cleared.
                preview.ListView1->item(row)->setSelected(true);
                preview.CheckBox1->click();
            }
        },
        true);
    // With no sheet accepted, OK ends like Cancel here: no question is asked and the result is
    // kept.
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 4);
    EXPECT_NE(Form1->ResultSheets, nullptr);
    EXPECT_TRUE(Form1->isEnabled());
}

// Each failing check: what the user is told, and that the window comes back.
TEST_F(CuttingRunTest, FailingChecksTellTheUserAndEndTheRun) {
    // The project is a function and not data, since each case has to be built in the shared window
    // after the lists have been cleared.
    struct Case {
        const char* name;
        std::function<void()> project;
        QString message;
    };
    const QString noParts = QStringLiteral("Brak formatek do optymalizacji !");
    const QString tooSmall = QStringLiteral("Wymiary arkuszy są zbyt małe !");
    const QString noSheets = QStringLiteral("Brak arkuszy do rozkroju !");
    const QString noMatch = QStringLiteral(
        "Optymalizacja zakończona niepowodzeniem.\nBrak arkuszy o wymaganych wymiarach lub materiale !");
    const Case cases[] = {
        {"no parts", [] { addSheet(QStringLiteral("P"), 2800, 2070, 1, kBialy); }, noParts},
        {"only a part of quantity 0",
         [] {
             // The sheet is added so that the missing pieces are the only reason for the run to
             // fail.
             addPart(QStringLiteral("A"), 100, 100, 0, kBialy);
             addSheet(QStringLiteral("P"), 2800, 2070, 1, kBialy);
         },
         noParts},
        // One piece of a part is weighed, whatever its quantity.
        {"a part larger than the sheets",
         [] {
             // The side of 3000 exceeds even the longer sheet side of 2800, so turning the part
             // does not help. The quantity is 0, yet the size message is expected, so this check
             // has to come before the one for missing parts.
             addPart(QStringLiteral("A"), 2500, 3000, 0, kBialy);
             addSheet(QStringLiteral("P"), 2800, 2070, 1, kBialy);
         },
         tooSmall},
        {"no sheet", [] { addPart(QStringLiteral("A"), 100, 100, 1, kBialy); }, noSheets},
        // Sheets from the stock: the project's sheets do not count, and an
        // empty stock is reported the same way.
        {"empty stock",
         [] {
             addPart(QStringLiteral("A"), 100, 100, 1, kBialy);
             addSheet(QStringLiteral("P"), 2800, 2070, 1, kBialy);
             // The project has a fitting sheet, but with this option the run looks only at the
             // stock, which is empty.
             Form1->Automatyczniepobierajarkuszezmagazynu1->setChecked(true);
         },
         noSheets},
        {"stock with only factory sheets, only offcuts wanted",
         [] {
             addPart(QStringLiteral("A"), 100, 100, 1, kBialy);
             // The stock is not empty, so the message is about no matching sheet and not about
             // having no sheets.
             MagazynWnd->StockSheets.Add(QStringLiteral("P"), 2800, 2070, 1, 0, kBialy, true, false);
             Form1->Automatyczniepobierajarkuszezmagazynu1->setChecked(true);
             Form1->TnijTylkoOdpady->setChecked(true);
         },
         noMatch},
        {"no sheet of the material",
         [] {
             // The size would fit easily; the material alone rules the sheet out.
             addPart(QStringLiteral("A"), 100, 100, 1, kBialy);
             addSheet(QStringLiteral("P"), 2800, 2070, 1, kDab);
         },
         noMatch},
        {"no sheet large enough",
         [] {
             // The material matches and the size does not: 900 is more than 800 in both
             // directions.
             addPart(QStringLiteral("A"), 900, 900, 1, kBialy);
             addSheet(QStringLiteral("P"), 800, 800, 2, kBialy);
         },
         noMatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so the lists and the two options that cases switch on are
        // reset first; otherwise a stock case would change the source of the sheets for the next
        // one.
        Form1->PartList.Clear();
        Form1->SheetList.Clear();
        MagazynWnd->StockSheets.Clear();
        Form1->Automatyczniepobierajarkuszezmagazynu1->setChecked(false);
        Form1->TnijTylkoOdpady->setChecked(false);
        c.project();
        Messages::clearShown();
        // A sheet dialog that the run opens is cancelled.
        const OnModal<> cancel([](QDialog&) {}, OnModal<>::Every);
        Form1->Rozkroj->trigger();
        // One message only: a run stops at its first failing check and does not report later ones
        // as well.
        ASSERT_EQ(Messages::shown().size(), 1u);
        EXPECT_EQ(Messages::shown()[0].text, c.message);
        EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("UWAGA"));
        EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Warning);
        EXPECT_TRUE(Form1->isEnabled());
        EXPECT_EQ(Form4, nullptr);
        // The run works on its own list of parts, which must be released after a failed check too.
        EXPECT_EQ(Form1->RunPartList, nullptr);
        // Lets events left over from this run be handled before the next case changes the lists.
        QApplication::processEvents();
    }
}

// A project that needs more sheets than it has is cut on what it has; the
// preview tells how many pieces are missing and that sheets may be taken
// from the stock.
TEST_F(CuttingRunTest, TooFewSheetsAreCutAndThePreviewReportsTheRest) {
    // Two parts of 1000 fit along 2800 and two along 2070, so the single sheet takes 4 of the 10
    // pieces and 6 are missing.
    addPart(QStringLiteral("A"), 1000, 1000, 10, kBialy);
    addSheet(QStringLiteral("P"), 2800, 2070, 1, kBialy);
    runWithPreview(
        [](TForm4& preview) {
            ASSERT_EQ(preview.ListView1->count(), 1);
            const arkusz& sheet = Form1->ResultSheets->Sheets[0];
            ASSERT_TRUE(sheet.PlacedParts);
            EXPECT_EQ(sheet.PlacedParts->Count(), 4);
            // isHidden() reads the label's own state, so the result does not depend on whether its
            // parents are visible.
            EXPECT_FALSE(preview.Label25->isHidden());
            EXPECT_EQ(preview.Label25->text(), UserText(292) + QStringLiteral(": 6"));
            EXPECT_FALSE(preview.Label28->isHidden());
            EXPECT_EQ(preview.Label28->text(),
                      QStringLiteral("Należy pobrać z magazynu brakującą ilość arkuszy"));
        },
        false);
    ASSERT_TRUE(previewSeen_);
    EXPECT_TRUE(Messages::shown().empty());
}

// Sheets from the stock: the stock keeps its rows, takes the offcuts and is
// written to the stock table.
TEST_F(CuttingRunTest, StockSheetsAreTakenAndOffcutsStored) {
    ListaArkuszy& stock = MagazynWnd->StockSheets;
    stock.Add(QStringLiteral("Płyta biała"), 2800, 2070, 1, 0, kBialy, true, false);
    stock.Add(QStringLiteral("Płyta dąb"), 2800, 2070, 3, 0, kDab, true, false);
    addPart(QStringLiteral("Bok"), 720, 560, 4, kBialy);
    addPart(QStringLiteral("Front"), 596, 716, 2, kDab);
    Form1->Automatyczniepobierajarkuszezmagazynu1->setChecked(true);
    // Sends the offcuts to the stock, and the next line keeps them out of the project's sheet
    // list.
    Form1->Move_odpady->setChecked(true);
    Form1->Move_odpady1->setChecked(false);
    // Offcuts narrower or shorter than 300 must not reach the stock, which the loop at the end
    // checks row by row.
    Form1->MinOffcutWidth = 300;
    Form1->MinOffcutLength = 300;

    runWithPreview([](TForm4& preview) { EXPECT_EQ(preview.ListView1->count(), 2); }, true);

    // The two original rows plus at least one offcut; the loop below would pass without checking
    // anything if no offcut had been stored.
    ASSERT_GE(stock.Count(), 3);
    // One white and one oak sheet were used: 1 - 1 = 0 and 3 - 1 = 2. The stock keeps the row at
    // 0, where the project's list would drop it.
    EXPECT_EQ(stock.Sheets[0].Quantity, 0);
    EXPECT_EQ(stock.Sheets[1].Quantity, 2);
    for (int i = 2; i < stock.Count(); ++i) {
        EXPECT_TRUE(stock.Sheets[size_t(i)].IsOffcut);
        EXPECT_GE(stock.Sheets[size_t(i)].Width, 300);
        EXPECT_GE(stock.Sheets[size_t(i)].Length, 300);
    }
    EXPECT_EQ(Form1->SheetList.Count(), 0);
    // The table must hold the same number of rows as the list in memory, including the row with
    // quantity 0.
    EXPECT_EQ(StockTableRows(TBazaDanych::StockDatabasePath()).size(), stock.Count());
}

// Offcuts that an accepted run puts into the stock are there when the
// program starts again: the stock table in the data folder keeps them.
TEST_F(CuttingRunTest, OffcutsInTheStockOutliveARestart) {
    addPart(QStringLiteral("Bok"), 720, 560, 2, kBialy);
    addSheet(QStringLiteral("Płyta biała"), 2800, 2070, 1, kBialy);
    // The sheet comes from the project but its offcuts go to the stock, so every stock row
    // expected here is an offcut.
    Form1->Move_odpady1->setChecked(false);
    Form1->Move_odpady->setChecked(true);
    Form1->MinOffcutWidth = 300;
    Form1->MinOffcutLength = 300;
    runWithPreview([](TForm4&) {}, true);

    // Turns the rows into plain text, so the state can still be compared after the restart has
    // replaced the stock window and its list.
    const auto describe = [](const ListaArkuszy& list) {
        QStringList out;
        for (const arkusz& s : list.Sheets)
            out << QStringLiteral("%1 %2x%3 %4 %5")
                       .arg(s.Name)
                       .arg(s.Width)
                       .arg(s.Length)
                       .arg(s.Quantity)
                       .arg(s.IsOffcut);
        return out;
    };
    // Taken before the restart and checked not to be empty, since two empty lists would be equal
    // as well.
    const QStringList stored = describe(MagazynWnd->StockSheets);
    ASSERT_FALSE(stored.isEmpty());
    for (const arkusz& sheet : MagazynWnd->StockSheets.Sheets)
        EXPECT_TRUE(sheet.IsOffcut);
    EXPECT_EQ(StockTableRows(TBazaDanych::StockDatabasePath()).size(), stored.size());

    FinishTarnik();
    StartTarnik();
    // The restarted program has created a new module. TearDown must put that one back, because the
    // pointer remembered in SetUp belongs to the program that has ended.
    startupModule_ = ModuleOpt2DX;
    ASSERT_NE(MagazynWnd, nullptr);
    EXPECT_EQ(describe(MagazynWnd->StockSheets), stored);
}

// With no sheet the run opens the sheet dialog and goes on with what the
// user adds there.
TEST_F(CuttingRunTest, SheetAddedInTheSheetDialogIsCut) {
    addPart(QStringLiteral("Bok"), 720, 560, 2, kBialy);
    // The sheet goes straight into the list that the dialog works on, so it is kept although the
    // dialog is then closed with reject().
    const OnModal<TForm3> user([](TForm3& dialog) {
        dialog.SheetList->Add(QStringLiteral("Płyta biała"), 2800, 2070, 1, 0, kBialy, true, false);
        dialog.reject();
    });
    runWithPreview([](TForm4& preview) { EXPECT_EQ(preview.ListView1->count(), 1); }, false);
    EXPECT_EQ(user.count(), 1);
    // The warning about missing sheets still comes first; the run continues only because the
    // dialog left a sheet behind.
    ASSERT_FALSE(Messages::shown().empty());
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Brak arkuszy do rozkroju !"));
    EXPECT_EQ(Form1->SheetList.Count(), 1);
}

TEST_F(CuttingRunTest, EngineFailureIsReportedAndNothingApplied) {
    auto engine = std::make_unique<TRecordingEngine>();
    // The exception is thrown from within the engine's run, after the checks have passed, so the
    // clean-up of a run already under way is what is tested.
    engine->DuringRun = [] { throw EOptimizationEngineError(QStringLiteral("Brak pamięci silnika")); };
    UseEngine(std::move(engine));
    twoMaterialProject();
    Form1->Rozkroj->trigger();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("Optymalizacja zakończona niepowodzeniem.\nBrak pamięci silnika"));
    // An engine failure is shown as an error, while the failed checks above are warnings.
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
    EXPECT_EQ(Form1->ResultSheets, nullptr);
    EXPECT_EQ(Form1->RunPartList, nullptr);
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 4);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 2);
    EXPECT_TRUE(Form1->isEnabled());
    // isVisibleTo() tells whether the progress bar would show inside the window, so it also works
    // while the window itself is not on the screen.
    EXPECT_FALSE(Form1->PasekPostepu->isVisibleTo(Form1));
}

TEST_F(CuttingRunTest, ZoomOfTheLastPreviewIsTheZoomOfTheNext) {
    twoMaterialProject();
    runWithPreview([](TForm4& preview) { preview.N1251Click(); }, false);
    // The preview is destroyed at the end of each run, so the chosen zoom has to be kept in the
    // main window for the next preview to pick it up.
    EXPECT_EQ(Form1->PreviewZoomIndex, 3);
    runWithPreview([](TForm4& preview) { EXPECT_EQ(preview.Image1->width(), 875); }, false);
}

// The accounting file of an accepted run, where its template asks for it.
class AccountingRunTest : public CuttingRunTest {
protected:
    // Writes the template into the program folder and replaces an earlier one. The file is closed
    // when the function returns, before the run reads it.
    void writeTemplate(const QString& text) {
        QFile file(programFolder() + QStringLiteral("SymfoniaExporter.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Runs F9, asks for the accounting file and answers No to applying.
    void runWithExport() {
        // The export must not depend on applying the result, which is why the question is answered
        // No while the preview itself is accepted.
        runWithPreview(
            [](TForm4& preview) {
                EXPECT_FALSE(preview.CheckBox2->isHidden());
                preview.CheckBox2->setChecked(true);
            },
            true, Messages::mrNo);
    }
};

TEST_F(AccountingRunTest, AnAcceptedRunWritesTheTotalsFileIntoTheTemplatesFolder) {
    const QString folder = scratch(QStringLiteral("symfonia"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The template has three lines: a name that comes back in the file name, the target folder
    // with its closing slash, and a number.
    writeTemplate(QStringLiteral("Zlecenie\n") + folder + QStringLiteral("/\n2\n"));
    twoMaterialProject();
    // The semicolon separates fields in the written file, so inside the customer's name it has to
    // become a space: "Meble;Test" is written as "Meble Test".
    Form1->CustomerName = QStringLiteral("Meble;Test");
    runWithExport();
    ASSERT_TRUE(previewSeen_);
    EXPECT_TRUE(Form1->TotalsValid);

    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].endsWith(QStringLiteral("_Zlecenie.txt")));
    QFile written(folder + u'/' + files[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    // value() gives an empty array for a line that does not exist, so a file that is too short
    // fails the check instead of reading past the end.
    EXPECT_TRUE(lines.value(0).contains(";Meble Test;"));
    EXPECT_TRUE(lines.value(1).startsWith("1.1;ciecie;"));
    // The question whether to apply the result still came.
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Question);
}

TEST_F(AccountingRunTest, ABadTemplateWarnsAndTheRunGoesOn) {
    const QString folder = scratch(QStringLiteral("symfonia"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The third line is a word where a number is needed; the other lines are the same as in the
    // working template.
    writeTemplate(QStringLiteral("Zlecenie\n") + folder + QStringLiteral("/\nzwei\n"));
    twoMaterialProject();
    runWithExport();
    ASSERT_TRUE(previewSeen_);
    EXPECT_FALSE(Form1->TotalsValid);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    // The warning comes before the question, so the export is tried first, and its failure neither
    // stops the run nor suppresses the question.
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Warning);
    EXPECT_EQ(Messages::shown()[1].icon, Messages::Icon::Question);
}
