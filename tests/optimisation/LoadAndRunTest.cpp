// Sending a group to the engine and starting it, checked against the calls
// that the recording engine saw.

#include "AdapterFixture.h"
#include "LanguageFileTexts.h"

#include "Messages.h"

#include <QTimer>

#include <stdexcept>

namespace {

using Piece = TRecordingEngine::TPiece;

QString Sizes(const std::vector<Piece>& pieces) {
    QStringList out;
    for (const Piece& p : pieces)
        out << QStringLiteral("%1:%2x%3 r%4 u%5")
                   .arg(p.Index)
                   .arg(p.Dimension1)
                   .arg(p.Dimension2)
                   .arg(p.RotationAllowed)
                   .arg(p.UserId);
    return out.join(QStringLiteral(", "));
}

} // namespace

class LoadDataTest : public AdapterTest {};

// Every unit of a quantity is one engine piece with the next id, mapped to a
// copy of its record; inactive and other-material records send nothing and do
// not move the bar, a record with quantity 0 sends nothing but moves it.
TEST_F(LoadDataTest, PiecesPerUnitOfQuantityWithConsecutiveIds) {
    ListaArkuszy sheets;
    AddSheet(sheets, QStringLiteral("A"), 2800, 2070, 3);
    AddSheet(sheets, QStringLiteral("Zero"), 2800, 2070, 0);
    AddSheet(sheets, QStringLiteral("Off"), 2800, 2070, 2, 0, QStringLiteral("MDF"), false);
    AddSheet(sheets, QStringLiteral("Other"), 2800, 2070, 1, 0, QStringLiteral("Sklejka"));
    AddSheet(sheets, QStringLiteral("E"), 1000, 500, 1);
    ListaFormatek parts;
    AddPart(parts, QStringLiteral("Bok"), 600, 400, 2);
    AddPart(parts, QStringLiteral("Off"), 100, 100, 5, 0, QStringLiteral("MDF"), false);
    AddPart(parts, QStringLiteral("Other"), 100, 100, 5, 0, QStringLiteral("Sklejka"));
    AddPart(parts, QStringLiteral("Zero"), 100, 100, 0);
    AddPart(parts, QStringLiteral("Półka"), 300, 200, 1);

    InitModule(0);
    ASSERT_TRUE(Module->LoadData(&sheets, &parts, QStringLiteral("MDF")));

    EXPECT_EQ(Sizes(Engine->RepositoryPieces),
              QStringLiteral("0:2800x2070 r0 u0, 1:2800x2070 r0 u1, 2:2800x2070 r0 u2, 3:1000x500 r0 u3"));
    EXPECT_EQ(Sizes(Engine->Pieces), QStringLiteral("0:600x400 r1 u0, 1:600x400 r1 u1, 2:300x200 r1 u2"));
    EXPECT_EQ(Engine->NumberOfRepositoryPieces, 4);
    EXPECT_EQ(Engine->NumberOfPieces, 3);

    ASSERT_EQ(Module->SheetIds.size(), 4u);
    EXPECT_EQ(Module->SheetIds.at(2).Name, QStringLiteral("A"));
    EXPECT_EQ(Module->SheetIds.at(3).Name, QStringLiteral("E"));
    ASSERT_EQ(Module->PartIds.size(), 3u);
    EXPECT_EQ(Module->PartIds.at(1).Name, QStringLiteral("Bok"));
    EXPECT_EQ(Module->PartIds.at(2).Name, QStringLiteral("Półka"));

    // The bar counts records, each stepping after its pieces are set: A and
    // Zero step, Off and Other do not; E's piece is set after two steps.
    EXPECT_EQ(Engine->RepositoryPieces[0].ProgressAtCall, 0);
    EXPECT_EQ(Engine->RepositoryPieces[3].ProgressAtCall, 2);
    // All five sheet records seen, three of them stepped; then the parts:
    // Bok, Zero step, Off and Other do not.
    EXPECT_EQ(Engine->Pieces[0].ProgressAtCall, 3);
    EXPECT_EQ(Engine->Pieces[2].ProgressAtCall, 5);
    EXPECT_EQ(Bar->maximum(), 10);
    EXPECT_EQ(Bar->value(), 10); // set to its maximum at the end
}

TEST_F(LoadDataTest, OrderOfWritesAndTheCountsOfTheKey) {
    ListaArkuszy sheets;
    sheets.Kerf = 4.5f;
    AddSheet(sheets, QStringLiteral("A"), 2800, 2070, 2);
    ListaFormatek parts;
    AddPart(parts, QStringLiteral("Bok"), 600, 400, 3);
    InitModule(0);
    ASSERT_TRUE(Module->LoadData(&sheets, &parts, QString()));
    EXPECT_EQ(Engine->Calls.mid(0, 3),
              (QStringList{QStringLiteral("NumberOfRepositoryPieces=2"), QStringLiteral("NumberOfPieces=3"),
                           QStringLiteral("Kerf=5")}));
}

