// The main window's stock commands and what the stock windows reach of the
// main window.
#include "Edit_arkusz.h"
#include "Mainform.h"
#include "PendingForms.h"

#include "stock/StockHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

class TMainWindowStockHost : public TStockHost {
public:
    ListaArkuszy& ProjectSheetList() override { return Form1 ? Form1->SheetList : ownSheets_; }
    void RefreshProjectSheets() override {
        if (!Form1) return;
        Form1->TotalsValid = false;
        Form1->FillSheetListView();
    }
    ListaFormatek& ProjectPartList() override { return Form1 ? Form1->PartList : ownParts_; }
    void RefreshProjectParts() override {
        if (!Form1) return;
        Form1->TotalsValid = false;
        Form1->FillPartListView();
    }
    bool SheetsFromStock() const override {
        return Form1 && Form1->Automatyczniepobierajarkuszezmagazynu1->isChecked();
    }
    bool GroupParts() const override { return Form1 && Form1->DomyslnieGrupujFormatki1->isChecked(); }
    QString OrderDescription() const override { return Form1 ? Form1->OrderDescription : QString(); }

    bool EditSheet(QWidget* owner, ListaArkuszy& list, int editIndex, const QStringList& materials) override {
        auto dialog = std::make_unique<TForm3>(owner);
        Form3 = dialog.get();
        list.CopyTo(*dialog->SheetList);
        dialog->EditIndex = editIndex;
        dialog->Pobierz_button->hide();
        dialog->Aktywny->hide();
        for (const QString& material : materials) {
            if (dialog->Typ_arkusza->findText(material, Qt::MatchFixedString) < 0)
                dialog->Typ_arkusza->addItem(material);
        }
        dialog->exec();
        Form3 = nullptr;
        if (dialog->Cancelled) return false;
        dialog->SheetList->CopyTo(list);
        return true;
    }

    bool EditStockPart(QWidget* owner, ListaFormatek& stock, int editIndex, bool& next) override {
        next = false;
        return Form1 && Form1->EditStockPartDialog(owner, stock, editIndex, next);
    }

    void ForgetLastStockPart() override {
        if (Form1) Form1->StockPartRemembered = false;
    }

private:
    ListaArkuszy ownSheets_;
    ListaFormatek ownParts_;
};

} // namespace

TStockHost* MainWindowStockHost() {
    static TMainWindowStockHost host;
    return &host;
}

void TForm1::ConnectStockCommands() {
    MagazynA->setEnabled(true);
    connect(MagazynA, &QAction::triggered, this, &TForm1::MagazynAExecute);
    SpeedButton22->setEnabled(true);
    connect(SpeedButton22, &QToolButton::clicked, this, &TForm1::SpeedButton22Click);
}

void TForm1::MagazynAExecute() {
    if (!MagazynWnd) return;
    MagazynWnd->OpenMode = 1;
    MagazynWnd->DialogSheets = nullptr;
    SheetList.CopyTo(MagazynWnd->ProjectSheets);
    MagazynWnd->StockSheets.CopyTo(StockBackup);
    MagazynWnd->exec();
}

void TForm1::SpeedButton22Click() {
    if (!Form16) return;
    Form16->exec();
    FillPartListView();
}
