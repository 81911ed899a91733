#pragma once

// The search: builds complete packings bin after bin with the strip
// generator, and between packings corrects the value of every item by how
// much material its bin wasted (sequential value correction), so that parts
// that ended up in poorly filled bins are placed earlier next time.

#include "LocalSearch.h"
#include "PatternPlan.h"
#include "StripGeneration.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace engine {

// Orders packings: fewer unplaced items, then fewer bins, then the larger
// rectangle left on the last bin, then fewer pieces to cut.
struct PackingScore {
    std::size_t unplaced = 0;
    std::size_t bins = 0;
    Length lastBinLeft = 0;
    std::size_t pieces = 0;

    bool betterThan(const PackingScore& other) const;
};

PackingScore scoreOf(const Problem& problem, const Packing& packing);

// The free copies of every item type while one packing is built, so that
// a bin filled from them can be filled alike again at once.
class ItemTypes {
public:
    ItemTypes(const StripGenerator& generator, std::size_t items);
    void add(const std::vector<int>& items);

    void start(); // every copy free
    // Counts the pattern's parts as no longer free; returns how many they are.
    std::size_t taken(const BinPattern& pattern);
    // The pattern again from other free copies of the same types, when
    // enough are left; marks them unavailable (the caller counts them taken).
    bool repeat(const BinPattern& pattern, std::vector<char>& available, BinPattern& copy);

private:
    const StripGenerator& generator_;
    std::vector<std::vector<int>> members_; // per type (its first item): the copies
    std::vector<int> free_;
    std::vector<std::size_t> cursor_; // per type: copies before it are taken
    std::vector<int> need_;
};

class Search {
public:
    Search(const Problem& problem, std::uint64_t seed);

    // One complete packing; the first call is the plain greedy layout.
    // keepGoing is asked between bins and strips after the first packing;
    // when it says no, the packing ends there and keeps the rest unplaced.
    Packing step(const std::function<bool()>& keepGoing = {});

    // Moves of the bin elimination on a complete packing. keepGoing is
    // asked before every move.
    void improve(Packing& packing, int moves, const std::function<bool()>& keepGoing = {});
    bool binsAlike() const { return binsAlike_; }

    // Whether the order is one of many copies of few sizes, which
    // planned() lays out better than part by part.
    bool manyCopies() const;
    // The planned layouts cut as often as planned, the parts left built as
    // step() builds them: the best of a few such packings. start: layouts
    // of a packing found already. planGoing ends the planning, keepGoing
    // the packings. Empty when the order cannot be planned.
    Packing planned(const std::vector<BinPattern>& start, const std::function<bool()>& planGoing,
                    const std::function<bool()>& keepGoing);

    const Problem& problem() const { return problem_; }

private:
    // plan: layouts to cut first, as often as planned.
    Packing construct(const std::vector<int>& order, const FillOptions& options,
                      const std::function<bool()>& keepGoing,
                      const std::vector<PlannedLayout>* plan = nullptr);
    int planSize() const;
    std::size_t cutPlan(const std::vector<PlannedLayout>& plan, std::vector<char>& available,
                        std::vector<char>& used, Packing& packing);
    // The order and the options of a randomized construction.
    void draw(std::vector<int>& order, FillOptions& options);
    void correctValues(const Packing& packing);
    bool sameSize(std::size_t a, std::size_t b) const;

    const Problem& problem_;
    StripGenerator generator_;
    std::mt19937_64 rng_;
    std::vector<double> value_;
    std::vector<double> estimate_; // per item type, while correcting
    std::vector<int> placed_;      // per item type, while correcting
    std::vector<double> draw_;     // per item type: its noise in one step
    std::vector<int> placeable_;   // items that fit some bin
    long steps_ = 0;
    bool binsAlike_ = true;
    BinElimination elimination_;
    ItemTypes copies_;
    PatternPlanner planner_;
    std::size_t kinds_ = 0; // item types among the placeable items
    int planBin_ = 0;       // the first stock piece of the size the plan is for
};

} // namespace engine
