/*
 * Shows the names found in imported parts in two tables, materials and edge bands, and collects a
 * replacement for each. Substitute copies the caller's maps into the members and runs the dialog;
 * showing it fills the tables from those maps, and hiding it reads the tables back into them. The
 * caller's maps are overwritten only after OK. Table rows and map entries are matched by position,
 * so the keys of the maps must not change while the window is open.
 */
#include "Tchangematerialsform.h"

#include "Class_tlumaczenie.h"
#include "ScreenFit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

TChangeMaterialsForm* ChangeMaterialsForm = nullptr;

namespace {

QTableWidget* newEditor(QWidget* owner) {
    auto* editor = new QTableWidget(0, 2, owner);
    editor->horizontalHeader()->setStretchLastSection(true);
    editor->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    editor->horizontalHeader()->hide();
    editor->verticalHeader()->hide();
    return editor;
}

// Hands back the title and the table through the reference parameters, for later filling. Both are
// children of the returned box and are deleted with it.
QWidget* titledEditor(QWidget* owner, QLabel*& title, const QString& caption, QTableWidget*& editor) {
    auto* box = new QWidget(owner);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    title = new QLabel(caption, box);
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::Panel);
    editor = newEditor(box);
    layout->addWidget(title);
    layout->addWidget(editor);
    return box;
}

// One row per name: the name itself cannot be changed, its replacement is
// picked from the choices or typed.
void fillEditor(QTableWidget* editor, const TextImport::SubstitutionMap& map, const QStringList& choices) {
    // Removes the rows of an earlier showing together with their combo boxes.
    editor->setRowCount(0);
    for (const auto& [key, value] : map) {
        const int row = editor->rowCount();
        editor->insertRow(row);
        auto* keyItem = new QTableWidgetItem(key);
        keyItem->setFlags(keyItem->flags() & ~Qt::ItemIsEditable);
        editor->setItem(row, 0, keyItem);
        auto* pick = new QComboBox(editor);
        pick->setEditable(true);
        // Typed text stays the current text without joining the list of choices.
        pick->setInsertPolicy(QComboBox::NoInsert);
        pick->addItems(choices);
        // Must follow addItems: filling an empty combo box selects its first item, which would
        // otherwise replace the name shown.
        pick->setEditText(value);
        editor->setCellWidget(row, 1, pick);
    }
    // With no names to replace, the table is greyed out.
    editor->setEnabled(!map.empty());
}

// Every row's replacement goes back into the map under the row's name.
void readEditor(QTableWidget* editor, TextImport::SubstitutionMap& map) {
    const int rows = int(map.size());
    // The names come from the map itself, so the assignment overwrites entries and adds none.
    // Emptying the table afterwards makes a second hide without a showing harmless to the map:
    // there are no rows left to read.
    for (int row = 0; row < rows && row < editor->rowCount(); ++row) {
        const QTableWidgetItem* key = editor->item(row, 0);
        map[key ? key->text() : QString()] = TChangeMaterialsForm::RowValue(editor, row);
    }
    editor->setRowCount(0);
}

// A name cell changed anyhow gets its name back: the map is keyed by it.
void keepKey(QTableWidget* editor, const TextImport::SubstitutionMap& map, int row, int column) {
    if (column != 0 || row < 0 || row >= int(map.size())) return;
    auto entry = map.begin();
    std::advance(entry, row);
    QTableWidgetItem* item = editor->item(row, 0);
    if (item && item->text() != entry->first) item->setText(entry->first);
}

} // namespace

// The captions given here last until FormShow replaces them with the user's texts.
TChangeMaterialsForm::TChangeMaterialsForm(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Zmiana materiałów szafek"));
    ScreenFit::Resize(this, 520, 460);
    auto* layout = new QVBoxLayout(this);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->addWidget(
        titledEditor(Splitter1, MaterialTitlePanel, QStringLiteral("Materiały"), MaterialChangeEditor));
    Splitter1->addWidget(
        titledEditor(Splitter1, VeneerTitlePanel, QStringLiteral("Okleiny"), VeneerMaterialChangeEditor));
    layout->addWidget(Splitter1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(MaterialChangeEditor, &QTableWidget::cellChanged, this,
            &TChangeMaterialsForm::MaterialChangeEditorSetEditText);
    connect(VeneerMaterialChangeEditor, &QTableWidget::cellChanged, this,
            &TChangeMaterialsForm::VeneerMaterialChangeEditorSetEditText);
}

bool TChangeMaterialsForm::Substitute(TextImport::SubstitutionMap& materials,
                                      TextImport::SubstitutionMap& edgeKinds) {
    MaterialMap = materials;
    VeneerMap = edgeKinds;
    // Closing hides the window before exec returns, so FormHide has already put the choices into
    // the members. If "Dąb" was given "Buk", the caller's entry "Dąb" now maps to "Buk"; after a
    // cancel it still maps to "Dąb".
    if (exec() != QDialog::Accepted) return false;
    materials = MaterialMap;
    edgeKinds = VeneerMap;
    return true;
}

// The combo box comes first, as it covers the cell; without one the cell's own text counts, and an
// empty cell gives an empty text.
QString TChangeMaterialsForm::RowValue(const QTableWidget* editor, int row) {
    if (const auto* pick = qobject_cast<const QComboBox*>(editor->cellWidget(row, 1)))
        return pick->currentText();
    const QTableWidgetItem* item = editor->item(row, 1);
    return item ? item->text() : QString();
}

void TChangeMaterialsForm::FormShow() {
    setWindowTitle(UserText(505));
    MaterialTitlePanel->setText(UserText(506));
    VeneerTitlePanel->setText(UserText(507));
    QStringList materials, edgeKinds;
    // Without this function the lists stay empty, and replacements can still be typed.
    if (CollectChoices) CollectChoices(materials, edgeKinds);
    fillEditor(MaterialChangeEditor, MaterialMap, materials);
    fillEditor(VeneerMaterialChangeEditor, VeneerMap, edgeKinds);
    // Set after the filling, which itself reports cell changes. It stays set on later showings,
    // where the names written already match the map.
    EditorsReady = true;
}

// Runs on OK and on cancel alike; Substitute decides whether the result reaches the caller.
void TChangeMaterialsForm::FormHide() {
    readEditor(MaterialChangeEditor, MaterialMap);
    readEditor(VeneerMaterialChangeEditor, VeneerMap);
}

void TChangeMaterialsForm::MaterialChangeEditorSetEditText(int row, int column) {
    if (EditorsReady) keepKey(MaterialChangeEditor, MaterialMap, row, column);
}

void TChangeMaterialsForm::VeneerMaterialChangeEditorSetEditText(int row, int column) {
    if (EditorsReady) keepKey(VeneerMaterialChangeEditor, VeneerMap, row, column);
}

void TChangeMaterialsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on minimising and restoring.
    // Filling the tables again then would discard what the user has picked so far.
    if (!event->spontaneous()) FormShow();
}

void TChangeMaterialsForm::hideEvent(QHideEvent* event) {
    // The tables are read on a real hide only; a minimised window keeps its rows.
    if (!event->spontaneous()) FormHide();
    QDialog::hideEvent(event);
}
