/*
 * Reads a chosen .cxl file into the project's parts, then consolidates and lists them; a failed
 * import ends with a message and no refill.
 */
#include "Mainform.h"

#include "Class_tlumaczenie.h"
#include "FileDialog.h"
#include "Modul_bazvn.h"
#include "TextImports.h"

void TForm1::CxlImportAction1Execute() {
    OpenDialog2->Filter = TLUM->Translate(339) + QStringLiteral(" (*.cxl)|*.cxl");
    if (!OpenDialog2->Execute(this)) return;
    if (!BazyVN) return;
    // A false result is reported as a file without parts.
    if (!BazyVN->ImportCutList(OpenDialog2->FileName, PartList)) {
        TextImport::SayFileHoldsNothing(TextImport::NoPartsInFileText, OpenDialog2->FileName, this);
        return;
    }
    PartList.Consolidate(DomyslnieGrupujFormatki1->isChecked(), false, false);
    FillPartListView();
}
