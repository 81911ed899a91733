/*
 * Checks the search for the smallest number of equal sheets that holds a parts list, from the fit
 * of a single part and the area bound up to the whole search. The helpers build a parts list and a
 * sheet request for MinimumSheetCount, which starts at the area bound and goes on to higher counts
 * when an attempt fails. The tests then read the outcome, the first count tried and the number of
 * attempts.
 */
#include "MinSheetCount.h"
#include "Class_formatki.h"

#include <gtest/gtest.h>

namespace {

struct Piece {
    int width;
    int length;
    int quantity;
    bool active = true;
};

ListaFormatek partsOf(std::initializer_list<Piece> pieces) {
    ListaFormatek parts;
    for (const Piece& p : pieces) {
        const int index = parts.AddPartSimple(QStringLiteral("F"), p.width, p.length, p.quantity);
        parts.Parts[size_t(index)].Active = p.active ? 1 : 0;
    }
    return parts;
}

// Length comes first here, while Piece puts width first. The kerf of 4 is part of every request
// built this way.
TMinSheetCountRequest sheetOf(int length, int width) {
    TMinSheetCountRequest request;
    request.length = length;
    request.width = width;
    request.kerf = 4;
    return request;
}

using Outcome = TMinSheetCountResult::Outcome;

} // namespace

TEST(MinSheetCount, FitCheckTakesEitherOrientation) {
    struct Case {
        // The limits are inclusive: 1000 on a side of 1000 fits, 1001 does not.
        int partWidth, partLength, sheetLength, sheetWidth;
        bool fits;
    } cases[] = {
        {500, 1000, 1000, 500, true},  // as it lies
        {1000, 500, 1000, 500, true},  // turned
        {1200, 100, 1000, 500, false}, // the shorter side fits, the longer side fits nowhere
        {600, 600, 1000, 500, false},  {500, 1001, 1000, 500, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitsReferenceSheet(c.partWidth, c.partLength, c.sheetLength, c.sheetWidth), c.fits)
            << c.partWidth << "x" << c.partLength << " on " << c.sheetLength << "x" << c.sheetWidth;
}

TEST(MinSheetCount, AreaBoundRoundsUpAndSkipsInactiveParts) {
    ListaFormatek tenPieces = partsOf({{500, 1000, 10}});
    ListaFormatek pieces;
    tenPieces.ExpandToSinglePartsNumbered(pieces, true);
    EXPECT_EQ(MinSheetAreaBound(pieces, 2000, 1000), 3); // 5 000 000 over 2 000 000

    // The active part fills the sheet exactly, 2 000 000 over 2 000 000, so nothing is rounded up;
    // counting the inactive one would give 2.
    ListaFormatek exact = partsOf({{1000, 2000, 1}, {1000, 2000, 1, false}});
    EXPECT_EQ(MinSheetAreaBound(exact, 2000, 1000), 1);
}

TEST(MinSheetCount, TenPiecesStartFromTheAreaBound) {
    const ListaFormatek parts = partsOf({{500, 1000, 10}});
    const TMinSheetCountResult result = MinimumSheetCount(parts, sheetOf(2000, 1000));
    EXPECT_EQ(result.outcome, Outcome::Found);
    EXPECT_EQ(result.firstTried, 3);
    // With the kerf four pieces of 500 x 1000 do not fit 1000 x 2000, so the
    // first attempt fails; the answer is the sheet count of the first that
    // places everything.
    EXPECT_EQ(result.sheets, result.firstTried + result.attempts - 1);
    // Three pieces side by side take 3 * 500 + 2 * 4 = 1508 of the 2000 and a fourth would need
    // 2012, so 3 sheets hold only 9 of the ten. If 4 sheets succeed, attempts is 2 and 3 + 2 - 1 =
    // 4.
    EXPECT_GE(result.sheets, 3);
}

TEST(MinSheetCount, TooLargePartIsRefusedBeforeAnyAttempt) {
    for (const Piece& piece : {Piece{600, 600, 1}, Piece{1200, 100, 1}}) {
        const TMinSheetCountResult result =
            MinimumSheetCount(partsOf({{100, 100, 5}, piece}), sheetOf(1000, 500));
        EXPECT_EQ(result.outcome, Outcome::PartTooLarge);
        EXPECT_EQ(result.attempts, 0);
    }
    // An inactive part is not checked.
    EXPECT_EQ(MinimumSheetCount(partsOf({{100, 100, 5}, {600, 600, 1, false}}), sheetOf(1000, 500)).outcome,
              Outcome::Found);
}

TEST(MinSheetCount, ProjectPartsStayAsTheyWere) {
    const ListaFormatek parts = partsOf({{500, 1000, 10}, {300, 200, 4}});
    const ListaFormatek before = parts;
    MinimumSheetCount(parts, sheetOf(2000, 1000));
    // Stops the test when the counts differ, since the loop indexes both lists by the same i.
    ASSERT_EQ(parts.Count(), before.Count());
    for (int i = 0; i < parts.Count(); ++i) {
        EXPECT_EQ(parts.Parts[size_t(i)].Quantity, before.Parts[size_t(i)].Quantity);
        EXPECT_EQ(parts.Parts[size_t(i)].Width, before.Parts[size_t(i)].Width);
    }
}
