#pragma once

#include "Class_formatki.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// Part and sheet lists in plain text files, as customers and design programs
// write them: ";"-separated part files (3, 4, 6 or 10 fields a line),
// six-field sheet files, and the older ","-separated ".dae" part files.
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

} // namespace TextImport
