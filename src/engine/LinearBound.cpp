#include "LinearBound.h"

#include "RestrictedMaster.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {

namespace {

// One way a part type may lie in the bin.
struct Way {
    Length w = 0;
    Length h = 0;
    int type = 0;
};

// A 0/1 piece of a bounded knapsack: some copies of one option taken
// together (binary splitting of a count).
struct Chunk {
    int option = 0;
    long long copies = 0;
    Length size = 0;
    double value = 0.0;
};

void splitCount(int option, long long count, Length size, double value, std::vector<Chunk>& out) {
    for (long long c = 1; count > 0; c *= 2) {
        const long long take = std::min(c, count);
        out.push_back(Chunk{option, take, size * take, value * static_cast<double>(take)});
        count -= take;
    }
}

// Fills best[0..capacity] with the 0/1 knapsack over the chunks; when
// taken is given, it records per chunk and capacity whether the chunk
// raised the value there, for tracing the choice back.
void knapsack(const std::vector<Chunk>& chunks, Length capacity, std::vector<double>& best,
              std::vector<char>* taken, double& cells) {
    const std::size_t cap = static_cast<std::size_t>(capacity);
    if (!taken) {
        // Without the trace the rows can be read from a copy, a loop the
        // compiler runs several cells at a time.
        std::vector<double> before;
        for (const Chunk& chunk : chunks) {
            const std::size_t size = static_cast<std::size_t>(chunk.size);
            if (size > cap) continue;
            cells += static_cast<double>(cap + 1 - size);
            before.assign(best.begin(), best.end() - static_cast<std::ptrdiff_t>(size));
            double* row = best.data() + size;
            const double* from = before.data();
            const double v = chunk.value;
            for (std::size_t c = 0; c + size <= cap; ++c)
                row[c] = std::max(row[c], from[c] + v);
        }
        return;
    }
    taken->assign(chunks.size() * (cap + 1), 0);
    for (std::size_t s = 0; s < chunks.size(); ++s) {
        const std::size_t size = static_cast<std::size_t>(chunks[s].size);
        if (size > cap) continue;
        cells += static_cast<double>(cap + 1 - size);
        for (std::size_t c = cap; c >= size; --c) {
            const double v = best[c - size] + chunks[s].value;
            if (v > best[c]) {
                best[c] = v;
                (*taken)[s * (cap + 1) + c] = 1;
            }
            if (c == 0) break;
        }
    }
}

// Chunks taken for the best value within capacity, from the last back.
std::vector<const Chunk*> traceBack(const std::vector<Chunk>& chunks, std::size_t end, Length capacity,
                                    Length width, const std::vector<char>& taken) {
    std::vector<const Chunk*> chosen;
    const std::size_t row = static_cast<std::size_t>(width) + 1;
    Length c = capacity;
    for (std::size_t s = end; s-- > 0;)
        if (taken[s * row + static_cast<std::size_t>(c)]) {
            chosen.push_back(&chunks[s]);
            c -= chunks[s].size;
        }
    return chosen;
}

// The most a bin layout can be worth at given values per part type: stacks
// by a knapsack over heights for each stack width, strips by a knapsack
// over stack widths for each strip height, the bin by one over strip
// heights. Counts are kept within a stack, and a strip holds no more
// stacks of one width than there are parts of that width; beyond that
// copies are free, so the price may exceed every real layout's, never fall
// below.
class Pricing {
public:
    Pricing(std::vector<Way> ways, const std::vector<long long>& counts, Length width, Length height)
        : ways_(std::move(ways)), counts_(counts), width_(width), height_(height) {
        std::stable_sort(ways_.begin(), ways_.end(), [](const Way& a, const Way& b) { return a.w < b.w; });
        for (std::size_t i = 0; i < ways_.size(); ++i)
            if (i == 0 || ways_[i].w != ways_[i - 1].w) groupStart_.push_back(i);
        groupStart_.push_back(ways_.size());
    }

    std::size_t widths() const { return groupStart_.size() - 1; }
    double cells() const { return cells_; }

