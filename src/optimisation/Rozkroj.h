#pragma once

#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QProgressBar;
class TModuleOpt2DX;

// The cutting run (F9) without its windows: the choice of sheets, the sheet
// groups, the engine loop through the adapter, the removal of placed parts,
// the naming and numbering of the result, and applying an accepted result to
// the project's and the stock's lists. The main window asks its questions,
// shows the preview and calls these.

// The options of the main window that a run reads.
struct TCuttingRunOptions {
    bool TestSwitch = false;        // Uruchomproceduretestujaca1
    bool SheetsFromStock = false;   // Automatyczniepobierajarkuszezmagazynu1
    bool OnlyOffcuts = false;       // TnijTylkoOdpady
    bool OnlyFactorySheets = false; // TnijTylkoFabryczne
    bool PreferOffcuts = false;     // PreferujOdpady
    bool MaterialControl = false;   // kontr_mat1
    bool SortBySize = false;        // sort_a
    bool DeepOptimisation = false;  // Pogbionaoptymalizacja1
    float Kerf = 1.0f;
    int32_t EdgeBandThickness = 0;
    int32_t InitialMilling = 0;
    int32_t TestPartCount = 0;
    int32_t TestPartWidth = 0;
    int32_t TestPartLength = 0;
    // The project sheet list's cutting mode decides the engine mode, also
    // when the sheets come from the stock.
    int32_t ProjectCuttingMode = 1;
};

// The most single sheets that one source row gives a run.
inline constexpr int32_t RunSelectionLimit = 10000;

// Progress lines of the run: "text: value" and "text: Not NULL" or "text: NULL".
void DebugLogValue(int value, const QString& text);
void DebugLogPointer(const void* pointer, const QString& text);

// Engine mode of Init: 1 for horizontal strips (mode 2), 2 for mixed (mode 3),
// 0 otherwise.
uint8_t EngineModeOf(int32_t cuttingMode);

// The materials of the active parts in list order (repeats kept), or none when
// a part's material is "Nieokreślony": then every sheet is selected.
std::optional<QStringList> PartMaterials(const ListaFormatek& parts);

// The material keys of one group: the distinct lower-cased, trimmed materials
// of the active run parts in byte order; with control off the empty key only.
std::vector<QString> MaterialKeys(const ListaFormatek& runParts, bool materialControl);

// The sheet groups of the loop, laid out one after the other. The run result
// list itself is the one group when no grouping rule applies; then groups
// holds no list of its own.
struct TSheetGroups {
    std::vector<std::unique_ptr<ListaArkuszy>> Owned;
    std::vector<ListaArkuszy*> Lists;
};
TSheetGroups BuildSheetGroups(ListaArkuszy& results, const TCuttingRunOptions& options);

// Takes off the run part list one record per piece placed on the group's
// used sheets. A part turned by the layout is matched in the orientation it
// had before; names and quantities do not count.
void RemovePlacedParts(ListaFormatek& runParts, const ListaArkuszy& group);

// Offcuts of every result sheet are "Odpad 1", "Odpad 2", ... per sheet.
void NameOffcuts(ListaArkuszy& results);

// Sorts the placed parts of every result sheet by placement (by rows or by
// columns) and numbers them 1, 2, ... per sheet.
void NumberPlacedParts(ListaArkuszy& results, bool byRows);

// Steps of the run from the selection of sheets to the named result. The
// results list receives the used sheets of all groups; runParts is the
// working part list and shrinks as groups place parts. False, with results
// empty, when the selection leaves no sheet: nothing was laid out. A failure
// of the engine leaves as an exception.
bool LayOutParts(const ListaFormatek& projectParts, ListaArkuszy& source, const TCuttingRunOptions& options,
                 TModuleOpt2DX& adapter, QProgressBar* progressBar, ListaArkuszy& results,
                 ListaFormatek& runParts);

// --- Applying an accepted result --------------------------------------------

// Each piece placed on an accepted sheet takes one off the project: from the
// part it was cut for when that part still matches it (name and material
// without regard to case, the same sizes either way round), else from the
// next matching part that has pieces left. Quantities stop at 0; the parts
// stay in the list.
void TakeUsedPartsOff(const ListaArkuszy& results, ListaFormatek& projectParts);

// The accepted sheets leave the list they were selected from: a project sheet
// brought below 1 leaves the list, a stock sheet keeps its row. A position
// that names no row is passed over.
void TakeUsedSheetsOff(const ListaArkuszy& results, ListaArkuszy& source, bool fromStock);

// One sheet record per offcut piece of the accepted sheets, named with
// " (odpad)", with the given margins and settings.
ListaArkuszy CollectOffcuts(const ListaArkuszy& results, float kerf, int32_t thickness, int32_t milling,
                            int32_t marginL, int32_t marginP, int32_t marginG, int32_t marginD);

// Appends the offcuts at least minWidth x minLength to target, one record per
// piece, and merges identical rows. The target keeps its cutting mode and the
// margins of the sheets it already held.
void MoveOffcutsInto(const ListaArkuszy& offcuts, ListaArkuszy& target, int32_t minWidth, int32_t minLength);
