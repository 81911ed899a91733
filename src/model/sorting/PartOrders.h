#pragma once

#include "TextOrder.h"

#include <QString>

class formatka;

// The goes-before tests of the part-list sort: each answers whether part a
// goes before part b (a yes puts a nearer the start of the list).
namespace PartOrders {

// The name key of the name order: the text of the last bracket group and the
// name with that group cut out. Views into the name; upper-casing happens in
// the comparison.
struct NameKey {
    bool hasBracket = false;
    QStringView bracket;
    TextOrder::Pieces rest;
};
NameKey nameKey(const QString& name);

// Key 1: names without bracket text first, then by bracket text, then by the
// rest; the flag set reverses every sense.
bool nameBefore(const formatka& a, const formatka& b, bool flagSet);

// Key 8: reading order of the layout, row by row or column by column. Not a
// strict weak ordering: lying in the same row is not transitive.
bool placementBefore(const formatka& a, const formatka& b, bool rows);

using Test = bool (*)(const formatka& a, const formatka& b);

// The test of a key 1..8 and a flag state; null for any other key.
Test testFor(int key, bool flagSet);

} // namespace PartOrders
