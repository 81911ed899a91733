// Runs the engine over the standard two-dimensional bin-packing classes and
// compares the bins it uses with the best known numbers. Every layout goes
// through the independent checker.
//
//   engine_bench [--instances DIR] [--mode 3NHO|3NHR] [--time-limit S] [--jobs J] [--copies K]
//                [--seed S]

#include "Checker.h"
#include "InstanceBuilder.h"
#include "Solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One instance of the classes run. main fills path and bestKnown from the list of best known
// results; runCase fills the rest from a single worker thread, and main reads it after the join.
// main builds it with a positional initialiser list, so a new or moved field has to be matched
// there.
struct Case {
    std::string path; // e.g. berkey1987/Class_01.2bp_20_1
    int bestKnown = 0;
    int bins = 0;
    // True only when the checker finds no fault and no part is left unplaced. It starts as false,
    // so an instance that could not be read counts as invalid.
    bool valid = false;
    double seconds = 0.0;
    double wallSeconds = 0.0; // the whole call of solve, as the caller waits for it
    double firstSeconds = 0.0;
    double bestSeconds = 0.0;
    int lowerBound = 0;
    long iterations = 0;
    std::uint64_t layout = 0; // a fingerprint of the layout, to tell two runs apart
    // The first reason why valid is false: unreadable files, the checker's first message, or else
    // the number of unplaced parts.
    std::string fault;
};

// Splits every line after the header at its commas; there is no quoting, and an empty last field
// is not returned. A file that cannot be opened gives no rows, which runCase and main test for.
std::vector<std::vector<std::string>> readCsv(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file on the line where the platform does
        // not translate it. It would stick to the last field and keep a blank line from counting
        // as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header) {
            header = false;
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string f;
        while (std::getline(s, f, ','))
            fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

// Gives the key for the totals per class: "berkey1987/Class_01.2bp_20_1" becomes "Class_01".
// Without a slash, npos + 1 wraps to 0 and the whole path is kept; without a dot, nothing is cut
// from the end.
std::string className(const std::string& path) {
    const std::string base = path.substr(path.find('/') + 1);
    return base.substr(0, base.find('.'));
}

// FNV-1a over where every part went: equal for equal layouts.
std::uint64_t fingerprint(const engine::Solution& solution) {
    std::uint64_t h = 1469598103934665603ULL;
    // Folds in a whole 64-bit value per step; the multiplication wraps, as unsigned arithmetic
    // does. The result depends on the order of the values, so the same sheets listed in another
    // order give another fingerprint.
    auto mix = [&](long long v) {
        h ^= static_cast<std::uint64_t>(v);
        h *= 1099511628211ULL;
    };
    for (const engine::SheetLayout& sheet : solution.sheets) {
        // The stock index goes in as well, so the same arrangement of parts on another stock piece
        // is told apart.
        mix(sheet.stock);
        for (const engine::PlacedPart& p : sheet.parts) {
            mix(p.part);
            mix(p.rect.x1);
            mix(p.rect.y1);
            mix(p.rect.x2);
            mix(p.rect.y2);
            mix(p.rotated ? 1 : 0);
        }
    }
    return h;
}

// copies: every item of the instance is wanted this many times, as in an
// order of many alike pieces.
void runCase(const fs::path& dir, bool rotation, double timeLimit, long iterations, int copies,
             std::uint64_t seed, Case& c) {
    const auto items = readCsv(dir / (c.path + "_items.csv"));
    const auto bins = readCsv(dir / (c.path + "_bins.csv"));
    // The case keeps 0 bins and valid == false, and main prints it as INVALID with this text.
    if (items.empty() || bins.empty()) {
        c.fault = "cannot read the instance";
        return;
    }
    engine::InstanceBuilder builder;
    builder.setLayout(engine::LayoutKind::StripsHorizontal, 3, true).setKerf(0);
    // Only the first row of the bins file is used: all the stock of an instance has this one size.
    const engine::Length w = std::stoll(bins[0][1]);
    const engine::Length h = std::stoll(bins[0][2]);
    // One sheet for each part, so the stock cannot run out as long as every part fits a sheet: 20
    // items with 3 copies get 60 sheets.
    for (std::size_t i = 0; i < items.size() * static_cast<std::size_t>(copies); ++i)
        builder.addStock(w, h, static_cast<int>(i));
    // The copies of an item are separate parts that share the id in the row's first column.
    for (const auto& row : items)
        for (int k = 0; k < copies; ++k)
            builder.addPart(std::stoll(row[1]), std::stoll(row[2]), rotation, std::stoi(row[0]));
    const engine::Instance instance = builder.build();
    engine::Parameters parameters;
    parameters.timeLimitSeconds = timeLimit;
    parameters.maxIterations = iterations;
    parameters.seed = seed;
    // The clock starts after the instance is built, so wallSeconds covers the call of solve alone.
    // It is kept beside totalSeconds, which the engine reports about itself.
    const auto called = std::chrono::steady_clock::now();
    const engine::Solution solution = engine::solve(instance, parameters);
    c.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - called).count();
    c.seconds = solution.totalSeconds;
    c.firstSeconds = solution.firstLayoutSeconds;
    c.bestSeconds = solution.bestLayoutSeconds;
    c.lowerBound = solution.lowerBound;
    c.iterations = solution.iterations;
    c.bins = static_cast<int>(solution.sheets.size());
    c.layout = fingerprint(solution);
    const std::vector<std::string> faults = engine::checkSolution(instance, solution);
    // Unplaced parts are tested besides the checker's verdict, because a layout that leaves parts
    // out would use fewer bins and look better than it is.
    c.valid = faults.empty() && solution.unplaced.empty();
    if (!faults.empty())
        c.fault = faults.front();
    else if (!solution.unplaced.empty())
        c.fault = std::to_string(solution.unplaced.size()) + " parts unplaced";
}

