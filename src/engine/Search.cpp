/*
 * Builds packings by repeated randomised construction, guided by a value per item. A step draws an
 * order from the values, construct fills the stock pieces in that order, and correctValues feeds
 * the result back into the values for the next draw. A planned packing cuts the planner's layouts
 * first and fills the rest in the same way, but leaves the values alone. ItemTypes tracks the free
 * copies of each kind during one construct, so that a filled bin can be repeated without a new
 * fill: start must come first, and taken must follow each bin kept.
 */
#include "Search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// An order is planned by item types when its parts come this many to a size
// on average; below it the types are mostly single parts.
constexpr double kCopiesPerKind = 4.0;
// Layouts priced for a plan at most, and packings tried on it.
constexpr int kPlanRounds = 400;
constexpr int kPlannedTries = 8;

} // namespace

// A later figure counts only when all before it are equal. Equal scores give false, so the packing
// found first stays.
bool PackingScore::betterThan(const PackingScore& other) const {
    if (unplaced != other.unplaced) return unplaced < other.unplaced;
    if (bins != other.bins) return bins < other.bins;
    if (lastBinLeft != other.lastBinLeft) return lastBinLeft > other.lastBinLeft;
    return pieces < other.pieces;
}

PackingScore scoreOf(const Problem& problem, const Packing& packing) {
    PackingScore score;
    score.unplaced = packing.unplaced.size();
    score.bins = packing.bins.size();
    if (!packing.bins.empty()) {
        const BinPattern& last = packing.bins.back();
        const Bin& bin = problem.bins[last.bin];
        // Only the last bin in the list is measured, over its full width, so the order of the bins
        // affects the score.
        score.lastBinLeft = bin.w * (bin.h - last.usedHeight);
    }
    for (const BinPattern& b : packing.bins)
        for (const Strip& s : b.strips) {
            // Strips, stacks and parts count one each: a strip of two stacks with three parts each
            // adds 1 + 4 + 4 = 9.
            score.pieces += 1;
            for (const Stack& st : s.stacks)
                score.pieces += 1 + st.items.size();
        }
    return score;
}

Search::Search(const Problem& problem, std::uint64_t seed)
    : problem_(problem), generator_(problem), rng_(seed), value_(problem.items.size()),
      estimate_(problem.items.size()), placed_(problem.items.size()), draw_(problem.items.size()),
      elimination_(problem, generator_, rng_), copies_(generator_, problem.items.size()),
      planner_(problem, generator_, rng_) {
    for (const Bin& b : problem.bins)
        binsAlike_ = binsAlike_ && b.w == problem.bins.front().w && b.h == problem.bins.front().h;
    for (std::size_t i = 0; i < problem.items.size(); ++i) {
        value_[i] = static_cast<double>(problem.items[i].area());
        for (std::size_t b = 0; b < problem.bins.size(); ++b)
            if (generator_.fits(static_cast<int>(i), static_cast<int>(b))) {
                // One bin that takes the item is enough. An item that fits none stays out of
                // placeable_, so it reaches neither an order nor the unplaced list.
                placeable_.push_back(static_cast<int>(i));
                break;
            }
    }
    copies_.add(placeable_);
    for (int i : placeable_)
        kinds_ += generator_.kindOf(i) == i ? 1 : 0;
}

// Plans are made for the size the stock holds most pieces of: the full
// sheets, where offcuts of other sizes come before them.
int Search::planSize() const {
    int chosen = 0;
    std::size_t most = 0;
    for (std::size_t b = 0; b < problem_.bins.size(); ++b) {
        std::size_t pieces = 0;
        for (std::size_t c = 0; c < problem_.bins.size(); ++c)
            pieces += sameSize(b, c) ? 1 : 0;
        if (pieces > most) {
            most = pieces;
            chosen = static_cast<int>(b);
        }
        // A size held by more than half of the bins cannot be beaten: with 5 bins, a count of 3
        // ends the search.
        if (pieces * 2 > problem_.bins.size()) break;
    }
    return chosen;
}

