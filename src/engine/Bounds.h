#pragma once

// Lower bounds on the number of bins; the search stops when it reaches one.

#include "Problem.h"

#include <vector>

namespace engine {

// A lower bound on the number of bins that the given items need.
int lowerBound(const Problem& problem, const std::vector<int>& items);

} // namespace engine
