#include "LocalSearch.h"

#include "PatternEditing.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Moves of each kind: the exchange is cheap and precise, the repacking
// reaches layouts no single exchange does.
constexpr double kExchangeShare = 0.2;
// Larger parts cost more than their area aside: they are the hard ones to place.
constexpr double kAreaExponent = 1.5;
// Added to a part's weight for every move it stays aside.
constexpr double kWeightStep = 0.01;
// Bins laid out again together: at least two, since one bin with the parts
// aside is what the exchange lays out exactly already, and at most three.
constexpr int kRepackLeastBins = 2;
constexpr int kRepackBins = 3;
// Share of repacks that take the first of their bins by its room (the
// square of its free area), so that the parts aside meet the bins where
// they may find a place more often than by chance.
constexpr double kRepackByRoom = 0.5;
// In bins of many parts a whole bin laid out again is rarely as good as
// before, so the repack then lays out only some strips (at most
// kStripsRepacked) of up to kStripRepackBins bins, most likely those that
// waste most, again in the height they free.
constexpr double kPartsPerFullBin = 10.0;
constexpr int kStripRepackBins = 2;
constexpr int kStripsRepacked = 4;
// Over stock of several sizes: moves spent on emptying one sheet before
// the next one is tried.
constexpr int kMovesPerSheet = 100;
// The exact fit pays off once only a few parts are aside, the last ones the
// random repacks do not place; it takes a few bins with room together with
// them. One try stops after a few milliseconds, and tries get nodes by the
// move, so that they take a part of the time only, the same on every machine.
constexpr std::size_t kExactPool = 4;
constexpr int kExactBins = 3;
constexpr long kExactNodes = 20'000;
constexpr long kExactNodesPerMove = 50;
// Even a quick try takes the place of a few other moves.
constexpr long kExactLeastCost = kExactNodes / 10;
// A part an exchange cannot put into the room a bin's layout leaves may
// still go in with the bin's parts laid out again: tried exactly where the
// bin holds few parts, for a few hundred nodes, and within one exchange
// only until a few thousand are spent, so that a move over the hundreds of
// bins of a large order stays quick.
constexpr std::size_t kRelayoutParts = 8;
constexpr long kRelayoutNodes = 300;
constexpr long kRelayoutNodesPerExchange = 3'000;
// An exact fit that failed would fail again as long as the parts are the
// same sizes: the search meets the same bins again and again, so such fits
// are remembered, up to this many, and not tried again.
constexpr std::size_t kFailuresRemembered = 1 << 18;

void appendItemsOf(const Strip& strip, std::vector<int>& items) {
    for (const Stack& st : strip.stacks)
        for (const Placement& p : st.items)
            items.push_back(p.item);
}

void appendItemsOf(const BinPattern& pattern, std::vector<int>& items) {
    for (const Strip& s : pattern.strips)
        appendItemsOf(s, items);
}

double fill(const Problem& problem, const BinPattern& pattern) {
    return static_cast<double>(pattern.usedArea) / static_cast<double>(problem.bins[pattern.bin].area());
}

Length usedArea(const Strip& strip) {
    Length used = 0;
    for (const Stack& st : strip.stacks)
        for (const Placement& p : st.items)
            used += p.w * p.h;
    return used;
}

Length freeArea(const Problem& problem, const BinPattern& pattern) {
    return problem.bins[pattern.bin].area() - pattern.usedArea;
}

// The index drawn with a chance in proportion to its weight; total is the
// sum of the weights, u uniform in [0, 1). Zero weights are never drawn.
std::size_t drawByWeight(const std::vector<double>& weights, double total, double u) {
    double at = u * total;
    std::size_t b = 0;
    while (b + 1 < weights.size() && (weights[b] == 0.0 || at >= weights[b])) {
        at -= weights[b];
        ++b;
    }
    return b;
}

} // namespace

