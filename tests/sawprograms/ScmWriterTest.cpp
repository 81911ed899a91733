/*
 * Builds trees of parts by hand and compares the SCM writer's text for them with the expected
 * rows, data lines and references. The helpers of trees make the parts, and add() hangs a part
 * below its parent and returns it, so that it can take flags or children of its own. programOf()
 * runs a new writer with kerf 4, so neighbouring parts in the trees lie 4 apart. Where only the
 * cutting order matters, rowsOf() reduces the text to its rows.
 */
#include "TreeBuilder.h"
#include "Tsawprogramgeneratorscm.h"

#include <gtest/gtest.h>

using namespace trees;

namespace {

// A sheet 2800 x 2070 with trims of 10: one strip A 1000 wide cut into two
// sides "Bok" of 600 (banded on their first and fourth edge), a shelf
// "Polka" of 400 and waste; the rest of the sheet is waste.
//
//   +------+---------------+
//   | Bok  |               |
//   +------+               |
//   | Bok  |     waste     |
//   +------+               |
//   |Polka |               |
//   +------+               |
//   |waste |               |
//   +------+---------------+
TCutPartPtr workedExample() {
    // The parts have to fill their level with the kerf between them: 1000 + 4 + 1786 = 2790
    // across, and 600 + 4 + 600 + 4 + 400 + 4 + 448 = 2060 down strip A. The number after the
    // direction is the size cut off the level, with 0 for the root and for the last part of a
    // level; the level number and the two trims follow it.
    auto root = strip(0, 0, 2790, 2060, CutDirectionV, 0, 0, 10, 10);
    root->OnLeftEdge = root->OnTopEdge = 1;
    auto a = add(root, strip(0, 0, 1000, 2060, CutDirectionH, 1000, 1, 10, 10));
    a->OnLeftEdge = a->OnTopEdge = 1;
    add(root, waste(1004, 0, 1786, 2060, CutDirectionH, 0, 1, 10, 10))->OnTopEdge = 1;
    for (int i = 0; i < 2; ++i) {
        // The step of 604 is one piece and one kerf, so the second piece starts where the saw has
        // left the first.
        auto bok = add(a, useful("Bok", 0, i * 604, 1000, 600, CutDirectionV, 600, 2, 10, 10));
        // The data line does not list the edges in number order: edge 1 comes first and edge 4
        // second, giving "ABS 2,ABS 1,F,F". An edge without its flag is written as F.
        bok->Flag1 = 1;
        bok->Text1 = "ABS 2";
        bok->Flag4 = 1;
        bok->Text4 = "ABS 1";
        bok->OnLeftEdge = 1;
        // Only the first of the two pieces touches the top of the sheet, while both lie on its
        // left edge.
        bok->OnTopEdge = i == 0;
    }
    add(a, useful("Polka", 0, 1208, 1000, 400, CutDirectionV, 400, 2, 10, 10))->OnLeftEdge = 1;
    add(a, waste(0, 1612, 1000, 448, CutDirectionV, 0, 2, 10, 10))->OnLeftEdge = 1;
    return root;
}

std::string programOf(const TCutPartPtr& root, bool margins) {
    // A new writer for each call, so no rows or data lines of an earlier tree can get into the
    // text. The text is fetched after Generate() has run.
    TSawProgramGeneratorScm writer(margins);
    writer.Generate(root, 4);
    return writer.GetProgramText();
}

// The [Righe] rows of a program, without their numbers.
std::vector<std::string> rowsOf(const std::string& program) {
    std::vector<std::string> rows;
    bool inRows = false;
    for (const std::string& line : lines(program)) {
        if (line == "[Dati]") break;
        if (inRows && line.rfind("NumeroRighe=", 0) != 0) rows.push_back(line.substr(line.find('=') + 1));
        if (line == "[Righe]") inRows = true;
    }
    return rows;
}

} // namespace

