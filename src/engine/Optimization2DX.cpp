/*
 * Keeps the settings, pieces and stock sheets handed over one value at a time; a run turns them
 * into an engine instance, solves it and keeps the solution for reading. A count has to be set
 * before its entries, since setting it makes the blank entries that the index checks go by. A run
 * empties the solution at its start and fills it when the solver returns, so what is read back
 * belongs to the latest run or is empty. Read calls that refuse an index leave zeros in their
 * outputs rather than old values.
 */
#include "Optimization2DX.h"

#include "InstanceBuilder.h"
#include "Solver.h"

#include <string>

namespace {

// Lengths of the layouts fit an int: the builder refuses larger sizes.
int asInt(engine::Length value) {
    return static_cast<int>(value);
}

// The member pointer picks which list of the sheet is counted, so cuts, parts and wastes share one
// check and one zeroing of the outputs. sheet may be null: that is how sheet() reports an index
// out of range, and it becomes EngineInvalidArgument here.
template <typename List>
EngineResult countOf(const engine::SheetLayout* sheet, List engine::SheetLayout::*list, int& count,
                     int& further1, int& further2) {
    count = further1 = further2 = 0;
    if (!sheet) return EngineInvalidArgument;
    count = static_cast<int>((sheet->*list).size());
    return EngineOk;
}

} // namespace

EngineResult TOptimization2DX::get_RunParameter(int& value) const {
    value = runParameter_;
    return EngineOk;
}

// run() divides the value by 10.0, so the default of 120 gives the solver 12 seconds and 5 gives
// half a second. Zero is accepted; a refused negative value leaves the old one in place.
EngineResult TOptimization2DX::set_RunParameter(int value) {
    if (value < 0) return EngineInvalidArgument;
    runParameter_ = value;
    return EngineOk;
}

EngineResult TOptimization2DX::get_Kerf(int& value) const {
    value = kerf_;
    return EngineOk;
}

EngineResult TOptimization2DX::set_Kerf(int value) {
    kerf_ = value; // checked when a run starts, with the other values
    return EngineOk;
}

EngineResult TOptimization2DX::get_NumberOfPieces(int& value) const {
    value = static_cast<int>(pieces_.size());
    return EngineOk;
}

// Replaces the whole list by blank entries, even when the count stays the same, so the SetPiece
// calls must come after it. An entry left unset still goes to the builder, with 0 for both
// dimensions.
EngineResult TOptimization2DX::set_NumberOfPieces(int value) {
    if (value < 0) return EngineInvalidArgument;
    pieces_.assign(static_cast<std::size_t>(value), PieceEntry{});
    return EngineOk;
}

EngineResult TOptimization2DX::get_NumberOfRepositoryPieces(int& value) const {
    value = static_cast<int>(repository_.size());
    return EngineOk;
}

// Blanks the stock list in the same way. The last solution is left alone, so until the next run
// its sheets carry stock indices of the list they were solved for.
EngineResult TOptimization2DX::set_NumberOfRepositoryPieces(int value) {
    if (value < 0) return EngineInvalidArgument;
    repository_.assign(static_cast<std::size_t>(value), RepositoryEntry{});
    return EngineOk;
}

// Zero before the first run, during a run until the solver returns, and after a run whose input
// was refused.
EngineResult TOptimization2DX::get_TotalNumberOfUtilizedRepositoryPieces(int& value) const {
    value = static_cast<int>(solution_.sheets.size());
    return EngineOk;
}

EngineResult TOptimization2DX::get_StripDirection(int& value) const {
    value = stripDirection_;
    return EngineOk;
}

EngineResult TOptimization2DX::set_StripDirection(int value) {
    if (value != 0 && value != 1) return EngineInvalidArgument;
    stripDirection_ = value;
    return EngineOk;
}

EngineResult TOptimization2DX::get_StripParameterA(int& value) const {
    value = stripParameterA_;
    return EngineOk;
}

EngineResult TOptimization2DX::set_StripParameterA(int value) {
    stripParameterA_ = value; // checked when a run starts
    return EngineOk;
}

EngineResult TOptimization2DX::get_StripParameterB(int& value) const {
    value = stripParameterB_;
    return EngineOk;
}

EngineResult TOptimization2DX::set_StripParameterB(int value) {
    if (value != 0 && value != 1) return EngineInvalidArgument;
    stripParameterB_ = value;
    return EngineOk;
}

// Ignores the strip direction, but the two strip parameters go to the builder in this mode as
// well.
EngineResult TOptimization2DX::OptimizeMixed() {
    return run(engine::LayoutKind::Mixed);
}

EngineResult TOptimization2DX::OptimizeStrips() {
    return run(stripDirection_ == 1 ? engine::LayoutKind::StripsVertical
                                    : engine::LayoutKind::StripsHorizontal);
}

