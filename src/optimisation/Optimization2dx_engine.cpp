/*
 * Forwards the engine interface to a TOptimization2DX object and turns its output parameters into
 * return values. Parameters and pieces go in first, then one of the two optimisations runs, then
 * the results are read sheet by sheet. Setters and item reads drop the engine's result code, the
 * two repository counts return theirs beside the value, and a failed run throws.
 */
#include "Optimization2dx_engine.h"

#include "Optimization2DX.h"

#include <algorithm>

namespace {

// The engine of src/engine behind the adapter's interface. Results of writes
// and of item reads are not looked at, as the adapter never did; the two
// tested reads carry their code, and a failed start leaves as an exception.
class TOptimization2DXEngine : public IOptimizationEngine {
public:
    // The handlers are looked up when the engine reports, so they can be set after construction or
    // left empty. The callbacks hold this, so the object must stay at its address, as it does
    // behind the factory's pointer.
    explicit TOptimization2DXEngine(int runParameterCap) : RunParameterCap(runParameterCap) {
        Engine.OnProgress = [this](TOptimization2DX*) {
            if (OnProgress) OnProgress();
        };
        Engine.OnFinish = [this](TOptimization2DX*) {
            if (OnFinish) OnFinish();
        };
    }

    void SetRunParameter(int value) override {
        // A cap of zero or less means no limit. With a cap of 50, a value of 80 becomes 50 and 20
        // stays 20.
        Engine.set_RunParameter(RunParameterCap > 0 ? std::min(value, RunParameterCap) : value);
    }
    void SetKerf(int value) override { Engine.set_Kerf(value); }
    void SetNumberOfPieces(int value) override { Engine.set_NumberOfPieces(value); }
    void SetNumberOfRepositoryPieces(int value) override { Engine.set_NumberOfRepositoryPieces(value); }
    void SetStripDirection(int value) override { Engine.set_StripDirection(value); }
    void SetStripParameterA(int value) override { Engine.set_StripParameterA(value); }
    void SetStripParameterB(int value) override { Engine.set_StripParameterB(value); }

    TEngineRead GetNumberOfRepositoryPieces() override {
        TEngineRead read;
        // The code is returned with the value instead of thrown, so the caller has to test
        // ErrorCode before using Value.
        read.ErrorCode = Engine.get_NumberOfRepositoryPieces(read.Value);
        return read;
    }
    TEngineRead GetTotalNumberOfUtilizedRepositoryPieces() override {
        TEngineRead read;
        read.ErrorCode = Engine.get_TotalNumberOfUtilizedRepositoryPieces(read.Value);
        return read;
    }

    void SetPiece(int index, int dimension1, int dimension2, int rotationAllowed, int userId,
                  int reserved) override {
        Engine.SetPiece(index, dimension1, dimension2, rotationAllowed, userId, reserved);
    }
    void SetRepositoryPiece(int index, int dimension1, int dimension2, int reserved1, int reserved2,
                            int reserved3, int reserved4, int userId, int reserved5, int reserved6) override {
        Engine.SetRepositoryPiece(index, dimension1, dimension2, reserved1, reserved2, reserved3, reserved4,
                                  userId, reserved5, reserved6);
    }

    void OptimizeMixed() override { Check(Engine.OptimizeMixed()); }
    void OptimizeStrips() override { Check(Engine.OptimizeStrips()); }

    TEngineRepositoryPiece GetRepositoryPiece(int index) override {
        // The engine hands out all its values in one call; only UserId is kept, and the array just
        // receives the others.
        int out[9] = {};
        TEngineRepositoryPiece piece;
        Engine.GetRepositoryPiece(index, out[0], out[1], out[2], out[3], out[4], out[5], piece.UserId, out[6],
                                  out[7]);
        return piece;
    }
    int GetUtilizedRepositoryPiece(int usedSheet) override {
        // Stays -1 when the engine writes no index, so that case differs from index 0.
        int index = -1;
        int further = 0;
        Engine.GetUtilizedRepositoryPiece(usedSheet, index, further);
        return index;
    }
    int GetNumberOfPlacedPieces(int usedSheet) override {
        // Starting at 0 means that a read which writes nothing reports no pieces.
        int count = 0, a = 0, b = 0;
        Engine.GetNumberOfPlacedPieces(usedSheet, count, a, b);
        return count;
    }
    int GetNumberOfWastePieces(int usedSheet) override {
        int count = 0, a = 0, b = 0;
        Engine.GetNumberOfWastePieces(usedSheet, count, a, b);
        return count;
    }
    int GetNumberOfCuts(int usedSheet) override {
        int count = 0, a = 0, b = 0;
        Engine.GetNumberOfCuts(usedSheet, count, a, b);
        return count;
    }
    TEnginePlacedPiece GetPlacedPiece(int usedSheet, int item) override {
        TEnginePlacedPiece piece;
        // These three outputs are dropped, so UserId is what ties a placed piece to the one passed
        // in.
        int pieceIndex = 0, stockIndex = 0, further = 0;
        Engine.GetPlacedPiece(usedSheet, item, piece.X1, piece.Y1, piece.X2, piece.Y2, piece.Rotated,
                              pieceIndex, stockIndex, further, piece.UserId);
        return piece;
    }
    TEngineWastePiece GetWastePiece(int usedSheet, int item) override {
        TEngineWastePiece piece;
        int a = 0, b = 0;
        Engine.GetWastePiece(usedSheet, item, piece.X1, piece.Y1, piece.X2, piece.Y2, a, b);
        return piece;
    }
    TEngineCut GetCut(int usedSheet, int item) override {
        TEngineCut cut;
        int a = 0, b = 0;
        Engine.GetCut(usedSheet, item, cut.X1, cut.Y1, cut.X2, cut.Y2, cut.Value1, cut.Value2, a, b);
        return cut;
    }
    double GetRepositoryPieceStatistics(int index) override {
        // The engine fills all three values, but only the cut length is returned.
        double cutLength = 0.0, partArea = 0.0, wasteArea = 0.0;
        Engine.GetRepositoryPieceStatistics(index, cutLength, partArea, wasteArea);
        return cutLength;
    }

private:
    void Check(EngineResult result) {
        if (result == EngineOk) return;
        // The engine's own message is preferred. The fallback shows the code as eight hex digits,
        // so 5 reads 0x00000005; the unsigned cast makes a negative code print as its 32-bit
        // pattern, without a minus sign. The exception carries the code as well.
        QString message = QString::fromStdString(Engine.LastError());
        if (message.isEmpty())
            message = QStringLiteral("Silnik optymalizacji zgłosił błąd 0x%1.")
                          .arg(static_cast<quint32>(result), 8, 16, QLatin1Char('0'));
        throw EOptimizationEngineError(message, result);
    }

    TOptimization2DX Engine;
    int RunParameterCap;
};

} // namespace

std::unique_ptr<IOptimizationEngine> CreateOptimizationEngine(int runParameterCap) {
    return std::make_unique<TOptimization2DXEngine>(runParameterCap);
}
