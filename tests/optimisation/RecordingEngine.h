#pragma once

#include "Optimization2dx_engine.h"

#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// An engine that records every call the adapter makes and plays back a layout
// that the test sets up: no optimisation at all, so the adapter's own rules
// can be checked against exact numbers.
class TRecordingEngine : public IOptimizationEngine {
public:
    struct TPiece {
        int Index, Dimension1, Dimension2, RotationAllowed, UserId;
        // The progress bar's value when the piece was set (-1 without a bar).
        int ProgressAtCall;
    };
    // One used sheet of the layout the engine reports.
    struct TUsedSheet {
        int Piece = 0; // stock-sheet piece index
        std::vector<TEnginePlacedPiece> Placed;
        std::vector<TEngineWastePiece> Wastes;
        std::vector<TEngineCut> Cuts;
        double CutLength = 0.0;
    };

    // Calls in order, as "Name" or "Name=value".
    QStringList Calls;
    std::vector<TPiece> Pieces;
    std::vector<TPiece> RepositoryPieces;
    int NumberOfPieces = -1;
    int NumberOfRepositoryPieces = 0;
    int Kerf = -1;

    // The layout the next start reports.
    std::vector<TUsedSheet> Layout;
    // Overrides the user id reported for a stock-sheet piece index.
    std::function<int(int)> RepositoryUserId;
    int ProgressEvents = 3;
    bool RaiseFinish = true;
    // Runs inside the start call (after the progress events, before the
    // finish event): a test throws here to make the run fail.
    std::function<void()> DuringRun;
    // Result codes of the two tested property reads (0: success).
    int RepositoryReadError = 0;
    int UtilizedReadError = 0;
    // The bar whose value is noted with each piece.
    QPointer<QProgressBar> Bar;

    void SetRunParameter(int value) override { note(QStringLiteral("RunParameter"), value); }
    void SetKerf(int value) override {
        Kerf = value;
        note(QStringLiteral("Kerf"), value);
    }
    void SetNumberOfPieces(int value) override {
        NumberOfPieces = value;
        Pieces.clear();
        note(QStringLiteral("NumberOfPieces"), value);
    }
    void SetNumberOfRepositoryPieces(int value) override {
        NumberOfRepositoryPieces = value;
        RepositoryPieces.clear();
        note(QStringLiteral("NumberOfRepositoryPieces"), value);
    }
    void SetStripDirection(int value) override { note(QStringLiteral("StripDirection"), value); }
    void SetStripParameterA(int value) override { note(QStringLiteral("StripParameterA"), value); }
    void SetStripParameterB(int value) override { note(QStringLiteral("StripParameterB"), value); }

    TEngineRead GetNumberOfRepositoryPieces() override {
        Calls << QStringLiteral("?NumberOfRepositoryPieces");
        if (RepositoryReadError) return {0, RepositoryReadError, QString()};
        return {NumberOfRepositoryPieces, 0, QString()};
    }
    TEngineRead GetTotalNumberOfUtilizedRepositoryPieces() override {
        Calls << QStringLiteral("?TotalNumberOfUtilizedRepositoryPieces");
        if (UtilizedReadError) return {0, UtilizedReadError, QStringLiteral("Niepowodzenie")};
        return {static_cast<int>(Layout.size()), 0, QString()};
    }

    void SetPiece(int index, int dimension1, int dimension2, int rotationAllowed, int userId,
                  int reserved) override {
        Calls << QStringLiteral("SetPiece");
        Q_UNUSED(reserved);
        Pieces.push_back({index, dimension1, dimension2, rotationAllowed, userId, Bar ? Bar->value() : -1});
    }
    void SetRepositoryPiece(int index, int dimension1, int dimension2, int, int, int, int, int userId, int,
                            int) override {
        Calls << QStringLiteral("SetRepositoryPiece");
        RepositoryPieces.push_back({index, dimension1, dimension2, 0, userId, Bar ? Bar->value() : -1});
    }

    void OptimizeMixed() override { start(QStringLiteral("OptimizeMixed")); }
    void OptimizeStrips() override { start(QStringLiteral("OptimizeStrips")); }

    TEngineRepositoryPiece GetRepositoryPiece(int index) override {
        if (RepositoryUserId) return {RepositoryUserId(index)};
        for (const TPiece& piece : RepositoryPieces)
            if (piece.Index == index) return {piece.UserId};
        return {-1};
    }
    int GetUtilizedRepositoryPiece(int usedSheet) override { return Layout.at(usedSheet).Piece; }
    int GetNumberOfPlacedPieces(int usedSheet) override { return int(Layout.at(usedSheet).Placed.size()); }
    int GetNumberOfWastePieces(int usedSheet) override { return int(Layout.at(usedSheet).Wastes.size()); }
    int GetNumberOfCuts(int usedSheet) override { return int(Layout.at(usedSheet).Cuts.size()); }
    TEnginePlacedPiece GetPlacedPiece(int usedSheet, int item) override {
        return Layout.at(usedSheet).Placed.at(item);
    }
    TEngineWastePiece GetWastePiece(int usedSheet, int item) override {
        return Layout.at(usedSheet).Wastes.at(item);
    }
    TEngineCut GetCut(int usedSheet, int item) override { return Layout.at(usedSheet).Cuts.at(item); }
    double GetRepositoryPieceStatistics(int index) override {
        for (const TUsedSheet& used : Layout)
            if (used.Piece == index) return used.CutLength;
        return 0.0;
    }

    // The calls of one kind, in order.
    QStringList callsStartingWith(const QString& prefix) const {
        QStringList out;
        for (const QString& call : Calls)
            if (call.startsWith(prefix)) out << call;
        return out;
    }

private:
    void note(const QString& name, int value) { Calls << QStringLiteral("%1=%2").arg(name).arg(value); }
    void start(const QString& name) {
        Calls << name;
        for (int i = 0; i < ProgressEvents; ++i)
            if (OnProgress) OnProgress();
        if (DuringRun) DuringRun();
        if (RaiseFinish && OnFinish) OnFinish();
    }
};
