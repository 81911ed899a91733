/*
 * Sends stock sheets and parts to the optimisation engine piece by piece and turns its layouts
 * back into sheets with placed parts, offcuts, cut plans and position codes. LoadData gives each
 * piece a running id and remembers the record behind it; Run then blocks in the engine, whose
 * finish event makes ReadResults look those ids up and append to Results. The id maps hold just
 * the latest load, so a run has to come before the next LoadData. BuildCutPlans later works from
 * Results without asking the engine, using the edge band thickness and initial milling of the last
 * load. Sheets and parts with Grain 1 travel with their dimensions exchanged, which the readout
 * and BuildCutPlans undo.
 */
#include "Optimization2dx_module.h"

#include "Class_tlumaczenie.h"
#include "Codepage.h"
#include "Logging.h"
#include "Messages.h"
#include "SoftAssert.h"
#include "Tcutmanager.h"
#include "Utilfunctions.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>
#include <cstdio>
#include <string>

TModuleOpt2DX* ModuleOpt2DX = nullptr;

namespace {

// Handlers of pending events run inside this call, in the middle of a load, a run or a readout, so
// code after it must not assume that the progress bar still exists.
void LetMessageLoopRun() {
    QCoreApplication::processEvents();
}

// An empty material key takes every material.
bool MatchesKey(const QString& trimmedKey, const QString& material) {
    // The key must already have gone through MaterialKey, which LoadData does once; here just the
    // record's material is converted.
    return trimmedKey.isEmpty() || MaterialKey(material) == trimmedKey;
}

// The edge kinds of sides l, g, p, d as the edge text joins them with "|";
// a text with fewer separators repeats its fields as a standard string's
// substr does with positions past the end.
struct TEdgeKinds {
    std::string L, P, G, D;
};

// With "a|b" p1 is 1, p2 finds nothing and p3 starts over at 1, so L is "a", G is "b", P is "a"
// again and D is "b". A text without a separator goes whole into all four fields, and an empty one
// leaves them empty.
TEdgeKinds SplitEdgeKinds(const std::string& text) {
    const auto npos = std::string::npos;
    auto find = [&](std::string::size_type from) {
        return from >= text.size() ? npos : text.find('|', from);
    };
    const auto p1 = find(0);
    const auto p2 = p1 == npos ? find(0) : find(p1 + 1);
    const auto p3 = p2 == npos ? find(0) : find(p2 + 1);
    // The no-position value n is such that n + 1 is 0, so a missing separator
    // makes the next field start at position 0 again.
    auto field = [&](std::string::size_type from, std::string::size_type to) {
        if (from > text.size()) from = text.size();
        if (to == npos || to > text.size()) to = text.size();
        return to > from ? text.substr(from, to - from) : std::string();
    };
    TEdgeKinds kinds;
    // The text runs l, g, p, d while the struct lists L, P, G, D, so the second field belongs to G
    // and the third to P.
    kinds.L = field(0, p1);
    kinds.G = field(p1 + 1, p2);
    kinds.P = field(p2 + 1, p3);
    kinds.D = field(p3 + 1, npos);
    return kinds;
}

} // namespace

TModuleOpt2DX::TModuleOpt2DX(QObject* parent) : TModuleOpt2DX(CreateOptimizationEngine(), parent) {}

TModuleOpt2DX::TModuleOpt2DX(std::unique_ptr<IOptimizationEngine> engine, QObject* parent)
    : QObject(parent), Optimization2DXYall(std::move(engine)) {
    setObjectName(QStringLiteral("ModuleOpt2DX"));
    ConnectEngine();
}

// The engine's handlers capture this object. They are taken off while the engine is still alive,
// as the member that owns it is destroyed after this body.
TModuleOpt2DX::~TModuleOpt2DX() {
    SheetIds.clear();
    PartIds.clear();
    Results.clear();
    if (Optimization2DXYall) {
        Optimization2DXYall->OnProgress = nullptr;
        Optimization2DXYall->OnFinish = nullptr;
    }
}

