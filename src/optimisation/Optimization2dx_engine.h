#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

// The optimisation adapter talks to the engine only through this interface:
// the operations, properties and events it uses, under the engine's names.
// The program's implementation forwards to the engine in src/engine; tests put
// a recording fake in its place.

// An engine failure that ends the operation and reaches its caller: a start
// call that failed, a property read the user chose to stop at.
class EOptimizationEngineError : public std::runtime_error {
public:
    EOptimizationEngineError(const QString& message, int code = -1)
        : std::runtime_error(message.toStdString()), Message(message), ErrorCode(code) {}
    QString Message;
    int ErrorCode;
};

// A property read with its result code: on failure the value is undefined
// and Error holds the engine's text for the code.
struct TEngineRead {
    int Value = 0;
    int ErrorCode = 0; // 0: the read succeeded
    QString Error;
    bool Ok() const { return ErrorCode == 0; }
};

// Outputs of GetRepositoryPiece that the adapter uses (the seventh).
struct TEngineRepositoryPiece {
    int UserId = -1;
};

// Outputs of GetPlacedPiece that the adapter uses.
struct TEnginePlacedPiece {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Rotated = 0; // non-zero: the part lies turned
    int UserId = -1;
};

// Outputs of GetWastePiece that the adapter uses.
struct TEngineWastePiece {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// Outputs of GetCut that the adapter uses.
struct TEngineCut {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Value1 = 0; // the gap behind the cut
    int Value2 = 0; // the cut's kind
};

class IOptimizationEngine {
public:
    virtual ~IOptimizationEngine() = default;

    // Properties written.
    virtual void SetRunParameter(int value) = 0;
    virtual void SetKerf(int value) = 0;
    virtual void SetNumberOfPieces(int value) = 0;
    virtual void SetNumberOfRepositoryPieces(int value) = 0;
    virtual void SetStripDirection(int value) = 0;
    virtual void SetStripParameterA(int value) = 0;
    virtual void SetStripParameterB(int value) = 0;

    // Properties read, with the engine's result code.
    virtual TEngineRead GetNumberOfRepositoryPieces() = 0;
    virtual TEngineRead GetTotalNumberOfUtilizedRepositoryPieces() = 0;

    // Sending a run.
    virtual void SetPiece(int index, int dimension1, int dimension2, int rotationAllowed, int userId,
                          int reserved) = 0;
    virtual void SetRepositoryPiece(int index, int dimension1, int dimension2, int reserved1, int reserved2,
                                    int reserved3, int reserved4, int userId, int reserved5,
                                    int reserved6) = 0;

    // Starting a run: returns when the engine has finished, after it raised
    // OnProgress any number of times and OnFinish once. A failure of the run
    // leaves as an exception.
    virtual void OptimizeMixed() = 0;
    virtual void OptimizeStrips() = 0;

    // Reading a finished run.
    virtual TEngineRepositoryPiece GetRepositoryPiece(int index) = 0;
    virtual int GetUtilizedRepositoryPiece(int usedSheet) = 0; // the stock-sheet piece index
    virtual int GetNumberOfPlacedPieces(int usedSheet) = 0;
    virtual int GetNumberOfWastePieces(int usedSheet) = 0;
    virtual int GetNumberOfCuts(int usedSheet) = 0;
    virtual TEnginePlacedPiece GetPlacedPiece(int usedSheet, int item) = 0;
    virtual TEngineWastePiece GetWastePiece(int usedSheet, int item) = 0;
    virtual TEngineCut GetCut(int usedSheet, int item) = 0;
    virtual double GetRepositoryPieceStatistics(int index) = 0; // the cut length in millimetres

    // Events, raised on the caller's thread inside the start calls.
    std::function<void()> OnProgress;
    std::function<void()> OnFinish;
};

// The program's engine: the optimisation engine of src/engine behind the
// interface above. A cap above 0 bounds the run's time budget (tenths of a
// second) whatever the adapter writes, so that tests stay short.
std::unique_ptr<IOptimizationEngine> CreateOptimizationEngine(int runParameterCap = 0);
