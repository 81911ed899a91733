/*
 * Turns the cut plans of accepted result sheets into saw program files, and converts an imported
 * cut-plan file into both program kinds. In the exports, each used sheet gets a fresh writer, its
 * plan fills the writer, and the resulting text is saved under a name made from the order
 * description and sheet number. Failures are shown as they occur and the loop goes on, while
 * counts of accepted and written sheets decide on the closing message. The preview's click
 * handlers at the end collect settings from the dialogs and call these functions. The only state
 * kept here between calls is the replaceable file chooser.
 */
#include "SawProgramExport.h"

#include "AtomicFile.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "Codepage.h"
#include "Cutterimporter.h"
#include "FileDialog.h"
#include "Messages.h"
#include "SawProgramText.h"
#include "Taltendorfconfigdlg.h"
#include "Tsawprogramgeneratoraltendorf.h"
#include "Tsawprogramgeneratorscm.h"
#include "Tsawprogramgeneratortest.h"
#include "Tscmconfigdlg.h"
#include "Wizualizacja.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QToolButton>

#include <sstream>

namespace SawProgramExport {

namespace {

// The longest order description the main window's field holds.
constexpr qsizetype MaxDescriptionLength = 255;

QString description(const QString& orderDescription) {
    return orderDescription.left(MaxDescriptionLength);
}

// A writer's text for a sheet; empty when the sheet has no cut plan.
std::string programFor(const arkusz& sheet, TSawProgramGenerator& writer) {
    if (!sheet.CutPlan) return std::string();
    sheet.CutPlan->GenerateProgram(writer);
    return writer.GetProgramText();
}

void reportNoProgram(int32_t sheetNumber, QWidget* parent) {
    Messages::show({UserText(459) + QStringLiteral(" ") + QString::number(sheetNumber) + QStringLiteral(" ") +
                        UserText(460),
                    UserText(3), Messages::Icon::Error, Messages::Ok},
                   parent);
}

// Returns false only after the user has been told, so callers need no message of their own.
bool writeProgram(const QString& path, const std::string& text, QWidget* parent) {
    if (AtomicFile::write(path, SawProgramText::FileBytes(text))) return true;
    ReportUnwritableFile(path, parent);
    return false;
}

// Stays silent when sheets were accepted but none was written, since each failure has already been
// shown. With no accepted sheet at all the message still appears.
void reportFinished(int32_t accepted, int32_t written, QWidget* parent) {
    if (accepted > 0 && written == 0) return;
    Messages::show({UserText(461), QString(), Messages::Icon::Information, Messages::Ok}, parent);
}

// Control characters would end the list's description line.
QString oneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    }
    return line;
}

} // namespace

// Replaces one character by one, so the result keeps the 255 character limit: "A/B:1" becomes
// "A_B_1".
QString FileNamePart(const QString& orderDescription) {
    QString part = description(orderDescription);
    for (QChar& c : part) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("<>:\"/\\|?*").contains(c)) c = u'_';
    }
    return part;
}

QString ProgramFileName(const QString& folder, const QString& orderDescription, int32_t sheetNumber,
                        const QString& extension) {
    const QString part = FileNamePart(orderDescription);
    // An empty description drops the underscore too: sheet 3 gives "sheet_3.prg", and with
    // description "A" it gives "A_sheet_3.prg".
    QString name = part.isEmpty() ? QString() : part + QStringLiteral("_");
    name += QStringLiteral("sheet_") + QString::number(sheetNumber) + extension;
    return QDir(folder).filePath(name);
}

// Row 2 for five sheets of a new material reads "2=out/A_sheet_3.prg,5,1". The path is written as
// passed in, folder included.
QByteArray ListRow(int32_t rowNumber, const QString& programFile, int32_t quantity, bool newMaterial) {
    return QByteArray::number(rowNumber) + '=' + Codepage::encode(programFile) + ',' +
           QByteArray::number(quantity) + ',' + (newMaterial ? '1' : '0') + '\n';
}

// rowCount must equal the number of rows in rows; nothing here compares them. The description is
// cut to its limit first and then cleaned of control characters, which would break the line
// structure.
QByteArray ListFileBytes(const QString& orderDescription, int32_t rowCount, const QByteArray& rows) {
    return "[Intestazione]\r\nDescrizione=" + Codepage::encode(oneLine(description(orderDescription))) +
           "\r\n[Righe]\r\nNumeroRighe=" + QByteArray::number(rowCount) + "\r\n" + rows + "\r\n";
}

void WriteScmPrograms(const ListaArkuszy& sheets, const QString& orderDescription, const QString& folder,
                      bool considerMargins, QWidget* parent) {
    QByteArray rows;
    QString previousMaterial;
    int32_t n = 0;
    int32_t written = 0;
    for (const arkusz& sheet : sheets.Sheets) {
        if (!sheet.Used) continue;
        // Counts accepted sheets, including those that fail below, so a sheet's number is the same
        // in messages and file names.
        ++n;
        TSawProgramGeneratorScm writer(considerMargins);
        const std::string program = programFor(sheet, writer);
        if (program.empty()) {
            reportNoProgram(n, parent);
            continue;
        }
        const QString path = ProgramFileName(folder, orderDescription, n, QStringLiteral(".prg"));
        if (!writeProgram(path, program, parent)) continue;
        // Rows are numbered as the saw reads them, one after the other; the
        // file name keeps the sheet's number.
        ++written;
        // If the second of three accepted sheets fails, row 2 names the file of sheet 3. The
        // material is compared with that of the last listed sheet, as a failed one never reaches
        // the update below; otherwise the flag would refer to a sheet the saw doesn't get.
        rows += ListRow(written, path, sheet.Quantity, sheet.Material != previousMaterial);
        previousMaterial = sheet.Material;
    }
    // The list is written even when no sheet succeeded, and then holds a row count of 0.
    const QString list = QDir(folder).filePath(QStringLiteral("list"));
    if (!AtomicFile::write(list, ListFileBytes(orderDescription, written, rows)))
        ReportUnwritableFile(list, parent);
    reportFinished(n, written, parent);
}

