// Result sheets, placed parts, offcuts, cut plans and position codes built
// from readout records that the tests write directly.

#include "AdapterFixture.h"

#include "Tcutmanager.h"

#include <array>

namespace {

// Builds a sheet record with the same margin on all four sides, so the usable size is each
// dimension less twice the margin: 2800 with margin 10 leaves 2780. The position of the usable
// area's first corner is then (margin, margin).
TReadoutSheet Sheet(int width, int length, int margin, bool used = true) {
    TReadoutSheet s;
    s.Name = QStringLiteral("Płyta");
    s.Width = width;
    s.Length = length;
    s.Material = QStringLiteral("MDF");
    s.MarginL = s.MarginP = s.MarginG = s.MarginD = margin;
    s.Used = used;
    return s;
}

// The position counts from the sheet's edge, not from the usable area, so the first part on a
// sheet with margin 10 lies at (10, 10). Width and length are given as before any turning; the
// flags that turn a part keep their defaults until a test sets them.
TReadoutPart Part(const QString& name, int width, int length, int x, int y) {
    TReadoutPart p;
    p.Name = name;
    p.Width = width;
    p.Length = length;
    p.Material = QStringLiteral("MDF");
    p.X = x;
    p.Y = y;
    return p;
}

// The points count from the sheet's edge, like the parts. The gap lies beyond the cut's
// coordinate: a horizontal cut at y 810 with gap 4 lets the next piece start at 814, and the
// layouts below are laid out by that sum.
TReadoutCut Cut(int x1, int y1, int x2, int y2, int gap = 4, int kind = 1) {
    return {x1, y1, x2, y2, gap, kind};
}

// A cut input as (x1, y1, x2, y2, kind).
std::array<int, 5> Line(const TCutInput& cut) {
    return {cut.X1, cut.Y1, cut.X2, cut.Y2, cut.Kind};
}

// Lists the parts in the order of the placed list as "name=code", so one comparison checks codes
// and order together. A part without a code shows up as "Lost=" rather than dropping out of the
// list.
QStringList Codes(const arkusz& sheet) {
    QStringList out;
    for (const formatka& part : sheet.PlacedParts->Parts)
        out << part.Name + u'=' + part.PositionCode;
    return out;
}

} // namespace

// Each test fills the module's readout by hand, calls BuildCutPlans and inspects the result list,
// so neither loading nor an engine run has to come first.
class BuildCutPlansTest : public AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        // Mode 0 is one of the strip modes, in which used sheets get a cut plan. A test that needs
        // another mode has to call Init again before it adds its records, because Init empties the
        // readout.
        InitModule(0);
    }
    ListaArkuszy Results;
};

TEST_F(BuildCutPlansTest, ANullListIsRefused) {
    Module->Results.push_back(Sheet(2800, 2070, 10));
    EXPECT_FALSE(Module->BuildCutPlans(nullptr));
    // The refusal comes without touching the readout, so a caller can still build from it with a
    // proper list.
    EXPECT_EQ(Module->Results.size(), 1u);
}

TEST_F(BuildCutPlansTest, NoReadoutEmptiesTheListAndTakesItsKerfInWholeMillimetres) {
    // The list starts with a sheet and with settings of its own, to show that a call with nothing
    // to read out still clears the former and overwrites the latter.
    AddSheet(Results, QStringLiteral("old"), 100, 100, 1);
    Results.Kerf = 4.7f;
    Results.CuttingMode = 3;
    Results.EdgeBandThickness = 2;
    EXPECT_TRUE(Module->BuildCutPlans(&Results));
    EXPECT_EQ(Results.Count(), 0);
    EXPECT_EQ(Results.Kerf, 5.0f); // as the engine cut it
    EXPECT_EQ(Results.CuttingMode, 1);
    EXPECT_EQ(Results.EdgeBandThickness, 0);
    EXPECT_EQ(Bar->value(), Bar->maximum());
}