void TModuleOpt2DX::ConnectEngine() {
    TN_ASSERT(Optimization2DXYall, return );
    Optimization2DXYall->OnProgress = [this] { Optimization2DXYallProgress(this); };
    Optimization2DXYall->OnFinish = [this] { Optimization2DXYallFinish(this); };
}

// The id maps and the engine's piece lists are left as they are, since LoadData replaces them.
// Both allowances stay 0 until LoadData takes them from a sheet list.
bool TModuleOpt2DX::Init(uint8_t& mode, QProgressBar* progressBar) {
    EngineMode = mode;
    ProgressBar = progressBar;
    Results.clear();
    EdgeBandThickness = 0;
    InitialMilling = 0;
    State = TState::Idle;
    return true;
}

// Works in two passes over the same records: the first counts the pieces, the second sends them.
// Both must use the same filter on Active and material, or the announced counts and the indices
// sent would drift apart.
bool TModuleOpt2DX::LoadData(ListaArkuszy* sheets, ListaFormatek* parts, const QString& key) {
    if (!sheets || !parts) return false;
    IOptimizationEngine& engine = *Optimization2DXYall;
    const QString trimmedKey = MaterialKey(key);

    const int sheetRecords = static_cast<int>(sheets->Sheets.size());
    const int partRecords = static_cast<int>(parts->Parts.size());

    // The counts are those of the pieces sent below, so that the engine's
    // lists are exactly as long as the indices that are set.
    int sheetPieces = 0;
    // A negative quantity counts as 0 here, matching the sending loop below, which does not run
    // for it.
    for (const arkusz& sheet : sheets->Sheets)
        if (sheet.Active && MatchesKey(trimmedKey, sheet.Material))
            sheetPieces += std::max(sheet.Quantity, 0);
    int partPieces = 0;
    for (const formatka& part : parts->Parts)
        if (part.Active && MatchesKey(trimmedKey, part.Material)) partPieces += std::max(part.Quantity, 0);
    engine.SetNumberOfRepositoryPieces(sheetPieces);
    engine.SetNumberOfPieces(partPieces);

    engine.SetKerf(KerfForCutting(sheets->Kerf));
    // Kept for BuildCutPlans, which applies one pair of values to the parts of the whole group, so
    // with several keys the last load decides.
    EdgeBandThickness = sheets->EdgeBandThickness;
    InitialMilling = sheets->InitialMilling;

    if (ProgressBar) {
        ProgressBar->setMinimum(0);
        ProgressBar->setMaximum(sheetRecords + partRecords);
        ProgressBar->setValue(0);
    }

    // Ids start at 0 and rise by one per piece, serving as both the engine's index and its user
    // id. Two records with quantities 2 and 3 take ids 0 to 1 and 2 to 4, each id mapped to a copy
    // of its record.
    SheetIds.clear();
    int id = 0;
    for (int i = 0; i < sheetRecords; ++i) {
        const arkusz& sheet = sheets->Sheets[i];
        if (!sheet.Active || !MatchesKey(trimmedKey, sheet.Material)) continue;
        // The engine never sees the margins; a sheet with grain across goes in turned.
        const bool turned = sheet.Grain == 1;
        // The net size goes out, without margins; the readout adds them back to each position. A
        // net 2000 by 1000 sheet with grain across is sent as 1000 by 2000.
        const int dimension1 = turned ? sheet.NetLength : sheet.NetWidth;
        const int dimension2 = turned ? sheet.NetWidth : sheet.NetLength;
        for (int unit = 0; unit < sheet.Quantity; ++unit, ++id) {
            engine.SetRepositoryPiece(id, dimension1, dimension2, 0, 0, 0, 0, id, 0, 0);
            SheetIds.insert_or_assign(id, sheet);
        }
        if (ProgressBar) ProgressBar->setValue(ProgressBar->value() + 1);
        if (i % 24 == 0) LetMessageLoopRun();
    }

    PartIds.clear();
    id = 0;
    for (int i = 0; i < partRecords; ++i) {
        const formatka& part = parts->Parts[i];
        if (!part.Active || !MatchesKey(trimmedKey, part.Material)) continue;
        const bool turned = part.Grain == 1;
        const int dimension1 = turned ? part.Length : part.Width;
        const int dimension2 = turned ? part.Width : part.Length;
        // A part may be turned by the engine just when it has no grain; with grain its direction
        // is fixed by the order of the dimensions sent.
        const int rotationAllowed = part.Grain == 0 ? 1 : 0;
        for (int unit = 0; unit < part.Quantity; ++unit, ++id) {
            engine.SetPiece(id, dimension1, dimension2, rotationAllowed, id, 0);
            PartIds.insert_or_assign(id, part);
        }
        if (ProgressBar) ProgressBar->setValue(ProgressBar->value() + 1);
        if (i % 48 == 0) LetMessageLoopRun();
    }

    // Records that the filter skipped did not move the bar, so it is filled up here.
    FinishProgress();
    State = TState::Loaded;
    return true;
}