void WriteAltendorfPrograms(const ListaArkuszy& sheets, const QString& orderDescription,
                            const QString& folder, bool considerMargins, int32_t maxRipFence,
                            QWidget* parent) {
    int32_t n = 0;
    int32_t written = 0;
    for (const arkusz& sheet : sheets.Sheets) {
        if (!sheet.Used) continue;
        ++n;
        TSawProgramGeneratorAltendorf writer(considerMargins, maxRipFence);
        const std::string program = programFor(sheet, writer);
        if (program.empty())
            reportNoProgram(n, parent);
        else if (writeProgram(ProgramFileName(folder, orderDescription, n, QStringLiteral(".saw")), program,
                              parent))
            ++written;

        // A second pass over the same plan with another writer produces the dump. Its success
        // isn't counted, so the closing message depends on the .saw files alone.
        TSawProgramGeneratorTest dump;
        const std::string log = programFor(sheet, dump);
        if (log.empty())
            reportNoProgram(n, parent);
        else
            writeProgram(ProgramFileName(folder, orderDescription, n, QStringLiteral(".log")), log, parent);
    }
    reportFinished(n, written, parent);
}

namespace {

// The plan of the file, built; empty when the file cannot be opened or is
// refused (which is shown).
TCutManagerPtr ImportCutterProgram(const QString& path, QWidget* parent) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    std::istringstream in(file.readAll().toStdString());
    try {
        TCutManagerPtr plan = ReadCutterFile(in);
        // Building stays inside the try block so that a plan which reads well but can't be built
        // is reported in the same way as an unreadable one.
        plan->Build();
        return plan;
    } catch (const std::exception& error) {
        Messages::show({Codepage::decode(QByteArray(error.what())), QStringLiteral("Blad!!!"),
                        Messages::Icon::Error, Messages::Ok},
                       parent);
        return nullptr;
    }
}

} // namespace

void ImportCutterPlan(const QString& path, QWidget* parent) {
    const TCutManagerPtr plan = ImportCutterProgram(path, parent);
    if (!plan) return;
    const TCutterPrograms programs = CutterPrograms(*plan);
    // An empty program still replaces an older one of the same name, so
    // that no stale program stays beside the plan; the user is told.
    if (programs.Altendorf.empty() || programs.Scm.empty()) reportNoProgram(1, parent);
    // The extension is added to the full name, so "plan.txt" gives "plan.txt.saw" and the imported
    // file isn't overwritten. The two writes are independent: if the first fails, the second is
    // still tried.
    writeProgram(path + QStringLiteral(".saw"), programs.Altendorf, parent);
    writeProgram(path + QStringLiteral(".prg"), programs.Scm, parent);
}

// The chooser is created on first use and lives until the program ends. It is returned by
// reference so that SetCutterFileChooser can replace it; setting an empty one brings back the real
// dialog.
TFileChooser& cutterFileChooser() {
    static TFileChooser chooser;
    return chooser;
}

void SetCutterFileChooser(TFileChooser chooser) {
    cutterFileChooser() = std::move(chooser);
}

void ReportUnwritableFile(const QString& path, QWidget* parent) {
    Messages::show(
        {QStringLiteral("Nie można zapisać pliku ") + path, UserText(3), Messages::Icon::Error, Messages::Ok},
        parent);
}

} // namespace SawProgramExport

// --- The preview's commands ------------------------------------------------------

void TForm4::CutProgramButtonClick() {
    CutProgramMenu->popup(CutProgramButton->mapToGlobal(QPoint(0, CutProgramButton->height())));
}

void TForm4::GabbianiPRG1Click() {
    ListaArkuszy* sheets = host_ ? host_->ResultSheets() : nullptr;
    // The order of the tests matters: the dialog opens only when there is a result to export, and
    // a non-null sheets also proves that host_ may be used below.
    if (!ScmConfigDlg || !sheets || ScmConfigDlg->exec() != QDialog::Accepted) return;
    SawProgramExport::WriteScmPrograms(*sheets, host_->OrderDescription(), ScmConfigDlg->outputFolder,
                                       ScmConfigDlg->MarginsCheck->isChecked(), this);
}

void TForm4::Altendorf1Click() {
    ListaArkuszy* sheets = host_ ? host_->ResultSheets() : nullptr;
    if (!AltendorfConfigDlg || !sheets || AltendorfConfigDlg->exec() != QDialog::Accepted) return;
    SawProgramExport::WriteAltendorfPrograms(
        *sheets, host_->OrderDescription(), AltendorfConfigDlg->outputFolder,
        AltendorfConfigDlg->MarginsCheck->isChecked(), AltendorfConfigDlg->maxRipFence, this);
}

void TForm4::CutterImport1Click() {
    const SawProgramExport::TFileChooser& chooser = SawProgramExport::cutterFileChooser();
    const QString path = chooser ? chooser(this)
                                 : QFileDialog::getOpenFileName(
                                       this, QString(), FileDialogs::StartFolder(FileDialogFolder::SawPlans));
    if (path.isEmpty()) return;
    // The folder is remembered only for a path from the real dialog, so a substituted chooser
    // leaves the user's start folder alone.
    if (!chooser) FileDialogs::RememberFolder(FileDialogFolder::SawPlans, path);
    SawProgramExport::ImportCutterPlan(path, this);
}
