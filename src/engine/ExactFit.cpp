#include "ExactFit.h"

#include "PatternEditing.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace engine {

namespace {

// How often the caller is asked whether the search may go on.
constexpr long kNodesBetweenQuestions = 2048;

} // namespace

ExactFit::ExactFit(const Problem& problem) : problem_(problem) {}

FitOutcome ExactFit::fit(const std::vector<int>& items, const std::vector<int>& bins, long nodeLimit,
                         std::vector<BinPattern>& patterns, const std::function<bool()>& keepGoing) {
    if (!start(items, bins, nodeLimit, patterns, keepGoing))
        return gaveUp_ ? FitOutcome::GaveUp : FitOutcome::DoesNotFit;
    const Length tallest = problem_.bins[bins.front()].h;
    if (nextStrip(tallest)) {
        build(bins, patterns);
        return FitOutcome::Fits;
    }
    return gaveUp_ ? FitOutcome::GaveUp : FitOutcome::DoesNotFit;
}

FitOutcome ExactFit::fitByStrips(const std::vector<int>& items, const std::vector<int>& bins,
                                 std::size_t width, long nodeLimit, std::vector<BinPattern>& patterns,
                                 const std::function<bool()>& keepGoing) {
    if (!start(items, bins, nodeLimit, patterns, keepGoing)) return FitOutcome::GaveUp;
    std::vector<Partial> beam{
        Partial{{}, count_, room_, led_, stripsIn_, 0, problem_.bins[bins.front()].h, left_}};
    while (!beam.empty() && !gaveUp_)
        if (nextRound(beam, std::max<std::size_t>(width, 1))) {
            build(bins, patterns);
            return FitOutcome::Fits;
        }
    return FitOutcome::GaveUp;
}

// What both searches do first; false when they are done at once: gaveUp_
// tells whether they cannot tell or the items do not fit.
bool ExactFit::start(const std::vector<int>& items, const std::vector<int>& bins, long nodeLimit,
                     std::vector<BinPattern>& patterns, const std::function<bool()>& keepGoing) {
    nodes_ = 0;
    nodeLimit_ = nodeLimit;
    gaveUp_ = true;
    collecting_ = false;
    keepGoing_ = &keepGoing;
    strips_.clear();
    patterns.clear();
    if (bins.empty() || problem_.stages < 3 || !problem_.trimCut) return false;
    const Bin& size = problem_.bins[bins.front()];
    for (int b : bins)
        if (problem_.bins[b].w != size.w || problem_.bins[b].h != size.h) return false;
    gaveUp_ = false;
    return prepare(items, bins);
}

// Groups the items into types and lists the ways each may lie in a bin,
// the widest first: stacks are opened and filled in that order, so a
// layout is found once whatever order its stacks and parts came in.
bool ExactFit::prepare(const std::vector<int>& items, const std::vector<int>& bins) {
    const Bin& bin = problem_.bins[bins.front()];
    binWidth_ = bin.w;
    room_.assign(bins.size(), bin.h);
    led_.assign(bins.size(), 0);
    stripsIn_.assign(bins.size(), 0);
    types_.clear();
    lays_.clear();
    std::map<std::tuple<Length, Length, bool>, int> typeOfSize;
    Length area = 0;
    for (int i : items) {
        const Item& item = problem_.items[i];
        const auto [at, added] =
            typeOfSize.emplace(std::tuple(item.w, item.h, item.rotatable), static_cast<int>(types_.size()));
        if (added) types_.emplace_back();
        types_[static_cast<std::size_t>(at->second)].members.push_back(i);
        area += problem_.items[i].area();
    }
    budget_ = static_cast<Length>(bins.size()) * bin.area() - area;
    if (budget_ < 0) return false;
    count_.assign(types_.size(), 0);
    for (std::size_t t = 0; t < types_.size(); ++t) {
        Type& type = types_[t];
        const Item& item = problem_.items[type.members.front()];
        count_[t] = static_cast<int>(type.members.size());
        type.minHeight = std::numeric_limits<Length>::max();
        for (int r = 0; r < (item.rotatable && item.w != item.h ? 2 : 1); ++r) {
            const Lay lay{static_cast<int>(t), r == 1, r == 1 ? item.h : item.w, r == 1 ? item.w : item.h};
            if (lay.w > bin.w || lay.h > bin.h) continue;
            lays_.push_back(lay);
            type.minHeight = std::min(type.minHeight, lay.h);
        }
        if (type.minHeight == std::numeric_limits<Length>::max()) return false;
    }
    std::stable_sort(lays_.begin(), lays_.end(),
                     [](const Lay& a, const Lay& b) { return a.w != b.w ? a.w > b.w : a.h > b.h; });
    left_ = items.size();
    waste_ = 0;
    return true;
}

