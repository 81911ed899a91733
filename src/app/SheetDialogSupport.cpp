/*
 * Stands between the sheet dialog and the windows that own its data, so that the dialog need not
 * know them. Reads and changes go straight to the main window, the stock windows or the part
 * dialog's host; nothing is stored here. Where a window pointer is tested and found null, the
 * function returns an empty or zero answer or does nothing.
 */
#include "SheetDialogSupport.h"

#include "Edit_arkusz.h"
#include "Edit_format.h"
#include "Mainform.h"
#include "Slowniki.h"
#include "stock/Magazynform.h"
#include "stock/Zmagazynformatek.h"

#include "Class_tlumaczenie.h"
#include "Messages.h"

namespace {

// Appends text unless the list holds it already, letter case ignored.
void addNew(QStringList& list, const QString& text) {
    if (!list.contains(text, Qt::CaseInsensitive)) list.append(text);
}

} // namespace

// The part dialog and the sheet dialog share one unit choice.
bool SheetDialogCentimetres() {
    return PartDialogHost()->CentimetreFlag();
}

// CentimetreFlag returns a reference, so the assignment changes the host's own flag.
void SetSheetDialogCentimetres(bool value) {
    PartDialogHost()->CentimetreFlag() = value;
}

QStringList SheetNameDictionary() {
    return Form1 ? Form1->SheetNameDictionary : QStringList();
}

QStringList SheetMaterialChoices() {
    if (!Form1) return {};
    // A copy is extended here, so project and stock materials never enter the dictionary itself.
    // With the dictionary "A", "B" and parts of "b" and "C", the list becomes "A", "B", "C".
    QStringList choices = Form1->MaterialDictionary;
    for (const formatka& part : Form1->PartList.Parts)
        addNew(choices, part.Material);
    if (MagazynWnd) {
        for (const arkusz& sheet : MagazynWnd->StockSheets.Sheets)
            addNew(choices, sheet.Material);
    }
    if (Form16) Form16->FillMaterialCombo(choices);
    return choices;
}

int DefaultMaterialIndex() {
    return Form1 ? Form1->LastMaterialIndex : 0;
}

void ClearUsedSheetSummary() {
    if (Form1) Form1->UsedSheetAreas.clear();
}

void ToggleSheetNameEntry(QComboBox& combo) {
    if (!Form1) return;
    ToggleDictionaryEntry(&combo, Form1->SheetNameDictionary, false);
    SetComboItems(&combo, Form1->SheetNameDictionary);
}

void ToggleSheetMaterialEntry(QComboBox& combo) {
    if (!Form1) return;
    ToggleDictionaryEntry(&combo, Form1->MaterialDictionary, false);
    SetComboItems(&combo, Form1->MaterialDictionary);
}

bool SheetStockAvailable() {
    return MagazynWnd != nullptr;
}

void TakeSheetsFromStock(TForm3& dialog) {
    if (!MagazynWnd) return;
    if (MagazynWnd->StockSheets.Count() == 0) {
        Messages::show({TLUM->Translate(163) + QStringLiteral(" !"), TLUM->Translate(3),
                        Messages::Icon::Warning, Messages::Ok},
                       &dialog);
        return;
    }
    // The mode and the target list must be set before exec, which blocks until the stock window
    // closes. The backup is also taken first, so it holds the stock as it was before sheets were
    // taken.
    MagazynWnd->OpenMode = 2;
    MagazynWnd->DialogSheets = dialog.SheetList.get();
    if (Form1) MagazynWnd->StockSheets.CopyTo(Form1->StockBackup);
    MagazynWnd->exec();
    // The pointer borrows a list that the sheet dialog owns, so it is cleared before that dialog
    // can go away.
    MagazynWnd->DialogSheets = nullptr;
    MagazynWnd->Panel1->setVisible(true);
    dialog.reject();
}
