/*
 * Checks EstimateMinSheets and the helpers FindPartForStrip, AlignGrainTo and MergeAdjacentOffcuts
 * against layouts small enough to work out by hand. The whole-estimate tests fill an Estimate with
 * sheets and parts, set kerf, margins and merging on the sheet list where the case needs them,
 * then call go, which takes placed parts out of the part list and fills PlacedParts and Offcuts of
 * the sheets it visits. Results are compared as text, so the list order counts as much as the
 * coordinates. The helper tests hand a list straight to one function and look at the returned
 * index or the changed records.
 */
#include "MinSheetEstimate.h"
#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace {

// "width x length @ (x, y)" of every record, in list order.
QString layout(const ListaFormatek& list) {
    // Corners[0] is the corner that LayAt puts at the given x and y, so it stands for the position
    // of the whole record.
    QStringList out;
    for (const formatka& p : list.Parts)
        out << QStringLiteral("%1x%2@(%3,%4)")
                   .arg(p.Width)
                   .arg(p.Length)
                   .arg(p.Corners[0].x())
                   .arg(p.Corners[0].y());
    return out.join(u' ');
}

// Leaves the sizes out for tests whose placed parts are all alike, so that just position and order
// are compared.
QString placement(const ListaFormatek& list) {
    QStringList out;
    for (const formatka& p : list.Parts)
        out << QStringLiteral("(%1,%2)").arg(p.Corners[0].x()).arg(p.Corners[0].y());
    return out.join(u' ');
}

// Appends count records of one piece each, not one record with a quantity, so Count() drops by one
// for each placed part and an index names a single piece. The name uses the list's count before
// the append, so a second call goes on numbering: after F0 to F5 comes F6.
void addParts(ListaFormatek& parts, int count, int width, int length, int grain = 0,
              const QString& material = QStringLiteral("MDF")) {
    for (int i = 0; i < count; ++i)
        parts.AddPart(QStringLiteral("F%1").arg(parts.Count()), width, length, 1, grain, false, false, false,
                      false, material, QString(), 0, 0);
}

// Input, output and callback counts of one run. The estimate changes both lists in place, so each
// case starts with a new object.
struct Estimate {
    ListaArkuszy sheets;
    ListaFormatek parts;
    int placedCalls = 0;
    int sheetCalls = 0;

    // The callbacks reach the counters through the captured this, so the object has to stay where
    // it is during the call. Nothing resets the counters between calls.
    void go(int mode) {
        EstimateProgress progress;
        progress.PartPlaced = [this] { ++placedCalls; };
        progress.SheetStarting = [this] { ++sheetCalls; };
        EstimateMinSheets(sheets, parts, mode, 1, progress);
    }
};

} // namespace

