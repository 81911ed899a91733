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
constexpr int kScalings = 10;

std::vector<Dff> functionsFor(const std::vector<Length>& sizes, Length capacity, std::size_t thresholds) {
    std::vector<Dff> functions{Dff{}};
    std::vector<Length> candidates;
    for (Length x : std::set<Length>(sizes.begin(), sizes.end()))
        if (x > 0 && 2 * x <= capacity) candidates.push_back(x);
    const std::size_t step = std::max<std::size_t>(1, (candidates.size() + thresholds - 1) / thresholds);
    for (std::size_t i = 0; i < candidates.size(); i += step)
        functions.push_back(Dff{Dff::Threshold, candidates[i], 1});
    for (int k = 1; k <= kScalings; ++k)
        functions.push_back(Dff{Dff::Scaled, 0, k});
    return functions;
}

// The area bound after mapping both sizes of every item by dual-feasible
// functions, the best over the pairs tried. A part that may turn counts the
// smaller of its two ways (each way only where it fits the bin).
int dffBound(const Problem& problem, const std::vector<int>& items, const Bin& bin) {
    const std::size_t n = items.size();
    std::vector<Length> widths;
    std::vector<Length> heights;
    std::vector<char> upright(n);
    std::vector<char> turned(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Item& it = problem.items[items[i]];
        upright[i] = it.w <= bin.w && it.h <= bin.h;
        turned[i] = it.rotatable && it.h <= bin.w && it.w <= bin.h;
        widths.push_back(upright[i] ? it.w : it.h);
        heights.push_back(upright[i] ? it.h : it.w);
        if (upright[i] && turned[i]) {
            widths.push_back(it.h);
            heights.push_back(it.w);
        }
    }
    // Every pair of functions costs a pass over the items: fewer thresholds
    // for many items keep the bound quick beside the first layout.
    constexpr double kWork = 2e6;
    const double perSide = std::sqrt(kWork / static_cast<double>(n)) - (kScalings + 1);
    const std::size_t thresholds = static_cast<std::size_t>(std::clamp(perSide, 4.0, 30.0));
    const std::vector<Dff> fs = functionsFor(widths, bin.w, thresholds);
    const std::vector<Dff> gs = functionsFor(heights, bin.h, thresholds);
    auto w = [&](std::size_t i) { return problem.items[items[i]].w; };
    auto h = [&](std::size_t i) { return problem.items[items[i]].h; };
    std::vector<std::vector<double>> gUp(gs.size(), std::vector<double>(n));
    std::vector<std::vector<double>> gTurned(gs.size(), std::vector<double>(n));
    for (std::size_t g = 0; g < gs.size(); ++g)
        for (std::size_t i = 0; i < n; ++i) {
            gUp[g][i] = upright[i] ? gs[g](h(i), bin.h) : 0.0;
            gTurned[g][i] = turned[i] ? gs[g](w(i), bin.h) : 0.0;
        }
    std::vector<double> fUp(n), fTurned(n);
    int best = 0;
    for (const Dff& f : fs) {
        for (std::size_t i = 0; i < n; ++i) {
            fUp[i] = upright[i] ? f(w(i), bin.w) : 0.0;
            fTurned[i] = turned[i] ? f(h(i), bin.w) : 0.0;
        }
        for (std::size_t g = 0; g < gs.size(); ++g) {
            double total = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const double up = fUp[i] * gUp[g][i];
                const double turn = fTurned[i] * gTurned[g][i];
                total += !turned[i] ? up : !upright[i] ? turn : std::min(up, turn);
            }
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
