#pragma once

// The cut-plan file of one sheet: a SHEET line (length, width, left, right,
// top and bottom trim, kerf), CUT lines (x1, y1, x2, y2, an unused field,
// kind) and USEFUL or WASTE board lines (x, y, width, height); every field
// ends with ";". Positions are sheet positions in millimetres.

#include "model/Tcutmanager.h"

#include <iosfwd>
#include <stdexcept>
#include <string>

// A refused file; what() is the message shown to the user.
class TCutterFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A new cut plan filled from the file, its tree not yet built. The input is
// read as text: a carriage return before a line feed is dropped and a byte 26
// ends it. Throws TCutterFileError when the file is refused.
TCutManagerPtr ReadCutterFile(std::istream& in);

// The two programs written beside an imported file, as file name + ".saw"
// and file name + ".prg". An empty text: no program for that saw.
struct TCutterPrograms {
    std::string Altendorf;
    std::string Scm;
};

// Both programs of a built plan, with the trims as their first cuts and the
// rip fence limit of 1600.
TCutterPrograms CutterPrograms(const TCutManager& plan);
