#include "Bounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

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

// A dual-feasible function: sizes that fit a capacity together still do so
// after it. Sizes are mapped to shares of the capacity.
struct Dff {
    enum Kind { Identity, Threshold, Scaled } kind = Identity;
    Length p = 0; // Threshold: sizes above capacity - p count whole, below p nothing
    int k = 1;    // Scaled: multiples of 1/k, rounded down, except exact fractions

    double operator()(Length x, Length capacity) const {
        const double c = static_cast<double>(capacity);
        switch (kind) {
        case Threshold:
            if (x > capacity - p) return 1.0;
            if (x < p) return 0.0;
            return static_cast<double>(x) / c;
        case Scaled:
            if (((k + 1) * x) % capacity == 0) return static_cast<double>(x) / c;
            return static_cast<double>((k + 1) * x / capacity) / k;
        case Identity:
            break;
        }
        return static_cast<double>(x) / c;
    }
};

// The functions tried for one direction: thresholds at the sizes that occur
// (a sample of them when there are many), and a few scalings.
std::vector<Dff> functionsFor(const std::vector<Length>& sizes, Length capacity) {
    constexpr std::size_t kThresholds = 30;
    constexpr int kScalings = 10;
    std::vector<Dff> functions{Dff{}};
    std::vector<Length> candidates;
    for (Length x : std::set<Length>(sizes.begin(), sizes.end()))
        if (x > 0 && 2 * x <= capacity) candidates.push_back(x);
    const std::size_t step = std::max<std::size_t>(1, (candidates.size() + kThresholds - 1) / kThresholds);
    for (std::size_t i = 0; i < candidates.size(); i += step)
        functions.push_back(Dff{Dff::Threshold, candidates[i], 1});
    for (int k = 1; k <= kScalings; ++k)
        functions.push_back(Dff{Dff::Scaled, 0, k});
    return functions;
}

// The area bound after mapping both sizes of every item by dual-feasible
// functions, the best over the pairs tried. Only for items that keep their
// direction: a turned item would be measured by the other function.
int dffBound(const Problem& problem, const std::vector<int>& items, const Bin& bin) {
    std::vector<Length> widths;
    std::vector<Length> heights;
    for (int i : items) {
        if (problem.items[i].rotatable) return 0;
        widths.push_back(problem.items[i].w);
        heights.push_back(problem.items[i].h);
    }
    const std::vector<Dff> fs = functionsFor(widths, bin.w);
    const std::vector<Dff> gs = functionsFor(heights, bin.h);
    std::vector<std::vector<double>> gh(gs.size(), std::vector<double>(items.size()));
    for (std::size_t g = 0; g < gs.size(); ++g)
        for (std::size_t i = 0; i < items.size(); ++i)
            gh[g][i] = gs[g](heights[i], bin.h);
    std::vector<double> fw(items.size());
    int best = 0;
    for (const Dff& f : fs) {
        for (std::size_t i = 0; i < items.size(); ++i)
            fw[i] = f(widths[i], bin.w);
        for (const std::vector<double>& g : gh) {
            double total = 0.0;
            for (std::size_t i = 0; i < items.size(); ++i)
                total += fw[i] * g[i];
            best = std::max(best, static_cast<int>(std::ceil(total - 1e-9)));
        }
    }
    return best;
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
        return std::max({1, byArea, bigItems(problem, items, bin), dffBound(problem, items, bin)});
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