    // The price at the values. raw: the counts per type of the priced
    // layout, which may exceed the counts; pattern: a layout built after it
    // within the counts, its room filled by the worth per part.
    double price(const std::vector<double>& value, const std::vector<double>& worth,
                 std::vector<long long>& raw, std::vector<long long>& pattern) {
        worth_ = &worth;
        raw_ = &raw;
        raw.assign(counts_.size(), 0);
        stackLevel(value);
        const std::vector<Length> heights = usefulHeights();
        std::vector<double> stripValue(heights.size(), 0.0);
        for (std::size_t j = 0; j < heights.size(); ++j)
            stripValue[j] = stripLevel(heights[j], nullptr);
        // The bin: strips of those heights, as many of each as fit.
        std::vector<double> best(static_cast<std::size_t>(height_) + 1, 0.0);
        std::vector<int> choice(best.size(), -1);
        for (std::size_t x = 1; x < best.size(); ++x) {
            best[x] = best[x - 1];
            for (std::size_t j = 0; j < heights.size() && static_cast<std::size_t>(heights[j]) <= x; ++j) {
                const double v = best[x - static_cast<std::size_t>(heights[j])] + stripValue[j];
                if (v > best[x]) {
                    best[x] = v;
                    choice[x] = static_cast<int>(j);
                }
            }
        }
        cells_ += static_cast<double>(best.size() * heights.size());
        pattern.assign(counts_.size(), 0);
        for (std::size_t x = best.size() - 1; x > 0;) {
            if (choice[x] < 0) {
                --x;
                continue;
            }
            const Length h = heights[static_cast<std::size_t>(choice[x])];
            stripLevel(h, &pattern);
            x -= static_cast<std::size_t>(h);
        }
        return best.back();
    }

private:
    // stack_[k][c]: the most a stack of the k-th width and height c holds.
    void stackLevel(const std::vector<double>& value) {
        stackChunks_.clear();
        stackTaken_.clear();
        groupChunkEnd_.clear();
        std::vector<double> best(static_cast<std::size_t>(height_) + 1, 0.0);
        stack_.assign(widths(), {});
        for (std::size_t k = 0; k < widths(); ++k) {
            const std::size_t first = stackChunks_.size();
            for (std::size_t i = groupStart_[k]; i < groupStart_[k + 1]; ++i) {
                const Way& way = ways_[i];
                if (value[static_cast<std::size_t>(way.type)] <= 0.0) continue;
                splitCount(way.type,
                           std::min<long long>(counts_[static_cast<std::size_t>(way.type)], height_ / way.h),
                           way.h, value[static_cast<std::size_t>(way.type)], stackChunks_);
            }
            const std::vector<Chunk> added(stackChunks_.begin() + static_cast<std::ptrdiff_t>(first),
                                           stackChunks_.end());
            std::vector<char> taken;
            knapsack(added, height_, best, &taken, cells_);
            stackTaken_.insert(stackTaken_.end(), taken.begin(), taken.end());
            groupChunkEnd_.push_back(stackChunks_.size());
            stack_[k] = best;
        }
    }

    // Strip heights worth pricing: those where some stack gains or more
    // parts come in reach of the limits on stacks; a strip between two of
    // them holds no more than at the lower one.
    std::vector<Length> usefulHeights() const {
        std::vector<char> useful(static_cast<std::size_t>(height_) + 1, 0);
        for (const Way& way : ways_)
            useful[static_cast<std::size_t>(way.h)] = 1;
        std::vector<Length> heights;
        for (Length c = 1; c <= height_; ++c) {
            const std::size_t i = static_cast<std::size_t>(c);
            if (useful[i] ||
                std::any_of(stack_.begin(), stack_.end(), [&](const auto& s) { return s[i] > s[i - 1]; }))
                heights.push_back(c);
        }
        return heights;
    }

    // The most a strip of height h holds; with pattern, also the counts of
    // its best layout added to it.
    double stripLevel(Length h, std::vector<long long>* pattern) {
        const std::size_t c = static_cast<std::size_t>(h);
        std::vector<Chunk> chunks;
        // A stack is as wide as its widest part, so a strip holds no more
        // stacks of a width than parts of that width fit its height.
        for (std::size_t k = 0; k < widths(); ++k) {
            if (stack_[k][c] <= 0.0) continue;
            long long parts = 0;
            for (std::size_t i = groupStart_[k]; i < groupStart_[k + 1]; ++i)
                if (ways_[i].h <= h) parts += counts_[static_cast<std::size_t>(ways_[i].type)];
            const Length w = ways_[groupStart_[k]].w;
            splitCount(static_cast<int>(k), std::min<long long>(parts, width_ / w), w, stack_[k][c], chunks);
        }
        std::vector<double> best(static_cast<std::size_t>(width_) + 1, 0.0);
        std::vector<char> taken;
        knapsack(chunks, width_, best, pattern ? &taken : nullptr, cells_);
        if (pattern)
            for (const Chunk* chunk : traceBack(chunks, chunks.size(), width_, width_, taken))
                for (long long n = 0; n < chunk->copies; ++n)
                    addStack(static_cast<std::size_t>(chunk->option), h, *pattern);
        return best.back();
    }

