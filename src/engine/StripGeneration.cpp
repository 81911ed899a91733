/*
 * Fills bins with strips, each divided into side-by-side stacks of parts. A filling first turns
 * the order into live_ and tall_, which the later passes read; candidates then builds drafts of
 * several heights, the best is taken out of available and copied into the pattern, and the round
 * repeats with the room left. drafts_ works as a stack under top_, so a look ahead can build its
 * own drafts above those being judged. Parts of a strip under construction are marked by stamp in
 * taken_. Scratch state sits in members, so calls on one generator must not overlap.
 */
#include "StripGeneration.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace engine {

namespace {

// The best of the ways the item may lie that fits, by the given order.
template <typename Ways, typename Fits, typename Better>
bool bestWay(const Ways& ways, Fits fits, Better better, Placement& best) {
    // With a strict better, the earlier way wins a tie. best is left untouched when nothing fits,
    // so it may be read after a true result.
    bool found = false;
    for (int r = 0; r < ways.count; ++r) {
        const Placement& p = ways.way[r];
        if (!fits(p)) continue;
        if (!found || better(p, best)) {
            best = p;
            found = true;
        }
    }
    return found;
}

} // namespace

// Widest and Knapsack each get a fifth of the draws, Tallest a tenth and FirstInOrder the
// remaining half. A draw of 0.45 fails the first two tests and gives Tallest.
OpenerRule drawOpenerRule(double u) {
    if (u < 0.2) return OpenerRule::Widest;
    if (u < 0.4) return OpenerRule::Knapsack;
    if (u < 0.5) return OpenerRule::Tallest;
    return OpenerRule::FirstInOrder;
}

StripGenerator::StripGenerator(const Problem& problem)
    : problem_(problem), kind_(problem.items.size()), taken_(problem.items.size(), 0),
      inTall_(problem.items.size(), 0), offered_(problem.items.size(), 0) {
    // emplace keeps an entry already there, so alike items share the index of the first of them.
    // If items 0 and 2 are both 600 x 400 and may turn, both have kind 0; one entered as 400 x 600
    // is a kind of its own.
    std::map<std::tuple<Length, Length, bool>, int> kinds;
    for (std::size_t i = 0; i < problem.items.size(); ++i) {
        const Item& it = problem.items[i];
        kind_[i] = kinds.emplace(std::tuple(it.w, it.h, it.rotatable), static_cast<int>(i)).first->second;
    }
    ways_.resize(problem.items.size());
    for (std::size_t i = 0; i < problem.items.size(); ++i) {
        const Item& it = problem.items[i];
        const int index = static_cast<int>(i);
        ways_[i].way[0] = Placement{index, false, it.w, it.h};
        ways_[i].way[1] = Placement{index, true, it.h, it.w};
        // way[1] is filled in even for a square or fixed item, so loops must go by count.
        ways_[i].count = it.rotatable && it.w != it.h ? 2 : 1;
    }
    candidateMarks_.resize(problem.items.size());
    stripMarks_.resize(problem.items.size());
    stackMarks_.resize(problem.items.size());
}

bool StripGenerator::fits(int item, int binIndex) const {
    const Item& it = problem_.items[item];
    const Bin& bin = problem_.bins[binIndex];
    return (it.w <= bin.w && it.h <= bin.h) || (it.rotatable && it.h <= bin.w && it.w <= bin.h);
}

