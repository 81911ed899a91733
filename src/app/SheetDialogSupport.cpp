#include "SheetDialogSupport.h"

#include "Edit_arkusz.h"

namespace {
bool centimetres = false;
} // namespace

bool SheetDialogCentimetres() {
    return centimetres;
}

void SetSheetDialogCentimetres(bool value) {
    centimetres = value;
}

QStringList SheetNameDictionary() {
    return {};
}

QStringList SheetMaterialChoices() {
    return {};
}

int DefaultMaterialIndex() {
    return 0;
}

void ClearUsedSheetSummary() {}

void ToggleSheetNameEntry(QComboBox&) {}

void ToggleSheetMaterialEntry(QComboBox&) {}

bool SheetStockAvailable() {
    return false;
}

void TakeSheetsFromStock(TForm3&) {}