BinElimination::BinElimination(const Problem& problem, StripGenerator& generator, std::mt19937_64& rng)
    : problem_(problem), generator_(generator), rng_(rng), available_(problem.items.size(), 0),
      value_(problem.items.size(), 0.0), key_(problem.items.size(), 0.0), draw_(problem.items.size(), 0.0),
      drawnAt_(problem.items.size(), 0), weight_(problem.items.size(), 1.0), exact_(problem) {
    for (const Bin& b : problem.bins)
        binsAlike_ = binsAlike_ && b.w == problem.bins.front().w && b.h == problem.bins.front().h;
    for (const Item& item : problem.items)
        areaCost_.push_back(std::pow(static_cast<double>(item.area()), kAreaExponent));
}

double BinElimination::cost(int item) const {
    return weight_[item] * areaCost_[item];
}

double BinElimination::cost(const std::vector<int>& items) const {
    double total = 0.0;
    for (int i : items)
        total += cost(i);
    return total;
}

std::vector<int> BinElimination::pack(const std::vector<int>& items, const std::vector<int>& bins,
                                      std::vector<BinPattern>& patterns, const std::vector<Length>* heights) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Big parts first, by one of a few measures of big, with some noise.
    const int measure = static_cast<int>(unit(rng_) * 4.0);
    const double exponent = 1.0 + 0.3 * unit(rng_);
    const double noise = 0.2 * unit(rng_);
    // One draw per item type, so that alike items stay side by side.
    ++drawn_;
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
        const int kind = generator_.kindOf(i);
        if (drawnAt_[kind] != drawn_) {
            drawnAt_[kind] = drawn_;
            draw_[kind] = 2.0 * unit(rng_) - 1.0;
        }
        key_[i] = key * (1.0 + noise * draw_[kind]);
        value_[i] = std::pow(area, exponent);
        available_[i] = 1;
    }
    order_ = items;
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        if (key_[a] != key_[b]) return key_[a] > key_[b];
        return generator_.kindOf(a) != generator_.kindOf(b) ? generator_.kindOf(a) < generator_.kindOf(b)
                                                            : a < b;
    });
    FillOptions options;
    options.leaderCandidates = 1 + static_cast<int>(unit(rng_) * 6.0);
    options.bestFitStacks = unit(rng_) < 0.5;
    options.openers = drawOpenerRule(unit(rng_));
    options.lookahead = unit(rng_) < 0.7;
    // The patterns' buffers are those of earlier moves, most of which are not kept.
    patterns.resize(bins.size());
    for (std::size_t b = 0; b < bins.size(); ++b)
        generator_.fillBin(patterns[b], bins[b], order_, available_, value_, options, {},
                           heights ? (*heights)[b] : -1);
    std::vector<int> left;
    for (int i : items) {
        if (available_[i]) left.push_back(i);
        available_[i] = 0;
    }
    return left;
}

// The parts of one sheet go aside: the emptiest of the largest, since a
// whole large sheet is worth the most; a smaller piece earlier in the order
// of preference is never given up for a larger one. Where the stock holds
// several sizes and that sheet's parts find no room for long, the next of
// the largest is tried (attempt counts the tries so far).
void BinElimination::start(const Packing& packing, std::size_t attempt) {
    Length largest = 0;
    for (const BinPattern& pattern : packing.bins)
        largest = std::max(largest, problem_.bins[pattern.bin].area());
    std::vector<std::size_t> order;
    for (std::size_t b = 0; b < packing.bins.size(); ++b)
        if (problem_.bins[packing.bins[b].bin].area() == largest) order.push_back(b);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return fill(problem_, packing.bins[x]) < fill(problem_, packing.bins[y]);
    });
    const std::size_t emptied = order[attempt % order.size()];
    work_.clear();
    for (std::size_t b = 0; b < packing.bins.size(); ++b)
        if (b != emptied) work_.push_back(packing.bins[b]);
    pool_.clear();
    appendItemsOf(packing.bins[emptied], pool_);
    std::size_t parts = 0;
    for (const BinPattern& pattern : packing.bins)
        for (const Strip& s : pattern.strips)
            for (const Stack& st : s.stacks)
                parts += st.items.size();
    fullBins_ = static_cast<double>(parts) >= kPartsPerFullBin * static_cast<double>(packing.bins.size());
    forgetChoices();
    poolFor_ = packing.bins.size();
    attempt_ = attempt;
    movesOnPool_ = 0;
}