bool ExactFit::countNode() {
    if (gaveUp_) return false;
    if (++nodes_ > nodeLimit_ || (nodes_ % kNodesBetweenQuestions == 0 && *keepGoing_ && !(*keepGoing_)())) {
        gaveUp_ = true;
        return false;
    }
    return true;
}

void ExactFit::place(int lay) {
    count_[static_cast<std::size_t>(lays_[lay].type)] -= 1;
    --left_;
    fewestLeft_ = std::min(fewestLeft_, left_);
}

void ExactFit::unplace(int lay) {
    count_[static_cast<std::size_t>(lays_[lay].type)] += 1;
    ++left_;
}

// Room on top of a bin lower than every part left stays unused.
Length ExactFit::deadWaste() const {
    Length lowest = std::numeric_limits<Length>::max();
    for (std::size_t t = 0; t < types_.size(); ++t)
        if (count_[t] > 0) lowest = std::min(lowest, types_[t].minHeight);
    Length dead = 0;
    for (Length r : room_)
        if (r < lowest) dead += r * binWidth_;
    return dead;
}

// The next strip is the tallest of those left, as high as its tallest
// stack. When no part left has to lie taller than the part whose lower side
// is the longest, that part is alone in the tallest stack, since no later
// strip can hold it; otherwise any stack may be the tallest.
bool ExactFit::nextStrip(Length previousHeight) {
    if (left_ == 0) return true;
    if (!countNode()) return false;
    int first = -1; // a type that needs a strip that tall
    if (!openable(previousHeight, first)) return false;
    const Length must = must_, cap = cap_;
    for (int l = 0; l < static_cast<int>(lays_.size()); ++l)
        if (lays_[l].type == first && lays_[l].h == must) {
            place(l);
            strips_.push_back(OpenStrip{0, must, {{l}}});
            const bool done = openStrip(must, 0);
            if (done) return true;
            strips_.pop_back();
            unplace(l);
            if (gaveUp_) return false;
            break;
        }
    for (int l = 0; l < static_cast<int>(lays_.size()); ++l) {
        const Lay& lay = lays_[l];
        if (lay.h > cap || count_[static_cast<std::size_t>(lay.type)] == 0) continue;
        place(l);
        strips_.push_back(OpenStrip{0, 0, {{l}}});
        must_ = must;
        cap_ = cap;
        const bool done = tallestStack(l, lay.h, l, 0);
        if (done) return true;
        strips_.pop_back();
        unplace(l);
        if (gaveUp_) return false;
    }
    return false;
}

// Whether a strip may follow one of the given height: sets must_ and cap_,
// the least and the most it may be high, and first to the type that needs
// it that high.
bool ExactFit::openable(Length previousHeight, int& first) {
    if (waste_ + deadWaste() > budget_) return false;
    must_ = 0;
    first = -1;
    for (std::size_t t = 0; t < types_.size(); ++t)
        if (count_[t] > 0 && types_[t].minHeight > must_) {
            must_ = types_[t].minHeight;
            first = static_cast<int>(t);
        }
    const Length highest = *std::max_element(room_.begin(), room_.end());
    cap_ = std::min(previousHeight, highest);
    return must_ <= cap_ && (room_.size() > 1 || tallPartsFit());
}

