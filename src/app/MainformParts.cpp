// The main window's part commands: adding parts through the part dialog (with
// the parameters of the last part offered again), editing, deleting,
// filtering by material, removing zero rows; the collectors that fill the
// dialog's choices; and the name dictionaries the dialogs use.

#include "Bazaview.h"
#include "Class_tlumaczenie.h"
#include "Defaultcolor.h"
#include "Edit_format.h"
#include "Edytor_sl1.h"
#include "Filtr_f.h"
#include "Mainform.h"
#include "Messages.h"
#include "Modul_bazvn.h"
#include "Obsluga_rejestrow.h"
#include "Ramka_skalowania.h"
#include "Registry.h"
#include "Slowniki.h"
#include "Utilfunctions.h"
#include "stock/Magazynform.h"
#include "stock/Zmagazynformatek.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Appends each text that list lacks, letter case ignored.
void addAbsent(QStringList& list, const QString& text) {
    // Only whole entries count as equal: with "Dab" in the list, "DAB" is skipped and the first
    // spelling stays, while "Dab 18" is added. An empty text is added once like any other.
    if (!list.contains(text, Qt::CaseInsensitive)) list.append(text);
}

// The materials of the sheet stock that list lacks.
void addStockSheetMaterials(QStringList& list) {
    // Without the stock window the list stays as it was, so callers need no check of their own.
    if (!MagazynWnd) return;
    for (const arkusz& sheet : MagazynWnd->StockSheets.Sheets)
        addAbsent(list, sheet.Material);
}

// The shortest decimal text of a number, with the locale's separator.
QString shortestText(double value) {
    // QString::number writes a dot in any locale, which the replace then changes. The digits are
    // the fewest that read back to the same double: 22.5 becomes "22,5" where the separator is a
    // comma, and 0.1 stays free of trailing digits.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

// The part dialog's view of the main window.
class TMainWindowPartHost : public TPartDialogHost {
public:
    // The lists are handed out by reference, so a change made through the host reaches the main
    // window's own dictionary. The stores serve only while there is no main window.
    QStringList& PartNames() override { return Form1 ? Form1->PartNameDictionary : PartNamesStore; }
    QStringList& Materials() override { return Form1 ? Form1->MaterialDictionary : MaterialsStore; }
    QStringList& EdgeKinds() override { return Form1 ? Form1->EdgeKindDictionary : EdgeKindsStore; }
    QStringList& EdgeWidths() override { return Form1 ? Form1->EdgeWidthDictionary : EdgeWidthsStore; }
    QStringList& ScalingGroups() override {
        return Form1 ? Form1->ScalingGroupDictionary : ScalingGroupsStore;
    }
    // Also a reference: an index written through it is the one selectNewPartMaterial picks for the
    // next new part.
    int32_t& DefaultMaterialIndex() override {
        return Form1 ? Form1->LastMaterialIndex : DefaultMaterialStore;
    }
    bool& CentimetreFlag() override { return Form1 ? Form1->SizesInCentimetres : CentimetreStore; }
    bool GroupingOn() override { return Form1 && Form1->DomyslnieGrupujFormatki1->isChecked(); }
    // Each target belongs to a different window, and the result is null while that window does not
    // exist, so the caller has to check it.
    ListaFormatek* TargetList(TPartTarget target) override {
        if (Form1 && target == TPartTarget::Project) return &Form1->PartList;
        if (BazyVN && target == TPartTarget::Cabinet) return &BazyVN->CabinetParts;
        if (Form16 && target == TPartTarget::PartsStock) return &Form16->StockParts;
        return nullptr;
    }
    QString ShownCabinetName() override { return BazyVN ? BazyVN->CabinetName : QString(); }
    void SaveCabinetParts() override {
        if (BazyVN) BazyVN->SaveCabinetParts();
    }
    void RefreshCabinetLists() override {
        if (BaseView) BaseView->RefreshCabinetLists();
    }
    void RefreshPartsStock() override {
        if (Form16) Form16->FillViews(Form16->ViewMagazyn, Form16->StockParts);
    }
    void ClearRunStatistics() override {
        if (Form1) Form1->UsedSheetAreas.clear();
    }
    void RefreshProjectParts() override {
        if (Form1) Form1->FillPartListView();
    }
    void CollectEdgeBandKinds(QStringList& list) override {
        if (Form1) Form1->CollectPartEdgeBandKinds(list);
        if (Form16) Form16->FillEdgeBandCombo(list);
    }
};

// One host serves the whole run. It keeps no window pointers but looks at the globals on each
// call, so it can be registered before the other windows are made.
TMainWindowPartHost& mainWindowHost() {
    static TMainWindowPartHost host;
    return host;
}

} // namespace

