/*
 * Turns an instance into the solver's terms: the kerf is added to both sides of stock and parts,
 * width and height are exchanged for a quarter turn, and each entry keeps its index in the
 * instance.
 */
#include "Problem.h"

namespace engine {

Problem makeProblem(const Instance& instance, bool transposed) {
    Problem problem;
    problem.kerf = instance.kerf;
    problem.stages = instance.kind == LayoutKind::Mixed ? 3 : instance.stages;
    problem.trimCut = instance.kind == LayoutKind::Mixed ? true : instance.trimCut;
    problem.transposed = transposed;
    const Length k = instance.kerf;
    for (std::size_t i = 0; i < instance.stock.size(); ++i) {
        const StockPiece& s = instance.stock[i];
        // With a kerf of 4, a width of 1000 becomes 1004 and two parts of 498 become 502 each,
        // which fit it exactly.
        Bin bin{s.width + k, s.height + k, static_cast<int>(i)};
        if (transposed) std::swap(bin.w, bin.h);
        problem.bins.push_back(bin);
    }
    for (std::size_t i = 0; i < instance.parts.size(); ++i) {
        const PartPiece& p = instance.parts[i];
        Item item{p.width + k, p.height + k, p.rotationAllowed, static_cast<int>(i)};
        if (transposed) std::swap(item.w, item.h);
        problem.items.push_back(item);
    }
    return problem;
}

} // namespace engine
