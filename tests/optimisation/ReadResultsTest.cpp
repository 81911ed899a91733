// Reading the engine's layouts into readout records in sheet coordinates.

#include "AdapterFixture.h"

// Plays a prepared layout through the adapter and leaves the readout in Module->Results. LoadData
// gets the addresses of the two lists, so they are members that outlast RunWith; a test fills them
// first.
class ReadResultsTest : public AdapterTest {
protected:
    // Loads the sheets and parts and runs the engine with the given layout.
    void RunWith(std::vector<TRecordingEngine::TUsedSheet> layout) {
        // The layout has to be in place before Run, which reads it back from the engine. A failed
        // ASSERT leaves only RunWith, and the calling test goes on.
        InitModule(0);
        ASSERT_TRUE(Module->LoadData(&Sheets, &Parts, QString()));
        Engine->Layout = std::move(layout);
        ASSERT_TRUE(Module->Run());
    }
    ListaArkuszy Sheets;
    ListaFormatek Parts;
};

TEST_F(ReadResultsTest, ARunThatUsesNoSheetGivesOneUnusedRecordPerPiece) {
    AddSheet(Sheets, QStringLiteral("A"), 2800, 2070, 3, 1);
    Sheets.SetMarginsAll(10, 10, 15, 15);
    Sheets.Sheets[0].IsOffcut = 1;
    Sheets.Sheets[0].SourceIndex = 7;
    AddPart(Parts, QStringLiteral("Bok"), 600, 400, 1);
    RunWith({});

    // The number of records comes from the sheet's quantity of 3, not from the layout, which is
    // empty.
    ASSERT_EQ(Module->Results.size(), 3u);
    for (const TReadoutSheet& s : Module->Results) {
        EXPECT_EQ(s.Name, QStringLiteral("A"));
        EXPECT_EQ(s.Width, 2800);
        EXPECT_EQ(s.Length, 2070);
        EXPECT_EQ(s.Grain, 1);
        EXPECT_FALSE(s.Used);
        EXPECT_FALSE(s.Rotated); // grain across, but not used
        EXPECT_TRUE(s.Offcut);
        EXPECT_EQ(s.Tag, 7);
        EXPECT_EQ(s.MarginL, 10);
        EXPECT_EQ(s.MarginG, 15);
        EXPECT_TRUE(s.Parts.empty());
        EXPECT_TRUE(s.Wastes.empty());
        EXPECT_TRUE(s.Cuts.empty());
        EXPECT_EQ(s.CutLength, 0.0);
    }
}

TEST_F(ReadResultsTest, EachPieceOfAQuantityHasItsOwnLayout) {
    AddSheet(Sheets, QStringLiteral("A"), 2800, 2070, 3);
    AddPart(Parts, QStringLiteral("Bok"), 600, 400, 2);
    // The engine reports piece 2 first and piece 0 second; results are placed by piece index, not
    // by this order. So the 1000.0 of the first entry is expected in Results[2], and piece 1 stays
    // unused. The last number of each placed piece is its user id.
    RunWith({{2, {{0, 0, 600, 400, 0, 1}}, {}, {}, 1000.0}, {0, {{0, 0, 600, 400, 0, 0}}, {}, {}, 2000.0}});

    ASSERT_EQ(Module->Results.size(), 3u);
    EXPECT_TRUE(Module->Results[0].Used);
    EXPECT_FALSE(Module->Results[1].Used);
    EXPECT_TRUE(Module->Results[2].Used);
    EXPECT_EQ(Module->Results[0].CutLength, 2000.0);
    EXPECT_EQ(Module->Results[2].CutLength, 1000.0);
    EXPECT_EQ(Module->Results[1].CutLength, 0.0);
}

