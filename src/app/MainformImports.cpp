// The main window's imports of parts and sheets from files: text files,
// Excel workbooks and tables of Access files.

#include "Class_tlumaczenie.h"
#include "Mainform.h"
#include "Messages.h"
#include "imports/Baseimporter.h"
#include "imports/Tchangematerialsform.h"
#include "imports/TextImports.h"
#include "imports/Xlsimportform1_unit1.h"
#include "stock/Magazyndodatkowy.h"
#include "stock/Magazynform.h"
#include "stock/Zmagazynformatek.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The ending is the caller's punctuation, "!" or " !".
QString ImportErrorText(const QString& ending) {
    return UserText(28) + ending;
}

// Any result other than Yes counts as a refusal.
bool AskYes(const QString& text, Messages::Icon icon) {
    return Messages::show({text, UserText(3), icon, Messages::YesNo}) == Messages::mrYes;
}

void WarnImportError(const QString& ending) {
    Messages::show({ImportErrorText(ending), UserText(3), Messages::Icon::Warning, Messages::Ok});
}

// The file name is checked before anything is read.
bool ReadImportFile(const QString& fileName, QStringList& lines) {
    const QString name = fileName.trimmed();
    // An empty name, a missing file and a folder all end here with false, and the lines stay
    // untouched.
    if (name.isEmpty() || !QFileInfo(name).isFile()) return false;
    return TextImport::ReadLines(fileName, lines);
}

} // namespace

// To be called once: a second call would connect each command again, and one click would then run
// its import twice.
void TForm1::ConnectImportCommands() {
    for (QAction* command :
         {Plikitekstowe1, PlikTXTzestanemmagazynu1, PlikiTarnik101, XLSRead1, BazyMsAccess1})
        command->setEnabled(true);
    connect(Plikitekstowe1, &QAction::triggered, this, &TForm1::ImportTxtExecute);
    connect(PlikTXTzestanemmagazynu1, &QAction::triggered, this, &TForm1::PlikTXTzestanemmagazynu1Click);
    connect(PlikiTarnik101, &QAction::triggered, this, &TForm1::ImportCad1Execute);
    connect(XLSRead1, &QAction::triggered, this, &TForm1::XLSRead1Execute);
    connect(BazyMsAccess1, &QAction::triggered, this, &TForm1::BazyMsAccess1Click);
    XLSOpenDialog1->Filter = TXLSImportForm1::WorkbookFilter;
    // The form is looked up when the function runs, not when it is set here, so it may be created
    // later. Without a form the answer is true with both maps unchanged, and the import goes on.
    SubstituteMaterials = [](TextImport::SubstitutionMap& materials, TextImport::SubstitutionMap& edgeKinds) {
        return !ChangeMaterialsForm || ChangeMaterialsForm->Substitute(materials, edgeKinds);
    };
}

// Both lists are first assigned from the dictionaries, which drops whatever the caller had in
// them; this must stay ahead of the calls that receive the same lists. The stock windows are
// optional, and one that does not exist is passed over.
void TForm1::CollectSubstitutionChoices(QStringList& materials, QStringList& edgeKinds) {
    materials = MaterialDictionary;
    CollectPartMaterials(materials);
    if (MagazynWnd) MagazynWnd->FillMaterialCombo(materials);
    if (Form16) Form16->FillMaterialCombo(materials);
    edgeKinds = EdgeKindDictionary;
    CollectPartEdgeBandKinds(edgeKinds);
    if (Form16) Form16->FillEdgeBandCombo(edgeKinds);
}

// Two questions come before the file dialog: the first shows the format and ends the import unless
// answered Yes, the second decides whether the present parts stay.
void TForm1::ImportTxtExecute() {
    const QString format = UserText(22) + LineBreak + UserText(23) + LineBreak + LineBreak + UserText(358) +
                           LineBreak + UserText(360) + LineBreak + LineBreak + UserText(25);
    if (!AskYes(format, Messages::Icon::Information)) return;
    const QString replace = UserText(539) + QStringLiteral("\n\n") + UserText(540) + u'\n' + UserText(541);
    // Only the answer No keeps the present parts; with any other result the import replaces them.
    const bool keep =
        Messages::show({replace, UserText(3), Messages::Icon::Question, Messages::YesNo}) == Messages::mrNo;
    OpenDialog2->Filter = QStringLiteral("Text files (*.txt)|*.TXT|Comma Separated Values (*.csv)|*.CSV");
    if (!OpenDialog2->Execute(this)) return;
    const bool group = DomyslnieGrupujFormatki1->isChecked();
    TextImport::Outcome outcome = TextImport::Outcome::Imported;
    // False means that the file could not be read. A readable file without parts has its own
    // message, and a cancelled substitution ends silently.
    if (!ImportPartTextFile(OpenDialog2->FileName, keep, group, &outcome))
        WarnImportError(QStringLiteral("!"));
    else if (outcome == TextImport::Outcome::NothingRead)
        TextImport::SayFileHoldsNothing(TextImport::NoPartsInFileText, OpenDialog2->FileName, this);
}

