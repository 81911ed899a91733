#pragma once

#include "Checker.h"
#include "InstanceBuilder.h"
#include "Solver.h"
#include "TestData.h"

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

// Solves under an iteration budget, the same on every machine, and fails
// the test when the checker objects or a part is left out.
inline engine::Solution solveInRounds(const engine::Instance& instance, long rounds, std::uint64_t seed = 0) {
    engine::Parameters parameters;
    parameters.timeLimitSeconds = 60.0;
    parameters.maxIterations = rounds;
    parameters.seed = seed;
    engine::Solution solution = engine::solve(instance, parameters);
    const std::vector<std::string> faults = engine::checkSolution(instance, solution);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? std::string() : faults.front());
    EXPECT_TRUE(solution.unplaced.empty());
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

// The 500 standard instances and their best known values: optional, large,
// kept outside the repository. A test that reads them skips when the folder
// is missing.
inline std::filesystem::path standardInstancesFolder() {
    return std::filesystem::path(SharedDataFolder().toStdString()) / "bench" / "classes";
}
#define SKIP_WITHOUT_STANDARD_INSTANCES(dir)                                                                 \
    if (!std::filesystem::exists(dir))                                                                       \
    GTEST_SKIP() << "the 500 standard instances are optional and not at " << (dir).string()                  \
                 << " (set TARNIK_SHARED_DIR to the folder that holds bench/classes)"

// A few small standard instances kept with the tests (tests/data/bench).
inline std::filesystem::path smallInstancesFolder() {
    return std::filesystem::path(TestDataPath(QStringLiteral("bench")).toStdString());
}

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