EngineResult TOptimization2DX::SetPiece(int index, int dimension1, int dimension2, int rotationAllowed,
                                        int userId, int /*reserved*/) {
    if (index < 0 || index >= static_cast<int>(pieces_.size())) return EngineInvalidArgument;
    // The braces fill PieceEntry in its order of declaration. Its fields are all ints, so
    // reordering them there would still compile and silently swap values here.
    pieces_[index] = {dimension1, dimension2, rotationAllowed, userId};
    return EngineOk;
}

EngineResult TOptimization2DX::SetRepositoryPiece(int index, int dimension1, int dimension2, int reserved1,
                                                  int reserved2, int reserved3, int reserved4, int userId,
                                                  int reserved5, int reserved6) {
    if (index < 0 || index >= static_cast<int>(repository_.size())) return EngineInvalidArgument;
    RepositoryEntry& e = repository_[index];
    e.dimension1 = dimension1;
    e.dimension2 = dimension2;
    e.userId = userId;
    // userId stands between the fourth and fifth reserved values in the argument list but is
    // stored apart, so reserved5 and reserved6 land at 4 and 5. run() passes none of the six on;
    // they are kept for GetRepositoryPiece to return.
    const int reserved[6] = {reserved1, reserved2, reserved3, reserved4, reserved5, reserved6};
    for (int i = 0; i < 6; ++i)
        e.reserved[i] = reserved[i];
    return EngineOk;
}

EngineResult TOptimization2DX::GetRepositoryPiece(int index, int& dimension1, int& dimension2, int& reserved1,
                                                  int& reserved2, int& reserved3, int& reserved4, int& userId,
                                                  int& reserved5, int& reserved6) const {
    dimension1 = dimension2 = reserved1 = reserved2 = reserved3 = reserved4 = userId = reserved5 = reserved6 =
        0;
    if (index < 0 || index >= static_cast<int>(repository_.size())) return EngineInvalidArgument;
    const RepositoryEntry& e = repository_[index];
    dimension1 = e.dimension1;
    dimension2 = e.dimension2;
    reserved1 = e.reserved[0];
    reserved2 = e.reserved[1];
    reserved3 = e.reserved[2];
    reserved4 = e.reserved[3];
    userId = e.userId;
    reserved5 = e.reserved[4];
    reserved6 = e.reserved[5];
    return EngineOk;
}

// The pointer leads into solution_ and holds only until the next run replaces it; the callers here
// copy what they need at once.
const engine::SheetLayout* TOptimization2DX::sheet(int usedSheet) const {
    if (usedSheet < 0 || usedSheet >= static_cast<int>(solution_.sheets.size())) return nullptr;
    return &solution_.sheets[usedSheet];
}

EngineResult TOptimization2DX::GetNumberOfCuts(int usedSheet, int& count, int& further1,
                                               int& further2) const {
    return countOf(sheet(usedSheet), &engine::SheetLayout::cuts, count, further1, further2);
}

EngineResult TOptimization2DX::GetNumberOfPlacedPieces(int usedSheet, int& count, int& further1,
                                                       int& further2) const {
    return countOf(sheet(usedSheet), &engine::SheetLayout::parts, count, further1, further2);
}

EngineResult TOptimization2DX::GetNumberOfWastePieces(int usedSheet, int& count, int& further1,
                                                      int& further2) const {
    return countOf(sheet(usedSheet), &engine::SheetLayout::wastes, count, further1, further2);
}

EngineResult TOptimization2DX::GetPlacedPiece(int usedSheet, int item, int& x1, int& y1, int& x2, int& y2,
                                              int& rotated, int& pieceIndex, int& stockIndex, int& further,
                                              int& userId) const {
    // further is not set again below, so it is 0 on success too.
    x1 = y1 = x2 = y2 = rotated = pieceIndex = stockIndex = further = userId = 0;
    const engine::SheetLayout* s = sheet(usedSheet);
    if (!s || item < 0 || item >= static_cast<int>(s->parts.size())) return EngineInvalidArgument;
    const engine::PlacedPart& p = s->parts[item];
    x1 = asInt(p.rect.x1);
    y1 = asInt(p.rect.y1);
    x2 = asInt(p.rect.x2);
    y2 = asInt(p.rect.y2);
    rotated = p.rotated ? 1 : 0;
    pieceIndex = p.part;
    stockIndex = s->stock;
    userId = p.userId;
    return EngineOk;
}

