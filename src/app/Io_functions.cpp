#include "Io_functions.h"

#include "AtomicFile.h"
#include "Mainform.h"
#include "Messages.h"
#include "PartListFile.h"
#include "stock/Magazyndodatkowy.h"
#include "stock/Magazynform.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>

namespace {

ProjectFile::Sides marginsOf(const ListaArkuszy& list) {
    return {list.MarginOfSide(QStringLiteral("l")), list.MarginOfSide(QStringLiteral("p")),
            list.MarginOfSide(QStringLiteral("g")), list.MarginOfSide(QStringLiteral("d"))};
}

// The margins that belong to the project: those of its first sheet, else the
// margin edits.
ProjectFile::Sides ownMargins(const TForm1& form) {
    if (form.SheetList.Count() > 0) return marginsOf(form.SheetList);
    return {TForm1::EditInteger(form.Amargin_l), TForm1::EditInteger(form.Amargin_p),
            TForm1::EditInteger(form.Amargin_g), TForm1::EditInteger(form.Amargin_d)};
}

// The margins a project is saved with: those of its first sheet, else of the
// first stock sheet, else the margin edits.
ProjectFile::Sides savedMargins(const TForm1& form) {
    if (form.SheetList.Count() == 0 && MagazynWnd && MagazynWnd->StockSheets.Count() > 0)
        return marginsOf(MagazynWnd->StockSheets);
    return ownMargins(form);
}

const ListaDodatkow& projectExtras() {
    static const ListaDodatkow none;
    return MagazynDod ? MagazynDod->ProjectList : none;
}

// The file's bytes; false, silently, when it cannot be opened.
bool readWholeFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void reportReadError(const QString& path, const QString& detail) {
    Messages::show({QStringLiteral("Błąd odczytu pliku...\n") + path + u'\n' + detail, QString(),
                    Messages::Icon::None, Messages::Ok},
                   Form1);
}

void setSides(QLineEdit* l, QLineEdit* p, QLineEdit* g, QLineEdit* d, const ProjectFile::Sides& sides) {
    l->setText(QString::number(sides[0]));
    p->setText(QString::number(sides[1]));
    g->setText(QString::number(sides[2]));
    d->setText(QString::number(sides[3]));
}

// Makes the content read from a file the current project.
void adopt(TForm1& form, ProjectFile::Content& content) {
    form.PartList = std::move(content.Parts);
    form.PartList.Consolidate(form.DomyslnieGrupujFormatki1->isChecked(), false, false);
    form.SheetList = std::move(content.Sheets);
    if (MagazynDod) MagazynDod->ProjectList = std::move(content.Extras);
    if (content.Kerf) form.SheetList.Kerf = *content.Kerf;
    if (const auto& margins = content.Margins) {
        form.SheetList.SetMarginsAll((*margins)[0], (*margins)[1], (*margins)[2], (*margins)[3]);
        setSides(form.Amargin_l, form.Amargin_p, form.Amargin_g, form.Amargin_d, *margins);
    }
    if (const auto& oversizes = content.Oversizes) {
        form.PartList.SetOversizeAll((*oversizes)[0], (*oversizes)[1], (*oversizes)[2], (*oversizes)[3]);
        setSides(form.Fmargin_l, form.Fmargin_p, form.Fmargin_g, form.Fmargin_d, *oversizes);
    }
    if (const auto& edgeBand = content.EdgeBand) {
        form.SheetList.EdgeBandThickness = edgeBand->first;
        form.SheetList.InitialMilling = edgeBand->second;
        form.EditBorderParametersThickness->setText(QString::number(edgeBand->first));
        form.EditBorderParametersInitialCut->setText(QString::number(edgeBand->second));
    }
    SetProjectTexts(content.texts);
    form.N_zlecenia->setText(content.texts.OrderDescription);
    form.FillPartListView();
    form.FillSheetListView();
}

QByteArray projectBytes(const ProjectFile::Sides& margins) {
    return ProjectFile::Write(
        {CurrentProjectTexts(), Form1->PartList, Form1->SheetList, projectExtras(), margins});
}

// What tells a change of the project: what a save writes, but with the
// project's own margins. Those of a stock sheet follow the margin edits at
// every activation of the main window (the first one included, after the
// start has taken the project as untouched) and change with the stock
// window; neither is a change the user made to the project.
QByteArray projectState() {
    return projectBytes(ownMargins(*Form1));
}

QByteArray& savedProjectState() {
    static QByteArray state;
    return state;
}

} // namespace

ProjectFile::Texts CurrentProjectTexts() {
    const TForm1& form = *Form1;
    return {form.OrderDescription, form.CustomerName,  form.CustomerStreet, form.CustomerPostalCode,
            form.CustomerTown,     form.CustomerPhone, form.CustomerTaxId};
}

void SetProjectTexts(const ProjectFile::Texts& texts) {
    TForm1& form = *Form1;
    form.OrderDescription = texts.OrderDescription;
    form.CustomerName = texts.CustomerName;
    form.CustomerStreet = texts.Street;
    form.CustomerPostalCode = texts.PostalCode;
    form.CustomerTown = texts.Town;
    form.CustomerPhone = texts.Phone;
    form.CustomerTaxId = texts.TaxId;
}

bool SaveProject(const QString& path, QString* error) {
    // A file that its own reader would refuse is never written.
    if (const Plyta* beyond = FirstBeyondMaxQuantity(Form1->PartList, &Form1->SheetList)) {
        if (error) *error = BeyondMaxQuantityText(*beyond);
        return false;
    }
    // Everything is gathered before the file is touched: nothing that goes
    // wrong on the way can leave half a file.
    const ProjectFile::Sides margins = savedMargins(*Form1);
    const QByteArray bytes = projectBytes(margins);
    if (!AtomicFile::write(path, bytes, error)) return false;
    // Mostly the file is the project's state itself: no second writing.
    savedProjectState() = margins == ownMargins(*Form1) ? bytes : projectState();
    return true;
}

bool ProjectHasUnsavedChanges() {
    return projectState() != savedProjectState();
}

void MarkProjectSaved() {
    savedProjectState() = projectState();
}

bool LoadProject(const QString& path) {
    QByteArray bytes;
    if (!readWholeFile(path, bytes)) return false;
    ProjectFile::Content content;
    if (const ReadStatus status = ProjectFile::Read(bytes, content); !status) {
        reportReadError(path, status.detail);
        return false;
    }
    adopt(*Form1, content);
    MarkProjectSaved();
    return true;
}

bool MergeProject(const QString& path) {
    QByteArray bytes;
    if (!readWholeFile(path, bytes)) return false;
    if (const ReadStatus status = ProjectFile::ReadParts(bytes, Form1->PartList); !status) {
        reportReadError(path, status.detail);
        return false;
    }
    Form1->PartList.MergeIdentical(false, false);
    Form1->FillPartListView();
    return true;
}