// Each layout goes to the first free stock piece of its size, so that the
// pieces used stay the first ones of every size, in the order of preference.
void BinElimination::renumber(std::vector<BinPattern>& patterns) const {
    std::vector<char> taken(problem_.bins.size(), 0);
    for (BinPattern& pattern : patterns) {
        const Bin& size = problem_.bins[pattern.bin];
        for (std::size_t b = 0; b < problem_.bins.size(); ++b)
            if (!taken[b] && problem_.bins[b].w == size.w && problem_.bins[b].h == size.h) {
                taken[b] = 1;
                pattern.bin = static_cast<int>(b);
                break;
            }
    }
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const BinPattern& a, const BinPattern& b) { return a.bin < b.bin; });
}

void BinElimination::reset() {
    std::fill(weight_.begin(), weight_.end(), 1.0);
    forgetChoices();
    poolFor_ = 0;
}

bool BinElimination::step(Packing& packing, const std::function<bool()>& keepGoing) {
    if (packing.bins.size() < 2) return false;
    if (poolFor_ != packing.bins.size())
        start(packing, 0);
    else if (!binsAlike_ && ++movesOnPool_ > kMovesPerSheet)
        start(packing, attempt_ + 1);
    if (!pool_.empty()) {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        exactCredit_ = std::min(exactCredit_ + kExactNodesPerMove, kExactNodes);
        const bool exactDue = binsAlike_ && pool_.size() <= kExactPool && exactCredit_ >= kExactNodes;
        // An exact fit that tried nothing leaves the move to the others.
        if (!exactDue || !fitExactly(keepGoing)) {
            if (unit(rng_) < kExchangeShare)
                exchange(keepGoing);
            else if (fullBins_)
                repackStrips();
            else
                repack();
        }
        for (int i : pool_)
            weight_[i] += kWeightStep;
        if (!pool_.empty()) return false;
    }
    packing.bins = work_;
    std::erase_if(packing.bins, [](const BinPattern& p) { return p.strips.empty(); });
    renumber(packing.bins);
    poolFor_ = 0;
    return true;
}

// The parts aside and those of the chosen bins, and the chosen bins' stock
// pieces: what a move lays out again.
void BinElimination::gather(const std::vector<std::size_t>& chosen, std::vector<int>& items,
                            std::vector<int>& bins) const {
    items = pool_;
    bins.clear();
    for (std::size_t c : chosen) {
        appendItemsOf(work_[c], items);
        bins.push_back(work_[c].bin);
    }
}

// From fewest to most bins for a repack (fewer where the packing has
// fewer): the first by its room half of the time, the rest at random.
std::vector<std::size_t> BinElimination::drawRepackBins(int fewest, int most) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::size_t m = work_.size();
    const std::size_t k = std::min<std::size_t>(
        m, static_cast<std::size_t>(fewest) + static_cast<std::size_t>(unit(rng_) * (most - fewest + 1)));
    std::vector<std::size_t> chosen;
    if (unit(rng_) < kRepackByRoom) {
        std::vector<double> weights(m);
        double total = 0.0;
        for (std::size_t b = 0; b < m; ++b) {
            const double r = static_cast<double>(freeArea(problem_, work_[b]));
            weights[b] = r * r;
            total += weights[b];
        }
        if (total > 0.0) chosen.push_back(drawByWeight(weights, total, unit(rng_)));
    }
    while (chosen.size() < k) {
        const std::size_t b = std::min(m - 1, static_cast<std::size_t>(unit(rng_) * static_cast<double>(m)));
        if (std::find(chosen.begin(), chosen.end(), b) == chosen.end()) chosen.push_back(b);
    }
    return chosen;
}

void BinElimination::repack() {
    const std::vector<std::size_t> chosen = drawRepackBins(kRepackLeastBins, kRepackBins);
    gather(chosen, items_, bins_);
    std::vector<int> left = pack(items_, bins_, packed_);
    if (cost(left) > cost(pool_) + 1e-9) return;
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        std::swap(work_[chosen[c]], packed_[c]);
        if (chosen[c] < choicesFresh_.size()) choicesFresh_[chosen[c]] = 0;
    }
    pool_ = std::move(left);
}

