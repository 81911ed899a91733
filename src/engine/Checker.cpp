/*
 * Checks a finished solution against its instance and returns a text for each fault found.
 * checkSolution walks the sheets, testing indices, sizes, rotation, spacing, waste and cut length,
 * and counts placements across sheets so that repeated and missing parts show. Where a sheet's
 * part indices are in range, TreeCheck then divides the sheet along the listed cuts, handing the
 * other cuts and the boards down to the piece they start in, until a piece without cuts must equal
 * one board. Both append to the same fault list, and most faults do not stop the check.
 */
#include "Checker.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

std::string show(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
    return s.str();
}

// Shared edges count as inside, and a line of zero thickness is accepted too, so this serves cuts
// as well as boards.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

// Rebuilds one sheet's cut tree from the listed cuts the way the program's
// cut-plan construction reads them, and checks every step.
class TreeCheck {
public:
    TreeCheck(const Instance& instance, const SheetLayout& sheet, std::vector<std::string>& faults,
              const std::string& where)
        : instance_(instance), sheet_(sheet), faults_(faults), where_(where) {
        // Parts go in before wastes, and the order matters: node sizes a piece without a closing
        // cut by its first board, which is a part whenever the piece holds one.
        for (const PlacedPart& p : sheet.parts)
            boards_.push_back({p.rect, true});
        for (const Rect& w : sheet.wastes)
            boards_.push_back({w, false});
    }

    void run(const Rect& usable) {
        // Cuts and boards travel down the tree as indices, so every split keeps the listed order
        // that node relies on.
        std::vector<int> cuts(sheet_.cuts.size());
        std::vector<int> boards(boards_.size());
        for (std::size_t i = 0; i < cuts.size(); ++i)
            cuts[i] = static_cast<int>(i);
        for (std::size_t i = 0; i < boards.size(); ++i)
            boards[i] = static_cast<int>(i);
        // Stays 0 only without cuts; node then goes straight to leaf and does not read it.
        int rootDirection = 0;
        if (!cuts.empty()) rootDirection = isVertical(sheet_.cuts[0].line) ? 1 : 2;
        // In a strip layout a root cut the other way than the first stage
        // means the whole sheet is one strip: those cuts are second-stage.
        stageOffset_ = 0;
        // With 3 stages and a vertical root cut, level 1 counts as stage 2, so level 3 is already
        // the trimming stage 4.
        if (instance_.kind == LayoutKind::StripsHorizontal && rootDirection == 1) stageOffset_ = 1;
        if (instance_.kind == LayoutKind::StripsVertical && rootDirection == 2) stageOffset_ = 1;
        node(usable, cuts, boards, 1, rootDirection);
    }

private:
    struct Board {
        Rect rect;
        bool part;
    };

    static bool isVertical(const Rect& line) { return line.x1 == line.x2; }

    void fault(const std::string& text) { faults_.push_back(where_ + ": " + text); }

    void leaf(const Rect& r, const std::vector<int>& boards) {
        // A cut near the far edge leaves nothing behind its kerf: in a piece from 0 to 100 with
        // kerf 4, a cut at 98 makes the rest start at 102, width -2. That is valid as long as no
        // board is listed there.
        if (r.width() <= 0 || r.height() <= 0) {
            if (!boards.empty())
                fault("board " + show(boards_[boards[0]].rect) + " lies in the kerf of a cut");
            return;
        }
        // No board means uncovered area, several mean a missing cut. With the equality test below,
        // this proves the tiling without summing areas.
        if (boards.size() != 1) {
            fault("piece " + show(r) + " holds " + std::to_string(boards.size()) + " boards instead of one");
            return;
        }
        if (!(boards_[boards[0]].rect == r))
            fault("board " + show(boards_[boards[0]].rect) + " does not fill its piece " + show(r));
    }