// Mode 1, kerf 4, one sheet 1000 wide and 2000 long:
//
//   +------+-+------+-+---+
//   | F0   | | F2   | |   |
//   |400x  | |      | |192|
//   | 900  | |      | | x |
//   +------+ +------+ |200|
//   | F1   | | F3   | | 0 |
//   +------+-+------+ |   |
//   |  804 x 192      |   |
//   +-----------------+---+
TEST(MinSheetEstimate, VerticalStripsWithAndWithoutMergingOffcuts) {
    struct Case {
        const char* name;
        float kerf;
        bool merge;
        const char* offcuts;
    };
    // Down the sheet two parts take 2 x (900 + 4) = 1808 and leave 192; across it two strips take
    // 2 x (400 + 4) = 808 and leave 192 as well. Merging joins the two rests below the strips over
    // the kerf between them, 400 + 4 + 400 = 804, and the result keeps the first one's place in
    // the list, ahead of the 192x2000 side piece.
    const Case cases[] = {
        {"merging", 4.0f, true, "804x192@(0,1808) 192x2000@(808,0)"},
        {"no merging", 4.0f, false, "400x192@(0,1808) 192x2000@(808,0) 400x192@(404,1808)"},
        // 4.4 cuts as 4 but no coordinate minus 4.4 is whole: nothing merges.
        {"kerf 4.4", 4.4f, true, "400x192@(0,1808) 192x2000@(808,0) 400x192@(404,1808)"},
    };
    for (const Case& c : cases) {
        Estimate run;
        run.sheets.Add(QStringLiteral("S"), 1000, 2000, 1, 0, QStringLiteral("MDF"), true, false);
        run.sheets.Add(QStringLiteral("unused"), 1000, 2000, 1, 0, QStringLiteral("MDF"), true, false);
        run.sheets.Kerf = c.kerf;
        run.sheets.MergeOffcuts = c.merge ? 1 : 0;
        addParts(run.parts, 4, 400, 900);
        run.go(1);

        EXPECT_EQ(run.parts.Count(), 0) << c.name;
        EXPECT_EQ(run.parts.FitThreshold, 100) << c.name;
        const arkusz& sheet = run.sheets.Sheets[0];
        EXPECT_EQ(sheet.Used, 1) << c.name;
        // Both pointers are null on a sheet the estimate has not reached, so they are tested
        // before the lines below dereference them.
        ASSERT_TRUE(sheet.PlacedParts && sheet.Offcuts) << c.name;
        EXPECT_EQ(placement(*sheet.PlacedParts), QStringLiteral("(0,0) (0,904) (404,0) (404,904)")) << c.name;
        EXPECT_EQ(layout(*sheet.Offcuts), QString::fromLatin1(c.offcuts)) << c.name;
        EXPECT_EQ(run.placedCalls, 4) << c.name;
        // The part list ran empty on the first sheet: the second is not touched.
        EXPECT_EQ(run.sheetCalls, 1) << c.name;
        EXPECT_FALSE(run.sheets.Sheets[1].PlacedParts) << c.name;
        EXPECT_EQ(run.sheets.Sheets[1].Used, 0) << c.name;
    }
}

// Mode 2 is the first test with the axes swapped. Along the width 2 x (900 + 4) = 1808 leaves 192
// at the right, and 2 x (400 + 4) = 808 leaves 192 at the bottom. The two 192x400 rests lie one
// above the other here, so merging adds up their lengths: 400 + 4 + 400 = 804.
TEST(MinSheetEstimate, HorizontalStripsWithAndWithoutMergingOffcuts) {
    for (const bool merge : {true, false}) {
        Estimate run;
        run.sheets.Add(QStringLiteral("S"), 2000, 1000, 1, 0, QStringLiteral("MDF"), true, false);
        run.sheets.Kerf = 4.0f;
        run.sheets.MergeOffcuts = merge ? 1 : 0;
        addParts(run.parts, 4, 900, 400);
        run.go(2);

        const arkusz& sheet = run.sheets.Sheets[0];
        EXPECT_EQ(run.parts.Count(), 0);
        EXPECT_EQ(sheet.Used, 1);
        EXPECT_EQ(placement(*sheet.PlacedParts), QStringLiteral("(0,0) (904,0) (0,404) (904,404)"));
        EXPECT_EQ(layout(*sheet.Offcuts), merge ? QStringLiteral("192x804@(1808,0) 2000x192@(0,808)")
                                                : QStringLiteral("192x400@(1808,0) 2000x192@(0,808) "
                                                                 "192x400@(1808,404)"));
        EXPECT_EQ(run.placedCalls, 4);
    }
}

