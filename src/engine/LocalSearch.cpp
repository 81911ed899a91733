#include "LocalSearch.h"

#include "PatternEditing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

double knob(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v ? std::atof(v) : fallback;
}
const double kExp = knob("POOL_EXP", 1.5);
const double kK = knob("POOL_K", 3.0);
const double kThorough = knob("POOL_THOROUGH", 0.3);
const double kWorse = knob("POOL_WORSE", 0.0);
const double kFirst = knob("POOL_FIRST", 0.5);
const double kExchange = knob("POOL_EXCHANGE", 0.2);

std::vector<int> itemsOf(const BinPattern& pattern) {
    std::vector<int> items;
    for (const Strip& s : pattern.strips)
        for (const Stack& st : s.stacks)
            for (const Placement& p : st.items)
                items.push_back(p.item);
    return items;
}

double fill(const Problem& problem, const BinPattern& pattern) {
    return static_cast<double>(pattern.usedArea) / static_cast<double>(problem.bins[pattern.bin].area());
}

// Whole strips into fewer bins: a depth-first search over which bin each
// strip goes to, tallest strip first, with a limit on the nodes visited.
struct StripAssignment {
    const std::vector<Length>& heights; // tallest first
    std::vector<Length> room;
    std::vector<int> bin;
    long nodes = 0;

    bool place(std::size_t s) {
        if (s == heights.size()) return true;
        if (++nodes > 20000) return false;
        for (std::size_t b = 0; b < room.size(); ++b) {
            if (room[b] < heights[s]) continue;
            // Bins with the same room left are alike: try one of them.
            bool seen = false;
            for (std::size_t a = 0; a < b && !seen; ++a)
                seen = room[a] == room[b];
            if (seen) continue;
            room[b] -= heights[s];
            bin[s] = static_cast<int>(b);
            if (place(s + 1)) return true;
            room[b] += heights[s];
        }
        return false;
    }
};

} // namespace

bool BinElimination::fewerByStrips(Packing& packing, const std::vector<std::size_t>& chosen) {
    std::vector<const Strip*> strips;
    for (std::size_t c : chosen)
        for (const Strip& s : packing.bins[c].strips)
            strips.push_back(&s);
    std::sort(strips.begin(), strips.end(),
              [](const Strip* a, const Strip* b) { return a->height > b->height; });
    std::vector<Length> heights;
    Length total = 0;
    for (const Strip* s : strips) {
        heights.push_back(s->height);
        total += s->height;
    }
    std::vector<std::size_t> target(chosen.begin(), chosen.end());
    std::sort(target.begin(), target.end());
    target.pop_back();
    Length capacity = 0;
    for (std::size_t c : target)
        capacity += problem_.bins[packing.bins[c].bin].h;
    if (total > capacity) return false;
    StripAssignment assignment{heights, {}, std::vector<int>(heights.size(), -1)};
    for (std::size_t c : target)
        assignment.room.push_back(problem_.bins[packing.bins[c].bin].h);
    if (!assignment.place(0)) return false;
    std::vector<BinPattern> patterns(target.size());
    for (std::size_t t = 0; t < target.size(); ++t)
        patterns[t].bin = packing.bins[target[t]].bin;
    for (std::size_t s = 0; s < strips.size(); ++s) {
        BinPattern& p = patterns[assignment.bin[s]];
        p.strips.push_back(*strips[s]);
        p.usedHeight += strips[s]->height;
        for (const Stack& st : strips[s]->stacks)
            for (const Placement& pl : st.items)
                p.usedArea += pl.w * pl.h;
    }
    std::vector<std::size_t> all(chosen.begin(), chosen.end());
    std::sort(all.begin(), all.end());
    for (std::size_t t = 0; t < target.size(); ++t)
        packing.bins[target[t]] = std::move(patterns[t]);
    packing.bins.erase(packing.bins.begin() + static_cast<std::ptrdiff_t>(all.back()));
    for (std::size_t b = 0; b < packing.bins.size(); ++b)
        packing.bins[b].bin = static_cast<int>(b);
    return true;
}

BinElimination::BinElimination(const Problem& problem, StripGenerator& generator, std::mt19937_64& rng)
    : problem_(problem), generator_(generator), rng_(rng), available_(problem.items.size(), 0),
      value_(problem.items.size(), 0.0), key_(problem.items.size(), 0.0) {}

