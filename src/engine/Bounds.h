#pragma once

// Lower bounds on the number of bins; the search stops when it reaches one.
// Besides the area, dual-feasible functions of the widths and heights count
// parts that cannot share a bin.

#include "Problem.h"

#include <vector>

namespace engine {

// A lower bound on the number of bins that the given items need.
int lowerBound(const Problem& problem, const std::vector<int>& items);

} // namespace engine
