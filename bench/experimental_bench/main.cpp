// The program's own experimental layout generator against the engine on the
// workshop orders of engine_bench: sheets used and time per order.
//
//     experimental_bench [--workshop DIR] [--time-limit S]
//
// The experimental generator knows no kerf and no trims' effect beyond the
// usable size, so its sheet counts are a lower estimate of what it would cut.

#include "InstanceBuilder.h"
#include "Solver.h"
#include "Unit15.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both generators get the sheets with this taken off each side, so they work on the same usable
// area.
constexpr int kTrim = 10;
constexpr int kKerf = 4;

// Drops the header and every row with fewer than four cells, blank lines among them, so the
// callers can read row[0] to row[3] without a test.
std::vector<std::vector<std::string>> readCsv(const fs::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, ',');)
            cells.push_back(cell);
        if (cells.size() >= 4) rows.push_back(cells);
    }
    return rows;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// What one generator made of one order, and also the running totals. runEngine fills it by
// position, so the order of the fields matters.
struct Outcome {
    int sheets = 0;
    long unplaced = 0;
    double time = 0;
};

// The generator takes its input from global variables and leaves its layouts in one. They are all
// emptied first, as the layouts and stock of the previous order would otherwise count for this
// one.
Outcome runExperimental(const fs::path& order) {
    stockCounts.clear();
    layouts.clear();
    usedStock.clear();
    demands = Demands();
    for (const auto& row : readCsv(order.string() + "_parts.csv")) {
        Demands::Dem item;
        item.w = std::stof(row[1]);
        item.h = std::stof(row[2]);
        item.count = std::stoi(row[3]);
        // Grained parts lie only as given on a sheet whose grain runs along y.
        item.allowed[1] = row[4] == "0";
        demands.items.push_back(item);
    }
    for (const auto& row : readCsv(order.string() + "_sheets.csv")) {
        Stock stock;
        stock.w = std::stof(row[1]) - 2 * kTrim;
        stock.h = std::stof(row[2]) - 2 * kTrim;
        stock.orientation = 0;
        // Added and not assigned, so that rows falling on the same key sum their quantities.
        stockCounts[stock] += std::stoi(row[3]);
    }
    // The clock runs for the optimisation alone, without reading the files.
    const auto start = std::chrono::steady_clock::now();
    OptimiseAllStock();
    Outcome outcome;
    outcome.time = seconds(start);
    outcome.sheets = int(layouts.size());
    // The parts left are the demand minus the pieces found in the layouts: 100 wanted and 97
    // collected give -97 + 100 = 3. The copy is taken before CollectPieces is handed demands.
    Demands left = demands;
    for (const sptr<Layout>& layout : layouts) {
        // A new vector for each layout, so its size counts the pieces of this layout only.
        std::vector<Slat> pieces;
        layout->CollectPieces(pieces, 0, 0, demands);
        outcome.unplaced -= long(pieces.size());
    }
    outcome.unplaced += long(left.TotalCount());
    return outcome;
}

// Turns each quantity into single sheets and parts, with the trims off the sheets and rotation
// only for parts whose grain column is "0". Nothing is kept between orders.
Outcome runEngine(const fs::path& order, double timeLimit) {
    engine::InstanceBuilder builder;
    builder.setKerf(kKerf).setLayout(engine::LayoutKind::StripsVertical, 3, true);
    for (const auto& row : readCsv(order.string() + "_sheets.csv"))
        for (int q = 0; q < std::stoi(row[3]); ++q)
            builder.addStock(std::stoll(row[1]) - 2 * kTrim, std::stoll(row[2]) - 2 * kTrim,
                             std::stoi(row[0]));
    for (const auto& row : readCsv(order.string() + "_parts.csv"))
        for (int q = 0; q < std::stoi(row[3]); ++q)
            builder.addPart(std::stoll(row[1]), std::stoll(row[2]), row[4] == "0", std::stoi(row[0]));
    engine::Parameters parameters;
    parameters.timeLimitSeconds = timeLimit;
    parameters.stallSeconds = 1.0;
    // The time includes building the instance, which happens in the call below.
    const auto start = std::chrono::steady_clock::now();
    const engine::Solution solution = engine::solve(builder.build(), parameters);
    return {int(solution.sheets.size()), long(solution.unplaced.size()), seconds(start)};
}

} // namespace

int main(int argc, char** argv) {
    fs::path dir = fs::path(TARNIK_SOURCE_DIR) / "bench" / "engine_bench" / "workshop";
    double timeLimit = 1.0;
    // Options are read in pairs of name and value. An unknown pair is skipped, and so is a last
    // option without a value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--workshop")
            dir = argv[i + 1];
        else if (a == "--time-limit")
            timeLimit = std::stod(argv[i + 1]);
    }
    std::vector<fs::path> orders;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string f = entry.path().filename().string();
        // The ending has 10 characters; what stands before it is the order's name, to which both
        // run functions add their file endings.
        if (f.size() > 10 && f.substr(f.size() - 10) == "_parts.csv")
            orders.push_back(dir / f.substr(0, f.size() - 10));
    }
    std::sort(orders.begin(), orders.end());
    Outcome totalExperimental, totalEngine;
    std::printf("%-12s  %-28s  %s\n", "order", "experimental (sheets, left, s)", "engine (sheets, left, s)");
    // The two generators run one after the other on the same thread, so neither takes processor
    // time from the other while it is timed.
    for (const fs::path& order : orders) {
        const Outcome x = runExperimental(order);
        const Outcome e = runEngine(order, timeLimit);
        std::printf("%-12s  %3d sheets, %3ld left, %6.2f s  %3d sheets, %3ld left, %5.2f s\n",
                    order.filename().string().c_str(), x.sheets, x.unplaced, x.time, e.sheets, e.unplaced,
                    e.time);
        // Sheet totals compare fairly only beside the parts left: a generator that leaves parts
        // out also uses fewer sheets.
        totalExperimental.sheets += x.sheets;
        totalExperimental.unplaced += x.unplaced;
        totalExperimental.time += x.time;
        totalEngine.sheets += e.sheets;
        totalEngine.unplaced += e.unplaced;
        totalEngine.time += e.time;
    }
    std::printf("total: experimental %d sheets, %ld parts left, %.2f s; engine %d sheets, %ld left, %.2f s\n",
                totalExperimental.sheets, totalExperimental.unplaced, totalExperimental.time,
                totalEngine.sheets, totalEngine.unplaced, totalEngine.time);
    return 0;
}
