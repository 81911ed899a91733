#pragma once

// A small layout generator of the program's own, beside the engine: a
// recursive guillotine search that fills one stock rectangle at a time with
// blocks of identical parts. Sizes are single precision; axis 0 is x (width),
// axis 1 is y (height). Only its test window drives it.

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class arkusz;
class formatka;
class ListaFormatek;

template <typename T> using sptr = std::shared_ptr<T>;

struct Board {
    float w = 0;
    float h = 0;
};

// A rectangle to be cut. orientation -1: parts may lie either way; 0 or 1
// selects which of a demand's two flags allows an unturned piece.
struct Stock : Board {
    const arkusz* sheet = nullptr;
    int orientation = -1;
};

struct Waste : Board {
    float x = 0;
    float y = 0;
};

// One placed piece: w and h are the part's own sizes, not turned.
struct Slat : Board {
    float x = 0;
    float y = 0;
    bool rotated = false;
    const formatka* part = nullptr;
};

struct Demands {
    struct Dem : Board {
        const formatka* part = nullptr;
        int32_t count = 0;
        bool allowed[2] = {true, true};
    };
    std::vector<Dem> items;

    int64_t TotalCount() const;
};

// Whether a piece of demand may lie with rotation r (1 = turned) in stock.
bool OrientationAllows(const Stock& stock, const Demands::Dem& demand, int r);

class Layout {
public:
    Layout() = default;
    Layout(const Layout&) = default;
    Layout& operator=(const Layout&) = default;
    virtual ~Layout() = default;

    virtual void CollectPieces(std::vector<Slat>& out, float ox, float oy, const Demands& demands) const = 0;
    virtual void CollectWaste(std::vector<Waste>& out, float ox, float oy, const Demands& demands) const = 0;
    virtual QString Describe(const Demands& demands) const;
    virtual bool Fill(float width, float height, Demands& demands);
    virtual float UsedArea(const Demands& demands) const = 0;
    virtual bool MakeStrip(float width, float height, int axis, Demands& demands);
    virtual bool Grow(int axis, Demands& demands);
    virtual bool FitLength(int axis, float length, Demands& demands);
    virtual float SizeAlong(int axis, const Demands& demands) const;
};

// A block of nx x ny copies of one demanded part. Every sizing operation
// first gives back to the demand what the block held.
class GridLayout : public Layout {
public:
    void CollectPieces(std::vector<Slat>& out, float ox, float oy, const Demands& demands) const override;
    void CollectWaste(std::vector<Waste>& out, float ox, float oy, const Demands& demands) const override;
    QString Describe(const Demands& demands) const override;
    bool Fill(float width, float height, Demands& demands) override;
    float UsedArea(const Demands& demands) const override;
    bool MakeStrip(float width, float height, int axis, Demands& demands) override;
    bool Grow(int axis, Demands& demands) override;
    bool FitLength(int axis, float length, Demands& demands) override;
    float SizeAlong(int axis, const Demands& demands) const override;

    int32_t nx = 0;
    int32_t ny = 0;
    int32_t demand = -1;
    bool rotated = false;

private:
    int32_t& n(int axis) { return axis == 0 ? nx : ny; }
    int32_t n(int axis) const { return axis == 0 ? nx : ny; }
    // The piece's size along an axis of the part (0 its width, 1 its height).
    float dim(int partAxis, const Demands& demands) const;
    void giveBack(Demands& demands) const;
};

// A block in the corner of a rectangle; the first cut runs along y at the
// block's width over the full height, the second cuts the block's column at
// the block's height. rest1 is the column below the block, rest2 everything
// to the right of the column.
class CutLayout : public Layout {
public:
    CutLayout(const Stock& stock, sptr<Layout> block, const Demands& demands);

    void CollectPieces(std::vector<Slat>& out, float ox, float oy, const Demands& demands) const override;
    void CollectWaste(std::vector<Waste>& out, float ox, float oy, const Demands& demands) const override;
    QString Describe(const Demands& demands) const override;
    float UsedArea(const Demands& demands) const override;

    struct Position {
        float x = 0;
        float y = 0;
    };
    Position rest1Pos;
    Position rest2Pos;
    Stock rest1;
    Stock rest2;
    sptr<Layout> block;
    sptr<Layout> rest1Layout;
    sptr<Layout> rest2Layout;
};

// How many rectangles one top-level search may solve. The search tries both
// strategies on every rectangle and each solves two smaller ones again, so
// without a bound the work grows exponentially with the number of pieces;
// rectangles beyond the budget are left empty.
inline constexpr int64_t MaxSearchRectangles = 20000;

struct SearchBudget {
    int64_t remaining = MaxSearchRectangles;
};

class LayoutManager {
public:
    LayoutManager() = default;
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;
    virtual ~LayoutManager() = default;
    // Empty when nothing can be placed; otherwise the demand counts are
    // reduced by everything the tree places.
    virtual sptr<Layout> Search(Stock stock, Demands& demands, SearchBudget& budget) = 0;
};

struct Solution {
    Demands demands;
    sptr<Layout> layout;
};

// The best single block, then both rests solved again.
class OptimalManager : public LayoutManager {
public:
    sptr<Layout> Search(Stock stock, Demands& demands, SearchBudget& budget) override;
    void AddCandidate(std::unique_ptr<Solution> solution, const sptr<GridLayout>& layout);

    Stock stock;
    std::vector<std::unique_ptr<Solution>> candidates;
};

// The first part that fits, alone, then both rests solved again.
class GreedyManager : public LayoutManager {
public:
    sptr<Layout> Search(Stock stock, Demands& demands, SearchBudget& budget) override;
};

// Runs both strategies and keeps the tree that places the larger area; the
// greedy tree wins ties. Empty (demands unchanged) when nothing fits.
sptr<Layout> SolutionSearch(Stock stock, Demands& demands, SearchBudget& budget);
sptr<Layout> SolutionSearch(Stock stock, Demands& demands);

struct StockLess {
    bool operator()(const Stock& a, const Stock& b) const;
};

// The module's state, for the whole program run.
extern std::map<Stock, int, StockLess> stockCounts;
extern std::vector<Stock> usedStock;
extern std::vector<sptr<Layout>> layouts;
extern std::vector<std::shared_ptr<ListaFormatek>> placedPartLists;
extern std::vector<std::shared_ptr<ListaFormatek>> offcutLists;
extern Demands demands;

// Lays out the demands on the stock, one stock rectangle after another, until
// no demand or no stock is left; stepProgress is called before each
// rectangle. Each run starts from the full demands.
void OptimiseAllStock(const std::function<void()>& stepProgress = {});
