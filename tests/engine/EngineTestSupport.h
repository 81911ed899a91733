#pragma once

#include "Checker.h"
#include "InstanceBuilder.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// One size of an order with its copies.
struct PartType {
    engine::Length width = 0;
    engine::Length height = 0;
    bool rotation = false;
    int copies = 0;
};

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

// The rows of a benchmark table after its header line, split at commas.
inline std::vector<std::vector<std::string>> readBenchCsv(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> row;
        std::stringstream s(line);
        std::string f;
        while (std::getline(s, f, ','))
            row.push_back(f);
        if (row.size() >= 2 && !row[0].empty()) rows.push_back(row);
    }
    return rows;
}
