#pragma once

#include <QStringList>

// The program's windows and print-outs name the fonts they were designed with
// (Arial, Times New Roman, Courier New, Tahoma, MS Sans Serif). Where those
// are missing, as on Linux, the faces whose letters have the same widths
// (Liberation, or its Croscore twins) serve them, so that a table column or
// a label holds the text it was laid out for; a wider default face would
// break headers inside words. Tahoma and MS Sans Serif have no such twin and
// take the Arial-wide face, the closest in width.
namespace DesignedFonts {

// Registers the substitutes with Qt's font matching; call once after the
// application object exists.
void InstallSubstitutes();

// The faces that serve family, in the order they are tried; empty for a
// family that is not one of the designed fonts.
QStringList SubstitutesFor(const QString& family);

} // namespace DesignedFonts
