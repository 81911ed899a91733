#pragma once

#include "Utilfunctions.h"

#include <QString>
#include <QStringList>

#include <array>

class QComboBox;

// The name dictionaries: lists of texts that fill the editable combo boxes of
// the part and sheet dialogs, so that names, materials and edge-band kinds
// typed once can be picked later. Entry 0 of each is its default. They are
// kept in "slowniki" as plain text files, one entry per line, code page 1250.

// The six dictionaries in the order they are created, loaded and saved.
enum TDictionary {
    dictScalingGroups, // "sl_tf.slk"
    dictPartNames,     // "sl_nf.slk"
    dictMaterials,     // "sl_mat.slk"
    dictSheetNames,    // "sl_na.slk"
    dictEdgeKinds,     // "sl_ro.slk"
    dictEdgeWidths,    // "sl_rop.slk", entry n is the width of edge-band kind n
    DictionaryCount
};

// The lists that hold the dictionaries, in TDictionary order; they belong to
// the main window.
using TDictionarySet = std::array<QStringList*, DictionaryCount>;

// The file name of a dictionary and its first entry when no file exists.
QString DictionaryFileName(TDictionary dictionary);
QString DictionaryDefaultEntry(TDictionary dictionary);
// The folder of the dictionary files, with a trailing separator.
QString DictionaryFolder();

// Each list becomes its one default entry.
void CreateDictionaries(const TDictionarySet& lists);
// Each dictionary whose file exists is replaced by the file's entries; a
// missing file leaves the list as it is.
void LoadDictionaries(const TDictionarySet& lists);
// Writes all six files, creating the folder when it is missing. A file that
// cannot be written is reported with a message naming it and keeps its old
// contents; the others are still written. False when any write failed.
bool SaveDictionaries(const TDictionarySet& lists);
// Empties the lists.
void FreeDictionaries(const TDictionarySet& lists);

// One dictionary file. Entries end at CR LF, a lone LF or a lone CR; the last
// line break adds no entry; a NUL ends the text.
QStringList ParseDictionaryText(const QByteArray& bytes);
// Every entry followed by CR LF, the last one included.
QByteArray DictionaryFileBytes(const QStringList& entries);
// False when the file is missing or cannot be read (entries unchanged).
bool ReadDictionaryFile(const QString& path, QStringList& entries);
// Writes to a temporary file renamed into place, so a failed write leaves
// the old file whole. errorText receives the reason of a failure.
bool WriteDictionaryFile(const QString& path, const QStringList& entries, QString* errorText = nullptr);

// Adds the combo's text to the dictionary or removes it (a removal always
// asks; an addition asks unless addWithoutQuestion). Entry 0 and blank texts
// are never touched. A parallel list loses the entry at the removed position
// and gains parallelValue with an addition.
void ToggleDictionaryEntry(QComboBox* combo, QStringList& dictionary, bool addWithoutQuestion,
                           QStringList* parallelList = nullptr, const QString& parallelValue = QString());

// Position of the first entry equal to text when the letters a-z are folded
// to upper case (national letters compare as they are); -1 when none.
int DictionaryIndexOf(const QString& text, const QStringList& dictionary);

// Position of the first entry equal to text ignoring letter case, as the
// dictionaries look texts up; -1 when none.
int DictionaryFind(const QString& text, const QStringList& dictionary);

// Replaces the combo's items, keeping the text in its edit field.
void SetComboItems(QComboBox* combo, const QStringList& items);