// Puts parts on top of the stack's first part while they fit its width and
// the room left under the strip's height; the items before from are known
// to fit neither.
void StripGenerator::fillStack(Draft& strip, Length width, Length room, std::size_t from,
                               const std::vector<char>& available, const std::vector<double>& value) {
    if (problem_.stages < 3) return;
    // room is captured by reference: each add lowers it and the next fits sees what is left.
    // Without a trimming cut a narrower part could not be cut to size, hence the exact width.
    auto fits = [&](const Placement& p) {
        return (problem_.trimCut ? p.w <= width : p.w == width) && p.h <= room;
    };
    // Of the two ways that fit, the wider one leaves less to trim.
    auto wider = [](const Placement& p, const Placement& b) {
        return p.w > b.w || (p.w == b.w && p.h < b.h);
    };
    auto add = [&](const Placement& p) {
        strip.parts.push_back(p);
        taken_[p.item] = stamp_;
        room -= p.h;
        strip.value += value[p.item];
    };
    if (bestFit_) {
        // The part that fills most of the room left, again and again.
        while (room >= lowestLive()) {
            bool found = false;
            Placement best;
            // Each round judges the kinds anew, because a kind whose first copy was just stacked
            // may have another to offer. With 500 left and parts 300, 450 and 40 high, the rounds
            // take the 450 and then the 40.
            stackMarks_.begin();
            for (std::size_t k = from; k < live_.size(); ++k) {
                if (judged(stackMarks_, k)) continue;
                const int i = live_[k].item;
                if (!available[i] || taken_[i] == stamp_) continue;
                stackMarks_.mark(live_[k].kind);
                Placement p;
                if (bestWay(ways_[i], fits, wider, p) && (!found || p.h > best.h)) {
                    best = p;
                    found = true;
                }
            }
            if (!found) break;
            add(best);
        }
        return;
    }
    // One pass is enough: the width is fixed and the room only shrinks, so a part that failed
    // would fail later too. A kind that fitted stays unmarked, so its next copies can go on top.
    stackMarks_.begin();
    for (std::size_t k = from; k < live_.size(); ++k) {
        if (room < live_[k].lowest || width < live_[k].narrowest) break;
        if (judged(stackMarks_, k)) continue;
        const int i = live_[k].item;
        if (!available[i] || taken_[i] == stamp_) continue;
        Placement best;
        if (bestWay(ways_[i], fits, wider, best))
            add(best);
        else
            stackMarks_.mark(live_[k].kind);
    }
}

// Chooses the parts that open the stacks after the leader so that their
// widths fill the strip best (a 0-1 knapsack over widths) into picked_;
// marks them taken.
void StripGenerator::openersByKnapsack(Length room, Length height, const std::vector<char>& available,
                                       const std::vector<double>& value) {
    // The leader must be marked taken before this runs, or it would be offered as well. Emptying
    // picked_ first means that an early return leaves no further stacks to open.
    picked_.clear();
    options_.clear();
    for (const Live& l : live_) {
        const int i = l.item;
        if (!available[i] || taken_[i] == stamp_) continue;
        Placement p;
        if (!bestWay(
                ways_[i], [&](const Placement& q) { return q.w <= room && q.h <= height; },
                [](const Placement& q, const Placement& b) { return q.h > b.h; }, p))
            continue;
        // More copies of a kind than fit side by side are never all chosen:
        // an order of many copies of few sizes leaves a short knapsack.
        int& offered = offered_[static_cast<std::size_t>(l.kind)];
        // With 1000 left and a kind 300 wide, 1000 / 300 admits three copies and the fourth is
        // dropped. A kind is listed at its first copy, so the reset below returns offered_ to all
        // zeros by touching just the counters used.
        if (offered == 0) offeredKinds_.push_back(l.kind);
        if (offered++ < room / p.w) options_.push_back(p);
    }
    for (int kind : offeredKinds_)
        offered_[static_cast<std::size_t>(kind)] = 0;
    offeredKinds_.clear();
    const std::size_t capacity = static_cast<std::size_t>(std::max<Length>(room, 0));
    const std::size_t n = options_.size();
    // At a capacity of 2000, 199 options need 398,199 cells and pass, while 200 need 400,200 and
    // are refused. picked_ is then empty, and the in-order pass of buildStrip opens the further
    // stacks.
    if (n == 0 || n * (capacity + 1) > kKnapsackCells) return;
    best_.assign(capacity + 1, 0.0);
    chosen_.assign(n * (capacity + 1), 0);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t w = static_cast<std::size_t>(options_[k].w);
        const double v = value[options_[k].item];
        // Going down through the widths, best_[c - w] does not yet include option k, so a part is
        // used at most once. The test c > 0 keeps the unsigned counter from wrapping when w is 0.
        for (std::size_t c = capacity; c >= w && c > 0; --c)
            if (best_[c - w] + v > best_[c]) {
                best_[c] = best_[c - w] + v;
                chosen_[k * (capacity + 1) + c] = 1;
            }
    }
    // Walks back from the full width, last option first. For a room of 1000 and widths 600, 500
    // and 400 worth 6, 5.5 and 4, the 400 is chosen at 1000; at the remaining 600 the 500 is not,
    // but the 600 is, for a value of 10.
    std::size_t c = capacity;
    for (std::size_t k = n; k-- > 0;)
        if (chosen_[k * (capacity + 1) + c]) {
            picked_.push_back(options_[k]);
            taken_[options_[k].item] = stamp_;
            c -= static_cast<std::size_t>(options_[k].w);
        }
    // Back in order of priority, so the stacks opened by earlier parts get the first pick of what
    // to put on top.
    std::reverse(picked_.begin(), picked_.end());
}

