#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files. Only what ships with the program (the
// language file, the translator library, samples) is read from the program
// folder. Every file the program or the user writes ("baza_danych",
// "slowniki", "PROJEKTY", "jezyk.ini", "magazynf.bin", logs) lives under the
// same name in the user's data folder, even when the program folder could be
// written: a build folder or an installation is no place for a workshop's
// projects and stock.
namespace Folders {

// The folder of the executable, with a trailing separator, as the program's
// own texts join names to it directly.
QString ProgramFolder();

// The user's data folder, which holds every file the program writes, with a
// trailing separator; made when missing.
QString DataFolder();

// DataFolder() joined with name (a file or folder name of the program's own).
QString DataPath(const QString& name);

// Tests point both folders at temporary directories. An empty path restores
// the default.
void setProgramFolderOverride(const QString& path);
void setUserDataFolderOverride(const QString& path);

// Earlier versions kept their data in the program folder when it could be
// written. The first call copies what such a version left there into the
// user's data folder: each file that is not there yet, never overwriting and
// never deleting the old copy; a file already there is logged and left. A
// mark in the data folder makes later calls do nothing. A call after a
// failed copy tries again, but never copies a file a second time: what the
// user removed since stays removed. Returns the paths copied; each is logged.
QStringList CopyDataFromProgramFolder();

// False when the user's data folder could not be made: nothing the program
// writes can be kept.
bool DataFolderExists();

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
