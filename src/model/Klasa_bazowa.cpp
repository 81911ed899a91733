/*
 * Derives the net size and corners of a board piece and does the limit checks and rounding for
 * quantities and sizes. SetMargins and LayAt work from Width and Length as they stand, so both
 * must run again after the gross size changes.
 */
#include "Klasa_bazowa.h"

#include "Logging.h"

#include <algorithm>
#include <cmath>
#include <limits>

// With Width 100, margins l = 60 and p = 40 leave 0, so all four margins become 0 and the net size
// equals the gross size.
void Plyta::SetMargins(int32_t l, int32_t p, int32_t g, int32_t d) {
    NetWidth = Width;
    NetLength = Length;
    // Computed in 64 bits so that absurd margins cannot wrap into "fitting".
    if (int64_t(l) + p < Width && int64_t(g) + d < Length) {
        MarginL = l;
        MarginP = p;
        MarginG = g;
        MarginD = d;
        NetWidth = Width - l - p;
        NetLength = Length - g - d;
    } else {
        MarginL = MarginP = MarginG = MarginD = 0;
    }
}

int32_t Plyta::MarginOfSide(const QString& side) const {
    if (side == u"l") return MarginL;
    if (side == u"p") return MarginP;
    if (side == u"g") return MarginG;
    if (side == u"d") return MarginD;
    return 0;
}

void Plyta::LayAt(int32_t x, int32_t y) {
    Corners[0] = QPoint(x, y);
    Corners[1] = QPoint(x + Width, y);
    Corners[2] = QPoint(x + Width, y + Length);
    Corners[3] = QPoint(x, y + Length);
}

long double RoundToDecimals(const float& value, const int32_t& decimals) {
    const float scale = static_cast<float>(std::pow(10.0, decimals + 1));
    // For 1.005 at 2 places: 1000 * 1.005 gives 1005, adding 5 gives 1010, a tenth is 101, and 101
    // / 100 is 1.01.
    float t = scale * value;
    if (value >= 0.0f)
        t = t + 5.0f;
    else
        t = t - 5.0f;
    t = t * 0.1f;
    const double whole = std::trunc(static_cast<double>(t));
    return static_cast<long double>(whole) / std::pow(10.0L, static_cast<long double>(decimals));
}

int32_t QuantityTotal(int64_t sum) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool AddQuantity(int32_t& quantity, int32_t more) {
    int32_t sum = 0;
    // 999999 + 1 is accepted, 999999 + 2 is not. Overflow is tested first, as a wrapped sum could
    // look small enough.
    if (__builtin_add_overflow(quantity, more, &sum) || sum > MaxQuantity) return false;
    quantity = sum;
    return true;
}

int32_t CappedQuantity(int64_t quantity, const QString& where) {
    // Negative quantities pass without a log entry, raised to the lowest 32-bit value if they lie
    // below it.
    if (quantity <= MaxQuantity)
        return int32_t(std::max<int64_t>(quantity, std::numeric_limits<int32_t>::min()));
    OutputDebugString(
        QStringLiteral("%1: quantity %2 capped at %3").arg(where).arg(quantity).arg(MaxQuantity));
    return MaxQuantity;
}