// The first part is marked taken before the filling, so it cannot go on top of itself. ends is
// written afterwards and points one past the stack's last part.
void StripGenerator::openStack(Draft& strip, const Placement& first, std::size_t from,
                               const std::vector<char>& available, const std::vector<double>& value) {
    strip.widths.push_back(first.w);
    strip.parts.push_back(first);
    taken_[first.item] = stamp_;
    strip.value += value[first.item];
    fillStack(strip, first.w, strip.height - first.h, from, available, value);
    strip.ends.push_back(strip.parts.size());
}

void StripGenerator::buildStrip(Draft& strip, Length width, Length height, Placement leader,
                                const std::vector<char>& available, const std::vector<double>& value) {
    ++stamp_;
    strip.height = height;
    strip.value = 0.0;
    strip.parts.clear();
    strip.widths.clear();
    strip.ends.clear();
    Length left = width;
    auto open = [&](const Placement& first, std::size_t from) {
        openStack(strip, first, from, available, value);
        left -= first.w;
    };
    // Without a trimming cut in a two-stage layout every part must be as
    // high as the strip.
    const bool exactHeight = problem_.stages < 3 && !problem_.trimCut;
    // The picks are marked taken before any stack is filled, so the leader's stack cannot use up a
    // part meant to open its own. Width they leave over goes to the in-order pass further down.
    // The knapsack admits parts lower than the strip, so it is passed over when the height must be
    // exact.
    if (openers_ == OpenerRule::Knapsack && !exactHeight) {
        taken_[leader.item] = stamp_;
        openersByKnapsack(width - leader.w, height, available, value);
        open(leader, 0);
        for (const Placement& p : picked_)
            open(p, 0);
    } else {
        open(leader, 0);
    }
    auto opens = [&](const Placement& p) {
        return p.w <= left && p.h <= height && (!exactHeight || p.h == height);
    };
    auto taller = [](const Placement& p, const Placement& b) { return p.h > b.h; };
    if (openers_ == OpenerRule::Widest || openers_ == OpenerRule::Tallest) {
        // Each round searches the live items for one opener, then starts again with less width.
        // With 700 left and parts 650 x 300 and 680 x 200, Widest takes the 680 and Tallest the
        // 650. Ties go to the other dimension, then to the order.
        const bool widest = openers_ == OpenerRule::Widest;
        while (left >= narrowestLive()) {
            bool found = false;
            Placement best;
            stripMarks_.begin();
            for (std::size_t k = 0; k < live_.size(); ++k) {
                if (judged(stripMarks_, k)) continue;
                const int i = live_[k].item;
                if (!available[i] || taken_[i] == stamp_) continue;
                stripMarks_.mark(live_[k].kind);
                Placement p;
                if (!bestWay(ways_[i], opens, taller, p)) continue;
                const bool better = widest ? (p.w > best.w || (p.w == best.w && p.h > best.h))
                                           : (p.h > best.h || (p.h == best.h && p.w > best.w));
                if (!found || better) {
                    best = p;
                    found = true;
                }
            }
            if (!found) break;
            open(best, 0);
        }
        return;
    }
    // A kind that opened a stack stays unmarked, so its copies can open more beside it. A kind
    // that failed can be skipped from then on, because left only shrinks and the height is fixed.
    stripMarks_.begin();
    for (std::size_t k = 0; k < live_.size(); ++k) {
        if (left < live_[k].narrowest || height < live_[k].lowest) break;
        if (judged(stripMarks_, k)) continue;
        const int i = live_[k].item;
        if (!available[i] || taken_[i] == stamp_) continue;
        // The taller way uses the strip's height and leaves more width.
        // The items passed over did not open a stack with as much width
        // left, so none of them goes on top of this one either.
        Placement best;
        if (bestWay(ways_[i], opens, taller, best))
            open(best, k + 1);
        else
            stripMarks_.mark(live_[k].kind);
    }
}