bool TModuleOpt2DX::Run() {
    IOptimizationEngine& engine = *Optimization2DXYall;
    // A failed read that the user chooses to pass over comes back as 0 and so ends the run here as
    // if no sheets were loaded. State is still unchanged at this point.
    if (CheckedRead(engine.GetNumberOfRepositoryPieces(), QStringLiteral("NumberOfRepositoryPieces")) <= 0)
        return false;

    State = TState::Running;
    if (ProgressBar) {
        ProgressBar->setMinimum(0);
        ProgressBar->setMaximum(100);
        ProgressBar->setValue(0);
    }
    // The interface gives this value in tenths of a second, so the budget is 12 seconds unless the
    // engine was created with a lower cap.
    engine.SetRunParameter(120);

    // A run that fails must not pass for one that laid nothing out: whatever
    // goes wrong inside the start call reaches the caller, and the results
    // stay as they were before it.
    const auto resultsBefore = Results.size();
    // Cleared before the start call because the finish event arrives inside it.
    FinishSeen = false;
    try {
        if (EngineMode == 0 || EngineMode == 1) {
            engine.SetStripParameterA(3);
            // The direction value is the reverse of the mode number: mode 0 sends 1 and mode 1
            // sends 0.
            engine.SetStripDirection(EngineMode == 0 ? 1 : 0);
            engine.SetStripParameterB(1);
            engine.OptimizeStrips();
        } else {
            engine.OptimizeMixed();
        }
    } catch (...) {
        // Cuts off just what this run appended; the sheets of earlier material keys in the group
        // stay.
        Results.resize(resultsBefore);
        State = TState::Idle;
        throw;
    }
    // Catches a start call that returned normally although no readout was completed, so the caller
    // can't mistake it for a result.
    if (!FinishSeen) {
        Results.resize(resultsBefore);
        State = TState::Idle;
        throw EOptimizationEngineError(
            QStringLiteral("Silnik optymalizacji zakończył pracę bez wyniku rozkroju."));
    }
    return true;
}

// Answering yes throws, and any other answer goes on with 0, so callers must be able to treat 0 as
// "nothing there". Without a text from the engine the code itself is shown in hex and decimal: -1
// reads "0xffffffff (-1)".
int TModuleOpt2DX::CheckedRead(const TEngineRead& read, const QString& property) {
    if (read.Ok()) return read.Value;
    const QString reason = !read.Error.isEmpty()
                               ? read.Error
                               : QStringLiteral("0x%1 (%2)")
                                     .arg(static_cast<quint32>(read.ErrorCode), 8, 16, QLatin1Char('0'))
                                     .arg(read.ErrorCode);
    // Both values go in through one arg call, so a percent sign followed by a digit in the
    // engine's text is not taken for a placeholder.
    const QString text = UserText(671).arg(property, reason);
    OutputDebugString(text);
    const int answer = Messages::show({text, UserText(3), Messages::Icon::Question, Messages::YesNo});
    if (answer == Messages::mrYes) throw EOptimizationEngineError(reason, read.ErrorCode);
    return 0;
}

// The bar is tested on each call because it is held by a QPointer, which turns null once the
// widget is destroyed.
void TModuleOpt2DX::StepProgress(int step) {
    if (!ProgressBar) return;
    ProgressBar->setValue(ProgressBar->value() + 1);
    if (step % 12 == 0) LetMessageLoopRun();
}

