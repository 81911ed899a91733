/*
 * Checks the text that TSawProgramGeneratorAltendorf writes for a tree of cuts. The tests build
 * small trees, run them through programOf and compare either the whole program or the sides picked
 * out by sidesOf. A program is the fixed header followed by ACUT, BLOCK and LINE records, in
 * sections parted by blank lines. The number of a block links the three kinds, and the number of
 * an ACUT record returns in its LINE records. The expected texts fix the order of the records as
 * well as the sizes.
 */
#include "TreeBuilder.h"
#include "Tsawprogramgeneratoraltendorf.h"

#include <gtest/gtest.h>

using namespace trees;

namespace {

// The start of a program, the same in all the expected texts here. The comparisons are literal, so
// marks such as %0 and %2 have to appear in the output just as they do here.
const std::string Header = "VER (%0)\n"
                           "ID (\"%2\";%3)\n"
                           "CANVAS (15;35;540;420)\n"
                           "LABEL (5;0;3;0h;FFFFFFh;PRG;9)\n"
                           "LABEL (200;0;3;0h;FFFFFFh;SHT;25)\n"
                           "LABEL (560;60;4;0h;FFFFFFh;0s;1)\n"
                           "LABEL (640;70;4;0h;FFFFFFh;0;7;1)\n"
                           "LABEL (560;140;4;0h;FFFFFFh;1s;1)\n"
                           "LABEL (640;150;4;0h;FFFFFFh;1;7;1)\n"
                           "LABEL (560;200;4;0h;FFFFFFh;2s;1)\n"
                           "LABEL (640;210;4;0h;FFFFFFh;2;7;1)\n"
                           "LABEL (560;260;4;0h;FFFFFFh;3s;1)\n"
                           "LABEL (640;270;4;0h;FFFFFFh;3;7;1)\n"
                           "LABEL (640;110;3;0h;FFFFFFh;STRW;8)\n"
                           "LABEL (560;25;4;0h;FFFF11h;NAC;4)\n"
                           "LABEL (5;430;4;555FFFh;FFFFFFh;T2;20)\n";

// A strip 1000 x 500 cut once: "A" of 600 and "B" of 396 behind the kerf.
//
//   +--------+-----+
//   |   A    |  B  |
//   +--------+-----+
TCutPartPtr twoPieces(int32_t trimLeft, int32_t trimTop) {
    // The pieces and the kerf of 4 fill the strip exactly: 600 + 4 + 396 = 1000, so B starts at
    // 604. The piece cut last has a cut position of 0. The trims are given to the strip and to
    // both pieces alike.
    auto root = strip(0, 0, 1000, 500, CutDirectionV, 0, 0, trimLeft, trimTop);
    add(root, useful("A", 0, 0, 600, 500, CutDirectionH, 600, 1, trimLeft, trimTop));
    add(root, useful("B", 604, 0, 396, 500, CutDirectionH, 0, 1, trimLeft, trimTop));
    return root;
}

// Makes a new generator for each call, so nothing carries over between programs. The kerf must
// agree with the gaps in the tree, which the tests here lay out for 4.
std::string programOf(const TCutPartPtr& root, bool margins, int32_t fence = 1600, int32_t kerf = 4) {
    TSawProgramGeneratorAltendorf writer(margins, fence);
    writer.Generate(root, kerf);
    return writer.GetProgramText();
}

// Field 12 (the side) of every ACUT record, with its count (field 10).
std::vector<std::string> sidesOf(const std::string& program) {
    // Returns one entry for each ACUT record, in the order of the program: "P2" is side P with a
    // count of 2. The fields are counted from 0 in the code, so the side is at 11 and the count at
    // 9.
    std::vector<std::string> sides;
    for (const std::string& line : lines(program)) {
        if (line.rfind("ACUT (", 0) != 0) continue;
        std::vector<std::string> fields;
        // Starts behind "ACUT (", which has 6 characters, and ends a field at each semicolon or
        // closing bracket.
        size_t at = 6;
        for (size_t end; (end = line.find_first_of(";)", at)) != std::string::npos; at = end + 1)
            fields.push_back(line.substr(at, end - at));
        // at() throws when a record has too few fields, so a malformed record fails the test and
        // is not read past its end.
        sides.push_back(fields.at(11) + fields.at(9));
    }
    return sides;
}

// Behind the second side letter is what remains of the block after the cut, plus 100: for A it is
// 1000 - 600 - 4 + 100 = 496, and for the last piece 0 - 4 + 100 = 96. The LINE positions run from
// the other end of the block: A's cut is at 1000 - 600 = 400 and B's at 0.
const std::string WorkedExampleRecords = "ACUT (0;1;1x 600 * 500;A;* 500;1000 * 500 * "
                                         "19;1;600;500;1;1x;P;600;S;A;H;49;U;A;L;496;U;G;S;0;U;A;M;19;U;A)\n"
                                         "ACUT (0;2;1x 396 * 500;B;* 500;396 * 500 * "
                                         "19;1;396;500;1;1x;L;396;S;A;H;49;U;A;P;96;U;G;S;0;U;A;M;19;U;A)\n"
                                         "\n"
                                         "BLOCK (0;0;0;1000;500;\"1000\";;;\"500\";1;4)\n"
                                         "\n"
                                         "LINE (0;1;400;0;400;500;1;1;1;1;1;1)\n"
                                         "LINE (0;2;0;0;0;500;1;1;1;1;1;1)\n";

} // namespace

