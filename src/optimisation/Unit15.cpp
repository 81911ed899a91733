/*
 * Lays demanded pieces out on rectangular sheets by recursion. SolutionSearch tries two strategies
 * on a rectangle: one fills it with the best grid of equal pieces, the other places the first
 * single piece that fits. Either one wraps its block in a CutLayout, which splits the remaining
 * area into two rectangles that go back to SolutionSearch. Each attempt works on its own copy of
 * the demands, and only the winner's copy is handed back, so counts always belong to the chosen
 * layout. OptimiseAllStock repeats this sheet by sheet and gathers the results in the shared
 * lists.
 */
#include "Unit15.h"

#include "Class_formatki.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

// Sheets still available for each kind. OptimiseAllStock uses this map up, so it has to be filled
// again before another run.
std::map<Stock, int, StockLess> stockCounts;
// Runs parallel to layouts: entry i is the sheet on which layout i was made, so both must grow
// together.
std::vector<Stock> usedStock;
std::vector<sptr<Layout>> layouts;
std::vector<std::shared_ptr<ListaFormatek>> placedPartLists;
std::vector<std::shared_ptr<ListaFormatek>> offcutLists;
Demands demands;

namespace {

// How many pieces of size piece fit into length, rounded down.
int32_t piecesAlong(float length, float piece) {
    // The negated comparisons also catch NaN, which would pass a plain "piece <= 0" test. A length
    // of 2000 with pieces of 300 gives 6.
    if (!(piece > 0) || !(length >= 0)) return 0;
    const double n = std::floor(double(length) / double(piece));
    // Converting a double beyond the int32_t range is undefined, so a very large quotient is
    // capped first.
    return n >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                            : static_cast<int32_t>(n);
}

QString number(float value) {
    return QString::number(double(value), 'g', 15);
}

} // namespace

int64_t Demands::TotalCount() const {
    // Summed in 64 bits, because the 32-bit counts of many items together could overflow.
    int64_t total = 0;
    for (const Dem& item : items)
        total += item.count;
    return total;
}

bool OrientationAllows(const Stock& stock, const Demands::Dem& demand, int r) {
    // A negative orientation leaves the sheet free for both turns. Otherwise sheet orientation and
    // turn are combined: orientation 1 with r = 1 reads allowed[0], and with r = 0 it reads
    // allowed[1].
    return stock.orientation < 0 || demand.allowed[(stock.orientation ^ r) & 1];
}

// --- Layout defaults ------------------------------------------------------------

QString Layout::Describe(const Demands&) const {
    return {};
}
// The defaults refuse by returning false and leave the demands alone, so a layout overrides only
// the operations it supports.
bool Layout::Fill(float, float, Demands&) {
    return false;
}
bool Layout::MakeStrip(float, float, int, Demands&) {
    return false;
}
bool Layout::Grow(int, Demands&) {
    return false;
}
bool Layout::FitLength(int, float, Demands&) {
    return false;
}
float Layout::SizeAlong(int, const Demands&) const {
    return 0;
}

// --- GridLayout -------------------------------------------------------------------

float GridLayout::dim(int partAxis, const Demands& demands) const {
    const Demands::Dem& d = demands.items[size_t(demand)];
    return partAxis == 0 ? d.w : d.h;
}

// Returns the pieces this grid holds to the demand. Fill, MakeStrip and FitLength call it first,
// so that sizing the grid again starts from the full count.
void GridLayout::giveBack(Demands& demands) const {
    demands.items[size_t(demand)].count += nx * ny;
}

bool GridLayout::Fill(float width, float height, Demands& demands) {
    giveBack(demands);
    // Rotated swaps the part's sides along the sheet. A 600 x 300 part turned on a 2000 x 1000
    // sheet gives nx = 2000 / 300 = 6 and ny = 1000 / 600 = 1.
    nx = piecesAlong(width, dim(rotated, demands));
    ny = piecesAlong(height, dim(1 - rotated, demands));
    if (nx == 0 || ny == 0) return false;
    int32_t& count = demands.items[size_t(demand)].count;
    // Keep complete rows or complete columns, whichever leaves fewer pieces
    // of the count over.
    if (count % ny < count % nx)
        nx = std::min(nx, count / ny);
    else
        ny = std::min(ny, count / nx);
    count -= nx * ny;
    return nx * ny > 0;
}

