#pragma once

#include <QString>

#include <functional>

// The project file type ".tnp" made known to the desktop: a freedesktop MIME
// type and a desktop entry that opens such files with the program, both in
// the user's data folder. Nothing outside that folder is touched.
namespace FileAssociation {

inline constexpr const char* ProjectMimeType = "application/x-tarnik-project";

// The user's data folder of the desktop: $XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share; no trailing separator.
QString dataHome();

// The two files and their contents for a program at executablePath, which
// the desktop starts in startFolder.
QString mimePackagePath();
QString desktopEntryPath();
QByteArray mimePackage(const QString& description);
QByteArray desktopEntry(const QString& executablePath, const QString& startFolder, const QString& name,
                        const QString& description);

// Writes both files, the entry starting the program in the user's home
// folder, when their contents differ from what is there, then asks
// the desktop to rebuild its MIME cache for a changed type. False when a file
// could not be written (error then says which and why) or the path cannot
// stand in a desktop entry's command line.
bool registerProjectFileType(const QString& executablePath, const QString& name, const QString& description,
                             QString* error = nullptr);

// Runs after the MIME package changed, with the user's "mime" folder. The
// default runs update-mime-database on that folder when the tool is there;
// tests put in their own. An empty function restores the default.
void setMimeCacheUpdater(std::function<void(const QString& mimeFolder)> updater);

} // namespace FileAssociation
