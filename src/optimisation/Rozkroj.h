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

class TModuleOpt2DX;
class TSqliteStockTable;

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

// --- Before a run ---------------------------------------------------------------

// What stops a run before the engine starts.
enum class TRunBlock {
    None,
    NoParts,           // no piece to cut
    PartsExceedSheets, // the pieces cover more than the project's sheets
    NoSheets,          // no sheet piece where the run takes its sheets from
};

// Whether the run has a sheet piece to cut: in the stock (null: there is
// none) when sheetsFromStock, else in the project.
bool RunHasSheets(const ListaArkuszy& projectSheets, const ListaArkuszy* stock, bool sheetsFromStock);

// The checks before a run, in the order the user meets them: the parts (not
// with the test switch, whose test parts replace the project's), then the
// sheets, which come from the stock (null: there is none) when sheetsFromStock.
// Summing the areas refreshes the stored area of each part and sheet.
TRunBlock CheckRun(ListaFormatek& parts, ListaArkuszy& projectSheets, const ListaArkuszy* stock,
                   bool testSwitch, bool sheetsFromStock);

// The warning that tells the user what stopped the run; empty for None.
QString RunBlockMessage(TRunBlock block);

// --- The run ------------------------------------------------------------------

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

// The run's own progress for a progress display, shown from the first call
// on: how many steps there are and how many are done. Within each engine run
// the adapter moves the bar it was given instead.
using TRunProgress = std::function<void(int steps, int done)>;

// Steps of the run from the selection of sheets to the named result. The
// results list receives the used sheets of all groups; runParts is the
// working part list and shrinks as groups place parts. The adapter keeps the
// progress bar its owner gave it (ProgressBar, may be null) for each group.
// False, with results empty, when the selection leaves no sheet: nothing was
// laid out. A failure of the engine leaves as an exception.
bool LayOutParts(const ListaFormatek& projectParts, ListaArkuszy& source, const TCuttingRunOptions& options,
                 TModuleOpt2DX& adapter, const TRunProgress& progress, ListaArkuszy& results,
                 ListaFormatek& runParts);

// --- Applying an accepted result --------------------------------------------

// The result sheets whose acceptance the user kept in the preview.
int AcceptedSheetCount(const ListaArkuszy& results);

// What applying an accepted result does; the main window's options.
struct TApplyOptions {
    bool TakeParts = false;        // Automatyczniezdejmujzprojektuwykorzystaneformatki1
    bool TakeSheets = false;       // Automatyczniezdejmujzmagazynuwykorzystanearkusze1
    bool OffcutsToStock = false;   // Move_odpady
    bool OffcutsToProject = false; // Move_odpady1
    bool SheetsFromStock = false;  // Automatyczniepobierajarkuszezmagazynu1
    // The offcut sheets' settings and margins, and the smallest offcut kept.
    float Kerf = 1.0f;
    int32_t EdgeBandThickness = 0;
    int32_t InitialMilling = 0;
    int32_t MarginL = 0, MarginP = 0, MarginG = 0, MarginD = 0;
    int32_t MinOffcutWidth = 0;
    int32_t MinOffcutLength = 0;

    // Whether there is anything to apply (and so a question to ask).
    bool AnyChange() const { return TakeParts || TakeSheets || OffcutsToStock || OffcutsToProject; }
};

// The lists that applying changed: their views need a refresh, and a changed
// stock is written to the stock table.
struct TAppliedChanges {
    bool ProjectParts = false;
    bool ProjectSheets = false;
    bool Stock = false;
    bool operator==(const TAppliedChanges&) const = default;
};

// Applies an accepted result to the project's lists and to the stock (null:
// there is none): the used parts come off the project, the used sheets off
// the list they came from, and the offcuts go into the stock or the project.
TAppliedChanges ApplyAcceptedResult(const ListaArkuszy& results, const TApplyOptions& options,
                                    ListaFormatek& projectParts, ListaArkuszy& projectSheets,
                                    ListaArkuszy* stock);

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

// --- The stock table ----------------------------------------------------------

// Opens the stock database's sheet table for a rewrite; null when there is no
// stock database. The stock database installs it.
using TSheetStockTableOpener = std::function<std::unique_ptr<TSqliteStockTable>()>;
void SetSheetStockTableOpener(TSheetStockTableOpener opener);

// Rewrites the sheet stock table from the stock list in one transaction. On a
// failure the table keeps its old rows and the error is shown; false then.
// Without a stock database there is nothing to write (true).
bool SaveSheetStockTable(const ListaArkuszy& stock);
