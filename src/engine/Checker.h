#pragma once

// An independent check of a solution, written apart from the solver: parts
// inside their sheet, apart by the kerf, each placed at most once and turned
// only where allowed; cuts that are guillotine lines across the rectangle
// they divide, listed so that the program's cut-tree construction rebuilds
// the tree; waste and parts tiling the sheet; stage limit of strip layouts;
// cut length equal to the sum of the cuts.

#include "EngineTypes.h"

#include <string>
#include <vector>

namespace engine {

// The faults found; empty when the solution is valid.
std::vector<std::string> checkSolution(const Instance& instance, const Solution& solution);

} // namespace engine
