// The main window's stock commands and what the stock windows reach of the
// main window.
#include "Edit_arkusz.h"
#include "Mainform.h"
#include "stock/Magazyndodatkowy.h"
#include "stock/Magazynform.h"
#include "stock/Moduldanych.h"
#include "stock/Zmagazynformatek.h"

#include "model/Class_tlumaczenie.h"
#include "preview/View_listaf_params.h"
#include "stock/ExtrasHost.h"
#include "stock/StockHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// Looks up Form1 at each call instead of keeping a reference, because the one static host can
// outlive the main window. Without a main window the lists come from the host's own members, the
// switches read as off and the texts are empty, so callers need no null check.
class TMainWindowStockHost : public TStockHost {
public:
    // Hands out the project's real list. A caller that changes it has to call
    // RefreshProjectSheets() afterwards, or the view and the totals stay as they were.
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

    // Edits a copy of the whole list and writes it back only if the dialog was not cancelled, so a
    // cancelled edit leaves list untouched. The result of exec() is not used; the dialog's
    // Cancelled flag decides.
    bool EditSheet(QWidget* owner, ListaArkuszy& list, int editIndex, const QStringList& materials) override {
        auto dialog = std::make_unique<TForm3>(owner);
        Form3 = dialog.get();
        list.CopyTo(*dialog->SheetList);
        dialog->EditIndex = editIndex;
        dialog->Pobierz_button->hide();
        dialog->Aktywny->hide();
        for (const QString& material : materials) {
            // This match ignores case: with "mdf" in the box, "MDF" is not added a second time.
            if (dialog->Typ_arkusza->findText(material, Qt::MatchFixedString) < 0)
                dialog->Typ_arkusza->addItem(material);
        }
        dialog->exec();
        // The dialog is destroyed when this method returns, so the global pointer must not keep
        // pointing to it.
        Form3 = nullptr;
        if (dialog->Cancelled) return false;
        dialog->SheetList->CopyTo(list);
        return true;
    }

    bool EditStockPart(QWidget* owner, ListaFormatek& stock, int editIndex, bool& next) override {
        // Set first, so that the caller reads a defined value even when there is no main window to
        // run the dialog.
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

// The read-only counterpart for the extras window: lists go out as const references and the
// remaining data by value, so nothing in the project can be changed through it.
class TMainWindowExtrasHost : public TExtrasHost {
public:
    const ListaFormatek& ProjectParts() const override { return Form1 ? Form1->PartList : noParts_; }
    std::vector<ExtrasStatistics::TUsedSheetSummary> UsedSheets() const override {
        // Built anew at each call from UsedSheetAreas, which CheckCuttingRun() clears, so it is
        // empty until that list is filled again.
        std::vector<ExtrasStatistics::TUsedSheetSummary> sheets;
        if (Form1)
            for (const TForm1::TUsedSheetArea& sheet : Form1->UsedSheetAreas)
                sheets.push_back({sheet.Material, sheet.Area});
        return sheets;
    }
    const ListaArkuszy& RunSheets() const override { return Form1 ? Form1->RunStatisticsSheets : noSheets_; }
    HtmlList::TOrderTexts OrderTexts() const override {
        return Form1 ? ProjectOrderTexts(*Form1) : HtmlList::TOrderTexts();
    }
    QString LogoPath() const override { return Form8 ? Form8->LogoPath() : QString(); }
    HtmlList::TFooter Footer() const override { return ProjectListFooter(); }

private:
    ListaFormatek noParts_;
    ListaArkuszy noSheets_;
};

} // namespace

TStockHost* MainWindowStockHost() {
    // Created on the first call and kept to the end of the program; the caller must not delete it.
    static TMainWindowStockHost host;
    return &host;
}

TExtrasHost* MainWindowExtrasHost() {
    static TMainWindowExtrasHost host;
    return &host;
}

void TForm1::ConnectStockCommands() {
    // CheckCuttingRun() triggers this action when the stock has no sheets, and triggering a
    // disabled action does nothing.
    MagazynA->setEnabled(true);
    connect(MagazynA, &QAction::triggered, this, &TForm1::MagazynAExecute);
    MagDodatki->setEnabled(true);
    connect(MagDodatki, &QAction::triggered, this, &TForm1::MagDodatkiExecute);
    SpeedButton22->setEnabled(true);
    connect(SpeedButton22, &QToolButton::clicked, this, &TForm1::SpeedButton22Click);
}

void TForm1::MagazynAExecute() {
    if (!MagazynWnd) return;
    MagazynWnd->OpenMode = 1;
    MagazynWnd->DialogSheets = nullptr;
    // The window works on a copy of the project's sheets, and this method does not copy it back.
    SheetList.CopyTo(MagazynWnd->ProjectSheets);
    // Keeps the stock as it was before the window opened. It has to be taken before exec(), since
    // the window works on StockSheets itself.
    MagazynWnd->StockSheets.CopyTo(StockBackup);
    MagazynWnd->exec();
}

void TForm1::MagDodatkiExecute() {
    if (!MagazynDod) return;
    // Read from the table at each opening, before FillStockList() shows it.
    LoadExtrasStockTable(MagazynDod->StockList);
    MagazynDod->ProjectList.Compact();
    MagazynDod->CabinetMode = 0;
    MagazynDod->CabinetList = nullptr;
    MagazynDod->SpeedButton4->setText(UserText(42));
    MagazynDod->FillStockList();
    MagazynDod->FillProjectList();
    MagazynDod->Panel6->setText(UserText(43));
    MagazynDod->exec();
}

void TForm1::SpeedButton22Click() {
    if (!Form16) return;
    Form16->exec();
    // Filled again whatever exec() returned.
    FillPartListView();
}
