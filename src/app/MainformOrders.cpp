// The main window's command for the orders of the kitchen product.

#include "Class_tlumaczenie.h"
#include "Lista_zlecen.h"
#include "Magazyndodatkowy.h"
#include "Mainform.h"
#include "OrderImport.h"
#include "SheetDialogSupport.h"
#include "Unit2.h"

#include <QToolButton>

namespace {

constexpr int OrderWindowCaptionText = 39;

} // namespace

void TForm1::ConnectOrderImport() {
    SpeedButton2->setEnabled(true);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
}

void TForm1::SpeedButton2Click() {
    if (!ImpZlec) {
        ImpZlec = new TImpZlec(this);
        ImpZlec->setWindowTitle(UserText(OrderWindowCaptionText));
        ImpZlec->OrderListLock = &OrderListLock;
        ImpZlec->AddOrderToProject = [this](OrderImport::Collected& collected) {
            return AddOrderToProject(collected);
        };
        // The orders are read once per run of the program.
        if (BazyVN) OrderReaderThread = new TwczytajZlecenia(BazyVN, ImpZlec, this);
    } else {
        ImpZlec->ShowOrderCabinets();
    }
    ImpZlec->exec();
    const auto* reader = qobject_cast<TwczytajZlecenia*>(OrderReaderThread);
    if (reader && reader->IsTerminated()) ImpZlec->ShowProgress(false, -1, true);
    PartList.Consolidate(DomyslnieGrupujFormatki1->isChecked(), false, false);
    FillPartListView();
}

bool TForm1::AddOrderToProject(OrderImport::Collected& collected) {
    const OrderImport::ProjectTarget target{&PartList, MagazynDod ? &MagazynDod->ProjectList : nullptr,
                                            DomyslnieGrupujFormatki1->isChecked(), SubstituteMaterials};
    if (!OrderImport::AddToProject(collected, target)) return false;
    ClearUsedSheetSummary();
    FillPartListView();
    return true;
}
