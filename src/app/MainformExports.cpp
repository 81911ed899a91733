// The main window's exports: the DDK file of the project's parts and the
// accounting file of an accepted cutting run with the totals behind it.

#include "FileDialog.h"
#include "MainWindowPreviewHost.h"
#include "Mainform.h"

#include "AtomicFile.h"
#include "DdkExport.h"
#include "SawProgramExport.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>

namespace {

// The function is handed out by reference, so that SetDdkDialog can replace what chooseDdkFile
// calls. It is empty until one is set.
std::function<QString(QWidget*)>& ddkDialog() {
    static std::function<QString(QWidget*)> dialog;
    return dialog;
}

// A function that was set replaces the file dialog entirely, and no folder is remembered then. An
// empty result means that nothing was chosen.
QString chooseDdkFile(QWidget* parent) {
    if (ddkDialog()) return ddkDialog()(parent);
    QFileDialog dialog(parent, QStringLiteral("Please select file name"),
                       FileDialogs::StartFolder(FileDialogFolder::Exports),
                       QStringLiteral("DDK files (*.ddk)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog does not ask about an existing file. The name it returns still passes through
    // DdkExport::DdkPath before anything is written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    FileDialogs::RememberFolder(FileDialogFolder::Exports, dialog.selectedFiles().front());
    return dialog.selectedFiles().front();
}

} // namespace

// Setting an empty function brings the file dialog back.
void TForm1::SetDdkDialog(std::function<QString(QWidget*)> dialog) {
    ddkDialog() = std::move(dialog);
}

void TForm1::ConnectExports() {
    ExporttoDDKfile1->setEnabled(true);
    connect(ExporttoDDKfile1, &QAction::triggered, this, &TForm1::ExporttoDDKfile1Click);
}

void TForm1::ExporttoDDKfile1Click() {
    const QString chosen = chooseDdkFile(this);
    if (chosen.isEmpty()) return;
    // Writing and the error message both use this path, not the name as chosen.
    const QString path = DdkExport::DdkPath(chosen);
    if (!AtomicFile::write(path, DdkExport::FileBytes(PartList)))
        SawProgramExport::ReportUnwritableFile(path, this);
}

bool TForm1::ExportAccountingTotals() {
    if (!ResultSheets) return false;
    // The leading :: picks the free function; without it the name would mean this method. On
    // failure TotalsValid keeps its former value.
    if (!::ExportAccountingTotals(*ResultSheets, AccountingTotals, this)) return false;
    TotalsValid = true;
    return true;
}

void TForm1::ExportdoSymfonii1Click() {
    if (!ResultSheets) return;
    WriteAccountingFile(*ResultSheets, AccountingTotals, ProjectOrderTexts(*this),
                        QDateTime::currentDateTime(), this);
}
