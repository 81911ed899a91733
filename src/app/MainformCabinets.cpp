// The main window's commands of the cabinet base window: bringing one
// cabinet of the current base into the project, and editing the cabinets'
// descriptions.

#include "Bazaview.h"
#include "Class_tlumaczenie.h"
#include "Mainform.h"
#include "Modul_bazvn.h"

#include <QAction>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

void TForm1::ConnectCabinetBaseCommands() {
    SpeedButton7->setEnabled(true);
    Edytujparametryszafek1->setEnabled(true);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(Edytujparametryszafek1, &QAction::triggered, this, &TForm1::Edytujparametryszafek1Click);
}

void TForm1::SpeedButton7Click() {
    if (!BaseView || !BazyVN) return;
    BaseView->ListAllCabinets();
    BaseView->ToolBar3->setVisible(true);
    BaseView->Panel11->setVisible(true);
    BaseView->ToolBar2->setVisible(true);
    BaseView->setWindowTitle(UserText(38));
    BaseView->exec();
    PartList.Consolidate(DomyslnieGrupujFormatki1->isChecked(), false, false);
    FillPartListView();
}

void TForm1::Edytujparametryszafek1Click() {
    if (!BaseView) return;
    BaseView->ShowCabinet(Edytujparametryszafek1, QString());
    BaseView->exec();
}
