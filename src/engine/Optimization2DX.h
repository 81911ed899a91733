#pragma once

// The engine as the optimisation adapter drives it: pieces and settings go in
// through properties and methods, a start call runs the optimisation to its
// end, raising OnProgress several times and OnFinish once before it returns,
// and the layouts are read back item by item. Indices of used sheets count
// from 0 in the order the sheets were used.
//
// Meaning of the values the adapter writes: RunParameter is the time budget
// of a run in tenths of a second (the run stops earlier at its lower bound or
// when it stops improving); StripParameterA is the number of guillotine
// stages of a strip layout, StripParameterB 1 allows one further trimming
// cut of a last-stage piece; StripDirection 1 makes the first cuts vertical,
// 0 horizontal. Every call returns a result code, EngineOk on success.

#include "EngineTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using EngineResult = std::int32_t;
constexpr EngineResult EngineOk = 0;
constexpr EngineResult EngineInvalidArgument = static_cast<EngineResult>(0x80070057u);
constexpr EngineResult EngineFailed = static_cast<EngineResult>(0x80004005u);

class TOptimization2DX {
public:
    using TNotifyEvent = std::function<void(TOptimization2DX* sender)>;

    TNotifyEvent OnFinish;
    TNotifyEvent OnAfterManualArrange; // never raised: there is no manual arranging here
    TNotifyEvent OnProgress;

    EngineResult get_RunParameter(int& value) const;
    EngineResult set_RunParameter(int value);
    EngineResult get_Kerf(int& value) const;
    EngineResult set_Kerf(int value);
    EngineResult get_NumberOfPieces(int& value) const;
    EngineResult set_NumberOfPieces(int value);
    EngineResult get_NumberOfRepositoryPieces(int& value) const;
    EngineResult set_NumberOfRepositoryPieces(int value);
    EngineResult get_TotalNumberOfUtilizedRepositoryPieces(int& value) const;
    EngineResult get_StripDirection(int& value) const;
    EngineResult set_StripDirection(int value);
    EngineResult get_StripParameterA(int& value) const;
    EngineResult set_StripParameterA(int value);
    EngineResult get_StripParameterB(int& value) const;
    EngineResult set_StripParameterB(int value);

    EngineResult OptimizeMixed();
    EngineResult OptimizeStrips();

    EngineResult SetPiece(int index, int dimension1, int dimension2, int rotationAllowed, int userId,
                          int reserved);
    EngineResult SetRepositoryPiece(int index, int dimension1, int dimension2, int reserved1, int reserved2,
                                    int reserved3, int reserved4, int userId, int reserved5, int reserved6);
    // The outputs repeat what SetRepositoryPiece was given, userId seventh.
    EngineResult GetRepositoryPiece(int index, int& dimension1, int& dimension2, int& reserved1,
                                    int& reserved2, int& reserved3, int& reserved4, int& userId,
                                    int& reserved5, int& reserved6) const;

    // Counts of one used sheet; the two further outputs are 0.
    EngineResult GetNumberOfCuts(int usedSheet, int& count, int& further1, int& further2) const;
    EngineResult GetNumberOfPlacedPieces(int usedSheet, int& count, int& further1, int& further2) const;
    EngineResult GetNumberOfWastePieces(int usedSheet, int& count, int& further1, int& further2) const;

    // pieceIndex: the part's index in SetPiece; stockIndex: the sheet's.
    EngineResult GetPlacedPiece(int usedSheet, int item, int& x1, int& y1, int& x2, int& y2, int& rotated,
                                int& pieceIndex, int& stockIndex, int& further, int& userId) const;
    EngineResult GetWastePiece(int usedSheet, int item, int& x1, int& y1, int& x2, int& y2, int& further1,
                               int& further2) const;
    // further: the number of parts on the sheet.
    EngineResult GetUtilizedRepositoryPiece(int usedSheet, int& stockIndex, int& further) const;
    // For a stock piece by its index: its cut length, the area of its parts
    // and of its waste (all 0 when the piece was not used).
    EngineResult GetRepositoryPieceStatistics(int stockIndex, double& cutLength, double& partArea,
                                              double& wasteArea) const;
    // value1: the kerf (the next piece starts this far behind the cut);
    // kind: the cut's level, 1 for cuts across the whole sheet.
    EngineResult GetCut(int usedSheet, int item, int& x1, int& y1, int& x2, int& y2, int& value1, int& kind,
                        int& further1, int& further2) const;

    // Not part of the adapter's interface: why the last run failed, the
    // seed of the search, and the last solution as the C++ core gave it.
    const std::string& LastError() const { return lastError_; }
    void SetSeed(std::uint64_t seed) { seed_ = seed; }
    const engine::Solution& LastSolution() const { return solution_; }
    const engine::Instance& LastInstance() const { return instance_; }

private:
    struct PieceEntry {
        int dimension1 = 0;
        int dimension2 = 0;
        int rotationAllowed = 0;
        int userId = 0;
    };
    struct RepositoryEntry {
        int dimension1 = 0;
        int dimension2 = 0;
        int reserved[6] = {};
        int userId = 0;
    };

    EngineResult run(engine::LayoutKind kind);
    const engine::SheetLayout* sheet(int usedSheet) const;
    void raise(const TNotifyEvent& event);

    int runParameter_ = 120;
    int kerf_ = 0;
    int stripDirection_ = 0;
    int stripParameterA_ = 3;
    int stripParameterB_ = 1;
    std::vector<PieceEntry> pieces_;
    std::vector<RepositoryEntry> repository_;
    std::uint64_t seed_ = 0;
    std::string lastError_;
    engine::Instance instance_;
    engine::Solution solution_;
};
