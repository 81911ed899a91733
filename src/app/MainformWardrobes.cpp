// The main window's command for the built-in wardrobes.

#include "MainformWardrobes.h"

#include "Importszaf_form.h"
#include "Mainform.h"
#include "Modul_bazvn.h"
#include "Unit3.h"

#include <QPointer>
#include <QToolButton>

namespace {

// The wardrobe import adds through the main window's text imports.
void connectWardrobeImports(TForm1& form) {
    // The callbacks are stored in objects that may outlive the main window. The guarded pointer
    // turns null when the window is destroyed, where a plain reference would dangle.
    const QPointer<TForm1> guard(&form);
    BazyVN->ImportWardrobeParts = [guard](const QString& partsFile) {
        if (!guard) return false;
        // Starts as imported, so only an import that reports a cancel returns false to the caller.
        TextImport::Outcome outcome = TextImport::Outcome::Imported;
        guard->ImportPartTextFile(partsFile, true, false, &outcome);
        return outcome != TextImport::Outcome::Cancelled;
    };
    BazyVN->ImportWardrobeSheets = [guard](const QString& sheetsFile) {
        if (guard) guard->ImportStockTextFile(sheetsFile, true);
    };
    FormImportSzaf->WardrobesImported = [guard] {
        // A layout made before the import no longer matches the parts and sheets, so its sheets
        // are cleared, while the list object itself stays.
        if (guard && guard->ResultSheets) guard->ResultSheets->Clear();
    };
}

void showWardrobes(TForm1& form) {
    if (!FormImportSzaf || !BazyVN) return;
    // Set again at each opening, which replaces the earlier callbacks instead of adding to them.
    connectWardrobeImports(form);
    // The projects are scanned once per run of the program.
    if (!form.WardrobeReaderThread)
        form.WardrobeReaderThread = new TwczytajSzafyZlecenia(BazyVN, FormImportSzaf, &form);
    FormImportSzaf->exec();
    const auto* reader = qobject_cast<TwczytajSzafyZlecenia*>(form.WardrobeReaderThread);
    if (reader && reader->IsTerminated()) FormImportSzaf->ShowProgress(false, -1);
}

} // namespace

void ConnectWardrobeImport(TForm1& form) {
    form.SpeedButtonImpZlecSzafy->setEnabled(true);
    QObject::connect(form.SpeedButtonImpZlecSzafy, &QToolButton::clicked, &form,
                     [&form] { showWardrobes(form); });
}
