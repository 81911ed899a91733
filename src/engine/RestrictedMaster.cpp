/*
 * Covers the demand with the fewest columns by a revised simplex that keeps the basis inverse, the
 * basic amounts x_ and the type prices y_. Columns are added first, begin takes the first m_ of
 * them as the basis, and solve then exchanges one column at a time through pivotOn. More columns
 * may be added between solves, since the basis refers to columns by index. The demand is held by
 * reference, so the caller's vector must outlive the master and keep its size.
 */
#include "RestrictedMaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RestrictedMaster::add(const std::vector<double>& column) {
    Column sparse;
    for (std::size_t t = 0; t < m_; ++t)
        if (column[t] != 0.0) sparse.push_back({t, column[t]});
    columns_.push_back(std::move(sparse));
}

void RestrictedMaster::begin() {
    basis_.resize(m_);
    for (std::size_t t = 0; t < m_; ++t)
        basis_[t] = static_cast<int>(t);
    refactor();
}

bool RestrictedMaster::solve(int maxPivots, const std::function<bool()>& keepGoing) {
    for (int pivot = 0; pivot < maxPivots; ++pivot) {
        if (pivot % 50 == 49 && (!refactor() || (keepGoing && !keepGoing()))) return false;
        computeDuals();
        // Zero stands for no candidate, so layout j is coded as j + 1 here and shifted back for
        // pivotOn; the surplus of type t is -t - 1 in both.
        int entering = 0;
        double bestCost = -1e-9;
        for (std::size_t j = 0; j < columns_.size(); ++j) {
            double v = 0.0;
            for (const auto& [t, a] : columns_[j])
                v += y_[t] * a;
            // A layout costs one bin and helps only when its counts are worth more at the duals:
            // counts 2 and 1 at duals 0.5 and 0.25 are worth 1.25, a reduced cost of -0.25.
            if (1.0 - v < bestCost) {
                bestCost = 1.0 - v;
                entering = static_cast<int>(j) + 1;
            }
        }
        for (std::size_t t = 0; t < m_ && surplus_; ++t)
            if (y_[t] < bestCost) {
                bestCost = y_[t];
                entering = -static_cast<int>(t) - 1;
            }
        if (entering == 0) return true;
        if (!pivotOn(entering > 0 ? entering - 1 : entering)) return false;
    }
    return false;
}

const std::vector<double>& RestrictedMaster::duals() {
    computeDuals();
    return y_;
}

// The duals are the basic costs times the inverse: a layout costs 1, so its row is added; a
// surplus costs 0, so its row is skipped.
void RestrictedMaster::computeDuals() {
    y_.assign(m_, 0.0);
    for (std::size_t i = 0; i < m_; ++i)
        if (basis_[i] >= 0)
            for (std::size_t t = 0; t < m_; ++t)
                y_[t] += inverse_[i * m_ + t];
}

bool RestrictedMaster::pivotOn(int j) {
    std::vector<double> u(m_, 0.0);
    for (std::size_t i = 0; i < m_; ++i) {
        const double* row = &inverse_[i * m_];
        if (j < 0) {
            u[i] = -row[static_cast<std::size_t>(-j - 1)];
            continue;
        }
        for (const auto& [t, a] : columns_[static_cast<std::size_t>(j)])
            u[i] += row[t] * a;
    }
    std::size_t row = m_;
    double ratio = 0.0;
    // The row with the smallest ratio leaves, so that no amount falls below zero: x of 6 and 4
    // with u of 2 and 1 gives ratios 3 and 4, so row 0 leaves and row 1 drops to 1.
    for (std::size_t i = 0; i < m_; ++i)
        if (u[i] > 1e-9) {
            const double r = std::max(0.0, x_[i]) / u[i];
            if (row == m_ || r < ratio - 1e-12) {
                row = i;
                ratio = r;
            }
        }
    if (row == m_) return false;
    for (std::size_t i = 0; i < m_; ++i)
        x_[i] -= ratio * u[i];
    x_[row] = ratio;
    const double p = u[row];
    for (std::size_t t = 0; t < m_; ++t)
        inverse_[row * m_ + t] /= p;
    for (std::size_t i = 0; i < m_; ++i) {
        if (i == row || u[i] == 0.0) continue;
        for (std::size_t t = 0; t < m_; ++t)
            inverse_[i * m_ + t] -= u[i] * inverse_[row * m_ + t];
    }
    basis_[row] = j;
    return true;
}

bool RestrictedMaster::refactor() {
    std::vector<double> a(m_ * m_, 0.0);
    for (std::size_t i = 0; i < m_; ++i) {
        if (basis_[i] < 0) {
            a[static_cast<std::size_t>(-basis_[i] - 1) * m_ + i] = -1.0;
            continue;
        }
        for (const auto& [t, v] : columns_[static_cast<std::size_t>(basis_[i])])
            a[t * m_ + i] = v;
    }
    inverse_.assign(m_ * m_, 0.0);
    for (std::size_t i = 0; i < m_; ++i)
        inverse_[i * m_ + i] = 1.0;
    for (std::size_t col = 0; col < m_; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < m_; ++r)
            if (std::abs(a[r * m_ + col]) > std::abs(a[pivot * m_ + col])) pivot = r;
        if (std::abs(a[pivot * m_ + col]) < 1e-12) return false;
        for (std::size_t t = 0; t < m_; ++t) {
            // Rows are swapped on both sides to divide by the largest entry; the result is still
            // the inverse for the basis in its present order.
            std::swap(a[pivot * m_ + t], a[col * m_ + t]);
            std::swap(inverse_[pivot * m_ + t], inverse_[col * m_ + t]);
        }
        const double p = a[col * m_ + col];
        for (std::size_t t = 0; t < m_; ++t) {
            a[col * m_ + t] /= p;
            inverse_[col * m_ + t] /= p;
        }
        for (std::size_t r = 0; r < m_; ++r) {
            const double f = a[r * m_ + col];
            if (r == col || f == 0.0) continue;
            for (std::size_t t = 0; t < m_; ++t) {
                a[r * m_ + t] -= f * a[col * m_ + t];
                inverse_[r * m_ + t] -= f * inverse_[col * m_ + t];
            }
        }
    }
    x_.assign(m_, 0.0);
    for (std::size_t i = 0; i < m_; ++i)
        for (std::size_t t = 0; t < m_; ++t)
            x_[i] += inverse_[i * m_ + t] * static_cast<double>(demand_[t]);
    return true;
}

std::vector<double> RestrictedMaster::primal() const {
    std::vector<double> x(columns_.size(), 0.0);
    // Layouts outside the basis stay at zero, surplus entries are skipped, and an amount slightly
    // below zero from rounding is read as zero.
    for (std::size_t i = 0; i < m_; ++i)
        if (basis_[i] >= 0) x[static_cast<std::size_t>(basis_[i])] = std::max(0.0, x_[i]);
    return x;
}

} // namespace engine