// On one bin, the parts too high for the room the next strip leaves above
// it all go into that strip, and those of them higher than half of it
// cannot lie on top of each other: side by side, they must fit its width.
// Where the strips so far took the low parts the top of the bin needs, this
// sees the dead end at once, not after every way of laying the last strips.
bool ExactFit::tallPartsFit() const {
    const Length above = room_.front() - must_;
    Length width = 0;
    for (std::size_t t = 0; t < types_.size(); ++t) {
        const Length h = types_[t].minHeight;
        if (count_[t] == 0 || h <= above || 2 * h <= cap_) continue;
        Length narrowest = std::numeric_limits<Length>::max();
        for (const Lay& lay : lays_)
            if (lay.type == static_cast<int>(t) && lay.h <= cap_) narrowest = std::min(narrowest, lay.w);
        width += narrowest * count_[t];
        if (width > binWidth_) return false;
    }
    return true;
}

// The tallest stack of a strip taller than it has to be: parts on top of
// its first one as in any stack, the strip as high as they reach.
bool ExactFit::tallestStack(int leader, Length height, int from, Length trim) {
    if (!countNode()) return false;
    const Length must = must_, cap = cap_;
    if (height > must) {
        strips_.back().height = height;
        if (openStrip(height, trim)) return true;
        if (gaveUp_) return false;
    }
    const Length width = lays_[leader].w;
    for (int l = from; l < static_cast<int>(lays_.size()); ++l) {
        const Lay& lay = lays_[l];
        if (lay.h > cap - height || count_[static_cast<std::size_t>(lay.type)] == 0) continue;
        const Length moreTrim = trim + (width - lay.w) * lay.h;
        if (waste_ + moreTrim > budget_) continue;
        place(l);
        strips_.back().stacks.back().push_back(l);
        must_ = must;
        cap_ = cap;
        const bool done = tallestStack(leader, height + lay.h, l, moreTrim);
        if (done) return true;
        strips_.back().stacks.back().pop_back();
        unplace(l);
        if (gaveUp_) return false;
    }
    return false;
}

// Puts the strip begun with its tallest stack into each bin it fits, the
// fullest first. Bins with the same height left are alike only when both or
// neither hold a strip led by a part as high as itself: a bin without one
// may not be filled up by a strip without one.
bool ExactFit::openStrip(Length height, Length trim) {
    std::vector<std::size_t> bins(room_.size());
    for (std::size_t b = 0; b < bins.size(); ++b)
        bins[b] = b;
    std::stable_sort(bins.begin(), bins.end(), [&](std::size_t a, std::size_t b) {
        return room_[a] != room_[b] ? room_[a] < room_[b] : led_[a] < led_[b];
    });
    const Length width = lays_[strips_.back().stacks.front().front()].w;
    for (std::size_t k = 0; k < bins.size(); ++k) {
        const std::size_t b = bins[k];
        if (room_[b] < height) continue;
        if (k > 0 && room_[bins[k - 1]] == room_[b] && (led_[bins[k - 1]] > 0) == (led_[b] > 0)) continue;
        room_[b] -= height;
        strips_.back().bin = static_cast<int>(b);
        stripWaste_ = trim;
        const bool done = openStacks(binWidth_ - width, 0);
        room_[b] += height;
        if (done) return true;
        if (gaveUp_) return false;
    }
    return false;
}

// Stacks after the strip's leader, in the order of the ways parts lie: a
// stack's first part is its widest, and no stack starts with a way earlier
// than the one before it did.
bool ExactFit::openStacks(Length roomWidth, int from) {
    if (!countNode()) return false;
    // A copy: deeper strips may move the list.
    const Length height = strips_.back().height;
    for (int l = from; l < static_cast<int>(lays_.size()); ++l) {
        const Lay& lay = lays_[l];
        if (lay.w > roomWidth || lay.h > height || count_[static_cast<std::size_t>(lay.type)] == 0) continue;
        place(l);
        strips_.back().stacks.push_back({l});
        const bool done = fillStack(roomWidth, l, height - lay.h, l, 0);
        if (done) return true;
        strips_.back().stacks.pop_back();
        unplace(l);
        if (gaveUp_) return false;
    }
    return closeStrip(roomWidth, from);
}

