/*
 * Finds built-in texts by binary search in a constant table compiled in from a generated include,
 * and lists the numbers it holds.
 */
#include "BuiltinTexts.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    int number;
    const char* text; // UTF-8
};

// Rows in ascending order of number.
constexpr Entry Table[] = {
#include "BuiltinTexts.inc"
};

} // namespace

namespace BuiltinTexts {

QString text(int number) {
    const auto found = std::lower_bound(std::begin(Table), std::end(Table), number,
                                        [](const Entry& entry, int wanted) { return entry.number < wanted; });
    // For a number in a gap, lower_bound stops at the next higher row, which must be turned away.
    if (found == std::end(Table) || found->number != number) return QString();
    return QString::fromUtf8(found->text);
}

std::vector<int> numbers() {
    std::vector<int> result;
    result.reserve(std::size(Table));
    for (const Entry& entry : Table)
        result.push_back(entry.number);
    return result;
}

} // namespace BuiltinTexts
