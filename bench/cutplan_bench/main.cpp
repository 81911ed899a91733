// Times the cut tree of large layouts: Build, the tree dump through the dump
// writer, CutCount, SameLayout of two equal trees and a Clone of every node.
//
//   cutplan_bench [runs]

#include "Tcutmanager.h"
#include "Tsawprogramgeneratortest.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Kerf = 4;
constexpr int Trim = 10;

// Strips side by side, each cut into pieces one above the other, with waste
// at the bottom of every strip and on the right of the sheet; the cuts come
// as the engine gives them (a strip's closing cut before the cuts inside it).
TCutManager stripLayout(int strips, int piecesPerStrip) {
    const int stripWidth = 100, pieceHeight = 50;
    const int width = strips * (stripWidth + Kerf) + 200;
    const int height = piecesPerStrip * (pieceHeight + Kerf) + 120;
    TCutManager plan(width + 2 * Trim, height + 2 * Trim, Trim, Trim, Trim, Trim, Kerf);
    for (int s = 0; s < strips; ++s) {
        const int x = Trim + s * (stripWidth + Kerf);
        plan.AddCut(x + stripWidth, Trim, x + stripWidth, Trim + height, 1);
        for (int p = 0; p < piecesPerStrip; ++p) {
            const int y = Trim + p * (pieceHeight + Kerf);
            plan.AddCut(x, y + pieceHeight, x + stripWidth, y + pieceHeight, 2);
            plan.AddUseful("P" + std::to_string(s) + "_" + std::to_string(p), x, y, stripWidth, pieceHeight,
                           1, 0, 1, 0, "ABS 2", "", "ABS 1", "");
        }
    }
    return plan;
}

// Three stages: strips, rows in each strip, pieces in each row.
TCutManager threeStageLayout(int strips, int rows, int piecesPerRow) {
    const int pieceWidth = 60, rowHeight = 80;
    const int stripWidth = piecesPerRow * (pieceWidth + Kerf) + 30;
    const int width = strips * (stripWidth + Kerf) + 100;
    const int height = rows * (rowHeight + Kerf) + 100;
    TCutManager plan(width + 2 * Trim, height + 2 * Trim, Trim, Trim, Trim, Trim, Kerf);
    for (int s = 0; s < strips; ++s) {
        const int x = Trim + s * (stripWidth + Kerf);
        plan.AddCut(x + stripWidth, Trim, x + stripWidth, Trim + height, 1);
        for (int r = 0; r < rows; ++r) {
            const int y = Trim + r * (rowHeight + Kerf);
            plan.AddCut(x, y + rowHeight, x + stripWidth, y + rowHeight, 2);
            for (int p = 0; p < piecesPerRow; ++p) {
                const int px = x + p * (pieceWidth + Kerf);
                plan.AddCut(px + pieceWidth, y, px + pieceWidth, y + rowHeight, 3);
                plan.AddUseful("Q" + std::to_string(s) + "_" + std::to_string(r) + "_" + std::to_string(p),
                               px, y, pieceWidth, rowHeight, 0, 0, 0, 0, "", "", "", "");
            }
        }
    }
    return plan;
}

// The worst nesting: every cut lies inside the piece that the previous one
// closed, so the tree is as deep as there are cuts, each level leaving one
// waste piece behind.
TCutManager staircase(int cuts) {
    const int step = 5;
    const int size = cuts * (step + Kerf) + 100;
    TCutManager plan(size + 2 * Trim, size + 2 * Trim, Trim, Trim, Trim, Trim, Kerf);
    int right = size, bottom = size;
    for (int i = 0; i < cuts; ++i) {
        if (i % 2 == 0) {
            right -= step + Kerf;
            plan.AddCut(Trim + right, Trim, Trim + right, Trim + bottom, i);
        } else {
            bottom -= step + Kerf;
            plan.AddCut(Trim, Trim + bottom, Trim + right, Trim + bottom, i);
        }
    }
    plan.AddUseful("core", Trim, Trim, right, bottom, 0, 0, 0, 0, "", "", "", "");
    return plan;
}

int countNodes(const TCutPartPtr& node) {
    int n = 1;
    for (const TCutPartPtr& child : node->Children)
        n += countNodes(child);
    return n;
}

void cloneAll(const TCutPartPtr& node, std::vector<TCutPartPtr>& out) {
    out.push_back(TCutPart::Clone(node));
    for (const TCutPartPtr& child : node->Children)
        cloneAll(child, out);
}

struct Timing {
    double median;
    double best;
};

Timing time(int runs, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

void report(const char* name, int runs, const TCutManager& input) {
    TCutManager plan = input;
    const Timing build = time(runs, [&] { plan.Build(); });
    TCutManager other = input;
    other.Build();

    size_t dumpSize = 0;
    const Timing dump = time(runs, [&] {
        TSawProgramGeneratorTest writer;
        plan.GenerateProgram(writer);
        dumpSize = writer.GetProgramText().size();
    });
    int cuts = 0;
    const Timing count = time(runs, [&] { cuts = plan.CutCount(); });
    bool same = false;
    const Timing compare = time(runs, [&] { same = TCutPart::SameLayout(plan.Root, other.Root); });
    const Timing clone = time(runs, [&] {
        std::vector<TCutPartPtr> copies;
        cloneAll(plan.Root, copies);
    });

    int useful = 0;
    for (const TBoardInput& board : input.BoardInputs)
        useful += board.Kind == BoardKindUseful;
    std::printf("%-22s %5d boards %5zu cuts -> %5d nodes %5d tree cuts, dump %7zu bytes, same %d\n", name,
                useful, input.CutInputs.size(), countNodes(plan.Root), cuts, dumpSize, same);
    std::printf("  ms median/best: build %.3f/%.3f  dump %.3f/%.3f  count %.3f/%.3f  same %.3f/%.3f  "
                "clone-all %.3f/%.3f\n",
                build.median, build.best, dump.median, dump.best, count.median, count.best, compare.median,
                compare.best, clone.median, clone.best);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::printf("cut plan benchmark, %d runs each\n", runs);
    report("40 strips x 50", runs, stripLayout(40, 50));
    report("20 strips x 10 x 10", runs, threeStageLayout(20, 10, 10));
    report("staircase of 2000", runs, staircase(2000));
    return 0;
}