void TModuleOpt2DX::FinishProgress() {
    if (!ProgressBar) return;
    ProgressBar->setValue(ProgressBar->maximum());
    LetMessageLoopRun();
}

void TModuleOpt2DX::Optimization2DXYallProgress(QObject*) {
    if (ProgressBar) {
        // The event carries no progress value: the bar cycles.
        if (ProgressBar->value() < ProgressBar->maximum())
            ProgressBar->setValue(ProgressBar->value() + 1);
        else
            ProgressBar->setValue(ProgressBar->minimum());
    }
    LetMessageLoopRun();
}

// FinishSeen is set after ReadResults has returned. If the readout throws, the flag stays false,
// and Run reports a failure even if the exception does not get through the engine's start call.
void TModuleOpt2DX::Optimization2DXYallFinish(QObject*) {
    if (ProgressBar) {
        ProgressBar->setValue(ProgressBar->maximum());
        LetMessageLoopRun();
    }
    ReadResults();
    FinishSeen = true;
    State = TState::Idle;
}

namespace {

// The record of one board as the readout keeps it.
TReadoutBoard ReadoutBoard(const QString& name, int32_t width, int32_t length, int32_t grain,
                           const QString& material) {
    TReadoutBoard board;
    board.Name = name;
    board.Width = width;
    board.Length = length;
    board.Grain = grain;
    board.Material = material;
    return board;
}

// A stock-sheet piece as it was sent; used or not, it has no layout yet.
TReadoutSheet ReadoutSheetOf(const arkusz& sheet, bool used) {
    TReadoutSheet readout;
    static_cast<TReadoutBoard&>(readout) =
        ReadoutBoard(sheet.Name, sheet.Width, sheet.Length, sheet.Grain, sheet.Material);
    readout.MarginL = sheet.MarginL;
    readout.MarginP = sheet.MarginP;
    readout.MarginG = sheet.MarginG;
    readout.MarginD = sheet.MarginD;
    readout.Offcut = sheet.IsOffcut != 0;
    readout.Tag = sheet.SourceIndex;
    readout.Used = used;
    // An unused sheet counts as not turned whatever its grain, since it has no layout to convert.
    readout.Rotated = used && sheet.Grain == 1;
    readout.CutLength = 0.0;
    return readout;
}

// A placed part at its place on the sheet, margins included.
TReadoutPart ReadoutPartOf(const formatka& part, const TEnginePlacedPiece& item, const TReadoutSheet& sheet) {
    TReadoutPart p;
    static_cast<TReadoutBoard&>(p) =
        ReadoutBoard(part.Name, part.NetWidth, part.NetLength, part.Grain, part.Material);
    // The part's margins travel as oversize, next to its net size. BuildCutPlans puts the two
    // together again to get back to the cutting size.
    p.OversizeL = part.MarginL;
    p.OversizeP = part.MarginP;
    p.OversizeG = part.MarginG;
    p.OversizeD = part.MarginD;
    p.EdgeL = part.HasEdge(QStringLiteral("l"));
    p.EdgeP = part.HasEdge(QStringLiteral("p"));
    p.EdgeG = part.HasEdge(QStringLiteral("g"));
    p.EdgeD = part.HasEdge(QStringLiteral("d"));
    p.EdgeText = part.EdgeText;
    p.Tag = part.SourceIndex;
    p.GrainAcross = part.Grain == 1;
    // Customer2 goes into the first text and Customer1 into the second. BuildCutPlans reads them
    // back in the same crossed order, so the two lists must be changed together.
    p.FurtherText1 = part.Customer2;
    p.FurtherText2 = part.Customer1;
    p.FurtherText3 = part.Designer;
    p.FurtherText4 = part.DesignerNote;
    p.FurtherText5 = part.OrderNumber;
    p.PartText1 = part.CabinetName;
    p.PartText2 = part.CabinetInfo;
    p.SourceId = part.SourceId;
    p.Rotated = item.Rotated != 0;
    // On a turned sheet the engine's y runs along the sheet's width, so the coordinates change
    // places. With margins l 10 and g 15, an item at X1 100, Y1 200 lands at X 210, Y 115. The
    // engine's rotation flag is kept as it is in this case.
    if (sheet.Rotated) {
        p.X = sheet.MarginL + item.Y1;
        p.Y = sheet.MarginG + item.X1;
        return p;
    }
    p.X = sheet.MarginL + item.X1;
    p.Y = sheet.MarginG + item.Y1;
    if (part.Grain == 0) {
        // The engine's flag is not trusted for parts it may turn: the
        // rectangle tells, the turned comparison first.
        const int extentX = item.X2 - item.X1;
        const int extentY = item.Y2 - item.Y1;
        // A square part that matches counts as turned, because this comparison comes first.
        // Extents that fit neither way round leave the engine's flag standing.
        if (extentX == part.NetLength && extentY == part.NetWidth)
            p.Rotated = true;
        else if (extentX == part.NetWidth && extentY == part.NetLength)
            p.Rotated = false;
    }
    return p;
}

// A waste piece in the sheet's own orientation, margins included.
TReadoutWaste ReadoutWasteOf(const TEngineWastePiece& item, const TReadoutSheet& sheet) {
    TReadoutWaste w;
    // Size and position are exchanged together: on a turned sheet an item from (0, 100) to (300,
    // 150) becomes 50 wide and 300 long.
    const bool turned = sheet.Rotated;
    static_cast<TReadoutBoard&>(w) =
        ReadoutBoard(sheet.Name, turned ? item.Y2 - item.Y1 : item.X2 - item.X1,
                     turned ? item.X2 - item.X1 : item.Y2 - item.Y1, sheet.Grain, sheet.Material);
    w.X = sheet.MarginL + (turned ? item.Y1 : item.X1);
    w.Y = sheet.MarginG + (turned ? item.X1 : item.Y1);
    return w;
}

// A cut in the engine's orientation; on a turned sheet the engine's x runs
// along the sheet's length and so carries the top margin.
TReadoutCut ReadoutCutOf(const TEngineCut& item, const TReadoutSheet& sheet) {
    TReadoutCut c;
    c.Value1 = item.Value1;
    c.Kind = item.Value2;
    // The margins are exchanged but the coordinates are not; BuildCutPlans swaps x and y later.
    // With margins l 10 and g 15 an end point (100, 200) is kept as (115, 210) and becomes (210,
    // 115) after that swap, in line with the parts.
    const int mx = sheet.Rotated ? sheet.MarginG : sheet.MarginL;
    const int my = sheet.Rotated ? sheet.MarginL : sheet.MarginG;
    c.X1 = mx + item.X1;
    c.Y1 = my + item.Y1;
    c.X2 = mx + item.X2;
    c.Y2 = my + item.Y2;
    return c;
}

} // namespace

