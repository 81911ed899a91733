#pragma once

// The solver's own view of an instance: every strip layout is solved with
// horizontal first cuts (a vertical one is solved turned a quarter), and the
// kerf is added to every size, so that n pieces side by side fit a length L
// exactly when their widths plus n - 1 kerfs fit it.

#include "EngineTypes.h"

#include <vector>

namespace engine {

struct Item {
    Length w = 0; // inflated by the kerf
    Length h = 0;
    bool rotatable = false;
    int part = -1; // index into Instance::parts
    Length area() const { return w * h; }
};

struct Bin {
    Length w = 0; // inflated by the kerf
    Length h = 0;
    int stock = -1; // index into Instance::stock
    Length area() const { return w * h; }
};

struct Problem {
    std::vector<Item> items;
    std::vector<Bin> bins; // in the order of preference
    Length kerf = 0;
    int stages = 3;
    bool trimCut = true;
    bool transposed = false; // solved turned a quarter (x and y exchanged)
};

// One part as laid in a stack; w and h are inflated and in the laid direction.
struct Placement {
    int item = -1;
    bool rotated = false;
    Length w = 0;
    Length h = 0;
};

// A second-stage piece: parts on top of each other, each as wide as the
// stack or trimmed to its width by one further cut.
struct Stack {
    Length width = 0;
    std::vector<Placement> items;
};

// A first-stage piece across the whole bin width.
struct Strip {
    Length height = 0;
    std::vector<Stack> stacks;
};

struct BinPattern {
    int bin = -1;
    std::vector<Strip> strips;
    Length usedArea = 0; // inflated area of the parts
    Length usedHeight = 0;
};

struct Packing {
    std::vector<BinPattern> bins;
    std::vector<int> unplaced; // item indices
};

Problem makeProblem(const Instance& instance, bool transposed);

} // namespace engine
