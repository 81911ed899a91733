#pragma once

// Strip generation: fills one bin with strips, each strip with stacks, each
// stack with parts, taking the parts in the order of priority the search
// hands over. Several strip heights are tried for every strip (the heights of
// the first parts in that order, and the one that fills the bin's height
// most closely); the strip kept is the one that carries the most value per
// unit of height, or, looking ahead, the one whose greedily completed bin
// carries the most value.

#include "Problem.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

// How the stacks of a strip after its first one are opened.
enum class OpenerRule {
    FirstInOrder, // the first part in the order of priority that fits
    Widest,       // the widest part that fits, so the width is used up closely
    Tallest,      // the tallest part that fits, so stacks waste little height
    Knapsack,     // the parts whose widths fill the strip best (0-1 knapsack)
};

// A rule drawn for one layout; u is uniform in [0, 1).
OpenerRule drawOpenerRule(double u);

struct FillOptions {
    int leaderCandidates = 4; // strip heights tried for each strip
    // Judge each candidate strip by the bin a greedy completion makes of it.
    bool lookahead = true;
    int lookaheadCandidates = 1;
    // Stack the part that best fills the room left, not the first that fits.
    bool bestFitStacks = false;
    OpenerRule openers = OpenerRule::FirstInOrder;
};

class StripGenerator {
public:
    explicit StripGenerator(const Problem& problem);

    // Fills bin number binIndex from the items marked available (in
    // priority order), marks the items it places unavailable. keepGoing is
    // asked before every strip after the first: a bin of a large order
    // looking ahead can take longer than the caller may wait, and when it
    // says no, the bin stays as far as it got.
    BinPattern fillBin(int binIndex, const std::vector<int>& order, std::vector<char>& available,
                       const std::vector<double>& value, const FillOptions& options,
                       const std::function<bool()>& keepGoing = {});
    // The same into a pattern whose buffers are reused, for a caller that
    // fills bins over and over and keeps few of them.
    // height: the height to fill, when less than the bin's (below 0: the bin's).
    void fillBin(BinPattern& pattern, int binIndex, const std::vector<int>& order,
                 std::vector<char>& available, const std::vector<double>& value, const FillOptions& options,
                 const std::function<bool()>& keepGoing = {}, Length height = -1);

    // One strip for every height an available item sets in the bin, each
    // filled as fillBin fills one, for a caller that chooses strips itself;
    // strips[k] carries values[k]. Nothing is marked unavailable.
    void stripsOfEveryHeight(int binIndex, const std::vector<int>& order, const std::vector<char>& available,
                             const std::vector<double>& value, const FillOptions& options,
                             std::vector<Strip>& strips, std::vector<double>& values);

    // Whether the item fits the bin in some allowed orientation.
    bool fits(int item, int binIndex) const;

    // The first item alike to the given one (same size, same rule on
    // turning); alike items are one item type wanted several times.
    int kindOf(int item) const { return kind_[item]; }

private:
    // A strip as it is built: its parts stack after stack in one list.
    // Many strips are tried for every one kept, so the drafts and their
    // buffers are kept and reused rather than built and thrown away.
    struct Draft {
        Length height = 0;
        double value = 0.0;
        std::vector<Placement> parts;
        std::vector<Length> widths;    // per stack
        std::vector<std::size_t> ends; // per stack: where its parts end in parts
    };

    // The ways an item may lie (one or two), worked out once.
    struct Ways {
        Placement way[2];
        int count = 0;
    };