TEST(MinSheetEstimate, FillsFurtherSheetsFromMarginsAndLeavesWhatFitsNowhere) {
    Estimate run;
    run.sheets.Add(QStringLiteral("S1"), 1020, 2020, 1, 0, QStringLiteral("MDF"), true, false);
    run.sheets.Add(QStringLiteral("S2"), 1020, 2020, 1, 0, QStringLiteral("MDF"), true, false);
    // Margins of 10 leave 1000 x 2000 usable, the area of the first test, so the first sheet again
    // takes four parts, each shifted by (10, 10). The other two make one strip on the second
    // sheet. The 1100x2100 part exceeds the usable area whichever way it is turned; it stays in
    // the part list, which is how a caller learns what was not placed.
    run.sheets.SetMarginsAll(10, 10, 10, 10);
    run.sheets.Kerf = 4.0f;
    addParts(run.parts, 6, 400, 900);
    addParts(run.parts, 1, 1100, 2100); // larger than any sheet
    run.go(1);

    EXPECT_EQ(run.parts.Count(), 1);
    EXPECT_EQ(run.parts.Parts[0].Width, 1100);
    EXPECT_EQ(placement(*run.sheets.Sheets[0].PlacedParts),
              QStringLiteral("(10,10) (10,914) (414,10) (414,914)"));
    EXPECT_EQ(placement(*run.sheets.Sheets[1].PlacedParts), QStringLiteral("(10,10) (10,914)"));
    EXPECT_EQ(run.sheets.Sheets[1].Used, 1);
    EXPECT_EQ(run.placedCalls, 6);
    EXPECT_EQ(run.sheetCalls, 2);
}

TEST(MinSheetEstimate, EmptyInputsAndUnknownStripMode) {
    {
        // With no parts the first sheet is still opened and recorded as one offcut of its full
        // size, then the estimate stops and the second sheet's Offcuts stays null. Used remains 0,
        // so Offcuts being set does not mean that a sheet is used.
        Estimate run;
        run.sheets.Add(QStringLiteral("S"), 1000, 2000, 1, 0, QString(), true, false);
        run.sheets.Add(QStringLiteral("S"), 1000, 2000, 1, 0, QString(), true, false);
        run.go(1);
        EXPECT_EQ(layout(*run.sheets.Sheets[0].Offcuts), QStringLiteral("1000x2000@(0,0)"));
        EXPECT_EQ(run.sheets.Sheets[0].Used, 0);
        EXPECT_FALSE(run.sheets.Sheets[1].Offcuts);
    }
    {
        Estimate run;
        addParts(run.parts, 2, 400, 900);
        run.go(1);
        EXPECT_EQ(run.parts.Count(), 2);
    }
    {
        Estimate run;
        run.sheets.Add(QStringLiteral("S"), 1000, 2000, 1, 0, QStringLiteral("MDF"), true, false);
        run.sheets.Add(QStringLiteral("S"), 1000, 2000, 1, 0, QStringLiteral("MDF"), true, false);
        addParts(run.parts, 2, 400, 900);
        // 3 is neither of the two strip directions, so nothing is placed. The part list does not
        // run empty, so both sheets are visited and each ends as one whole offcut.
        run.go(3);
        EXPECT_EQ(run.parts.Count(), 2);
        for (const arkusz& s : run.sheets.Sheets) {
            EXPECT_EQ(layout(*s.Offcuts), QStringLiteral("1000x2000@(0,0)"));
            EXPECT_EQ(s.Used, 0);
        }
        EXPECT_EQ(run.placedCalls, 0);
    }
}

