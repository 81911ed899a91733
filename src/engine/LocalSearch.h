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

    // One move of the pool search: the packing is laid out on one bin fewer
    // with the parts that did not fit kept aside, and moves repack a few bins
    // together with the parts aside. True when nothing is left aside; the
    // packing then has one bin fewer.
    bool poolStep(Packing& packing);

private:
    // Moves the strips of the chosen bins, unchanged, into one bin fewer.
    bool fewerByStrips(Packing& packing, const std::vector<std::size_t>& chosen);
    // Lays the items out on the given bins in turn; false when some are left.
    bool pack(const std::vector<int>& items, const std::vector<int>& bins, std::vector<BinPattern>& patterns,
              bool thorough, std::vector<int>* left = nullptr, const std::vector<int>& first = {});
    void startPool(const Packing& packing);
    double poolCost(const std::vector<int>& items) const;
    double itemCost(int item) const;
    void exchange();
    void repack();

    const Problem& problem_;
    StripGenerator& generator_;
    std::mt19937_64& rng_;
    std::vector<char> available_;
    std::vector<double> value_;
    std::vector<double> key_;
    std::vector<BinPattern> work_; // the packing less one bin
    std::vector<int> pool_;        // parts aside
    double poolCost_ = 0.0;
    std::size_t poolFor_ = 0; // bins of the packing the pool search works on
};

} // namespace engine