// The engine cuts in whole millimetres: a kerf with a fraction goes in as
// the next millimetre, never thinner than the saw.
TEST_F(LoadDataTest, AKerfWithAFractionIsCutAsTheNextMillimetre) {
    const struct {
        float kerf;
        int sent;
    } cases[] = {{4.5f, 5}, {3.9f, 4}, {3.1f, 4}, {0.9f, 1}, {1.0f, 1}, {4.0000001f, 4}, {0.0f, 0}};
    for (const auto& c : cases) {
        ListaArkuszy sheets;
        sheets.Kerf = c.kerf;
        ListaFormatek parts;
        InitModule(0);
        ASSERT_TRUE(Module->LoadData(&sheets, &parts, QString()));
        EXPECT_EQ(Engine->Kerf, c.sent) << "kerf " << c.kerf;
    }
}

// Grain across: sheets go in turned (usable sizes), parts turned and fixed;
// grain along: unturned and fixed; no grain: unturned and free to rotate.
TEST_F(LoadDataTest, GrainDecidesTurningAndRotation) {
    ListaArkuszy sheets;
    AddSheet(sheets, QStringLiteral("S0"), 2800, 2070, 1, 0);
    AddSheet(sheets, QStringLiteral("S1"), 2800, 2070, 1, 1);
    AddSheet(sheets, QStringLiteral("S2"), 2800, 2070, 1, 2);
    sheets.SetMarginsAll(10, 20, 30, 40);
    sheets.EdgeBandThickness = 2;
    sheets.InitialMilling = 1;
    ListaFormatek parts;
    AddPart(parts, QStringLiteral("G0"), 600, 400, 1, 0);
    AddPart(parts, QStringLiteral("G1"), 600, 400, 1, 1);
    AddPart(parts, QStringLiteral("G2"), 600, 400, 1, 2);
    // The cutting size goes to the engine, not the finished size.
    const int over = AddPart(parts, QStringLiteral("Over"), 600, 400, 1, 1);
    parts.Parts[over].SetOversize(5, 5, 0, 10);

    InitModule(0);
    ASSERT_TRUE(Module->LoadData(&sheets, &parts, QString()));
    EXPECT_EQ(Sizes(Engine->RepositoryPieces),
              QStringLiteral("0:2770x2000 r0 u0, 1:2000x2770 r0 u1, 2:2770x2000 r0 u2"));
    EXPECT_EQ(Sizes(Engine->Pieces),
              QStringLiteral("0:600x400 r1 u0, 1:400x600 r0 u1, 2:600x400 r0 u2, 3:410x610 r0 u3"));
    EXPECT_EQ(Module->EdgeBandThickness, 2);
    EXPECT_EQ(Module->InitialMilling, 1);
}

TEST_F(LoadDataTest, MaterialKeysIgnoreCaseAndSurroundingBlanks) {
    const struct {
        QString key;
        int sheetPieces;
        int partPieces;
    } cases[] = {
        {QStringLiteral(" MDF"), 1, 2},      // matches "mdf " and "Mdf"
        {QStringLiteral("sklejka\t"), 1, 0}, // a control character is trimmed too
        {QString(), 3, 3},                   // no filter
        {QStringLiteral("  "), 3, 3},        // blank after trimming: no filter
    };
    for (const auto& c : cases) {
        ListaArkuszy sheets;
        AddSheet(sheets, QStringLiteral("A"), 2800, 2070, 1, 0, QStringLiteral("mdf "));
        AddSheet(sheets, QStringLiteral("B"), 2800, 2070, 1, 0, QStringLiteral("Sklejka"));
        AddSheet(sheets, QStringLiteral("C"), 2800, 2070, 1, 0, QStringLiteral("Dąb"));
        ListaFormatek parts;
        AddPart(parts, QStringLiteral("P"), 600, 400, 2, 0, QStringLiteral("Mdf"));
        AddPart(parts, QStringLiteral("Q"), 600, 400, 1, 0, QStringLiteral("Dąb"));
        InitModule(0);
        ASSERT_TRUE(Module->LoadData(&sheets, &parts, c.key));
        EXPECT_EQ(int(Engine->RepositoryPieces.size()), c.sheetPieces) << c.key.toStdString();
        EXPECT_EQ(int(Engine->Pieces.size()), c.partPieces) << c.key.toStdString();
        // The lists the engine is told to expect are exactly as long as the
        // pieces set, for a blank key too.
        EXPECT_EQ(Engine->NumberOfRepositoryPieces, c.sheetPieces) << c.key.toStdString();
        EXPECT_EQ(Engine->NumberOfPieces, c.partPieces) << c.key.toStdString();
    }
}

