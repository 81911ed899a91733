// The engine as the adapter drives it: pieces set through the interface,
// one start call, events raised inside it, layouts read back item by item.

#include "Optimization2DX.h"
#include "EngineTestSupport.h"

#include <string>

namespace {

// Both handlers capture this, so a recorder must stay where it is after attach and live through
// every run it listens to.
struct Recorder {
    std::vector<std::string> events;
    // Replaces whatever handlers the engine had, and has to come before the start call, since the
    // events are raised inside that call.
    void attach(TOptimization2DX& engine) {
        engine.OnProgress = [this](TOptimization2DX*) { events.push_back("progress"); };
        engine.OnFinish = [this](TOptimization2DX*) { events.push_back("finish"); };
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

// Two sheets 1000 x 600 (user ids 70, 71), parts as the adapter sends them.
void load(TOptimization2DX& engine, const std::vector<std::array<int, 3>>& parts) {
    // The counts come before the pieces because the engine checks each piece index against them
    // and refuses one that is too high.
    engine.set_NumberOfRepositoryPieces(2);
    engine.set_NumberOfPieces(static_cast<int>(parts.size()));
    engine.set_Kerf(4);
    engine.SetRepositoryPiece(0, 1000, 600, 0, 0, 0, 0, 70, 0, 0);
    engine.SetRepositoryPiece(1, 1000, 600, 0, 0, 0, 0, 71, 0, 0);
    // The third number of a part is 1 if it may be turned and 0 if not. User ids are 500 plus the
    // index, so a test can work out the id from the piece number: piece 2 has id 502.
    for (std::size_t i = 0; i < parts.size(); ++i)
        engine.SetPiece(static_cast<int>(i), parts[i][0], parts[i][1], parts[i][2], 500 + static_cast<int>(i),
                        0);
    engine.set_RunParameter(5);
}

} // namespace

TEST(Optimization2DX, RunRaisesProgressAndFinishOnceInsideTheCall) {
    TOptimization2DX engine;
    Recorder recorder;
    recorder.attach(engine);
    load(engine, {{400, 300, 1}, {400, 300, 1}, {580, 250, 0}});
    engine.set_StripParameterA(3);
    engine.set_StripDirection(0);
    engine.set_StripParameterB(1);
    EXPECT_EQ(engine.OptimizeStrips(), EngineOk);
    // How many progress events come depends on the run, so only a minimum is asked for, while
    // finish must come exactly once and as the last event.
    EXPECT_GE(recorder.count("progress"), 2);
    EXPECT_EQ(recorder.count("finish"), 1);
    EXPECT_EQ(recorder.events.back(), "finish");
}

TEST(Optimization2DX, ResultsReadBackThroughTheInterface) {
    TOptimization2DX engine;
    load(engine, {{400, 300, 1}, {400, 300, 1}, {580, 250, 0}});
    engine.set_StripDirection(0);
    ASSERT_EQ(engine.OptimizeStrips(), EngineOk);
    // Starting at -1 shows whether the getter wrote its result at all.
    int used = -1;
    ASSERT_EQ(engine.get_TotalNumberOfUtilizedRepositoryPieces(used), EngineOk);
    // One sheet is enough: two parts of 400 side by side take 400 + 4 + 400 = 804 of 1000, and the
    // 580 x 250 part above them ends at 300 + 4 + 250 = 554 of 600.
    ASSERT_EQ(used, 1);
    int stockIndex = -1, further = 0;
    engine.GetUtilizedRepositoryPiece(0, stockIndex, further);
    EXPECT_EQ(stockIndex, 0);
    int d1, d2, r1, r2, r3, r4, userId, r5, r6;
    // The layout gives only the index of its stock piece; size and user id are read from the
    // repository with that index.
    engine.GetRepositoryPiece(stockIndex, d1, d2, r1, r2, r3, r4, userId, r5, r6);
    EXPECT_EQ(userId, 70);
    EXPECT_EQ(d1, 1000);
    EXPECT_EQ(d2, 600);

    int count = 0, a = 0, b = 0;
    engine.GetNumberOfPlacedPieces(0, count, a, b);
    ASSERT_EQ(count, 3);
    std::vector<int> ids;
    // No order of the placed pieces is assumed: each is matched to its input through piece, and
    // the ids are sorted before they are compared.
    for (int k = 0; k < count; ++k) {
        int x1, y1, x2, y2, rotated, piece, stock, f, id;
        engine.GetPlacedPiece(0, k, x1, y1, x2, y2, rotated, piece, stock, f, id);
        ids.push_back(id);
        const bool wide = piece == 2;
        const int w = wide ? 580 : 400, h = wide ? 250 : 300;
        // The corners enclose the part alone, without kerf, and a turned part has its width and
        // height swapped.
        EXPECT_EQ(x2 - x1, rotated ? h : w);
        EXPECT_EQ(y2 - y1, rotated ? w : h);
        EXPECT_EQ(id, 500 + piece);
        if (piece == 2) {
            EXPECT_EQ(rotated, 0) << "fixed grain";
        }
    }
    // Comparing the whole sorted list finds a part placed twice as well as one left out.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{500, 501, 502}));

    engine.GetNumberOfCuts(0, count, a, b);
    ASSERT_GT(count, 0);
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        int x1, y1, x2, y2, value1, kind, f1, f2;
        engine.GetCut(0, k, x1, y1, x2, y2, value1, kind, f1, f2);
        // Every cut reports the kerf that load set.
        EXPECT_EQ(value1, 4);
        EXPECT_GE(kind, 1);
        EXPECT_TRUE(x1 == x2 || y1 == y2);
        // A cut runs along one axis, so one of the two differences is 0 and their sum is its
        // length.
        sum += (x2 - x1) + (y2 - y1);
    }
    double cutLength = 0.0, partArea = 0.0, wasteArea = 0.0;
    engine.GetRepositoryPieceStatistics(0, cutLength, partArea, wasteArea);
    EXPECT_DOUBLE_EQ(cutLength, sum);
    // 2 * 120000 + 145000 = 385000, the parts alone without kerf.
    EXPECT_DOUBLE_EQ(partArea, 2 * 400 * 300 + 580 * 250);
    // Sheet 1 stays unused. The variables still hold the figures of sheet 0, so the 0 must really
    // have been written.
    engine.GetRepositoryPieceStatistics(1, cutLength, partArea, wasteArea);
    EXPECT_DOUBLE_EQ(cutLength, 0.0);