    // The drafts of one call of candidates lie from the returned index to
    // top_; a nested call (the look ahead) puts its own above them. The
    // width is that of the bin being filled.
    std::size_t candidates(Length width, Length room, const std::vector<char>& available,
                           const std::vector<double>& value, int count);
    Draft& newDraft();
    void take(const Draft& strip, std::vector<char>& available, std::vector<int>* taken);
    double completeGreedily(Length width, Length room, std::vector<char>& available,
                            const std::vector<double>& value, int count, std::vector<int>& taken);
    void openersByKnapsack(Length room, Length height, const std::vector<char>& available,
                           const std::vector<double>& value);
    void buildStrip(Draft& strip, Length width, Length height, Placement leader,
                    const std::vector<char>& available, const std::vector<double>& value);
    void openStack(Draft& strip, const Placement& first, std::size_t from, const std::vector<char>& available,
                   const std::vector<double>& value);
    void fillStack(Draft& strip, Length width, Length room, std::size_t from,
                   const std::vector<char>& available, const std::vector<double>& value);
    void liveFrom(const std::vector<int>& order, const std::vector<char>& available, Length width);
    void sortTall(const std::vector<int>& order, const std::vector<char>& available, Length width);
    void linkLive();
    // The least height and width any live item needs; none fits under them.
    Length lowestLive() const {
        return live_.empty() ? std::numeric_limits<Length>::max() : live_.front().lowest;
    }
    Length narrowestLive() const {
        return live_.empty() ? std::numeric_limits<Length>::max() : live_.front().narrowest;
    }
    static void copyInto(const Draft& draft, Strip& strip);

    // The kinds of item one pass over the order has judged already: alike
    // items (same size, same rule on turning) lie alike, so in a pass where
    // the room only shrinks, one that did not fit means none of its kind
    // will, and in a pass looking for the best one the first of a kind
    // stands for all. Orders of many copies of few sizes pass quickly so.
    class KindMarks {
    public:
        void resize(std::size_t kinds) { marks_.assign(kinds, 0); }
        void begin() {
            if (++stamp_ == 0) {
                std::fill(marks_.begin(), marks_.end(), 0u);
                stamp_ = 1;
            }
        }
        bool marked(int kind) const { return marks_[kind] == stamp_; }
        void mark(int kind) { marks_[kind] = stamp_; }

    private:
        std::vector<unsigned> marks_;
        unsigned stamp_ = 0;
    };

    // An item of the order still available, with its kind and where the
    // run of alike items it belongs to ends, side by side for the passes;
    // and the least height and width any way of it or of an item after it
    // needs, so that a pass stops where the room left fits none of them.
    struct Live {
        int item = -1;
        int kind = -1;
        std::size_t runEnd = 0;
        Length lowest = 0;
        Length narrowest = 0;
    };

    // Whether the pass has judged the kind of live_[k] already; if so, k
    // moves to the last of the run of alike items it starts, which the pass
    // skips.
    bool judged(const KindMarks& marks, std::size_t& k) const {
        if (!marks.marked(live_[k].kind)) return false;
        k = live_[k].runEnd - 1;
        return true;
    }

    const Problem& problem_;
    std::vector<int> kind_; // per item: the first item alike to it
    std::vector<Ways> ways_;
    KindMarks candidateMarks_;
    KindMarks stripMarks_;
    KindMarks stackMarks_;
    std::vector<unsigned> taken_; // stamp per item: taken by the strip being built
    // The passes of one fillBin go over the order less the items no longer
    // available.
    std::vector<Live> live_;
    // The ways of the live items that fit the bin's width, tallest first,
    // among equals in the order of the items (rank: the item's place in
    // live_ when they were sorted). Items taken stay in it, passed over.
    struct Tall {
        std::size_t rank = 0;
        Placement way;
    };
    std::vector<Tall> tall_;
    std::vector<int> tallOrder_;        // the order tall_ was sorted for
    Length tallWidth_ = -1;             // and the width
    std::vector<std::uint64_t> inTall_; // per item: tallStamp_ when tall_ holds it
    std::uint64_t tallStamp_ = 0;
    unsigned stamp_ = 0;
    bool bestFit_ = false;
    OpenerRule openers_ = OpenerRule::FirstInOrder;
    static constexpr std::size_t kKnapsackCells = 400'000;
    std::vector<double> best_;
    std::vector<char> chosen_;
    std::vector<Placement> options_; // the knapsack's parts to choose from
    std::vector<Placement> picked_;  // and those it chose
    std::vector<int> offered_;       // per kind: its copies among options_
    std::vector<int> offeredKinds_;  // the kinds offered_ counts
    std::vector<Draft> drafts_;
    std::size_t top_ = 0;
    std::vector<int> lookTaken_; // the parts a look ahead takes for a while
};

} // namespace engine
