#pragma once

// Bin elimination: a local search on a complete packing. It lays the
// packing out on one bin fewer (one of the largest, where the stock holds
// sheets of several sizes), keeping the parts that do not fit aside, and
// then works to empty that pool: a move either lays a few bins out again
// together with the parts aside (where bins hold many parts, a few of
// their strips), or puts one part aside into the
// room a bin has left, setting one or two cheaper parts of that bin aside
// in its place (laying a bin of few parts out again where its room alone
// will not do); once only a few parts are aside, a move may also lay them
// out exactly with a few bins that have room, which finds the tight layouts,
// strips as high as a stack of parts among them, that the random layouts of
// the strip generator miss. A move is kept when what is aside costs no more
// than before.
// A part costs by its area, weighted by how long it has stayed aside, so
// that parts no move can place begin to push others out. When nothing is
// left aside the packing has one bin fewer, and the search goes on for the
// next.

#include "ExactFit.h"
#include "StripGeneration.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <unordered_set>
#include <vector>

namespace engine {

class BinElimination {
public:
    BinElimination(const Problem& problem, StripGenerator& generator, std::mt19937_64& rng);

    // One move; true when the packing has lost a bin. keepGoing is asked
    // now and then inside a move over many bins; when it says no, the move
    // is given up and changes nothing.
    bool step(Packing& packing, const std::function<bool()>& keepGoing = {});

    // Forgets the pool and what it learnt of the parts: the next step starts
    // afresh on the packing it is given.
    void reset();

private:
    void start(const Packing& packing, std::size_t attempt);
    void renumber(std::vector<BinPattern>& patterns) const;
    void repack();
    void gather(const std::vector<std::size_t>& chosen, std::vector<int>& items,
                std::vector<int>& bins) const;
    void exchange(const std::function<bool()>& keepGoing);
    // False when it tried nothing, the same sizes having failed before.
    bool fitExactly(const std::function<bool()>& keepGoing);
    std::vector<std::size_t> drawRepackBins(int fewest, int most);
    void repackStrips();
    // Lays the items out on the given bins in turn, each up to its height
    // in heights if given; returns those left over.
    std::vector<int> pack(const std::vector<int>& items, const std::vector<int>& bins,
                          std::vector<BinPattern>& patterns, const std::vector<Length>* heights = nullptr);
    std::uint64_t fitKey(const std::vector<int>& items, const std::vector<int>& bins, long nodeLimit);
    std::optional<FitOutcome> fitOnce(const std::vector<int>& items, const std::vector<int>& bins,
                                      long nodeLimit, const std::function<bool()>& keepGoing = {});
    const std::vector<int>& choicesOf(std::size_t bin);
    void forgetChoices();
    double cost(int item) const;
    double cost(const std::vector<int>& items) const;

    const Problem& problem_;
    StripGenerator& generator_;
    std::mt19937_64& rng_;
    std::vector<char> available_;
    std::vector<double> value_;
    std::vector<double> key_;
    std::vector<double> draw_;           // per item type: its noise in one packing
    std::vector<unsigned long> drawnAt_; // per item type: the packing it was drawn for
    unsigned long drawn_ = 0;
    std::vector<double> weight_;                   // grows while a part stays aside
    std::vector<double> areaCost_;                 // what a part costs aside before its weight
    std::vector<BinPattern> work_;                 // the packing less one bin
    std::vector<int> pool_;                        // parts aside
    std::vector<std::vector<int>> choices_;        // per bin of work_: the parts an exchange may set aside
    std::vector<char> choicesFresh_;               // per bin of work_: whether choices_ still holds
    BinPattern trial_;                             // an exchange's layout under test
    BinPattern relayout_;                          // an exchange's bin laid out again
    std::unordered_set<std::uint64_t> failedFits_; // fitKey of the exact fits that failed
    std::vector<int> kinds_;                       // fitKey's buffer
    // A repack's parts, stock pieces, order and layouts; kept to spare
    // allocations, as most repacks are not kept.
    std::vector<int> items_;
    std::vector<int> bins_;
    std::vector<int> order_;
    std::vector<BinPattern> packed_;
    ExactFit exact_;
    std::vector<BinPattern> fitted_; // the exact fit's layouts
    long exactCredit_ = 0;           // nodes the exact fit may spend
    std::size_t poolFor_ = 0;        // bins of the packing the pool works on; 0: none yet
    bool binsAlike_ = true;
    bool fullBins_ = false;   // the bins hold many parts each
    std::size_t attempt_ = 0; // which sheet of the packing is being emptied
    int movesOnPool_ = 0;
};

} // namespace engine