TEST(AltendorfWriter, WorkedExampleWithoutTrims) {
    EXPECT_EQ(programOf(twoPieces(0, 0), false), Header + WorkedExampleRecords);
    // Trims that are not part of the program change nothing.
    EXPECT_EQ(programOf(twoPieces(10, 10), false), Header + WorkedExampleRecords);
    // Trims of 0 add no trim cuts.
    EXPECT_EQ(programOf(twoPieces(0, 0), true), Header + WorkedExampleRecords);
}

// With trims of 10 the trims become the first cuts: the top block "root"
// cuts off "trim_t" and "main", which cuts off "trim_l" before A and B.
TEST(AltendorfWriter, WorkedExampleWithTrims) {
    // A trim of 10 is a cut of 6 and the kerf of 4, so the whole sheet is 1010 x 510. Block 0
    // takes off the top trim and leaves 500; block 1 starts at 10 from the top, takes off the left
    // trim, with its line at 1010 - 6 = 1004, and then cuts A and B. The numbers of the records
    // run on from block to block.
    EXPECT_EQ(programOf(twoPieces(10, 10), true),
              Header + "ACUT (0;1;1x 1010 * 6;trim_t;* 1010;1010 * 510 * "
                       "19;1;1010;6;1;1x;P;6;S;A;H;49;U;A;L;600;U;G;S;0;U;A;M;"
                       "19;U;A)\n"
                       "ACUT (0;2;1x 1010 * 500;;* 1010;1010 * 500 * "
                       "19;0;1010;500;1;1x;L;500;S;A;H;49;U;A;P;96;U;G;S;0;U;A;M;"
                       "19;U;A)\n"
                       "ACUT (1;3;1x 6 * 500;trim_l;* 500;1010 * 500 * "
                       "19;1;6;500;1;1x;P;6;S;A;H;49;U;A;L;1100;U;G;S;0;U;A;M;"
                       "19;U;A)\n"
                       "ACUT (1;4;1x 600 * 500;A;* 500;1000 * 500 * "
                       "19;1;600;500;1;1x;P;600;S;A;H;49;U;A;L;496;U;G;S;0;U;A;M;"
                       "19;U;A)\n"
                       "ACUT (1;5;1x 396 * 500;B;* 500;396 * 500 * "
                       "19;1;396;500;1;1x;L;396;S;A;H;49;U;A;P;96;U;G;S;0;U;A;M;19;"
                       "U;A)\n"
                       "\n"
                       "BLOCK (0;0;0;1010;510;\"1010\";;;\"510\";1;4)\n"
                       "BLOCK (1;0;10;1010;510;\"1010\";;;\"500\";1;4)\n"
                       "\n"
                       "LINE (0;1;0;6;1010;6;1;1;1;1;1;1)\n"
                       "LINE (0;2;0;510;1010;510;1;1;1;1;1;1)\n"
                       "LINE (1;3;1004;10;1004;510;1;1;1;1;1;1)\n"
                       "LINE (1;4;400;10;400;510;1;1;1;1;1;1)\n"
                       "LINE (1;5;0;10;0;510;1;1;1;1;1;1)\n");
}

