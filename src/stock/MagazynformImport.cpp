// The stock window's Excel import of sheets.

#include "FileDialog.h"
#include "Magazynform.h"
#include "imports/TextImports.h"
#include "imports/Xlsimportform1_unit2.h"

void TMagazynWnd::SpeedButton3Click() {
    static TFileDialog dialog(TFileDialog::Kind::Open, FileDialogFolder::Workbooks);
    dialog.Filter = TXLSImportForm2::WorkbookFilter;
    if (!dialog.Execute(this)) return;
    // The global pointer holds the form only for the length of this call. The dialog is shown only
    // when the workbook loaded, and a failed load or a cancel still reaches the delete at the end.
    XLSImportForm2 = new TXLSImportForm2(this);
    const bool accepted =
        XLSImportForm2->LoadWorkbook(dialog.FileName) && XLSImportForm2->exec() == QDialog::Accepted;
    // The stock is replaced by something, never by nothing.
    if (accepted && !XLSImportForm2->SheetsRead)
        TextImport::SayFileHoldsNothing(TextImport::NoSheetsInFileText, dialog.FileName, this);
    if (accepted && XLSImportForm2->SheetsRead) {
        if (!XLSImportForm2->Append) StockSheets.Clear();
        for (const auto& sheet : XLSImportForm2->ImportedSheets) {
            // Every imported sheet goes in with grain 0, the value that GrainOf also gives for a
            // stored text it does not know.
            StockSheets.Add(sheet->Name, sheet->Width, sheet->Length, sheet->Quantity, 0, sheet->Material,
                            true, sheet->IsOffcut != 0);
            Changed = true;
        }
        StockSheets.RemoveZeroRows(false, true, true);
        RefillStockList();
    }
    delete XLSImportForm2;
    XLSImportForm2 = nullptr;
}