// Strips leave a bin in any order: the bin keeps the others, one on top of
// the other, and has their height free for the new ones.
void BinElimination::repackStrips() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<std::size_t> chosen = drawRepackBins(1, kStripRepackBins);
    std::vector<double> weights;
    std::vector<std::pair<std::size_t, std::size_t>> strips; // (chosen bin, strip)
    double total = 0.0;
    std::vector<Length> heights;
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        const BinPattern& pattern = work_[chosen[c]];
        const Length width = problem_.bins[pattern.bin].w;
        heights.push_back(problem_.bins[pattern.bin].h - pattern.usedHeight);
        for (std::size_t s = 0; s < pattern.strips.size(); ++s) {
            strips.emplace_back(c, s);
            weights.push_back(
                static_cast<double>(pattern.strips[s].height * width - usedArea(pattern.strips[s])) + 1.0);
            total += weights.back();
        }
    }
    items_ = pool_;
    const int wanted = 1 + static_cast<int>(unit(rng_) * kStripsRepacked);
    for (int taken = 0; taken < wanted && total > 0.0; ++taken) {
        const std::size_t x = drawByWeight(weights, total, unit(rng_));
        if (weights[x] == 0.0) break;
        total -= weights[x];
        weights[x] = 0.0; // from now on the mark of a strip freed
        const auto [c, s] = strips[x];
        const Strip& strip = work_[chosen[c]].strips[s];
        appendItemsOf(strip, items_);
        heights[c] += strip.height;
    }
    bins_.clear();
    for (std::size_t c : chosen)
        bins_.push_back(work_[c].bin);
    std::vector<int> left = pack(items_, bins_, packed_, &heights);
    if (cost(left) > cost(pool_) + 1e-9) return;
    std::vector<BinPattern> merged(chosen.size());
    for (std::size_t c = 0; c < chosen.size(); ++c)
        merged[c].bin = work_[chosen[c]].bin;
    for (std::size_t x = 0; x < strips.size(); ++x) {
        const auto [c, s] = strips[x];
        if (weights[x] != 0.0) merged[c].strips.push_back(work_[chosen[c]].strips[s]);
    }
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        for (const Strip& strip : packed_[c].strips)
            merged[c].strips.push_back(strip);
        tighten(merged[c]);
        if (!wellFormed(problem_, merged[c])) return;
    }
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        std::swap(work_[chosen[c]], merged[c]);
        if (chosen[c] < choicesFresh_.size()) choicesFresh_[chosen[c]] = 0;
    }
    pool_ = std::move(left);
}

// The parts of bin b an exchange may set aside, alike parts as one choice:
// the cheapest one or two of a kind stand for all of them. They change only
// with the bin or the weights, so they are kept until then.
const std::vector<int>& BinElimination::choicesOf(std::size_t b) {
    if (choicesFresh_.size() != work_.size()) {
        choicesFresh_.assign(work_.size(), 0);
        choices_.resize(work_.size());
    }
    std::vector<int>& its = choices_[b];
    if (choicesFresh_[b]) return its;
    choicesFresh_[b] = 1;
    its.clear();
    for (const Strip& s : work_[b].strips)
        for (const Stack& st : s.stacks)
            for (const Placement& p : st.items)
                its.push_back(p.item);
    std::stable_sort(its.begin(), its.end(), [&](int x, int y) {
        const int kx = generator_.kindOf(x), ky = generator_.kindOf(y);
        return kx != ky ? kx < ky : cost(x) < cost(y);
    });
    std::size_t kept = 0;
    for (std::size_t x = 0; x < its.size(); ++x)
        if (kept < 2 || generator_.kindOf(its[kept - 2]) != generator_.kindOf(its[x])) its[kept++] = its[x];
    its.resize(kept);
    return its;
}

void BinElimination::forgetChoices() {
    choicesFresh_.clear();
}