bool BinElimination::pack(const std::vector<int>& items, const std::vector<int>& bins,
                          std::vector<BinPattern>& patterns, bool thorough, std::vector<int>* left,
                          const std::vector<int>& first) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Big parts first, by one of a few measures of big, with some noise.
    const int measure = static_cast<int>(unit(rng_) * 4.0);
    const double exponent = 1.0 + 0.3 * unit(rng_);
    const double noise = 0.2 * unit(rng_);
    for (int i : items) {
        const Item& it = problem_.items[i];
        const double area = static_cast<double>(it.area());
        double key = area;
        if (measure == 1)
            key = static_cast<double>(it.rotatable ? std::max(it.w, it.h) : it.h);
        else if (measure == 2)
            key = static_cast<double>(it.rotatable ? std::max(it.w, it.h) : it.w);
        else if (measure == 3)
            key = static_cast<double>(it.w + it.h);
        key_[i] = key * (1.0 + noise * (2.0 * unit(rng_) - 1.0));
        value_[i] = std::pow(area, exponent);
        available_[i] = 1;
    }
    for (int i : first)
        key_[i] *= 1e6;
    std::vector<int> order = items;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key_[a] > key_[b]; });
    FillOptions options;
    options.leaderCandidates = 1 + static_cast<int>(unit(rng_) * 6.0);
    options.stacks = drawStackRule(unit(rng_));
    options.openers = drawOpenerRule(unit(rng_));
    options.lookahead = unit(rng_) < 0.7;
    if (thorough) {
        options.leaderCandidates = 3 + static_cast<int>(unit(rng_) * 6.0);
        options.lookaheadCandidates = 2;
        options.lookahead = true;
    }
    patterns.clear();
    std::size_t placed = 0;
    for (int b : bins) {
        patterns.push_back(generator_.fillBin(b, order, available_, value_, options));
        placed += itemsOf(patterns.back()).size();
    }
    if (left) left->clear();
    for (int i : items) {
        if (left && available_[i]) left->push_back(i);
        available_[i] = 0;
    }
    return placed == items.size();
}

double BinElimination::poolCost(const std::vector<int>& items) const {
    double cost = 0.0;
    for (int i : items)
        cost += itemCost(i);
    return cost;
}

void BinElimination::startPool(const Packing& packing) {
    std::size_t emptiest = 0;
    for (std::size_t b = 1; b < packing.bins.size(); ++b)
        if (fill(problem_, packing.bins[b]) < fill(problem_, packing.bins[emptiest])) emptiest = b;
    work_.clear();
    for (std::size_t b = 0; b < packing.bins.size(); ++b)
        if (b != emptiest) work_.push_back(packing.bins[b]);
    pool_ = itemsOf(packing.bins[emptiest]);
    poolCost_ = poolCost(pool_);
    poolFor_ = packing.bins.size();
}

bool BinElimination::poolStep(Packing& packing) {
    if (packing.bins.size() < 2) return false;
    if (poolFor_ != packing.bins.size()) startPool(packing);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (unit(rng_) < kExchange)
        exchange();
    else
        repack();
    if (!pool_.empty()) return false;
    packing.bins = work_;
    std::erase_if(packing.bins, [](const BinPattern& p) { return p.strips.empty(); });
    for (std::size_t b = 0; b < packing.bins.size(); ++b)
        packing.bins[b].bin = static_cast<int>(b);
    poolFor_ = 0;
    return true;
}

double BinElimination::itemCost(int item) const {
    return std::pow(static_cast<double>(problem_.items[item].area()), kExp);
}

// A part aside goes into the room a bin has left, or takes the place of one
// or two parts there that cost no more aside, which go aside instead.
void BinElimination::exchange() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::size_t pick =
        std::min(pool_.size() - 1, static_cast<std::size_t>(unit(rng_) * static_cast<double>(pool_.size())));
    const int item = pool_[pick];
    struct Choice {
        std::size_t bin = 0;
        BinPattern pattern;
        std::vector<int> out;
        double cost = 0.0;
        Length waste = 0;
    };
    std::optional<Choice> best;
    auto consider = [&](std::size_t b, const std::vector<int>& out) {
        double cost = 0.0;
        for (int i : out)
            cost += itemCost(i);
        if (cost > itemCost(item) + 1e-9 || (best && cost > best->cost + 1e-9)) return;
        BinPattern trial = work_[b];
        for (int i : out)
            removeItem(trial, i);
        Slot slot;
        if (!bestSlot(problem_, trial, item, slot)) return;
        // Among equals, the tighter fit, then a random one.
        const bool better = !best || cost < best->cost - 1e-9 || slot.waste < best->waste ||
                            (slot.waste == best->waste && unit(rng_) < 0.5);
        if (!better) return;
        insertAt(trial, slot);
        best = Choice{b, std::move(trial), out, cost, slot.waste};
    };
    for (std::size_t b = 0; b < work_.size(); ++b) {
        consider(b, {});
        if (best && best->out.empty()) continue;
        const std::vector<int> its = itemsOf(work_[b]);
        for (std::size_t x = 0; x < its.size(); ++x) {
            consider(b, {its[x]});
            for (std::size_t y = x + 1; y < its.size(); ++y)
                consider(b, {its[x], its[y]});
        }
    }
    if (!best) return;
    work_[best->bin] = std::move(best->pattern);
    pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(pick));
    pool_.insert(pool_.end(), best->out.begin(), best->out.end());
    poolCost_ = poolCost(pool_);
}