// The parts are gathered in a separate list, so PartList is untouched until the last exit is
// passed. The result is false only for a file that could not be read, and then the outcome is not
// written. Nothing read and cancelled both return true and are told apart by the outcome.
bool TForm1::ImportPartTextFile(const QString& fileName, const bool& keep, const bool& group,
                                TextImport::Outcome* outcome) {
    // The outcome pointer may be null. The helper returns true so that each later exit can store
    // its outcome and leave in one statement.
    auto ended = [outcome](TextImport::Outcome how) {
        if (outcome) *outcome = how;
        return true;
    };
    QStringList lines;
    if (!ReadImportFile(fileName, lines)) return false;
    ListaFormatek imported;
    for (const QString& line : lines)
        TextImport::AddPartLine(line, fileName, imported);
    // The project's parts are replaced by something, never by nothing.
    if (imported.Count() == 0) return ended(TextImport::Outcome::NothingRead);
    // Cancelled: the project keeps its parts.
    if (!TextImport::OfferSubstitution(imported, SubstituteMaterials)) {
        FillPartListView();
        return ended(TextImport::Outcome::Cancelled);
    }
    // Clearing waits until here because every exit above must leave the project's parts in place.
    if (!keep) PartList.Clear();
    imported.CopyActiveTo(PartList);
    // Runs after the copy, so that kept and imported parts are consolidated together.
    PartList.Consolidate(group, false, false);
    FillPartListView();
    return ended(TextImport::Outcome::Imported);
}

void TForm1::PlikTXTzestanemmagazynu1Click() {
    const QString format = UserText(22) + LineBreak + UserText(357) + LineBreak + LineBreak + UserText(358) +
                           LineBreak + UserText(359) + LineBreak + LineBreak + UserText(25);
    if (!AskYes(format, Messages::Icon::Information)) return;
    OpenDialog2->Filter = QStringLiteral("Text files (*.txt)|*.TXT|Comma Separated Values (*.csv)|*.CSV");
    if (!OpenDialog2->Execute(this)) return;
    TextImport::Outcome outcome = TextImport::Outcome::Imported;
    // There is no question about keeping here: the false makes the file's sheets replace those of
    // the target list.
    if (!ImportStockTextFile(OpenDialog2->FileName, false, &outcome))
        WarnImportError(QStringLiteral(" !"));
    else if (outcome == TextImport::Outcome::NothingRead)
        TextImport::SayFileHoldsNothing(TextImport::NoSheetsInFileText, OpenDialog2->FileName, this);
}

// As with the parts, false means an unreadable file, while a file without usable lines returns
// true with the outcome NothingRead. The outcome pointer may be null.
bool TForm1::ImportStockTextFile(const QString& fileName, const bool& keep, TextImport::Outcome* outcome) {
    QStringList lines;
    if (!ReadImportFile(fileName, lines)) return false;
    std::vector<TextImport::SheetLine> sheets;
    // A line that does not parse is skipped without a message: of five lines with two that parse,
    // two sheets are imported.
    for (const QString& line : lines)
        if (TextImport::SheetLine sheet; TextImport::ParseSheetLine(line, sheet)) sheets.push_back(sheet);
    if (outcome) *outcome = sheets.empty() ? TextImport::Outcome::NothingRead : TextImport::Outcome::Imported;
    // The sheets are replaced by something, never by nothing.
    if (sheets.empty()) return true;
    // With the option ticked and the stock window present, the sheets go to the stock, otherwise
    // to the project. It is a reference, so clearing, adding and removing below all act on the
    // chosen list itself.
    ListaArkuszy& target = Automatyczniepobierajarkuszezmagazynu1->isChecked() && MagazynWnd
                               ? MagazynWnd->StockSheets
                               : SheetList;
    if (!keep) target.Clear();
    for (const TextImport::SheetLine& sheet : sheets)
        target.Add(sheet.name, sheet.width, sheet.length, sheet.quantity, sheet.grain, sheet.material, true,
                   false);
    // Needed only when old rows were kept; it comes after the adding, so it goes over old and new
    // rows together.
    if (keep) target.RemoveZeroRows(false, false, false);
    FillSheetListView();
    return true;
}