TEST_F(BuildCutPlansTest, AnUnusedSheetBecomesARecordWithoutLayout) {
    TReadoutSheet s = Sheet(2800, 2070, 10, false);
    s.Grain = 1;
    s.Offcut = true;
    s.Tag = 5;
    s.CutLength = 123.0; // not copied for an unused sheet
    Module->Results.push_back(s);
    ASSERT_TRUE(Module->BuildCutPlans(&Results));
    ASSERT_EQ(Results.Count(), 1);
    const arkusz& sheet = Results.Sheets[0];
    EXPECT_EQ(sheet.Name, QStringLiteral("Płyta"));
    EXPECT_EQ(sheet.Width, 2800);
    // 2800 less the margins of 10 on the left and on the right.
    EXPECT_EQ(sheet.NetWidth, 2780);
    EXPECT_EQ(sheet.Grain, 1);
    EXPECT_EQ(sheet.Used, 0);
    EXPECT_EQ(sheet.IsOffcut, 1);
    EXPECT_EQ(sheet.SourceIndex, 5);
    // Both lists exist even though they are empty, so code that walks the parts and offcuts needs
    // no null check for an unused sheet. The cut plan is different: it is absent and has to be
    // tested before use.
    ASSERT_TRUE(sheet.PlacedParts);
    ASSERT_TRUE(sheet.Offcuts);
    EXPECT_EQ(sheet.PlacedParts->Count(), 0);
    EXPECT_EQ(sheet.Offcuts->Count(), 0);
    EXPECT_FALSE(sheet.CutPlan);
    // The value of a sheet with no cut length, which keeps it apart from a real length of 0.
    EXPECT_EQ(sheet.CutLength, -1.0);
}

// One strip cut off at the top (one part); the rest cut by a vertical cut
// into two pieces, each trimmed by a horizontal cut below its part:
//
//   10 +---------------------------+
//      | Top 1000 x 800            |
//  810 +============ H ============+   gap 4
//  814 | Left      V Right         |
//      | 600 x 500 V 396 x 500     |
// 1314 +----- H ---V------ H ------+
//      |  Lost     V               |
//      +---------------------------+ 2060
TEST_F(BuildCutPlansTest, PositionCodesFollowTheCutTree) {
    // With margin 10 the usable area runs from x 10 to 1010 and from y 10 to 2060, the outer
    // limits of the cuts below.
    TReadoutSheet s = Sheet(1020, 2070, 10);
    s.CutLength = 4321.0;
    // Lost lies inside the left remainder, but its 50 x 50 matches no piece that the cuts leave
    // there, so it tests the case of a part without a code.
    s.Parts = {
        Part(QStringLiteral("Top"), 1000, 800, 10, 10), Part(QStringLiteral("Left"), 600, 500, 10, 814),
        Part(QStringLiteral("Right"), 396, 500, 614, 814), Part(QStringLiteral("Lost"), 50, 50, 10, 1400)};
    // Each cut splits one piece left by the cuts before it, and each split adds a level to the
    // code. Left is in the second piece of the first cut (_001), the first piece of the vertical
    // cut (_000) and the first piece of its own trim (_000), which gives _001_000_000.
    s.Cuts = {Cut(10, 810, 1010, 810), Cut(610, 814, 610, 2060), Cut(10, 1314, 610, 1314),
              Cut(614, 1314, 1010, 1314)};
    // The remainder under Left: it starts at 814 + 500 + 4 = 1318 and is 2060 - 1318 = 742 high.
    s.Wastes = {{{QStringLiteral("Płyta"), 600, 742, 0, QStringLiteral("MDF")}, 10, 1318}};
    Module->Results.push_back(s);
    Results.Kerf = 4.0f;
    ASSERT_TRUE(Module->BuildCutPlans(&Results));
    ASSERT_EQ(Results.Count(), 1);
    const arkusz& sheet = Results.Sheets[0];
    // A part that no piece matches keeps the empty text it was created with.
    EXPECT_EQ(Codes(sheet), (QStringList{QStringLiteral("Top=_000"), QStringLiteral("Left=_001_000_000"),
                                         QStringLiteral("Right=_001_001_000"), QStringLiteral("Lost=")}));
    EXPECT_EQ(sheet.CutLength, 4321.0);
    EXPECT_EQ(sheet.Used, 1);
    ASSERT_EQ(sheet.Offcuts->Count(), 1);
    // Corners 0 and 2 are opposite each other, so together they fix position and size: 10 + 600 =
    // 610 and 1318 + 742 = 2060.
    EXPECT_EQ(sheet.Offcuts->Parts[0].Corners[0], QPoint(10, 1318));
    EXPECT_EQ(sheet.Offcuts->Parts[0].Corners[2], QPoint(610, 2060));
}