TEST(ScmWriter, WorkedExampleWithTrims) {
    // With margins the sheet size includes the trims, 2790 + 10 by 2060 + 10, and the trims get
    // rows of their own: RY inside the strip and RX after each Y row. The references stop at row
    // 6, the last one with a data line, although there are 8 rows.
    EXPECT_EQ(programOf(workedExample(), true), "[Intestazione]\n"
                                                "Descrizione=\n"
                                                "Lunghezza=2800\n"
                                                "Larghezza=2070\n"
                                                "Spessore=18.000000\n"
                                                "AltPacco=18.000000\n"
                                                "[Righe]\n"
                                                "NumeroRighe=8\n"
                                                "1=P,1000,1\n"
                                                "2=RY,10,1\n"
                                                "3=Y,600,2\n"
                                                "4=RX,10,1\n"
                                                "5=X*\n"
                                                "6=Y,400,1\n"
                                                "7=RX,10,1\n"
                                                "8=X*\n"
                                                "[Dati]\n"
                                                "NumeroDati=2\n"
                                                "1=,,2,,,,1000,600,18,,,2,Bok,ABS 2,ABS 1,F,F\n"
                                                "2=,,1,,,,1000,400,18,,,1,Polka,F,F,F,F\n"
                                                "[Riferimenti]\n"
                                                "1=\n"
                                                "2=\n"
                                                "3=(1)\n"
                                                "4=\n"
                                                "5=\n"
                                                "6=(2)\n");
}

TEST(ScmWriter, WorkedExampleWithoutTrims) {
    // The same tree without margins: the size is that of the root, and the one RY row and two RX
    // rows are gone, leaving 8 - 3 = 5. The data lines stay as they were, but the references move
    // to rows 2 and 4 with the new numbering.
    EXPECT_EQ(programOf(workedExample(), false), "[Intestazione]\n"
                                                 "Descrizione=\n"
                                                 "Lunghezza=2790\n"
                                                 "Larghezza=2060\n"
                                                 "Spessore=18.000000\n"
                                                 "AltPacco=18.000000\n"
                                                 "[Righe]\n"
                                                 "NumeroRighe=5\n"
                                                 "1=P,1000,1\n"
                                                 "2=Y,600,2\n"
                                                 "3=X*\n"
                                                 "4=Y,400,1\n"
                                                 "5=X*\n"
                                                 "[Dati]\n"
                                                 "NumeroDati=2\n"
                                                 "1=,,2,,,,1000,600,18,,,2,Bok,ABS 2,ABS 1,F,F\n"
                                                 "2=,,1,,,,1000,400,18,,,1,Polka,F,F,F,F\n"
                                                 "[Riferimenti]\n"
                                                 "1=\n"
                                                 "2=(1)\n"
                                                 "3=\n"
                                                 "4=(2)\n");
}

TEST(ScmWriter, EmptyRootAndTooDeepTreesGiveNoProgram) {
    // A missing root gives an empty text, not a program with headings and no rows.
    EXPECT_EQ(programOf(nullptr, true), "");
    EXPECT_EQ(programOf(nullptr, false), "");

    // Strips inside strips down to program level 5: the level-4 strip's
    // pieces would need V rows of level 5.
    auto root = strip(0, 0, 1000, 1000, CutDirectionV, 0, 0);
    // This moves down one strip per round and ends on the strip of level 5, where the pieces that
    // decide the test are hung.
    TCutPartPtr node = root;
    uint8_t direction = CutDirectionV;
    for (int level = 1; level <= 5; ++level) {
        // The direction turns at every level, as it does in a real plan: H at level 1, V at 2, and
        // H again at 5.
        direction = direction == CutDirectionV ? CutDirectionH : CutDirectionV;
        auto child = add(node, strip(0, 0, 500, 500, direction, 100, level));
        add(node, waste(0, 0, 100, 100, direction, 0, level));
        node = child;
    }
    // Two pieces below the level-5 strip need a cut between them, which is one level too deep. The
    // whole text is then empty; no part of a program is given out.
    add(node, useful("deep", 0, 0, 50, 50, CutDirectionV, 50, 6));
    add(node, useful("deep", 0, 0, 40, 50, CutDirectionV, 0, 6));
    EXPECT_EQ(programOf(root, false), "");

    // Level 5 alone, with a single waste piece below it, is fine.
    node->Children.clear();
    // The cuts are cleared along with the children, so that none of the two removed pieces' cuts
    // stays with the single piece added next. The rest of the tree is untouched, so the other
    // result comes from this change alone.
    node->Cuts.clear();
    add(node, waste(0, 0, 50, 50, CutDirectionV, 0, 6));
    // Checks only that there is a program, not what it holds.
    EXPECT_NE(programOf(root, false), "");
}