TEST(MinSheetEstimate, LowerThresholdsTurnAPartThatOtherwiseDoesNotFit) {
    // In mode 1 the 300 bounds the length and the 500 the width, so the 200x450 part is too long
    // as it lies and fits only when turned to 450x200. T is FitThreshold percent of the 500: the
    // 450 side is below T = 500 at 100 and above T = 400 at 80. The search turns the record in
    // place, so it changes the list although it returns just an index.
    ListaFormatek parts;
    addParts(parts, 1, 200, 450);
    parts.FitThreshold = 100;
    EXPECT_EQ(FindPartForStrip(parts, 300, 500, 1, 0, QStringLiteral("MDF"), 0), -1);
    EXPECT_EQ(parts.Parts[0].Width, 200);
    parts.FitThreshold = 80; // T = 400
    EXPECT_EQ(FindPartForStrip(parts, 300, 500, 1, 0, QStringLiteral("MDF"), 0), 0);
    EXPECT_EQ(parts.Parts[0].Width, 450);
    EXPECT_EQ(parts.Parts[0].Length, 200);

    // Grain 2 on both the part and the strip fixes the direction, so lowering the threshold does
    // not turn this part. It needs a new list because the search above left its part turned.
    ListaFormatek grained;
    addParts(grained, 1, 200, 450, 2);
    for (const int threshold : {100, 80, 60, 40}) {
        grained.FitThreshold = threshold;
        EXPECT_EQ(FindPartForStrip(grained, 300, 500, 1, 2, QStringLiteral("MDF"), 0), -1) << threshold;
    }
    EXPECT_EQ(grained.Parts[0].Width, 200);

    // The estimate lowers the threshold itself and puts it back to 100.
    Estimate run;
    // 500 wide and 300 long is the same space as the 300, 500 above, so the part is not placed
    // until the threshold has gone below 100.
    run.sheets.Add(QStringLiteral("S"), 500, 300, 1, 0, QStringLiteral("MDF"), true, false);
    addParts(run.parts, 1, 200, 450);
    run.go(1);
    EXPECT_EQ(run.parts.Count(), 0);
    EXPECT_EQ(layout(*run.sheets.Sheets[0].PlacedParts), QStringLiteral("450x200@(0,0)"));
    EXPECT_EQ(run.parts.FitThreshold, 100);
}

TEST(MinSheetEstimate, GroupOfNarrowerPartsReplacesAWidePartThatLeavesARest) {
    // P takes 800 of the 1000 and leaves 200, too little for a Q of 300. Three Qs cover 900, more
    // than P, so with the last argument 1 the search returns index 1, the first Q. Two Qs cover
    // 600, less than P's 800, and P at index 0 stays the choice.
    ListaFormatek parts;
    addParts(parts, 1, 800, 900, 2); // P
    addParts(parts, 3, 300, 900, 2); // Q
    parts.FitThreshold = 100;
    EXPECT_EQ(FindPartForStrip(parts, 2000, 1000, 1, 2, QStringLiteral("MDF"), 1), 1);
    // Without the look-ahead the widest wins.
    EXPECT_EQ(FindPartForStrip(parts, 2000, 1000, 1, 2, QStringLiteral("MDF"), 0), 0);
    // Two Qs do not cover P's width: no group.
    parts.RemovePart(3);
    EXPECT_EQ(FindPartForStrip(parts, 2000, 1000, 1, 2, QStringLiteral("MDF"), 1), 0);
}

// The result tells whether an alignment was carried out: it is false for an empty list and for
// grain 0, which leaves the records as they are.
TEST(MinSheetEstimate, AlignGrainTurnsGrainedPartsOnly) {
    ListaFormatek parts;
    EXPECT_FALSE(AlignGrainTo(parts, 2));
    addParts(parts, 1, 600, 400, 1);
    addParts(parts, 1, 600, 400, 0);
    addParts(parts, 1, 600, 400, 7);
    addParts(parts, 1, 600, 400, 2);
    parts.Parts[2].Grain = 7; // out of range, set directly

    EXPECT_FALSE(AlignGrainTo(parts, 0));
    EXPECT_EQ(parts.Parts[0].Width, 600);

    EXPECT_TRUE(AlignGrainTo(parts, 2));
    // Width, length and grain after the call. Grain 1 and the out-of-range 7 both differ from 2,
    // so these two records swap their sides and take grain 2. The part without grain and the one
    // already at 2 keep their size.
    const int expected[][3] = {{400, 600, 2}, {600, 400, 0}, {400, 600, 2}, {600, 400, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts.Parts[size_t(i)].Width, expected[i][0]) << i;
        EXPECT_EQ(parts.Parts[size_t(i)].Length, expected[i][1]) << i;
        EXPECT_EQ(parts.Parts[size_t(i)].Grain, expected[i][2]) << i;
    }
}

