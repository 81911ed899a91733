// Totals of quantities and areas over whole lists, where a quantity near the
// top of its range must neither overflow a sum nor take a step per piece.
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint32 Most = std::numeric_limits<qint32>::max();

} // namespace

TEST(QuantityTotals, PieceCountsDoNotOverflowAndMergesNeverWrap) {
    ListaArkuszy sheets;
    for (qint32 quantity : {Most, 5, Most - 10})
        sheets.Add(QStringLiteral("S"), 2800, 2070, quantity, 0, QStringLiteral("Biały"), true, false);
    EXPECT_EQ(sheets.TotalPieces(), Most);
    EXPECT_EQ(sheets.CountPieces(QStringLiteral("biały")), Most);
    // Rows whose sum does not fit stay apart, so that no piece is lost.
    sheets.RemoveZeroRows(true, true, true);
    ASSERT_EQ(sheets.Count(), 3);
    EXPECT_EQ(sheets.Sheets[0].Quantity, Most);
    EXPECT_EQ(sheets.Sheets[1].Quantity, 5);

    ListaFormatek parts;
    parts.AddPartSimple(QStringLiteral("Bok"), 600, 400, Most);
    parts.AddPartSimple(QStringLiteral("Bok"), 600, 400, Most);
    parts.AddPartSimple(QStringLiteral("Bok"), 600, 400, 2);
    parts.AddPartSimple(QStringLiteral("Bok"), 600, 400, 3);
    EXPECT_EQ(parts.TotalPieces(), Most);
    parts.MergeIdentical(true, true);
    ASSERT_EQ(parts.Count(), 3);
    EXPECT_EQ(parts.Parts[0].Quantity, Most);
    EXPECT_EQ(parts.Parts[0].Name, QStringLiteral("Bok"));
    EXPECT_EQ(parts.Parts[1].Quantity, Most);
    EXPECT_EQ(parts.Parts[2].Quantity, 5);

    parts.Parts[0].Quantity = -Most;
    parts.Parts[1].Quantity = -Most;
    parts.Parts[2].Quantity = 0;
    EXPECT_EQ(parts.TotalPieces(), std::numeric_limits<qint32>::min());
}

// A merge never makes a row that the project and stock files refuse: up to
// the limit rows merge, beyond it they stay apart.
TEST(QuantityTotals, MergesStopAtTheQuantityLimit) {
    ListaArkuszy sheets;
    for (qint32 quantity : {MaxQuantity - 5, 5, 1})
        sheets.Add(QStringLiteral("S"), 2800, 2070, quantity, 0, QStringLiteral("Biały"), true, false);
    sheets.RemoveZeroRows(true, true, true);
    ASSERT_EQ(sheets.Count(), 2);
    EXPECT_EQ(sheets.Sheets[0].Quantity, MaxQuantity);
    EXPECT_EQ(sheets.Sheets[1].Quantity, 1);

    ListaFormatek parts;
    for (qint32 quantity : {MaxQuantity - 1, 1, 1})
        parts.AddPartSimple(QStringLiteral("Bok"), 600, 400, quantity);
    parts.MergeIdentical(true, false);
    ASSERT_EQ(parts.Count(), 2);
    EXPECT_EQ(parts.Parts[0].Quantity, MaxQuantity);
    EXPECT_EQ(parts.Parts[1].Quantity, 1);
}

TEST(QuantityTotals, AreaTotalsMultiplyOncePerRow) {
    struct Case {
        qint32 quantity;
        float sheetArea; // 2800 x 2070 sheets
        float netArea;   // 597 x 412 parts
    };
    const Case cases[] = {
        {0, 0.0f, 0.0f},
        {-4, 0.0f, 0.0f},
        {1, 5796000.0f, 245964.0f},
        {3, 17388000.0f, 737892.0f},
        {Most, float(5796000.0 * Most), float(245964.0 * Most)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        ListaArkuszy sheets;
        sheets.Add(QStringLiteral("S"), 2800, 2070, c.quantity, 0, QString(), true, false);
        EXPECT_EQ(sheets.ActiveArea(), c.sheetArea);
        ListaFormatek parts;
        parts.AddPartSimple(QStringLiteral("Bok"), 597, 412, c.quantity);
        EXPECT_EQ(parts.ActiveNetAreaTotal(), c.netArea);
    }
}
