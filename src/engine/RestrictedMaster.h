#pragma once

// The restricted master of a column generation over bin layouts: the fewest
// bins, fractionally, over the layouts known so far, each part type's count
// covered. A revised simplex on a dense basis inverse, surplus columns kept
// implicit; the part types are few (tens to a few hundred), the layouts
// many.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class RestrictedMaster {
public:
    // surplus: whether a type may be covered more often than its count
    // (for a bound), or exactly (for a plan of whole layouts to cut).
    explicit RestrictedMaster(const std::vector<long long>& demand, bool surplus = true)
        : demand_(demand), m_(demand.size()), surplus_(surplus) {}

    // A layout as its count per type.
    void add(const std::vector<double>& column);
    std::size_t columns() const { return columns_.size(); }

    // Starts from the first m columns, which must cover one type each.
    void begin();

    // Pivots until no known column helps; false on numerical trouble, when
    // the pivots run out or keepGoing says no (asked now and then: a master
    // of many part types takes a while).
    bool solve(int maxPivots, const std::function<bool()>& keepGoing);

    const std::vector<double>& duals();
    // How many times each layout is used in the present basis.
    std::vector<double> primal() const;

private:
    void computeDuals();
    bool pivotOn(int j);
    // The basis inverse afresh by Gauss-Jordan elimination, against the
    // drift of many updates.
    bool refactor();

    const std::vector<long long>& demand_;
    std::size_t m_;
    bool surplus_;
    // Column j: a layout (j >= 0) as its nonzero counts per type, or the
    // surplus of type -j - 1.
    using Column = std::vector<std::pair<std::size_t, double>>;
    std::vector<Column> columns_;
    std::vector<int> basis_;
    std::vector<double> inverse_; // row-major, basis row by type
    std::vector<double> x_;
    std::vector<double> y_;
};

} // namespace engine
