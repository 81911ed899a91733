#include "SheetDialogSupport.h"

#include "Edit_arkusz.h"
#include "Mainform.h"
#include "PendingForms.h"

namespace {

bool centimetres = false;

// Appends text unless the list holds it already, letter case ignored.
void addNew(QStringList& list, const QString& text) {
    if (!list.contains(text, Qt::CaseInsensitive)) list.append(text);
}

} // namespace

bool SheetDialogCentimetres() {
    return centimetres;
}

void SetSheetDialogCentimetres(bool value) {
    centimetres = value;
}

QStringList SheetNameDictionary() {
    return Form1 ? Form1->SheetNameDictionary : QStringList();
}

QStringList SheetMaterialChoices() {
    if (!Form1) return {};
    QStringList choices = Form1->MaterialDictionary;
    for (const formatka& part : Form1->PartList.Parts)
        addNew(choices, part.Material);
    if (MagazynWnd) {
        for (const arkusz& sheet : MagazynWnd->StockSheets.Sheets)
            addNew(choices, sheet.Material);
    }
    return choices;
}

int DefaultMaterialIndex() {
    return Form1 ? Form1->LastMaterialIndex : 0;
}

void ClearUsedSheetSummary() {
    if (Form1) Form1->UsedSheetAreas.clear();
}

void ToggleSheetNameEntry(QComboBox&) {}

void ToggleSheetMaterialEntry(QComboBox&) {}

bool SheetStockAvailable() {
    return false;
}

void TakeSheetsFromStock(TForm3&) {}