TEST_F(BuildCutPlansTest, PositionCodesOfTwoStrips) {
    // Upper strip: one part of the full width; lower strip: two parts of the
    // strip's full height, side by side.
    TReadoutSheet s = Sheet(1020, 1320, 10);
    // The sizes fill the usable 1000 x 1300 exactly: 800 + 4 + 496 down and 600 + 4 + 396 across.
    // Neither lower part needs a trim, so their codes are one level shorter than in the test
    // before.
    s.Parts = {Part(QStringLiteral("Top"), 1000, 800, 10, 10),
               Part(QStringLiteral("Left"), 600, 496, 10, 814),
               Part(QStringLiteral("Right"), 396, 496, 614, 814)};
    s.Cuts = {Cut(10, 810, 1010, 810), Cut(610, 814, 610, 1310)};
    Module->Results.push_back(s);
    ASSERT_TRUE(Module->BuildCutPlans(&Results));
    EXPECT_EQ(Codes(Results.Sheets[0]),
              (QStringList{QStringLiteral("Top=_000"), QStringLiteral("Left=_001_000"),
                           QStringLiteral("Right=_001_001")}));
}

TEST_F(BuildCutPlansTest, WithoutCutsOnlyAPartCoveringTheUsableAreaGetsACode) {
    for (const bool whole : {true, false}) {
        TReadoutSheet s = Sheet(1020, 820, 10);
        // The usable area is 1000 x 800. At 999 wide the part leaves a millimetre that no cut
        // removes, so it does not match the uncut area and its code stays empty.
        s.Parts = {whole ? Part(QStringLiteral("All"), 1000, 800, 10, 10)
                         : Part(QStringLiteral("All"), 999, 800, 10, 10)};
        // Assigning replaces the record of the pass before; adding to the readout would leave the
        // first sheet at index 0 and check it twice.
        Module->Results = {s};
        ASSERT_TRUE(Module->BuildCutPlans(&Results));
        EXPECT_EQ(Codes(Results.Sheets[0]),
                  QStringList{whole ? QStringLiteral("All=_000") : QStringLiteral("All=")});
    }
}

TEST_F(BuildCutPlansTest, KerfAndCutsReachThePlan) {
    TReadoutSheet s = Sheet(1020, 1320, 10);
    s.Parts = {Part(QStringLiteral("Top"), 1000, 800, 10, 10)};
    s.Cuts = {Cut(10, 810, 1010, 810, 4, 1)};
    s.Wastes = {{{QStringLiteral("Płyta"), 1000, 496, 0, QStringLiteral("MDF")}, 10, 814}};
    Module->Results.push_back(s);
    Results.Kerf = 3.7f; // cut as 4, the whole millimetres the engine took
    ASSERT_TRUE(Module->BuildCutPlans(&Results));
    const arkusz& sheet = Results.Sheets[0];
    ASSERT_TRUE(sheet.CutPlan);
    const TCutManager& plan = *sheet.CutPlan;
    EXPECT_EQ(plan.Kerf, 4);
    EXPECT_EQ(plan.UsableWidth, 1000);
    EXPECT_EQ(plan.UsableHeight, 1300);
    ASSERT_EQ(plan.CutInputs.size(), 1u);
    // The plan counts from the corner of the usable area, so the margin of 10 comes off both
    // points: (10, 810)-(1010, 810) becomes (0, 800)-(1000, 800).
    EXPECT_EQ(Line(plan.CutInputs[0]), (std::array<int, 5>{0, 800, 1000, 800, 1}));
    // Parts come before wastes in the plan's input, which is what the indexes below rely on. The
    // waste's y is 814 - 10 = 804.
    ASSERT_EQ(plan.BoardInputs.size(), 2u);
    EXPECT_EQ(plan.BoardInputs[0].Name, std::string("Top"));
    EXPECT_EQ(plan.BoardInputs[1].Kind, BoardKindWaste);
    EXPECT_EQ(plan.BoardInputs[1].Y, 804);
    ASSERT_TRUE(plan.Root);
}