// Two numberings meet here: j counts the stock-sheet pieces as they were sent, u counts the used
// sheets. Placed parts, wastes and cuts are asked for by u, the cut length by j. Unused sheets are
// added to Results as well, without a layout.
bool TModuleOpt2DX::ReadResults() {
    IOptimizationEngine& engine = *Optimization2DXYall;

    // Which used sheet each stock-sheet piece is; a piece reported twice keeps the later one.
    const int utilized = CheckedRead(engine.GetTotalNumberOfUtilizedRepositoryPieces(),
                                     QStringLiteral("TotalNumberOfUtilizedRepositoryPieces"));
    std::map<int, int> usedSheetOfPiece;
    for (int u = 0; u < utilized; ++u)
        usedSheetOfPiece[engine.GetUtilizedRepositoryPiece(u)] = u;

    const int pieces =
        CheckedRead(engine.GetNumberOfRepositoryPieces(), QStringLiteral("NumberOfRepositoryPieces"));
    if (ProgressBar) {
        ProgressBar->setMinimum(0);
        ProgressBar->setMaximum(pieces);
        ProgressBar->setValue(0);
    }

    for (int j = 0; j < pieces; ++j) {
        const auto sheetIt = SheetIds.find(engine.GetRepositoryPiece(j).UserId);
        // A piece whose user id is not in the current map is left out; the same goes for placed
        // parts below.
        if (sheetIt == SheetIds.end()) continue;
        const auto usedIt = usedSheetOfPiece.find(j);
        TReadoutSheet readout = ReadoutSheetOf(sheetIt->second, usedIt != usedSheetOfPiece.end());
        if (readout.Used) {
            const int u = usedIt->second;
            const int placed = engine.GetNumberOfPlacedPieces(u);
            for (int k = 0; k < placed; ++k) {
                const TEnginePlacedPiece item = engine.GetPlacedPiece(u, k);
                const auto partIt = PartIds.find(item.UserId);
                if (partIt != PartIds.end())
                    readout.Parts.push_back(ReadoutPartOf(partIt->second, item, readout));
            }
            const int wastes = engine.GetNumberOfWastePieces(u);
            for (int k = 0; k < wastes; ++k)
                readout.Wastes.push_back(ReadoutWasteOf(engine.GetWastePiece(u, k), readout));
            const int cuts = engine.GetNumberOfCuts(u);
            for (int k = 0; k < cuts; ++k)
                readout.Cuts.push_back(ReadoutCutOf(engine.GetCut(u, k), readout));
            readout.CutLength = engine.GetRepositoryPieceStatistics(j);
        }
        // Appends without clearing, so that the runs for several material keys add up; Init is
        // what empties the list.
        Results.push_back(std::move(readout));
        StepProgress(j);
    }

    FinishProgress();
    return true;
}