// Creating, loading, saving and freeing all take this array, so each dictionary keeps the same
// position in all four steps. A change of order here affects them all together.
std::array<QStringList*, 6> TForm1::NameDictionaries() {
    return {&ScalingGroupDictionary, &PartNameDictionary, &MaterialDictionary,
            &SheetNameDictionary,    &EdgeKindDictionary, &EdgeWidthDictionary};
}

void TForm1::LoadNameDictionaries() {
    CreateDictionaries(NameDictionaries());
    LoadDictionaries(NameDictionaries());
    TRegistry registry(HKEY_CURRENT_USER);
    // The key is opened without being created, so loading leaves the registry unchanged. A missing
    // key keeps the current flag; a key without the value sets it to false.
    if (registry.KeyExists(QString::fromLatin1(MainSettingsKey)) &&
        registry.OpenKey(QString::fromLatin1(MainSettingsKey), false))
        SizesInCentimetres = MainSettings::InterfejsProgramuCm.read(registry).value_or(false);
}

void TForm1::SaveNameDictionaries() {
    SaveDictionaries(NameDictionaries());
    // Freeing comes after saving because both work on the same lists.
    FreeDictionaries(NameDictionaries());
    TRegistry registry(HKEY_CURRENT_USER);
    // Here the key is created when absent, as on the first run, so that the flag can be written.
    if (registry.OpenKey(QString::fromLatin1(MainSettingsKey), true))
        MainSettings::InterfejsProgramuCm.write(registry, SizesInCentimetres);
}

void TForm1::ConnectPartCommands() {
    // The host is set before the commands are connected, so it is in place when the first part
    // dialog opens through one of them.
    SetPartDialogHost(&mainWindowHost());
    AddElementAction1->setEnabled(true);
    AddElementAction1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // A shortcut works through the widgets that hold its action. Adding the action to the window
    // itself makes Ctrl+D work there and not only by way of a menu or button.
    addAction(AddElementAction1);
    connect(AddElementAction1, &QAction::triggered, this, &TForm1::AddElementAction1Execute);
    connect(Edycja_formatki, &QToolButton::clicked, this, &TForm1::Edycja_formatkiClick);
    connect(SpeedButton11, &QToolButton::clicked, this, &TForm1::SpeedButton11Click);
    SpeedButton12->setEnabled(true);
    connect(SpeedButton12, &QToolButton::clicked, this, &TForm1::SpeedButton12Click);
    Usuzerowepozycje1->setEnabled(true);
    connect(Usuzerowepozycje1, &QAction::triggered, this, &TForm1::Usuzerowepozycje1Click);
    Domy2->setEnabled(true);
    connect(Domy2, &QAction::triggered, this, &TForm1::Domy2Click);
    Edycja_slownikow->setEnabled(true);
    connect(Edycja_slownikow, &QAction::triggered, this, &TForm1::Edycja_slownikowExecute);
}

void TForm1::CollectPartMaterials(QStringList& list) {
    for (const formatka& part : PartList.Parts)
        addAbsent(list, part.Material);
}

// Visits the four edges of each part in the order L, P, G, D. Entries already in the list keep
// their place and spelling, so the caller decides what comes first by what it puts in beforehand.
void TForm1::CollectPartEdgeBandKinds(QStringList& list) {
    for (const formatka& part : PartList.Parts)
        for (const QString* kind : {&part.EdgeKindL, &part.EdgeKindP, &part.EdgeKindG, &part.EdgeKindD})
            addAbsent(list, *kind);
}

