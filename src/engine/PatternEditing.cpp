/*
 * Finds the cheapest room for one more part in a bin's strips, puts parts in and takes them out.
 * bestSlot only reads the pattern and describes a place, which insertAt then fills without
 * checking the room again. Both edits end in tighten, which may reorder stacks and drop strips, so
 * a Slot is good only for the pattern it was found in, before any other edit. bestSlot and
 * wellFormed in turn rely on the sizes and the order that tighten leaves.
 */
#include "PatternEditing.h"

#include <algorithm>

namespace engine {

namespace {

Length stackHeight(const Stack& stack) {
    Length h = 0;
    for (const Placement& p : stack.items)
        h += p.h;
    return h;
}

Length stripWidth(const Strip& strip) {
    Length w = 0;
    for (const Stack& s : strip.stacks)
        w += s.width;
    return w;
}

// The slots for one way of laying the part. A slot's waste is how much the
// area the stacks enclose grows: nothing for room already enclosed.
void slotsFor(const Bin& bin, const BinPattern& pattern, const Placement& p, Slot& best, bool& found) {
    const Length spareHeight = bin.h - pattern.usedHeight;
    // Strictly less, so the first slot found wins a tie: earlier strips before later ones, a new
    // strip last, and the unrotated part before the rotated one, as best and found carry over
    // between the two calls.
    auto consider = [&](int strip, int stack, Length waste) {
        if (!found || waste < best.waste) {
            best = Slot{strip, stack, p, waste};
            found = true;
        }
    };
    for (std::size_t si = 0; si < pattern.strips.size(); ++si) {
        const Strip& strip = pattern.strips[si];
        const Length used = stripWidth(strip);
        for (std::size_t ti = 0; ti < strip.stacks.size(); ++ti) {
            const Stack& stack = strip.stacks[ti];
            const Length widen = std::max<Length>(0, p.w - stack.width);
            // In a strip 100 wide and 50 high, a part 45 by 30 on a stack 40 wide and 30 high
            // widens by 5 and grows by 60 - 50 = 10. The waste is 5 * 50 + 10 * 105 = 1300, which
            // is 105 * 60 less 100 * 50.
            const Length grow = std::max<Length>(0, stackHeight(stack) + p.h - strip.height);
            if (widen <= bin.w - used && grow <= spareHeight)
                consider(static_cast<int>(si), static_cast<int>(ti),
                         widen * strip.height + grow * (used + widen));
        }
        // A new stack adds its full width, and a part higher than the strip raises it over the
        // stacks already there too.
        const Length grow = std::max<Length>(0, p.h - strip.height);
        if (p.w <= bin.w - used && grow <= spareHeight)
            consider(static_cast<int>(si), -1, p.w * (strip.height + grow) + grow * used);
    }
    if (p.h <= spareHeight && p.w <= bin.w) consider(-1, -1, p.w * p.h);
}

} // namespace

bool bestSlot(const Problem& problem, const BinPattern& pattern, int item, Slot& slot) {
    if (problem.stages < 3 || !problem.trimCut) return false;
    const Item& it = problem.items[item];
    const Bin& bin = problem.bins[pattern.bin];
    bool found = false;
    slotsFor(bin, pattern, Placement{item, false, it.w, it.h}, slot, found);
    // A square part would only give the same slots again. When nothing is found in either
    // position, slot is left as it was.
    if (it.rotatable && it.w != it.h) slotsFor(bin, pattern, Placement{item, true, it.h, it.w}, slot, found);
    return found;
}

void insertAt(BinPattern& pattern, const Slot& slot) {
    const Placement& p = slot.placement;
    if (slot.strip < 0) {
        Strip strip;
        strip.height = p.h;
        strip.stacks.push_back(Stack{p.w, {p}});
        pattern.strips.push_back(std::move(strip));
    } else if (slot.stack < 0) {
        pattern.strips[slot.strip].stacks.push_back(Stack{p.w, {p}});
    } else {
        pattern.strips[slot.strip].stacks[slot.stack].items.push_back(p);
    }
    tighten(pattern);
}

// Takes out one placement, the first found; further placements of the same item stay.
bool removeItem(BinPattern& pattern, int item) {
    for (Strip& strip : pattern.strips)
        for (Stack& stack : strip.stacks) {
            auto it = std::find_if(stack.items.begin(), stack.items.end(),
                                   [&](const Placement& p) { return p.item == item; });
            if (it == stack.items.end()) continue;
            stack.items.erase(it);
            // tighten may erase this very stack and strip, so the loops must not go on after it.
            tighten(pattern);
            return true;
        }
    return false;
}

bool wellFormed(const Problem& problem, const BinPattern& pattern) {
    // The test below looks only at the first stack of a strip, which is enough because tighten
    // moves a part as high as the strip there. Strips of 60 and 40 filling a height of 100 pass if
    // either begins with such a part.
    if (pattern.usedHeight < problem.bins[pattern.bin].h || pattern.strips.size() == 1) return true;
    return std::any_of(pattern.strips.begin(), pattern.strips.end(), [](const Strip& strip) {
        const Stack& first = strip.stacks.front();
        return first.items.size() == 1 && first.items.front().h == strip.height;
    });
}

void tighten(BinPattern& pattern) {
    pattern.usedArea = 0;
    pattern.usedHeight = 0;
    for (Strip& strip : pattern.strips) {
        // Must come first: the steps below take the first and the widest part of a stack, which an
        // empty one does not have.
        std::erase_if(strip.stacks, [](const Stack& s) { return s.items.empty(); });
        strip.height = 0;
        for (Stack& stack : strip.stacks) {
            // The widest part first: the cut tree sizes a piece by its first part.
            auto widest = std::max_element(stack.items.begin(), stack.items.end(),
                                           [](const Placement& a, const Placement& b) { return a.w < b.w; });
            // Moves one part to the front and keeps the order of the others: widths 30, 50, 40
            // become 50, 30, 40.
            std::rotate(stack.items.begin(), widest, widest + 1);
            stack.width = stack.items.front().w;
            for (const Placement& p : stack.items)
                pattern.usedArea += p.w * p.h;
            strip.height = std::max(strip.height, stackHeight(stack));
        }
        // Likewise a part as high as the strip first, if there is one.
        auto leader = std::find_if(strip.stacks.begin(), strip.stacks.end(), [&](const Stack& s) {
            return s.items.size() == 1 && s.items.front().h == strip.height;
        });
        if (leader != strip.stacks.end()) std::rotate(strip.stacks.begin(), leader, leader + 1);
    }
    std::erase_if(pattern.strips, [](const Strip& s) { return s.stacks.empty(); });
    for (const Strip& strip : pattern.strips)
        pattern.usedHeight += strip.height;
}

} // namespace engine
