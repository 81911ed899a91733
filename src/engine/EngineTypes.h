#pragma once

// Plain data of the cutting engine: what goes in (stock pieces, parts, layout
// rules) and what comes out (per used stock piece: placed parts, waste
// rectangles and cuts). No Qt here: the engine is a library of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Every length is a whole number of millimetres (or benchmark units).
using Length = std::int64_t;

struct Rect {
    Length x1 = 0;
    Length y1 = 0;
    Length x2 = 0;
    Length y2 = 0;

    Length width() const { return x2 - x1; }
    Length height() const { return y2 - y1; }
    bool operator==(const Rect&) const = default;
};

// How the cuts of a layout may run.
enum class LayoutKind {
    // First-stage cuts are horizontal lines across the whole usable area;
    // strips are then cut into stacks and stacks into parts.
    StripsHorizontal,
    // The same turned a quarter: first-stage cuts are vertical lines.
    StripsVertical,
    // Guillotine cuts with no stage limit and either first direction.
    Mixed,
};

struct StockPiece {
    Length width = 0;  // along x
    Length height = 0; // along y
    int userId = 0;
};

struct PartPiece {
    Length width = 0;  // along x when not turned
    Length height = 0; // along y when not turned
    bool rotationAllowed = false;
    int userId = 0;
};

// A checked instance; built through InstanceBuilder, which refuses bad values.
struct Instance {
    std::vector<StockPiece> stock; // in the order of preference
    std::vector<PartPiece> parts;
    Length kerf = 0;
    LayoutKind kind = LayoutKind::StripsHorizontal;
    int stages = 3;      // guillotine stages of a strip layout: 2 or 3
    bool trimCut = true; // one further trimming cut of a last-stage piece
};

struct Parameters {
    double timeLimitSeconds = 1.0;
    std::uint64_t seed = 0;
    // Stop when the best layout has not improved for this long and for at
    // least as long as it took to find it; 0 runs to the time limit.
    double stallSeconds = 0.0;
    // Stop after this many complete layouts (0: no limit); with it the
    // result does not depend on the speed of the machine.
    long maxIterations = 0;
    // Called now and then while the search runs (never concurrently).
    std::function<void()> onProgress;
};

struct PlacedPart {
    int part = -1; // index into Instance::parts
    int userId = 0;
    Rect rect;
    bool rotated = false;
};

// One guillotine cut: a line across the rectangle it divides. value1 is the
// kerf (the next piece starts this far behind the line), kind the level of
// the rectangle in the cut tree (1 for cuts of the whole usable area).
struct Cut {
    Rect line;
    Length value1 = 0;
    int kind = 0;
};

struct SheetLayout {
    int stock = -1; // index into Instance::stock
    int stockUserId = 0;
    // Parts in the order that rebuilds the cut tree (see SolutionBuilding).
    std::vector<PlacedPart> parts;
    std::vector<Rect> wastes;
    // Within a rectangle, the cut that closes a piece comes before the cuts
    // inside that piece.
    std::vector<Cut> cuts;
    double cutLength = 0.0;
};

struct Solution {
    std::vector<SheetLayout> sheets; // in the order of the stock pieces used
    std::vector<int> unplaced;       // part indices that fit no stock piece
    int lowerBound = 0;              // bins; the search stops when it gets there
    double firstLayoutSeconds = 0.0;
    double bestLayoutSeconds = 0.0;
    double totalSeconds = 0.0;
    long iterations = 0;
};

} // namespace engine
