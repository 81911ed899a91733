#pragma once

// An exact fit: decides whether given parts go onto given bins of one size
// as three-stage layouts with trimming (strips across the bin, stacks in a
// strip, parts on top of each other in a stack, each part as wide as its
// stack or trimmed to it), trying every such layout up to a node limit. The
// one-bin-fewer search lays its last parts aside out with a few bins so; on
// a small order it finds a packing the randomized search misses, or shows
// that there is none and the search may stop.
//
// The search lays strips from the tallest down, each as high as its tallest
// stack, stacks in a strip from the widest down, parts in a stack in one
// fixed order, and counts every piece of room it closes unused against the
// waste the bins can afford at all (their area less the parts' area). Alike
// parts are one type with a count, so copies of one size are never tried in
// turn. As the cut tree needs, a bin whose strips fill its height holds a
// strip with a part as high as itself, alone in its stack, unless it is one
// strip.

#include "Problem.h"

#include <functional>
#include <vector>

namespace engine {

enum class FitOutcome {
    Fits,
    DoesNotFit,
    GaveUp, // the node limit was reached or keepGoing said no
};

class ExactFit {
public:
    explicit ExactFit(const Problem& problem);

    // Lays all the items out on the bins (all of one size) or shows they do
    // not fit; on Fits, patterns holds one layout per bin, in the order of
    // bins (a bin left empty has no strips). keepGoing is asked every few
    // thousand nodes.
    FitOutcome fit(const std::vector<int>& items, const std::vector<int>& bins, long nodeLimit,
                   std::vector<BinPattern>& patterns, const std::function<bool()>& keepGoing = {});

    // The same by one round of a beam search over whole strips, for a tight
    // order the depth-first search cannot finish: of every layout kept, the
    // width strips of least waste that may come next are laid, each of the
    // layouts so begun is run on depth-first for a few nodes, and the width
    // of them that came nearest to the end (then wasted least for their
    // height) are kept. The depth-first search alone spends its nodes on the
    // last strips below first ones that took the parts the bin needs at its
    // top. Never says DoesNotFit; a wider round is more thorough.
    FitOutcome fitByStrips(const std::vector<int>& items, const std::vector<int>& bins, std::size_t width,
                           long nodeLimit, std::vector<BinPattern>& patterns,
                           const std::function<bool()>& keepGoing = {});

    long nodes() const { return nodes_; }

private:
    // One way of laying a type: its width and height as laid.
    struct Lay {
        int type = 0;
        bool rotated = false;
        Length w = 0;
        Length h = 0;
    };
    struct Type {
        std::vector<int> members; // the items of this type
        Length minHeight = 0;     // the lower of its laid heights
    };
    struct OpenStrip {
        int bin = 0;
        Length height = 0;
        std::vector<std::vector<int>> stacks; // lays, the widest first
    };

    // A layout of the beam search: its strips so far and what they leave.
    struct Partial {
        std::vector<OpenStrip> strips;
        std::vector<int> count;
        std::vector<Length> room;
        std::vector<int> led;
        std::vector<int> stripsIn;
        Length waste = 0;
        Length lastHeight = 0;
        std::size_t left = 0;
        std::size_t nearest = 0; // the fewest parts left on its depth-first run
    };

    bool start(const std::vector<int>& items, const std::vector<int>& bins, long nodeLimit,
               std::vector<BinPattern>& patterns, const std::function<bool()>& keepGoing);
    bool prepare(const std::vector<int>& items, const std::vector<int>& bins);
    void restore(const Partial& partial);
    bool nextRound(std::vector<Partial>& beam, std::size_t width);
    bool collect(Length height);
    bool runOn(Partial& partial);
    bool nextStrip(Length previousHeight);
    bool openable(Length previousHeight, int& first);
    bool tallPartsFit() const;
    bool tallestStack(int leader, Length height, int from, Length trim);
    bool openStrip(Length height, Length trim);
    bool openStacks(Length roomWidth, int from);
    bool fillStack(Length roomWidth, int leader, Length roomHeight, int from, Length trim);
    bool closeStrip(Length roomWidth, int from);
    Length deadWaste() const;
    bool countNode();
    void place(int lay);
    void unplace(int lay);
    void build(const std::vector<int>& bins, std::vector<BinPattern>& patterns) const;

    const Problem& problem_;
    const std::function<bool()>* keepGoing_ = nullptr;
    std::vector<Type> types_;
    std::vector<Lay> lays_; // the widest first
    std::vector<int> count_;
    std::vector<Length> room_;  // per bin: height left
    std::vector<int> led_;      // per bin: strips with a part as high as themselves
    std::vector<int> stripsIn_; // per bin: strips closed
    Length must_ = 0;           // the lowest the next strip can be
    Length cap_ = 0;            // the highest it can be
    Length binWidth_ = 0;
    Length budget_ = 0;     // waste the bins can afford
    Length waste_ = 0;      // waste of the strips closed so far
    Length stripWaste_ = 0; // waste inside the stacks closed in the open strip
    std::size_t left_ = 0;  // items not yet laid
    std::vector<OpenStrip> strips_;
    long nodes_ = 0;
    long nodeLimit_ = 0;
    bool gaveUp_ = false;
    std::size_t fewestLeft_ = 0; // the fewest parts left so far on a run
    // While the beam search collects, a strip closed is kept here instead
    // of searched on, up to keep_ of them, the least waste first.
    bool collecting_ = false;
    std::size_t keep_ = 0;
    std::vector<Partial> collected_;
};

} // namespace engine