bool TModuleOpt2DX::BuildCutPlans(ListaArkuszy* results) {
    if (!results) return false;

    // The kerf is taken from the caller's list before Clear and written back afterwards in its
    // converted form, so the caller has to set it beforehand.
    const int kerf = KerfForCutting(results->Kerf);
    results->Clear();
    results->Kerf = static_cast<float>(kerf);

    if (ProgressBar) {
        ProgressBar->setMinimum(0);
        ProgressBar->setMaximum(static_cast<int>(Results.size()));
        ProgressBar->setValue(0);
    }

    for (const TReadoutSheet& s : Results) {
        const int index = results->Add(s.Name, s.Width, s.Length, 1, s.Grain, s.Material, true, false);
        // The reference is used within this pass alone, since the next Add may move the list's
        // elements.
        arkusz& sheet = results->Sheets[index];
        sheet.SetMargins(s.MarginL, s.MarginP, s.MarginG, s.MarginD);
        sheet.IsOffcut = s.Offcut ? 1 : 0;
        sheet.SourceIndex = s.Tag;
        sheet.Used = s.Used ? 1 : 0;
        sheet.PlacedParts = std::make_shared<ListaFormatek>();
        sheet.Offcuts = std::make_shared<ListaFormatek>();

        if (s.Used) {
            for (const TReadoutPart& p : s.Parts) {
                ListaFormatek& placed = *sheet.PlacedParts;
                // The part is rebuilt from its net size: oversize, then edge allowance, then
                // rotation, then position. The sizes read for the cut plan further down depend on
                // these steps being done.
                const int at = placed.AddPart(p.Name, p.Width, p.Length, 1, p.Grain, p.EdgeL, p.EdgeP,
                                              p.EdgeG, p.EdgeD, p.Material, p.EdgeText, 0, 0);
                formatka& part = placed.Parts[at];
                part.SetOversize(p.OversizeL, p.OversizeP, p.OversizeG, p.OversizeD);
                // Copies are handed over, so the members keep their values for the next part
                // whatever the call does with its arguments.
                int thickness = EdgeBandThickness;
                int milling = InitialMilling;
                part.ApplyEdgeAllowance(thickness, milling);
                // Three exchanges of width and length can apply, and two of them cancel out. A
                // part with grain across on a turned sheet gives 1 + 0 + 1 = 2 and lies straight;
                // the same part on an unturned sheet gives 1 and is rotated.
                const bool liesTurned = (int(p.GrainAcross) + int(p.Rotated) + int(s.Rotated)) % 2 == 1;
                if (liesTurned) part.Rotate();
                part.LayAt(p.X, p.Y);
                part.SourceIndex = p.Tag;
                part.Customer2 = p.FurtherText1;
                part.Customer1 = p.FurtherText2;
                part.Designer = p.FurtherText3;
                part.DesignerNote = p.FurtherText4;
                part.OrderNumber = p.FurtherText5;
                part.CabinetName = p.PartText1;
                part.CabinetInfo = p.PartText2;
                part.SourceId = p.SourceId;
            }
            for (const TReadoutWaste& w : s.Wastes) {
                ListaFormatek& offcuts = *sheet.Offcuts;
                const int at = offcuts.AddPart(w.Name, w.Width, w.Length, 1, w.Grain, false, false, false,
                                               false, w.Material, QString(), 0, 0);
                offcuts.Parts[at].LayAt(w.X, w.Y);
            }

            // Mode 2 gets no cut plan, but its parts still receive position codes below.
            if (EngineMode != 2) {
                auto plan = std::make_shared<TCutManager>(
                    sheet.Width, sheet.Length, sheet.MarginOfSide(QStringLiteral("l")),
                    sheet.MarginOfSide(QStringLiteral("p")), sheet.MarginOfSide(QStringLiteral("g")),
                    sheet.MarginOfSide(QStringLiteral("d")), kerf);
                for (const TReadoutCut& c : s.Cuts) {
                    // The plan is built in the sheet's own orientation, so the cuts of a turned
                    // sheet have x and y exchanged on the way in.
                    if (s.Rotated)
                        plan->AddCut(c.Y1, c.X1, c.Y2, c.X2, c.Kind);
                    else
                        plan->AddCut(c.X1, c.Y1, c.X2, c.Y2, c.Kind);
                }
                for (std::size_t i = 0; i < s.Parts.size(); ++i) {
                    // The useful piece is the part as it lies on the sheet, at its
                    // cutting size: that is the rectangle the engine laid out and the
                    // one a closing cut made up from this piece must match.
                    const TReadoutPart& p = s.Parts[i];
                    // Readout part and placed part are paired by index, which holds as long as the
                    // loop above adds one placed part for each readout part in the same order.
                    const formatka& placed = sheet.PlacedParts->Parts[i];
                    const TEdgeKinds kinds = SplitEdgeKinds(Codepage::encode(p.EdgeText).toStdString());
                    plan->AddUseful(Codepage::encode(p.Name).toStdString(), p.X, p.Y, placed.Width,
                                    placed.Length, p.EdgeL, p.EdgeP, p.EdgeG, p.EdgeD, kinds.L, kinds.P,
                                    kinds.G, kinds.D);
                }
                for (const TReadoutWaste& w : s.Wastes)
                    plan->AddWaste(w.X, w.Y, w.Width, w.Length);
                plan->Build();
                sheet.CutPlan = plan;
            }

            if (s.Rotated) {
                // Works on a copy, because the cuts in Results have to stay in the engine's
                // orientation, as the cut plan step expects on another call.
                TReadoutCutVec sheetCuts = s.Cuts;
                for (TReadoutCut& c : sheetCuts) {
                    std::swap(c.X1, c.Y1);
                    std::swap(c.X2, c.Y2);
                }
                AssignPositionCodes(sheet, sheetCuts);
            } else {
                AssignPositionCodes(sheet, s.Cuts);
            }
            sheet.CutLength = s.CutLength;
        }

        if (ProgressBar) {
            ProgressBar->setValue(ProgressBar->value() + 1);
            if (ProgressBar->value() % 12 == 0) LetMessageLoopRun();
        }
    }

    FinishProgress();
    return true;
}

