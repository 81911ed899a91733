#pragma once

// The totals file for the accounting program: the run totals of the accepted
// sheets, kept by the main window, and the ";" file written from them after
// an accepted run. The optional template beside the program switches the
// file on and gives its name, its folder and an edge allowance.

#include "Class_formatki.h"
#include "HtmlListDocument.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

class ListaArkuszy;
class QWidget;

// The totals of the accepted sheets of the last run; lengths in metres.
struct TAccountingTotals {
    float CutLength = 0.0f;
    float EdgeLength = 0.0f;
    float EdgeLengthWithAllowance = 0.0f;
    float EdgeLengthBySides = 0.0f;
    std::map<QString, double, AnsiLess> EdgeLengthByKind;
    std::map<QString, double, AnsiLess> EdgeLengthWithAllowanceByKind;
};

// The first three lines of the template, each only when the file has it.
struct TAccountingTemplate {
    std::optional<QString> Name;
    std::optional<QString> Prefix;
    std::optional<QString> Allowance;
};

namespace AccountingExport {

// "SymfoniaExporter.txt" in the program's folder, in any letter case.
QString TemplatePath();

// The template's lines; an absent file has none. False, with the reason,
// when the file exists but cannot be read.
bool ReadTemplate(const QString& path, TAccountingTemplate& result, QString& error);
// The first three lines of the template's bytes (code page 1250; a line ends
// at CR LF, LF or CR).
TAccountingTemplate ParseTemplate(const QByteArray& bytes);
// The edge allowance of the third line in the system's number form, 0
// without the line; none when the line is not a number.
std::optional<double> TemplateAllowance(const TAccountingTemplate& source);

// The totals over the accepted sheets, with allowance millimetres added to
// every banded side of every placed part record.
TAccountingTotals ComputeTotals(const ListaArkuszy& sheets, double allowance);

// The file's name: prefix, time stamp, "_", the name (the template's or the
// customer's) cleaned of what a file name cannot hold, ".txt".
QString OutputPath(const TAccountingTemplate& source, const QString& customerName, const QDateTime& at);

// The file's lines. Stores each accepted sheet's area.
QStringList FileLines(ListaArkuszy& sheets, const TAccountingTotals& totals,
                      const HtmlList::TOrderTexts& customer, const QDateTime& at);

// The lines in code page 1250, each ended by CR LF.
QByteArray FileBytes(const QStringList& lines);

} // namespace AccountingExport

// True when the template lies in the program's folder.
bool AccountingTemplateExists();

// Recomputes totals from the accepted sheets and the template's allowance.
// A template that cannot be read or whose allowance is not a number is
// reported; totals then keep what they held and the answer is false.
bool ExportAccountingTotals(const ListaArkuszy& sheets, TAccountingTotals& totals, QWidget* parent);

// Writes the accounting file of the accepted sheets from totals. A template
// that cannot be read or a file that cannot be written is reported; false
// then, and no file is left half written.
bool WriteAccountingFile(ListaArkuszy& sheets, const TAccountingTotals& totals,
                         const HtmlList::TOrderTexts& customer, const QDateTime& at, QWidget* parent);