    // The stack's parts as priced, as far as the counts left allow, the room
    // left then filled with the parts worth the most per height: a layout
    // that holds, to add as a column.
    void addStack(std::size_t k, Length h, std::vector<long long>& pattern) {
        Length room = h;
        for (const Chunk* chunk : traceBack(stackChunks_, groupChunkEnd_[k], h, height_, stackTaken_)) {
            const std::size_t t = static_cast<std::size_t>(chunk->option);
            (*raw_)[t] += chunk->copies;
            const long long take = std::min<long long>(chunk->copies, counts_[t] - pattern[t]);
            pattern[t] += take;
            room -= take * (chunk->size / chunk->copies);
        }
        for (;;) {
            const Way* best = nullptr;
            for (std::size_t i = 0; i < groupStart_[k + 1]; ++i) {
                const Way& way = ways_[i];
                const std::size_t t = static_cast<std::size_t>(way.type);
                if (way.h > room || pattern[t] >= counts_[t] || (*worth_)[t] <= 0.0) continue;
                if (!best || (*worth_)[t] * static_cast<double>(best->h) >
                                 (*worth_)[static_cast<std::size_t>(best->type)] * static_cast<double>(way.h))
                    best = &way;
            }
            if (!best) return;
            const std::size_t t = static_cast<std::size_t>(best->type);
            const long long take = std::min<long long>(room / best->h, counts_[t] - pattern[t]);
            pattern[t] += take;
            room -= take * best->h;
        }
    }

    std::vector<Way> ways_;
    const std::vector<long long>& counts_;
    Length width_;
    Length height_;
    std::vector<std::size_t> groupStart_; // ways of the k-th width: [groupStart_[k], groupStart_[k + 1])
    std::vector<std::vector<double>> stack_;
    std::vector<Chunk> stackChunks_;
    std::vector<char> stackTaken_;
    std::vector<std::size_t> groupChunkEnd_;
    double cells_ = 0.0;
    const std::vector<double>* worth_ = nullptr;
    std::vector<long long>* raw_ = nullptr;
};

} // namespace

