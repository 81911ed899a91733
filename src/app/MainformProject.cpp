// The main window's project file commands: a new, an opened and a saved
// project, and the project named on the command line.
#include "Mainform.h"

#include "Class_tlumaczenie.h"
#include "Io_functions.h"
#include "Messages.h"
#include "PendingForms.h"
#include "ProjectsManager.h"
#include "Unit17.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

void TForm1::ConnectProjectCommands() {
    connect(SaveProjectButton, &QToolButton::clicked, this, &TForm1::SaveProjectButtonClick);
    connect(Zapiszprojekt1, &QAction::triggered, this, &TForm1::SaveProjectButtonClick);
    connect(Zapiszprojektjako1, &QAction::triggered, this, &TForm1::Zapiszprojektjako1Click);
    connect(Autokonfiguracjanumeruzlecenia1, &QAction::triggered, this,
            &TForm1::Autokonfiguracjanumeruzlecenia1Click);
    for (QAction* action : {Zapiszprojekt1, Zapiszprojektjako1, Autokonfiguracjanumeruzlecenia1})
        action->setEnabled(true);
    SaveProjectButton->setEnabled(true);
}

void TForm1::ShowProjectFile(const QString& path) {
    setWindowTitle(BaseCaption + QStringLiteral(" ; ") + TLUM->Translate(11) + QStringLiteral(": ") +
                   QFileInfo(path).completeBaseName());
    ProjectFileName = path;
}

void TForm1::ResetProject() {
    setWindowTitle(BaseCaption);
    ProjectFileName.clear();
    PartList.Clear();
    SheetList.Clear();
    SheetList.Kerf = float(GetKerf());
    SheetList.EdgeBandThickness = GetBorderThickness();
    SheetList.InitialMilling = GetBorderInitialCut();
    for (const QRadioButton* mode : {RadioButton1, RadioButton2, RadioButton3, RadioButtonAdvanced}) {
        if (!mode->isChecked()) continue;
        SheetList.CuttingMode = mode->property("Tag").toInt();
        break;
    }
    UsedSheetAreas.clear();
    if (MagazynDod) MagazynDod->ProjectList.Clear();
    OrderDescription = BuildOrderNumber();
    CustomerName.clear();
    CustomerStreet.clear();
    CustomerPostalCode.clear();
    CustomerTown.clear();
    CustomerPhone.clear();
    CustomerTaxId.clear();
    N_zlecenia->setText(OrderDescription);
    RememberedPartValid = false;
    FillPartListView();
    FillSheetListView();
}

bool TForm1::OpenProject() {
    if (!ProjectsManagerForm || ProjectsManagerForm->ShowForOpen() != QDialog::Accepted) {
        UpdateListButtons();
        return false;
    }
    const QString path = ProjectsManagerForm->SelectedPath;
    // A file that could not be read leaves the project, its caption and its
    // file name as they were.
    if (!LoadProject(path)) {
        UpdateListButtons();
        return false;
    }
    UsedSheetAreas.clear();
    ShowProjectFile(path);
    UpdateListButtons();
    return true;
}

namespace {
std::function<QStringList()>& commandLineQuery() {
    static std::function<QStringList()> query;
    return query;
}
} // namespace

QStringList TForm1::CommandLine() {
    return commandLineQuery() ? commandLineQuery()() : QCoreApplication::arguments();
}

void TForm1::SetCommandLineQuery(std::function<QStringList()> query) {
    commandLineQuery() = std::move(query);
}

void TForm1::OpenCommandLineProject(const QStringList& arguments) {
    if (arguments.size() < 2) return;
    const QString path = arguments.at(1);
    if (!QFileInfo(path).isFile()) return;
    if (LoadProject(path)) ShowProjectFile(path);
}

void TForm1::SaveProjectButtonClick() {
    if (ProjectsManagerForm) ProjectsManagerForm->SaveCurrent();
}

void TForm1::Zapiszprojektjako1Click() {
    if (ProjectsManagerForm) ProjectsManagerForm->SaveAs();
}

void TForm1::Autokonfiguracjanumeruzlecenia1Click() {
    if (Form17) Form17->exec();
}