// The part at engine (100, 20) with margins l 10 and g 15; the cut from engine
// (0, 50) to (2000, 50); the waste from (0, 0) to (400, 100).
TEST_F(ReadResultsTest, TurnedSheetsExchangeCoordinates) {
    // On the turned sheet the part gets x = 10 + 20 = 30 and y = 15 + 100 = 115; on the others x =
    // 10 + 100 = 110 and y = 15 + 20 = 35.
    const struct {
        int grain;
        bool rotated;
        int partX, partY;
        // Cuts follow another rule than parts: on a turned sheet their ends keep the engine's axes
        // and only the margins swap, so (0, 50) becomes (0 + 15, 50 + 10) = (15, 60) and (2000,
        // 50) becomes (2015, 60).
        int cutX1, cutY1, cutX2, cutY2;
        // The waste swaps its sizes on a turned sheet, 400 x 100 to 100 x 400, while its corner at
        // engine (0, 0) lands on the margins (10, 15) either way.
        int wasteWidth, wasteLength, wasteX, wasteY;
    } cases[] = {
        // Grain across: sent turned, so the engine's x runs along the sheet's y.
        {1, true, 30, 115, 15, 60, 2015, 60, 100, 400, 10, 15},
        {0, false, 110, 35, 10, 65, 2010, 65, 400, 100, 10, 15},
        {2, false, 110, 35, 10, 65, 2010, 65, 400, 100, 10, 15},
    };
    for (const auto& c : cases) {
        // The fixture's lists live through the whole test, so each case must empty them or the
        // sheets and parts of earlier cases would still be loaded.
        Sheets.Clear();
        Parts.Clear();
        AddSheet(Sheets, QStringLiteral("A"), 2800, 2070, 1, c.grain);
        Sheets.SetMarginsAll(10, 20, 15, 25);
        AddPart(Parts, QStringLiteral("Bok"), 600, 400, 1, 2);
        RunWith({{0, {{100, 20, 700, 420, 0, 0}}, {{0, 0, 400, 100}}, {{0, 50, 2000, 50, 4, 1}}, 0.0}});

        ASSERT_EQ(Module->Results.size(), 1u);
        const TReadoutSheet& s = Module->Results[0];
        EXPECT_EQ(s.Rotated, c.rotated) << c.grain;
        EXPECT_EQ(s.Width, 2800); // the sheet's own sizes, never exchanged
        EXPECT_EQ(s.Length, 2070);
        ASSERT_EQ(s.Parts.size(), 1u);
        EXPECT_EQ(s.Parts[0].X, c.partX) << c.grain;
        EXPECT_EQ(s.Parts[0].Y, c.partY) << c.grain;
        ASSERT_EQ(s.Cuts.size(), 1u);
        EXPECT_EQ(s.Cuts[0].X1, c.cutX1) << c.grain;
        EXPECT_EQ(s.Cuts[0].Y1, c.cutY1) << c.grain;
        EXPECT_EQ(s.Cuts[0].X2, c.cutX2) << c.grain;
        EXPECT_EQ(s.Cuts[0].Y2, c.cutY2) << c.grain;
        EXPECT_EQ(s.Cuts[0].Value1, 4);
        EXPECT_EQ(s.Cuts[0].Kind, 1);
        ASSERT_EQ(s.Wastes.size(), 1u);
        EXPECT_EQ(s.Wastes[0].Width, c.wasteWidth) << c.grain;
        EXPECT_EQ(s.Wastes[0].Length, c.wasteLength) << c.grain;
        EXPECT_EQ(s.Wastes[0].X, c.wasteX) << c.grain;
        EXPECT_EQ(s.Wastes[0].Y, c.wasteY) << c.grain;
        EXPECT_EQ(s.Wastes[0].Name, QStringLiteral("A"));
        EXPECT_EQ(s.Wastes[0].Grain, c.grain);
    }
}

// For parts it may turn, the engine's flag is checked against the rectangle:
// turned comparison first, then unturned, else the flag stands.
TEST_F(ReadResultsTest, RotationIsRecomputedOnlyForGrainZeroOnUnturnedSheets) {
    // The first row has net 500 x 300 and rectangle 300 x 500: the rectangle's width equals the
    // part's length and its height the part's width, so it is turned although the flag is 0. The
    // second matches unturned and overrides a flag of 1. In the over-size rows 510 equals neither
    // 500 nor 300, so the flag decides. A 400 x 400 part matches both ways, so the order of
    // comparison decides.
    const struct {
        const char* what;
        int partGrain;
        int sheetGrain;
        int netWidth, netLength;
        int oversize;
        int rectW, rectH;
        int engineFlag;
        bool rotated;
    } cases[] = {
        {"turned by its rectangle", 0, 0, 500, 300, 0, 300, 500, 0, true},
        {"unturned by its rectangle", 0, 0, 300, 500, 0, 300, 500, 1, false},
        {"over-size matches neither: flag", 0, 0, 500, 300, 5, 300, 510, 1, true},
        {"over-size matches neither: no flag", 0, 0, 500, 300, 5, 300, 510, 0, false},
        {"square part: turned comparison first", 0, 0, 400, 400, 0, 400, 400, 0, true},
        {"grain across: flag", 1, 0, 500, 300, 0, 300, 500, 0, false},
        {"grain along: flag", 2, 0, 500, 300, 0, 300, 500, 1, true},
        {"turned sheet: flag", 0, 1, 500, 300, 0, 300, 500, 0, false},
        {"turned sheet: flag set", 0, 1, 300, 500, 0, 300, 500, 1, true},
    };
    for (const auto& c : cases) {
        Sheets.Clear();
        Parts.Clear();
        AddSheet(Sheets, QStringLiteral("A"), 2800, 2070, 1, c.sheetGrain);
        const int at = AddPart(Parts, QStringLiteral("P"), c.netWidth, c.netLength, 1, c.partGrain);
        Parts.Parts[at].SetOversize(0, 0, c.oversize, c.oversize);
        RunWith({{0, {{0, 0, c.rectW, c.rectH, c.engineFlag, 0}}, {}, {}, 0.0}});
        ASSERT_EQ(Module->Results.size(), 1u) << c.what;
        ASSERT_EQ(Module->Results[0].Parts.size(), 1u) << c.what;
        const TReadoutPart& p = Module->Results[0].Parts[0];
        EXPECT_EQ(p.Rotated, c.rotated) << c.what;
        // GrainAcross follows the part's own grain and is independent of Rotated.
        EXPECT_EQ(p.GrainAcross, c.partGrain == 1) << c.what;
        EXPECT_EQ(p.Width, c.netWidth) << c.what; // the finished size
        EXPECT_EQ(p.Length, c.netLength) << c.what;
    }
}

