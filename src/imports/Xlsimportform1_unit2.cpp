/*
 * Import window that turns a range of workbook rows into stock sheets. The constructor builds the
 * column controls and sets defaults; LoadSettings and SheetShown use the saved columns, last row
 * and column widths when the registry holds them. On closing, FormCloseQuery saves the settings,
 * runs Button1Click to fill ImportedSheets if the dialog was accepted, and then asks whether to
 * append or replace.
 */
#include "Xlsimportform1_unit2.h"

#include "Class_tlumaczenie.h"
#include "ImportSettings.h"
#include "Messages.h"
#include "Registry.h"

#include <QCheckBox>
#include <QPushButton>

TXLSImportForm2* XLSImportForm2 = nullptr;

namespace {

// The saved name column stands for the whole set of settings. The key stays open in registry, and
// the callers go on to read their values through the same object.
bool SavedSettingsPresent(TRegistry& registry) {
    return registry.OpenKey(QString::fromLatin1(ImportSettings::StockWorkbookKey), true) &&
           registry.ValueExists(ImportSettings::NameColumn.name.toString());
}

} // namespace

TXLSImportForm2::TXLSImportForm2(QWidget* owner) : TXLSImportWindow(owner, QString(), 315, false) {
    setObjectName(QStringLiteral("XLSImportForm2"));
    CheckBox3->setText(QStringLiteral("Dołączaj do nazwy elementu"));
    UpDown5 = AddColumnControl(0, QStringLiteral("Nazwa"), CheckBox3);
    UpDown6 = AddColumnControl(1, QStringLiteral("Materiał"), nullptr);
    UpDown7 = AddColumnControl(2, QStringLiteral("Długość"), nullptr);
    UpDown8 = AddColumnControl(3, QStringLiteral("Szerokość"), nullptr);
    UpDown9 = AddColumnControl(4, QStringLiteral("Ilość"), nullptr);
    Edit5 = UpDown5->Edit();
    Edit6 = UpDown6->Edit();
    Edit7 = UpDown7->Edit();
    Edit8 = UpDown8->Edit();
    Edit9 = UpDown9->Edit();
    connect(Button1, &QPushButton::clicked, this, &TXLSImportForm2::Button1Click);
    SetDefaults();
}

void TXLSImportForm2::SetDefaults() {
    SetPosition(UpDown5, 1);
    CheckBox3->setChecked(true);
    SetPosition(UpDown6, 4);
    SetPosition(UpDown7, 2);
    SetPosition(UpDown8, 3);
    SetPosition(UpDown9, 5);
    SetPosition(UpDown10, 7);
    // A sheet with 120 used rows gives 120; with no used row the control gets 7, the same as
    // UpDown10.
    SetPosition(UpDown11, LastUsedRow() > 0 ? LastUsedRow() : 7);
}

void TXLSImportForm2::LoadSettings(int) {
    using namespace ImportSettings;
    TRegistry registry;
    if (SavedSettingsPresent(registry)) {
        ReadColumns(registry);
        SetPosition(UpDown11, EndRow.read(registry));
    } else {
        SetDefaults();
    }
    RefreshEdits();
}

void TXLSImportForm2::SheetShown() {
    TRegistry registry;
    if (!SavedSettingsPresent(registry)) return;
    const std::optional<QByteArray> widths = ImportSettings::ColumnWidths.read(registry);
    if (widths && !widths->isEmpty()) ApplyColumnWidths(*widths);
}

void TXLSImportForm2::Button1Click() {
    if (!Model()) return;
    int counted = 0;
    // The last row is included. A row that ReadRow turns down is skipped, and its half-filled
    // sheet is freed with the unique_ptr.
    for (int r = FirstRow(); r <= LastRow(); ++r) {
        auto sheet = std::make_unique<arkusz>();
        if (CheckBox3->isChecked()) sheet->Name = CellText(r, UpDown5->value());
        // A name still empty at this point, as after an empty cell, is replaced by text 230.
        if (sheet->Name.isEmpty()) sheet->Name = UserText(230);
        TRowValues values;
        if (!ReadRow(r, values)) continue;
        sheet->Material = values.Material;
        sheet->Quantity = values.Quantity;
        sheet->Width = values.Width;
        sheet->Length = values.Length;
        // The product is taken modulo 2^32 and read back as signed, so it wraps instead of
        // overflowing: 2800 by 2070 gives 5796000, but 50000 by 50000 gives -1794967296.
        sheet->Area = double(int32_t(uint32_t(values.Width) * uint32_t(values.Length)));
        sheet->Perimeter = 2.0 * values.Width + 2.0 * values.Length;
        sheet->SetMargins(sheet->MarginL, sheet->MarginP, sheet->MarginG, sheet->MarginD);
        sheet->Grain = 0;
        ImportedSheets.push_back(std::move(sheet));
        ++counted;
    }
    // The flag is only ever raised here, so a run that yields no sheets leaves an earlier result
    // standing.
    if (counted > 0) SheetsRead = true;
}

void TXLSImportForm2::SaveSettings() {
    using namespace ImportSettings;
    TRegistry registry;
    if (!registry.OpenKey(QString::fromLatin1(StockWorkbookKey), true)) return;
    WriteColumns(registry);
    WriteRowsAndWidths(registry);
}

bool TXLSImportForm2::FormCloseQuery(int result) {
    // Saving comes before the result is looked at, so a cancelled dialog keeps its column settings
    // too.
    SaveSettings();
    if (result != QDialog::Accepted) return true;
    Button1Click();
    // Without sheets there is nothing to join or replace, so no question is asked and Append keeps
    // its value.
    if (SheetsRead) {
        const QString text = QStringLiteral("Pobrano ") + QString::number(ImportedSheets.size()) +
                             QStringLiteral(" elementów do magazynu. Czy chcesz dołączyć je do istniejącego "
                                            "magazynu ?\nKliknij na 'NIE' aby zastąpić nimi cały magazyn.");
        Append = AskYes(text, true);
    }
    return true;
}
