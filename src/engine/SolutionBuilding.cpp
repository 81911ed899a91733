#include "SolutionBuilding.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

enum Direction { Leaf = 0, Vertical = 1, Horizontal = 2 };

// A piece of the cut tree with its size; positions are set at the end.
struct Node {
    Length w = 0;
    Length h = 0;
    int dir = Leaf; // Vertical: children follow each other along x
    int item = -1;  // a leaf: the item, or -1 for waste
    bool rotated = false;
    bool trailingCut = false; // the last child ends less than a kerf before the end
    std::vector<Node> children;
    Length x = 0;
    Length y = 0;

    bool isPart() const { return dir == Leaf && item >= 0; }
    Length along(int d) const { return d == Vertical ? w : h; }
};

Node leaf(Length w, Length h, int item, bool rotated) {
    Node n;
    n.w = w;
    n.h = h;
    n.item = item;
    n.rotated = rotated;
    return n;
}

// Closes a node whose children are in place: what is left behind the last
// child becomes waste when more than a kerf is left, else a cut alone.
void finish(Node& n, Length kerf) {
    Length used = 0;
    for (const Node& c : n.children)
        used += c.along(n.dir);
    used += kerf * static_cast<Length>(n.children.size() - 1);
    const Length left = n.along(n.dir) - used;
    if (left > kerf) {
        Node waste =
            n.dir == Vertical ? leaf(left - kerf, n.h, -1, false) : leaf(n.w, left - kerf, -1, false);
        n.children.push_back(waste);
    } else if (left > 0) {
        n.trailingCut = true;
    }
}

Node fromPattern(const Problem& problem, const BinPattern& pattern) {
    const Length k = problem.kerf;
    const Bin& bin = problem.bins[pattern.bin];
    Node root;
    root.w = bin.w - k;
    root.h = bin.h - k;
    root.dir = Horizontal;
    for (const Strip& strip : pattern.strips) {
        Node s;
        s.dir = Vertical;
        s.w = root.w;
        s.h = strip.height - k;
        for (const Stack& stack : strip.stacks) {
            Node st;
            st.dir = Horizontal;
            st.w = stack.width - k;
            st.h = s.h;
            for (const Placement& p : stack.items) {
                Node part = leaf(p.w - k, p.h - k, p.item, p.rotated);
                if (part.w == st.w) {
                    st.children.push_back(part);
                } else {
                    Node element;
                    element.dir = Vertical;
                    element.w = st.w;
                    element.h = part.h;
                    element.children.push_back(part);
                    finish(element, k);
                    st.children.push_back(std::move(element));
                }
            }
            finish(st, k);
            s.children.push_back(std::move(st));
        }
        finish(s, k);
        root.children.push_back(std::move(s));
    }
    finish(root, k);
    return root;
}

// A piece with a single child that fills it is that child; a child cut the
// same way as its parent joins the parent's pieces.
void normalize(Node& n) {
    for (Node& c : n.children)
        normalize(c);
    while (n.dir != Leaf && n.children.size() == 1 && !n.trailingCut) {
        Node only = std::move(n.children.front());
        only.w = n.w;
        only.h = n.h;
        n = std::move(only);
    }
    if (n.dir == Leaf) return;
    std::vector<Node> joined;
    for (Node& c : n.children) {
        if (c.dir == n.dir && !c.trailingCut) {
            for (Node& g : c.children)
                joined.push_back(std::move(g));
        } else {
            joined.push_back(std::move(c));
        }
    }
    n.children = std::move(joined);
}

bool hasPartChild(const Node& n) {
    return std::any_of(n.children.begin(), n.children.end(), [](const Node& c) { return c.isPart(); });
}

// The last piece of a node is sized by its first listed part; make sure one
// that fills it across exists, if need be by bringing another piece last.
void arrangeLastPieces(Node& n) {
    if (n.dir == Leaf) return;
    if (!n.trailingCut && !n.children.empty()) {
        Node& last = n.children.back();
        if (last.dir != Leaf && !hasPartChild(last)) {
            for (std::size_t i = 0; i + 1 < n.children.size(); ++i) {
                const Node& c = n.children[i];
                if (c.dir == Leaf || hasPartChild(c)) {
                    std::swap(n.children[i], n.children.back());
                    break;
                }
            }
        }
    }
    for (Node& c : n.children)
        arrangeLastPieces(c);
}

void place(Node& n, Length x, Length y, Length kerf) {
    n.x = x;
    n.y = y;
    for (Node& c : n.children) {
        place(c, x, y, kerf);
        if (n.dir == Vertical)
            x += c.w + kerf;
        else
            y += c.h + kerf;
    }
}

struct Emitter {
    const Instance& instance;
    const Problem& problem;
    SheetLayout& sheet;

    Rect rectOf(const Node& n) const {
        Rect r{n.x, n.y, n.x + n.w, n.y + n.h};
        if (problem.transposed) r = Rect{r.y1, r.x1, r.y2, r.x2};
        return r;
    }

    void addPart(const Node& n) {
        const Item& item = problem.items[n.item];
        sheet.parts.push_back({item.part, instance.parts[item.part].userId, rectOf(n), n.rotated});
    }

    // Parts in tree order, except that a piece reached without a closing cut
    // lists one of its own filling parts first.
    void listParts(const Node& n, bool needsLeader) {
        if (n.isPart()) {
            addPart(n);
            return;
        }
        int leader = -1;
        if (needsLeader && n.dir != Leaf) {
            for (std::size_t i = 0; i < n.children.size(); ++i)
                if (n.children[i].isPart()) {
                    leader = static_cast<int>(i);
                    addPart(n.children[i]);
                    break;
                }
        }
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            if (static_cast<int>(i) == leader) continue;
            const bool last = i + 1 == n.children.size() && !n.trailingCut;
            listParts(n.children[i], last);
        }
    }

    void listWastes(const Node& n) {
        if (n.dir == Leaf) {
            if (n.item < 0 && n.w > 0 && n.h > 0) sheet.wastes.push_back(rectOf(n));
            return;
        }
        for (const Node& c : n.children)
            listWastes(c);
    }

    void listCuts(const Node& n, int level) {
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            const Node& c = n.children[i];
            if (i + 1 < n.children.size() || n.trailingCut) {
                Rect line = n.dir == Vertical ? Rect{c.x + c.w, n.y, c.x + c.w, n.y + n.h}
                                              : Rect{n.x, c.y + c.h, n.x + n.w, c.y + c.h};
                if (problem.transposed) line = Rect{line.y1, line.x1, line.y2, line.x2};
                sheet.cuts.push_back({line, problem.kerf, level});
                sheet.cutLength +=
                    static_cast<double>(std::abs(line.x2 - line.x1) + std::abs(line.y2 - line.y1));
            }
            listCuts(c, level + 1);
        }
    }
};

} // namespace

std::vector<SheetLayout> buildLayouts(const Instance& instance, const Problem& problem,
                                      const Packing& packing) {
    std::vector<SheetLayout> sheets;
    for (const BinPattern& pattern : packing.bins) {
        Node root = fromPattern(problem, pattern);
        normalize(root);
        arrangeLastPieces(root);
        place(root, 0, 0, problem.kerf);
        SheetLayout sheet;
        sheet.stock = problem.bins[pattern.bin].stock;
        sheet.stockUserId = instance.stock[sheet.stock].userId;
        Emitter emitter{instance, problem, sheet};
        emitter.listParts(root, false);
        emitter.listWastes(root);
        emitter.listCuts(root, 1);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace engine
