#pragma once

// What the saw-program writers share: how a text from the cut tree is made
// safe for a program's record, which neighbouring pieces a program may cut as
// one group, and how a program text becomes the bytes of its file.

#include "model/Tcutmanager.h"

#include <QByteArray>

#include <string>
#include <string_view>

namespace SawProgramText {

// The text with every control character and every byte of separators
// replaced by a blank, so that a part's name can neither end a record nor
// split a field of the program.
std::string Clean(std::string_view text, std::string_view separators);

// Both useful pieces with the same name and the same edge banding.
bool SameUsefulPiece(const TCutPart& a, const TCutPart& b);

// Whether two neighbouring pieces of one node may be cut as one group: the
// same size and the same cuts below them, and either both waste or both
// useful pieces with the same name and the same edge banding. False when
// either is empty. A saw program
// names a group by one of its pieces, so any other pair would hand the saw
// (or the labels) one piece's data for another.
bool SameGroup(const TCutPartPtr& a, const TCutPartPtr& b);

// The bytes of a program file: the text and one more line end, every line
// feed stored as carriage return and line feed.
QByteArray FileBytes(const std::string& programText);

} // namespace SawProgramText