Packing Search::construct(const std::vector<int>& order, const FillOptions& options,
                          const std::function<bool()>& keepGoing, const std::vector<PlannedLayout>* plan) {
    Packing packing;
    std::vector<char> available(problem_.items.size(), 0);
    std::size_t left = placeable_.size();
    for (int i : placeable_)
        available[i] = 1;
    // Sets every copy free again, in step with available as just filled. It must come before
    // cutPlan, which draws on both.
    copies_.start();
    const std::size_t bins = problem_.bins.size();
    std::vector<char> used(bins, 0);
    if (plan) left -= cutPlan(*plan, available, used, packing);
    auto nextFree = [&](std::size_t b) {
        while (b < bins && used[b])
            ++b;
        return b;
    };
    for (std::size_t b = nextFree(0); b < bins && left > 0; b = nextFree(b + 1)) {
        // keepGoing is not asked until the packing has a bin, so a run whose time is up still
        // tries to fill one.
        if (!packing.bins.empty() && keepGoing && !keepGoing()) break;
        used[b] = 1;
        BinPattern pattern =
            generator_.fillBin(static_cast<int>(b), order, available, value_, options, keepGoing);
        if (pattern.strips.empty()) continue;
        left -= copies_.taken(pattern);
        packing.bins.push_back(std::move(pattern));
        // A bin filled from many copies of few sizes is filled alike again
        // while its parts last, as the fill would choose it again, only
        // slower.
        BinPattern copy;
        // With 20 copies of a kind and 6 in the filled bin, 14 are left: two repeats bring that to
        // 2, the third fails, and the outer loop fills the next piece afresh. Moving b along with
        // c makes it go on after the last copy.
        for (std::size_t c = nextFree(b + 1);
             left > 0 && c < bins && sameSize(b, c) && copies_.repeat(packing.bins.back(), available, copy);
             c = nextFree(c + 1)) {
            copy.bin = static_cast<int>(c);
            used[c] = 1;
            b = c;
            left -= copies_.taken(copy);
            packing.bins.push_back(std::move(copy));
        }
    }
    // Sheets in the order of the stock, as the layouts are handed out.
    if (plan)
        std::stable_sort(packing.bins.begin(), packing.bins.end(),
                         [](const BinPattern& x, const BinPattern& y) { return x.bin < y.bin; });
    for (int i : placeable_)
        if (available[i]) packing.unplaced.push_back(i);
    return packing;
}

// The planned layouts on the first free stock pieces of the planned size;
// returns how many parts they hold.
std::size_t Search::cutPlan(const std::vector<PlannedLayout>& plan, std::vector<char>& available,
                            std::vector<char>& used, Packing& packing) {
    std::size_t placed = 0;
    std::size_t b = 0;
    auto nextOfSize = [&] {
        while (b < used.size() && (used[b] || !sameSize(planBin_, b)))
            ++b;
        return b < used.size();
    };
    for (const PlannedLayout& layout : plan)
        for (int n = 0; n < layout.times && nextOfSize(); ++n) {
            BinPattern copy;
            // Too few copies are left for this layout, but the next one may need other kinds and
            // is still tried on the same piece.
            if (!copies_.repeat(layout.pattern, available, copy)) break;
            copy.bin = static_cast<int>(b);
            used[b] = 1;
            placed += copies_.taken(copy);
            packing.bins.push_back(std::move(copy));
        }
    return placed;
}

bool Search::sameSize(std::size_t a, std::size_t b) const {
    return problem_.bins[a].w == problem_.bins[b].w && problem_.bins[a].h == problem_.bins[b].h;
}

// The tables are indexed by kind, and a kind is itself an item index, so one slot per item is
// enough.
ItemTypes::ItemTypes(const StripGenerator& generator, std::size_t items)
    : generator_(generator), members_(items), free_(items, 0), cursor_(items, 0), need_(items, 0) {}

void ItemTypes::add(const std::vector<int>& items) {
    for (int i : items)
        members_[static_cast<std::size_t>(generator_.kindOf(i))].push_back(i);
}

void ItemTypes::start() {
    for (std::size_t k = 0; k < members_.size(); ++k) {
        free_[k] = static_cast<int>(members_[k].size());
        cursor_[k] = 0;
    }
}

// Call it once for each bin kept, filled or repeated: repeat checks free_ but does not lower it.
std::size_t ItemTypes::taken(const BinPattern& pattern) {
    std::size_t count = 0;
    for (const Strip& s : pattern.strips)
        for (const Stack& st : s.stacks)
            for (const Placement& p : st.items) {
                free_[static_cast<std::size_t>(generator_.kindOf(p.item))] -= 1;
                ++count;
            }
    return count;
}

// The first pass counts the copies needed per kind against free_, the second sets need_ back to
// zero for the next call, also after a failure. Only then are parts taken, so a false result
// leaves available and copy untouched. Position, size and rotation come from the pattern; just the
// item indices change.
bool ItemTypes::repeat(const BinPattern& pattern, std::vector<char>& available, BinPattern& copy) {
    bool enough = true;
    for (int pass = 0; pass < 2; ++pass)
        for (const Strip& s : pattern.strips)
            for (const Stack& st : s.stacks)
                for (const Placement& p : st.items) {
                    const std::size_t k = static_cast<std::size_t>(generator_.kindOf(p.item));
                    if (pass == 0)
                        enough = enough && ++need_[k] <= free_[k];
                    else
                        need_[k] = 0;
                }
    if (!enough) return false;
    copy = pattern;
    for (Strip& s : copy.strips)
        for (Stack& st : s.stacks)
            for (Placement& p : st.items) {
                const std::size_t k = static_cast<std::size_t>(generator_.kindOf(p.item));
                // The check against free_ means a free copy lies ahead, so the cursor stops before
                // the list ends. Between two starts it only moves forward, as no copy is given
                // back.
                while (!available[members_[k][cursor_[k]]])
                    ++cursor_[k];
                p.item = members_[k][cursor_[k]];
                available[p.item] = 0;
            }
    return true;
}

