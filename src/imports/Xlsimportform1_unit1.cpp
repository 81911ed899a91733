/*
 * Imports parts for cutting from a sheet: the shared base window reads the rows, and this one adds
 * two single cells, KOM. and POS., whose texts go into the name of each part. The constructor
 * builds the column panel and sets defaults, and LoadSettings replaces them with stored values
 * once the user has saved some. Accepting the dialog runs Button1Click from FormCloseQuery, which
 * fills ImportedParts and sets PartsRead, and the following question sets Append. Column choices
 * are stored by Button4Click, but rows and preview widths are stored at each closing attempt.
 */
#include "Xlsimportform1_unit1.h"

#include "ImportSettings.h"
#include "Messages.h"
#include "Registry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TXLSImportForm1* XLSImportForm1 = nullptr;

namespace {

void SetChecked(QCheckBox* box, std::optional<bool> value) {
    if (value) box->setChecked(*value);
}

} // namespace

// The base constructor has already made Panel5, PanelGrid and CheckBox3, which the calls below
// rely on. Passing true makes the base clamp columns and rows to the sheet.
TXLSImportForm1::TXLSImportForm1(QWidget* owner)
    : TXLSImportWindow(owner, QStringLiteral("wykaz-rozkrój"), 465, true) {
    setObjectName(QStringLiteral("XLSImportForm1"));
    CheckBox1 = new QCheckBox(Panel5);
    CheckBox2 = new QCheckBox(Panel5);
    // UpDown1 and UpDown2 give the column and row of the KOM. cell, UpDown3 and UpDown4 those of
    // the POS. cell; the row boxes fill the free grid column 2.
    UpDown1 = AddColumnControl(0, QStringLiteral("KOM."), CheckBox1);
    UpDown3 = AddColumnControl(1, QStringLiteral("POS."), CheckBox2);
    UpDown2 = MakeRowUpDown(Panel5);
    UpDown4 = MakeRowUpDown(Panel5);
    PanelGrid->addWidget(UpDown2, 0, 2);
    PanelGrid->addWidget(UpDown4, 1, 2);
    UpDown5 = AddColumnControl(2, QStringLiteral("Nazwa"), CheckBox3);
    UpDown6 = AddColumnControl(3, QStringLiteral("Materiał"), nullptr);
    UpDown7 = AddColumnControl(4, QStringLiteral("Długość"), nullptr);
    UpDown8 = AddColumnControl(5, QStringLiteral("Szerokość"), nullptr);
    UpDown9 = AddColumnControl(6, QStringLiteral("Ilość"), nullptr);
    Button4 = new QPushButton(QStringLiteral("Zapisz"), Panel5);
    Button4->setToolTip(QStringLiteral("Zapisz ustawienia kolumn"));
    PanelGrid->addWidget(Button4, 7, 3);
    Edit1 = UpDown1->Edit();
    Edit2 = UpDown2->Edit();
    Edit3 = UpDown3->Edit();
    Edit4 = UpDown4->Edit();
    Edit5 = UpDown5->Edit();
    Edit6 = UpDown6->Edit();
    Edit7 = UpDown7->Edit();
    Edit8 = UpDown8->Edit();
    Edit9 = UpDown9->Edit();

    // The KOM. and POS. controls select their single cell.
    auto cellSelector = [this](TImportUpDown* column, TImportUpDown* row) {
        // One rule serves both axes: the proposed position is cut to the sheet, and the cell where
        // it meets the other control's position is selected. On a sheet of 10 rows, row 12 becomes
        // 10. The limit is at least 1, so an empty sheet never yields position 0.
        auto check = [this, column, row](int proposed, int previous, bool isRow) {
            if (proposed < 1 || !Model()) return previous;
            const int limit = std::max(1, isRow ? LastUsedRow() : ColumnCount());
            const int kept = std::min(proposed, limit);
            SelectCells(isRow ? column->value() : kept, isRow ? kept : row->value(),
                        isRow ? column->value() : kept, isRow ? kept : row->value());
            return kept;
        };
        // Replaces the callback that AddColumnControl installed. check is captured by value
        // because it goes out of scope when the selector returns.
        column->OnChanging = [check](int proposed, int previous) { return check(proposed, previous, false); };
        row->OnChanging = [check](int proposed, int previous) { return check(proposed, previous, true); };
    };
    cellSelector(UpDown1, UpDown2);
    cellSelector(UpDown3, UpDown4);
    connect(Button1, &QPushButton::clicked, this, &TXLSImportForm1::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TXLSImportForm1::Button4Click);
    SetDefaults();
}

// Points KOM. at B3 and POS. at B4, and reads names from column A, length from B, width from C,
// material from D and quantity from E, starting at row 7. The last row is the sheet's last used
// one, or 7 before a sheet is shown.
void TXLSImportForm1::SetDefaults() {
    SetPosition(UpDown1, 2);
    SetPosition(UpDown2, 3);
    CheckBox1->setChecked(true);
    SetPosition(UpDown3, 2);
    SetPosition(UpDown4, 4);
    CheckBox2->setChecked(true);
    SetPosition(UpDown5, 1);
    CheckBox3->setChecked(true);
    SetPosition(UpDown6, 4);
    SetPosition(UpDown7, 2);
    SetPosition(UpDown8, 3);
    SetPosition(UpDown9, 5);
    SetPosition(UpDown10, 7);
    SetPosition(UpDown11, LastUsedRow() > 0 ? LastUsedRow() : 7);
}