TEST(ScmWriter, RootWithoutChildren) {
    auto root = useful("", 0, 0, 1000, 500, CutDirectionV, 0, 0);
    // With nothing to cut there are no rows, and the useful root gets no data line either. The
    // size comes from the root, and all the headings are still written.
    EXPECT_EQ(programOf(root, false), "[Intestazione]\nDescrizione=\nLunghezza=1000\nLarghezza=500\n"
                                      "Spessore=18.000000\nAltPacco=18.000000\n[Righe]\nNumeroRighe=0\n"
                                      "[Dati]\nNumeroDati=0\n[Riferimenti]\n");
}

TEST(ScmWriter, HorizontalRootStartsAtYRowsWithItsTrimRow) {
    // The two trims differ on purpose: the row must carry 20, the second of them, and with equal
    // trims a mix-up would not show.
    auto root = strip(0, 0, 2790, 2060, CutDirectionH, 0, 0, 10, 20);
    root->OnLeftEdge = root->OnTopEdge = 1;
    add(root, useful("A", 0, 0, 2790, 700, CutDirectionV, 700, 1, 10, 20));
    add(root, waste(0, 704, 2790, 1356, CutDirectionV, 0, 1, 10, 20));
    const std::vector<std::string> rows = rowsOf(programOf(root, true));
    // Stops before the indexing if rows are missing. Only the first two are checked, as the test
    // is about how the program starts: no P row comes first.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "RY,20,1");
    EXPECT_EQ(rows[1], "Y,700,1");
}

