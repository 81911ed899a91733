#pragma once

#include <QString>

#include <cstdint>

// The version texts of the running program, compiled in from the build's
// project version and copyright.

// Reads one value of the program's version information ("FileVersion",
// "InternalName", "LegalCopyright"). Returns the length of its text, 0 for a
// name the program does not carry. When text is given it receives at most
// size - 1 characters of the value; when packed is given it receives the
// value read as a version (PackVersion), 0 for an unknown name.
int ReadVersionString(const QString& valueName, QString* text, int size, uint32_t* packed);

// Up to four numbers of a version text, separated by "." or ",", one byte
// each from the highest down: "4.1.0.7" gives 0x04010007. Each number is read
// as C reads "%i" (decimal, 0x hexadecimal, 0 octal) and shifted in by 8 bits,
// so one above 255 spills into the byte above; reading stops at the first
// part that is no number, and the missing parts count as 0.
uint32_t PackVersion(const QString& version);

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
