#pragma once

// A lower bound from the linear relaxation of choosing whole-bin strip
// layouts: how many bins a fractional choice of layouts needs to hold every
// part type's count. Layouts are priced by dynamic programming over stacks,
// strips and the bin, with per-type counts relaxed, so the price is never
// below the best layout's; that keeps the bound sound at any step of the
// column generation (Farley's bound), not only at its end. On orders of
// many copies of few sizes it lies within a bin or two of the best layouts
// where the geometric bounds lie percents below.

#include "Problem.h"

#include <functional>
#include <vector>

namespace engine {

struct LinearBoundLimits {
    // Cells of the pricing programs, over all rounds; above it the bound
    // reached so far is returned. Counted work, never the clock, so the
    // same order gives the same bound on every machine.
    double cells = 3e7;
    // Cells of one pricing at most, so that it answers within a few
    // milliseconds; coarser steps of length are taken to stay within it.
    double cellsPerRound = 2e6;
    // Parts that come mostly one of a size make the pricing count the same
    // part in many places: the bound then stays below the geometric ones
    // and is not tried.
    double copiesPerType = 4.0;
};

// The bound for the items on bins of the problem's first bin size, laid in
// horizontal strips of at most three stages (a two-stage or exact layout is
// one of those, so the bound holds for them too); 0 when it cannot be had
// within the limits. start: layouts of a packing already found, a good
// first choice of columns. keepGoing is asked between rounds.
int linearBound(const Problem& problem, const std::vector<int>& items, const std::vector<BinPattern>& start,
                const LinearBoundLimits& limits = {}, const std::function<bool()>& keepGoing = {});

} // namespace engine
