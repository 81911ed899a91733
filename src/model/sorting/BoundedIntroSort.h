#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// An introspective sort over a vector that ends, stays inside the vector and
// keeps every element exactly once whatever the goes-before test answers:
// every scan checks the end of its range instead of counting on the test to
// stop it. Part lists are ordered by placement with a test that is not a
// strict weak ordering, so std::sort must never see that test.
//
// For a strict weak ordering the result is sorted. The steps: ranges longer
// than the threshold are partitioned around a copy of the median of their
// first, middle and last elements, the upper side first; a range still long
// after 2 log2(n) levels is finished by heap sort; an insertion sort over the
// whole vector ends it, each element moving at most the threshold, which is
// as far as any element can still be from its place in a sorted order.
namespace BoundedIntroSort {

inline constexpr std::ptrdiff_t threshold = 16;

namespace detail {

template <typename T, typename Less>
void siftDown(std::vector<T>& v, std::ptrdiff_t first, std::ptrdiff_t root, std::ptrdiff_t size, Less& less) {
    while (true) {
        std::ptrdiff_t child = 2 * root + 1;
        if (child >= size) return;
        if (child + 1 < size && less(v[first + child], v[first + child + 1])) ++child;
        if (!less(v[first + root], v[first + child])) return;
        std::swap(v[first + root], v[first + child]);
        root = child;
    }
}

template <typename T, typename Less>
void heapSort(std::vector<T>& v, std::ptrdiff_t first, std::ptrdiff_t last, Less& less) {
    const std::ptrdiff_t size = last - first;
    for (std::ptrdiff_t root = size / 2 - 1; root >= 0; --root)
        siftDown(v, first, root, size, less);
    for (std::ptrdiff_t end = size - 1; end > 0; --end) {
        std::swap(v[first], v[first + end]);
        siftDown(v, first, 0, end, less);
    }
}

template <typename T, typename Less>
std::ptrdiff_t medianIndex(const std::vector<T>& v, std::ptrdiff_t a, std::ptrdiff_t b, std::ptrdiff_t c,
                           Less& less) {
    if (less(v[a], v[b])) {
        if (less(v[b], v[c])) return b;
        return less(v[a], v[c]) ? c : a;
    }
    if (less(v[a], v[c])) return a;
    return less(v[b], v[c]) ? c : b;
}

// Returns a cut strictly inside (first, last): [first, cut) holds nothing the
// pivot goes before, [cut, last) nothing that goes before the pivot.
template <typename T, typename Less>
std::ptrdiff_t partition(std::vector<T>& v, std::ptrdiff_t first, std::ptrdiff_t last, Less& less) {
    const std::ptrdiff_t mid = first + (last - first) / 2;
    const T pivot = v[medianIndex(v, first, mid, last - 1, less)];
    std::ptrdiff_t i = first;
    std::ptrdiff_t j = last;
    while (true) {
        while (i < last && less(v[i], pivot))
            ++i;
        --j;
        while (j > first && less(pivot, v[j]))
            --j;
        if (i >= j) break;
        std::swap(v[i], v[j]);
        ++i;
    }
    // Only a test that is not a strict weak ordering can leave one side
    // empty; any cut keeps the elements, and the depth limit bounds the work.
    if (i <= first) return first + 1;
    if (i >= last) return last - 1;
    return i;
}

template <typename T, typename Less>
void introLoop(std::vector<T>& v, std::ptrdiff_t first, std::ptrdiff_t last, int depth, Less& less) {
    while (last - first > threshold) {
        if (depth == 0) {
            heapSort(v, first, last, less);
            return;
        }
        --depth;
        const std::ptrdiff_t cut = partition(v, first, last, less);
        introLoop(v, cut, last, depth, less);
        last = cut;
    }
}

template <typename T, typename Less> void insertionSort(std::vector<T>& v, Less& less) {
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(v.size());
    for (std::ptrdiff_t i = 1; i < n; ++i) {
        if (!less(v[i], v[i - 1])) continue;
        T moving = std::move(v[i]);
        std::ptrdiff_t j = i;
        while (j > 0 && i - j < threshold && less(moving, v[j - 1])) {
            v[j] = std::move(v[j - 1]);
            --j;
        }
        v[j] = std::move(moving);
    }
}

} // namespace detail

template <typename T, typename Less> void sort(std::vector<T>& v, Less less) {
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(v.size());
    if (n < 2) return;
    int log2 = 0;
    for (std::ptrdiff_t k = n; k > 1; k >>= 1)
        ++log2;
    detail::introLoop(v, 0, n, 2 * log2, less);
    detail::insertionSort(v, less);
}

} // namespace BoundedIntroSort