// Parts on top of the stack's first one, in the order of the ways they lie
// (each no earlier than the one below), so that a stack is tried once.
// trim is the room trimmed off beside the parts so far.
bool ExactFit::fillStack(Length roomWidth, int leader, Length roomHeight, int from, Length trim) {
    if (!countNode()) return false;
    const Length width = lays_[leader].w;
    bool roomTaken = false; // some part left would fit the room on top
    for (int l = leader; l < static_cast<int>(lays_.size()); ++l) {
        const Lay& lay = lays_[l];
        if (lay.h > roomHeight || count_[static_cast<std::size_t>(lay.type)] == 0) continue;
        roomTaken = true;
        if (l < from) continue;
        const Length moreTrim = trim + (width - lay.w) * lay.h;
        if (waste_ + stripWaste_ + moreTrim > budget_) continue;
        place(l);
        strips_.back().stacks.back().push_back(l);
        const bool done = fillStack(roomWidth, leader, roomHeight - lay.h, l, moreTrim);
        if (done) return true;
        strips_.back().stacks.back().pop_back();
        unplace(l);
        if (gaveUp_) return false;
    }
    // A part left that fits on top could go there in any layout that
    // completes this one, so leaving the room empty is no new layout.
    if (roomTaken) return false;
    const Length stackWaste = trim + width * roomHeight;
    if (waste_ + stripWaste_ + stackWaste > budget_) return false;
    stripWaste_ += stackWaste;
    const bool done = openStacks(roomWidth - width, leader);
    stripWaste_ -= stackWaste;
    return done;
}

bool ExactFit::closeStrip(Length roomWidth, int from) {
    const Length height = strips_.back().height;
    // Likewise a part left that would fit beside the last stack.
    for (int l = from; l < static_cast<int>(lays_.size()); ++l) {
        const Lay& lay = lays_[l];
        if (lay.w <= roomWidth && lay.h <= height && count_[static_cast<std::size_t>(lay.type)] > 0)
            return false;
    }
    const Length waste = stripWaste_ + roomWidth * height;
    if (waste_ + waste > budget_) return false;
    // The cut tree sizes the last strip of a bin by its first part: a bin
    // whose strips fill its height needs one strip with a part as high as
    // itself, alone in its stack, to end with; a bin of one strip has no
    // cut across it and needs none.
    const OpenStrip& open = strips_.back();
    const std::size_t bin = static_cast<std::size_t>(open.bin);
    const bool led = std::any_of(open.stacks.begin(), open.stacks.end(), [&](const std::vector<int>& stack) {
        return stack.size() == 1 && lays_[stack.front()].h == height;
    });
    if (room_[bin] == 0 && !led && led_[bin] == 0 && stripsIn_[bin] > 0) return false;
    led_[bin] += led ? 1 : 0;
    stripsIn_[bin] += 1;
    const Length savedWaste = stripWaste_;
    waste_ += waste;
    const bool done = collecting_ ? collect(height) : nextStrip(height);
    if (done) return true;
    stripsIn_[bin] -= 1;
    led_[bin] -= led ? 1 : 0;
    waste_ -= waste;
    stripWaste_ = savedWaste;
    return done;
}

void ExactFit::restore(const Partial& partial) {
    strips_ = partial.strips;
    count_ = partial.count;
    room_ = partial.room;
    led_ = partial.led;
    stripsIn_ = partial.stripsIn;
    waste_ = partial.waste;
    left_ = partial.left;
}

