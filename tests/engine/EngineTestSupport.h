#pragma once

#include "Checker.h"
#include "InstanceBuilder.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Solves with a short budget and fails the test when the checker objects.
inline engine::Solution solveChecked(const engine::Instance& instance, double seconds = 0.05,
                                     std::uint64_t seed = 0) {
    engine::Parameters parameters;
    parameters.timeLimitSeconds = seconds;
    parameters.seed = seed;
    engine::Solution solution = engine::solve(instance, parameters);
    const std::vector<std::string> faults = engine::checkSolution(instance, solution);
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
    return solution;
}

inline std::vector<engine::Rect> cutLines(const engine::SheetLayout& sheet) {
    std::vector<engine::Rect> lines;
    for (const engine::Cut& c : sheet.cuts)
        lines.push_back(c.line);
    return lines;
}

inline std::vector<engine::Rect> partRects(const engine::SheetLayout& sheet) {
    std::vector<engine::Rect> rects;
    for (const engine::PlacedPart& p : sheet.parts)
        rects.push_back(p.rect);
    return rects;
}

inline void PrintTo(const engine::Rect& r, std::ostream* os) {
    *os << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
}

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
    ::PrintTo(r, os);
}
} // namespace engine
