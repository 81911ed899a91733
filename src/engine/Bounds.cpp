#include "Bounds.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {

bool allSame(const std::vector<Bin>& bins) {
    for (const Bin& b : bins)
        if (b.w != bins.front().w || b.h != bins.front().h) return false;
    return true;
}

// Items that take more than half of the bin both ways, however they lie:
// no two of them share a bin.
int bigItems(const Problem& problem, const std::vector<int>& items, const Bin& bin) {
    int count = 0;
    for (int i : items) {
        const Item& it = problem.items[i];
        const bool big = 2 * it.w > bin.w && 2 * it.h > bin.h;
        const bool bigTurned = !it.rotatable || (2 * it.h > bin.w && 2 * it.w > bin.h);
        if (big && bigTurned) ++count;
    }
    return count;
}

} // namespace

int lowerBound(const Problem& problem, const std::vector<int>& items) {
    if (items.empty() || problem.bins.empty()) return 0;
    Length area = 0;
    for (int i : items)
        area += problem.items[i].area();
    if (allSame(problem.bins)) {
        const Bin& bin = problem.bins.front();
        const int byArea = static_cast<int>((area + bin.area() - 1) / bin.area());
        return std::max({1, byArea, bigItems(problem, items, bin)});
    }
    std::vector<Length> areas;
    for (const Bin& b : problem.bins)
        areas.push_back(b.area());
    std::sort(areas.begin(), areas.end(), std::greater<>());
    Length covered = 0;
    int count = 0;
    for (Length a : areas) {
        if (covered >= area) break;
        covered += a;
        ++count;
    }
    return std::max(1, count);
}

} // namespace engine
