#include "StripGeneration.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace engine {

namespace {

Placement laid(const Item& item, int index, bool rotated) {
    return rotated ? Placement{index, true, item.h, item.w} : Placement{index, false, item.w, item.h};
}

// The best of the ways the item may lie that fits, by the given order.
template <typename Fits, typename Better>
bool bestWay(const Item& item, int index, Fits fits, Better better, Placement& best) {
    bool found = false;
    for (int r = 0; r < (item.rotatable && item.w != item.h ? 2 : 1); ++r) {
        const Placement p = laid(item, index, r == 1);
        if (!fits(p)) continue;
        if (!found || better(p, best)) {
            best = p;
            found = true;
        }
    }
    return found;
}

} // namespace

OpenerRule drawOpenerRule(double u) {
    if (u < 0.2) return OpenerRule::Widest;
    if (u < 0.4) return OpenerRule::Knapsack;
    if (u < 0.5) return OpenerRule::Tallest;
    return OpenerRule::FirstInOrder;
}

StripGenerator::StripGenerator(const Problem& problem)
    : problem_(problem), kind_(problem.items.size()), taken_(problem.items.size(), 0) {
    std::map<std::tuple<Length, Length, bool>, int> kinds;
    for (std::size_t i = 0; i < problem.items.size(); ++i) {
        const Item& it = problem.items[i];
        kind_[i] = kinds.emplace(std::tuple(it.w, it.h, it.rotatable), static_cast<int>(i)).first->second;
    }
    candidateMarks_.resize(problem.items.size());
    stripMarks_.resize(problem.items.size());
    stackMarks_.resize(problem.items.size());
    smallestWidth_ = smallestHeight_ = std::numeric_limits<Length>::max();
    for (const Item& item : problem.items) {
        smallestWidth_ = std::min(smallestWidth_, item.rotatable ? std::min(item.w, item.h) : item.w);
        smallestHeight_ = std::min(smallestHeight_, item.rotatable ? std::min(item.w, item.h) : item.h);
    }
}

bool StripGenerator::fits(int item, int binIndex) const {
    const Item& it = problem_.items[item];
    const Bin& bin = problem_.bins[binIndex];
    return (it.w <= bin.w && it.h <= bin.h) || (it.rotatable && it.h <= bin.w && it.w <= bin.h);
}

// Whether the pass has judged the kind of live_[k] already; if so, k moves
// to the last of the run of alike items it starts, which the pass skips.
bool StripGenerator::judged(const KindMarks& marks, std::size_t& k) const {
    if (!marks.marked(kind_[live_[k]])) return false;
    k = runEnd_[k] - 1;
    return true;
}

// Puts parts on top of the stack's first part while they fit its width and
// the room left under the strip's height.
void StripGenerator::fillStack(Stack& stack, Length room, const std::vector<char>& available,
                               const std::vector<double>& value, double& total) {
    if (problem_.stages < 3) return;
    auto fits = [&](const Placement& p) {
        return (problem_.trimCut ? p.w <= stack.width : p.w == stack.width) && p.h <= room;
    };
    // Of the two ways that fit, the wider one leaves less to trim.
    auto wider = [](const Placement& p, const Placement& b) {
        return p.w > b.w || (p.w == b.w && p.h < b.h);
    };
    auto add = [&](const Placement& p) {
        stack.items.push_back(p);
        taken_[p.item] = stamp_;
        room -= p.h;
        total += value[p.item];
    };
    if (bestFit_) {
        // The part that fills most of the room left, again and again.
        while (room >= smallestHeight_) {
            bool found = false;
            Placement best;
            stackMarks_.begin();
            for (std::size_t k = 0; k < live_.size(); ++k) {
                const int i = live_[k];
                if (judged(stackMarks_, k)) continue;
                if (!available[i] || taken_[i] == stamp_) continue;
                stackMarks_.mark(kind_[i]);
                Placement p;
                if (bestWay(problem_.items[i], i, fits, wider, p) && (!found || p.h > best.h)) {
                    best = p;
                    found = true;
                }
            }
            if (!found) break;
            add(best);
        }
        return;
    }
    stackMarks_.begin();
    for (std::size_t k = 0; k < live_.size(); ++k) {
        const int i = live_[k];
        if (room < smallestHeight_) break;
        if (judged(stackMarks_, k)) continue;
        if (!available[i] || taken_[i] == stamp_) continue;
        Placement best;
        if (bestWay(problem_.items[i], i, fits, wider, best))
            add(best);
        else
            stackMarks_.mark(kind_[i]);
    }
}