void Search::correctValues(const Packing& packing) {
    // Weight of the new estimate: large at first, a running mean later.
    const double weight = 1.0 / std::min<double>(static_cast<double>(steps_) + 1.0, 10.0);
    // Alike items share one value, the mean of their estimates, so that they
    // stay side by side in the order and a pass over it skips them as one.
    std::fill(estimate_.begin(), estimate_.end(), 0.0);
    std::fill(placed_.begin(), placed_.end(), 0);
    for (const BinPattern& pattern : packing.bins) {
        const Bin& bin = problem_.bins[pattern.bin];
        const double fill = static_cast<double>(pattern.usedArea) / static_cast<double>(bin.area());
        // A part is charged its share of the bin's waste: an area of 10 in a bin filled to 0.8
        // counts as 12.5. The floor of 0.05 keeps the factor at 20 or less for nearly empty bins.
        const double factor = 1.0 / std::max(fill, 0.05);
        for (const Strip& s : pattern.strips)
            for (const Stack& st : s.stacks)
                for (const Placement& p : st.items) {
                    const int kind = generator_.kindOf(p.item);
                    estimate_[kind] += static_cast<double>(problem_.items[p.item].area()) * factor;
                    placed_[kind] += 1;
                }
    }
    for (int i : placeable_) {
        const int kind = generator_.kindOf(i);
        // Kinds missing from the packing keep their value. At weight 0.5, a value of 100 with a
        // mean estimate of 125 becomes 112.5.
        if (placed_[kind] > 0)
            value_[i] = (1.0 - weight) * value_[i] + weight * estimate_[kind] / placed_[kind];
    }
}

void Search::draw(std::vector<int>& order, FillOptions& options) {
    std::vector<double> priority(problem_.items.size());
    if (steps_ == 0) {
        // The first layout must come at once, so it looks no further ahead.
        priority = value_;
        options.leaderCandidates = 4;
        options.lookahead = false;
    } else {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // The product of two draws favours small noise: below 0.3, and 0.075 on average, so most
        // orders stay near the values.
        const double noise = 0.3 * unit(rng_) * unit(rng_);
        // One draw per item type: a kind's first item comes before the others.
        for (int i : placeable_) {
            const int kind = generator_.kindOf(i);
            if (kind == i) draw_[i] = 2.0 * unit(rng_) - 1.0;
            priority[i] = value_[i] * (1.0 + noise * draw_[kind]);
        }
        options.leaderCandidates = 1 + static_cast<int>(unit(rng_) * 8.0);
        options.bestFitStacks = unit(rng_) < 0.5;
        options.openers = drawOpenerRule(unit(rng_));
    }
    order = placeable_;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Equal priorities are split by kind, which keeps alike items together even when two kinds
        // have the same value.
        if (priority[a] != priority[b]) return priority[a] > priority[b];
        return generator_.kindOf(a) < generator_.kindOf(b);
    });
}

Packing Search::step(const std::function<bool()>& keepGoing) {
    std::vector<int> order;
    FillOptions options;
    draw(order, options);
    // The first packing is always complete: it is the answer of a run whose
    // time is up at once.
    Packing packing = construct(order, options, steps_ == 0 ? std::function<bool()>() : keepGoing);
    // Counted before correctValues, so the first estimate has weight 1/2; at a count of 0 it would
    // be 1 and wipe out the starting areas.
    ++steps_;
    correctValues(packing);
    return packing;
}

// With 3 kinds, 12 placeable items are enough and 11 are not.
bool Search::manyCopies() const {
    return !placeable_.empty() &&
           static_cast<double>(placeable_.size()) >= kCopiesPerKind * static_cast<double>(kinds_);
}

Packing Search::planned(const std::vector<BinPattern>& start, const std::function<bool()>& planGoing,
                        const std::function<bool()>& keepGoing) {
    // planBin_ is set here because cutPlan later looks for stock pieces of the same size as the
    // plan was made for.
    const std::vector<PlannedLayout> plan =
        planner_.plan(placeable_, planBin_ = planSize(), start, kPlanRounds, planGoing);
    if (plan.empty()) return {};
    Packing best;
    PackingScore bestScore;
    // The first try does not ask keepGoing, so a plan once made is used at least once, and
    // bestScore is set before it is compared.
    for (int t = 0; t < kPlannedTries && (t == 0 || !keepGoing || keepGoing()); ++t) {
        std::vector<int> order;
        FillOptions options;
        draw(order, options);
        Packing packing = construct(order, options, keepGoing, &plan);
        const PackingScore score = scoreOf(problem_, packing);
        if (t == 0 || score.betterThan(bestScore)) {
            best = std::move(packing);
            bestScore = score;
        }
    }
    return best;
}

// Changes the caller's packing in place, one elimination step per move, and asks keepGoing before
// each.
void Search::improve(Packing& packing, int moves, const std::function<bool()>& keepGoing) {
    for (int i = 0; i < moves && !packing.bins.empty() && (!keepGoing || keepGoing()); ++i)
        elimination_.step(packing, keepGoing);
}

} // namespace engine
