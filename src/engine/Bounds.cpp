#include "Bounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace engine {

namespace {

// Sums of mapped areas: a mapped size may reach ten times a bin side, and
// thousands of parts are summed, past what 64 bits hold for fine units.
using Wide = __int128;

bool allSame(const std::vector<Bin>& bins) {
    for (const Bin& b : bins)
        if (b.w != bins.front().w || b.h != bins.front().h) return false;
    return true;
}

// Parts of one size and turning rule, counted together: the work grows with
// the sizes an order holds, not with its copies. A part that fits only
// turned is kept turned, as one that may not turn: every type lies as given,
// and those with a second, different way come last.
struct ItemType {
    Length w = 0;
    Length h = 0;
    bool turned = false; // may also lie turned, a different shape that fits
    long long count = 0;
};

std::vector<ItemType> typesOf(const Problem& problem, const std::vector<int>& items, const Bin& bin) {
    std::map<std::tuple<Length, Length, bool>, long long> counts;
    for (int i : items) {
        const Item& it = problem.items[i];
        Length w = it.w;
        Length h = it.h;
        if (it.rotatable && w > h) std::swap(w, h);
        ++counts[{w, h, it.rotatable}];
    }
    std::vector<ItemType> types;
    for (const auto& [key, count] : counts) {
        const auto& [w, h, rotatable] = key;
        const bool upright = w <= bin.w && h <= bin.h;
        const bool turned = rotatable && w != h && h <= bin.w && w <= bin.h;
        // A part that fits no way is left out of every layout, so it needs no bin.
        if (upright)
            types.push_back(ItemType{w, h, turned, count});
        else if (turned)
            types.push_back(ItemType{h, w, false, count});
    }
    std::stable_partition(types.begin(), types.end(), [](const ItemType& t) { return !t.turned; });
    return types;
}

// The ways a type may lie in the bin, as (width, height).
template <typename Visit> bool everyWay(const ItemType& t, Visit visit) {
    return visit(t.w, t.h) && (!t.turned || visit(t.h, t.w));
}

// Items that take more than half of the bin both ways cannot share a bin.
// Among them, those that leave less than p across and q down beside them
// cannot share a bin with any part at least p wide and q high either; the
// others leave their bin's free area to such parts at most.
int bigItemBound(const std::vector<ItemType>& types, const Bin& bin, const std::vector<Length>& ps,
                 const std::vector<Length>& qs) {
    const Wide binArea = static_cast<Wide>(bin.w) * bin.h;
    struct Limits {
        bool big = false;
        Length alone[2] = {0, 0}; // big: alone for p and q above these
        Length third[2] = {0, 0}; // not big: among the third group for p and q up to these
        long long count = 0;
        Wide area = 0;
    };
    std::vector<Limits> limits;
    for (const ItemType& t : types) {
        Limits l;
        l.big = everyWay(t, [&](Length w, Length h) { return 2 * w > bin.w && 2 * h > bin.h; });
        const Length narrow = t.turned ? std::min(t.w, t.h) : t.w;
        const Length low = t.turned ? std::min(t.w, t.h) : t.h;
        l.alone[0] = bin.w - narrow;
        l.alone[1] = bin.h - low;
        l.third[0] = narrow;
        l.third[1] = low;
        l.count = t.count;
        l.area = static_cast<Wide>(t.w) * t.h * t.count;
        limits.push_back(l);
    }
    int best = 0;
    for (Length p : ps)
        for (Length q : qs) {
            long long big = 0;
            Wide freeBeside = 0; // in the bins of big items with room beside
            Wide thirdArea = 0;
            for (const Limits& l : limits) {
                if (l.big) {
                    big += l.count;
                    if (p <= l.alone[0] || q <= l.alone[1]) freeBeside += binArea * l.count - l.area;
                } else if (p <= l.third[0] && q <= l.third[1]) {
                    thirdArea += l.area;
                }
            }
            const Wide rest = std::max<Wide>(0, thirdArea - freeBeside);
            best = std::max(best, static_cast<int>(big + (rest + binArea - 1) / binArea));
        }
    return best;
}

// A dual-feasible function on whole sizes: sizes that fit a capacity
// together still fit its mapped capacity together after it.
struct Dff {
    enum Family {
        Identity,
        Threshold, // sizes above capacity - a count whole, below a nothing
        Scaled,    // multiples of 1/a rounded down, exact fractions kept
        Steps,     // sizes in steps of a; a size above half takes what it leaves beside
    } family = Identity;
    Length a = 0;