namespace {

// The material and edge-band kind choices of the part dialog: the
// dictionaries with what the project and the stocks hold (only the latter
// while sheets come from a non-empty stock). The parts stock's materials and
// kinds are offered when partsStock is set.
void fillPartDialogChoices(TForm1& form, TForm2& dialog, QStringList& work, bool partsStock) {
    // The caller's list is only working space: its old content is dropped, and on return it holds
    // the choices of the last combo filled, Rodzaj_okleinyD.
    work.clear();
    for (int i = 0; i < dialog.Typ_formatki->count(); ++i)
        work.append(dialog.Typ_formatki->itemText(i));
    // All three conditions must hold before the dictionary entries gathered above are dropped.
    // With the option checked but the stock empty they stay, so the user still has materials to
    // choose from.
    if (form.Automatyczniepobierajarkuszezmagazynu1->isChecked() && MagazynWnd &&
        MagazynWnd->StockSheets.Count() > 0) {
        work.clear();
        SetComboItems(dialog.Typ_formatki, {});
    }
    // The order of these calls fixes the combo's indexes, since later sources only append what is
    // absent. Materials already gathered come first, then those of the project's parts, then the
    // stock sheets.
    form.CollectPartMaterials(work);
    addStockSheetMaterials(work);
    if (partsStock && Form16) Form16->FillMaterialCombo(work);
    SetComboItems(dialog.Typ_formatki, work);
    for (QComboBox* combo :
         {dialog.Rodzaj_okleinyL, dialog.Rodzaj_okleinyP, dialog.Rodzaj_okleinyG, dialog.Rodzaj_okleinyD}) {
        // Each edge combo is merged with its own present entries, so the list is emptied again for
        // every one of the four.
        work.clear();
        for (int i = 0; i < combo->count(); ++i)
            work.append(combo->itemText(i));
        form.CollectPartEdgeBandKinds(work);
        if (partsStock && Form16) Form16->FillEdgeBandCombo(work);
        SetComboItems(combo, work);
    }
}

// Presets a new part with the values remembered from the last one.
void presetRememberedPart(TForm2& dialog, const TForm1::TRememberedPart& r) {
    dialog.Nazwa_formatki->setEditText(r.Name);
    dialog.SetWidth(r.Width);
    dialog.SetLength(r.Length);
    dialog.Ilosc_formatek->setText(QString::number(r.Quantity));
    dialog.Typ_formatki->setEditText(r.Material);
    // The search ignores letter case. A material that is not listed gives -1, which max raises to
    // 0, the first entry.
    dialog.Typ_formatki->setCurrentIndex(
        std::max(dialog.Typ_formatki->findText(r.Material, Qt::MatchFixedString), 0));
    dialog.Rodzaj_okleinyL->setEditText(r.EdgeKindL);
    dialog.Rodzaj_okleinyG->setEditText(r.EdgeKindG);
    dialog.Rodzaj_okleinyP->setEditText(r.EdgeKindP);
    dialog.Rodzaj_okleinyD->setEditText(r.EdgeKindD);
    dialog.EditSzerokoscL->setText(shortestText(r.EdgeWidthL));
    dialog.EditSzerokoscG->setText(shortestText(r.EdgeWidthG));
    dialog.EditSzerokoscP->setText(shortestText(r.EdgeWidthP));
    dialog.EditSzerokoscD->setText(shortestText(r.EdgeWidthD));
    // The buttons are clicked rather than set, so that what the dialog connects to a click runs as
    // it does for the user. Button 9 stands for edge L, 8 for P, 4 for G and 5 for D, as in
    // PresetPartDialog.
    if (r.EdgeL) dialog.SpeedButton9->click();
    if (r.EdgeP) dialog.SpeedButton8->click();
    if (r.EdgeG) dialog.SpeedButton4->click();
    if (r.EdgeD) dialog.SpeedButton5->click();
    // Grain 0, 1 and 2 press buttons 1, 2 and 3. Any other value presses none and leaves the
    // choice made before this call.
    if (r.Grain == 0)
        dialog.SpeedButton1->click();
    else if (r.Grain == 1)
        dialog.SpeedButton2->click();
    else if (r.Grain == 2)
        dialog.SpeedButton3->click();
}

// Remembers what the dialog stored, to preset the next new part.
void rememberPart(const TForm2& dialog, TForm1::TRememberedPart& r) {
    r.Name = dialog.Nazwa_formatki->currentText();
    r.Width = dialog.GetWidth();
    r.Length = dialog.GetLength();
    bool ok = false;
    // Text that is not a whole number, such as an empty field or "2,5", is remembered as 0.
    r.Quantity = dialog.Ilosc_formatek->text().toInt(&ok);
    if (!ok) r.Quantity = 0;
    r.Material = dialog.Typ_formatki->currentText();
    r.EdgeKindL = dialog.Rodzaj_okleinyL->currentText();
    r.EdgeKindG = dialog.Rodzaj_okleinyG->currentText();
    r.EdgeKindP = dialog.Rodzaj_okleinyP->currentText();
    r.EdgeKindD = dialog.Rodzaj_okleinyD->currentText();
    // The separator passed here is the one shortestText writes, so a width shown as "22,5" comes
    // back as 22.5 for the next dialog.
    r.EdgeWidthL = StrToDoubleAnyLocale(dialog.EditSzerokoscL->text(), QLocale().decimalPoint());
    r.EdgeWidthG = StrToDoubleAnyLocale(dialog.EditSzerokoscG->text(), QLocale().decimalPoint());
    r.EdgeWidthP = StrToDoubleAnyLocale(dialog.EditSzerokoscP->text(), QLocale().decimalPoint());
    r.EdgeWidthD = StrToDoubleAnyLocale(dialog.EditSzerokoscD->text(), QLocale().decimalPoint());
    // Edges and grain come from the PartDialog variables, not from the widgets. These are shared
    // by all part dialogs, so they have to be read before another dialog is preset or opened.
    r.EdgeL = PartDialogEdgeL;
    r.EdgeP = PartDialogEdgeP;
    r.EdgeG = PartDialogEdgeG;
    r.EdgeD = PartDialogEdgeD;
    r.Grain = PartDialogGrain;
}

// A new part takes the first material while the stock supplies the sheets,
// else the one chosen last.
void selectNewPartMaterial(TForm1& form, TForm2& dialog) {
    // Only the menu option is asked here, not whether the stock holds sheets, so an empty stock
    // also leads to the first entry.
    const bool fromStock = form.Automatyczniepobierajarkuszezmagazynu1->isChecked();
    dialog.Typ_formatki->setCurrentIndex(fromStock ? 0 : form.LastMaterialIndex);
    // The remembered index may come from a longer list: 7 in a combo of three entries leaves no
    // current entry, -1, and the first one is taken instead. An empty combo stays without a
    // choice.
    if (dialog.Typ_formatki->currentIndex() < 0 && dialog.Typ_formatki->count() > 0)
        dialog.Typ_formatki->setCurrentIndex(0);
}

} // namespace

