#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Small stateless helpers shared by several windows and by the reading worker
// threads of the imports.

// Reads a decimal number whether the user typed the locale's decimal separator
// or a point: the first separator becomes a point, then the number at the
// start of the text is read in C notation; what follows is ignored. 0 when no
// number can be read.
double StrToDoubleAnyLocale(const QString& text);
// The same with the decimal separator given (an empty one means unknown).
double StrToDoubleAnyLocale(const QString& text, const QString& decimalSeparator);

// The whole millimetres a kerf is cut with: a fraction counts as the next
// millimetre (a cut taken too thin would leave the last part of a strip
// short; one too thick only wastes the fraction).
int32_t KerfForCutting(double kerf);

// Cuts text at each separator and appends the pieces to list (not cleared).
// Leading and inner empty pieces are kept unless skipEmpty; a trailing
// separator adds no empty last piece.
void SplitToStrings(const QString& text, QChar separator, QStringList& list, bool skipEmpty);

// Blanks and control characters at both ends go, as the program's own trim
// does; other white space (no-break space) stays.
QString TrimBlanks(const QString& text);

// "Nieokreślony" (text 26): the material of a part or sheet that goes with
// any material.
inline const QString UnspecifiedMaterial = QStringLiteral("Nieokreślony");
// The unspecified material: text 26 of any language of the language file or
// the built-in one (imports store it in the language of the day), written
// in any case.
bool IsUnspecifiedMaterial(const QString& material);
// The same, written exactly as one of those texts.
bool IsUnspecifiedMaterialExactly(const QString& material);
// A material as materials compare: trimmed of blanks and control characters,
// in lower case; the unspecified material of every language is one.
QString MaterialKey(const QString& material);
// Two materials are the same when their keys are.
bool SameMaterial(const QString& a, const QString& b);

// The "+" that separates the pieces of the cabinet descriptions' text forms
// is written inside a text as "!-esc-!plus!" and read back as "+"; both
// compare case-sensitively.
QString EscapeDescriptionName(const QString& text);
QString UnescapeDescriptionName(const QString& text);

// Appends the bare names of the entries matching mask (a folder path followed
// by a file pattern), folders included, in the order the file system gives.
void ListFolderFiles(const QString& mask, QStringList& names);

// The name of the first entry matching mask when it is a file whose name is
// longer than four characters; otherwise an empty text.
QString FirstFileMatching(const QString& mask);

// The folder of the program file, with a trailing separator.
QString ProgramFolder();

// Last-write time as 100-nanosecond intervals since 1601-01-01 00:00 UTC; 0
// for a missing file, a folder, or a time that cannot be read.
uint64_t FileWriteTime64(const QString& path);

// Last-write time in local time as "yyyy-MM-dd HH:mm", or "File not found".
QString FileDateText(const QString& path);
