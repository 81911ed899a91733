#pragma once

#include <QString>

// The version texts of the running program, compiled in from the build's
// project version and copyright.

// The file version ("4.1.0.7"), trimmed.
QString GetProgramFileVersion();
// The internal name of the program, trimmed.
QString GetProgramInternalName();
// The copyright text, trimmed.
QString GetProgramLegalCopyright();
// The file version without its last dot-separated component ("4.1.0");
// empty for a version without a dot.
QString GetProgramVersionShort();
// The same cut of any version text.
QString ShortVersionOf(const QString& fileVersion);