// The sizes of the items, the stock pieces and the node limit of an exact
// fit as one number; alike items are one kind, so it does not depend on
// their order or on which of alike items they are.
std::uint64_t BinElimination::fitKey(const std::vector<int>& items, const std::vector<int>& bins,
                                     long nodeLimit) {
    kinds_.clear();
    for (int i : items)
        kinds_.push_back(generator_.kindOf(i));
    std::sort(kinds_.begin(), kinds_.end());
    std::uint64_t key = static_cast<std::uint64_t>(nodeLimit);
    auto mix = [&key](std::uint64_t v) {
        key ^= v + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2);
        key *= 0xc4ceb9fe1a85ec53ULL;
    };
    for (int b : bins) {
        mix(static_cast<std::uint64_t>(problem_.bins[b].w));
        mix(static_cast<std::uint64_t>(problem_.bins[b].h));
    }
    mix(~0ULL); // the bins end here, the kinds begin
    for (int k : kinds_)
        mix(static_cast<std::uint64_t>(k));
    return key;
}

// The exact fit into fitted_, unless the same sizes failed before under the
// same limit (nullopt: nothing tried).
std::optional<FitOutcome> BinElimination::fitOnce(const std::vector<int>& items, const std::vector<int>& bins,
                                                  long nodeLimit, const std::function<bool()>& keepGoing) {
    const std::uint64_t key = fitKey(items, bins, nodeLimit);
    if (failedFits_.contains(key)) return std::nullopt;
    const FitOutcome outcome = exact_.fit(items, bins, nodeLimit, fitted_, keepGoing);
    if (outcome != FitOutcome::Fits) {
        if (failedFits_.size() >= kFailuresRemembered) failedFits_.clear();
        failedFits_.insert(key);
    }
    return outcome;
}

void BinElimination::exchange(const std::function<bool()>& keepGoing) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::size_t pick =
        std::min(pool_.size() - 1, static_cast<std::size_t>(unit(rng_) * static_cast<double>(pool_.size())));
    const int item = pool_[pick];
    const double itemCost = cost(item);
    const Length itemArea = problem_.items[item].area();
    struct Choice {
        std::size_t bin = 0;
        int x = -1;
        int y = -1;
        double cost = 0.0;
        Length waste = 0;
        bool relaidOut = false; // the bin laid out again, kept in relayout_
    };
    std::optional<Choice> best;
    // The bin with parts x and y out (-1: none), laid out as the search
    // would lay it; the buffer is kept to spare allocations.
    auto without = [&](std::size_t b, int x, int y) -> const BinPattern& {
        if (x < 0 && y < 0) return work_[b];
        trial_ = work_[b];
        for (int i : {x, y})
            if (i >= 0) removeItem(trial_, i);
        return trial_;
    };
    // The bin's parts and the part laid out anew, exactly.
    long relayoutNodes = 0;
    auto relayOut = [&](const BinPattern& emptier, int part, const Choice& choice) {
        if (relayoutNodes >= kRelayoutNodesPerExchange) return;
        items_.clear();
        appendItemsOf(emptier, items_);
        if (items_.size() > kRelayoutParts) return;
        items_.push_back(part);
        bins_.assign(1, emptier.bin);
        const std::optional<FitOutcome> outcome = fitOnce(items_, bins_, kRelayoutNodes);
        if (!outcome) return;
        relayoutNodes += exact_.nodes();
        if (*outcome != FitOutcome::Fits) return;
        if (!wellFormed(problem_, fitted_.front())) return;
        std::swap(relayout_, fitted_.front());
        best = choice;
    };
    // The part in place of parts x and y of bin b (-1: none; neither: into
    // its room).
    auto consider = [&](std::size_t b, int x, int y) {
        const double outCost = (x >= 0 ? cost(x) : 0.0) + (y >= 0 ? cost(y) : 0.0);
        if (outCost > itemCost + 1e-9 || (best && outCost > best->cost + 1e-9)) return;
        // No room by area alone: no layout of the bin holds the part.
        Length room = freeArea(problem_, work_[b]);
        for (int i : {x, y})
            if (i >= 0) room += problem_.items[i].area();
        if (itemArea > room) return;
        const BinPattern& emptier = without(b, x, y);
        Slot slot;
        if (!bestSlot(problem_, emptier, item, slot)) {
            // Only a cheaper choice is worth a new layout of the bin.
            if (!best || outCost < best->cost - 1e-9)
                relayOut(emptier, item, Choice{b, x, y, outCost, 0, true});
            return;
        }
        // Among equals, the tighter fit, then a random one; a looser fit
        // needs no layout. A bin laid out again is the last resort.
        if (best && outCost >= best->cost - 1e-9 && !best->relaidOut && slot.waste > best->waste) return;
        if (&emptier != &trial_) trial_ = emptier;
        insertAt(trial_, slot);
        if (!wellFormed(problem_, trial_)) return;
        const bool better = !best || outCost < best->cost - 1e-9 || best->relaidOut ||
                            slot.waste < best->waste || (slot.waste == best->waste && unit(rng_) < 0.5);
        if (!better) return;
        best = Choice{b, x, y, outCost, slot.waste};
    };
    // Over the hundreds of bins of a large order one move takes a while.
    constexpr std::size_t kBinsBetweenClockChecks = 16;
    for (std::size_t b = 0; b < work_.size(); ++b) {
        if (keepGoing && b % kBinsBetweenClockChecks == kBinsBetweenClockChecks - 1 && !keepGoing()) return;
        consider(b, -1, -1);
        if (best && best->x < 0) continue;
        const std::vector<int>& its = choicesOf(b);
        auto first = [&](std::size_t x) {
            return x == 0 || generator_.kindOf(its[x - 1]) != generator_.kindOf(its[x]);
        };
        for (std::size_t x = 0; x < its.size(); ++x) {
            if (!first(x)) continue;
            consider(b, its[x], -1);
            for (std::size_t y = x + 1; y < its.size(); ++y)
                if (first(y) || generator_.kindOf(its[y]) == generator_.kindOf(its[x]))
                    consider(b, its[x], its[y]);
        }
    }
    if (!best) return;
    BinPattern& target = work_[best->bin];
    if (best->relaidOut) {
        std::swap(target, relayout_);
    } else {
        // The chosen layout once more: the edits are the same, so is the layout.
        for (int i : {best->x, best->y})
            if (i >= 0) removeItem(target, i);
        Slot slot;
        bestSlot(problem_, target, item, slot);
        insertAt(target, slot);
    }
    if (best->bin < choicesFresh_.size()) choicesFresh_[best->bin] = 0;
    pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(pick));
    for (int i : {best->x, best->y})
        if (i >= 0) pool_.push_back(i);
}