// On a turned sheet the cuts come in the engine's orientation and are
// exchanged on their way into the plan; pieces keep their sheet x, y.
TEST_F(BuildCutPlansTest, ATurnedSheetExchangesCutCoordinates) {
    TReadoutSheet s = Sheet(1020, 1320, 10);
    s.Grain = 1;
    s.Rotated = true;
    TReadoutPart top = Part(QStringLiteral("Top"), 800, 1000, 10, 10); // lies turned: 1000 wide
    s.Parts = {top};
    s.Cuts = {Cut(810, 10, 810, 1010)}; // engine orientation: engine x runs along the sheet's y
    // Unlike the cut above, the waste is already given as it lies on the sheet, so its position
    // and its 1000 x 496 must not be exchanged.
    s.Wastes = {{{QStringLiteral("Płyta"), 1000, 496, 1, QStringLiteral("MDF")}, 10, 814}};
    Module->Results.push_back(s);
    ASSERT_TRUE(Module->BuildCutPlans(&Results));
    const arkusz& sheet = Results.Sheets[0];
    const TCutManager& plan = *sheet.CutPlan;
    ASSERT_EQ(plan.CutInputs.size(), 1u);
    // (810, 10)-(810, 1010) becomes (10, 810)-(1010, 810), less the trims.
    EXPECT_EQ(Line(plan.CutInputs[0]), (std::array<int, 5>{0, 800, 1000, 800, 1}));
    ASSERT_EQ(plan.BoardInputs.size(), 2u);
    EXPECT_EQ(plan.BoardInputs[0].X, 0);
    EXPECT_EQ(plan.BoardInputs[0].Y, 0);
    EXPECT_EQ(plan.BoardInputs[0].Width, 1000); // the extents it has on the sheet
    EXPECT_EQ(plan.BoardInputs[0].Height, 800);
    EXPECT_EQ(plan.BoardInputs[1].Y, 804);
    // The part lies turned on the sheet (the sheet's flag alone is odd).
    const formatka& part = sheet.PlacedParts->Parts[0];
    // The record's 800 x 1000 comes out as 1000 x 800. Without that turn the part would not match
    // the piece above the cut, and the code checked next would be empty.
    EXPECT_EQ(part.Width, 1000);
    EXPECT_EQ(part.Length, 800);
    EXPECT_EQ(part.PositionCode, QStringLiteral("_000"));
    // The code has its own text; an imported row's position text is not it.
    EXPECT_TRUE(part.Position.isEmpty());
}

// Two flags cancel each other and three turn the part again, so the rows cover none, one, two and
// three set flags. A simple "any flag set" would fail on the second row.
TEST_F(BuildCutPlansTest, PartsTurnWhenAnOddNumberOfFlagsIsSet) {
    const struct {
        bool grainAcross, rotated, sheetRotated, turned;
    } cases[] = {
        {true, false, false, true},   {true, true, false, false}, {false, true, false, true},
        {false, false, false, false}, {false, false, true, true}, {true, true, true, true},
    };
    for (const auto& c : cases) {
        // With no margins and the part at (0, 0), corner 2 equals the part's size, so the corner
        // check shows the turn directly.
        TReadoutSheet s = Sheet(2800, 2070, 0);
        s.Rotated = c.sheetRotated;
        TReadoutPart p = Part(QStringLiteral("P"), 600, 400, 0, 0);
        p.Grain = c.grainAcross ? 1 : 0;
        p.GrainAcross = c.grainAcross;
        p.Rotated = c.rotated;
        s.Parts = {p};
        Module->Results = {s};
        ASSERT_TRUE(Module->BuildCutPlans(&Results));
        const formatka& part = Results.Sheets[0].PlacedParts->Parts[0];
        EXPECT_EQ(part.Width, c.turned ? 400 : 600);
        EXPECT_EQ(part.Corners[2], c.turned ? QPoint(400, 600) : QPoint(600, 400));
        EXPECT_EQ(part.RotationCount, c.turned ? 1 : 0);
        const TBoardInput& board = Results.Sheets[0].CutPlan->BoardInputs[0];
        EXPECT_EQ(board.Width, c.turned ? 400 : 600);
        EXPECT_EQ(board.Height, c.turned ? 600 : 400);
    }
}

