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

// The slots for one way of laying the part, each with the room it grows.
void slotsFor(const Bin& bin, const BinPattern& pattern, const Placement& p, Slot& best, bool& found) {
    const Length spareHeight = bin.h - pattern.usedHeight;
    auto consider = [&](int strip, int stack, Length grownW, Length grownH, Length stripW) {
        // The room the edit takes beyond the part itself.
        const Length waste = grownH * stripW + grownW * (stack < 0 ? p.h : 0);
        Slot s{strip, stack, p, waste};
        if (!found || s.waste < best.waste) {
            best = s;
            found = true;
        }
    };
    for (std::size_t si = 0; si < pattern.strips.size(); ++si) {
        const Strip& strip = pattern.strips[si];
        const Length spareWidth = bin.w - stripWidth(strip);
        for (std::size_t ti = 0; ti < strip.stacks.size(); ++ti) {
            const Stack& stack = strip.stacks[ti];
            const Length widen = std::max<Length>(0, p.w - stack.width);
            const Length grow = std::max<Length>(0, stackHeight(stack) + p.h - strip.height);
            if (widen <= spareWidth && grow <= spareHeight)
                consider(static_cast<int>(si), static_cast<int>(ti), widen, grow, bin.w);
        }
        const Length grow = std::max<Length>(0, p.h - strip.height);
        if (p.w <= spareWidth && grow <= spareHeight) consider(static_cast<int>(si), -1, 0, grow, bin.w);
    }
    if (p.h <= spareHeight && p.w <= bin.w) consider(-1, -1, 0, p.h, bin.w - p.w);
}

} // namespace

bool bestSlot(const Problem& problem, const BinPattern& pattern, int item, Slot& slot) {
    if (problem.stages < 3 || !problem.trimCut) return false;
    const Item& it = problem.items[item];
    const Bin& bin = problem.bins[pattern.bin];
    bool found = false;
    slotsFor(bin, pattern, Placement{item, false, it.w, it.h}, slot, found);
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

bool removeItem(BinPattern& pattern, int item) {
    for (Strip& strip : pattern.strips)
        for (Stack& stack : strip.stacks) {
            auto it = std::find_if(stack.items.begin(), stack.items.end(),
                                   [&](const Placement& p) { return p.item == item; });
            if (it == stack.items.end()) continue;
            stack.items.erase(it);
            tighten(pattern);
            return true;
        }
    return false;
}

void tighten(BinPattern& pattern) {
    pattern.usedArea = 0;
    pattern.usedHeight = 0;
    for (Strip& strip : pattern.strips) {
        std::erase_if(strip.stacks, [](const Stack& s) { return s.items.empty(); });
        strip.height = 0;
        for (Stack& stack : strip.stacks) {
            stack.width = 0;
            for (const Placement& p : stack.items) {
                stack.width = std::max(stack.width, p.w);
                pattern.usedArea += p.w * p.h;
            }
            strip.height = std::max(strip.height, stackHeight(stack));
        }
    }
    std::erase_if(pattern.strips, [](const Strip& s) { return s.stacks.empty(); });
    for (const Strip& strip : pattern.strips)
        pattern.usedHeight += strip.height;
}

} // namespace engine
