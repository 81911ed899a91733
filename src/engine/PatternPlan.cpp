#include "PatternPlan.h"

#include "PatternEditing.h"
#include "RestrictedMaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace engine {

namespace {

// Prices that find no better layout this many times in a row end the plan:
// the strip generator is a heuristic, so one miss proves nothing.
constexpr int kQuietRounds = 25;

} // namespace

PatternPlanner::PatternPlanner(const Problem& problem, StripGenerator& generator, std::mt19937_64& rng)
    : problem_(problem), generator_(generator), rng_(rng), available_(problem.items.size(), 0),
      value_(problem.items.size(), 0.0) {}

std::vector<PlannedLayout> PatternPlanner::plan(const std::vector<int>& items, int bin,
                                                const std::vector<BinPattern>& start, int rounds,
                                                const std::function<bool()>& keepGoing) {
    if (bin < 0 || static_cast<std::size_t>(bin) >= problem_.bins.size()) return {};
    bin_ = bin;
    groupTypes(items);
    layouts_.clear();
    columns_.clear();
    if (!addSingleTypeColumns(keepGoing)) return {};
    RestrictedMaster master(counts_, false);
    for (const std::vector<double>& column : columns_)
        master.add(column);
    const Bin& size = problem_.bins[static_cast<std::size_t>(bin_)];
    for (const BinPattern& pattern : start) {
        const Bin& its = problem_.bins[static_cast<std::size_t>(pattern.bin)];
        if (its.w == size.w && its.h == size.h && addColumn(pattern)) master.add(columns_.back());
    }
    master.begin();
    const int pivots = 20 * static_cast<int>(counts_.size()) + 200;
    bool solved = false;
    for (int r = 0, quiet = 0; r < rounds && quiet < kQuietRounds; ++r) {
        if (keepGoing && !keepGoing()) break;
        if (!solved && !master.solve(pivots, keepGoing)) break;
        solved = true;
        const std::vector<double>& duals = master.duals();
        const BinPattern pattern = price(duals, keepGoing);
        if (worthOf(pattern, duals) > 1.0 + 1e-6 && addColumn(pattern)) {
            master.add(columns_.back());
            solved = false;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    // A solve cut short leaves a basis that still covers the counts, only
    // with more bins than the best: its layouts are as good to cut.
    if (!solved) master.solve(pivots, keepGoing);
    return round(master.primal());
}

// The items by kind: a type per kind, with its members and their count.
void PatternPlanner::groupTypes(const std::vector<int>& items) {
    typeOf_.assign(problem_.items.size(), -1);
    members_.clear();
    counts_.clear();
    std::unordered_map<int, int> typeOfKind;
    for (int i : items) {
        const auto [found, fresh] =
            typeOfKind.emplace(generator_.kindOf(i), static_cast<int>(members_.size()));
        if (fresh) members_.emplace_back();
        typeOf_[static_cast<std::size_t>(i)] = found->second;
        members_[static_cast<std::size_t>(found->second)].push_back(i);
    }
    for (const std::vector<int>& m : members_)
        counts_.push_back(static_cast<long long>(m.size()));
}

// A bin of each type alone, in the order of the types: the basis the
// master starts from. False when some type fills no bin.
bool PatternPlanner::addSingleTypeColumns(const std::function<bool()>& keepGoing) {
    FillOptions single;
    single.lookahead = false;
    for (const std::vector<int>& m : members_) {
        for (int i : m) {
            available_[static_cast<std::size_t>(i)] = 1;
            value_[static_cast<std::size_t>(i)] =
                static_cast<double>(problem_.items[static_cast<std::size_t>(i)].area());
        }
        BinPattern pattern;
        generator_.fillBin(pattern, bin_, m, available_, value_, single, keepGoing);
        for (int i : m) {
            available_[static_cast<std::size_t>(i)] = 0;
            value_[static_cast<std::size_t>(i)] = 0.0;
        }
        if (pattern.strips.empty()) return false;
        addColumn(pattern);
    }
    return true;
}

// The column of the layout, unless the master has one of the same counts.
bool PatternPlanner::addColumn(const BinPattern& pattern) {
    std::vector<double> column(counts_.size(), 0.0);
    for (const Strip& s : pattern.strips)
        for (const Stack& st : s.stacks)
            for (const Placement& p : st.items) {
                const int t = typeOf_[static_cast<std::size_t>(p.item)];
                if (t < 0) return false;
                column[static_cast<std::size_t>(t)] += 1.0;
            }
    if (std::find(columns_.begin(), columns_.end(), column) != columns_.end()) return false;
    columns_.push_back(std::move(column));
    layouts_.push_back(pattern);
    return true;
}

// A layout worth much at the prices: the strip generator fills a bin from
// every copy, types first whose price is high for their area, each part
// worth its type's price.
BinPattern PatternPlanner::price(const std::vector<double>& duals, const std::function<bool()>& keepGoing) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double noise = 0.3 * unit(rng_);
    const bool byDensity = unit(rng_) < 0.7;
    std::vector<double> key(counts_.size());
    for (std::size_t t = 0; t < counts_.size(); ++t) {
        const double area =
            static_cast<double>(problem_.items[static_cast<std::size_t>(members_[t][0])].area());
        key[t] = (byDensity ? duals[t] / area : duals[t]) * (1.0 + noise * (2.0 * unit(rng_) - 1.0));
    }
    std::vector<std::size_t> types(counts_.size());
    std::iota(types.begin(), types.end(), std::size_t{0});
    std::stable_sort(types.begin(), types.end(),
                     [&](std::size_t a, std::size_t b) { return key[a] > key[b]; });
    order_.clear();
    // A type priced at nothing or less is plentiful in the layouts already.
    for (std::size_t t : types) {
        if (duals[t] <= 0.0) continue;
        // Only as many copies as one bin holds: the fill goes no further.
        const Length area = problem_.items[static_cast<std::size_t>(members_[t][0])].area();
        const std::size_t most =
            static_cast<std::size_t>(problem_.bins[static_cast<std::size_t>(bin_)].area() / area);
        for (std::size_t k = 0; k < std::min(members_[t].size(), most); ++k) {
            const int i = members_[t][k];
            order_.push_back(i);
            available_[static_cast<std::size_t>(i)] = 1;
            value_[static_cast<std::size_t>(i)] = duals[t];
        }
    }
    FillOptions options;
    options.leaderCandidates = 1 + static_cast<int>(unit(rng_) * 8.0);
    options.lookahead = unit(rng_) < 0.7;
    options.bestFitStacks = unit(rng_) < 0.5;
    options.openers = drawOpenerRule(unit(rng_));
    BinPattern pattern;
    if (!stackStrips(options, pattern) || worthOf(pattern, duals) <= 1.0 + 1e-6)
        generator_.fillBin(pattern, bin_, order_, available_, value_, options, keepGoing);
    for (int i : order_) {
        available_[static_cast<std::size_t>(i)] = 0;
        value_[static_cast<std::size_t>(i)] = 0.0;
    }
    return pattern;
}

double PatternPlanner::worthOf(const BinPattern& pattern, const std::vector<double>& duals) const {
    double worth = 0.0;
    for (const Strip& s : pattern.strips)
        for (const Stack& st : s.stacks)
            for (const Placement& p : st.items)
                worth += duals[static_cast<std::size_t>(typeOf_[static_cast<std::size_t>(p.item)])];
    return worth;
}

// The strips the generator makes for every height, the bin then filled with
// those worth the most together (a knapsack over their heights, each strip
// as often as the copies of its parts allow). False when the strips chosen
// would take more copies of a type than the order holds.
bool PatternPlanner::stackStrips(const FillOptions& options, BinPattern& pattern) {
    // The strips of the drawn options and of their opposites: the more
    // strips of a height, the more the knapsack finds.
    FillOptions opposite = options;
    opposite.openers =
        options.openers == OpenerRule::Knapsack ? OpenerRule::FirstInOrder : OpenerRule::Knapsack;
    opposite.bestFitStacks = !options.bestFitStacks;
    generator_.stripsOfEveryHeight(bin_, order_, available_, value_, options, strips_, stripValues_);
    generator_.stripsOfEveryHeight(bin_, order_, available_, value_, opposite, moreStrips_, moreValues_);
    strips_.insert(strips_.end(), moreStrips_.begin(), moreStrips_.end());
    stripValues_.insert(stripValues_.end(), moreValues_.begin(), moreValues_.end());
    const Length height = problem_.bins[static_cast<std::size_t>(bin_)].h;
    struct Chunk {
        std::size_t strip = 0;
        long long copies = 0;
    };
    std::vector<Chunk> chunks;
    std::vector<long long> inStrip(counts_.size(), 0);
    for (std::size_t k = 0; k < strips_.size(); ++k) {
        long long most = height / strips_[k].height;
        for (const Stack& st : strips_[k].stacks)
            for (const Placement& p : st.items)
                ++inStrip[static_cast<std::size_t>(typeOf_[static_cast<std::size_t>(p.item)])];
        for (std::size_t t = 0; t < counts_.size(); ++t)
            if (inStrip[t] > 0) {
                most = std::min(most, counts_[t] / inStrip[t]);
                inStrip[t] = 0;
            }
        for (long long c = 1; most > 0; c *= 2) {
            chunks.push_back(Chunk{k, std::min(c, most)});
            most -= chunks.back().copies;
        }
    }
    const std::size_t rows = static_cast<std::size_t>(height) + 1;
    std::vector<double> best(rows, 0.0);
    std::vector<char> taken(chunks.size() * rows, 0);
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const std::size_t size = static_cast<std::size_t>(strips_[chunks[c].strip].height * chunks[c].copies);
        const double v = stripValues_[chunks[c].strip] * static_cast<double>(chunks[c].copies);
        for (std::size_t x = rows - 1; x >= size && x > 0; --x)
            if (best[x - size] + v > best[x]) {
                best[x] = best[x - size] + v;
                taken[c * rows + x] = 1;
            }
    }
    pattern = BinPattern{};
    pattern.bin = bin_;
    std::size_t x = rows - 1;
    for (std::size_t c = chunks.size(); c-- > 0;)
        if (taken[c * rows + x]) {
            for (long long n = 0; n < chunks[c].copies; ++n)
                pattern.strips.push_back(strips_[chunks[c].strip]);
            x -= static_cast<std::size_t>(strips_[chunks[c].strip].height * chunks[c].copies);
        }
    std::vector<long long> used(counts_.size(), 0);
    for (const Strip& s : pattern.strips)
        for (const Stack& st : s.stacks)
            for (const Placement& p : st.items) {
                const std::size_t t = static_cast<std::size_t>(typeOf_[static_cast<std::size_t>(p.item)]);
                if (++used[t] > counts_[t]) return false;
            }
    tighten(pattern);
    return !pattern.strips.empty() && wellFormed(problem_, pattern);
}