    Length capacity(Length c) const {
        switch (family) {
        case Scaled:
            return c * a;
        case Steps:
            return 2 * (c / a);
        case Identity:
        case Threshold:
            break;
        }
        return c;
    }

    Length operator()(Length x, Length c) const {
        switch (family) {
        case Threshold:
            return x > c - a ? c : x < a ? 0 : x;
        case Scaled:
            return ((a + 1) * x) % c == 0 ? x * a : ((a + 1) * x / c) * c;
        case Steps:
            if (2 * x > c) return 2 * (c / a - (c - x) / a);
            if (2 * x == c) return c / a;
            return 2 * (x / a);
        case Identity:
            break;
        }
        return x;
    }
};

// At most n of the values, spread evenly and keeping both ends.
std::vector<Length> sample(const std::vector<Length>& values, std::size_t n) {
    if (values.size() <= n || n < 2) return values;
    std::vector<Length> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(values[i * (values.size() - 1) / (n - 1)]);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<Length> sortedOnce(std::vector<Length> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The sizes at most half the capacity, where the thresholds and steps of
// the functions matter.
std::vector<Length> halfSizes(const std::vector<Length>& sizes, Length capacity) {
    std::vector<Length> half;
    for (Length x : sizes)
        if (x > 0 && 2 * x <= capacity) half.push_back(x);
    if (capacity >= 2) half.push_back(capacity / 2);
    return sortedOnce(std::move(half));
}

constexpr int kScalings = 10;

// The functions tried for one direction: thresholds and steps at the sizes
// that occur (a sample of them when there are many), and a few scalings.
std::vector<Dff> functionsFor(const std::vector<Length>& sizes, Length capacity, std::size_t perSide) {
    std::vector<Dff> functions{Dff{}};
    const std::vector<Length> half = halfSizes(sizes, capacity);
    std::vector<Length> stepSizes = half;
    for (Length x : sizes)
        if (2 * x > capacity && x < capacity) stepSizes.push_back(capacity - x); // what a big part leaves
    stepSizes = sortedOnce(std::move(stepSizes));
    const std::size_t scalings = std::min<std::size_t>(kScalings, perSide / 3);
    const std::size_t each = std::max<std::size_t>(2, (perSide - scalings - 1) / 2);
    for (Length p : sample(half, each))
        functions.push_back(Dff{Dff::Threshold, p});
    for (Length step : sample(stepSizes, each))
        functions.push_back(Dff{Dff::Steps, step});
    for (Length k = 1; k <= static_cast<Length>(scalings); ++k)
        functions.push_back(Dff{Dff::Scaled, k});
    return functions;
}

// The mapped sizes of every type under one function, as it lies and turned
// (zero for a type with one way). Across, they are multiplied by the count,
// so that a pair of functions costs one product per type.
struct Mapped {
    std::vector<Length> upright;
    std::vector<Length> turned;
    Length capacity = 0;
};

template <typename Function>
Mapped mapSizes(const std::vector<ItemType>& types, bool across, Length capacity, Function f) {
    Mapped m{{}, {}, capacity};
    m.upright.reserve(types.size());
    m.turned.reserve(types.size());
    for (const ItemType& t : types) {
        const Length times = across ? t.count : 1;
        m.upright.push_back(f(across ? t.w : t.h) * times);
        m.turned.push_back(t.turned ? f(across ? t.h : t.w) * times : 0);
    }
    return m;
}

Mapped mapSizes(const Dff& f, const std::vector<ItemType>& types, bool across, Length c) {
    return mapSizes(types, across, f.capacity(c), [&](Length x) { return f(x, c); });
}

// A function made from the parts themselves: a size from lambda to half the
// capacity counts one; a larger size counts what it takes from the most
// such parts that could lie beside it (the smallest ones first, each in its
// narrowest way that counts), sizes below lambda nothing. Across a line the
// sizes of the parts it crosses are taken by it at most as many as fit.
class Counting {
public:
    Counting(const std::vector<ItemType>& types, Length capacity, Length lambda, bool across)
        : c_(capacity), lambda_(lambda) {
        std::vector<std::pair<Length, long long>> small;
        for (const ItemType& t : types) {
            Length narrowest = 0;
            everyWay(t, [&](Length w, Length h) {
                const Length x = across ? w : h;
                if (x >= lambda && 2 * x <= capacity && (narrowest == 0 || x < narrowest)) narrowest = x;
                return true;
            });
            if (narrowest > 0) small.emplace_back(narrowest, t.count);
        }
        std::sort(small.begin(), small.end());
        Wide length = 0;
        long long count = 0;
        for (const auto& [x, n] : small) {
            sizes_.push_back(x);
            counts_.push_back(n);
            before_.push_back({length, count});
            length += static_cast<Wide>(x) * n;
            count += n;
        }
        all_ = mostBeside(capacity);
    }

    Length capacity() const { return all_; }

    Length operator()(Length x) const {
        if (x < lambda_) return 0;
        if (2 * x <= c_) return 1;
        return all_ - mostBeside(c_ - x);
    }

private:
    // The most parts that count one side by side in a length.
    Length mostBeside(Length length) const {
        std::size_t lo = 0;
        std::size_t hi = sizes_.size();
        while (lo < hi) { // the first size whose whole group does not fit
            const std::size_t mid = (lo + hi) / 2;
            if (before_[mid].first + static_cast<Wide>(sizes_[mid]) * counts_[mid] <= length)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == sizes_.size()) return before_.empty() ? 0 : before_.back().second + counts_.back();
        const long long partly = static_cast<long long>((length - before_[lo].first) / sizes_[lo]);
        return before_[lo].second + std::min(partly, counts_[lo]);
    }

    Length c_;
    Length lambda_;
    std::vector<Length> sizes_;
    std::vector<long long> counts_;
    std::vector<std::pair<Wide, long long>> before_; // length and count of the smaller groups
    Length all_ = 0;
};

Mapped countingMap(const std::vector<ItemType>& types, Length c, Length lambda, bool across) {
    const Counting f(types, c, lambda, across);
    return mapSizes(types, across, f.capacity(), [&f](Length x) { return f(x); });
}

// The mapped area of all parts under a pair of functions; types with one way
// come first. A part that may turn counts the smaller of its two ways:
// whichever way it lies in a layout, it counts at least that much.
template <typename Sum> Sum mappedArea(const Mapped& across, const Mapped& down, std::size_t oneWay) {
    Sum total = 0;
    for (std::size_t i = 0; i < oneWay; ++i)
        total += static_cast<Sum>(across.upright[i]) * down.upright[i];
    for (std::size_t i = oneWay; i < across.upright.size(); ++i)
        total += std::min(static_cast<Sum>(across.upright[i]) * down.upright[i],
                          static_cast<Sum>(across.turned[i]) * down.turned[i]);
    return total;
}

// The area bound after mapping both sizes of every part by dual-feasible
// functions, the best over the pairs tried.
int dffBound(const std::vector<ItemType>& types, const Bin& bin, const std::vector<Length>& widths,
             const std::vector<Length>& heights, std::size_t perSide) {
    const std::size_t counting = perSide / 4;
    auto mapped = [&](bool across) {
        const std::vector<Length>& sizes = across ? widths : heights;
        const Length c = across ? bin.w : bin.h;
        std::vector<Mapped> out;
        for (const Dff& f : functionsFor(sizes, c, perSide - counting))
            if (f.capacity(c) > 0) out.push_back(mapSizes(f, types, across, c));
        for (Length lambda : sample(halfSizes(sizes, c), counting)) {
            Mapped m = countingMap(types, c, lambda, across);
            if (m.capacity > 0) out.push_back(std::move(m));
        }
        return out;
    };
    const std::vector<Mapped> fs = mapped(true);
    const std::vector<Mapped> gs = mapped(false);
    const std::size_t oneWay = static_cast<std::size_t>(
        std::find_if(types.begin(), types.end(), [](const ItemType& t) { return t.turned; }) - types.begin());
    double pieces = 0.0;
    for (const ItemType& t : types)
        pieces += static_cast<double>(t.count);
    int best = 0;
    for (const Mapped& f : fs)
        for (const Mapped& g : gs) {
            const Wide capacity = static_cast<Wide>(f.capacity) * g.capacity;
            // Mapped sizes stay within their capacity: 64 bits do unless the
            // units are very fine.
            const bool narrow =
                static_cast<double>(f.capacity) * static_cast<double>(g.capacity) * pieces < 4e18;
            const Wide total =
                narrow ? static_cast<Wide>(mappedArea<Length>(f, g, oneWay)) : mappedArea<Wide>(f, g, oneWay);
            best = std::max(best, static_cast<int>((total + capacity - 1) / capacity));
        }
    return best;
}

// Every pair of functions (or of big-item limits) costs a pass over the
// types: fewer of them for many types keep the bound quick beside the first
// layout.
constexpr double kWork = 2e6;

int sameBinsBound(const Problem& problem, const std::vector<int>& items, const Bin& bin) {
    const std::vector<ItemType> types = typesOf(problem, items, bin);
    if (types.empty()) return 0;
    Wide area = 0;
    std::vector<Length> widths;
    std::vector<Length> heights;
    for (const ItemType& t : types) {
        area += static_cast<Wide>(t.w) * t.h * t.count;
        everyWay(t, [&](Length w, Length h) {
            widths.push_back(w);
            heights.push_back(h);
            return true;
        });
    }
    const Wide binArea = static_cast<Wide>(bin.w) * bin.h;
    const int byArea = static_cast<int>((area + binArea - 1) / binArea);
    const double perSide = std::sqrt(kWork / static_cast<double>(types.size()));
    const std::size_t n = static_cast<std::size_t>(std::clamp(perSide, 16.0, 400.0));
    const std::size_t bigLimits = static_cast<std::size_t>(std::clamp(perSide / 2, 4.0, 100.0));
    const int big = bigItemBound(types, bin, sample(halfSizes(widths, bin.w), bigLimits),
                                 sample(halfSizes(heights, bin.h), bigLimits));
    return std::max({byArea, big, dffBound(types, bin, widths, heights, n)});
}

} // namespace

int lowerBound(const Problem& problem, const std::vector<int>& items) {
    if (items.empty() || problem.bins.empty()) return 0;
    if (allSame(problem.bins)) return std::max(1, sameBinsBound(problem, items, problem.bins.front()));
    Length area = 0;
    for (int i : items)
        area += problem.items[i].area();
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
    // Every sheet lies within the rectangle as wide as the widest and as high
    // as the highest: a layout on the sheets is one on as many of those
    // rectangles, so their bound holds for the mixed stock too (closely where
    // full sheets stand beside their offcuts).
    Bin enclosing;
    for (const Bin& b : problem.bins) {
        enclosing.w = std::max(enclosing.w, b.w);
        enclosing.h = std::max(enclosing.h, b.h);
    }
    count = std::max(count, sameBinsBound(problem, items, enclosing));
    return std::max(1, count);
}

} // namespace engine
