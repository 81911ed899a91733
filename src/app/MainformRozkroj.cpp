// The cutting run of the main window (F9): the checks, the layout through
// the optimisation adapter, the preview and applying an accepted result.

#include "MainWindowPreviewHost.h"
#include "Mainform.h"

#include "Class_tlumaczenie.h"
#include "Logging.h"
#include "Messages.h"
#include "Optimization2dx_module.h"
#include "PendingForms.h"
#include "Rozkroj.h"
#include "SoftAssert.h"
#include "Wizualizacja.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

#include <exception>

namespace {

QString text(int number) {
    return TLUM->Translate(number);
}

void warn(const QString& message) {
    Messages::show({message, text(3), Messages::Icon::Warning, Messages::Ok});
}

QString noSheetMessage() {
    return text(14) + QStringLiteral(".\n") + text(15) + QStringLiteral(" !");
}

// The stock list the run takes sheets from and puts offcuts into: the stock
// window's list; null while there is no stock window.
ListaArkuszy* stockSheets() {
    return MagazynWnd ? &MagazynWnd->StockSheets : nullptr;
}

// Whatever way the run ends, the main window is usable again, the working
// lists of the run are gone and no preview is left behind.
class TRunScope {
public:
    explicit TRunScope(TForm1& form) : form_(form) { form_.setEnabled(false); }
    ~TRunScope() {
        form_.RunPartList.reset();
        delete Form4;
        Form4 = nullptr;
        form_.setEnabled(true);
    }
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

private:
    TForm1& form_;
};

} // namespace

void TForm1::ConnectCuttingRun() {
    Rozkroj->setEnabled(true);
    connect(Rozkroj, &QAction::triggered, this, &TForm1::RozkrojExecute);
}

void TForm1::RozkrojExecute() {
    OutputDebugString("Starting RozkrojExecute");
    FillPartListView();
    const TRunScope scope(*this);
    TN_ASSERT(ModuleOpt2DX, return );

    const bool testSwitch = Uruchomproceduretestujaca1->isChecked();
    const bool fromStock = Automatyczniepobierajarkuszezmagazynu1->isChecked();
    const auto sheetsAvailable = [&] {
        const ListaArkuszy* stock = stockSheets();
        return fromStock ? stock && stock->TotalPieces() >= 1 : SheetList.TotalPieces() >= 1;
    };

    // Every piece counts in the part area, as every sheet does in the sheet
    // area: a project whose pieces cannot fit is stopped here.
    const double partArea = PartList.ActiveAreaTotal();
    const double sheetArea = SheetList.ActiveArea();
    OutputDebugString("Po obliczaniu Pol");
    const bool tooSmall =
        !testSwitch && sheetArea - partArea < 0 && SheetList.TotalPieces() > 0 && !fromStock;
    if (!testSwitch && (PartList.TotalPieces() <= 0 || tooSmall)) {
        warn(text(tooSmall ? 20 : 21) + QStringLiteral(" !"));
        return;
    }
    if (!sheetsAvailable()) {
        warn(text(13) + QStringLiteral(" !"));
        // The stock window (its action, enabled once the stock window
        // exists) or the add-sheet command; the user may add sheets there.
        if (fromStock)
            MagazynA->trigger();
        else
            Dodawanie_arkuszaClick();
    }
    UsedSheetAreas.clear();
    ResultSheets.reset();
    if (!sheetsAvailable()) return;

    TCuttingRunOptions options;
    options.TestSwitch = testSwitch;
    options.SheetsFromStock = fromStock;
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

    ResultSheets = std::make_unique<ListaArkuszy>();
    RunPartList = std::make_unique<ListaFormatek>();
    ListaArkuszy& source = fromStock ? *stockSheets() : SheetList;
    bool laidOut = false;
    try {
        laidOut =
            LayOutParts(PartList, source, options, *ModuleOpt2DX, PasekPostepu, *ResultSheets, *RunPartList);
    } catch (const std::exception& error) {
        // A failed engine run leaves nothing to show and nothing to apply.
        ResultSheets.reset();
        PasekPostepu->setVisible(false);
        Messages::show({text(14) + QStringLiteral(".\n") + QString::fromUtf8(error.what()), text(3),
                        Messages::Icon::Error, Messages::Ok});
        return;
    }
    RunPartList.reset();
    if (!laidOut) {
        ResultSheets.reset();
        PasekPostepu->setVisible(false);
        warn(noSheetMessage());
        return;
    }

    RunStatisticsSheets = ListaArkuszy();
    ResultSheets->SelectByMaterial(RunStatisticsSheets, nullptr);

    TMainWindowPreviewHost host(*this);
    Form4 = new TForm4(&host, this);
    NumberPlacedParts(*ResultSheets, Form4->SortujNumerowanieWierszami);
    OutputDebugString("Po utworzeniu PodgladRozkrojuForm RozkrojExecute");
    if (ShowOptimisationResult(host) <= 0) return;
    Form4->ApplyZoomIndex(PreviewZoomIndex);

    const int modal = Form4->exec();
    int accepted = 0;
    if (modal == QDialog::Accepted) {
        if (ResultSheets) {
            for (const arkusz& sheet : ResultSheets->Sheets)
                accepted += sheet.Used ? 1 : 0;
        }
        if (AccountingTotalsSeam) AccountingTotalsSeam();
        if (Form4->AccountingExportChecked() && AccountingExportSeam) AccountingExportSeam();
    }
    // Not accepted: the result stays in the window until the next run.
    if (modal != QDialog::Accepted || accepted == 0) return;

    const bool takeParts = Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked();
    const bool takeSheets = Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isChecked();
    const bool offcutsToStock = Move_odpady->isChecked();
    const bool offcutsToProject = Move_odpady1->isChecked();
    if ((takeParts || takeSheets || offcutsToStock || offcutsToProject) &&
        Messages::show({text(19) + QStringLiteral(" ?"), text(3), Messages::Icon::Question,
                        Messages::YesNo}) == Messages::mrYes) {
        const bool stockSource = Automatyczniepobierajarkuszezmagazynu1->isChecked();
        ListaArkuszy* stock = stockSheets();
        bool stockChanged = false;
        if (takeParts) {
            TakeUsedPartsOff(*ResultSheets, PartList);
            FillPartListView();
        }
        if (takeSheets) {
            if (!stockSource) {
                TakeUsedSheetsOff(*ResultSheets, SheetList, false);
                FillSheetListView();
            } else if (stock) {
                TakeUsedSheetsOff(*ResultSheets, *stock, true);
                stockChanged = true;
            }
        }
        const ListaArkuszy offcuts = CollectOffcuts(
            *ResultSheets, float(GetKerf()), GetBorderThickness(), GetBorderInitialCut(),
            EditInteger(Amargin_l), EditInteger(Amargin_p), EditInteger(Amargin_g), EditInteger(Amargin_d));
        if (offcutsToStock && stock) {
            MoveOffcutsInto(offcuts, *stock, MinOffcutWidth, MinOffcutLength);
            stockChanged = true;
        }
        if (offcutsToProject) {
            MoveOffcutsInto(offcuts, SheetList, MinOffcutWidth, MinOffcutLength);
            FillSheetListView();
        }
        if (stockChanged && stock) SaveSheetStockTable(*stock);
    }
    OutputDebugString("Po zaladowaniu optymalizacji do PodgladRozkrojuForm RozkrojExecute");
    ResultSheets.reset();
}