// Whole numbers from lo to hi, the same sequence on every machine, so that
// the generated orders stay what they are.
struct Draws {
    // The whole state of the sequence. Equal seeds give equal draws, so one draw more or less
    // shifts all the later ones.
    unsigned state;
    int operator()(int lo, int hi) {
        // Unsigned arithmetic wraps by definition, which keeps the sequence the same wherever
        // unsigned has 32 bits.
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped. For lo 1 and hi 4, a shifted state of 10 gives 1 + 10 % 4 = 3. hi must not be
        // below lo, as the divisor could then become 0.
        return lo + static_cast<int>((state >> 8) % static_cast<unsigned>(hi - lo + 1));
    }
};

// The first layout of a large workshop order: 500 parts on 2800 x 2070
// sheets with kerf 4, a third of them with fixed grain.
double firstLayoutOf500Parts() {
    engine::InstanceBuilder builder;
    builder.setKerf(4).setLayout(engine::LayoutKind::StripsHorizontal, 3, true);
    // The usable size of a sheet with its trims already off, and as many sheets as parts.
    for (int i = 0; i < 500; ++i)
        builder.addStock(2780, 2050, i);
    Draws next{12345u};
    // Parts 0, 3, 6 and so on may not be rotated; these are the third with fixed grain.
    for (int i = 0; i < 500; ++i)
        builder.addPart(next(100, 1200), next(100, 1200), i % 3 != 0, i);
    // Only the time of the first layout is read, so a single iteration is asked for.
    engine::Parameters parameters;
    parameters.maxIterations = 1;
    return engine::solve(builder.build(), parameters).firstLayoutSeconds;
}

// A fixed set of workshop orders: sheets 2800 x 2070 with trims of 10 on
// every side and kerf 4, 20 to 400 parts of 100 to 1200 mm, a third of them
// with fixed grain, one to three sheet sizes in limited quantities (offcuts
// first, as a workshop uses them).
constexpr engine::Length kWorkshopTrim = 10;
constexpr engine::Length kWorkshopKerf = 4;