    engine.GetNumberOfWastePieces(0, count, a, b);
    EXPECT_GT(count, 0);
    EXPECT_TRUE(engine::checkSolution(engine.LastInstance(), engine.LastSolution()).empty());
}

TEST(Optimization2DX, EveryModeGivesAValidLayout) {
    for (int mode = 0; mode < 3; ++mode) {
        TOptimization2DX engine;
        load(engine, {{700, 200, 1}, {300, 500, 0}, {450, 450, 1}, {120, 560, 0}, {900, 100, 1}});
        Recorder recorder;
        recorder.attach(engine);
        // Modes 0 and 1 run the strips in direction 1 and 0, and mode 2 runs the mixed layout. A
        // new engine each time keeps one mode from leaning on the results of another.
        if (mode < 2) {
            engine.set_StripDirection(mode == 0 ? 1 : 0);
            engine.OptimizeStrips();
        } else {
            engine.OptimizeMixed();
        }
        EXPECT_EQ(recorder.count("finish"), 1);
        EXPECT_TRUE(engine.LastError().empty()) << engine.LastError();
        EXPECT_TRUE(engine::checkSolution(engine.LastInstance(), engine.LastSolution()).empty()) << mode;
        EXPECT_TRUE(engine.LastSolution().unplaced.empty());
    }
}

TEST(Optimization2DX, BadInputIsNamedAndStillFinishesOnce) {
    TOptimization2DX engine;
    Recorder recorder;
    recorder.attach(engine);
    load(engine, {{400, 300, 1}, {0, 300, 1}});
    EXPECT_EQ(engine.OptimizeStrips(), EngineInvalidArgument);
    // Part 1 has the user id 500 + 1 = 501. Only this piece of the message is looked for, so the
    // text around it may change.
    EXPECT_NE(engine.LastError().find("part 1 (user id 501): width 0"), std::string::npos)
        << engine.LastError();
    EXPECT_EQ(recorder.count("finish"), 1);
    // After a refused run the number of used sheets reads as 0, not as an error or an old value.
    int used = -1;
    engine.get_TotalNumberOfUtilizedRepositoryPieces(used);
    EXPECT_EQ(used, 0);
}

TEST(Optimization2DX, IndicesOutOfRangeAreRefused) {
    TOptimization2DX engine;
    engine.set_NumberOfPieces(1);
    engine.set_NumberOfRepositoryPieces(1);
    // With a count of 1 only index 0 is valid, so an index equal to the count is already refused.
    EXPECT_EQ(engine.SetPiece(1, 10, 10, 0, 0, 0), EngineInvalidArgument);
    EXPECT_EQ(engine.SetRepositoryPiece(-1, 10, 10, 0, 0, 0, 0, 0, 0, 0), EngineInvalidArgument);
    int x1, y1, x2, y2, v, k, f1, f2;
    // Before any run there is no layout, so even layout 0 is out of range.
    EXPECT_EQ(engine.GetCut(0, 0, x1, y1, x2, y2, v, k, f1, f2), EngineInvalidArgument);
    int n = -1;
    engine.get_NumberOfRepositoryPieces(n);
    // The refused call above has not changed the count.
    EXPECT_EQ(n, 1);
}

TEST(Optimization2DX, ErrorsNameTheOffendingValue) {
    struct Row {
        std::function<void(engine::InstanceBuilder&)> add;
        const char* expected;
    };
    // Each row makes one bad call, and the error must come from that call itself, as build is
    // never reached.
    const std::vector<Row> rows = {
        {[](engine::InstanceBuilder& b) { b.setKerf(-1); }, "kerf -1"},
        {[](engine::InstanceBuilder& b) { b.addPart(10, -5, false, 8); }, "part 0 (user id 8): height -5"},
        {[](engine::InstanceBuilder& b) { b.addStock(0, 10, 3); }, "stock piece 0 (user id 3): width 0"},
        {[](engine::InstanceBuilder& b) { b.addStock(10, 20'000'000, 3); }, "height 20000000 exceeds"},
        {[](engine::InstanceBuilder& b) { b.setLayout(engine::LayoutKind::StripsHorizontal, 4); },
         "stages 4"},
    };
    for (const Row& row : rows) {
        // A new builder for each row, so that numbering starts at 0 and the messages can name part
        // 0 and stock piece 0.
        engine::InstanceBuilder builder;
        try {
            row.add(builder);
            // Reached only if nothing was thrown. The failure is noted and the remaining rows
            // still run.
            ADD_FAILURE() << "accepted: " << row.expected;
        } catch (const engine::InvalidInstance& e) {
            EXPECT_NE(std::string(e.what()).find(row.expected), std::string::npos) << e.what();
        }
    }
}