EngineResult TOptimization2DX::GetWastePiece(int usedSheet, int item, int& x1, int& y1, int& x2, int& y2,
                                             int& further1, int& further2) const {
    x1 = y1 = x2 = y2 = further1 = further2 = 0;
    const engine::SheetLayout* s = sheet(usedSheet);
    if (!s || item < 0 || item >= static_cast<int>(s->wastes.size())) return EngineInvalidArgument;
    const engine::Rect& w = s->wastes[item];
    x1 = asInt(w.x1);
    y1 = asInt(w.y1);
    x2 = asInt(w.x2);
    y2 = asInt(w.y2);
    return EngineOk;
}

// Links the two ways of counting: usedSheet follows the solution's order, while the stockIndex it
// yields is what GetRepositoryPieceStatistics expects. If the first used sheet is stock piece 3,
// ask here with 0 and there with 3.
EngineResult TOptimization2DX::GetUtilizedRepositoryPiece(int usedSheet, int& stockIndex,
                                                          int& further) const {
    stockIndex = further = 0;
    const engine::SheetLayout* s = sheet(usedSheet);
    if (!s) return EngineInvalidArgument;
    stockIndex = s->stock;
    further = static_cast<int>(s->parts.size());
    return EngineOk;
}

EngineResult TOptimization2DX::GetRepositoryPieceStatistics(int stockIndex, double& cutLength,
                                                            double& partArea, double& wasteArea) const {
    cutLength = partArea = wasteArea = 0.0;
    // Checked against the stock list, not the used sheets, so asking about a piece that no layout
    // used succeeds: the loop finds no sheet with that stock index.
    if (stockIndex < 0 || stockIndex >= static_cast<int>(repository_.size())) return EngineInvalidArgument;
    for (const engine::SheetLayout& s : solution_.sheets) {
        if (s.stock != stockIndex) continue;
        cutLength = s.cutLength;
        for (const engine::PlacedPart& p : s.parts)
            partArea += static_cast<double>(p.rect.width() * p.rect.height());
        for (const engine::Rect& w : s.wastes)
            wasteArea += static_cast<double>(w.width() * w.height());
    }
    return EngineOk;
}

EngineResult TOptimization2DX::GetCut(int usedSheet, int item, int& x1, int& y1, int& x2, int& y2,
                                      int& value1, int& kind, int& further1, int& further2) const {
    x1 = y1 = x2 = y2 = value1 = kind = further1 = further2 = 0;
    const engine::SheetLayout* s = sheet(usedSheet);
    if (!s || item < 0 || item >= static_cast<int>(s->cuts.size())) return EngineInvalidArgument;
    const engine::Cut& c = s->cuts[item];
    x1 = asInt(c.line.x1);
    y1 = asInt(c.line.y1);
    x2 = asInt(c.line.x2);
    y2 = asInt(c.line.y2);
    value1 = asInt(c.value1);
    kind = c.kind;
    return EngineOk;
}

// Handlers are optional, and calling an empty std::function would throw std::bad_function_call.
// The handler runs inside this call, so a slow one holds the run up.
void TOptimization2DX::raise(const TNotifyEvent& event) {
    if (event) event(this);
}

EngineResult TOptimization2DX::run(engine::LayoutKind kind) {
    // Dropped before the first event, so that no handler of this run sees the layouts or the error
    // of the one before.
    solution_ = engine::Solution{};
    lastError_.clear();
    raise(OnProgress);
    EngineResult result = EngineOk;
    // Only InvalidInstance becomes a result code. Any other exception leaves run() at once, and
    // OnFinish is then not raised.
    try {
        engine::InstanceBuilder builder;
        builder.setKerf(kerf_).setLayout(kind, stripParameterA_, stripParameterB_ == 1);
        for (const RepositoryEntry& e : repository_)
            builder.addStock(e.dimension1, e.dimension2, e.userId);
        for (const PieceEntry& p : pieces_)
            builder.addPart(p.dimension1, p.dimension2, p.rotationAllowed != 0, p.userId);
        instance_ = builder.build();
    } catch (const engine::InvalidInstance& e) {
        lastError_ = e.what();
        // The throw came before the assignment above, so instance_ still held the previous run's
        // input, which would not match the emptied solution.
        instance_ = engine::Instance{};
        result = EngineInvalidArgument;
    }
    if (result == EngineOk) {
        // Exceptions of the event handlers are the caller's: they pass through.
        engine::Parameters parameters;
        parameters.timeLimitSeconds = runParameter_ / 10.0;
        parameters.stallSeconds = 1.0;
        parameters.seed = seed_;
        // These reports come while solution_ is still empty, as it is assigned only after solve
        // returns: a handler can show that the run is alive, but has no layouts to read.
        parameters.onProgress = [this] { raise(OnProgress); };
        solution_ = engine::solve(instance_, parameters);
        // The first event at which a handler can read the new layouts.
        raise(OnProgress);
    }
    // Raised for refused input too, so a caller waiting for the end always hears of it when run()
    // returns normally; LastError is already set by then.
    raise(OnFinish);
    return result;
}
