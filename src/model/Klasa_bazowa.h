#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

// The common base of every rectangular board piece: a part to be cut, a sheet
// of board and an offcut left on a sheet. Plain value type, copied member by
// member; every subsystem reads and writes the fields directly.
//
// Sides are named by one letter: l (left), p (right), g (top), d (bottom).
// Width runs between l and p, length between g and d. On a sheet x runs along
// the width from l towards p, y along the length from g towards d.
class Plyta {
public:
    Plyta() = default;

    bool operator==(const Plyta&) const = default;

    // Sets the margins and derives the net size. Margins that do not leave a
    // positive net size in both directions all become 0.
    void SetMargins(int32_t l, int32_t p, int32_t g, int32_t d);

    // The margin of side "l", "p", "g" or "d" (exact, lower case); 0 otherwise.
    int32_t MarginOfSide(const QString& side) const;

    QString GetMaterial() const { return Material; }

    // Lays the record on a sheet at (x, y): the corners top-left, top-right,
    // bottom-right and bottom-left follow from the current gross size.
    void LayAt(int32_t x, int32_t y);

    // Sheets: trim per side; parts: over-size added to the cutting size.
    int32_t MarginL = 0;
    int32_t MarginP = 0;
    int32_t MarginG = 0;
    int32_t MarginD = 0;
    // Edge banding per side: 0 none, non-zero banded.
    int32_t EdgeL = 0;
    int32_t EdgeP = 0;
    int32_t EdgeG = 0;
    int32_t EdgeD = 0;
    // 0 none, 1 across, 2 along.
    uint8_t Grain = 0;
    // Gross size: parts the cutting size, sheets the full size.
    int32_t Width = 0;
    int32_t Length = 0;
    // Parts: the finished size; sheets: the usable size.
    int32_t NetWidth = 0;
    int32_t NetLength = 0;
    double Area = 0;
    double Perimeter = 0;
    int32_t SourceIndex = 0;
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<QPoint, 4> Corners{};
    QString Name;
    QString Material;
    // Parts: the edge-band kinds of sides l, g, p, d joined by "|".
    QString EdgeText;
    QString EdgeKindL;
    QString EdgeKindP;
    QString EdgeKindG;
    QString EdgeKindD;
    int32_t Quantity = 0;
    int32_t Index = -1;
    uint8_t Active = 1;
    uint8_t Used = 0;
};

// Totals of quantities are added in 64 bits, so that no list can overflow
// them; a total beyond the 32-bit range (never a real one) is reported as
// the nearest 32-bit value.
int32_t QuantityTotal(int64_t sum);
// The most pieces one part or sheet row may hold: the project and stock
// files refuse a row beyond it either way, so entry refuses it, imports cap
// it and merges keep rows apart rather than pass it.
inline constexpr int32_t MaxQuantity = 1000000;
// Adds more to quantity when the sum fits within MaxQuantity; false,
// changing nothing, when it does not (the two rows then stay apart rather
// than lose pieces or become unreadable).
bool AddQuantity(int32_t& quantity, int32_t more);
// A quantity read from outside, at most MaxQuantity; a quantity that is cut
// down is logged with where it came from.
int32_t CappedQuantity(int64_t quantity, const QString& where);

// Rounds half away from zero to the given number of decimal places. The
// arithmetic runs in single precision on purpose: printed sizes and totals
// depend on it (1.005 at two places gives 1.01).
long double RoundToDecimals(const float& value, const int32_t& decimals);