TEST(MinSheetEstimate, MaterialMatching) {
    struct Case {
        const char* name;
        QString part;
        QString sheet;
        bool main;  // found by the main search
        bool group; // counted by the group substitution
    };
    // The main search and the group count compare materials in different ways, hence two
    // expectations. Both ignore surrounding blanks and the case of plain letters, but the group
    // count does not match Ż with ż.
    const Case cases[] = {
        {"same", QStringLiteral("MDF"), QStringLiteral("MDF"), true, true},
        {"case and blanks", QStringLiteral(" mdf\t"), QStringLiteral("MDF "), true, true},
        {"national letters in other case", QStringLiteral("ŻÓŁTY"), QStringLiteral("żółty"), true, false},
        {"part of any material", QStringLiteral(" Nieokreślony "), QStringLiteral("Dąb"), true, true},
        {"sheet of any material", QStringLiteral("Dąb"), QStringLiteral("Nieokreślony"), true, true},
        {"other", QStringLiteral("Dąb"), QStringLiteral("Buk"), false, false},
    };
    for (const Case& c : cases) {
        ListaFormatek one;
        addParts(one, 1, 300, 900, 2, c.part);
        // With a single part in the list a hit is index 0 and a miss is -1, so comparing with 0
        // gives the table's bool.
        EXPECT_EQ(FindPartForStrip(one, 2000, 1000, 1, 2, c.sheet, 0) == 0, c.main) << c.name;
        one.MatchMaterial = 0;
        EXPECT_EQ(FindPartForStrip(one, 2000, 1000, 1, 2, c.sheet, 0), 0) << c.name;

        // The group substitution example with the Qs of the case's material
        // and P of a material that always matches.
        ListaFormatek parts;
        addParts(parts, 1, 800, 900, 2, QStringLiteral("Nieokreślony"));
        addParts(parts, 3, 300, 900, 2, c.part);
        // Index 1 means that enough Qs were counted to replace P. Qs of a material that does not
        // match are not counted, and the search then falls back on P at index 0.
        const int found = FindPartForStrip(parts, 2000, 1000, 1, 2, c.sheet, 1);
        EXPECT_EQ(found, c.group ? 1 : 0) << c.name;
    }
}

TEST(MinSheetEstimate, MergeJoinsOffcutsAcrossExactlyOneKerf) {
    ListaArkuszy sheets;
    sheets.Kerf = 4.0f;
    // AddPart takes no position, so the record is laid afterwards through the index AddPart
    // returns.
    auto offcut = [](ListaFormatek& list, int w, int l, int x, int y) {
        const int at = list.AddPart(QStringLiteral("o"), w, l, 1, 0, false, false, false, false, QString(),
                                    QString(), 0, 0);
        list.Parts[size_t(at)].LayAt(x, y);
    };
    ListaFormatek list;
    offcut(list, 100, 50, 0, 0);
    offcut(list, 100, 50, 104, 0);   // to the right
    offcut(list, 204, 30, 0, 54);    // below the two once merged
    offcut(list, 204, 20, 0, -24);   // above, a later offcut: merged too
    offcut(list, 100, 50, 500, 500); // apart
    offcut(list, 100, 50, 396, 500); // to the left of the one apart
    // With kerf 4 the first two meet at 0 + 100 + 4 = 104 and become 204x50. The third starts at
    // 50 + 4 = 54, giving 50 + 4 + 30 = 84. The fourth ends at -24 + 20 = -4, one kerf above 0,
    // giving 20 + 4 + 84 = 108 and moving the corner up to -24. The last two meet at 396 + 100 + 4
    // = 500.
    MergeAdjacentOffcuts(sheets, list);
    EXPECT_EQ(layout(list), QStringLiteral("204x108@(0,-24) 204x50@(396,500)"));
    // Six records have become two, so Index must be numbered anew to agree with the list
    // positions.
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Parts[size_t(i)].Index, i);

    ListaFormatek single;
    offcut(single, 100, 50, 0, 0);
    MergeAdjacentOffcuts(sheets, single);
    EXPECT_EQ(layout(single), QStringLiteral("100x50@(0,0)"));
}