TEST_F(LoadDataTest, AMissingListSendsNothing) {
    ListaArkuszy sheets;
    ListaFormatek parts;
    InitModule(0);
    EXPECT_FALSE(Module->LoadData(nullptr, &parts, QString()));
    EXPECT_FALSE(Module->LoadData(&sheets, nullptr, QString()));
    EXPECT_TRUE(Engine->Calls.isEmpty());
}

class RunTest : public AdapterTest {
protected:
    void LoadOneSheetOnePart() {
        AddSheet(Sheets, QStringLiteral("A"), 2800, 2070, 1);
        AddPart(Parts, QStringLiteral("Bok"), 600, 400, 1);
        ASSERT_TRUE(Module->LoadData(&Sheets, &Parts, QString()));
        Engine->Layout = {{0, {{0, 0, 600, 400, 0, 0}}, {}, {}, 600.0}};
        Engine->Calls.clear();
    }
    ListaArkuszy Sheets;
    ListaFormatek Parts;
};

TEST_F(RunTest, EngineModeChoosesTheStart) {
    const struct {
        uint8_t mode;
        QStringList calls;
    } cases[] = {
        {0,
         {QStringLiteral("RunParameter=120"), QStringLiteral("StripParameterA=3"),
          QStringLiteral("StripDirection=1"), QStringLiteral("StripParameterB=1"),
          QStringLiteral("OptimizeStrips")}},
        {1,
         {QStringLiteral("RunParameter=120"), QStringLiteral("StripParameterA=3"),
          QStringLiteral("StripDirection=0"), QStringLiteral("StripParameterB=1"),
          QStringLiteral("OptimizeStrips")}},
        {2, {QStringLiteral("RunParameter=120"), QStringLiteral("OptimizeMixed")}},
        {3, {QStringLiteral("RunParameter=120"), QStringLiteral("OptimizeMixed")}},
    };
    for (const auto& c : cases) {
        Sheets.Clear();
        Parts.Clear();
        InitModule(c.mode);
        LoadOneSheetOnePart();
        ASSERT_TRUE(Module->Run());
        QStringList writesAndStarts;
        for (const QString& call : Engine->Calls)
            if (!call.startsWith(u'?')) writesAndStarts << call;
        EXPECT_EQ(writesAndStarts, c.calls) << int(c.mode);
        EXPECT_EQ(Engine->Calls.first(), QStringLiteral("?NumberOfRepositoryPieces"));
        EXPECT_EQ(Module->Results.size(), 1u);
        EXPECT_EQ(Module->State, TModuleOpt2DX::TState::Idle);
    }
}

TEST_F(RunTest, NoStockSheetPiecesStartsNothing) {
    InitModule(0);
    AddPart(Parts, QStringLiteral("Bok"), 600, 400, 1);
    ASSERT_TRUE(Module->LoadData(&Sheets, &Parts, QString()));
    Engine->Calls.clear();
    EXPECT_FALSE(Module->Run());
    EXPECT_EQ(Engine->Calls, QStringList{QStringLiteral("?NumberOfRepositoryPieces")});
    EXPECT_TRUE(Module->Results.empty());
}

// Results grow over the keys of a group; the id maps hold only the last key.
TEST_F(RunTest, ResultsOfTwoKeysAccumulateUntilTheNextInit) {
    AddSheet(Sheets, QStringLiteral("M"), 2800, 2070, 2, 0, QStringLiteral("MDF"));
    AddSheet(Sheets, QStringLiteral("S"), 2500, 1250, 1, 0, QStringLiteral("Sklejka"));
    AddPart(Parts, QStringLiteral("PM"), 600, 400, 1, 0, QStringLiteral("MDF"));
    AddPart(Parts, QStringLiteral("PS"), 300, 200, 1, 0, QStringLiteral("Sklejka"));
    InitModule(0);
    Engine->Layout = {{0, {{0, 0, 600, 400, 0, 0}}, {}, {}, 0.0}};
    ASSERT_TRUE(Module->LoadData(&Sheets, &Parts, QStringLiteral("MDF")));
    ASSERT_TRUE(Module->Run());
    ASSERT_TRUE(Module->LoadData(&Sheets, &Parts, QStringLiteral("Sklejka")));
    ASSERT_TRUE(Module->Run());

    ASSERT_EQ(Module->Results.size(), 3u);
    EXPECT_EQ(Module->Results[0].Name, QStringLiteral("M"));
    EXPECT_EQ(Module->Results[1].Name, QStringLiteral("M"));
    EXPECT_EQ(Module->Results[2].Name, QStringLiteral("S"));
    ASSERT_EQ(Module->Results[0].Parts.size(), 1u);
    EXPECT_EQ(Module->Results[0].Parts[0].Name, QStringLiteral("PM"));
    ASSERT_EQ(Module->Results[2].Parts.size(), 1u);
    EXPECT_EQ(Module->Results[2].Parts[0].Name, QStringLiteral("PS"));
    ASSERT_EQ(Module->SheetIds.size(), 1u);
    EXPECT_EQ(Module->SheetIds.at(0).Name, QStringLiteral("S"));
    ASSERT_EQ(Module->PartIds.size(), 1u);
    EXPECT_EQ(Module->PartIds.at(0).Name, QStringLiteral("PS"));

    uint8_t mode = 0;
    Module->Init(mode, nullptr);
    EXPECT_TRUE(Module->Results.empty());
    EXPECT_EQ(Module->EdgeBandThickness, 0);
}