// Starts with the sheet inside its margins. The list holds pointers into PlacedParts, so no part
// may be added or removed there while codes are being assigned.
void TModuleOpt2DX::AssignPositionCodes(arkusz& sheet, const TReadoutCutVec& cuts) {
    if (!sheet.PlacedParts) return;
    std::vector<formatka*> parts;
    for (formatka& part : sheet.PlacedParts->Parts)
        parts.push_back(&part);
    std::vector<int> path;
    const int x1 = sheet.MarginOfSide(QStringLiteral("l"));
    const int y1 = sheet.MarginOfSide(QStringLiteral("g"));
    AssignPositionCodesInRect(x1, y1, x1 + sheet.NetWidth, y1 + sheet.NetLength, cuts, path, parts);
}

// Splits the rectangle at the cuts that run right across it, gives a part that fills a piece
// exactly its code, and descends into the other pieces. The code is the path of piece numbers: the
// first piece within the second strip gets "_001_000". Parts that match no piece keep the code
// they had.
void TModuleOpt2DX::AssignPositionCodesInRect(int x1, int y1, int x2, int y2, const TReadoutCutVec& cuts,
                                              std::vector<int>& path, std::vector<formatka*>& parts) {
    // The cuts that cross the rectangle completely, by position; a later cut
    // at the same position replaces an earlier one.
    std::map<int, const TReadoutCut*> crossing;
    bool alongX = false;
    for (const TReadoutCut& c : cuts) {
        // The cut must lie strictly inside, so one along the rectangle's own border does not count
        // and yields no empty piece.
        if (c.X1 == x1 && c.X2 == x2 && y1 < c.Y1 && c.Y2 < y2) {
            crossing[c.Y1] = &c;
        } else if (c.Y1 == y1 && c.Y2 == y2 && x1 < c.X1 && c.X2 < x2) {
            crossing[c.X1] = &c;
            alongX = true;
        }
    }

    struct TRect {
        int x1, y1, x2, y2;
    };
    std::vector<TRect> pieces;
    // Each piece ends at a cut and the next begins behind its gap. From x 10 to 1010 with cuts at
    // 410 and 714 and gaps of 4, the pieces are 10 to 410, 414 to 714 and 718 to 1010. Without a
    // crossing cut the single piece is the rectangle itself.
    int pos = alongX ? x1 : y1;
    for (const auto& [position, cut] : crossing) {
        if (alongX) {
            pieces.push_back({pos, y1, cut->X2, y2});
            pos = cut->X2 + cut->Value1;
        } else {
            pieces.push_back({x1, pos, x2, cut->Y2});
            pos = cut->Y2 + cut->Value1;
        }
    }
    if (alongX)
        pieces.push_back({pos, y1, x2, y2});
    else
        pieces.push_back({x1, pos, x2, y2});

    // Adds a level for this rectangle; the -1 is overwritten before a code is formed, and the pop
    // at the end hands the path back as it came.
    path.push_back(-1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TRect& piece = pieces[i];
        // Waste pieces take a number too, so the codes of neighbouring parts may have gaps.
        path.back() = static_cast<int>(i);
        auto found = std::find_if(parts.begin(), parts.end(), [&](const formatka* part) {
            return part->Corners[0].x() == piece.x1 && part->Corners[0].y() == piece.y1 &&
                   part->Corners[2].x() == piece.x2 && part->Corners[2].y() == piece.y2;
        });
        if (found != parts.end()) {
            QString code;
            for (int level : path) {
                // Sixteen characters hold the underscore, the longest int with its sign and the
                // closing null.
                char group[16];
                std::snprintf(group, sizeof group, "_%03d", level);
                code += QString::fromLatin1(group);
            }
            (*found)->PositionCode = code;
            // A part that has its code leaves the list, so it can't be matched a second time.
            parts.erase(found);
        } else {
            // An undivided piece equal to the rectangle would lead to the same call again without
            // end, so the descent stops there, as it does for waste.
            const bool same = piece.x1 == x1 && piece.y1 == y1 && piece.x2 == x2 && piece.y2 == y2;
            // Only a piece inside the rectangle can hold a part the rectangle
            // did not match; a readout with a negative gap cannot recurse forever.
            const bool inside = piece.x1 >= x1 && piece.y1 >= y1 && piece.x2 <= x2 && piece.y2 <= y2;
            if (!same && inside)
                AssignPositionCodesInRect(piece.x1, piece.y1, piece.x2, piece.y2, cuts, path, parts);
        }
    }
    path.pop_back();
}