TEST_F(BuildCutPlansTest, PlacedPartsTakeSizesTextsAndAllowances) {
    TReadoutSheet s = Sheet(2800, 2070, 10);
    TReadoutPart p = Part(QStringLiteral("Bok"), 600, 400, 10, 10);
    p.Grain = 2;
    p.EdgeL = p.EdgeP = true;
    p.EdgeText = QStringLiteral("PCV|ABS|PCV|ABS");
    p.OversizeL = 2;
    p.OversizeP = 2;
    p.Tag = 3;
    p.SourceId = 42;
    p.FurtherText1 = QStringLiteral("c2");
    p.FurtherText5 = QStringLiteral("nr");
    p.PartText1 = QStringLiteral("S1");
    p.PartText2 = QStringLiteral("info");
    s.Parts = {p};
    Module->Results = {s};
    // The allowances belong to the run and not to the readout. Loading these otherwise empty lists
    // is how the module gets its band thickness and milling; without it the width below would not
    // come to 602.
    ListaArkuszy sheets;
    sheets.EdgeBandThickness = 2;
    sheets.InitialMilling = 1;
    ListaFormatek parts;
    ASSERT_TRUE(Module->LoadData(&sheets, &parts, QString())); // keeps the run's edge-band values
    Module->Results = {s};
    ASSERT_TRUE(Module->BuildCutPlans(&Results));
    const formatka& part = Results.Sheets[0].PlacedParts->Parts[0];
    EXPECT_EQ(part.NetWidth, 600);
    EXPECT_EQ(part.Width, 602); // 600 + 2 + 2 - 2 - 2 + 1 + 1
    EXPECT_EQ(part.Length, 400);
    EXPECT_EQ(part.Quantity, 1);
    EXPECT_EQ(part.SourceIndex, 3);
    EXPECT_EQ(part.SourceId, 42);
    EXPECT_EQ(part.Customer2, QStringLiteral("c2"));
    EXPECT_EQ(part.OrderNumber, QStringLiteral("nr"));
    EXPECT_EQ(part.CabinetName, QStringLiteral("S1"));
    EXPECT_EQ(part.CabinetInfo, QStringLiteral("info"));
    EXPECT_EQ(part.Corners[0], QPoint(10, 10));
    // The corners follow the cut size: 10 + 602 = 612 and 10 + 400 = 410. Using the finished width
    // of 600 would end the part at 610.
    EXPECT_EQ(part.Corners[2], QPoint(612, 410));
    // The cut plan's piece has the size that is cut, not the finished size.
    const TBoardInput& board = Results.Sheets[0].CutPlan->BoardInputs[0];
    EXPECT_EQ(board.Width, 602);
    EXPECT_EQ(board.Height, 400);
}

TEST_F(BuildCutPlansTest, EdgeKindsFromTheEdgeText) {
    const struct {
        QString text;
        std::string l, p, g, d;
    } cases[] = {
        {QStringLiteral("A|B|C|D"), "A", "C", "B", "D"},
        {QStringLiteral("PCV"), "PCV", "PCV", "PCV", "PCV"},
        {QStringLiteral("A|B"), "A", "A", "B", "B"},
        {QString(), "", "", "", ""},
    };
    for (const auto& c : cases) {
        TReadoutSheet s = Sheet(2800, 2070, 0);
        TReadoutPart p = Part(QStringLiteral("P"), 600, 400, 0, 0);
        p.EdgeText = c.text;
        s.Parts = {p};
        Module->Results = {s};
        ASSERT_TRUE(Module->BuildCutPlans(&Results));
        const TBoardInput& board = Results.Sheets[0].CutPlan->BoardInputs[0];
        EXPECT_EQ(board.Text1, c.l) << c.text.toStdString();
        EXPECT_EQ(board.Text2, c.p) << c.text.toStdString();
        EXPECT_EQ(board.Text3, c.g) << c.text.toStdString();
        EXPECT_EQ(board.Text4, c.d) << c.text.toStdString();
    }
}

TEST_F(BuildCutPlansTest, MixedModeBuildsEverythingButThePlan) {
    uint8_t mode = 2;
    // This second Init moves the fixture's module to the mixed mode. It has to come before the
    // record is added, since Init empties the readout.
    Module->Init(mode, Bar.get());
    TReadoutSheet s = Sheet(1020, 1320, 10);
    s.Parts = {Part(QStringLiteral("Top"), 1000, 800, 10, 10),
               Part(QStringLiteral("Left"), 600, 496, 10, 814),
               Part(QStringLiteral("Right"), 396, 496, 614, 814)};
    s.Cuts = {Cut(10, 810, 1010, 810), Cut(610, 814, 610, 1310)};
    s.Wastes = {{{QStringLiteral("Płyta"), 10, 10, 0, QStringLiteral("MDF")}, 1000, 1300}};
    Module->Results.push_back(s);
    ASSERT_TRUE(Module->BuildCutPlans(&Results));
    const arkusz& sheet = Results.Sheets[0];
    EXPECT_FALSE(sheet.CutPlan);
    EXPECT_EQ(sheet.PlacedParts->Count(), 3);
    EXPECT_EQ(sheet.Offcuts->Count(), 1);
    // The codes equal those of the same layout in a strip mode, although there is no plan here.
    // They therefore cannot depend on the plan's tree.
    EXPECT_EQ(Codes(sheet), (QStringList{QStringLiteral("Top=_000"), QStringLiteral("Left=_001_000"),
                                         QStringLiteral("Right=_001_001")}));
}