// A reused draft holds its old contents until buildStrip clears them. Growing drafts_ may move the
// drafts, so a reference to one must not be held across this call.
StripGenerator::Draft& StripGenerator::newDraft() {
    if (top_ == drafts_.size()) drafts_.emplace_back();
    return drafts_[top_++];
}

std::size_t StripGenerator::candidates(Length width, Length room, const std::vector<char>& available,
                                       const std::vector<double>& value, int count) {
    const std::size_t first = top_;
    auto tried = [&](Length height) {
        for (std::size_t c = first; c < top_; ++c)
            if (drafts_[c].height == height) return true;
        return false;
    };
    candidateMarks_.begin();
    for (std::size_t k = 0; k < live_.size(); ++k) {
        // The limit is tested per item, not per draft. With count 1, an item that may lie two ways
        // can give two drafts, and the closest-fitting strip below can add a third.
        if (static_cast<int>(top_ - first) >= count) break;
        if (judged(candidateMarks_, k)) continue;
        const int i = live_[k].item;
        if (!available[i]) continue;
        candidateMarks_.mark(live_[k].kind);
        const Ways& ways = ways_[i];
        for (int r = 0; r < ways.count; ++r) {
            const Placement& p = ways.way[r];
            if (p.w > width || p.h > room || tried(p.h)) continue;
            buildStrip(newDraft(), width, p.h, p, available, value);
        }
    }
    // Also the strip that fills the room left most closely: the tallest way
    // low enough of an item still available, the first in the order among
    // equals.
    auto low =
        std::partition_point(tall_.begin(), tall_.end(), [&](const Tall& t) { return t.way.h > room; });
    // Ways wider than the bin were left out when tall_ was sorted, so no width test is needed.
    // With a room of 500 and heights 800, 500 and 300, low stands at the 500.
    auto tallest = std::find_if(low, tall_.end(), [&](const Tall& t) { return available[t.way.item] != 0; });
    if (tallest != tall_.end() && !tried(tallest->way.h))
        buildStrip(newDraft(), width, tallest->way.h, tallest->way, available, value);
    return first;
}

void StripGenerator::take(const Draft& strip, std::vector<char>& available, std::vector<int>* taken) {
    for (const Placement& p : strip.parts) {
        available[p.item] = 0;
        if (taken) taken->push_back(p.item);
    }
}

double StripGenerator::completeGreedily(Length width, Length room, std::vector<char>& available,
                                        const std::vector<double>& value, int count,
                                        std::vector<int>& taken) {
    // The parts placed here stay marked unavailable and are appended to taken; giving them back is
    // up to the caller.
    double total = 0.0;
    while (room >= lowestLive()) {
        const std::size_t first = candidates(width, room, available, value, count);
        if (first == top_) break;
        // Value per unit of height decides: 12 on a height of 300 (0.04) beats 15 on 500 (0.03).
        // Equal ratios keep the earlier draft.
        std::size_t best = first;
        for (std::size_t c = first; c < top_; ++c)
            if (drafts_[c].value / static_cast<double>(drafts_[c].height) >
                drafts_[best].value / static_cast<double>(drafts_[best].height))
                best = c;
        take(drafts_[best], available, &taken);
        total += drafts_[best].value;
        room -= drafts_[best].height;
        top_ = first;
    }
    return total;
}