// A few bins laid out again together with the parts aside; kept when no more
// is left aside than before.
void BinElimination::repack() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::size_t m = work_.size();
    const std::size_t k = std::min<std::size_t>(m, 1 + static_cast<std::size_t>(unit(rng_) * kK));
    std::vector<std::size_t> chosen;
    while (chosen.size() < k) {
        const std::size_t b = std::min(m - 1, static_cast<std::size_t>(unit(rng_) * static_cast<double>(m)));
        if (std::find(chosen.begin(), chosen.end(), b) == chosen.end()) chosen.push_back(b);
    }
    std::vector<int> items = pool_;
    std::vector<int> bins;
    for (std::size_t c : chosen) {
        const std::vector<int> its = itemsOf(work_[c]);
        items.insert(items.end(), its.begin(), its.end());
        bins.push_back(work_[c].bin);
    }
    std::vector<BinPattern> patterns;
    std::vector<int> left;
    const bool poolFirst = unit(rng_) < kFirst;
    pack(items, bins, patterns, unit(rng_) < kThorough, &left, poolFirst ? pool_ : std::vector<int>{});
    const double cost = poolCost(left);
    if (cost > poolCost_ + 1e-9 && unit(rng_) >= kWorse) return;
    for (std::size_t c = 0; c < chosen.size(); ++c)
        work_[chosen[c]] = std::move(patterns[c]);
    pool_ = std::move(left);
    poolCost_ = cost;
}

bool BinElimination::step(Packing& packing) {
    const std::size_t m = packing.bins.size();
    if (m < 2) return false;

    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The emptiest bin, now and then the second emptiest.
    std::vector<std::size_t> byFill(m);
    for (std::size_t i = 0; i < m; ++i)
        byFill[i] = i;
    std::sort(byFill.begin(), byFill.end(), [&](std::size_t a, std::size_t b) {
        return fill(problem_, packing.bins[a]) < fill(problem_, packing.bins[b]);
    });
    std::vector<std::size_t> chosen{byFill[unit(rng_) < 0.8 || m < 3 ? 0 : 1]};
    const std::size_t others = std::min<std::size_t>(m - 1, 1 + static_cast<std::size_t>(unit(rng_) * 4.0));
    // The others drawn by the room they have left: the emptiest bin's parts
    // must find room somewhere.
    while (chosen.size() < others + 1) {
        double room = 0.0;
        for (std::size_t b = 0; b < m; ++b)
            if (std::find(chosen.begin(), chosen.end(), b) == chosen.end())
                room += 1.0 - fill(problem_, packing.bins[b]) + 0.02;
        double draw = unit(rng_) * room;
        std::size_t pick = m;
        for (std::size_t b = 0; b < m && pick == m; ++b) {
            if (std::find(chosen.begin(), chosen.end(), b) != chosen.end()) continue;
            draw -= 1.0 - fill(problem_, packing.bins[b]) + 0.02;
            if (draw <= 0.0) pick = b;
        }
        if (pick == m) break;
        chosen.push_back(pick);
    }
    if (fewerByStrips(packing, chosen)) return true;
    std::vector<int> items;
    std::vector<int> bins;
    double before = 0.0;
    for (std::size_t c : chosen) {
        const std::vector<int> its = itemsOf(packing.bins[c]);
        items.insert(items.end(), its.begin(), its.end());
        bins.push_back(packing.bins[c].bin);
        before += std::pow(fill(problem_, packing.bins[c]), 2.0);
    }
    std::sort(bins.begin(), bins.end());
    std::vector<BinPattern> patterns;
    // One bin fewer?
    std::vector<int> fewer(bins.begin(), bins.end() - 1);
    bool fitsFewer = false;
    for (int attempt = 0; attempt < 3 && !fitsFewer; ++attempt)
        fitsFewer = pack(items, fewer, patterns, true);
    if (fitsFewer) {
        std::sort(chosen.begin(), chosen.end());
        for (std::size_t c = 0; c < patterns.size(); ++c)
            packing.bins[chosen[c]] = std::move(patterns[c]);
        packing.bins.erase(packing.bins.begin() + static_cast<std::ptrdiff_t>(chosen.back()));
        // Renumber so that the stock pieces used stay the first ones.
        for (std::size_t b = 0; b < packing.bins.size(); ++b)
            packing.bins[b].bin = static_cast<int>(b);
        return true;
    }
    if (!pack(items, bins, patterns, false)) return false;
    double after = 0.0;
    for (const BinPattern& p : patterns)
        after += std::pow(fill(problem_, p), 2.0);
    if (after + 1e-12 < before ? unit(rng_) >= 0.03 : (after <= before + 1e-12 && unit(rng_) < 0.5))
        return false;
    std::sort(chosen.begin(), chosen.end());
    for (std::size_t c = 0; c < patterns.size(); ++c)
        packing.bins[chosen[c]] = std::move(patterns[c]);
    // A layout that happened to leave a bin empty has saved that bin.
    const std::size_t count = packing.bins.size();
    std::erase_if(packing.bins, [](const BinPattern& p) { return p.strips.empty(); });
    for (std::size_t b = 0; b < packing.bins.size(); ++b)
        packing.bins[b].bin = static_cast<int>(b);
    return packing.bins.size() < count;
}

} // namespace engine
