#pragma once

// Bin elimination: a local search on a complete packing. It takes the least
// filled bin with one to four others (drawn by the room they have left),
// first tries their strips unchanged in one bin fewer, then lays their parts
// out again and keeps the result when the parts fit one bin fewer, or when
// the bins end up more unevenly filled (so that the emptiest bin keeps
// shrinking until it goes).
// Used when all stock pieces are alike, so bins can trade places freely.

#include "StripGeneration.h"

#include <random>
#include <vector>

namespace engine {

class BinElimination {
public:
    BinElimination(const Problem& problem, StripGenerator& generator, std::mt19937_64& rng);

    // One move on the packing; true when it removed a bin.
    bool step(Packing& packing);

private:
    // Moves the strips of the chosen bins, unchanged, into one bin fewer.
    bool fewerByStrips(Packing& packing, const std::vector<std::size_t>& chosen);
    // Lays the items out on the given bins in turn; false when some are left.
    bool pack(const std::vector<int>& items, const std::vector<int>& bins, std::vector<BinPattern>& patterns,
              bool thorough);

    const Problem& problem_;
    StripGenerator& generator_;
    std::mt19937_64& rng_;
    std::vector<char> available_;
    std::vector<double> value_;
    std::vector<double> key_;
};

} // namespace engine
