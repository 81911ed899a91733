#pragma once

// Small edits of a bin's strips for the local search: putting one more part
// into the room a layout leaves (on top of a stack, beside the stacks of a
// strip, or in a strip of its own), and taking parts out. Strips and stacks
// stay as tight as their parts: a strip as high as its highest stack, a
// stack as wide as its widest part.

#include "Problem.h"

#include <vector>

namespace engine {

// Where a part may go into a bin, and by how much the area enclosed by the
// bin's stacks grows when it goes there (nothing for room already enclosed).
struct Slot {
    int strip = -1; // -1: a new strip on top
    int stack = -1; // -1: a new stack at the end of the strip
    Placement placement;
    Length waste = 0;
};

// The slot that wastes least for the item in the pattern, if there is one.
// Only for three-stage layouts with trimming, where any narrower part may
// join a stack.
bool bestSlot(const Problem& problem, const BinPattern& pattern, int item, Slot& slot);

void insertAt(BinPattern& pattern, const Slot& slot);

// Takes the item out; false when the pattern does not hold it.
bool removeItem(BinPattern& pattern, int item);

// Strips as high as their highest stack, stacks as wide as their widest part,
// empty stacks and strips dropped, used area and height recounted; the
// widest part of a stack first, and a part as high as its strip first in it.
void tighten(BinPattern& pattern);

// Whether the cut tree can be told from the pattern: the cut tree sizes the
// last strip of a bin by its first part, so when several strips fill the
// bin's height, some strip must hold a part as high as itself, alone in its
// stack (the layout then ends with that strip); a bin of one strip has no
// cut across it. Strips of the strip generator all do; edits that raise a
// strip by a stack may not.
bool wellFormed(const Problem& problem, const BinPattern& pattern);

} // namespace engine
