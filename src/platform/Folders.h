#pragma once

#include <QString>

// Where the program keeps its files. The data that lives beside the program
// ("baza_danych", "slowniki", "PROJEKTY", "jezyk.ini", "magazynf.bin") goes to
// the program folder when that folder is writable, otherwise under the same
// name in the user's data folder. Code is only ever loaded from the program
// folder itself.
namespace Folders {

// The folder of the executable, with a trailing separator, as the program's
// own texts join names to it directly.
QString ProgramFolder();

// The folder that holds the program's data files, with a trailing separator.
QString DataFolder();

// DataFolder() joined with name (a file or folder name of the program's own).
QString DataPath(const QString& name);

// Tests point both folders at temporary directories. An empty path restores
// the default.
void setProgramFolderOverride(const QString& path);
void setUserDataFolderOverride(const QString& path);

// True when a file can be created in the folder.
bool isWritableFolder(const QString& path);

// The path of the entry of folder whose name equals name, an exact match
// first, else one that differs only in letter case (other programs' fixed
// file names are written in any case); empty when there is none.
QString entryPath(const QString& folder, const QString& name);

// True when name can be used as one file or folder name inside a folder:
// no separators, no "..", none of <>:"/\|?* and no control characters.
bool isSafeFileName(const QString& name);

} // namespace Folders
