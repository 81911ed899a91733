#pragma once

#include "ProjectFile.h"

#include <QString>

// The current project (the main window's lists and texts, the extras
// window's project items) and its file.

// Writes the current project to path through a temporary file, so that a
// failed write leaves an older file whole. False when it could not be
// written; error then holds the reason. Shows nothing.
bool SaveProject(const QString& path, QString* error = nullptr);

// Replaces the current project by the file's. A file that cannot be opened
// changes nothing and shows nothing; a damaged or truncated one shows a
// message naming the file and changes nothing. True when the project was
// replaced.
bool LoadProject(const QString& path);

// Whether the current project differs from the one last saved, loaded or
// started empty: what a save would write now is compared with that, with the
// project's own margins in place of a stock sheet's.
bool ProjectHasUnsavedChanges();
// The current project counts as saved as it is now.
void MarkProjectSaved();

// Adds the parts of the file to the current part list and merges identical
// parts; the file's sheets, extra items, texts and settings are not read.
// Failures as for LoadProject. True when the parts were added.
bool MergeProject(const QString& path);

// The main window's order description and customer texts, in the form the
// project file keeps them.
ProjectFile::Texts CurrentProjectTexts();
void SetProjectTexts(const ProjectFile::Texts& texts);