// Fills the choices of the dialog in Form2 and leaves out those of the parts stock. Without that
// dialog the list is returned untouched.
void TForm1::FillPartDialogCombos(QStringList& list) {
    if (!Form2) return;
    fillPartDialogChoices(*this, *Form2, list, false);
}

void TForm1::AddElementAction1Execute() {
    // Every pass builds a new dialog, preset from the part just stored if the option is on. If the
    // user stores two parts asking for the next each time and then cancels, the third pass returns
    // false and ends the loop.
    while (ShowAddPartDialog()) {
    }
}

bool TForm1::ShowAddPartDialog() {
    TotalsValid = false;
    TForm2 dialog(this);
    dialog.EditedPartIndex = -1;
    // The default grain from the menu is pressed before the preset, so that a remembered grain,
    // clicked later, replaces it.
    if (Wzdu1->isChecked()) dialog.SpeedButton3->click();
    if (Wszerz1->isChecked()) dialog.SpeedButton2->click();
    if (Brak1->isChecked()) dialog.SpeedButton1->click();

    PresetNewPartDialog(dialog, RememberedPartValid ? &RememberedPart : nullptr, true);

    dialog.exec();
    // Only a close result of 1 counts as a stored part. Otherwise nothing is remembered, the list
    // is not consolidated, and the loop in AddElementAction1Execute stops.
    if (dialog.CloseResult != 1) return false;
    rememberPart(dialog, RememberedPart);
    RememberedPartValid = true;
    PartList.Consolidate(DomyslnieGrupujFormatki1->isChecked(), false, false);
    // The rows carry indexes into PartList, which consolidation can shift, so the view is filled
    // again right after it.
    FillPartListView();
    ListaF->scrollToBottom();
    return dialog.NextRequested;
}