bool GridLayout::MakeStrip(float width, float height, int axis, Demands& demands) {
    giveBack(demands);
    const float size[2] = {width, height};
    // The strip is one piece deep along axis and as long as the other side allows. It has to be
    // complete, so a count smaller than the full row is refused.
    n(axis) = 1;
    n(1 - axis) = piecesAlong(size[1 - axis], dim((1 - axis) ^ int(rotated), demands));
    int32_t& count = demands.items[size_t(demand)].count;
    if (n(1 - axis) == 0 || count < n(1 - axis)) return false;
    count -= nx * ny;
    return true;
}

bool GridLayout::FitLength(int axis, float length, Demands& demands) {
    giveBack(demands);
    int32_t& count = demands.items[size_t(demand)].count;
    n(axis) = piecesAlong(length, dim(axis ^ int(rotated), demands));
    // Only whole rows are taken. With 3 pieces across, 10 wanted and room for 5 rows, the limit is
    // 10 / 3 = 3 rows, which uses 9.
    if (n(1 - axis) != 0) n(axis) = std::min(n(axis), count / n(1 - axis));
    if (n(axis) == 0 || n(1 - axis) == 0) return false;
    count -= nx * ny;
    return true;
}

bool GridLayout::Grow(int axis, Demands& demands) {
    int32_t& count = demands.items[size_t(demand)].count;
    // Another row costs as many pieces as the grid has across. Only the demand is checked here,
    // not whether the longer grid still fits the sheet.
    if (n(1 - axis) > count) return false;
    count -= n(1 - axis);
    n(axis) += 1;
    return true;
}

float GridLayout::SizeAlong(int axis, const Demands& demands) const {
    return float(n(axis)) * dim(axis ^ int(rotated), demands);
}

float GridLayout::UsedArea(const Demands& demands) const {
    const Demands::Dem& d = demands.items[size_t(demand)];
    return float(nx * ny) * d.w * d.h;
}

void GridLayout::CollectPieces(std::vector<Slat>& out, float ox, float oy, const Demands& demands) const {
    const Demands::Dem& d = demands.items[size_t(demand)];
    for (int32_t i = 0; i < nx; ++i)
        for (int32_t j = 0; j < ny; ++j) {
            Slat slat;
            // The slat keeps the part's unturned sides, while x and y step by the turned ones. A
            // reader has to apply the rotated flag to get the area really covered.
            slat.w = d.w;
            slat.h = d.h;
            slat.x = float(i) * dim(rotated, demands) + ox;
            slat.y = float(j) * dim(1 - rotated, demands) + oy;
            slat.rotated = rotated;
            slat.part = d.part;
            out.push_back(slat);
        }
}

void GridLayout::CollectWaste(std::vector<Waste>&, float, float, const Demands&) const {}

QString GridLayout::Describe(const Demands& demands) const {
    const Demands::Dem& d = demands.items[size_t(demand)];
    QString text = QStringLiteral("w=") + number(d.w) + QStringLiteral(" h=") + number(d.h) + u' ' +
                   QString::number(nx) + u'x' + QString::number(ny);
    if (rotated) text += QStringLiteral(" rot");
    return text;
}

// --- CutLayout --------------------------------------------------------------------

CutLayout::CutLayout(const Stock& stock, sptr<Layout> blockLayout, const Demands& demands)
    : block(std::move(blockLayout)) {
    // The block sits at the origin. On a 2000 x 1000 sheet with an 1800 x 600 block, rest1 is 1800
    // x 400 at (0, 600) and rest2 is 200 x 1000 at (1800, 0). Both inherit the sheet's
    // orientation, so the turning rule holds all the way down.
    const float bw = block->SizeAlong(0, demands);
    const float bh = block->SizeAlong(1, demands);
    rest1.w = bw;
    rest1.h = stock.h - bh;
    rest1.orientation = stock.orientation;
    rest1Pos = {0, bh};
    rest2.w = stock.w - bw;
    rest2.h = stock.h;
    rest2.orientation = stock.orientation;
    rest2Pos = {bw, 0};
}

