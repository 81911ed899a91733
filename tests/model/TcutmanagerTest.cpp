/*
 * Checks how cuts and boards on a sheet become a tree of pieces, and how such trees are counted,
 * dumped, compared, cloned and handed to a program generator. A test fills a TCutManager through
 * its Add methods, which only store input, and then calls Build, which creates Root. The tree is
 * mostly compared as text: dump writes it out and block composes the expected text node by node.
 * The tests of SameLayout, Clone and Dump also use small trees put together by hand. The last test
 * feeds random input to Build and checks only the rules that each tree must keep.
 */
#include "Tcutmanager.h"
#include "model/Tsawprogramgenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>

namespace {

// One node's block of the tree dump, written the way the dump reads, so that
// an expected tree is a list of rows like the ones in a drawing's legend.
std::string block(const std::string& kind, int level, int x, int y, int width, int height,
                  const char* direction, const std::string& closing,
                  std::initializer_list<const char*> cuts = {}) {
    // closing is text because the dump writes "-" for a piece that no cut ends, and otherwise the
    // position of its closing cut.
    std::string text = kind + "\nlevel: " + std::to_string(level) + "\nx: " + std::to_string(x) +
                       "\ny: " + std::to_string(y) + "\nwidth: " + std::to_string(width) +
                       "\nheight: " + std::to_string(height) + "\ncut direction: " + direction +
                       "\ncut value: " + closing + "\ncuts:\n";
    for (const char* cut : cuts)
        text += std::string("  ") + cut + "\n";
    return text + "=========================\n";
}

// Dump writes a node before its children and finishes one child's subtree before it starts the
// next. Expected texts must therefore list their blocks in that order, with the level telling the
// depth.
std::string dump(const TCutPartPtr& node) {
    std::ostringstream out;
    TCutPart::Dump(node, out);
    return out.str();
}

void addUseful(TCutManager& plan, const std::string& name, int x, int y, int width, int height) {
    plan.AddUseful(name, x, y, width, height, 0, 0, 0, 0, "", "", "", "");
}

// Sheet 2800 x 2070, trims of 10, kerf 4:
//
//   +-----------+-------------------+
//   |  A   |w   |                   |
//   |1000x800   |                   |
//   +-----------+      waste        |
//   |     B     |                   |
//   | 1200x1246 |                   |
//   +-----------+-------------------+
TCutManager workedExample() {
    // Input is in sheet coordinates, with the trims in the order left, right, top, bottom. A
    // starts at 10 and is 1000 wide, so its cut lies at 1010; B starts at 814, which is the cut at
    // 810 plus the kerf of 4.
    TCutManager plan(2800, 2070, 10, 10, 10, 10, 4);
    plan.AddCut(1210, 10, 1210, 2060, 1);
    plan.AddCut(10, 810, 1210, 810, 2);
    plan.AddCut(1010, 10, 1010, 810, 3);
    addUseful(plan, "A", 10, 10, 1000, 800);
    addUseful(plan, "B", 10, 814, 1200, 1246);
    return plan;
}

// Cut positions are sizes measured from the start of the piece, not places on the sheet. The root
// is the usable 2780 x 2050 plus the right and bottom trims of 10. The left strip adds up as 800 +
// 4 + 1246 + 4 + 6 = 2060, where 6 is the bottom trim less the kerf. The waste on the right starts
// at 1204 and takes the remaining 1586.
const std::string workedExampleDump =
    block("strip", 0, 0, 0, 2790, 2060, "V", "-", {"1200 V"}) +
    block("strip", 1, 0, 0, 1200, 2060, "H", "1200", {"800 H", "1246 H"}) +
    block("strip", 2, 0, 0, 1200, 800, "V", "800", {"1000 V"}) +
    block("useful: A", 3, 0, 0, 1000, 800, "H", "1000") + block("waste", 3, 1004, 0, 196, 800, "H", "-") +
    block("useful: B", 2, 0, 804, 1200, 1246, "V", "-") + block("waste", 2, 0, 2054, 1200, 6, "V", "-") +
    block("waste", 1, 1204, 0, 1586, 2060, "H", "-");

// Keeps what GenerateProgram passes on, so that a test can look at it afterwards, and produces no
// program text.
class RecordingWriter : public TSawProgramGenerator {
public:
    void Generate(TCutPartPtr root, int32_t kerf) override {
        ++calls;
        seenRoot = root;
        seenKerf = kerf;
    }
    std::string GetProgramText() override { return {}; }