// The choices are filled first because the remembered material is looked up among them. The result
// is true only when remembered values were applied, which takes both a remembered part and the
// checked menu option.
bool TForm1::PresetNewPartDialog(TForm2& dialog, const TRememberedPart* remembered, bool partsStockChoices) {
    QStringList work;
    fillPartDialogChoices(*this, dialog, work, partsStockChoices);
    selectNewPartMaterial(*this, dialog);
    if (!remembered || !RememberElemParams1->isChecked()) return false;
    presetRememberedPart(dialog, *remembered);
    return true;
}

void TForm1::RememberPartDialog(const TForm2& dialog, TRememberedPart& remembered) const {
    rememberPart(dialog, remembered);
}

void TForm1::Edycja_formatkiClick() {
    const QList<QTreeWidgetItem*> selected = ListaF->selectedItems();
    if (selected.isEmpty()) {
        AddElementAction1->trigger();
        return;
    }
    // With several rows selected the topmost one is edited, whatever order they were selected in.
    QTreeWidgetItem* first = *std::min_element(selected.begin(), selected.end(), [this](auto* a, auto* b) {
        return ListaF->indexOfTopLevelItem(a) < ListaF->indexOfTopLevelItem(b);
    });
    const int index = first->data(0, ListViewRole::Data).toInt();
    // The index was stored when the view was filled, so it is checked against the present list
    // before use.
    if (index < 0 || index >= PartList.Count()) return;
    TForm2 dialog(this);
    dialog.EditedPartIndex = index;
    PresetPartDialog(dialog, PartList.Parts[size_t(index)], true);
    dialog.exec();
    TotalsValid = false;
}

void TForm1::PresetPartDialog(TForm2& dialog, const formatka& part, bool partsStockChoices) {
    dialog.Nazwa_formatki->setEditText(part.Name);
    const QString unspecified = TLUM->Translate(10);
    const std::initializer_list<std::pair<QComboBox*, const QString*>> kinds{
        {dialog.Rodzaj_okleinyL, &part.EdgeKindL},
        {dialog.Rodzaj_okleinyG, &part.EdgeKindG},
        {dialog.Rodzaj_okleinyP, &part.EdgeKindP},
        {dialog.Rodzaj_okleinyD, &part.EdgeKindD}};
    // An edge without a kind shows translated text 10 in place of an empty field.
    for (const auto& [combo, kind] : kinds)
        combo->setEditText(kind->isEmpty() ? unspecified : *kind);

    QStringList work;
    fillPartDialogChoices(*this, dialog, work, partsStockChoices);
    dialog.Typ_formatki->setEditText(part.Material);
    const int material = dialog.Typ_formatki->findText(part.Material, Qt::MatchFixedString);
    // Unlike the preset of a remembered part, a material missing from the list does not fall back
    // to the first entry, so an edited part is not switched to another material.
    if (material >= 0) dialog.Typ_formatki->setCurrentIndex(material);

    dialog.SetWidth(part.NetWidth);
    dialog.SetLength(part.NetLength);
    dialog.SetScaleFrameLength(part.LengthScaleOffset);
    dialog.SetScaleFrameWidth(part.WidthScaleOffset);
    dialog.SetWidthScaleGroup(part.WidthScaleGroup);
    dialog.SetLengthScaleGroup(part.LengthScaleGroup);
    dialog.Ilosc_formatek->setText(QString::number(part.Quantity));
    // The shared grain is also set directly, because a value outside 0 to 2 presses no button
    // below.
    PartDialogGrain = part.Grain;
    if (part.Grain == 0)
        dialog.SpeedButton1->click();
    else if (part.Grain == 1)
        dialog.SpeedButton2->click();
    else if (part.Grain == 2)
        dialog.SpeedButton3->click();
    if (part.HasEdge(QStringLiteral("l"))) dialog.SpeedButton9->click();
    if (part.HasEdge(QStringLiteral("p"))) dialog.SpeedButton8->click();
    if (part.HasEdge(QStringLiteral("g"))) dialog.SpeedButton4->click();
    if (part.HasEdge(QStringLiteral("d"))) dialog.SpeedButton5->click();
    // The preview is drawn last, when sizes, grain and edges are all in place.
    dialog.UpdatePreview();
}

