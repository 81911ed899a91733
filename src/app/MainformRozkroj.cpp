// The cutting run of the main window (F9): the checks, the layout through
// the optimisation adapter, the preview and applying an accepted result.

#include "MainWindowPreviewHost.h"
#include "Mainform.h"

#include "Class_tlumaczenie.h"
#include "Logging.h"
#include "Messages.h"
#include "Optimization2dx_module.h"
#include "Rozkroj.h"
#include "SawProgramExport.h"
#include "SoftAssert.h"
#include "Wizualizacja.h"
#include "stock/Magazynform.h"
#include "stock/Moduldanych.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

#include <exception>

namespace {

void warn(const QString& message) {
    Messages::show({message, UserText(3), Messages::Icon::Warning, Messages::Ok});
}

QString noSheetMessage() {
    return UserText(14) + QStringLiteral(".\n") + UserText(15) + QStringLiteral(" !");
}

// The stock list the run takes sheets from and puts offcuts into: the stock
// window's list; null while there is no stock window.
ListaArkuszy* stockSheets() {
    // The pointer leads into the stock window itself, so a caller works on the real stock and not
    // on a copy, and it holds only as long as that window exists.
    return MagazynWnd ? &MagazynWnd->StockSheets : nullptr;
}

// Whatever way the run ends, the main window is usable again, the working
// lists of the run are gone and no preview is left behind.
class TRunScope {
public:
    // A disabled window takes no mouse or keyboard input, so the lists the run works on cannot be
    // edited in it meanwhile.
    explicit TRunScope(TForm1& form) : form_(form) { form_.setEnabled(false); }
    // Deleting a null Form4 does nothing, so this also suits a run that ends before the preview is
    // made. ResultSheets is left alone here, because a result that was not accepted has to outlive
    // the run.
    ~TRunScope() {
        form_.RunPartList.reset();
        delete Form4;
        Form4 = nullptr;
        form_.setEnabled(true);
    }
    // A copy's destructor would delete the preview and enable the window while the run is still
    // going on.
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

private:
    TForm1& form_;
};

} // namespace

void TForm1::ConnectCuttingRun() {
    Rozkroj->setEnabled(true);
    connect(Rozkroj, &QAction::triggered, this, &TForm1::RozkrojExecute);
    connect(CutterImportBtn, &QToolButton::clicked, this, &TForm1::CutterImportBtnClick);
}

void TForm1::CutterImportBtnClick() {
    if (CutterImportDlg->Execute(this)) SawProgramExport::ImportCutterPlan(CutterImportDlg->FileName, this);
}

// The steps build on each other: the check clears the old result, the layout fills ResultSheets,
// the preview asks the user, and only an accepted result is applied. What is left afterwards
// depends on the ending: a failed layout, or one that returns false, leaves ResultSheets null, a
// preview that is not accepted leaves it filled, and an accepted one is applied and then dropped.
void TForm1::RozkrojExecute() {
    OutputDebugString("Starting RozkrojExecute");
    FillPartListView();
    // Needs a name: an unnamed object would be destroyed at the end of this statement and enable
    // the window before the run has begun.
    const TRunScope scope(*this);
    TN_ASSERT(ModuleOpt2DX, return );
    if (!CheckCuttingRun()) return;

    const TCuttingRunOptions options = CuttingRunOptions();
    ResultSheets = std::make_unique<ListaArkuszy>();
    RunPartList = std::make_unique<ListaFormatek>();
    // A reference to the real stock or project list, not a copy of it.
    ListaArkuszy& source = options.SheetsFromStock ? *stockSheets() : SheetList;
    ModuleOpt2DX->ProgressBar = PasekPostepu;
    const TRunProgress progress = [this](int steps, int done) {
        PasekPostepu->setRange(0, steps);
        PasekPostepu->setValue(done);
        PasekPostepu->setVisible(true);
    };
    bool laidOut = false;
    try {
        // A false result and an exception are told apart: false ends in the warning of
        // noSheetMessage(), an exception in an error box with its own text.
        laidOut =
            LayOutParts(PartList, source, options, *ModuleOpt2DX, progress, *ResultSheets, *RunPartList);
    } catch (const std::exception& error) {
        // A failed engine run leaves nothing to show and nothing to apply.
        ResultSheets.reset();
        PasekPostepu->setVisible(false);
        Messages::show({UserText(14) + QStringLiteral(".\n") + QString::fromUtf8(error.what()), UserText(3),
                        Messages::Icon::Error, Messages::Ok});
        return;
    }
    // Only the layout needs this list, so it goes before the preview opens. On the exception path
    // the scope's destructor drops it.
    RunPartList.reset();
    if (!laidOut) {
        ResultSheets.reset();
        PasekPostepu->setVisible(false);
        warn(noSheetMessage());
        return;
    }

    // A list of its own, emptied first so that sheets of an earlier run do not add up. It outlives
    // ResultSheets and is what the extras host returns from RunSheets().
    RunStatisticsSheets = ListaArkuszy();
    ResultSheets->SelectByMaterial(RunStatisticsSheets, nullptr);
    // Not accepted: the result stays in the window until the next run.
    if (!ShowCuttingResult()) return;
    // The result is dropped after this call even when the user declines the changes in it.
    ApplyCuttingResult();
    OutputDebugString("Po zaladowaniu optymalizacji do PodgladRozkrojuForm RozkrojExecute");
    ResultSheets.reset();
}