// A run that fails inside the engine reaches the caller; it never passes for
// a run that laid nothing out, and earlier keys' results stay.
TEST_F(RunTest, AFailedRunIsReportedNotSwallowed) {
    for (const uint8_t mode : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        Sheets.Clear();
        Parts.Clear();
        InitModule(mode);
        LoadOneSheetOnePart();
        ASSERT_TRUE(Module->Run()); // a first key that worked
        ASSERT_EQ(Module->Results.size(), 1u);

        Engine->DuringRun = [] { throw std::runtime_error("engine failed"); };
        EXPECT_THROW(Module->Run(), std::runtime_error) << int(mode);
        EXPECT_EQ(Module->Results.size(), 1u);
        EXPECT_EQ(Module->State, TModuleOpt2DX::TState::Idle);

        // The start returns but the engine never finished.
        Engine->DuringRun = nullptr;
        Engine->RaiseFinish = false;
        EXPECT_THROW(Module->Run(), EOptimizationEngineError) << int(mode);
        EXPECT_EQ(Module->Results.size(), 1u);
        Engine->RaiseFinish = true;
    }
}

TEST_F(RunTest, AnExceptionFromTheFinishHandlerLeavesTheResultsAsTheyWere) {
    const LanguageFileTexts polish(programFolder(), 0);
    InitModule(0);
    LoadOneSheetOnePart();
    Engine->UtilizedReadError = 0x80004005;
    Messages::setResponder([](const Messages::Request&) { return Messages::mrYes; });
    try {
        Module->Run();
        FAIL() << "no exception";
    } catch (const EOptimizationEngineError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Niepowodzenie"));
        EXPECT_EQ(e.ErrorCode, int(0x80004005));
    }
    EXPECT_TRUE(Module->Results.empty());
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Question);
    EXPECT_EQ(
        Messages::shown()[0].text,
        QStringLiteral("Odczyt TotalNumberOfUtilizedRepositoryPieces z silnika optymalizacji nie powiódł "
                       "się:\nNiepowodzenie\n\nPrzerwać optymalizację?"));
}

TEST_F(RunTest, AFailedReadAnsweredNoReadsAsZero) {
    // The question's caption is the user's warning text.
    const LanguageFileTexts english(programFolder(), 1);
    InitModule(0);
    LoadOneSheetOnePart();
    Engine->RepositoryReadError = 0x8000FFFF;
    Messages::setResponder([](const Messages::Request&) { return Messages::mrNo; });
    EXPECT_FALSE(Module->Run());
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("WARNING"));
    // In the user's language; no text for the code: the code in hexadecimal
    // and in decimal.
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("Reading NumberOfRepositoryPieces from the optimisation engine failed:\n"
                             "0x8000ffff (%1)\n\nStop the optimisation?")
                  .arg(int(0x8000FFFF)));
}

TEST_F(RunTest, WithoutAProgressBarTheCycleWorksAndTheLoopStillRuns) {
    InitModule(2, false);
    LoadOneSheetOnePart();
    bool queuedRan = false;
    bool ranDuringEngine = false;
    QTimer::singleShot(0, [&] { queuedRan = true; });
    Engine->DuringRun = [&] { ranDuringEngine = queuedRan; };
    ASSERT_TRUE(Module->Run());
    EXPECT_TRUE(ranDuringEngine); // the progress handler let the message loop run
    ASSERT_EQ(Module->Results.size(), 1u);
    ListaArkuszy results;
    EXPECT_TRUE(Module->BuildCutPlans(&results));
    EXPECT_EQ(results.Count(), 1);
}

TEST_F(RunTest, TheProgressBarCyclesWithTheEngineEvents) {
    InitModule(0);
    LoadOneSheetOnePart();
    std::vector<int> seen;
    Engine->ProgressEvents = 0;
    Engine->DuringRun = [&] {
        Bar->setValue(99);
        for (int i = 0; i < 3; ++i) {
            Engine->OnProgress();
            seen.push_back(Bar->value());
        }
    };
    ASSERT_TRUE(Module->Run());
    EXPECT_EQ(seen, (std::vector<int>{100, 0, 1}));
}