// Neighbours of equal size are one row with their count only when the saw
// may cut and label them as one: the same useful part, or waste.
TEST(ScmWriter, GroupingOfEqualNeighbours) {
    struct Case {
        const char* what;
        uint8_t secondKind;
        const char* secondName;
        const char* secondEdge;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"the same part", PartKindUseful, "Bok", "ABS", {"P,1000,1", "Y,600,2", "Y*", "X*"}},
        {"another name", PartKindUseful, "Front", "ABS", {"P,1000,1", "Y,600,1", "Y,600,1", "Y*", "X*"}},
        {"other edges", PartKindUseful, "Bok", "PCV", {"P,1000,1", "Y,600,1", "Y,600,1", "Y*", "X*"}},
        {"a waste piece", PartKindWaste, "", "", {"P,1000,1", "Y,600,1", "Y,600,1", "Y*", "X*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = strip(0, 0, 2000, 2000, CutDirectionV, 0, 0, 0, 10);
        auto a = add(root, strip(0, 0, 1000, 2000, CutDirectionH, 1000, 1, 0, 10));
        add(root, waste(1004, 0, 996, 2000, CutDirectionH, 0, 1, 0, 10));
        auto first = add(a, useful("Bok", 0, 0, 1000, 600, CutDirectionV, 600, 2, 0, 10));
        first->Flag1 = 1;
        first->Text1 = "ABS";
        // The general make() is used because the kind changes from case to case. Position and size
        // stay the same, so only kind, name or edge text can split the row.
        auto second =
            add(a, make({c.secondName, c.secondKind, 0, 604, 1000, 600, CutDirectionV, 600}, 2, 0, 10));
        // The edge flag is set only on a useful piece, so the waste case differs from the first
        // piece in flag and text as well as in kind.
        second->Flag1 = c.secondKind == PartKindUseful;
        second->Text1 = c.secondEdge;
        // 1208 + 792 = 2000 fills the strip, so this piece becomes the closing Y* row and stays
        // out of the group being tested.
        add(a, useful("Rest", 0, 1208, 1000, 792, CutDirectionV, 0, 2, 0, 10));
        EXPECT_EQ(rowsOf(programOf(root, false)), c.rows);
    }

    // Two waste pieces of one size are one row, without a data line.
    auto root = strip(0, 0, 2000, 2000, CutDirectionV, 0, 0);
    auto a = add(root, strip(0, 0, 1000, 2000, CutDirectionH, 1000, 1));
    add(root, waste(1004, 0, 996, 2000, CutDirectionH, 0, 1));
    add(a, waste(0, 0, 1000, 600, CutDirectionV, 600, 2));
    add(a, waste(0, 604, 1000, 600, CutDirectionV, 600, 2));
    add(a, useful("Rest", 0, 1208, 1000, 792, CutDirectionV, 0, 2));
    const std::string program = programOf(root, false);
    EXPECT_EQ(rowsOf(program), (std::vector<std::string>{"P,1000,1", "Y,600,2", "Y*", "X*"}));
    // The useful piece at the end adds no data line either, since it is taken as the rest of the
    // strip.
    EXPECT_NE(program.find("NumeroDati=0\n"), std::string::npos);
}

TEST(ScmWriter, ThreeEqualPiecesAtTheEndOfAStrip) {
    // The height is exactly three pieces and two kerfs: 3 * 600 + 2 * 4 = 1808.
    auto root = strip(0, 0, 2000, 1808, CutDirectionV, 0, 0);
    auto a = add(root, strip(0, 0, 1000, 1808, CutDirectionH, 1000, 1));
    add(root, waste(1004, 0, 996, 1808, CutDirectionH, 0, 1));
    add(a, useful("S", 0, 0, 1000, 600, CutDirectionV, 600, 2));
    add(a, useful("S", 0, 604, 1000, 600, CutDirectionV, 600, 2));
    add(a, useful("S", 0, 1208, 1000, 600, CutDirectionV, 0, 2));
    const std::string program = programOf(root, false);
    // The third piece equals the other two but is the rest of the strip, so it becomes Y* and is
    // not counted in: the row says 2, and so does the data line.
    EXPECT_EQ(rowsOf(program), (std::vector<std::string>{"P,1000,1", "Y,600,2", "Y*"}));
    EXPECT_NE(program.find("1=,,2,,,,1000,600,18,,,2,S,F,F,F,F\n"), std::string::npos);
}

TEST(ScmWriter, NamesCannotBreakTheProgram) {
    auto root = strip(0, 0, 2000, 1000, CutDirectionV, 0, 0);
    auto a = add(root, strip(0, 0, 1000, 1000, CutDirectionH, 1000, 1));
    add(root, waste(1004, 0, 996, 1000, CutDirectionH, 0, 1));
    // Written as it stands, the comma would start a new field, and the line break would start a
    // line that reads like row 2.
    auto piece = add(a, useful("Bok, lewy\r\n2=X", 0, 0, 1000, 600, CutDirectionV, 600, 2));
    piece->Flag2 = 1;
    piece->Text2 = "ABS,\t2";
    add(a, waste(0, 604, 1000, 396, CutDirectionV, 0, 2));
    // Each comma, tab, carriage return and line feed becomes one blank, so the comma and the blank
    // after it give two. The equals sign stays. Edge 2 appears in the third of the four edge
    // fields.
    EXPECT_NE(programOf(root, false).find("1=,,1,,,,1000,600,18,,,1,Bok  lewy  2=X,F,F,ABS  2,F\n"),
              std::string::npos);
}

// The last piece of a level is handed to the saw as the rest of the level
// only when it fills it; one that stops short by the kerf is cut to its
// size, so that it does not come out wider.
TEST(ScmWriter, LastPieceIsTheRestOnlyWhenItFillsTheLevel) {
    struct Case {
        int32_t lastHeight;
        std::vector<std::string> rows;
        std::string data;
    };
    // 604 + 396 = 1000 fills the strip, so B becomes Y* and has no data line. 604 + 392 = 996
    // stops 4 short, so B gets a row of its size and a data line. The "[Rif" at the end of the
    // data proves that no further data line follows.
    const Case cases[] = {
        {396, {"P,1000,1", "Y,600,1", "Y*", "X*"}, "NumeroDati=1\n1=,,1,,,,1000,600,18,,,1,A,F,F,F,F\n[Rif"},
        {392,
         {"P,1000,1", "Y,600,1", "Y,392,1"},
         "NumeroDati=2\n1=,,1,,,,1000,600,18,,,1,A,F,F,F,F\n2=,,1,,,,1000,392,18,,,1,B,F,F,F,F\n[Rif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastHeight);
        auto root = strip(0, 0, 2000, 1000, CutDirectionV, 0, 0);
        auto s = add(root, strip(0, 0, 1000, 1000, CutDirectionH, 1000, 1));
        add(root, waste(1004, 0, 996, 1000, CutDirectionH, 0, 1));
        add(s, useful("A", 0, 0, 1000, 600, CutDirectionV, 600, 2));
        // The cut size is 0 in both cases, so the height alone decides whether the piece counts as
        // the rest.
        add(s, useful("B", 0, 604, 1000, c.lastHeight, CutDirectionV, 0, 2));
        const std::string program = programOf(root, false);
        EXPECT_EQ(rowsOf(program), c.rows);
        // A failed search would report only a position, so the program is printed with it.
        EXPECT_NE(program.find(c.data), std::string::npos) << program;
    }
}
