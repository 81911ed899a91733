#pragma once

// Lower bounds on the number of bins; the search stops when it reaches one,
// so it must never exceed the fewest bins any layout needs. Parts are counted
// by size with their copies. Besides the area, dual-feasible functions of
// the widths and heights, and the parts that cannot lie beside big ones,
// count parts that cannot share a bin.

#include "Problem.h"

#include <vector>

namespace engine {

// A lower bound on the number of bins that the given items need.
int lowerBound(const Problem& problem, const std::vector<int>& items);

} // namespace engine