// Each layout as many whole times as the master uses it, as far as the
// copies go, the most used first; then once more those used in part, the
// most first, where the copies left still hold a whole one.
std::vector<PlannedLayout> PatternPlanner::round(const std::vector<double>& uses) const {
    std::vector<long long> left = counts_;
    std::vector<int> times(layouts_.size(), 0);
    auto most = [&](std::size_t j) {
        long long n = std::numeric_limits<long long>::max();
        for (std::size_t t = 0; t < left.size(); ++t)
            if (columns_[j][t] > 0.0) n = std::min(n, left[t] / static_cast<long long>(columns_[j][t]));
        return n;
    };
    auto take = [&](std::size_t j, long long n) {
        times[j] += static_cast<int>(n);
        for (std::size_t t = 0; t < left.size(); ++t)
            left[t] -= n * static_cast<long long>(columns_[j][t]);
    };
    std::vector<std::size_t> byUse(layouts_.size());
    std::iota(byUse.begin(), byUse.end(), std::size_t{0});
    std::stable_sort(byUse.begin(), byUse.end(),
                     [&](std::size_t a, std::size_t b) { return uses[a] > uses[b]; });
    for (std::size_t j : byUse) {
        const long long whole = static_cast<long long>(std::floor(uses[j] + 1e-6));
        if (whole > 0) take(j, std::min(whole, most(j)));
    }
    auto part = [&](std::size_t j) { return uses[j] - std::floor(uses[j] + 1e-6); };
    std::stable_sort(byUse.begin(), byUse.end(),
                     [&](std::size_t a, std::size_t b) { return part(a) > part(b); });
    for (std::size_t j : byUse)
        if (part(j) > 1e-6 && most(j) > 0) take(j, 1);
    std::vector<PlannedLayout> planned;
    for (std::size_t j = 0; j < layouts_.size(); ++j)
        if (times[j] > 0) planned.push_back(PlannedLayout{layouts_[j], times[j]});
    return planned;
}

} // namespace engine
