#pragma once

#include "Optimization2dx_engine.h"

#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QProgressBar;

// What the engine laid out, copied into plain records right after a run so
// that nothing later has to ask the engine again. Positions are sheet
// coordinates: origin where side l meets side g, margins included.
struct TReadoutBoard {
    QString Name;
    int32_t Width = 0;  // along x
    int32_t Length = 0; // along y
    int32_t Grain = 0;
    QString Material;
};

struct TReadoutPart : TReadoutBoard {
    int32_t OversizeL = 0, OversizeP = 0, OversizeG = 0, OversizeD = 0;
    bool EdgeL = false, EdgeP = false, EdgeG = false, EdgeD = false;
    QString EdgeText;
    int32_t Tag = 0;
    int32_t X = 0, Y = 0;
    bool GrainAcross = false; // sent to the engine turned
    bool Rotated = false;     // lies turned in the engine's layout
    QString FurtherText1, FurtherText2, FurtherText3, FurtherText4, FurtherText5;
    QString PartText1, PartText2;
    int32_t SourceId = 0;
};
using TReadoutPartVec = std::vector<TReadoutPart>;

struct TReadoutWaste : TReadoutBoard {
    int32_t X = 0, Y = 0;
};
using TReadoutWasteVec = std::vector<TReadoutWaste>;

// A cut's end points are in the engine's orientation of the sheet: on a
// turned sheet x and y are exchanged against the sheet's own.
struct TReadoutCut {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t Value1 = 0; // the next piece begins this far behind the cut
    int32_t Kind = 0;
};
using TReadoutCutVec = std::vector<TReadoutCut>;

struct TReadoutSheet : TReadoutBoard {
    int32_t MarginL = 0, MarginP = 0, MarginG = 0, MarginD = 0;
    bool Used = false;
    bool Offcut = false;
    int32_t Tag = 0;
    bool Rotated = false; // sent to the engine turned and used
    TReadoutPartVec Parts;
    TReadoutWasteVec Wastes;
    TReadoutCutVec Cuts;
    double CutLength = 0.0;
};
using TReadoutSheetVec = std::vector<TReadoutSheet>;

// The one place where the program talks to the optimisation engine. Per
// sheet group of a cutting run: Init once; per material key LoadData and at
// once Run (the finish handler reads the layouts into Results, which grow
// over the keys of the group); then BuildCutPlans once.
class TModuleOpt2DX : public QObject {
    Q_OBJECT
public:
    enum class TState { Idle, Loaded, Running };

    explicit TModuleOpt2DX(QObject* parent = nullptr);
    // With an engine of the caller's choice (the tests' recording engine).
    explicit TModuleOpt2DX(std::unique_ptr<IOptimizationEngine> engine, QObject* parent = nullptr);
    ~TModuleOpt2DX() override;

    // Mode 0 vertical strips, 1 horizontal strips, other values mixed. The
    // progress bar may be null. Empties the results.
    bool Init(uint8_t& mode, QProgressBar* progressBar);
    // Sends the active sheets and parts of the material key (empty: all) to
    // the engine; false, with nothing sent, when a list is missing.
    bool LoadData(ListaArkuszy* sheets, ListaFormatek* parts, const QString& key);
    // Starts the engine in the mode of Init; false, without starting, when the
    // engine holds no stock-sheet pieces. A failed run throws
    // EOptimizationEngineError (or the engine's own exception) and adds no
    // results.
    bool Run();
    // Reads the finished run into Results; called by the finish handler.
    bool ReadResults();

    // Turns the results into result sheets with placed parts, offcuts, cut
    // plans and position codes; false, with nothing done, for a null list.
    bool BuildCutPlans(ListaArkuszy* results);
    void AssignPositionCodes(arkusz& sheet, const TReadoutCutVec& cuts);
    void AssignPositionCodesInRect(int x1, int y1, int x2, int y2, const TReadoutCutVec& cuts,
                                   std::vector<int>& path, std::vector<formatka*>& parts);

    // The engine's event handlers.
    void Optimization2DXYallProgress(QObject* sender);
    void Optimization2DXYallFinish(QObject* sender);

    uint8_t EngineMode = 0;
    TReadoutSheetVec Results;
    QPointer<QProgressBar> ProgressBar;
    std::map<int, arkusz> SheetIds;
    std::map<int, formatka> PartIds;
    int32_t EdgeBandThickness = 0;
    int32_t InitialMilling = 0;
    TState State = TState::Idle;

private:
    void ConnectEngine();
    // A tested property read: on failure the user chooses between stopping
    // (the error leaves as an exception) and going on with 0.
    int CheckedRead(const TEngineRead& read, const QString& property);
    void StepProgress(int step);
    void FinishProgress();

    std::unique_ptr<IOptimizationEngine> Optimization2DXYall;
    bool FinishSeen = false;
};

extern TModuleOpt2DX* ModuleOpt2DX;
