#pragma once

// Orders of many copies of few sizes, as kitchen jobs are: the bins are
// planned over part types with counts, not part by part. A column
// generation chooses bin layouts and how often to cut each: the layouts are
// those the strip generator makes when the parts are worth their types'
// shadow prices, and a linear programme over them covers every type's
// count with the fewest bins, fractionally. The plan cuts each layout as
// many whole times as the counts allow; what is left, a few bins' worth, is
// laid out by the search as any order is. Time then goes to new layouts
// rather than to permutations of alike parts.

#include "StripGeneration.h"

#include <functional>
#include <random>
#include <vector>

namespace engine {

struct PlannedLayout {
    BinPattern pattern;
    int times = 0;
};

class PatternPlanner {
public:
    PatternPlanner(const Problem& problem, StripGenerator& generator, std::mt19937_64& rng);

    // Layouts for the items on bins of the size of the given one, each with how
    // often to cut it; together they never take more copies of a type than
    // the items hold. start: layouts of a packing already found, a good
    // first choice. At most rounds layouts are priced; keepGoing is asked
    // before each. Empty when the items cannot be planned so.
    std::vector<PlannedLayout> plan(const std::vector<int>& items, int bin,
                                    const std::vector<BinPattern>& start, int rounds,
                                    const std::function<bool()>& keepGoing = {});

private:
    void groupTypes(const std::vector<int>& items);
    bool addSingleTypeColumns(const std::function<bool()>& keepGoing);
    bool addColumn(const BinPattern& pattern);
    double worthOf(const BinPattern& pattern, const std::vector<double>& duals) const;
    bool stackStrips(const FillOptions& options, BinPattern& pattern);
    BinPattern price(const std::vector<double>& duals, const std::function<bool()>& keepGoing);
    std::vector<PlannedLayout> round(const std::vector<double>& uses) const;

    const Problem& problem_;
    StripGenerator& generator_;
    std::mt19937_64& rng_;
    int bin_ = 0;                           // the stock piece whose size the layouts are for
    std::vector<int> typeOf_;               // per item: its type, -1 when not planned
    std::vector<std::vector<int>> members_; // per type: its items
    std::vector<long long> counts_;         // per type
    std::vector<BinPattern> layouts_;       // per column of the master
    std::vector<std::vector<double>> columns_;
    std::vector<char> available_;
    std::vector<double> value_; // per item
    std::vector<int> order_;
    std::vector<Strip> strips_; // the strips a price chooses from
    std::vector<double> stripValues_;
    std::vector<Strip> moreStrips_;
    std::vector<double> moreValues_;
};

} // namespace engine
