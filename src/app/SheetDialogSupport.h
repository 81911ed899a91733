#pragma once

#include <QStringList>

class QComboBox;
class TForm3;

// What the sheet dialog takes from the rest of the program: the dictionaries
// and material choices, the unit of its size edits, the stock of sheets. Each
// answers sensibly while the window it reads does not exist.

// Whether the size edits show centimetres; the choice outlives the dialog.
bool SheetDialogCentimetres();
void SetSheetDialogCentimetres(bool centimetres);

// The sheet-name dictionary.
QStringList SheetNameDictionary();
// The material dictionary, then the materials of the project's parts, of the
// stock sheets and of the parts stock, each once (letter case ignored).
QStringList SheetMaterialChoices();
// The position of the default material among the choices.
int DefaultMaterialIndex();
// A stored sheet makes the summary of the sheets used by the last run stale.
void ClearUsedSheetSummary();

// Adds the combo's text to its dictionary or removes it (with a question),
// then gives the combo the dictionary's entries again.
void ToggleSheetNameEntry(QComboBox& combo);
void ToggleSheetMaterialEntry(QComboBox& combo);

// Taking sheets from the stock into the dialog's list.
bool SheetStockAvailable();
void TakeSheetsFromStock(TForm3& dialog);
