/*
 * Checks the numbers a Plyta derives from its own fields, and the rounding of floats to a number
 * of decimals. The margin cases run as one parameterised test, each on a fresh sheet: the gross
 * size goes in first, then SetMargins, since the net size it leaves depends on both. The other
 * tests fill a record by hand and compare the outcome directly.
 */
#include "Klasa_bazowa.h"

#include <gtest/gtest.h>

namespace {

// Gross size and requested margins, then the net size and margins expected afterwards. Where a
// request does not fit, the expected net size equals the gross size.
struct MarginCase {
    int width, length;
    int l, p, g, d;
    int netWidth, netLength;
    int marginL, marginP, marginG, marginD;
};

class SetMarginsTest : public ::testing::TestWithParam<MarginCase> {};

TEST_P(SetMarginsTest, DerivesNetSizeOrDropsMarginsThatDoNotFit) {
    const MarginCase c = GetParam();
    Plyta sheet;
    sheet.Width = c.width;
    sheet.Length = c.length;
    // No case expects 7, so a margin that SetMargins left untouched fails the comparison, even
    // where 0 is due.
    sheet.MarginL = sheet.MarginP = sheet.MarginG = sheet.MarginD = 7;
    sheet.SetMargins(c.l, c.p, c.g, c.d);
    EXPECT_EQ(sheet.NetWidth, c.netWidth);
    EXPECT_EQ(sheet.NetLength, c.netLength);
    EXPECT_EQ(sheet.MarginL, c.marginL);
    EXPECT_EQ(sheet.MarginP, c.marginP);
    EXPECT_EQ(sheet.MarginG, c.marginG);
    EXPECT_EQ(sheet.MarginD, c.marginD);
}

// At least 1 must remain in each direction: 2800 - (1399 + 1400) = 1 fits, 2800 - (1400 + 1400) =
// 0 does not. Two margins of 2147483647 would wrap to -2 and pass for a net width of 2802.
INSTANTIATE_TEST_SUITE_P(Cases, SetMarginsTest,
                         ::testing::Values(
                             // Ordinary trim.
                             MarginCase{2800, 2070, 10, 10, 10, 10, 2780, 2050, 10, 10, 10, 10},
                             // l + p equal to the width: nothing would be left.
                             MarginCase{2800, 2070, 1400, 1400, 0, 0, 2800, 2070, 0, 0, 0, 0},
                             // One direction too much drops all four.
                             MarginCase{2800, 2070, 5, 5, 2000, 70, 2800, 2070, 0, 0, 0, 0},
                             // Just fits.
                             MarginCase{2800, 2070, 1399, 1400, 1, 2068, 1, 1, 1399, 1400, 1, 2068},
                             // A new record of width 0 takes no margins.
                             MarginCase{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                             MarginCase{0, 100, 1, 0, 0, 0, 0, 100, 0, 0, 0, 0},
                             // Sums that would wrap in 32 bits do not fit.
                             MarginCase{2800, 2070, 2147483647, 2147483647, 0, 0, 2800, 2070, 0, 0, 0, 0}));

TEST(PlytaTest, NewRecordAndSideLetters) {
    Plyta board;
    EXPECT_EQ(board.Index, -1);
    EXPECT_EQ(board.Active, 1);
    EXPECT_EQ(board.Used, 0);
    EXPECT_EQ(board.Quantity, 0);
    EXPECT_TRUE(board.Name.isEmpty());
    EXPECT_TRUE(board.EdgeText.isEmpty());

    board.Width = 1000;
    board.Length = 1000;
    // Four different values, so that two swapped sides show up.
    board.SetMargins(1, 2, 3, 4);
    EXPECT_EQ(board.MarginOfSide(QStringLiteral("l")), 1);
    EXPECT_EQ(board.MarginOfSide(QStringLiteral("p")), 2);
    EXPECT_EQ(board.MarginOfSide(QStringLiteral("g")), 3);
    EXPECT_EQ(board.MarginOfSide(QStringLiteral("d")), 4);
    EXPECT_EQ(board.MarginOfSide(QStringLiteral("L")), 0);
    EXPECT_EQ(board.MarginOfSide(QStringLiteral("lp")), 0);
    EXPECT_EQ(board.MarginOfSide(QString()), 0);
}

TEST(PlytaTest, LayAtSetsCornersFromGrossSize) {
    Plyta part;
    part.Width = 600;
    part.Length = 400;
    // Corners go round from the given point, width first: 10 + 600 = 610, then 20 + 400 = 420.
    part.LayAt(10, 20);
    EXPECT_EQ(part.Corners[0], QPoint(10, 20));
    EXPECT_EQ(part.Corners[1], QPoint(610, 20));
    EXPECT_EQ(part.Corners[2], QPoint(610, 420));
    EXPECT_EQ(part.Corners[3], QPoint(10, 420));
}

struct RoundCase {
    float value;
    int decimals;
    long double expected;
};

TEST(RoundToDecimalsTest, HalfAwayFromZeroInSinglePrecision) {
    const RoundCase cases[] = {
        {2.5f, 0, 3.0L},   {-2.5f, 0, -3.0L},  {1.005f, 2, 1.01L},    {2.345f, 2, 2.35L},
        {0.044f, 1, 0.0L}, {12.25f, 1, 12.3L}, {3.14159f, 3, 3.142L}, {-1.25f, 1, -1.3L},
        {0.0f, 2, 0.0L},   {2.4f, 0, 2.0L},    {-2.4f, 0, -2.0L},     {1234.5f, 0, 1235.0L},
    };
    for (const RoundCase& c : cases) {
        const float value = c.value;
        const int decimals = c.decimals;
        const long double got = RoundToDecimals(value, decimals);
        // The tolerance is far finer than a float: 1.01f is already about 1e-8 away from 1.01, so
        // a result narrowed to single precision fails.
        EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.expected), 1e-12)
            << c.value << " at " << c.decimals;
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(decimals, c.decimals);
    }
}

} // namespace