// Without a tree, or with a root whose cut direction is CutDirectionU, the program is completely
// empty: not even the header is written.
TEST(AltendorfWriter, EmptyRootAndUndeterminedStripGiveNoProgram) {
    EXPECT_EQ(programOf(nullptr, true), "");
    EXPECT_EQ(programOf(nullptr, false), "");

    auto root = twoPieces(0, 0);
    // The pieces stay in the tree, so the root's direction alone must be enough to stop the
    // program.
    root->CutDirection = CutDirectionU;
    EXPECT_EQ(programOf(root, false), "");
}

// Unlike the empty root above, a root with a direction still gives the header and its BLOCK
// record. The blank lines around it stay although there are no ACUT and LINE records.
TEST(AltendorfWriter, BlockWithoutPiecesIsItsBlockRecordOnly) {
    auto bare = useful("", 0, 0, 1000, 500, CutDirectionV, 0, 0);
    EXPECT_EQ(programOf(bare, false), Header + "\nBLOCK (0;0;0;1000;500;\"1000\";;;\"500\";1;4)\n\n");

    // Waste gets no records of its own, so a strip with nothing but waste gives the same program
    // as a root without children.
    auto allWaste = strip(0, 0, 1000, 500, CutDirectionV, 0, 0);
    add(allWaste, waste(0, 0, 600, 500, CutDirectionH, 600, 1));
    add(allWaste, waste(604, 0, 396, 500, CutDirectionH, 0, 1));
    EXPECT_EQ(programOf(allWaste, false), Header + "\nBLOCK (0;0;0;1000;500;\"1000\";;;\"500\";1;4)\n\n");
}