// Chooses the parts that open the stacks after the leader so that their
// widths fill the strip best (a 0-1 knapsack over widths); marks them taken.
std::vector<Placement> StripGenerator::openersByKnapsack(Length room, Length height,
                                                         const std::vector<char>& available,
                                                         const std::vector<double>& value) {
    std::vector<Placement> options;
    for (int i : live_) {
        if (!available[i] || taken_[i] == stamp_) continue;
        Placement p;
        if (bestWay(
                problem_.items[i], i, [&](const Placement& q) { return q.w <= room && q.h <= height; },
                [](const Placement& q, const Placement& b) { return q.h > b.h; }, p))
            options.push_back(p);
    }
    const std::size_t capacity = static_cast<std::size_t>(std::max<Length>(room, 0));
    const std::size_t n = options.size();
    if (n == 0 || n * (capacity + 1) > kKnapsackCells) return {};
    best_.assign(capacity + 1, 0.0);
    chosen_.assign(n * (capacity + 1), 0);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t w = static_cast<std::size_t>(options[k].w);
        const double v = value[options[k].item];
        for (std::size_t c = capacity; c >= w && c > 0; --c)
            if (best_[c - w] + v > best_[c]) {
                best_[c] = best_[c - w] + v;
                chosen_[k * (capacity + 1) + c] = 1;
            }
    }
    std::vector<Placement> openers;
    std::size_t c = capacity;
    for (std::size_t k = n; k-- > 0;)
        if (chosen_[k * (capacity + 1) + c]) {
            openers.push_back(options[k]);
            taken_[options[k].item] = stamp_;
            c -= static_cast<std::size_t>(options[k].w);
        }
    std::reverse(openers.begin(), openers.end());
    return openers;
}

Strip StripGenerator::buildStrip(Length width, Length height, Placement leader,
                                 const std::vector<char>& available, const std::vector<double>& value,
                                 double& total) {
    ++stamp_;
    Strip strip;
    strip.height = height;
    total = 0.0;
    Length left = width;
    auto openStack = [&](const Placement& first) {
        Stack stack;
        stack.width = first.w;
        stack.items.push_back(first);
        taken_[first.item] = stamp_;
        total += value[first.item];
        fillStack(stack, height - first.h, available, value, total);
        left -= stack.width;
        strip.stacks.push_back(std::move(stack));
    };
    // Without a trimming cut in a two-stage layout every part must be as
    // high as the strip.
    const bool exactHeight = problem_.stages < 3 && !problem_.trimCut;
    if (openers_ == OpenerRule::Knapsack && !exactHeight) {
        taken_[leader.item] = stamp_;
        const std::vector<Placement> openers = openersByKnapsack(width - leader.w, height, available, value);
        openStack(leader);
        for (const Placement& p : openers)
            openStack(p);
    } else {
        openStack(leader);
    }
    auto opens = [&](const Placement& p) {
        return p.w <= left && p.h <= height && (!exactHeight || p.h == height);
    };
    auto taller = [](const Placement& p, const Placement& b) { return p.h > b.h; };
    if (openers_ == OpenerRule::Widest || openers_ == OpenerRule::Tallest) {
        const bool widest = openers_ == OpenerRule::Widest;
        while (left >= smallestWidth_) {
            bool found = false;
            Placement best;
            stripMarks_.begin();
            for (std::size_t k = 0; k < live_.size(); ++k) {
                const int i = live_[k];
                if (judged(stripMarks_, k)) continue;
                if (!available[i] || taken_[i] == stamp_) continue;
                stripMarks_.mark(kind_[i]);
                Placement p;
                if (!bestWay(problem_.items[i], i, opens, taller, p)) continue;
                const bool better = widest ? (p.w > best.w || (p.w == best.w && p.h > best.h))
                                           : (p.h > best.h || (p.h == best.h && p.w > best.w));
                if (!found || better) {
                    best = p;
                    found = true;
                }
            }
            if (!found) break;
            openStack(best);
        }
        return strip;
    }
    stripMarks_.begin();
    for (std::size_t k = 0; k < live_.size(); ++k) {
        const int i = live_[k];
        if (left < smallestWidth_) break;
        if (judged(stripMarks_, k)) continue;
        if (!available[i] || taken_[i] == stamp_) continue;
        // The taller way uses the strip's height and leaves more width.
        Placement best;
        if (bestWay(problem_.items[i], i, opens, taller, best))
            openStack(best);
        else
            stripMarks_.mark(kind_[i]);
    }
    return strip;
}