int linearBound(const Problem& problem, const std::vector<int>& items, const std::vector<BinPattern>& start,
                const LinearBoundLimits& limits, const std::function<bool()>& keepGoing) {
    if (items.empty() || problem.bins.empty()) return 0;
    const Bin& bin = problem.bins.front();
    // Part types with their counts, and every way each may lie.
    std::map<std::tuple<Length, Length, bool>, int> index;
    std::vector<int> typeOf(problem.items.size(), -1);
    std::vector<long long> counts;
    std::vector<Way> ways;
    for (int i : items) {
        const Item& it = problem.items[static_cast<std::size_t>(i)];
        const Length w = it.rotatable ? std::min(it.w, it.h) : it.w;
        const Length h = it.rotatable ? std::max(it.w, it.h) : it.h;
        const auto [found, fresh] =
            index.emplace(std::tuple(w, h, it.rotatable), static_cast<int>(counts.size()));
        typeOf[static_cast<std::size_t>(i)] = found->second;
        if (!fresh) {
            ++counts[static_cast<std::size_t>(found->second)];
            continue;
        }
        counts.push_back(1);
        const int type = found->second;
        bool fits = false;
        for (int r = 0; r < (it.rotatable && w != h ? 2 : 1); ++r) {
            const Length ww = r == 0 ? w : h;
            const Length hh = r == 0 ? h : w;
            if (ww > bin.w || hh > bin.h || ww <= 0 || hh <= 0) continue;
            ways.push_back(Way{ww, hh, type});
            fits = true;
        }
        if (!fits) return 0;
    }
    const std::size_t m = counts.size();
    if (static_cast<double>(items.size()) < limits.copiesPerType * static_cast<double>(m)) return 0;
    // A round prices a strip for about every height over the width, for
    // every stack width. Fine units (sheets in millimetres) are counted in
    // steps of q, parts rounded down and the bin too: what fits side by
    // side still does, so the price stays an upper bound, only a looser one.
    Length smallest = bin.w;
    std::vector<Length> widths;
    for (const Way& way : ways) {
        smallest = std::min({smallest, way.w, way.h});
        widths.push_back(way.w);
    }
    std::sort(widths.begin(), widths.end());
    const double stackWidths =
        static_cast<double>(std::unique(widths.begin(), widths.end()) - widths.begin());
    auto roundCells = [&](Length q) {
        return stackWidths * static_cast<double>(bin.w / q + 1) * static_cast<double>(bin.h / q + 1);
    };
    Length q = 1;
    while (roundCells(q) > limits.cellsPerRound && q < smallest)
        ++q;
    if (roundCells(q) > limits.cellsPerRound) return 0;
    std::vector<Way> steps = ways;
    for (Way& way : steps) {
        way.w /= q;
        way.h /= q;
    }
    Pricing pricing(steps, counts, bin.w / q, bin.h / q);

    // Per type: the copies a bin holds in rows and columns, and no more
    // than its count nor than fit by area.
    std::vector<long long> inRows(m, 0);
    std::vector<double> most(m);
    for (const Way& way : ways) {
        const std::size_t t = static_cast<std::size_t>(way.type);
        inRows[t] = std::max<long long>(inRows[t], (bin.w / way.w) * (bin.h / way.h));
        most[t] = static_cast<double>(std::min<long long>(counts[t], (bin.w * bin.h) / (way.w * way.h)));
    }
    RestrictedMaster master(counts);
    // A bin of one type each, as many as fit in rows and columns: a basis
    // to start from.
    for (std::size_t t = 0; t < m; ++t) {
        std::vector<double> column(m, 0.0);
        column[t] = static_cast<double>(std::min(inRows[t], counts[t]));
        master.add(column);
    }
    for (const BinPattern& pattern : start) {
        std::vector<double> column(m, 0.0);
        for (const Strip& s : pattern.strips)
            for (const Stack& st : s.stacks)
                for (const Placement& p : st.items) {
                    const int type = typeOf[static_cast<std::size_t>(p.item)];
                    if (type >= 0) column[static_cast<std::size_t>(type)] += 1.0;
                }
        master.add(column);
    }
    master.begin();

    const int enough = start.empty() ? 0 : static_cast<int>(start.size());
    // The pricing lets copies repeat beyond their count from stack to
    // stack; a charge per copy (a Lagrangian multiplier on the count, paid
    // back as charge times the most copies a bin can hold) keeps its price
    // an upper bound while pushing it towards layouts that exist.
    std::vector<double> charge(m, 0.0);
    std::vector<double> y;
    std::vector<double> value(m);
    std::vector<long long> raw;
    std::vector<long long> pattern;
    double total = 0.0;
    bool solved = false;
    int quiet = 0;
    int bound = 0;
    double lastRound = 0.0;
    constexpr int kQuietRounds = 12;
    // Duals jump from round to round; pricing between them and those of the
    // best bound so far (smoothing) finds columns that stay useful, in far
    // fewer rounds. A column worth nothing at the master's own duals makes
    // the next round price at those.
    constexpr double kSmoothing = 0.7;
    std::vector<double> centre;
    std::vector<double> at(m);
    double bestRatio = 0.0;
    bool smooth = true;
    while (pricing.cells() + lastRound <= limits.cells) {
        if (keepGoing && !keepGoing()) break;
        if (!solved) {
            if (!master.solve(20 * static_cast<int>(m) + 200, keepGoing)) break;
            y = master.duals();
            total = 0.0;
            for (std::size_t t = 0; t < m; ++t) {
                y[t] = std::max(0.0, y[t]);
                total += y[t] * static_cast<double>(counts[t]);
            }
            solved = true;
        }
        const bool smoothed = smooth && !centre.empty();
        double atTotal = 0.0;
        double paidBack = 0.0;
        for (std::size_t t = 0; t < m; ++t) {
            at[t] = smoothed ? kSmoothing * centre[t] + (1.0 - kSmoothing) * y[t] : y[t];
            atTotal += at[t] * static_cast<double>(counts[t]);
            charge[t] = std::min(charge[t], at[t]);
            value[t] = at[t] - charge[t];
            paidBack += charge[t] * most[t];
        }
        const double before = pricing.cells();
        const double price = pricing.price(value, at, raw, pattern) + paidBack;
        lastRound = pricing.cells() - before;
        if (price <= 0.0) break;
        // Every layout is worth at most the price, so no fewer bins than
        // this hold the parts; a hair off for rounding.
        if (atTotal / price > bestRatio) {
            bestRatio = atTotal / price;
            centre = at;
        }
        bound = std::max(bound, static_cast<int>(std::ceil(bestRatio * (1.0 - 1e-9) - 1e-7)));
        if ((!smoothed && price <= 1.0 + 1e-9) || (enough > 0 && bound >= enough)) break;
        if (bound >= static_cast<int>(std::ceil(total * (1.0 - 1e-9) - 1e-7))) break;
        std::vector<double> column(m, 0.0);
        double worth = 0.0;
        for (std::size_t t = 0; t < m; ++t) {
            column[t] = static_cast<double>(pattern[t]);
            worth += column[t] * y[t];
        }
        if (worth > 1.0 + 1e-9) {
            master.add(column);
            solved = false;
            quiet = 0;
            smooth = true;
        } else if (smoothed) {
            smooth = false;
        } else if (++quiet > kQuietRounds) {
            break;
        }
        // Charge the copies the price counted beyond what a bin holds,
        // relieve those it left under.
        for (std::size_t t = 0; t < m; ++t) {
            const double over = static_cast<double>(raw[t]) - most[t];
            if (over > 0.0)
                charge[t] += 0.5 * (at[t] - charge[t]) * std::min(1.0, over / static_cast<double>(raw[t]));
            else if (charge[t] > 0.0)
                charge[t] *= 0.7;
        }
    }
    return bound;
}

} // namespace engine