// A few bins drawn by their room, most likely those with the most, laid
// out again exactly together with the parts aside.
bool BinElimination::fitExactly(const std::function<bool()>& keepGoing) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::size_t m = work_.size();
    const std::size_t k = std::min<std::size_t>(m, 1 + static_cast<std::size_t>(unit(rng_) * kExactBins));
    std::vector<double> rooms(m);
    double total = 0.0;
    for (std::size_t b = 0; b < m; ++b) {
        rooms[b] = static_cast<double>(freeArea(problem_, work_[b]));
        total += rooms[b];
    }
    Length need = 0;
    for (int i : pool_)
        need += problem_.items[i].area();
    std::vector<std::size_t> chosen;
    Length have = 0;
    while (chosen.size() < k && total > 0.0) {
        const std::size_t b = drawByWeight(rooms, total, unit(rng_));
        if (rooms[b] == 0.0) break;
        chosen.push_back(b);
        have += static_cast<Length>(rooms[b]);
        total -= rooms[b];
        rooms[b] = 0.0;
    }
    if (have < need) {
        exactCredit_ -= kExactLeastCost;
        return true;
    }
    std::vector<int> items;
    std::vector<int> bins;
    gather(chosen, items, bins);
    const std::optional<FitOutcome> outcome = fitOnce(items, bins, kExactNodes, keepGoing);
    if (!outcome) return false;
    exactCredit_ -= std::max(exact_.nodes(), kExactLeastCost);
    if (*outcome != FitOutcome::Fits) return true;
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        work_[chosen[c]] = std::move(fitted_[c]);
        if (chosen[c] < choicesFresh_.size()) choicesFresh_[chosen[c]] = 0;
    }
    pool_.clear();
    return true;
}

} // namespace engine