// One round of the beam search: the beam becomes the layouts begun one
// strip further. True when a layout is complete (strips_ holds it).
bool ExactFit::nextRound(std::vector<Partial>& beam, std::size_t width) {
    const Length budget = budget_;
    std::vector<Partial> next;
    for (const Partial& partial : beam) {
        restore(partial);
        collected_.clear();
        keep_ = width;
        collecting_ = true;
        const bool done = nextStrip(partial.lastHeight);
        collecting_ = false;
        budget_ = budget;
        if (done) return true;
        if (gaveUp_) return false;
        for (Partial& child : collected_)
            next.push_back(std::move(child));
    }
    for (Partial& child : next)
        if (runOn(child) || gaveUp_) return !gaveUp_;
    // Waste for the height taken, compared without dividing; in doubles, as
    // the products of large bins would overflow.
    auto used = [](const Partial& p) {
        double height = 0.0;
        for (const OpenStrip& strip : p.strips)
            height += static_cast<double>(strip.height);
        return height;
    };
    std::stable_sort(next.begin(), next.end(), [&](const Partial& a, const Partial& b) {
        if (a.nearest != b.nearest) return a.nearest < b.nearest;
        return static_cast<double>(a.waste) * used(b) < static_cast<double>(b.waste) * used(a);
    });
    // Of the layouts that leave the same parts in the same room, the first.
    beam.clear();
    for (Partial& child : next) {
        if (beam.size() == width) break;
        const bool seen = std::any_of(beam.begin(), beam.end(), [&](const Partial& p) {
            return p.count == child.count && p.room == child.room;
        });
        if (!seen) beam.push_back(std::move(child));
    }
    return false;
}

// A strip closed while the beam search collects: kept unless the layout
// cannot go on; once twice keep_ are kept, the worst half goes, and the
// waste allowed falls below the worst kept, to find the better ones faster.
bool ExactFit::collect(Length height) {
    if (left_ == 0) return true;
    int first = -1;
    if (!openable(height, first)) return false;
    collected_.push_back(Partial{strips_, count_, room_, led_, stripsIn_, waste_, height, left_});
    if (collected_.size() >= 2 * keep_) {
        std::stable_sort(collected_.begin(), collected_.end(),
                         [](const Partial& a, const Partial& b) { return a.waste < b.waste; });
        collected_.resize(keep_);
        budget_ = std::min(budget_, collected_.back().waste - 1);
    }
    return false;
}

// How near the depth-first search gets from the layout in a few nodes; true
// when it completes it (strips_ holds the layout).
bool ExactFit::runOn(Partial& partial) {
    constexpr long kNodesPerRun = 1000;
    restore(partial);
    fewestLeft_ = left_;
    const long limit = nodeLimit_;
    nodeLimit_ = std::min(limit, nodes_ + kNodesPerRun);
    const bool done = nextStrip(partial.lastHeight);
    nodeLimit_ = limit;
    if (done) return true;
    // Only the whole search's limit or keepGoing end the search.
    gaveUp_ = nodes_ >= limit || (*keepGoing_ && !(*keepGoing_)());
    partial.nearest = fewestLeft_;
    return false;
}

void ExactFit::build(const std::vector<int>& bins, std::vector<BinPattern>& patterns) const {
    patterns.assign(bins.size(), BinPattern{});
    for (std::size_t b = 0; b < bins.size(); ++b)
        patterns[b].bin = bins[b];
    std::vector<std::size_t> next(types_.size(), 0);
    for (const OpenStrip& open : strips_) {
        Strip strip;
        strip.height = open.height;
        for (const std::vector<int>& stackLays : open.stacks) {
            Stack stack;
            stack.width = lays_[stackLays.front()].w;
            for (int l : stackLays) {
                const Lay& lay = lays_[l];
                const std::size_t t = static_cast<std::size_t>(lay.type);
                stack.items.push_back(Placement{types_[t].members[next[t]++], lay.rotated, lay.w, lay.h});
            }
            strip.stacks.push_back(std::move(stack));
        }
        patterns[static_cast<std::size_t>(open.bin)].strips.push_back(std::move(strip));
    }
    for (BinPattern& pattern : patterns)
        tighten(pattern);
}

} // namespace engine