void CutLayout::CollectPieces(std::vector<Slat>& out, float ox, float oy, const Demands& demands) const {
    block->CollectPieces(out, ox, oy, demands);
    if (rest1Layout) rest1Layout->CollectPieces(out, ox + rest1Pos.x, oy + rest1Pos.y, demands);
    if (rest2Layout) rest2Layout->CollectPieces(out, ox + rest2Pos.x, oy + rest2Pos.y, demands);
}

void CutLayout::CollectWaste(std::vector<Waste>& out, float ox, float oy, const Demands& demands) const {
    block->CollectWaste(out, ox, oy, demands);
    const auto rest = [&](const sptr<Layout>& layout, const Stock& stock, const Position& pos) {
        if (layout) {
            layout->CollectWaste(out, ox + pos.x, oy + pos.y, demands);
            return;
        }
        // A rest without a layout is reported whole as one waste rectangle. Sizes are not
        // filtered, so a rest of zero width is recorded too.
        Waste waste;
        waste.w = stock.w;
        waste.h = stock.h;
        waste.x = ox + pos.x;
        waste.y = oy + pos.y;
        out.push_back(waste);
    };
    rest(rest1Layout, rest1, rest1Pos);
    rest(rest2Layout, rest2, rest2Pos);
}

float CutLayout::UsedArea(const Demands& demands) const {
    float area = block->UsedArea(demands);
    if (rest1Layout) area += rest1Layout->UsedArea(demands);
    if (rest2Layout) area += rest2Layout->UsedArea(demands);
    return area;
}

QString CutLayout::Describe(const Demands& demands) const {
    const auto text = [&](const sptr<Layout>& layout) {
        return layout ? layout->Describe(demands) : QString();
    };
    return QStringLiteral("< ") + block->Describe(demands) + QStringLiteral(" o ") + text(rest1Layout) +
           QStringLiteral(" o ") + text(rest2Layout) + QStringLiteral(" >");
}

// --- Strategies -------------------------------------------------------------------

void OptimalManager::AddCandidate(std::unique_ptr<Solution> solution, const sptr<GridLayout>& layout) {
    solution->layout = layout;
    if (layout->Fill(stock.w, stock.h, solution->demands)) candidates.push_back(std::move(solution));
}

