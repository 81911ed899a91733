#pragma once

// What the preview tells about a run: the facts of the shown sheet, the
// totals of the accepted sheets, the parts left without a place and the piece
// under the pointer. Each is built as the lines of its memo, so the window
// only shows them.

#include <QStringList>

#include <cstdint>

class arkusz;
class ListaArkuszy;
class ListaFormatek;

namespace OptimisationInfo {

// The ten lines of the shown sheet's facts; they do not depend on its
// accept mark. Refreshes the cached areas of its parts.
QStringList SheetFacts(arkusz& sheet);

// The totals of the accepted sheets, the banded-edge line and the list of
// sheet types of every result sheet. patternCount is the number of patterns
// the sheet list shows.
QStringList RunTotals(ListaArkuszy& sheets, int patternCount);

// The pieces of the project's active parts that no accepted sheet holds.
int32_t UnplacedPieces(const ListaFormatek& projectParts, const ListaArkuszy& sheets);

// The lines describing the placed part, else the offcut, under the point
// (x, y) of the sheet's last drawing; none when the point is over neither.
// The piece's area is stored as it is shown.
QStringList PointerInfo(arkusz& sheet, int32_t x, int32_t y);

} // namespace OptimisationInfo
