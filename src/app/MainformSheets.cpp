// The main window's commands on the project's sheets. Each runs the sheet
// dialog on a copy of the whole sheet list and takes the copy back.
#include "Edit_arkusz.h"
#include "Filtr_f.h"
#include "Mainform.h"

#include "model/Class_tlumaczenie.h"
#include "platform/Messages.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// The data words of the selected rows of a list view, in row order.
std::vector<int> selectedDataWords(const QTreeWidget* view) {
    std::vector<int> words;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = view->topLevelItem(i);
        if (row->isSelected()) words.push_back(row->data(0, ListViewRole::Data).toInt());
    }
    return words;
}

// Shows the sheet dialog on a copy of list and takes the copy back, whatever
// the dialog's result: identical sheets are merged first, so even a cancelled
// dialog leaves them merged.
void runSheetDialog(TForm1& form, const std::function<void(TForm3&)>& preset) {
    auto dialog = std::make_unique<TForm3>(&form);
    Form3 = dialog.get();
    form.SheetList.CopyTo(*dialog->SheetList);
    preset(*dialog);
    dialog->exec();
    dialog->SheetList->RemoveZeroRows(false, true, true);
    dialog->SheetList->CopyTo(form.SheetList);
    form.TotalsValid = false;
    form.FillSheetListView();
}

} // namespace

void TForm1::ConnectSheetCommands() {
    Dodawanie_arkusza->setEnabled(true);
    SpeedButton5->setEnabled(true);
    connect(Dodawanie_arkusza, &QToolButton::clicked, this, &TForm1::Dodawanie_arkuszaClick);
    connect(Edycja_arkusza, &QToolButton::clicked, this, &TForm1::Edycja_arkuszaClick);
    connect(SpeedButton15, &QToolButton::clicked, this, &TForm1::SpeedButton15Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
}

void TForm1::Dodawanie_arkuszaClick() {
    runSheetDialog(*this, [this](TForm3& dialog) {
        dialog.EditIndex = -1;
        if (Wzdu1->isChecked()) dialog.SpeedButton3->click();
        if (Wszerz1->isChecked()) dialog.SpeedButton2->click();
        if (Brak1->isChecked()) dialog.SpeedButton1->click();
    });
}

void TForm1::Edycja_arkuszaClick() {
    const std::vector<int> selected = selectedDataWords(ListaA);
    if (selected.empty()) return;
    runSheetDialog(*this, [&selected](TForm3& dialog) {
        dialog.EditIndex = selected.front();
        dialog.Pobierz_button->hide();
    });
}

void TForm1::SpeedButton15Click() {
    const int answer = Messages::show(
        {TLUM->Translate(488), TLUM->Translate(503), Messages::Icon::Question, Messages::YesNo}, this);
    if (answer != Messages::mrYes) return;
    const std::vector<int> selected = selectedDataWords(ListaA);
    if (selected.empty()) return;
    // Rows stand in ascending index order, so every removal moves the later
    // sheets down by one; the count of removed sheets makes up for it.
    int removed = 0;
    for (int word : selected) {
        if (word - removed >= 0 && SheetList.Remove(static_cast<uint32_t>(word - removed), true)) ++removed;
    }
    FillSheetListView();
}

void TForm1::SpeedButton5Click() {
    auto dialog = std::make_unique<TForm5>(this);
    Form5 = dialog.get();
    dialog->FilterTarget = QStringLiteral("Arkusz");
    dialog->SheetList = &SheetList;
    dialog->FillSheetListView = [this] { FillSheetListView(); };
    // One line per material, checked as its first sheet is active.
    for (const arkusz& sheet : SheetList.Sheets)
        dialog->AddMaterialLine(sheet.Material, sheet.Active != 0);
    if (SheetList.Count() > 0) dialog->exec();
    Form5 = nullptr;
}
