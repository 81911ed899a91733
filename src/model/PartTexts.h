#pragma once

#include <QString>

// Texts that the part records and lists show, by message number (grain names,
// side letters, the "unspecified" marks). The program installs its translation
// lookup at start-up; until then, and for a lookup that gives nothing, the
// built-in Polish texts serve.
namespace PartTexts {

using Lookup = QString (*)(int number);

// A null lookup restores the built-in texts.
void setLookup(Lookup lookup);

QString text(int number);

// The built-in Polish text of a number the part records use; empty for others.
QString builtIn(int number);

} // namespace PartTexts