void StripGenerator::copyInto(const Draft& draft, Strip& strip) {
    strip.height = draft.height;
    strip.stacks.resize(draft.widths.size());
    std::size_t from = 0;
    // With ends 2 and 3, the first stack gets parts 0 and 1 and the second gets part 2.
    for (std::size_t s = 0; s < draft.widths.size(); ++s) {
        strip.stacks[s].width = draft.widths[s];
        strip.stacks[s].items.assign(draft.parts.begin() + static_cast<std::ptrdiff_t>(from),
                                     draft.parts.begin() + static_cast<std::ptrdiff_t>(draft.ends[s]));
        from = draft.ends[s];
    }
}

// The order less the items no longer available.
void StripGenerator::liveFrom(const std::vector<int>& order, const std::vector<char>& available,
                              Length width) {
    // live_ is not rebuilt while a bin fills: items placed since then stay in it and the passes
    // skip them by available. The least sizes may then be lower than needed, which costs steps but
    // cuts off nothing that fits.
    live_.clear();
    for (int i : order)
        if (available[i]) live_.push_back(Live{i, kind_[i], 0, 0, 0});
    linkLive();
    sortTall(order, available, width);
}

// The bins of one layout pass over the same order: the ways sorted for an
// earlier one serve a later one, less the items gone, while no item has come
// back.
void StripGenerator::sortTall(const std::vector<int>& order, const std::vector<char>& available,
                              Length width) {
    // An item that came back fails the last test, because its entry was set to 0 when it went and
    // tallStamp_ is at least 1 after the first sort.
    const bool still =
        width == tallWidth_ && order == tallOrder_ &&
        std::all_of(live_.begin(), live_.end(), [&](const Live& l) { return inTall_[l.item] == tallStamp_; });
    if (still) {
        std::erase_if(tall_, [&](const Tall& t) {
            if (available[t.way.item]) return false;
            inTall_[t.way.item] = 0;
            return true;
        });
        return;
    }
    ++tallStamp_;
    tallOrder_ = order;
    tallWidth_ = width;
    tall_.clear();
    for (std::size_t k = 0; k < live_.size(); ++k) {
        const Ways& ways = ways_[live_[k].item];
        inTall_[live_[k].item] = tallStamp_;
        for (int r = 0; r < ways.count; ++r)
            if (ways.way[r].w <= width) tall_.push_back(Tall{k, ways.way[r]});
    }
    // std::sort does not keep equals in order, so rank settles ties in height. The two ways of one
    // item cannot tie, since a second way is used just for unequal sides.
    std::sort(tall_.begin(), tall_.end(), [](const Tall& a, const Tall& b) {
        return a.way.h != b.way.h ? a.way.h > b.way.h : a.rank < b.rank;
    });
}

// A pass skips a run of alike items at once, and stops once the room left
// is lower or narrower than any item still ahead needs.
void StripGenerator::linkLive() {
    // Goes from the back so that each entry builds on the finished one after it. For kinds A, A, B
    // runEnd becomes 2, 2, 3; least heights of 300, 200, 500 become 200, 200, 500. The front entry
    // therefore holds the minimum of all.
    for (std::size_t k = live_.size(); k-- > 0;) {
        Live& l = live_[k];
        const Item& it = problem_.items[l.item];
        l.lowest = it.rotatable ? std::min(it.w, it.h) : it.h;
        l.narrowest = it.rotatable ? std::min(it.w, it.h) : it.w;
        l.runEnd = k + 1;
        if (k + 1 == live_.size()) continue;
        const Live& next = live_[k + 1];
        if (next.kind == l.kind) l.runEnd = next.runEnd;
        l.lowest = std::min(l.lowest, next.lowest);
        l.narrowest = std::min(l.narrowest, next.narrowest);
    }
}

