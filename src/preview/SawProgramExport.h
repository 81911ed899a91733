#pragma once

// The saw-program commands of the preview: one program per accepted result
// sheet for SCM/Gabbiani saws (with the list file the saw reads them by) or
// for Altendorf saws (with the tree dump beside each), and the programs of
// a cut-plan file.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class ListaArkuszy;
class QWidget;

namespace SawProgramExport {

// The order description as it can stand in a file name: every character a
// file name may not hold (separators included) and every control character
// becomes "_", so that a program always lands in its folder.
QString FileNamePart(const QString& orderDescription);

// folder/[description_]sheet_<n><extension>.
QString ProgramFileName(const QString& folder, const QString& orderDescription, int32_t sheetNumber,
                        const QString& extension);

// One row of the list file: number=program file,quantity,0 or 1 (1 when the
// material differs from the previous row's). Ends with a bare line feed.
QByteArray ListRow(int32_t rowNumber, const QString& programFile, int32_t quantity, bool newMaterial);

// The list file: four CRLF lines, then the rows as one line ended by CRLF.
QByteArray ListFileBytes(const QString& orderDescription, int32_t rowCount, const QByteArray& rows);

// The exports over the accepted sheets of a result, in list order. Sheets
// without a program are reported with their number, a file that cannot be
// written is reported with its name; the closing message comes unless every
// accepted sheet failed.
void WriteScmPrograms(const ListaArkuszy& sheets, const QString& orderDescription, const QString& folder,
                      bool considerMargins, QWidget* parent);
void WriteAltendorfPrograms(const ListaArkuszy& sheets, const QString& orderDescription,
                            const QString& folder, bool considerMargins, int32_t maxRipFence,
                            QWidget* parent);

// Reads the cut-plan file at path and writes path + ".saw" and path + ".prg"
// beside it. A refused file is shown in an error box and writes nothing; a
// file that cannot be opened does nothing.
void ImportCutterPlan(const QString& path, QWidget* parent);

// The open dialog of the cut-plan import: the chosen file, empty when
// cancelled. Tests set it; empty means the real dialog.
using TFileChooser = std::function<QString(QWidget* parent)>;
void SetCutterFileChooser(TFileChooser chooser);
TFileChooser& cutterFileChooser();

// The message for a file that could not be written.
void ReportUnwritableFile(const QString& path, QWidget* parent);

} // namespace SawProgramExport