// Which side of the saw a piece lies on: "P" (against the rip fence) unless
// it is the last piece, waste follows it, or it is wider than the fence
// allows; a piece more than five times as long as the rest is wide always
// lies against the fence.
TEST(AltendorfWriter, SideRule) {
    // The rest in the last rule still includes the piece itself: 1000 for the first piece and 396
    // for the last. At a length of 6000 the first passes, as 6000 > 5 x 1000; at exactly 5000 it
    // does not, and with 600 over the fence of 550 it goes to L. The last piece passes at 5000, as
    // 5000 > 5 x 396 = 1980.
    struct Case {
        const char* what;
        int32_t blockHeight;
        int32_t fence;
        bool wasteAfterFirst;
        std::vector<std::string> sides; // first piece, then the last
    };
    const Case cases[] = {
        {"plain", 500, 1600, false, {"P1", "L1"}},
        {"waste after the piece", 500, 1600, true, {"L1", "L1"}},
        {"wider than the fence", 500, 550, false, {"L1", "L1"}},
        {"long and narrow", 6000, 550, false, {"P1", "P1"}},
        {"exactly five times", 5000, 550, false, {"L1", "P1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = strip(0, 0, 1000, c.blockHeight, CutDirectionV, 0, 0);
        add(root, useful("A", 0, 0, 600, c.blockHeight, CutDirectionH, 600, 1));
        if (c.wasteAfterFirst) add(root, waste(604, 0, 100, c.blockHeight, CutDirectionH, 100, 1));
        // With waste between the pieces B starts one kerf behind it, at 604 + 100 + 4 = 708, and
        // takes what is left of the 1000, here 292.
        const int32_t x = c.wasteAfterFirst ? 708 : 604;
        add(root, useful("B", x, 0, 1000 - x, c.blockHeight, CutDirectionH, 0, 1));
        EXPECT_EQ(sidesOf(programOf(root, false, c.fence)), c.sides);
    }
}

// Neighbours become one record with a higher count only when they are the same part. A different
// name or a different Flag1 keeps them apart, and strips are not joined even when their sizes and
// contents are equal.
TEST(AltendorfWriter, GroupingOfEqualNeighbours) {
    struct Case {
        const char* what;
        uint8_t secondKind;
        const char* secondName;
        uint8_t secondFlag;
        std::vector<std::string> sides;
    };
    const Case cases[] = {
        {"the same part", PartKindUseful, "A", 0, {"P2", "L1"}},
        {"another name", PartKindUseful, "C", 0, {"P1", "P1", "L1"}},
        {"other edges", PartKindUseful, "A", 1, {"P1", "P1", "L1"}},
        {"strips of one size", PartKindStrip, "", 0, {"P1", "P1", "L1", "L1", "L1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = strip(0, 0, 1000, 500, CutDirectionV, 0, 0);
        // The first piece takes the kind of the second, so in the last case two strips lie side by
        // side. Strips have no name of their own here.
        auto first = add(root, make({c.secondKind == PartKindStrip ? "" : "A", c.secondKind, 0, 0, 300, 500,
                                     CutDirectionH, 300},
                                    1, 0, 0));
        auto second =
            add(root, make({c.secondName, c.secondKind, 304, 0, 300, 500, CutDirectionH, 300}, 1, 0, 0));
        // Set on the second piece alone; in the third case this is the only difference between the
        // neighbours.
        second->Flag1 = c.secondFlag;
        // Each strip gets one piece, which is cut in a block of the strip's own. Those two records
        // follow the three of the root block, hence five sides, the last two being the L1 of the
        // pieces "x".
        if (c.secondKind == PartKindStrip) {
            add(first, useful("x", 0, 0, 300, 500, CutDirectionV, 0, 2));
            add(second, useful("x", 0, 0, 300, 500, CutDirectionV, 0, 2));
        }
        add(root, useful("B", 608, 0, 392, 500, CutDirectionH, 0, 1));
        const std::string program = programOf(root, false);
        EXPECT_EQ(sidesOf(program), c.sides);
    }

    // A grouped record's LINE records all carry its number; its rest is
    // the last cut's.
    auto root = strip(0, 0, 1000, 500, CutDirectionV, 0, 0);
    // Two equal pieces of 300 and a last one of 1000 - 608 = 392. The rest in the grouped record
    // is taken after both cuts: 392 + 100 = 492.
    add(root, useful("A", 0, 0, 300, 500, CutDirectionH, 300, 1));
    add(root, useful("A", 304, 0, 300, 500, CutDirectionH, 300, 1));
    add(root, useful("B", 608, 0, 392, 500, CutDirectionH, 0, 1));
    const std::string program = programOf(root, false);
    EXPECT_NE(
        program.find("ACUT (0;1;2x 300 * 500;A;* 500;1000 * 500 * 19;1;300;500;2;2x;P;300;S;A;H;49;U;A;L;"
                     "492;U;G;S;0;U;A;M;19;U;A)\n"),
        std::string::npos);
    // The two lines of the group lie at 1000 - 300 = 700 and 1000 - 604 = 396, both with number 1.
    // B is number 2, so numbers count records and not cuts.
    EXPECT_NE(program.find("LINE (0;1;700;0;700;500;1;1;1;1;1;1)\nLINE (0;1;396;0;396;500;1;1;1;1;1;1)\n"
                           "LINE (0;2;0;0;0;500;1;1;1;1;1;1)\n"),
              std::string::npos);
}

// A semicolon would end the field and a line break the record, so each becomes a space in the
// output. Brackets inside a name are kept.
TEST(AltendorfWriter, NamesCannotBreakARecord) {
    auto root = strip(0, 0, 1000, 500, CutDirectionV, 0, 0);
    add(root, useful("Bok;1)\n(", 0, 0, 600, 500, CutDirectionH, 600, 1));
    add(root, useful("B", 604, 0, 396, 500, CutDirectionH, 0, 1));
    EXPECT_NE(programOf(root, false).find("ACUT (0;1;1x 600 * 500;Bok 1) (;* 500;"), std::string::npos);
}

// A root cut horizontally: "main" takes the top trim as its first cut, and
// a top block around it the left trim. The last piece, more than five
// times as long as it is wide, lies against the rip fence.
TEST(AltendorfWriter, HorizontalRootWithTrims) {
    // The trims change places compared with the vertical root: block 0 takes off the left one,
    // 1010 - 6 - 4 = 1000, and block 1 the top one before A and B. The lines across the sheet are
    // counted from the top: 6, then 6 + 4 + 300 = 310, then 310 + 4 + 196 = 510. B lies at P
    // although it is last, as 1000 > 5 x 196 = 980.
    auto root = strip(0, 0, 1000, 500, CutDirectionH, 0, 0, 10, 10);
    add(root, useful("A", 0, 0, 1000, 300, CutDirectionV, 300, 1, 10, 10));
    add(root, useful("B", 0, 304, 1000, 196, CutDirectionV, 0, 1, 10, 10));
    EXPECT_EQ(programOf(root, true), Header +
                                         "ACUT (0;1;1x 6 * 510;;* 510;1010 * 510 * "
                                         "19;1;6;510;1;1x;P;6;S;A;H;49;U;A;L;1100;U;G;S;0;U;A;M;19;U;A)\n"
                                         "ACUT (0;2;1x 1000 * 510;;* 510;1000 * 510 * "
                                         "19;0;1000;510;1;1x;L;1000;S;A;H;49;U;A;P;96;U;G;S;0;U;A;M;19;"
                                         "U;A)\n"
                                         "ACUT (1;3;1x 1000 * 6;;* 1000;1000 * 510 * "
                                         "19;1;1000;6;1;1x;P;6;S;A;H;49;U;A;L;600;U;G;S;0;U;A;M;19;U;A)\n"
                                         "ACUT (1;4;1x 1000 * 300;A;* 1000;1000 * 500 * "
                                         "19;1;1000;300;1;1x;P;300;S;A;H;49;U;A;L;296;U;G;S;0;U;A;M;19;"
                                         "U;A)\n"
                                         "ACUT (1;5;1x 1000 * 196;B;* 1000;1000 * 196 * "
                                         "19;1;1000;196;1;1x;P;196;S;A;H;49;U;A;L;96;U;G;S;0;U;A;M;19;U;"
                                         "A)\n"
                                         "\n"
                                         "BLOCK (0;0;0;1010;510;\"1010\";;;\"510\";1;4)\n"
                                         "BLOCK (1;0;0;1000;510;\"1000\";;;\"510\";1;4)\n"
                                         "\n"
                                         "LINE (0;1;1004;0;1004;510;1;1;1;1;1;1)\n"
                                         "LINE (0;2;0;0;0;510;1;1;1;1;1;1)\n"
                                         "LINE (1;3;0;6;1000;6;1;1;1;1;1;1)\n"
                                         "LINE (1;4;0;310;1000;310;1;1;1;1;1;1)\n"
                                         "LINE (1;5;0;510;1000;510;1;1;1;1;1;1)\n");
}