    // dir 1: pieces follow each other along x (vertical cuts); 2: along y.
    void node(const Rect& r, const std::vector<int>& cuts, const std::vector<int>& boards, int level,
              int dir) {
        if (cuts.empty()) {
            leaf(r, boards);
            return;
        }
        const int stage = level + stageOffset_;
        if (instance_.kind != LayoutKind::Mixed) {
            // With 3 stages, a cut at stage 4 passes only if trimCut is set, and stage 5 is always
            // a fault.
            if (stage > instance_.stages + 1 || (stage == instance_.stages + 1 && !instance_.trimCut)) {
                fault("cut " + show(sheet_.cuts[cuts[0]].line) + " is at stage " + std::to_string(stage));
                return;
            }
            // The list also holds the cuts of deeper levels, so allowing one cut here rules out
            // any level below it.
            if (stage == instance_.stages + 1 && cuts.size() != 1) {
                fault("piece " + show(r) + " is trimmed by more than one cut");
                return;
            }
        }
        const Length kerf = instance_.kerf;
        std::vector<int> rest = cuts;
        std::vector<int> restBoards = boards;
        Length pos = dir == 1 ? r.x1 : r.y1;
        const Length end = dir == 1 ? r.x2 : r.y2;
        // Each pass takes off the piece closed by the first cut left. pos is where the undivided
        // remainder starts, and rest and restBoards hold what is listed for it.
        while (!rest.empty()) {
            const Cut& c = sheet_.cuts[rest[0]];
            const bool along = dir == 1 ? isVertical(c.line) : !isVertical(c.line);
            if (!along) {
                // The remaining piece carries no closing cut: the program
                // sizes it by the first board listed in it.
                if (restBoards.empty()) {
                    fault("piece after " + std::to_string(pos) + " in " + show(r) + " has cuts but no board");
                    return;
                }
                const Rect& b = boards_[restBoards[0]].rect;
                const Length size = dir == 1 ? b.width() : b.height();
                // With kerf 4 and a cut at 60 in a piece from 0 to 100, the last piece starts at
                // 64, so its first board must be 36 long. On a mismatch the walk goes on with the
                // real rectangle.
                if (size != end - pos)
                    fault("last piece of " + show(r) + " is " + std::to_string(end - pos) +
                          " long but its first board " + show(b) + " is " + std::to_string(size));
                const Rect piece = dir == 1 ? Rect{pos, r.y1, r.x2, r.y2} : Rect{r.x1, pos, r.x2, r.y2};
                pieceWith(piece, rest, restBoards, level, dir);
                return;
            }
            const Rect& l = c.line;
            const Length at = dir == 1 ? l.x1 : l.y1;
            const bool spans = dir == 1 ? (l.x2 == l.x1 && l.y1 == r.y1 && l.y2 == r.y2)
                                        : (l.y2 == l.y1 && l.x1 == r.x1 && l.x2 == r.x2);
            // The limits are strict because a cut at pos would close an empty piece. pos lies
            // behind the previous kerf, so a cut within that kerf fails too.
            if (!spans || at <= pos || at >= end) {
                fault("cut " + show(l) + " does not run across " + show(r) + " after " + std::to_string(pos));
                return;
            }
            if (c.value1 != kerf)
                fault("cut " + show(l) + " has Value1 " + std::to_string(c.value1) + ", not the kerf");
            // Compared with the level, not the stage: root cuts need kind 1 even when stageOffset_
            // is 1.
            if (c.kind != level)
                fault("cut " + show(l) + " has kind " + std::to_string(c.kind) + ", not its level " +
                      std::to_string(level));
            ++cutsSeen_;
            std::vector<int> beforeCuts, afterCuts, beforeBoards, afterBoards;
            // Only the starting edge decides the side. A cut that begins before this one and
            // reaches past it goes to the closed piece, where pieceWith reports it.
            for (std::size_t i = 1; i < rest.size(); ++i) {
                const Rect& k = sheet_.cuts[rest[i]].line;
                ((dir == 1 ? k.x1 : k.y1) >= at ? afterCuts : beforeCuts).push_back(rest[i]);
            }
            // A board starting at 62 after a cut at 60 with kerf 4 goes to the remainder, which
            // starts at 64, and so fails the inside test there.
            for (int b : restBoards) {
                const Rect& br = boards_[b].rect;
                ((dir == 1 ? br.x1 : br.y1) >= at ? afterBoards : beforeBoards).push_back(b);
            }
            const Rect piece = dir == 1 ? Rect{pos, r.y1, at, r.y2} : Rect{r.x1, pos, r.x2, at};
            pieceWith(piece, beforeCuts, beforeBoards, level, dir);
            // This may pass end; any further cut then fails the position test, and leaf accepts
            // the remainder only without boards.
            pos = at + kerf;
            rest = std::move(afterCuts);
            restBoards = std::move(afterBoards);
        }
        const Rect last = dir == 1 ? Rect{pos, r.y1, r.x2, r.y2} : Rect{r.x1, pos, r.x2, r.y2};
        // Boards of closed pieces were tested in pieceWith; those behind the last cut get the same
        // test here.
        for (int b : restBoards)
            if (!inside(boards_[b].rect, last))
                fault("board " + show(boards_[b].rect) + " crosses a cut or the kerf of one");
        leaf(last, restBoards);
    }