// Each strip is built from the same available items, so one item may appear in several of them,
// and a caller combining strips must check for that.
void StripGenerator::stripsOfEveryHeight(int binIndex, const std::vector<int>& order,
                                         const std::vector<char>& available, const std::vector<double>& value,
                                         const FillOptions& options, std::vector<Strip>& strips,
                                         std::vector<double>& values) {
    const Bin& bin = problem_.bins[binIndex];
    bestFit_ = options.bestFitStacks;
    openers_ = options.openers;
    liveFrom(order, available, bin.w);
    top_ = 0;
    const std::size_t first = candidates(bin.w, bin.h, available, value, std::numeric_limits<int>::max());
    strips.resize(top_ - first);
    values.resize(top_ - first);
    for (std::size_t c = first; c < top_; ++c) {
        copyInto(drafts_[c], strips[c - first]);
        values[c - first] = drafts_[c].value;
    }
    top_ = first;
}

BinPattern StripGenerator::fillBin(int binIndex, const std::vector<int>& order, std::vector<char>& available,
                                   const std::vector<double>& value, const FillOptions& options,
                                   const std::function<bool()>& keepGoing) {
    BinPattern pattern;
    fillBin(pattern, binIndex, order, available, value, options, keepGoing);
    return pattern;
}

void StripGenerator::fillBin(BinPattern& pattern, int binIndex, const std::vector<int>& order,
                             std::vector<char>& available, const std::vector<double>& value,
                             const FillOptions& options, const std::function<bool()>& keepGoing,
                             Length height) {
    const Bin& bin = problem_.bins[binIndex];
    bestFit_ = options.bestFitStacks;
    openers_ = options.openers;
    // Late bins of a large order look only at what is left.
    liveFrom(order, available, bin.w);
    pattern.bin = binIndex;
    pattern.usedArea = 0;
    pattern.usedHeight = 0;
    // Counted apart from pattern.strips.size(), since a reused pattern still holds strips of an
    // earlier filling. They are overwritten one by one and the surplus is cut off at the end.
    std::size_t strips = 0;
    Length room = height >= 0 ? height : bin.h;
    top_ = 0;
    while (room >= lowestLive()) {
        if (strips > 0 && keepGoing && !keepGoing()) break;
        const std::size_t first = candidates(bin.w, room, available, value, options.leaderCandidates);
        const std::size_t end = top_;
        if (first == end) break;
        std::size_t chosen = first;
        double bestScore = -1.0;
        for (std::size_t c = first; c < end; ++c) {
            double score = drafts_[c].value / static_cast<double>(drafts_[c].height);
            // A single candidate is chosen whatever its score, so the costly completion is
            // skipped. Within one round all candidates are scored on the same scale, either value
            // per height or value of the whole bin.
            if (options.lookahead && end - first > 1) {
                // Judge the strip by the whole bin that a greedy completion makes of it.
                lookTaken_.clear();
                // The trial works on available itself, and lookTaken_ lists the parts of both the
                // draft and its completion. All were available before, so setting them to 1
                // restores the state for the next candidate.
                take(drafts_[c], available, &lookTaken_);
                score = drafts_[c].value + completeGreedily(bin.w, room - drafts_[c].height, available, value,
                                                            options.lookaheadCandidates, lookTaken_);
                for (int i : lookTaken_)
                    available[i] = 1;
            }
            if (score > bestScore) {
                bestScore = score;
                chosen = c;
            }
        }
        const Draft& best = drafts_[chosen];
        take(best, available, nullptr);
        for (const Placement& p : best.parts)
            pattern.usedArea += p.w * p.h;
        room -= best.height;
        pattern.usedHeight += best.height;
        if (strips == pattern.strips.size()) pattern.strips.emplace_back();
        copyInto(best, pattern.strips[strips++]);
        top_ = first;
    }
    pattern.strips.resize(strips);
}

} // namespace engine