// Writes a pair of files for each order, NAME_parts.csv and NAME_sheets.csv, which runWorkshop
// finds by these endings. All orders draw from one sequence, so a change to one order also changes
// those after it. The full sheets come last in every sheet file, because runWorkshop takes the
// last stock piece as the full size.
void generateWorkshop(const fs::path& dir) {
    fs::create_directories(dir);
    Draws next{2026u};
    // Writes rows until exactly total pieces are reached and returns their area, from which the
    // number of full sheets is derived.
    auto writeParts = [&](const std::string& name, int total) {
        std::ofstream parts(dir / (name + "_parts.csv"));
        parts << "ID,WIDTH,HEIGHT,QUANTITY,GRAIN\n";
        double area = 0.0;
        for (int id = 0, n = 0; n < total; ++id) {
            // The last row is cut down to what is still wanted: with 18 of 20 pieces written, a
            // draw of 4 becomes 2.
            const int q = std::min(total - n, next(1, 4));
            const int w = next(100, 1200), h = next(100, 1200);
            // One draw in three sets GRAIN to 1. The readers allow rotation only where this column
            // is "0".
            parts << id << "," << w << "," << h << "," << q << "," << (next(0, 2) == 0 ? 1 : 0) << "\n";
            n += q;
            area += double(w) * h * q;
        }
        return area;
    };
    // One and a half times the sheets that the bare area needs, rounded down, plus two. An area of
    // 20,000,000 mm² on 2780 x 2050 usable gives 5.26, so 5 + 2 = 7 sheets.
    auto fullSheets = [](double area) { return static_cast<int>(1.5 * area / (2780.0 * 2050.0)) + 2; };
    for (int c = 1; c <= 20; ++c) {
        char name[32];
        // The two digits make the order by name, which runWorkshop sorts by, the same as the order
        // by number.
        std::snprintf(name, sizeof name, "workshop_%02d", c);
        const double area = writeParts(name, 20 * c);
        std::ofstream sheets(dir / (std::string(name) + "_sheets.csv"));
        sheets << "ID,WIDTH,HEIGHT,QUANTITY\n";
        // The number of sizes includes the full sheet: 3 means the offcuts with ids 0 and 1 and
        // the full sheet with id 2. The table below has two offcuts, so more than 3 sizes would
        // read past its end.
        const int sizes = next(1, 3);
        const int offcuts[2][2] = {{2070, 1400}, {1800, 1250}};
        for (int s = 0; s + 1 < sizes; ++s)
            sheets << s << "," << offcuts[s][0] << "," << offcuts[s][1] << "," << next(1, 3) << "\n";
        sheets << sizes - 1 << ",2800,2070," << fullSheets(area) << "\n";
    }
    // Orders cut from a shelf of offcuts of many sizes beside the full sheets.
    for (int c = 21; c <= 24; ++c) {
        char name[32];
        std::snprintf(name, sizeof name, "workshop_%02d", c);
        // These four orders have 60, 120, 180 and 240 pieces.
        const double area = writeParts(name, 60 * (c - 20));
        std::ofstream sheets(dir / (std::string(name) + "_sheets.csv"));
        sheets << "ID,WIDTH,HEIGHT,QUANTITY\n";
        const int offcuts = next(4, 8);
        // Since C++17 a chain of << is evaluated from left to right, so width, height and quantity
        // are drawn in this order.
        for (int s = 0; s < offcuts; ++s)
            sheets << s << "," << next(600, 2070) << "," << next(400, 1400) << "," << next(1, 2) << "\n";
        sheets << offcuts << ",2800,2070," << fullSheets(area) << "\n";
    }
}

// Kitchen jobs as a workshop gets them: a few part sizes, each wanted many
// times (sides, bottoms, shelves, fronts of a row of alike cabinets), all cut
// from one board. Orders 1 to 24: 5 to 30 sizes of 60 to 1200 mm, 5 to 200
// copies of each, a third with fixed grain; odd orders on 2800 x 2070 sheets,
// even ones on 3050 x 1830, as many as any layout could need.
void generateKitchen(const fs::path& dir) {
    fs::create_directories(dir);
    // A seed of its own, so that changes to the workshop orders leave the kitchen orders as they
    // are.
    Draws next{1812u};
    for (int c = 1; c <= 24; ++c) {
        char name[32];
        std::snprintf(name, sizeof name, "kitchen_%02d", c);
        std::ofstream parts(dir / (std::string(name) + "_parts.csv"));
        parts << "ID,WIDTH,HEIGHT,QUANTITY,GRAIN\n";
        const int sizes = next(5, 30);
        // The size follows from the order's number and takes no draw from the sequence.
        const int sheetW = c % 2 ? 2800 : 3050, sheetH = c % 2 ? 2070 : 1830;
        int total = 0;
        for (int id = 0; id < sizes; ++id) {
            const int q = next(5, 200);
            parts << id << "," << next(60, 1200) << "," << next(60, 1200) << "," << q << ","
                  << (next(0, 2) == 0 ? 1 : 0) << "\n";
            total += q;
        }
        // One sheet for each piece is always enough, because the largest piece of 1200 x 1200 fits
        // the smaller sheet height of 1830 even after the trims. The endings are those of the
        // workshop files, so runWorkshop can run this folder too.
        std::ofstream sheets(dir / (std::string(name) + "_sheets.csv"));
        sheets << "ID,WIDTH,HEIGHT,QUANTITY\n0," << sheetW << "," << sheetH << "," << total << "\n";
    }
}