std::vector<StripGenerator::Candidate> StripGenerator::candidates(Length width, Length room,
                                                                  const std::vector<char>& available,
                                                                  const std::vector<double>& value,
                                                                  int count) {
    std::vector<Candidate> found;
    candidateMarks_.begin();
    for (std::size_t k = 0; k < live_.size(); ++k) {
        const int i = live_[k];
        if (static_cast<int>(found.size()) >= count) break;
        if (judged(candidateMarks_, k)) continue;
        if (!available[i]) continue;
        candidateMarks_.mark(kind_[i]);
        const Item& item = problem_.items[i];
        for (int r = 0; r < (item.rotatable && item.w != item.h ? 2 : 1); ++r) {
            const Placement p = laid(item, i, r == 1);
            if (p.w > width || p.h > room) continue;
            if (std::any_of(found.begin(), found.end(),
                            [&](const Candidate& c) { return c.strip.height == p.h; }))
                continue;
            Candidate c;
            c.strip = buildStrip(width, p.h, p, available, value, c.value);
            found.push_back(std::move(c));
        }
    }
    // Also the strip that fills the room left most closely.
    Placement tallest;
    bool any = false;
    candidateMarks_.begin();
    for (std::size_t k = 0; k < live_.size(); ++k) {
        const int i = live_[k];
        if (judged(candidateMarks_, k)) continue;
        if (!available[i]) continue;
        candidateMarks_.mark(kind_[i]);
        Placement p;
        if (bestWay(
                problem_.items[i], i, [&](const Placement& q) { return q.w <= width && q.h <= room; },
                [](const Placement& q, const Placement& b) { return q.h > b.h; }, p) &&
            (!any || p.h > tallest.h)) {
            tallest = p;
            any = true;
        }
    }
    if (any && std::none_of(found.begin(), found.end(),
                            [&](const Candidate& c) { return c.strip.height == tallest.h; })) {
        Candidate c;
        c.strip = buildStrip(width, tallest.h, tallest, available, value, c.value);
        found.push_back(std::move(c));
    }
    return found;
}

void StripGenerator::take(const Strip& strip, std::vector<char>& available, std::vector<int>* taken) {
    for (const Stack& stack : strip.stacks)
        for (const Placement& p : stack.items) {
            available[p.item] = 0;
            if (taken) taken->push_back(p.item);
        }
}

double StripGenerator::completeGreedily(Length width, Length room, std::vector<char>& available,
                                        const std::vector<double>& value, int count,
                                        std::vector<int>& taken) {
    double total = 0.0;
    while (room >= smallestHeight_) {
        std::vector<Candidate> found = candidates(width, room, available, value, count);
        if (found.empty()) break;
        const Candidate* best = &found.front();
        for (const Candidate& c : found)
            if (c.value / static_cast<double>(c.strip.height) >
                best->value / static_cast<double>(best->strip.height))
                best = &c;
        take(best->strip, available, &taken);
        total += best->value;
        room -= best->strip.height;
    }
    return total;
}

BinPattern StripGenerator::fillBin(int binIndex, const std::vector<int>& order, std::vector<char>& available,
                                   const std::vector<double>& value, const FillOptions& options,
                                   const std::function<bool()>& keepGoing) {
    const Bin& bin = problem_.bins[binIndex];
    bestFit_ = options.bestFitStacks;
    openers_ = options.openers;
    // Late bins of a large order look only at what is left; a pass skips
    // a run of alike items at once.
    live_.clear();
    for (int i : order)
        if (available[i]) live_.push_back(i);
    runEnd_.resize(live_.size());
    for (std::size_t k = live_.size(); k-- > 0;)
        runEnd_[k] = k + 1 < live_.size() && kind_[live_[k + 1]] == kind_[live_[k]] ? runEnd_[k + 1] : k + 1;
    BinPattern pattern;
    pattern.bin = binIndex;
    Length room = bin.h;
    std::vector<int> taken;
    while (room >= smallestHeight_) {
        if (!pattern.strips.empty() && keepGoing && !keepGoing()) break;
        std::vector<Candidate> found = candidates(bin.w, room, available, value, options.leaderCandidates);
        if (found.empty()) break;
        std::size_t chosen = 0;
        double bestScore = -1.0;
        for (std::size_t c = 0; c < found.size(); ++c) {
            double score = found[c].value / static_cast<double>(found[c].strip.height);
            if (options.lookahead && found.size() > 1) {
                // Judge the strip by the whole bin that a greedy completion makes of it.
                taken.clear();
                take(found[c].strip, available, &taken);
                score = found[c].value + completeGreedily(bin.w, room - found[c].strip.height, available,
                                                          value, options.lookaheadCandidates, taken);
                for (int i : taken)
                    available[i] = 1;
            }
            if (score > bestScore) {
                bestScore = score;
                chosen = c;
            }
        }
        Strip& best = found[chosen].strip;
        take(best, available, nullptr);
        for (const Stack& stack : best.stacks)
            for (const Placement& p : stack.items)
                pattern.usedArea += p.w * p.h;
        room -= best.height;
        pattern.usedHeight += best.height;
        pattern.strips.push_back(std::move(best));
    }
    return pattern;
}

} // namespace engine
