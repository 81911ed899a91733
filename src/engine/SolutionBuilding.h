#pragma once

// Solution building: turns the solver's strips, stacks and parts into sheet
// layouts in real coordinates: placed parts, waste rectangles and cuts.
//
// The cuts and parts are listed so that the program's cut-tree construction
// rebuilds the tree from them: within a rectangle, the cut that closes a
// piece comes before the cuts inside that piece; the last piece of a
// rectangle gets no closing cut, and when it is cut further, one of its
// parts that fills it across comes first in the part list, because the
// construction sizes such a piece by the first part found in it.

#include "Problem.h"

#include <vector>

namespace engine {

std::vector<SheetLayout> buildLayouts(const Instance& instance, const Problem& problem,
                                      const Packing& packing);

} // namespace engine