// Collects the orders of the folder, lets the worker threads solve them and prints only after all
// are joined, so the lines come in sorted order whichever thread finished first.
int runWorkshop(const fs::path& dir, double timeLimit, double stall, long iterations, int jobs,
                bool verbose) {
    std::vector<fs::path> cases;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string f = entry.path().filename().string();
        // "_parts.csv" has 10 characters. Asking for more than 10 keeps the subtraction from
        // wrapping and the order's name from being empty: "workshop_01_parts.csv" gives
        // "workshop_01".
        if (f.size() > 10 && f.substr(f.size() - 10) == "_parts.csv")
            cases.push_back(dir / f.substr(0, f.size() - 10));
    }
    // A directory iterator promises no order.
    std::sort(cases.begin(), cases.end());
    // Each worker writes only the element of the order it took, and the elements are read after
    // the join, so no lock is needed.
    struct Result {
        int parts = 0, sheets = 0, fullSheets = 0, unplaced = 0, bound = 0;
        double partArea = 0, sheetArea = 0, first = 0, best = 0, total = 0, gap = 0;
        long iterations = 0;
        std::uint64_t layout = 0;
        bool valid = false;
    };
    std::vector<Result> results(cases.size());
    // The index of the next order to take; the atomic increment hands each index to one thread
    // only.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&] {
            for (std::size_t i; (i = next++) < cases.size();) {
                engine::InstanceBuilder builder;
                builder.setKerf(kWorkshopKerf).setLayout(engine::LayoutKind::StripsVertical, 3, true);
                // A row with a quantity becomes that many single stock pieces. The trims come off
                // on both sides, so 2800 x 2070 goes to the engine as 2780 x 2050.
                for (const auto& row : readCsv(cases[i].string() + "_sheets.csv"))
                    for (int q = 0; q < std::stoi(row[3]); ++q)
                        builder.addStock(std::stoll(row[1]) - 2 * kWorkshopTrim,
                                         std::stoll(row[2]) - 2 * kWorkshopTrim, std::stoi(row[0]));
                for (const auto& row : readCsv(cases[i].string() + "_parts.csv"))
                    for (int q = 0; q < std::stoi(row[3]); ++q)
                        builder.addPart(std::stoll(row[1]), std::stoll(row[2]), row[4] == "0",
                                        std::stoi(row[0]));
                const engine::Instance instance = builder.build();
                // As the program runs it: the budget of a run and the stop
                // when the layout no longer improves.
                engine::Parameters parameters;
                parameters.timeLimitSeconds = timeLimit;
                parameters.stallSeconds = stall;
                parameters.maxIterations = iterations;
                // How long the window would wait for a word from the engine.
                auto last = std::chrono::steady_clock::now();
                // The longest time between two progress calls. gap and last have no lock, so the
                // calls of onProgress within one solve must not overlap.
                double gap = 0.0;
                parameters.onProgress = [&] {
                    const auto now = std::chrono::steady_clock::now();
                    gap = std::max(gap, std::chrono::duration<double>(now - last).count());
                    last = now;
                };
                const engine::Solution solution = engine::solve(instance, parameters);
                // The stretch from the last progress call to the return counts too; without it an
                // engine that never reported would show a gap of 0.
                gap = std::max(
                    gap, std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count());
                Result& r = results[i];
                r.gap = gap;
                r.parts = static_cast<int>(instance.parts.size());
                r.sheets = static_cast<int>(solution.sheets.size());
                r.bound = solution.lowerBound;
                r.unplaced = static_cast<int>(solution.unplaced.size());
                for (const engine::SheetLayout& sheet : solution.sheets) {
                    const engine::StockPiece& s = instance.stock[sheet.stock];
                    // A sheet counts as full when its size equals that of the last stock piece,
                    // which the generated files make the full sheet. The comparison adds 1 or 0.
                    r.fullSheets +=
                        s.width == instance.stock.back().width && s.height == instance.stock.back().height;
                    // Only sheets in use are summed, at their usable size, so the waste includes
                    // the kerf but neither the trims nor untouched stock.
                    r.sheetArea += double(s.width) * double(s.height);
                    for (const engine::PlacedPart& p : sheet.parts)
                        r.partArea += double(p.rect.width()) * double(p.rect.height());
                }
                r.first = solution.firstLayoutSeconds;
                r.best = solution.bestLayoutSeconds;
                r.total = solution.totalSeconds;
                r.iterations = solution.iterations;
                r.layout = fingerprint(solution);
                // Only the checker's faults make an order INVALID here; parts left out for want of
                // stock have their own column.
                r.valid = engine::checkSolution(instance, solution).empty();
            }
        });
    for (std::thread& t : threads)
        t.join();
    int sheets = 0, invalid = 0, bound = 0;
    double partArea = 0, sheetArea = 0, worstFirst = 0, worstGap = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Result& r = results[i];
        // The lower limit of 1.0 avoids dividing 0 by 0 when no sheet was used; the waste then
        // prints as 100%.
        std::printf("%-12s %4d parts: %3d sheets (%3d full), bound %3d, waste %5.2f%%, unplaced %d, first "
                    "layout %.4f s, final %.3f s"
                    " (run %.2f s)%s\n",
                    cases[i].filename().string().c_str(), r.parts, r.sheets, r.fullSheets, r.bound,
                    100.0 * (1.0 - r.partArea / std::max(r.sheetArea, 1.0)), r.unplaced, r.first, r.best,
                    r.total, r.valid ? "" : " INVALID");
        if (verbose)
            std::printf("%-12s iterations %6ld  layout %016llx\n", cases[i].filename().string().c_str(),
                        r.iterations, static_cast<unsigned long long>(r.layout));
        sheets += r.sheets;
        bound += r.bound;
        partArea += r.partArea;
        sheetArea += r.sheetArea;
        invalid += r.valid ? 0 : 1;
        worstFirst = std::max(worstFirst, r.first);
        worstGap = std::max(worstGap, r.gap);
    }
    // The total waste is taken over the summed areas, so large orders weigh more than in a mean of
    // the percentages. 105 sheets against a bound of 100 print as +5.00%.
    std::printf("workshop: %d sheets, bound %d (+%.2f%%), waste %.2f%%, slowest first layout %.4f s, longest "
                "progress gap %.3f s, invalid %d\n",
                sheets, bound, 100.0 * (sheets - bound) / std::max(bound, 1),
                100.0 * (1.0 - partArea / std::max(sheetArea, 1.0)), worstFirst, worstGap, invalid);
    return 0;
}

} // namespace

