// The main window's command for the orders of the kitchen product.

#include "MainformOrders.h"

#include "Bazaview.h"
#include "Class_tlumaczenie.h"
#include "Lista_zlecen.h"
#include "Magazyndodatkowy.h"
#include "Mainform.h"
#include "OrderImport.h"
#include "SheetDialogSupport.h"
#include "Unit2.h"
#include "Vndbconfform1.h"

#include <QToolButton>

namespace {

constexpr int OrderWindowCaptionText = 39;

// Adds what an order brought once the substitution is confirmed; false when
// the user cancels it.
bool addOrderToProject(TForm1& form, OrderImport::Collected& collected) {
    const OrderImport::ProjectTarget target{&form.PartList, MagazynDod ? &MagazynDod->ProjectList : nullptr,
                                            form.DomyslnieGrupujFormatki1->isChecked(),
                                            form.SubstituteMaterials};
    if (!OrderImport::AddToProject(collected, target)) return false;
    ClearUsedSheetSummary();
    form.FillPartListView();
    return true;
}

bool openCabinet(const QString& name) {
    if (!BaseView || !BaseView->ShowCabinet(nullptr, name)) return false;
    BaseView->exec();
    return true;
}

// The refresh waits for the reader, which owns the order list while it runs.
void startReader(TForm1& form) {
    auto* reader = new TwczytajZlecenia(BazyVN, ImpZlec, &form);
    form.OrderReaderThread = reader;
    ImpZlec->SetReaderRunning(true);
    QObject::connect(reader, &QThread::finished, ImpZlec, [] { ImpZlec->SetReaderRunning(false); });
    // It may have ended before the connection was made.
    if (reader->isFinished()) ImpZlec->SetReaderRunning(false);
}

void showOrders(TForm1& form) {
    if (!ImpZlec) {
        ImpZlec = new TImpZlec(&form);
        ImpZlec->setWindowTitle(UserText(OrderWindowCaptionText));
        ImpZlec->OrderListLock = &form.OrderListLock;
        ImpZlec->AddOrderToProject = [&form](OrderImport::Collected& collected) {
            return addOrderToProject(form, collected);
        };
        ImpZlec->OpenCabinet = openCabinet;
        ImpZlec->LastRefresh = QDateTime::currentDateTime();
        // Sources that a change of the base folders brings are read into the
        // list already shown; a new user base shows at once.
        if (Form13) {
            Form13->BasesRescanned = [](const QStringList& before) {
                if (ImpZlec && BazyVN)
                    ImpZlec->ReadNewOrderSources(TImpZlec::NewOrderFiles(before, BazyVN->OrderSources));
            };
            Form13->UserBaseChanged = [](const QString& folder) {
                if (ImpZlec) ImpZlec->SetUserCabinetFolder(folder);
            };
        }
        // The orders are read once per run of the program.
        if (BazyVN) startReader(form);
    } else {
        ImpZlec->ShowOrderCabinets();
    }
    ImpZlec->exec();
    const auto* reader = qobject_cast<TwczytajZlecenia*>(form.OrderReaderThread);
    if (reader && reader->IsTerminated()) ImpZlec->ShowProgress(false, -1, true);
    form.PartList.Consolidate(form.DomyslnieGrupujFormatki1->isChecked(), false, false);
    form.FillPartListView();
}

} // namespace

void ConnectOrderImport(TForm1& form) {
    form.SpeedButton2->setEnabled(true);
    QObject::connect(form.SpeedButton2, &QToolButton::clicked, &form, [&form] { showOrders(form); });
}
