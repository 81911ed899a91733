#pragma once

#include "Class_formatki.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QWidget;

// Part and sheet lists in plain text files, as customers and design programs
// write them: ";"-separated part files (3, 4, 6 or 10 fields a line),
// six-field sheet files, and the older ","-separated ".dae" part files;
// and what every import of parts shares: the substitution of materials and
// the message that a file held nothing to import.
namespace TextImport {

// The file's lines: CR LF, LF or CR alone end a line; an empty file has none.
// The text is UTF-8 or code page 1250, as Codepage::decodeUserText tells.
QStringList SplitLines(const QByteArray& bytes);

// Reads the file's lines; false with the reason when it cannot be read.
bool ReadLines(const QString& path, QStringList& lines, QString* errorText = nullptr);

// Adds the part of one line of a part file to target, or nothing when the
// line is not a part. A three-field line is named fileName.
void AddPartLine(const QString& line, const QString& fileName, ListaFormatek& target);

// One sheet of a sheet file.
struct SheetLine {
    QString name;
    int32_t width = 0;
    int32_t length = 0;
    int32_t quantity = 0;
    int32_t grain = 0;
    QString material;
};
// Only lines of exactly six fields are sheets; sizes and counts are taken
// as they read.
bool ParseSheetLine(const QString& line, SheetLine& sheet);

// Adds the part of one line of an older ".dae" part file to target.
void AddOldPartLine(const QString& line, ListaFormatek& target);

// The materials and edge-band kinds of parts, each mapped to itself, in the
// order the substitution of materials offers them.
using SubstitutionMap = std::map<QString, QString, AnsiLess>;
void FillSubstitutionMaps(const ListaFormatek& parts, SubstitutionMap& materials, SubstitutionMap& edgeKinds);
// Renames materials and edge-band kinds of parts through the two maps.
void ApplySubstitution(ListaFormatek& parts, const SubstitutionMap& materials,
                       const SubstitutionMap& edgeKinds);
// The user's substitution of the two maps; false when the user cancels.
using Substitution = std::function<bool(SubstitutionMap& materials, SubstitutionMap& edgeKinds)>;
// Offers the parts' materials and edge-band kinds to substitute (when there
// is a substitution) and renames them as chosen; false, changing nothing,
// when the user cancels. No parts: nothing to offer, and true.
bool OfferSubstitution(ListaFormatek& parts, const Substitution& substitute);

// How an import that read its file went.
enum class Outcome { Imported, NothingRead, Cancelled };

// The message that a file (or an order) held nothing to import; %1 is its
// name. The list it was meant for stays as it was.
inline constexpr int NoPartsInFileText = 660;
inline constexpr int NoSheetsInFileText = 661;
inline constexpr int NoPartsInOrderText = 662;
void SayNothingRead(int textNumber, const QString& name, QWidget* parent = nullptr);
// The same for the file at path.
void SayFileHoldsNothing(int textNumber, const QString& path, QWidget* parent = nullptr);

} // namespace TextImport
