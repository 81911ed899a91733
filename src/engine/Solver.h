#pragma once

// The engine's C++ entry: a checked instance in, sheet layouts out.

#include "EngineTypes.h"

namespace engine {

// Lays the parts out on as few stock pieces as possible, taking the pieces
// in their order of preference. Deterministic for a given seed and the same
// number of search steps; stops at the time limit, at the lower bound, or
// when the search has stalled (Parameters::stallSeconds).
Solution solve(const Instance& instance, const Parameters& parameters);

} // namespace engine