TEST_F(ReadResultsTest, PartRecordsCarryEverythingLaterStepsNeed) {
    AddSheet(Sheets, QStringLiteral("A"), 2800, 2070, 1);
    const int at = Parts.AddPart(QStringLiteral("Bok"), 600, 400, 1, 2, true, false, true, false,
                                 QStringLiteral("MDF"), QStringLiteral("PCV|ABS|PCV|ABS"), 0, 0);
    formatka& part = Parts.Parts[at];
    part.SetOversize(1, 2, 3, 4);
    part.SourceIndex = 11;
    part.SourceId = 42;
    part.Customer2 = QStringLiteral("c2");
    part.Customer1 = QStringLiteral("c1");
    part.Designer = QStringLiteral("d");
    part.DesignerNote = QStringLiteral("dn");
    part.OrderNumber = QStringLiteral("nr");
    part.CabinetName = QStringLiteral("S1");
    part.CabinetInfo = QStringLiteral("600x500x720");
    // The rectangle includes the over-size: 600 + 1 + 2 = 603 by 400 + 3 + 4 = 407.
    RunWith({{0, {{0, 0, 603, 407, 0, 0}}, {}, {}, 0.0}});

    ASSERT_EQ(Module->Results[0].Parts.size(), 1u);
    const TReadoutPart& p = Module->Results[0].Parts[0];
    EXPECT_EQ(p.Name, QStringLiteral("Bok"));
    EXPECT_EQ(p.Material, QStringLiteral("MDF"));
    EXPECT_EQ(p.Grain, 2);
    EXPECT_EQ((std::vector<int>{p.OversizeL, p.OversizeP, p.OversizeG, p.OversizeD}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ((std::vector<bool>{p.EdgeL, p.EdgeP, p.EdgeG, p.EdgeD}),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(p.EdgeText, QStringLiteral("PCV|ABS|PCV|ABS"));
    EXPECT_EQ(p.Tag, 11);
    EXPECT_EQ(p.SourceId, 42);
    // Customer2 goes to FurtherText1 and Customer1 to FurtherText2, so the order here matters.
    EXPECT_EQ(
        (QStringList{p.FurtherText1, p.FurtherText2, p.FurtherText3, p.FurtherText4, p.FurtherText5,
                     p.PartText1, p.PartText2}),
        (QStringList{QStringLiteral("c2"), QStringLiteral("c1"), QStringLiteral("d"), QStringLiteral("dn"),
                     QStringLiteral("nr"), QStringLiteral("S1"), QStringLiteral("600x500x720")}));
}

TEST_F(ReadResultsTest, UnknownUserIdsAreSkipped) {
    AddSheet(Sheets, QStringLiteral("A"), 2800, 2070, 2);
    AddPart(Parts, QStringLiteral("Bok"), 600, 400, 1);
    InitModule(0);
    ASSERT_TRUE(Module->LoadData(&Sheets, &Parts, QString()));
    // The sheet used is piece 1. Its first placed piece carries user id 99, which belongs to no
    // loaded part, and is dropped; the second has user id 0 and is kept.
    Engine->Layout = {{1, {{0, 0, 600, 400, 0, 99}, {0, 404, 600, 804, 0, 0}}, {}, {}, 0.0}};
    // Piece 0 reports the unknown user id 77 and loses its record, while piece 1 keeps its own.
    // RunWith starts the run itself, so the steps are written out here to set this override before
    // Run.
    Engine->RepositoryUserId = [](int index) { return index == 0 ? 77 : index; };
    ASSERT_TRUE(Module->Run());
    ASSERT_EQ(Module->Results.size(), 1u); // piece 0 has no sheet record
    ASSERT_EQ(Module->Results[0].Parts.size(), 1u);
    EXPECT_EQ(Module->Results[0].Parts[0].Y, 404);
}
