#include "Solver.h"

#include "Bounds.h"
#include "ExactFit.h"
#include "LinearBound.h"
#include "Pace.h"
#include "Search.h"
#include "SolutionBuilding.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace engine {

namespace {

// A small order one bin above its lower bound is tried exactly on one bin
// fewer, for a few milliseconds: that either finds the packing or shows the
// best one cannot be beaten; either way the search is done.
constexpr std::size_t kExactItems = 120;
constexpr long kExactNodes = 20'000;

// Where the exact fit cannot tell, rounds of its beam search over strips,
// each twice as wide as the one before, try the tight layouts on one bin
// fewer with up to half of the time, taking turns with the search (under
// an iteration budget, one round every few steps, the nodes of each
// bounded by its width). On larger orders a round takes long and the
// search finds the bin less sooner.
constexpr std::size_t kRoundItems = 50;
constexpr double kRoundsShare = 0.5;
constexpr long kStepsBetweenRounds = 8;
constexpr long kRoundNodesPerWidth = 1'000'000;
constexpr std::size_t kWidestRound = 32;

// The items exactly on the first bins of the stock; by a round of the beam
// search of the given width, where that is not 0.
FitOutcome fitOnFewer(const Problem& problem, const std::vector<int>& items, std::size_t bins,
                      std::size_t width, const std::function<bool()>& keepGoing, Packing& packing) {
    std::vector<int> first(bins);
    for (std::size_t b = 0; b < bins; ++b)
        first[b] = static_cast<int>(b);
    ExactFit exact(problem);
    const FitOutcome outcome =
        width == 0 ? exact.fit(items, first, kExactNodes, packing.bins, keepGoing)
                   : exact.fitByStrips(items, first, width, kRoundNodesPerWidth * static_cast<long>(width),
                                       packing.bins, keepGoing);
    std::erase_if(packing.bins, [](const BinPattern& p) { return p.strips.empty(); });
    return outcome;
}

// Share of the time an order of many copies of few sizes may spend on the
// linear bound: on such orders it lies within a percent of the layouts,
// where the geometric bounds leave several, and the search gains little
// from that time.
constexpr double kLinearBoundShare = 0.4;

// Shares of the run after which an order of many copies is planned again,
// and the share one plan may take; the rest goes to the search.
constexpr double kReplanAt[] = {0.5, 0.75};
constexpr double kPlanShare = 0.2;

// The linear bound over strip layouts for each direction the search lays
// strips in; a layout may come from either, so the least of them holds.
// The best packing's layouts are the first columns of its own direction.
int stripLayoutBound(const std::vector<std::unique_ptr<Problem>>& problems, const std::vector<int>& items,
                     const Packing& best, std::size_t bestProblem, const Parameters& parameters, Pace& pace) {
    LinearBoundLimits limits;
    std::function<bool()> keepGoing = [&pace] { return pace.keepGoing(); };
    if (!pace.underIterationBudget()) {
        limits.cells = 1e9;
        const double until = pace.elapsed() + kLinearBoundShare * parameters.timeLimitSeconds;
        keepGoing = [&pace, until] { return pace.keepGoing() && pace.elapsed() < until; };
    }
    int bound = 0;
    for (std::size_t p = 0; p < problems.size(); ++p) {
        const int b = linearBound(
            *problems[p], items, p == bestProblem ? best.bins : std::vector<BinPattern>{}, limits, keepGoing);
        if (b == 0) return 0;
        bound = p == 0 ? b : std::min(bound, b);
    }
    return bound;
}

// A plan of the order by item types, kept in place of the best packing
// when it is better; true then.
bool planBetter(Search& search, const Parameters& parameters, Pace& pace,
                const std::function<bool()>& keepGoing, Packing& best, PackingScore& bestScore) {
    const double until = pace.elapsed() + kPlanShare * parameters.timeLimitSeconds;
    const std::function<bool()> planGoing = [&pace, until] {
        return pace.keepGoing() && (pace.underIterationBudget() || pace.elapsed() < until);
    };
    Packing planned = search.planned(best.bins, planGoing, keepGoing);
    const PackingScore score = scoreOf(search.problem(), planned);
    if (planned.bins.empty() || !score.betterThan(bestScore)) return false;
    best = std::move(planned);
    bestScore = score;
    return true;
}

} // namespace