// Missing parts, or parts that exceed the sheets, end the run at once and leave the earlier result
// standing. Missing sheets only warn and give the user a chance to add some, after which the same
// run may go on.
bool TForm1::CheckCuttingRun() {
    const bool testSwitch = Uruchomproceduretestujaca1->isChecked();
    const bool fromStock = Automatyczniepobierajarkuszezmagazynu1->isChecked();
    const TRunBlock block = CheckRun(PartList, SheetList, stockSheets(), testSwitch, fromStock);
    OutputDebugString("Po obliczaniu Pol");
    if (block == TRunBlock::NoParts || block == TRunBlock::PartsExceedSheets) {
        warn(RunBlockMessage(block));
        return false;
    }
    if (block == TRunBlock::NoSheets) {
        warn(RunBlockMessage(block));
        // The stock window (its action, enabled once the stock window
        // exists) or the add-sheet command; the user may add sheets there.
        if (fromStock)
            MagazynA->trigger();
        else
            Dodawanie_arkuszaClick();
    }
    // Reached also after the missing-sheets warning, so the earlier result is gone from here on
    // even if the run is then refused.
    UsedSheetAreas.clear();
    ResultSheets.reset();
    // Asks the lists again instead of using block, which is out of date once the window opened
    // above has added sheets.
    return RunHasSheets(SheetList, stockSheets(), fromStock);
}

// Gathers the switches and numbers in one plain structure, so that the layout does not read the
// window's controls for them. The test part values are copied whether or not TestSwitch is on.
TCuttingRunOptions TForm1::CuttingRunOptions() const {
    TCuttingRunOptions options;
    options.TestSwitch = Uruchomproceduretestujaca1->isChecked();
    options.SheetsFromStock = Automatyczniepobierajarkuszezmagazynu1->isChecked();
    options.OnlyOffcuts = TnijTylkoOdpady->isChecked();
    options.OnlyFactorySheets = TnijTylkoFabryczne->isChecked();
    options.PreferOffcuts = PreferujOdpady->isChecked();
    options.MaterialControl = kontr_mat1->isChecked();
    options.SortBySize = sort_a->isChecked();
    options.DeepOptimisation = Pogbionaoptymalizacja1->isChecked();
    options.Kerf = float(GetKerf());
    options.EdgeBandThickness = GetBorderThickness();
    options.InitialMilling = GetBorderInitialCut();
    options.TestPartCount = TestPartCount;
    options.TestPartWidth = TestPartWidth;
    options.TestPartLength = TestPartLength;
    options.ProjectCuttingMode = SheetList.CuttingMode;
    return options;
}

bool TForm1::ShowCuttingResult() {
    TMainWindowPreviewHost host(*this);
    Form4 = new TForm4(&host, this);
    // The numbering depends on a setting of the preview form, so the form has to exist before the
    // parts are numbered.
    NumberPlacedParts(*ResultSheets, Form4->SortujNumerowanieWierszami);
    OutputDebugString("Po utworzeniu PodgladRozkrojuForm RozkrojExecute");
    // Zero or less counts as not accepted, and the preview is then not opened as a dialog.
    if (ShowOptimisationResult(host) <= 0) return false;
    Form4->ApplyZoomIndex(PreviewZoomIndex);

    if (Form4->exec() != QDialog::Accepted) return false;
    // Accepting the dialog is not enough: with 0 accepted sheets the method returns false, so
    // nothing is applied and the result stays.
    const int accepted = ResultSheets ? AcceptedSheetCount(*ResultSheets) : 0;
    // A template that cannot be read has been reported; the run goes on
    // without the accounting file.
    if (ExportAccountingTotals() && Form4->AccountingExportChecked()) ExportdoSymfonii1Click();
    return accepted > 0;
}

void TForm1::ApplyCuttingResult() {
    TApplyOptions options;
    options.TakeParts = Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked();
    options.TakeSheets = Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isChecked();
    options.OffcutsToStock = Move_odpady->isChecked();
    options.OffcutsToProject = Move_odpady1->isChecked();
    options.SheetsFromStock = Automatyczniepobierajarkuszezmagazynu1->isChecked();
    options.Kerf = float(GetKerf());
    options.EdgeBandThickness = GetBorderThickness();
    options.InitialMilling = GetBorderInitialCut();
    options.MarginL = EditInteger(Amargin_l);
    options.MarginP = EditInteger(Amargin_p);
    options.MarginG = EditInteger(Amargin_g);
    options.MarginD = EditInteger(Amargin_d);
    options.MinOffcutWidth = MinOffcutWidth;
    options.MinOffcutLength = MinOffcutLength;
    // With no change selected there is nothing to ask. An answer other than yes leaves the project
    // and the stock as they were.
    if (!options.AnyChange() ||
        Messages::show({UserText(19) + QStringLiteral(" ?"), UserText(3), Messages::Icon::Question,
                        Messages::YesNo, Messages::No}) != Messages::mrYes)
        return;

    ListaArkuszy* stock = stockSheets();
    // stock is null while there is no stock window. The returned flags tell which lists changed,
    // so only those views are filled again, and the stock table is saved only after a change to
    // the stock.
    const TAppliedChanges changes = ApplyAcceptedResult(*ResultSheets, options, PartList, SheetList, stock);
    if (changes.ProjectParts) FillPartListView();
    if (changes.ProjectSheets) FillSheetListView();
    if (changes.Stock && stock) SaveSheetStockTable(*stock);
}