bool TForm1::EditStockPartDialog(QWidget* owner, ListaFormatek& stock, int editIndex, bool& next) {
    TForm2 dialog(owner);
    dialog.TargetList = TPartTarget::PartsStock;
    // Any index outside the list, such as -1 or one equal to the count, means a new part.
    const bool editing = editIndex >= 0 && editIndex < stock.Count();
    dialog.EditedPartIndex = editing ? editIndex : -1;
    if (editing) {
        PresetPartDialog(dialog, stock.Parts[size_t(editIndex)]);
    } else {
        PresetNewPartDialog(dialog, StockPartRemembered ? &StockPart : nullptr);
    }
    dialog.exec();
    // Set before the close result is looked at, so the caller gets a value after a cancelled
    // dialog too.
    next = dialog.NextRequested;
    if (dialog.CloseResult != 1) return false;
    // Only a new part is remembered and consolidated. It goes to StockPart, apart from
    // RememberedPart, so adding to the stock does not change what the project's next part is
    // preset with.
    if (!editing) {
        rememberPart(dialog, StockPart);
        StockPartRemembered = true;
        stock.Consolidate(DomyslnieGrupujFormatki1->isChecked(), false, false);
    }
    return true;
}

void TForm1::SpeedButton11Click() {
    if (Messages::show(
            {TLUM->Translate(488), TLUM->Translate(489), Messages::Icon::Question, Messages::YesNo}, this) !=
        Messages::mrYes)
        return;
    QList<QTreeWidgetItem*> selected = ListaF->selectedItems();
    if (selected.isEmpty()) return;
    // Rows stand in ascending order of their parts: each removal moves the
    // later parts down by one, which the count of removed parts makes up for.
    std::sort(selected.begin(), selected.end(), [this](auto* a, auto* b) {
        return ListaF->indexOfTopLevelItem(a) < ListaF->indexOfTopLevelItem(b);
    });
    // With parts 2 and 5 selected, part 2 goes first and part 5 is then removed at 5 - 1 = 4. Only
    // successful removals are counted, since a refused one shifts nothing. The view is refilled
    // after the loop because the selected rows must live until then.
    int removed = 0;
    for (QTreeWidgetItem* row : selected)
        if (PartList.RemovePart(row->data(0, ListViewRole::Data).toInt() - removed)) ++removed;
    FillPartListView();
}

void TForm1::SpeedButton12Click() {
    TForm5 dialog(this);
    // The dialog lives on the stack, so the global pointer is valid only within this method and is
    // set back to null before the dialog is destroyed.
    Form5 = &dialog;
    dialog.FilterTarget = QStringLiteral("Formatka");
    dialog.PartList = &PartList;
    dialog.SheetList = &SheetList;
    dialog.FillPartListView = [this] { FillPartListView(); };
    dialog.FillSheetListView = [this] { FillSheetListView(); };
    for (const formatka& part : PartList.Parts)
        dialog.AddMaterialLine(part.Material, part.Active);
    // Without parts there is nothing to filter and the dialog is not shown, yet the pointer is
    // still reset.
    if (PartList.Count() > 0) dialog.exec();
    Form5 = nullptr;
}

void TForm1::Usuzerowepozycje1Click() {
    PartList.MergeIdentical(true, false);
    FillPartListView();
}

void TForm1::Domy2Click() {
    TForm12 dialog(this, MaterialDictionary, LastMaterialIndex);
    Form12 = &dialog;
    // Every material of the project and of the stock joins the dictionary.
    QStringList work = MaterialDictionary;
    // The work list starts as a copy of the dictionary and is only appended to. Existing materials
    // therefore keep their positions, and LastMaterialIndex still points to the same one.
    CollectPartMaterials(work);
    addStockSheetMaterials(work);
    MaterialDictionary = work;
    dialog.ComboBox1->addItems(MaterialDictionary);
    dialog.ComboBox1->setCurrentIndex(LastMaterialIndex);
    dialog.exec();
    Form12 = nullptr;
}

void TForm1::Edycja_slownikowExecute() {
    // A new editor each time; the one before has no state worth keeping.
    delete Edytor_sl;
    // The pointer stays set after exec returns, and the next call deletes that editor. On the
    // first call deleting a null pointer does nothing.
    Edytor_sl = new TEdytor_sl(this);
    Edytor_sl->exec();
}
