// The strip generator keeps its buffers, drafts and sorted lists from one
// bin to the next to go faster; what it lays out must not depend on what it
// laid out before.

#include "StripGeneration.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A few sizes wanted several times (alike parts), some of them free to turn,
// on two sizes of bin.
Problem randomProblem(std::mt19937& rng) {
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Problem problem;
    problem.stages = uniform(0, 4) == 0 ? 2 : 3;
    problem.trimCut = uniform(0, 4) != 0;
    for (int b = 0; b < 4; ++b)
        problem.bins.push_back(b < 2 ? Bin{100, 100, b} : Bin{140, 90, b});
    const int sizes = uniform(3, 12);
    for (int s = 0; s < sizes; ++s) {
        const Item item{uniform(8, 70), uniform(8, 70), uniform(0, 1) == 1, s};
        for (int copies = uniform(1, 4); copies > 0; --copies)
            problem.items.push_back(item);
    }
    return problem;
}

// Everything of a bin's layout that its cuts are made from.
std::string describe(const BinPattern& pattern) {
    std::ostringstream out;
    out << "bin " << pattern.bin << " area " << pattern.usedArea << " height " << pattern.usedHeight;
    for (const Strip& strip : pattern.strips) {
        out << "\n strip " << strip.height << ":";
        for (const Stack& stack : strip.stacks) {
            out << " [" << stack.width;
            for (const Placement& p : stack.items)
                out << " " << p.item << (p.rotated ? "r" : "") << " " << p.w << "x" << p.h;
            out << "]";
        }
    }
    return out.str();
}

FillOptions randomOptions(std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    FillOptions options;
    options.leaderCandidates = 1 + static_cast<int>(unit(rng) * 6.0);
    options.bestFitStacks = unit(rng) < 0.5;
    options.openers = drawOpenerRule(unit(rng));
    options.lookahead = unit(rng) < 0.7;
    return options;
}

} // namespace

// One generator filling bin after bin, with orders that come back and parts
// that come back (as the bin elimination lays a few bins out again and
// again), lays every bin out as a new generator does.
TEST(StripGenerator, BinsDoNotDependOnEarlierFills) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Problem problem = randomProblem(rng);
        const std::size_t n = problem.items.size();
        std::vector<double> value(n);
        for (std::size_t i = 0; i < n; ++i)
            value[i] = static_cast<double>(problem.items[i].area()) * (1.0 + 0.1 * problem.items[i].part);
        StripGenerator used(problem);
        std::vector<BinPattern> buffers;
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        for (int move = 0; move < 30; ++move) {
            if (std::uniform_int_distribution<int>(0, 3)(rng) == 0)
                std::shuffle(order.begin(), order.end(), rng);
            std::vector<char> available(n);
            for (char& a : available)
                a = std::uniform_int_distribution<int>(0, 3)(rng) != 0;
            const FillOptions options = randomOptions(rng);
            std::vector<char> freshAvailable = available;
            StripGenerator fresh(problem);
            const std::size_t bins = std::uniform_int_distribution<std::size_t>(1, 3)(rng);
            buffers.resize(std::max(buffers.size(), bins));
            for (std::size_t b = 0; b < bins; ++b) {
                const int bin = static_cast<int>(move % 5 == 4 ? 2 + b % 2 : b % 2);
                used.fillBin(buffers[b], bin, order, available, value, options);
                const BinPattern expected = fresh.fillBin(bin, order, freshAvailable, value, options);
                EXPECT_EQ(describe(buffers[b]), describe(expected)) << "bin " << b << " of move " << move;
                EXPECT_EQ(available, freshAvailable);
            }
        }
    }
}

// Filling a bin only up to a height (the room some strips leave) lays it out
// as a bin that high would be laid out.
TEST(StripGenerator, AHeightLaysOutAsABinThatHigh) {
    std::mt19937 rng(23);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Problem problem = randomProblem(rng);
        const Length height = std::uniform_int_distribution<Length>(0, 90)(rng);
        Problem lower = problem;
        for (Bin& bin : lower.bins)
            bin.h = height;
        const std::size_t n = problem.items.size();
        std::vector<double> value(n);
        for (std::size_t i = 0; i < n; ++i)
            value[i] = static_cast<double>(problem.items[i].area());
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        const FillOptions options = randomOptions(rng);
        StripGenerator generator(problem);
        StripGenerator lowerGenerator(lower);
        std::vector<char> available(n, 1);
        std::vector<char> lowerAvailable(n, 1);
        for (int bin = 0; bin < 4; ++bin) {
            BinPattern pattern;
            generator.fillBin(pattern, bin, order, available, value, options, {}, height);
            const BinPattern expected = lowerGenerator.fillBin(bin, order, lowerAvailable, value, options);
            EXPECT_EQ(describe(pattern), describe(expected)) << "bin " << bin;
            EXPECT_EQ(available, lowerAvailable);
        }
    }
}