sptr<Layout> OptimalManager::Search(Stock searched, Demands& demandList, SearchBudget& budget) {
    stock = searched;
    for (size_t i = 0; i < demandList.items.size(); ++i) {
        if (demandList.items[i].count == 0) continue;
        for (int r = 0; r < 2; ++r) {
            if (!OrientationAllows(searched, demandList.items[i], r)) continue;
            auto solution = std::make_unique<Solution>();
            solution->demands = demandList;
            auto grid = std::make_shared<GridLayout>();
            grid->demand = int32_t(i);
            grid->rotated = r == 1;
            AddCandidate(std::move(solution), grid);
        }
    }
    if (candidates.empty()) return {};
    size_t best = 0;
    float bestScore = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
        const float score = candidates[c]->layout->UsedArea(candidates[c]->demands);
        // The strict comparison keeps the earlier candidate on a tie, so the order of the demands
        // decides between equal areas.
        if (c == 0 || score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    // The caller's demands change even if the 30 percent test below then gives up. SolutionSearch
    // allows for that by passing a copy, which it discards when no layout comes back.
    demandList = candidates[best]->demands;
    const sptr<Layout> blockLayout = candidates[best]->layout;
    // Frees the losing demand copies before the recursion goes deeper; the chosen block lives on
    // through its own shared pointer.
    candidates.clear();
    // A best grid covering 250000 of a 1000 x 1000 sheet scores 0.25 and is rejected, which leaves
    // the rectangle to the greedy strategy.
    if (bestScore / (searched.w * searched.h) < 0.3f) return {};
    auto cut = std::make_shared<CutLayout>(searched, blockLayout, demandList);
    cut->rest1Layout = SolutionSearch(cut->rest1, demandList, budget);
    cut->rest2Layout = SolutionSearch(cut->rest2, demandList, budget);
    return cut;
}

sptr<Layout> GreedyManager::Search(Stock searched, Demands& demandList, SearchBudget& budget) {
    for (size_t i = 0; i < demandList.items.size(); ++i) {
        for (int r = 0; r < 2; ++r) {
            if (!OrientationAllows(searched, demandList.items[i], r)) continue;
            const Demands::Dem& d = demandList.items[i];
            const float dims[2] = {d.w, d.h};
            // On a 500 x 1000 sheet an 800 x 400 part fails unturned because 800 exceeds 500, but
            // turned it fits with 400 across and 800 along.
            if (d.count < 1 || dims[r] > searched.w || dims[1 - r] > searched.h) continue;
            Demands copy = demandList;
            copy.items[i].count -= 1;
            auto grid = std::make_shared<GridLayout>();
            // The grid is set to one piece by hand, matching the single piece taken from the copy
            // above.
            grid->nx = grid->ny = 1;
            grid->demand = int32_t(i);
            grid->rotated = r == 1;
            auto cut = std::make_shared<CutLayout>(searched, grid, copy);
            cut->rest1Layout = SolutionSearch(cut->rest1, copy, budget);
            cut->rest2Layout = SolutionSearch(cut->rest2, copy, budget);
            demandList = std::move(copy);
            return cut;
        }
    }
    return {};
}

sptr<Layout> SolutionSearch(Stock stock, Demands& demandList, SearchBudget& budget) {
    // The budget is shared by reference through the whole recursion, so what the first strategy
    // spends is gone for the second. Once it is used up, the remaining rectangles stay without a
    // layout and count as waste.
    if (budget.remaining <= 0) return {};
    --budget.remaining;
    Demands optimalDemands = demandList;
    const sptr<Layout> optimal = OptimalManager().Search(stock, optimalDemands, budget);
    Demands greedyDemands = demandList;
    const sptr<Layout> greedy = GreedyManager().Search(stock, greedyDemands, budget);
    if (!optimal && !greedy) return {};
    // The larger used area wins and a tie goes to the greedy layout. The demands must come from
    // the same strategy as the returned layout, or the counts would not match its pieces.
    if (optimal && (!greedy || optimal->UsedArea(optimalDemands) > greedy->UsedArea(greedyDemands))) {
        demandList = std::move(optimalDemands);
        return optimal;
    }
    demandList = std::move(greedyDemands);
    return greedy;
}

sptr<Layout> SolutionSearch(Stock stock, Demands& demandList) {
    SearchBudget budget;
    return SolutionSearch(stock, demandList, budget);
}

bool StockLess::operator()(const Stock& a, const Stock& b) const {
    return std::tie(a.w, a.h, a.orientation) < std::tie(b.w, b.h, b.orientation) ||
           (std::tie(a.w, a.h, a.orientation) == std::tie(b.w, b.h, b.orientation) &&
            std::less<const arkusz*>()(a.sheet, b.sheet));
}

void OptimiseAllStock(const std::function<void()>& stepProgress) {
    // Works on a copy, so the shared demands still hold the original counts afterwards.
    Demands working = demands;
    while (working.TotalCount() != 0 && !stockCounts.empty()) {
        const auto first = stockCounts.begin();
        // Copied, because erasing the entry below destroys the key while the sheet is still
        // needed.
        const Stock stock = first->first;
        if (stepProgress) stepProgress();
        // The sheet is used up whether or not a layout is found, which guarantees that the loop
        // ends. A sheet without a layout leaves no entry in layouts or usedStock.
        if (--first->second <= 0) stockCounts.erase(first);
        Demands trial = working;
        if (sptr<Layout> layout = SolutionSearch(stock, trial)) {
            layouts.push_back(layout);
            usedStock.push_back(stock);
            working = std::move(trial);
        }
    }
}