    void pieceWith(const Rect& piece, const std::vector<int>& cuts, const std::vector<int>& boards, int level,
                   int dir) {
        for (int k : cuts)
            if (!inside(sheet_.cuts[k].line, piece))
                fault("cut " + show(sheet_.cuts[k].line) + " crosses a cut of the same rectangle");
        for (int b : boards)
            if (!inside(boards_[b].rect, piece)) {
                fault("board " + show(boards_[b].rect) + " crosses a cut or the kerf of one");
                return;
            }
        // The direction alternates with the level. If the piece's first cut runs the same way as
        // its parent's, the child treats the whole piece as its last one and turns again, so that
        // cut sits two levels deeper.
        node(piece, cuts, boards, level + 1, dir == 1 ? 2 : 1);
    }

public:
    // A cut is counted once, when it passes the position test and leaves the list, so the total
    // cannot exceed the number of cuts and the subtraction in checkSolution cannot wrap.
    std::size_t cutsSeen_ = 0;

private:
    // The instance, sheet and fault list are held by reference and must outlive this object.
    const Instance& instance_;
    const SheetLayout& sheet_;
    std::vector<std::string>& faults_;
    std::string where_;
    std::vector<Board> boards_;
    int stageOffset_ = 0;
};

} // namespace

std::vector<std::string> checkSolution(const Instance& instance, const Solution& solution) {
    std::vector<std::string> faults;
    // Entries of the unplaced list are counted here as well, so a part accounted for exactly once
    // ends at 1.
    std::vector<int> placedCount(instance.parts.size(), 0);
    std::vector<int> stockCount(instance.stock.size(), 0);
    for (std::size_t s = 0; s < solution.sheets.size(); ++s) {
        const SheetLayout& sheet = solution.sheets[s];
        const std::string where = "sheet " + std::to_string(s);
        if (sheet.stock < 0 || sheet.stock >= static_cast<int>(instance.stock.size())) {
            faults.push_back(where + ": stock index " + std::to_string(sheet.stock) + " out of range");
            continue;
        }
        // Each stock entry stands for one piece; equal sheets need an entry each.
        if (++stockCount[sheet.stock] > 1)
            faults.push_back(where + ": stock piece " + std::to_string(sheet.stock) + " used twice");
        const StockPiece& stock = instance.stock[sheet.stock];
        if (sheet.stockUserId != stock.userId)
            faults.push_back(where + ": stock user id " + std::to_string(sheet.stockUserId) + " is wrong");
        const Rect usable{0, 0, stock.width, stock.height};
        // One bad part index switches off the spacing and tree checks for this sheet, while the
        // others still run.
        bool partsOk = true;
        for (const PlacedPart& p : sheet.parts) {
            if (p.part < 0 || p.part >= static_cast<int>(instance.parts.size())) {
                faults.push_back(where + ": part index " + std::to_string(p.part) + " out of range");
                partsOk = false;
                continue;
            }
            const PartPiece& part = instance.parts[p.part];
            const std::string what = where + ": part " + std::to_string(p.part) + " " + show(p.rect);
            // Testing for exactly 2 reports a part once, even if it is placed three times.
            if (++placedCount[p.part] == 2) faults.push_back(what + " is placed more than once");
            if (p.userId != part.userId) faults.push_back(what + " has user id " + std::to_string(p.userId));
            // A part 30 wide and 20 high must measure 20 by 30 when turned.
            const Length w = p.rotated ? part.height : part.width;
            const Length h = p.rotated ? part.width : part.height;
            if (p.rect.width() != w || p.rect.height() != h)
                faults.push_back(what + " does not have the part's size");
            if (p.rotated && !part.rotationAllowed)
                faults.push_back(what + " is turned although its grain is fixed");
            if (!inside(p.rect, usable)) faults.push_back(what + " lies outside the sheet");
        }
        for (std::size_t a = 0; a < sheet.parts.size() && partsOk; ++a)
            for (std::size_t b = a + 1; b < sheet.parts.size(); ++b) {
                const Rect& ra = sheet.parts[a].rect;
                const Rect& rb = sheet.parts[b].rect;
                const Length k = instance.kerf;
                // A gap along one axis is enough. With kerf 4, a part ending at x 50 and one
                // starting at 53 are too close unless y separates them; a start at 54 passes.
                const bool apart =
                    ra.x2 + k <= rb.x1 || rb.x2 + k <= ra.x1 || ra.y2 + k <= rb.y1 || rb.y2 + k <= ra.y1;
                if (!apart)
                    faults.push_back(where + ": parts " + show(ra) + " and " + show(rb) +
                                     " are closer than the kerf");
            }
        for (const Rect& w : sheet.wastes)
            if (w.width() <= 0 || w.height() <= 0 || !inside(w, usable))
                faults.push_back(where + ": waste " + show(w) + " is empty or outside the sheet");
        // For a line along an axis one of the two differences is zero, so their sum is its length.
        double length = 0.0;
        for (const Cut& c : sheet.cuts)
            length += static_cast<double>(std::abs(c.line.x2 - c.line.x1) + std::abs(c.line.y2 - c.line.y1));
        if (std::abs(length - sheet.cutLength) > 1e-6)
            faults.push_back(where + ": cut length " + std::to_string(sheet.cutLength) + " is not the sum " +
                             std::to_string(length) + " of the cuts");
        if (!partsOk) continue;
        TreeCheck tree(instance, sheet, faults, where);
        tree.run(usable);
        // A fault that ends a branch early leaves its cuts uncounted, so this message can follow
        // another one with the same cause.
        if (tree.cutsSeen_ != sheet.cuts.size())
            faults.push_back(where + ": " + std::to_string(sheet.cuts.size() - tree.cutsSeen_) +
                             " cuts do not divide any piece");
    }
    for (int u : solution.unplaced) {
        if (u < 0 || u >= static_cast<int>(instance.parts.size()))
            faults.push_back("unplaced part index " + std::to_string(u) + " out of range");
        else if (++placedCount[u] > 1)
            faults.push_back("part " + std::to_string(u) + " is both placed and unplaced");
    }
    for (std::size_t i = 0; i < placedCount.size(); ++i)
        if (placedCount[i] == 0)
            faults.push_back("part " + std::to_string(i) + " is neither placed nor reported unplaced");
    return faults;
}

} // namespace engine