Solution solve(const Instance& instance, const Parameters& parameters) {
    Pace pace(parameters);
    const std::function<bool()> keepGoing = [&pace] { return pace.keepGoing(); };

    std::vector<std::unique_ptr<Problem>> problems;
    if (instance.kind != LayoutKind::StripsVertical)
        problems.push_back(std::make_unique<Problem>(makeProblem(instance, false)));
    if (instance.kind != LayoutKind::StripsHorizontal)
        problems.push_back(std::make_unique<Problem>(makeProblem(instance, true)));
    std::vector<std::unique_ptr<Search>> searches;
    for (std::size_t i = 0; i < problems.size(); ++i)
        searches.push_back(std::make_unique<Search>(*problems[i], parameters.seed + 7919 * i));

    Solution solution;
    Packing best;
    std::size_t bestProblem = 0;
    PackingScore bestScore;
    bool haveBest = false;
    std::size_t placeable = 0;
    std::vector<int> all;
    {
        const Problem& p = *problems.front();
        for (std::size_t i = 0; i < p.items.size(); ++i)
            for (const Bin& b : p.bins) {
                const Item& it = p.items[i];
                if ((it.w <= b.w && it.h <= b.h) || (it.rotatable && it.h <= b.w && it.w <= b.h)) {
                    all.push_back(static_cast<int>(i));
                    break;
                }
            }
        placeable = all.size();
        solution.lowerBound = lowerBound(p, all);
    }

    const bool tryExactly = problems.size() == 1 && placeable <= kExactItems && searches.front()->binsAlike();
    std::size_t triedExactly = 0; // the bin count tried last
    std::size_t undecided = 0;    // the bin count the exact fit could not settle
    std::size_t roundWidth = 1;
    long lastRound = 0;
    double roundSeconds = 0.0;
    // The value-corrected construction first, then the bin elimination on
    // the best packing found, for the rest of the time.
    constexpr double constructionShare = 0.2;
    bool eliminating = false;
    Packing current;
    // An order of many copies of few sizes is planned once its first layout
    // is in, and again later in the run with the layouts found since.
    int plans = 0;
    auto planDue = [&](long step) {
        if (plans == 0) return step + 1 == static_cast<long>(searches.size());
        if (plans >= static_cast<int>(std::size(kReplanAt)) + 1) return false;
        const double share = kReplanAt[plans - 1];
        return pace.underIterationBudget()
                   ? static_cast<double>(step + 1) >= share * static_cast<double>(parameters.maxIterations)
                   : pace.elapsed() >= share * parameters.timeLimitSeconds;
    };
    for (long step = 0;; ++step) {
        if (!eliminating && step >= static_cast<long>(searches.size())) {
            const bool due = parameters.maxIterations > 0
                                 ? step >= static_cast<long>(constructionShare * parameters.maxIterations)
                                 : pace.elapsed() >= constructionShare * parameters.timeLimitSeconds;
            if (due) {
                eliminating = true;
                current = best;
            }
        }
        std::size_t which = static_cast<std::size_t>(step) % searches.size();
        // The packing the bin elimination works on is copied only when it
        // is the best so far.
        Packing built;
        if (eliminating) {
            which = bestProblem;
            searches[which]->improve(current, 20, keepGoing);
        } else {
            built = searches[which]->step(keepGoing);
        }
        const Packing& packing = eliminating ? current : built;
        const PackingScore score = scoreOf(*problems[which], packing);
        solution.iterations = step + 1;
        const double now = pace.elapsed();
        if (!haveBest || score.betterThan(bestScore)) {
            best = eliminating ? current : std::move(built);
            bestScore = score;
            bestProblem = which;
            haveBest = true;
            solution.bestLayoutSeconds = now;
            if (step == 0) solution.firstLayoutSeconds = now;
            pace.report();
        } else {
            pace.tick();
        }
        if (step + 1 < static_cast<long>(searches.size())) continue; // every direction gets its first layout
        const bool complete = bestScore.unplaced == 0 || placeable == 0;
        if (step + 1 == static_cast<long>(searches.size()) && complete && searches.front()->binsAlike() &&
            static_cast<int>(bestScore.bins) > solution.lowerBound)
            solution.lowerBound = std::max(
                solution.lowerBound, stripLayoutBound(problems, all, best, bestProblem, parameters, pace));
        if (complete && planDue(step) && searches[bestProblem]->manyCopies() &&
            static_cast<int>(bestScore.bins) > solution.lowerBound) {
            ++plans;
            if (planBetter(*searches[bestProblem], parameters, pace, keepGoing, best, bestScore)) {
                solution.bestLayoutSeconds = pace.elapsed();
                if (eliminating) current = best;
                pace.report();
            }
        }
        const bool oneAbove = tryExactly && complete && bestScore.bins > 1 &&
                              static_cast<int>(bestScore.bins) == solution.lowerBound + 1;
        std::size_t width = 0; // the exact fit, or a round of its beam search
        if (oneAbove && bestScore.bins == undecided && placeable <= kRoundItems && roundWidth <= kWidestRound)
            width = pace.underIterationBudget() ? (step - lastRound >= kStepsBetweenRounds ? roundWidth : 0)
                                                : (roundSeconds <= kRoundsShare * now ? roundWidth : 0);
        if (oneAbove && (bestScore.bins != triedExactly || width > 0)) {
            triedExactly = bestScore.bins;
            const double roundStart = pace.elapsed();
            Packing fewer;
            const FitOutcome outcome =
                fitOnFewer(*problems.front(), all, bestScore.bins - 1, width, keepGoing, fewer);
            if (width > 0) {
                roundWidth *= 2;
                lastRound = step;
                roundSeconds += pace.elapsed() - roundStart;
            } else if (outcome == FitOutcome::GaveUp) {
                undecided = bestScore.bins;
                roundWidth = 1;
                lastRound = step;
            }
            switch (outcome) {
            case FitOutcome::Fits:
                best = fewer;
                bestScore = scoreOf(*problems.front(), best);
                solution.bestLayoutSeconds = pace.elapsed();
                if (eliminating) current = best;
                pace.report();
                break;
            case FitOutcome::DoesNotFit:
                solution.lowerBound = static_cast<int>(bestScore.bins);
                break;
            case FitOutcome::GaveUp:
                break;
            }
        }
        if (complete && static_cast<int>(bestScore.bins) <= solution.lowerBound) break;
        if (pace.underIterationBudget()) {
            if (step + 1 >= parameters.maxIterations) break;
            continue;
        }
        if (pace.expired()) break;
        if (parameters.stallSeconds > 0.0 && now - solution.bestLayoutSeconds > parameters.stallSeconds &&
            now - solution.bestLayoutSeconds > solution.bestLayoutSeconds)
            break;
    }

    const Problem& problem = *problems[bestProblem];
    if (searches[bestProblem]->binsAlike()) {
        // Alike pieces can trade places: the emptiest goes last, where its
        // remainder is the largest reusable rectangle.
        std::stable_sort(best.bins.begin(), best.bins.end(), [](const BinPattern& a, const BinPattern& b) {
            return a.usedHeight > b.usedHeight;
        });
        for (std::size_t b = 0; b < best.bins.size(); ++b)
            best.bins[b].bin = static_cast<int>(b);
    }
    solution.sheets = buildLayouts(instance, problem, best);
    std::vector<char> placed(instance.parts.size(), 0);
    for (const SheetLayout& sheet : solution.sheets)
        for (const PlacedPart& p : sheet.parts)
            placed[p.part] = 1;
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (!placed[i]) solution.unplaced.push_back(static_cast<int>(i));
    solution.totalSeconds = pace.elapsed();
    return solution;
}

} // namespace engine