    int calls = 0;
    TCutPartPtr seenRoot;
    // Starts at a value that no test uses as kerf, so a writer that was not called cannot pass for
    // one that received 0.
    int32_t seenKerf = -1;
};

} // namespace

TEST(CutManager, AddOperationsStoreUsableAreaCoordinates) {
    TCutManager plan(2800, 2070, 10, 12, 15, 20, 4);
    // Each usable size is the sheet less its two trims: 2800 - 10 - 12 = 2778 and 2070 - 15 - 20 =
    // 2035.
    EXPECT_EQ(plan.UsableWidth, 2778);
    EXPECT_EQ(plan.UsableHeight, 2035);
    EXPECT_FALSE(plan.Root);

    plan.AddCut(100, 10, 100, 2050, 2);
    ASSERT_EQ(plan.CutInputs.size(), 1u);
    const TCutInput& cut = plan.CutInputs[0];
    // The left trim of 10 and the top trim of 15 are subtracted from both ends of the cut. Nothing
    // is clamped, so y 10 becomes -5. The kind is stored as given.
    EXPECT_EQ(std::vector<int>({cut.X1, cut.Y1, cut.X2, cut.Y2, cut.Kind}),
              std::vector<int>({90, -5, 90, 2035, 2}));

    plan.AddUseful("Bok", 30, 40, 500, 600, 1, 0, 1, 0, "ABS 2", "", "", "ABS 1");
    plan.AddWaste(50, 60, 70, 80);
    ASSERT_EQ(plan.BoardInputs.size(), 2u);
    const TBoardInput& useful = plan.BoardInputs[0];
    EXPECT_EQ(useful.Name, "Bok");
    // The board at 30, 40 is stored at 20, 25, and its size stays unchanged. The 0 after the size
    // marks a useful board; AddWaste below stores 1 there.
    EXPECT_EQ(
        std::vector<int>({useful.X, useful.Y, useful.UsableX, useful.UsableY, useful.Width, useful.Height,
                          useful.Kind, useful.Flag1, useful.Flag2, useful.Flag3, useful.Flag4}),
        std::vector<int>({20, 25, 20, 25, 500, 600, 0, 1, 0, 1, 0}));
    EXPECT_EQ(useful.Text1, "ABS 2");
    EXPECT_EQ(useful.Text4, "ABS 1");
    const TBoardInput& waste = plan.BoardInputs[1];
    // AddWaste takes no name, flags or texts: it fills in the name itself and leaves the flags 0
    // and the texts empty.
    EXPECT_EQ(waste.Name, "waste");
    EXPECT_EQ(std::vector<int>({waste.X, waste.Y, waste.UsableX, waste.UsableY, waste.Width, waste.Height,
                                waste.Kind, waste.Flag1, waste.Flag2, waste.Flag3, waste.Flag4}),
              std::vector<int>({40, 45, 40, 45, 70, 80, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(waste.Text1.empty() && waste.Text2.empty() && waste.Text3.empty() && waste.Text4.empty());
}

TEST(CutManager, CutCountCountsEveryCutOfTheTreeOnce) {
    TCutManager plan(1000, 1000, 0, 0, 0, 0, 4);
    // Before Build there is no root, and the count must then be 0 rather than fail.
    EXPECT_EQ(plan.CutCount(), 0);

    // The number of cuts is free of the number of children here, so the sum 3 + 2 + 0 can only
    // come from the cuts.
    auto node = [](int cuts) {
        auto part = std::make_shared<TCutPart>("", 0, PartKindStrip, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 4,
                                               CutDirectionV, nullptr, "", "", "", "");
        for (int i = 0; i < cuts; ++i)
            part->Cuts.push_back(std::make_shared<TCut>(i, CutDirectionV, 0, TCutInput()));
        return part;
    };
    plan.Root = node(3);
    plan.Root->Children = {node(2), node(0)};
    EXPECT_EQ(plan.CutCount(), 5);

    // The trim pass adds its cuts too.
    TCutManager example = workedExample();
    example.Build();
    // Three cuts were added; the fourth is the one at 1246 that separates B from the bottom trim.
    // The right trim adds none, because the last piece is already waste and simply grows.
    EXPECT_EQ(example.CutCount(), 4);
}

TEST(CutManager, WorkedExampleDumpsAsNestedStripsWithTrimsAndKerf) {
    TCutManager plan = workedExample();
    plan.Build();
    EXPECT_EQ(dump(plan.Root), workedExampleDump);

    // The pieces on the left and the top edge: A on both, the waste beside A
    // only on the top, B only on the left, the waste strip on the right only
    // on the top.
    const TCutPartPtr& root = plan.Root;
    const TCutPartPtr& strip = root->Children[0];
    const TCutPartPtr& a = strip->Children[0]->Children[0];
    const TCutPartPtr& besideA = strip->Children[0]->Children[1];
    const TCutPartPtr& b = strip->Children[1];
    const TCutPartPtr& right = root->Children[1];
    auto edges = [](const TCutPartPtr& p) {
        return std::to_string(p->OnLeftEdge) + std::to_string(p->OnTopEdge);
    };
    // Each piece gives two digits, left edge then top edge: 11 for the root, 11 for A, 01 for the
    // waste beside A, 10 for B and 01 for the strip on the right.
    EXPECT_EQ(edges(root) + edges(a) + edges(besideA) + edges(b) + edges(right), "1111011001");

    // The cut that ends a piece is the same record in both places.
    EXPECT_EQ(strip->ClosingCut, root->Cuts[0]);
    EXPECT_EQ(a->ClosingCut, strip->Children[0]->Cuts[0]);
    // What the construction took over of the boards and the cut inputs.
    EXPECT_EQ(a->OriginX, 10);
    EXPECT_EQ(a->OriginY, 10);
    EXPECT_EQ(a->Kerf, 4);
    EXPECT_EQ(root->Cuts[0]->Source.Kind, 1);
    // The bottom trim's cut is a made-up line at the strip's old far side,
    // tagged with the strip's level.
    const TCut& trimCut = *strip->Cuts[1];
    // The line lies at y 2050, the end of the usable height, and spans the strip's width of 1200.
    // The cut's position is a different number, 1246, since that is measured from the start of B.
    EXPECT_EQ(std::vector<int>({trimCut.Source.X1, trimCut.Source.Y1, trimCut.Source.X2, trimCut.Source.Y2,
                                trimCut.Source.Kind, trimCut.Flag}),
              std::vector<int>({0, 2050, 1200, 2050, 1, 0}));
}

TEST(CutManager, MissingClosingCutIsMadeUpFromTheFirstBoard) {
    // The worked example without its 800 H cut: the 1000 V cut runs across
    // the left strip, so the piece it lies in is closed at A's height.
    TCutManager plan(2800, 2070, 10, 10, 10, 10, 4);
    plan.AddCut(1210, 10, 1210, 2060, 1);
    plan.AddCut(1010, 10, 1010, 810, 3);
    addUseful(plan, "A", 10, 10, 1000, 800);
    addUseful(plan, "B", 10, 814, 1200, 1246);
    plan.Build();
    // The whole dump must equal that of the full example, so the lost cut comes back with the same
    // position and the same pieces around it.
    EXPECT_EQ(dump(plan.Root), workedExampleDump);
    const TCut& madeUp = *plan.Root->Children[0]->Cuts[0];
    // The dump shows only position and direction, so the source line is checked apart. It runs
    // across the full 1200 of the strip at y 800, A's height, in usable area coordinates.
    EXPECT_EQ(std::vector<int>({madeUp.Source.X1, madeUp.Source.Y1, madeUp.Source.X2, madeUp.Source.Y2,
                                madeUp.Source.Kind}),
              std::vector<int>({0, 800, 1200, 800, 2}));
}

TEST(CutManager, NestedRemainderTakesTheRightTrimAtTheRoot) {
    TCutManager plan(2800, 2070, 10, 10, 10, 10, 4);
    plan.AddCut(1210, 10, 1210, 2060, 1);
    // This cut lies on the far side of the usable area: 2790 - 10 = 2780. The strip before it is
    // therefore 2780 - 1204 = 1576 wide, and what remains behind it is the right trim less the
    // kerf, 6.
    plan.AddCut(2790, 10, 2790, 2060, 1);
    plan.AddCut(1214, 1010, 2790, 1010, 2);
    plan.AddCut(1714, 10, 1714, 1010, 3);
    addUseful(plan, "A", 10, 10, 1200, 2050);
    addUseful(plan, "C", 1214, 10, 500, 1000);
    plan.Build();
    // The waste beside C ends at the usable width, 2780 - 1708 = 1072, because the right trim is
    // split off at the root. The waste below C is the last piece of its strip and takes in the
    // bottom trim without a further cut: 2060 - 1004 = 1056.
    EXPECT_EQ(dump(plan.Root), block("strip", 0, 0, 0, 2790, 2060, "V", "-", {"1200 V", "1576 V"}) +
                                   // A reaches the bottom trim: it is split into itself and the trim's waste.
                                   block("strip", 1, 0, 0, 1200, 2060, "H", "1200", {"2050 H"}) +
                                   block("useful: A", 2, 0, 0, 1200, 2050, "V", "2050") +
                                   block("waste", 2, 0, 2054, 1200, 6, "V", "-") +
                                   block("strip", 1, 1204, 0, 1576, 2060, "H", "-", {"1000 H"}) +
                                   block("strip", 2, 1204, 0, 1576, 1000, "V", "1000", {"500 V"}) +
                                   block("useful: C", 3, 1204, 0, 500, 1000, "H", "500") +
                                   block("waste", 3, 1708, 0, 1072, 1000, "H", "-") +
                                   block("waste", 2, 1204, 1004, 1576, 1056, "V", "-") +
                                   block("waste", 1, 2784, 0, 6, 2060, "H", "-"));
    // The split piece keeps its name as a strip; its waste bears it too.
    EXPECT_EQ(plan.Root->Children[0]->Name, "A");
    // The dump prints names for useful pieces only, so the names of the strip and its waste have
    // to be read from the nodes.
    EXPECT_EQ(plan.Root->Children[0]->Children[1]->Name, "A");
}

TEST(CutManager, RootWithoutCuts) {
    // Boards are not consulted without cuts.
    TCutManager plan(2800, 2070, 10, 10, 10, 10, 4);
    addUseful(plan, "A", 10, 10, 1000, 800);
    plan.Build();
    // Board A leaves no trace: the useful piece has no name and fills the usable area of 2780 x
    // 2050. Both trims are then split off, each with a cut and a waste of 10 - 4 = 6.
    EXPECT_EQ(dump(plan.Root), block("strip", 0, 0, 0, 2790, 2060, "V", "-", {"2780 V"}) +
                                   block("strip", 1, 0, 0, 2780, 2060, "H", "2780", {"2050 H"}) +
                                   block("useful: ", 2, 0, 0, 2780, 2050, "V", "2050") +
                                   block("waste", 2, 0, 2054, 2780, 6, "V", "-") +
                                   block("waste", 1, 2784, 0, 6, 2060, "H", "-"));

    // Without a right trim the root stays one useful piece and only grows.
    TCutManager noRightTrim(2800, 2070, 10, 0, 10, 10, 4);
    noRightTrim.Build();
    // The usable width is already 2790 here, and the bottom trim only raises the height from 2050
    // to 2060. No cut is made for it, hence the count of 0.
    EXPECT_EQ(dump(noRightTrim.Root), block("useful: ", 0, 0, 0, 2790, 2060, "V", "-"));
    EXPECT_EQ(noRightTrim.CutCount(), 0);
}

TEST(CutManager, RootOfDirectionUKeepsOneUndividedStrip) {
    TCutManager plan(2800, 2070, 10, 10, 10, 10, 4);
    // Both coordinates change along this line, so it is neither vertical nor horizontal. The root
    // comes out with direction U and a single child of its full size, and neither the vertical cut
    // nor board A shows up in the tree.
    plan.AddCut(10, 10, 510, 610, 1);
    plan.AddCut(1210, 10, 1210, 2060, 1);
    addUseful(plan, "A", 10, 10, 1200, 2050);
    plan.Build();
    EXPECT_EQ(dump(plan.Root),
              block("strip", 0, 0, 0, 2790, 2060, "U", "-") + block("strip", 1, 0, 0, 2790, 2060, "V", "-"));
    const TCutPartPtr& child = plan.Root->Children[0];
    // The sum is 0 only if both edge flags are 0, although the child covers the same area as the
    // root.
    EXPECT_EQ(child->OnLeftEdge + child->OnTopEdge, 0);
}

TEST(CutManager, TrimEqualToTheKerfLeavesWasteOfNoSize) {
    // The usable area is 992 x 492. After A, the kerf and B, which take 600 + 4 + 388 = 992, the
    // trim's cut uses up the whole trim of 4. The waste starts at 996 with width 0 and is still
    // kept as a node.
    TCutManager plan(1000, 500, 4, 4, 4, 4, 4);
    plan.AddCut(604, 4, 604, 496, 1);
    addUseful(plan, "A", 4, 4, 600, 492);
    addUseful(plan, "B", 608, 4, 388, 492);
    plan.Build();
    EXPECT_EQ(dump(plan.Root), block("strip", 0, 0, 0, 996, 496, "V", "-", {"600 V", "388 V"}) +
                                   block("strip", 1, 0, 0, 600, 496, "H", "600", {"492 H"}) +
                                   block("useful: A", 2, 0, 0, 600, 492, "V", "492") +
                                   block("waste", 2, 0, 496, 600, 0, "V", "-") +
                                   block("strip", 1, 604, 0, 388, 496, "H", "-", {"492 H"}) +
                                   block("useful: B", 2, 604, 0, 388, 492, "V", "492") +
                                   block("waste", 2, 604, 496, 388, 0, "V", "-") +
                                   block("waste", 1, 996, 0, 0, 496, "H", "-"));
}

TEST(CutManager, RightTrimAgainstTheKerf) {
    // right trim, root's children, width of the trim's waste, root's width
    struct Case {
        int trim;
        size_t children;
        int wasteWidth;
        int rootWidth;
    };
    // A trim below the kerf would leave waste of negative width; the kerf
    // takes the whole trim instead and the waste has no size.
    for (const Case& c :
         {Case{0, 2, 388, 992}, Case{2, 3, 0, 994}, Case{4, 3, 0, 996}, Case{10, 3, 6, 1002}}) {
        // The sheet grows with the trim, so the usable width is 992 in each case and A and B fit
        // exactly. Any difference in the result comes from the trim alone.
        TCutManager plan(992 + c.trim, 492, 0, c.trim, 0, 0, 4);
        plan.AddCut(600, 0, 600, 492, 1);
        addUseful(plan, "A", 0, 0, 600, 492);
        addUseful(plan, "B", 604, 0, 388, 492);
        plan.Build();
        ASSERT_EQ(plan.Root->Children.size(), c.children) << c.trim;
        // Without a trim the last child is B itself, hence 388. With a trim of 10 the waste is 10
        // - 4 = 6 wide, and with 2 it is 0 instead of -2.
        EXPECT_EQ(plan.Root->Children.back()->Width, c.wasteWidth) << c.trim;
        EXPECT_EQ(plan.Root->Width, c.rootWidth) << c.trim;
    }
}

// Waste given as a board is ended by a cut and shows its position, 300. Waste left over at the end
// has no closing cut: it starts at 704 + 4 = 708 and takes the last 292.
TEST(CutManager, WasteBoardBeforeACutBecomesAWastePiece) {
    TCutManager plan(1000, 500, 0, 0, 0, 0, 4);
    plan.AddCut(300, 0, 300, 500, 1);
    plan.AddCut(704, 0, 704, 500, 1);
    plan.AddWaste(0, 0, 300, 500);
    addUseful(plan, "A", 304, 0, 400, 500);
    plan.Build();
    EXPECT_EQ(dump(plan.Root), block("strip", 0, 0, 0, 1000, 500, "V", "-", {"300 V", "400 V"}) +
                                   block("waste", 1, 0, 0, 300, 500, "H", "300") +
                                   block("useful: A", 1, 304, 0, 400, 500, "H", "400") +
                                   block("waste", 1, 708, 0, 292, 500, "H", "-"));
}

TEST(CutManager, CutsWithoutBoardsAndBoardsOfNoOrNegativeSizeBuild) {
    // A cut across a strip with no board left to measure its piece by: the
    // piece takes the rest of the strip.
    TCutManager noBoards(1000, 500, 0, 0, 0, 0, 4);
    noBoards.AddCut(600, 0, 600, 500, 1);
    // The cut ends at y 300, yet its pieces come out 500 high: the length of a cut is not taken as
    // the height of the piece it lies in.
    noBoards.AddCut(200, 0, 200, 300, 2);
    noBoards.Build();
    EXPECT_EQ(dump(noBoards.Root), block("strip", 0, 0, 0, 1000, 500, "V", "-", {"600 V"}) +
                                       block("strip", 1, 0, 0, 600, 500, "H", "600") +
                                       block("strip", 2, 0, 0, 600, 500, "V", "-", {"200 V"}) +
                                       block("strip", 3, 0, 0, 200, 500, "H", "200") +
                                       block("waste", 3, 204, 0, 396, 500, "H", "-") +
                                       block("waste", 1, 604, 0, 396, 500, "H", "-"));

    // The same across cut measured by waste boards of no size and of
    // negative size: odd numbers in the tree, but a tree.
    for (int size : {0, -50}) {
        TCutManager plan(1000, 500, 10, 10, 10, 10, 4);
        plan.AddCut(610, 10, 610, 490, 1);
        plan.AddCut(210, 10, 210, 300, 2);
        plan.AddWaste(10, 10, size, size);
        plan.AddWaste(900, 400, size, size);
        plan.Build();
        // No exact tree is expected for such sizes, only that Build ends, leaves a root and keeps
        // at least one cut.
        ASSERT_TRUE(plan.Root) << size;
        EXPECT_FALSE(dump(plan.Root).empty());
        EXPECT_GE(plan.CutCount(), 1);
    }

    // A plan with nothing at all and one with a usable area below zero.
    for (int sheet : {0, -100}) {
        // With trims of 10 on each side the usable sizes are -20 and -120, and Build must still
        // leave a root.
        TCutManager plan(sheet, sheet, 10, 10, 10, 10, 4);
        plan.AddWaste(0, 0, -1, -1);
        plan.Build();
        EXPECT_TRUE(plan.Root);
    }
}

TEST(CutManager, BuildingAgainReplacesTheTree) {
    TCutManager plan = workedExample();
    plan.Build();
    // Holding the old root keeps that tree alive, so it can be checked after the second Build that
    // it was replaced and not altered.
    TCutPartPtr first = plan.Root;
    plan.Build();
    EXPECT_NE(plan.Root, first);
    EXPECT_EQ(dump(plan.Root), workedExampleDump);
    EXPECT_EQ(dump(first), workedExampleDump);
    // Build must leave its input as it was, or a second run would start from other data. B still
    // has the position stored by AddUseful: 10 - 10 = 0 and 814 - 10 = 804.
    EXPECT_EQ(plan.CutInputs.size(), 3u);
    EXPECT_EQ(plan.BoardInputs[1].X, 0);
    EXPECT_EQ(plan.BoardInputs[1].Y, 804);
}

TEST(CutManager, GenerateProgramHandsOverTheRootAndKerf) {
    TCutManager plan = workedExample();
    // Without Build the generator is still called once, with a null root and the right kerf, so a
    // generator has to cope with a null root.
    RecordingWriter unbuilt;
    plan.GenerateProgram(unbuilt);
    EXPECT_EQ(unbuilt.calls, 1);
    EXPECT_FALSE(unbuilt.seenRoot);
    EXPECT_EQ(unbuilt.seenKerf, 4);

    plan.Build();
    RecordingWriter built;
    plan.GenerateProgram(built);
    EXPECT_EQ(built.seenRoot, plan.Root);
}

namespace {

// A piece without cuts, children or closing cut. Position, level and the rest are fixed, so pieces
// made here differ only in what a test passes or changes later.
TCutPartPtr piece(int width, int height, const std::string& name = "", uint8_t kind = PartKindUseful) {
    return std::make_shared<TCutPart>(name, 1, kind, 10, 10, 0, 0, width, height, 0, 0, 0, 0, 4,
                                      CutDirectionH, nullptr, "", "", "", "");
}

// x goes only into the source line, not into the position. Two cuts made with different x values
// thus differ in nothing but where they came from.
TCutPtr cut(int position, uint8_t direction = CutDirectionV, uint8_t flag = 0, int x = 0) {
    return std::make_shared<TCut>(position, direction, flag, TCutInput(x, 0, x, 100, 1));
}

// A strip cut at 300 and 604 into three pieces, the middle one cut once more.
TCutPartPtr patterned(int width, int height, int innerCut = 150) {
    // Both cuts have position 300 because positions count from the start of each piece: the second
    // lies at 300 + 4 + 300 = 604 in the strip.
    TCutPartPtr strip = piece(width, height, "", PartKindStrip);
    strip->Cuts = {cut(300), cut(300)};
    TCutPartPtr middle = piece(300, height - 7, "", PartKindStrip);
    // innerCut sits one level down, so a different value is found only if the comparison descends
    // into the children. The sizes of the two pieces below do not follow it.
    middle->Cuts = {cut(innerCut, CutDirectionH)};
    middle->Children = {piece(300, 150, "X"), piece(300, 146, "", PartKindWaste)};
    strip->Children = {piece(300, height, "P"), middle, piece(50, height)};
    return strip;
}

} // namespace

TEST(CutPartSameLayout, PiecesCutAlike) {
    // Leaves of equal size, whatever names, kinds and positions.
    TCutPartPtr waste = piece(300, 200, "", PartKindWaste);
    waste->X = 900;
    EXPECT_TRUE(TCutPart::SameLayout(piece(300, 200, "Bok"), waste));
    // Children of other sizes, the same cuts all the way down.
    EXPECT_TRUE(TCutPart::SameLayout(patterned(1000, 500), patterned(1000, 500)));
    TCutPartPtr other = patterned(1000, 500);
    // Below the top piece sizes do not count: neither a leaf 80 wide instead of 50 nor one 999
    // high changes the answer.
    other->Children[2]->Width = 80;
    other->Children[1]->Children[0]->Height = 999;
    EXPECT_TRUE(TCutPart::SameLayout(patterned(1000, 500), other));
    // Source lines do not count, only position, direction and flag.
    other->Cuts[0] = cut(300, CutDirectionV, 0, 777);
    EXPECT_TRUE(TCutPart::SameLayout(patterned(1000, 500), other));
    // On two trees built apart: the same sheet twice.
    TCutManager one = workedExample();
    TCutManager two = workedExample();
    one.Build();
    two.Build();
    // The two trees share no nodes or cuts, so the comparison has to go by values and not by
    // pointers.
    EXPECT_TRUE(TCutPart::SameLayout(one.Root, two.Root));
}

TEST(CutPartSameLayout, PiecesCutDifferently) {
    // Each check below changes a single thing against this base, so a false answer points to the
    // one property that caused it.
    const TCutPartPtr base = patterned(1000, 500);
    EXPECT_FALSE(TCutPart::SameLayout(base, patterned(1001, 500)));
    EXPECT_FALSE(TCutPart::SameLayout(base, patterned(1000, 499)));
    // The tops and their cuts are alike; the difference of 151 against 150 lies in the cut of the
    // middle piece.
    EXPECT_FALSE(TCutPart::SameLayout(base, patterned(1000, 500, 151)));

    TCutPartPtr flagged = patterned(1000, 500);
    flagged->Children[1]->Cuts[0]->Flag = 1;
    EXPECT_FALSE(TCutPart::SameLayout(base, flagged));

    TCutPartPtr turned = patterned(1000, 500);
    turned->Cuts[1]->Direction = CutDirectionH;
    EXPECT_FALSE(TCutPart::SameLayout(base, turned));

    TCutPartPtr fewer = patterned(1000, 500);
    // The cuts stay the same while one child goes, so the number of children has to be compared as
    // well as the cuts.
    fewer->Children.pop_back();
    EXPECT_FALSE(TCutPart::SameLayout(base, fewer));

    // A leaf and a strip of equal size differ when the strip has cuts.
    EXPECT_FALSE(TCutPart::SameLayout(piece(1000, 500), base));
    // A null piece is an ordinary "not alike" answer, not an error.
    EXPECT_FALSE(TCutPart::SameLayout(base, nullptr));
}

TEST(CutPartClone, CopiesTheNodeAloneAndSharesItsClosingCut) {
    TCutManager plan = workedExample();
    plan.Build();
    const TCutPartPtr strip = plan.Root->Children[0];
    const TCutPartPtr copy = TCutPart::Clone(strip);

    ASSERT_TRUE(copy);
    EXPECT_NE(copy, strip);
    EXPECT_TRUE(copy->Cuts.empty());
    EXPECT_TRUE(copy->Children.empty());
    EXPECT_EQ(copy->ClosingCut, strip->ClosingCut);
    // Moving the cut through the original must show in the copy, which proves that both hold one
    // TCut and not two equal ones.
    strip->ClosingCut->Position = 1199;
    EXPECT_EQ(copy->ClosingCut->Position, 1199);

    EXPECT_EQ(std::vector<int>({copy->Level, copy->Kind, copy->OriginX, copy->OriginY, copy->X, copy->Y,
                                copy->Width, copy->Height, copy->Kerf, copy->CutDirection, copy->OnLeftEdge,
                                copy->OnTopEdge}),
              std::vector<int>({1, PartKindStrip, 10, 10, 0, 0, 1200, 2060, 4, CutDirectionH, 1, 1}));

    TCutPartPtr named = std::make_shared<TCutPart>("Bok", 3, PartKindUseful, 1, 2, 3, 4, 5, 6, 1, 0, 1, 0, 4,
                                                   CutDirectionV, nullptr, "t1", "t2", "t3", "t4");
    TCutPartPtr namedCopy = TCutPart::Clone(named);
    // Joining the five texts in a fixed order also shows that none of them has changed places.
    EXPECT_EQ(namedCopy->Name + namedCopy->Text1 + namedCopy->Text2 + namedCopy->Text3 + namedCopy->Text4,
              "Bokt1t2t3t4");
    EXPECT_EQ(std::vector<int>({namedCopy->Flag1, namedCopy->Flag2, namedCopy->Flag3, namedCopy->Flag4}),
              std::vector<int>({1, 0, 1, 0}));
    EXPECT_FALSE(namedCopy->ClosingCut);
    // Cloning null gives null, so a caller needs no check before the call.
    EXPECT_FALSE(TCutPart::Clone(nullptr));
}

TEST(CutPartDump, NegativeNumbersAndOtherDirections) {
    // Kind 7 and direction 9 match none of the known values; the dump falls back to "strip" and
    // "U" for them. The closing cut at -2 must print as -2, apart from the "-" that stands for no
    // closing cut.
    TCutPartPtr node =
        std::make_shared<TCutPart>("", -1, 7, 0, 0, -5, 0, 12, -3, 0, 0, 0, 0, 4, 9, cut(-2), "", "", "", "");
    node->Cuts = {cut(-2, CutDirectionU), cut(3, 9)};
    EXPECT_EQ(dump(node), block("strip", -1, -5, 0, 12, -3, "U", "-2", {"-2 U", "3 U"}));
    // A null node writes nothing at all, not even the separator line.
    EXPECT_EQ(dump(nullptr), "");
}

namespace {

// The shape every built tree keeps, whatever its input.
void checkShape(const TCutPartPtr& node, int level, const TCutPart& root, std::string& fault) {
    // Faults are collected as text instead of being reported on the spot, so one check per tree
    // shows them all together with the round. Origin and kerf are the same in the whole tree; only
    // X and Y tell where a piece lies.
    if (node->Level != level || node->OriginX != root.OriginX || node->OriginY != root.OriginY ||
        node->Kerf != root.Kerf)
        fault += "level, origin or kerf differs; ";
    if (!node->Children.empty() && node->Kind != PartKindStrip)
        fault += "a node with children is not a strip; ";
    // The last piece is what remains after the parent's cuts, so no cut may end it.
    if (!node->Children.empty() && node->Children.back()->ClosingCut)
        fault += "the last piece has a closing cut; ";
    for (const TCutPartPtr& child : node->Children) {
        // The search compares pointers, so an equal cut in another record is a fault. The rule
        // runs one way only: a parent may have a cut that closes no child, as the cut before the
        // right trim does.
        if (child->ClosingCut &&
            std::find(node->Cuts.begin(), node->Cuts.end(), child->ClosingCut) == node->Cuts.end())
            fault += "a closing cut is not a cut of the parent; ";
        checkShape(child, level + 1, root, fault);
    }
}

} // namespace

TEST(CutManager, AnyInputBuildsAWellFormedTree) {
    // Odd input of every sort (cuts in any order and direction, points,
    // boards of no or negative size, trims below the kerf, negative sheets):
    // Build never fails and the tree keeps its shape.
    std::mt19937 random(20261217);
    // Both bounds are included, so number(0, 1) gives 0 or 1 and number(0, 3) reaches all four
    // branches of the switch below.
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 400; ++round) {
        // The language leaves the order in which these arguments are evaluated open, so the same
        // seed may give other plans under another compiler.
        TCutManager plan(number(-50, 3000), number(-50, 2100), number(0, 20), number(0, 20), number(0, 20),
                         number(0, 20), number(0, 6));
        const int cuts = number(0, 25);
        for (int i = 0; i < cuts; ++i) {
            const int x = number(-20, 3000), y = number(-20, 2100);
            // Case 0 draws a vertical line and case 1 a horizontal one, either of which may run
            // backwards. Case 2 is a single point, and the default is a short slanted line that
            // has neither direction.
            switch (number(0, 3)) {
            case 0:
                plan.AddCut(x, number(-20, 2100), x, y, number(0, 4));
                break;
            case 1:
                plan.AddCut(number(-20, 3000), y, x, y, number(0, 4));
                break;
            case 2:
                plan.AddCut(x, y, x, y, 2);
                break;
            default:
                plan.AddCut(x, y, x + 1, y + 1, 1);
            }
        }
        const int boards = number(0, 10);
        for (int i = 0; i < boards; ++i) {
            if (number(0, 1))
                plan.AddWaste(number(-20, 3000), number(-20, 2100), number(-100, 900), number(-100, 900));
            else
                addUseful(plan, "P", number(-20, 3000), number(-20, 2100), number(-100, 900),
                          number(-100, 900));
        }
        plan.Build();
        // Stops the test here if there is no root, because the calls below dereference it.
        ASSERT_TRUE(plan.Root) << round;
        std::string fault;
        // The root is level 0 and also serves as the reference for origin and kerf, which are
        // passed down unchanged while the level rises by one per step.
        checkShape(plan.Root, 0, *plan.Root, fault);
        EXPECT_EQ(fault, "") << round;
        EXPECT_FALSE(dump(plan.Root).empty());
    }
}
