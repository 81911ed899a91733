// A handful of the standard benchmark instances through the checker.

#include "EngineTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

std::vector<std::vector<long>> readRows(const std::filesystem::path& file) {
    std::vector<std::vector<long>> rows;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::vector<long> row;
        std::stringstream s(line);
        std::string f;
        while (std::getline(s, f, ','))
            row.push_back(std::stol(f));
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(BenchmarkInstances, SmallInstancesAreLaidOutValidly) {
    const std::filesystem::path dir = smallInstancesFolder();
    const char* names[] = {"berkey1987/Class_01.2bp_20_1", "berkey1987/Class_04.2bp_40_3",
                           "martello1998/Class_07.2bp_20_2", "martello1998/Class_09.2bp_60_5"};
    for (const char* name : names) {
        const auto items = readRows(dir / (std::string(name) + "_items.csv"));
        const auto bins = readRows(dir / (std::string(name) + "_bins.csv"));
        ASSERT_FALSE(items.empty()) << name;
        ASSERT_FALSE(bins.empty()) << name;
        for (bool rotation : {false, true}) {
            InstanceBuilder builder;
            for (std::size_t i = 0; i < items.size(); ++i)
                builder.addStock(bins[0][1], bins[0][2], static_cast<int>(i));
            for (const auto& row : items)
                builder.addPart(row[1], row[2], rotation, static_cast<int>(row[0]));
            SCOPED_TRACE(name);
            const Solution solution = solveChecked(builder.build(), 0.02);
            EXPECT_TRUE(solution.unplaced.empty());
            EXPECT_GE(static_cast<int>(solution.sheets.size()), solution.lowerBound);
        }
    }
}

// Small instances where the value-corrected construction alone stays a bin
// above the best known layout; the bin elimination finds the best known one
// within a fixed number of steps (independent of the machine's speed).
TEST(BenchmarkInstances, BinEliminationReachesTheBestKnownOnSmallInstances) {
    const std::filesystem::path dir = smallInstancesFolder();
    const struct {
        const char* name;
        std::size_t bestKnown;
    } cases[] = {{"martello1998/Class_07.2bp_20_10", 4},
                 {"berkey1987/Class_05.2bp_20_8", 5},
                 {"martello1998/Class_08.2bp_20_8", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto items = readRows(dir / (std::string(c.name) + "_items.csv"));
        const auto bins = readRows(dir / (std::string(c.name) + "_bins.csv"));
        ASSERT_FALSE(items.empty());
        InstanceBuilder builder;
        for (std::size_t i = 0; i < items.size(); ++i)
            builder.addStock(bins[0][1], bins[0][2], static_cast<int>(i));
        for (const auto& row : items)
            builder.addPart(row[1], row[2], false, static_cast<int>(row[0]));
        EXPECT_EQ(solveInRounds(builder.build(), 100).sheets.size(), c.bestKnown);
    }
}