// Reads all options first and then does one job: generating the workshop orders goes before the
// kitchen orders, then running a workshop folder, and otherwise the standard classes are run.
int main(int argc, char** argv) {
    // The standard classes beside the source tree, wherever the bench starts.
    fs::path dir = fs::path(TARNIK_SOURCE_DIR) / ".." / "shared" / "bench" / "classes";
    // 3NHR lets the parts rotate, 3NHO does not; each has its own list of best known results.
    std::string mode = "3NHO";
    double timeLimit = 1.0;
    int jobs = 1;
    std::string filter;
    bool verbose = false;
    long iterations = 0;
    int copies = 1;
    std::uint64_t seed = 0;
    fs::path workshop;
    fs::path generate;
    fs::path generateKitchenDir;
    double stall = 1.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option. At the end of the line it ends the program with code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "missing value after " << a << "\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--instances")
            dir = value();
        else if (a == "--mode")
            mode = value();
        else if (a == "--time-limit")
            timeLimit = std::stod(value());
        else if (a == "--filter")
            filter = value();
        else if (a == "--iterations")
            iterations = std::stol(value());
        else if (a == "--seed")
            seed = std::stoull(value());
        else if (a == "--copies")
            copies = std::max(1, std::stoi(value()));
        else if (a == "--workshop")
            workshop = value();
        else if (a == "--generate-workshop")
            generate = value();
        else if (a == "--generate-kitchen")
            generateKitchenDir = value();
        else if (a == "--stall")
            stall = std::stod(value());
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--jobs")
            jobs = std::max(1, std::stoi(value()));
        else {
            std::cerr
                << "usage: engine_bench [--instances DIR] [--mode 3NHO|3NHR] [--time-limit S] [--jobs J]"
                   " [--filter TEXT] [--iterations N] [--copies K] [--seed S] [--verbose]\n"
                   "       engine_bench --generate-workshop DIR | --generate-kitchen DIR\n"
                   "       engine_bench --workshop DIR [--time-limit S] [--stall S] [--jobs J] [--iterations "
                   "N] "
                   "[--verbose]\n";
            return 2;
        }
    }
    if (!generate.empty()) {
        generateWorkshop(generate);
        return 0;
    }
    if (!generateKitchenDir.empty()) {
        generateKitchen(generateKitchenDir);
        return 0;
    }
    if (!workshop.empty()) return runWorkshop(workshop, timeLimit, stall, iterations, jobs, verbose);
    if (mode != "3NHO" && mode != "3NHR") {
        std::cerr << "unknown mode " << mode << "\n";
        return 2;
    }
    const fs::path bestFile =
        dir / (mode == "3NHO" ? "data_bin_packing_3nho.csv" : "data_bin_packing_3nhr.csv");
    std::vector<Case> cases;
    // The filter is any part of the path, so "Class_01" picks that class. The bins of the best
    // known result are multiplied by copies to match the enlarged instance.
    for (const auto& row : readCsv(bestFile))
        if (row.size() >= 2 && row[0].find(filter) != std::string::npos)
            cases.push_back(
                Case{row[0], copies * std::stoi(row[1]), 0, false, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, {}});
    // Everything below can count on at least one case; the median would otherwise read from an
    // empty vector.
    if (cases.empty()) {
        std::cerr << "no instances in " << bestFile << "\n";
        return 1;
    }
    // cases has its final size before the threads start, so the reference each runCase gets stays
    // valid. With more jobs than cases, the surplus threads draw an index past the end and stop.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&] {
            for (std::size_t i; (i = next++) < cases.size();)
                runCase(dir, mode == "3NHR", timeLimit, iterations, copies, seed, cases[i]);
        });
    for (std::thread& t : threads)
        t.join();

    // The counts are summed over the cases, while wall and first keep the largest value.
    struct Sum {
        int bins = 0, best = 0, bound = 0, invalid = 0, count = 0;
        double wall = 0.0;  // the largest
        double first = 0.0; // the slowest first layout
    };
    std::map<std::string, Sum> perClass;
    Sum total;
    std::vector<double> times;
    double worstFirst = 0.0;
    for (const Case& c : cases) {
        Sum& s = perClass[className(c.path)];
        // Every case goes into its class and into the total in one pass. A map never moves its
        // elements, so the pointer to s stays good.
        for (Sum* t : {&s, &total}) {
            t->bins += c.bins;
            t->best += c.bestKnown;
            t->bound += c.lowerBound;
            t->first = std::max(t->first, c.firstSeconds);
            t->invalid += c.valid ? 0 : 1;
            t->count += 1;
            t->wall = std::max(t->wall, c.wallSeconds);
        }
        // The median is taken over the engine's own time, while the largest wall time comes from
        // the clock around the call.
        times.push_back(c.seconds);
        worstFirst = std::max(worstFirst, c.firstSeconds);
        if (verbose)
            std::printf(
                "%-36s %3d best %3d bound %3d  %+d  iterations %6ld  best at %.3f s  layout %016llx\n",
                c.path.c_str(), c.bins, c.bestKnown, c.lowerBound, c.bins - c.bestKnown, c.iterations,
                c.bestSeconds, static_cast<unsigned long long>(c.layout));
        // Printed without --verbose too, so that a bad layout does not hide in the totals.
        if (!c.valid) std::printf("INVALID %s: %s\n", c.path.c_str(), c.fault.c_str());
    }
    // With copies, the best known layout taken that many times is the reference.
    const std::string known = copies > 1 ? "best known x" + std::to_string(copies) : "best known";
    for (const auto& [name, s] : perClass)
        std::printf("%-10s %3d instances: %5d bins, %s %5d, %+d, bound %5d, invalid %d, largest wall %.3f s, "
                    "slowest first layout %.4f s\n",
                    name.c_str(), s.count, s.bins, known.c_str(), s.best, s.bins - s.best, s.bound, s.invalid,
                    s.wall, s.first);
    std::sort(times.begin(), times.end());
    // With an even number of cases this is the upper of the two middle values: the third of four.
    const double median = times[times.size() / 2];
    // The 500 parts are timed only now, when the worker threads are joined and no longer compete
    // for the processor.
    std::printf("slowest first layout %.4f s; first layout of 500 workshop parts %.4f s\n", worstFirst,
                firstLayoutOf500Parts());
    // 103 bins against 100 best known print as a gap of 3.00%. The bound is measured the same way,
    // with at least 1 as the divisor.
    std::printf("total %d bins, %s %d, gap %.2f%%, bound %d (+%.2f%%), invalid %d, median %.2f s, largest "
                "wall %.3f s\n",
                total.bins, known.c_str(), total.best, 100.0 * (total.bins - total.best) / total.best,
                total.bound, 100.0 * (total.bins - total.bound) / std::max(total.bound, 1), total.invalid,
                median, total.wall);
    return 0;
}