void TXLSImportForm1::LoadSettings(int columnLimit) {
    using namespace ImportSettings;
    TRegistry registry;
    // The KOM. column value marks a saved set of columns. Closing the window writes rows and
    // widths to the same key without it, so those alone still lead to the defaults.
    if (registry.OpenKey(QString::fromLatin1(PartsWorkbookKey), true) &&
        registry.ValueExists(KommColumn.name.toString())) {
        SetPosition(UpDown1, KommColumn.read(registry));
        SetPosition(UpDown2, KommRow.read(registry));
        SetChecked(CheckBox1, KommUsed.read(registry));
        SetPosition(UpDown3, PosColumn.read(registry));
        SetPosition(UpDown4, PosRow.read(registry));
        SetChecked(CheckBox2, PosUsed.read(registry));
        ReadColumns(registry);
    } else {
        SetDefaults();
    }
    // Pulls columns back onto a narrow sheet: with a limit of 3, the default quantity column 5
    // becomes 3. Zero skips this.
    if (columnLimit > 0) {
        for (TImportUpDown* column : {UpDown1, UpDown3, UpDown5, UpDown6, UpDown7, UpDown8, UpDown9})
            if (column->value() > columnLimit) SetPosition(column, columnLimit);
    }
    RefreshEdits();
}

void TXLSImportForm1::SheetShown() {
    // Reloading only when the column count changes keeps unsaved choices while the user moves
    // between sheets of equal width; a sheet of another width replaces them.
    if (ColumnCount() == shownColumnCount_) return;
    shownColumnCount_ = ColumnCount();
    LoadSettings(shownColumnCount_);
}

void TXLSImportForm1::Button4Click() {
    using namespace ImportSettings;
    TRegistry registry;
    if (registry.OpenKey(QString::fromLatin1(PartsWorkbookKey), true)) {
        KommColumn.write(registry, UpDown1->value());
        KommRow.write(registry, UpDown2->value());
        KommUsed.write(registry, CheckBox1->isChecked());
        PosColumn.write(registry, UpDown3->value());
        PosRow.write(registry, UpDown4->value());
        PosUsed.write(registry, CheckBox2->isChecked());
        WriteColumns(registry);
    }
    Panel5->hide();
}

void TXLSImportForm1::Button1Click() {
    if (!Model()) return;
    QString pos;
    if (CheckBox2->isChecked()) pos = CellText(UpDown4->value(), UpDown3->value());
    QString kom;
    if (CheckBox1->isChecked()) {
        const QString text = CellText(UpDown2->value(), UpDown1->value());
        if (!text.isEmpty()) kom = text + u' ';
    }
    // With KOM. "12", POS. "3" and name "Bok", kom grows from "12 " to "12 /" and the part is
    // named "Bok/12 /3". Separators appear only between pieces that are present.
    if (!kom.isEmpty() && !pos.isEmpty()) kom += u'/';
    int counted = 0;
    for (int r = FirstRow(); r <= LastRow(); ++r) {
        auto part = std::make_unique<formatka>();
        QString name;
        if (CheckBox3->isChecked()) name = CellText(r, UpDown5->value());
        if (!name.isEmpty() && (!pos.isEmpty() || !kom.isEmpty())) name += u'/';
        part->Name = name + kom + pos;
        part->Commission = kom;
        part->Position = pos;
        // Declared inside the loop because ReadRow leaves fields of missing cells untouched. A
        // rejected row drops its part, which unique_ptr frees.
        TRowValues values;
        if (!ReadRow(r, values)) continue;
        part->Material = values.Material;
        part->Quantity = values.Quantity;
        part->SetSize(values.Width, values.Length);
        part->Grain = 0;
        ImportedParts.push_back(std::move(part));
        ++counted;
    }
    if (counted > 0) PartsRead = true;
}

void TXLSImportForm1::SaveRowsAndWidths() {
    using namespace ImportSettings;
    TRegistry registry;
    if (!registry.OpenKey(QString::fromLatin1(PartsWorkbookKey), true)) return;
    WriteRowsAndWidths(registry);
}

bool TXLSImportForm1::FormCloseQuery(int result) {
    // Saved before the result is examined, so a cancelled import also remembers its rows and
    // widths.
    SaveRowsAndWidths();
    if (result != QDialog::Accepted) return true;
    Button1Click();
    // With parts read the window closes whatever the answer, which only chooses between the
    // existing project and a new one. It can stay open only when nothing was added, so another
    // attempt does not duplicate parts.
    if (PartsRead) {
        const QString text = QStringLiteral("Pobrano ") + QString::number(ImportedParts.size()) +
                             QStringLiteral(" elementów do rozkroju. Czy chcesz dołączyć je do istniejącego "
                                            "projektu ?\nKliknij na 'NIE' aby utworzyc nowy projekt.");
        Append = AskYes(text, true);
        return true;
    }
    const QString text =
        QStringLiteral("Nie pobrano żadnych elementów do rozkroju. Czy chcesz opuścić okno importu ?");
    return AskYes(text);
}