// The old format always replaces the parts. Unlike the text import it offers no substitution and
// does not consolidate.
void TForm1::ImportCad1Execute() {
    if (!AskYes(UserText(24) + QStringLiteral(".\n") + UserText(25) + QStringLiteral(" ?"),
                Messages::Icon::Information))
        return;
    OpenDialog2->Filter = QStringLiteral("*.dae|*.dae");
    if (!OpenDialog2->Execute(this)) return;
    QStringList lines;
    const bool read = ReadImportFile(OpenDialog2->FileName, lines);
    // An empty file counts as a read error here; a file with lines but no parts gets the other
    // message further down.
    if (!read || lines.isEmpty()) {
        // Nothing was read: the part list stays as it was.
        WarnImportError(QStringLiteral(" !"));
        FillPartListView();
        return;
    }
    ListaFormatek imported;
    for (const QString& line : lines)
        TextImport::AddOldPartLine(line, imported);
    // The parts are replaced by something, never by nothing.
    if (imported.Count() == 0) {
        TextImport::SayFileHoldsNothing(TextImport::NoPartsInFileText, OpenDialog2->FileName, this);
        return;
    }
    PartList.Clear();
    // The parts are moved over as a whole, so the local list must not be used after this.
    PartList.Parts = std::move(imported.Parts);
    FillPartListView();
}

// The form lives only for this call. The member points to it while it runs and is set back to null
// on both the accepted and the refused path.
void TForm1::XLSRead1Execute() {
    if (!XLSOpenDialog1->Execute(this)) return;
    XLSImportForm1 = new TXLSImportForm1(this);
    // The order matters: a workbook that fails to load never opens the form, and PartsRead is
    // looked at only after the form was accepted.
    if (XLSImportForm1->LoadWorkbook(XLSOpenDialog1->FileName) &&
        XLSImportForm1->exec() == QDialog::Accepted && XLSImportForm1->PartsRead) {
        // Without Append the workbook starts a new project. Sheets, used areas, order texts,
        // customer and file name go together with the parts, so that nothing of the former project
        // remains beside the imported ones.
        if (!XLSImportForm1->Append) {
            setWindowTitle(BaseCaption);
            ProjectFileName.clear();
            PartList.Clear();
            SheetList.Clear();
            UsedSheetAreas.clear();
            if (MagazynDod) MagazynDod->ProjectList.Clear();
            OrderDescription.clear();
            ClearCustomer();
            N_zlecenia->setText(QString());
            RememberedPartValid = false;
        }
        for (const auto& part : XLSImportForm1->ImportedParts) {
            // The part is reached through the returned index anew in each round, because a later
            // addition may move the parts in memory. The fields that AddPartSimple does not take
            // are set through that reference.
            const int index = PartList.AddPartSimple(part->Name, part->Width, part->Length, part->Quantity);
            formatka& added = PartList.Parts[size_t(index)];
            added.Material = part->Material;
            added.Position = part->Position;
            added.Commission = part->Commission;
        }
        // Merging comes after the loop, when material, position and commission are filled in and
        // can be compared.
        if (DomyslnieGrupujFormatki1->isChecked()) PartList.MergeIdentical(false, false);
        FillPartListView();
        FillSheetListView();
    }
    delete XLSImportForm1;
    XLSImportForm1 = nullptr;
}

// The form receives the project's own part list, so an import that was not rejected only needs
// consolidating and showing here. If the database does not open, the form is not run.
void TForm1::BazyMsAccess1Click() {
    BaseImporterForm1 = new TBaseImporterForm1(PartList);
    if (BaseImporterForm1->OpenDatabase() && BaseImporterForm1->exec() != QDialog::Rejected) {
        PartList.Consolidate(DomyslnieGrupujFormatki1->isChecked(), false, false);
        FillPartListView();
    }
    delete BaseImporterForm1;
    BaseImporterForm1 = nullptr;
}
