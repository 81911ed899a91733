#include "PartOrders.h"

#include "Class_formatki.h"

#include <cstdint>
#include <cstdlib>

namespace PartOrders {

NameKey nameKey(const QString& name) {
    NameKey key;
    const QStringView whole(name);
    key.rest = {whole, {}};
    const qsizetype open = whole.lastIndexOf(u'(');
    if (open < 0) return key;
    // The first ")" after the last "(" closes the group, whatever stands
    // before the "(".
    const qsizetype close = whole.indexOf(u')', open + 1);
    if (close < 0) return key;
    key.bracket = whole.mid(open + 1, close - open - 1);
    key.hasBracket = !key.bracket.isEmpty();
    key.rest = {whole.left(open), whole.mid(close + 1)};
    return key;
}

namespace {

// <0 when the name key of a is smaller than that of b.
int compareNames(const QString& a, const QString& b) {
    const NameKey ka = nameKey(a);
    const NameKey kb = nameKey(b);
    if (ka.hasBracket != kb.hasBracket) return ka.hasBracket ? 1 : -1;
    if (ka.hasBracket) {
        const int byBracket = TextOrder::compare(ka.bracket, kb.bracket);
        if (byBracket != 0) return byBracket;
    }
    return TextOrder::compare(ka.rest, kb.rest);
}

// Same row (or column) when four times the distance is within the sizes:
// distance <= ((sizeA + sizeB) / 2) * 0.5, the division rounded toward zero.
// In 64 bits, so that no coordinate or size can overflow.
bool sameLine(int32_t positionA, int32_t positionB, int32_t sizeA, int32_t sizeB) {
    const int64_t distance = std::llabs(int64_t(positionA) - int64_t(positionB));
    const int64_t halfSum = (int64_t(sizeA) + int64_t(sizeB)) / 2;
    return 2 * distance <= halfSum;
}

bool nameAsc(const formatka& a, const formatka& b) {
    return compareNames(a.Name, b.Name) < 0;
}
bool nameDesc(const formatka& a, const formatka& b) {
    return compareNames(a.Name, b.Name) > 0;
}

// Numbers compare directly, never through their difference.
template <auto field> bool ascending(const formatka& a, const formatka& b) {
    return a.*field < b.*field;
}
template <auto field> bool descending(const formatka& a, const formatka& b) {
    return a.*field > b.*field;
}
template <auto field> bool textAscending(const formatka& a, const formatka& b) {
    return TextOrder::compare(a.*field, b.*field) < 0;
}
template <auto field> bool textDescending(const formatka& a, const formatka& b) {
    return TextOrder::compare(a.*field, b.*field) > 0;
}

bool byRows(const formatka& a, const formatka& b) {
    return placementBefore(a, b, true);
}
bool byColumns(const formatka& a, const formatka& b) {
    return placementBefore(a, b, false);
}

} // namespace

bool nameBefore(const formatka& a, const formatka& b, bool flagSet) {
    return flagSet ? nameDesc(a, b) : nameAsc(a, b);
}

bool placementBefore(const formatka& a, const formatka& b, bool rows) {
    const QPoint& pa = a.Corners[0];
    const QPoint& pb = b.Corners[0];
    if (rows) {
        if (sameLine(pa.y(), pb.y(), a.Length, b.Length)) return pa.x() < pb.x();
        return pa.y() < pb.y();
    }
    if (sameLine(pa.x(), pb.x(), a.Width, b.Width)) return pa.y() < pb.y();
    return pa.x() < pb.x();
}

Test testFor(int key, bool flagSet) {
    // With the flag set keys 1 to 5 go descending, keys 6 and 7 ascending and
    // key 8 by rows.
    switch (key) {
    case 1:
        return flagSet ? nameDesc : nameAsc;
    case 2:
        return flagSet ? descending<&Plyta::Width> : ascending<&Plyta::Width>;
    case 3:
        return flagSet ? descending<&Plyta::Length> : ascending<&Plyta::Length>;
    case 4:
        return flagSet ? descending<&Plyta::Quantity> : ascending<&Plyta::Quantity>;
    case 5:
        return flagSet ? textDescending<&Plyta::Material> : textAscending<&Plyta::Material>;
    case 6:
        return flagSet ? ascending<&Plyta::Grain> : descending<&Plyta::Grain>;
    case 7:
        return flagSet ? textAscending<&Plyta::EdgeText> : textDescending<&Plyta::EdgeText>;
    case 8:
        return flagSet ? byRows : byColumns;
    default:
        return nullptr;
    }
}

} // namespace PartOrders
