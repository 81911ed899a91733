/*
 * Carries a cutting run from the checks before it to the changes an accepted result makes in the
 * project and stock lists. CheckRun decides whether to start; LayOutParts then selects sheets from
 * the source, splits them into groups and hands each group, with the parts still unplaced, to the
 * adapter. RemovePlacedParts shrinks the working part list between groups, and the used sheets are
 * joined into one result list that ApplyAcceptedResult reads later. Because result sheets name
 * their source row by position, the source list must keep its order from the selection until the
 * used sheets have been taken off.
 */
#include "Rozkroj.h"

#include "Class_tlumaczenie.h"
#include "Logging.h"
#include "Optimization2dx_module.h"
#include "Utilfunctions.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>
#include <set>

namespace {

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A placed piece matches a project part by name and material (without regard
// to case) and by its cutting sizes, either way round.
bool PlacedPieceOf(const formatka& project, const formatka& placed) {
    if (!SameText(project.Name, placed.Name) || !SameMaterial(project.GetMaterial(), placed.GetMaterial()))
        return false;
    return (project.Width == placed.Width && project.Length == placed.Length) ||
           (project.Width == placed.Length && project.Length == placed.Width);
}

// Pending events are handled inside this call, so event handlers can run in the middle of
// LayOutParts; they must not change the lists that the run is working on.
void LetMessageLoopRun() {
    QCoreApplication::processEvents();
}

} // namespace

bool RunHasSheets(const ListaArkuszy& projectSheets, const ListaArkuszy* stock, bool sheetsFromStock) {
    if (sheetsFromStock) return stock && stock->TotalPieces() >= 1;
    return projectSheets.TotalPieces() >= 1;
}

TRunBlock CheckRun(ListaFormatek& parts, ListaArkuszy& projectSheets, const ListaArkuszy* stock,
                   bool testSwitch, bool sheetsFromStock) {
    // A project without a sheet piece skips the area test, so that it can be reported as NoSheets
    // instead of PartsExceedSheets. Equal areas pass: 7 of sheets against 7 of parts leaves 0,
    // while 6 against 7 leaves -1 and blocks the run.
    if (!testSwitch) {
        // One piece of each part against every sheet: a project that needs
        // more sheets than it has is still cut, and the preview lists what
        // did not fit. The stock's sheets are not weighed here.
        if (!sheetsFromStock && projectSheets.TotalPieces() > 0 &&
            projectSheets.ActiveArea() - parts.ActiveArea() < 0)
            return TRunBlock::PartsExceedSheets;
        if (parts.TotalPieces() <= 0) return TRunBlock::NoParts;
    }
    if (!RunHasSheets(projectSheets, stock, sheetsFromStock)) return TRunBlock::NoSheets;
    return TRunBlock::None;
}

QString RunBlockMessage(TRunBlock block) {
    switch (block) {
    case TRunBlock::None:
        return QString();
    case TRunBlock::NoParts:
        return UserText(21) + QStringLiteral(" !");
    case TRunBlock::PartsExceedSheets:
        return UserText(20) + QStringLiteral(" !");
    case TRunBlock::NoSheets:
        return UserText(13) + QStringLiteral(" !");
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a new enumerator lacks a case.
    return QString();
}

void DebugLogValue(int value, const QString& text) {
    OutputDebugString(text + QStringLiteral(": ") + QString::number(value));
}

void DebugLogPointer(const void* pointer, const QString& text) {
    OutputDebugString(text + QStringLiteral(": ") +
                      (pointer ? QStringLiteral("Not NULL") : QStringLiteral("NULL")));
}

uint8_t EngineModeOf(int32_t cuttingMode) {
    switch (cuttingMode) {
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

std::optional<QStringList> PartMaterials(const ListaFormatek& parts) {
    QStringList materials;
    for (const formatka& part : parts.Parts) {
        // Inactive parts are passed over before the material test, so an unspecified material on
        // one of them does not lift the limit. With no active part the caller gets an empty list,
        // which is not the same as no list.
        if (!part.Active) continue;
        const QString material = TrimBlanks(part.GetMaterial());
        if (IsUnspecifiedMaterial(material)) return std::nullopt;
        materials << material;
    }
    return materials;
}

std::vector<QString> MaterialKeys(const ListaFormatek& runParts, bool materialControl) {
    // The single empty key still gives LayOutParts one engine pass per group; an empty vector
    // would give none.
    if (!materialControl) return {QString()};
    // The set merges equal keys, so active parts of "Buk", "buk " and "Dab" give two keys and
    // therefore two engine passes.
    std::set<QString, AnsiLess> keys;
    for (const formatka& part : runParts.Parts) {
        if (part.Active) keys.insert(MaterialKey(part.GetMaterial()));
    }
    return std::vector<QString>(keys.begin(), keys.end());
}

TSheetGroups BuildSheetGroups(ListaArkuszy& results, const TCuttingRunOptions& options) {
    TSheetGroups groups;
    // Splits the selection by copying it twice and filtering each copy: KeepKind(true) leaves the
    // offcuts, KeepKind(false) the factory sheets. The results list itself is not filtered.
    const auto offcutsAndFactory = [&results] {
        std::pair<ListaArkuszy, ListaArkuszy> kinds;
        results.CopyTo(kinds.first);
        kinds.first.KeepKind(true);
        results.CopyTo(kinds.second);
        kinds.second.KeepKind(false);
        return kinds;
    };
    // The first rule that applies wins, so SortBySize hides the two below it. Group order is
    // cutting order: both offcut rules put the factory sheets last, so they receive only the parts
    // that the offcuts could not take.
    if (options.SortBySize) {
        results.GroupByKey(groups.Owned);
    } else if (options.DeepOptimisation) {
        auto [offcuts, factory] = offcutsAndFactory();
        offcuts.GroupByKey(groups.Owned);
        groups.Owned.push_back(std::make_unique<ListaArkuszy>(std::move(factory)));
    } else if (options.PreferOffcuts && options.SheetsFromStock) {
        auto [offcuts, factory] = offcutsAndFactory();
        groups.Owned.push_back(std::make_unique<ListaArkuszy>(std::move(offcuts)));
        groups.Owned.push_back(std::make_unique<ListaArkuszy>(std::move(factory)));
    } else {
        groups.Lists.push_back(&results);
        return groups;
    }
    // Lists points at objects held through unique_ptr, so the pointers stay valid when the
    // returned struct is moved. They end with Owned, which must live as long as Lists is in use.
    for (const auto& group : groups.Owned)
        groups.Lists.push_back(group.get());
    return groups;
}

void RemovePlacedParts(ListaFormatek& runParts, const ListaArkuszy& group) {
    ListaFormatek used;
    for (const arkusz& sheet : group.Sheets) {
        if (!sheet.Used || !sheet.PlacedParts) continue;
        // A result sheet with a quantity above 1 stands for that many equal sheets, so its parts
        // count once per sheet: quantity 3 with 4 placed pieces gives 12 used records.
        for (int32_t unit = 0; unit < sheet.Quantity; ++unit)
            sheet.PlacedParts->ExpandToSingleParts(used, true);
    }
    used.Sort(2, 1);
    runParts.Sort(2, 1);
    DebugLogValue(runParts.TotalPieces(), QStringLiteral("Liczba formatek przed usuwaniem uzytych"));
    DebugLogValue(used.Count(), QStringLiteral("Liczba uzytych formatek"));

    // After a removal the next part slides into position w, so the index moves on only when
    // nothing was removed.
    for (int w = 0; w < runParts.Count();) {
        bool removed = false;
        for (int u = 0; u < used.Count(); ++u) {
            // The piece is turned back in place, so later parts that meet it again compare with it
            // directly and no second turning is needed.
            formatka& piece = used.Parts[size_t(u)];
            // Three more quarter turns bring a part the layout turned back to
            // the orientation, grain and edges it was sent with.
            while (piece.RotationCount != 0)
                piece.Rotate();
            if (runParts.Parts[size_t(w)].IsSameAs(piece)) {
                runParts.RemovePart(w);
                // Each used piece pays for one part only, so two equal parts need two used pieces.
                // The reference named piece must not be read after this removal, which is why the
                // loop is left at once.
                used.RemovePart(u);
                removed = true;
                break;
            }
        }
        if (!removed) ++w;
    }
}

void NameOffcuts(ListaArkuszy& results) {
    const QString name = TLUM->Translate(244);
    for (arkusz& sheet : results.Sheets) {
        if (!sheet.Offcuts) continue;
        int number = 0;
        for (formatka& offcut : sheet.Offcuts->Parts)
            offcut.Name = name + QStringLiteral(" ") + QString::number(++number);
    }
}

void NumberPlacedParts(ListaArkuszy& results, bool byRows) {
    for (arkusz& sheet : results.Sheets) {
        if (!sheet.PlacedParts || sheet.PlacedParts->Count() == 0) continue;
        // Sorting has to come before numbering, because the numbers are meant to follow the
        // placement order.
        sheet.PlacedParts->Sort(8, byRows ? 1 : 0);
        // The numbers follow the start value: 0 gives 1, 2, 3, ...
        sheet.PlacedParts->AssignNumbers(0);
    }
}

bool LayOutParts(const ListaFormatek& projectParts, ListaArkuszy& source, const TCuttingRunOptions& options,
                 TModuleOpt2DX& adapter, const TRunProgress& progress, ListaArkuszy& results,
                 ListaFormatek& runParts) {
    results.Clear();
    results.Kerf = options.Kerf;
    results.EdgeBandThickness = options.EdgeBandThickness;
    results.InitialMilling = options.InitialMilling;
    results.MaxSheetsPerRow = RunSelectionLimit;
    runParts.Clear();
    OutputDebugString("Po wstepnych inicjalizacjach i przed zbednymi materialami/kolorami");

    // Stays without a value when material control is off as well as when a part's material is
    // unspecified; both cases pass null to SelectByMaterial.
    std::optional<QStringList> materials;
    if (options.MaterialControl) materials = PartMaterials(projectParts);
    OutputDebugString("Po wyodrebnieniu materialow/kolorow");
    DebugLogPointer(materials ? &*materials : nullptr, QStringLiteral("ListaKolorow"));

    // Quantities are spread into single records, so a part with quantity 3 becomes three.
    // RemovePlacedParts relies on this, since it takes off one whole record for each placed piece.
    if (!options.TestSwitch)
        projectParts.ExpandToSingleParts(runParts, true);
    else
        runParts.AddRandomTestParts(options.TestPartCount, options.TestPartWidth, options.TestPartLength);
    OutputDebugString("Po wyodrebnieniu materialow/kolorow");

    source.MaxSheetsPerRow = RunSelectionLimit;
    // Each selected sheet remembers its row by the row's index, and applying
    // the result takes the sheet off the row at that position: a list sorted
    // by a column since it was numbered must not send it to another row.
    source.Renumber();
    source.SelectByMaterial(results, materials ? &*materials : nullptr);
    if (options.SheetsFromStock) {
        if (options.OnlyOffcuts) results.KeepKind(true);
        if (options.OnlyFactorySheets) results.KeepKind(false);
    }
    DebugLogPointer(&source, QStringLiteral("ListaArkuszy1"));
    DebugLogPointer(&results, QStringLiteral("ListaArkuszy2"));

    // The order has to be settled before BuildSheetGroups, which forms the groups from this list.
    if (options.SortBySize)
        results.SortByArea();
    else if (options.DeepOptimisation)
        results.SortOffcutsFirst();
    // Leaves before the first progress call and before the adapter is touched. The working part
    // list is already filled at this point.
    if (results.Count() < 1) return false;

    if (progress) progress(runParts.Count(), 0);
    results.Kerf = options.Kerf;
    results.EdgeBandThickness = options.EdgeBandThickness;
    results.InitialMilling = options.InitialMilling;
    LetMessageLoopRun();
    uint8_t engineMode = EngineModeOf(options.ProjectCuttingMode);

    // Without a grouping rule the only group is the results list itself, so the adapter then
    // writes its layouts straight into results.
    TSheetGroups groups = BuildSheetGroups(results, options);
    OutputDebugString("Pocz Petli RozkrojExecute");
    std::size_t laidOut = 0;
    for (ListaArkuszy* group : groups.Lists) {
        DebugLogValue(int(laidOut), QStringLiteral("Numer iteracji optymalizacji"));
        adapter.Init(engineMode, adapter.ProgressBar);
        // The keys are taken afresh for each group from the parts still left, so a material that
        // earlier groups placed completely costs no further engine pass. The cut plans wait until
        // all keys are done, because the passes share the group's sheets.
        for (const QString& key : MaterialKeys(runParts, options.MaterialControl)) {
            adapter.LoadData(group, &runParts, key);
            adapter.Run();
        }
        adapter.BuildCutPlans(group);
        ++laidOut;
        // The placed parts must go before the next group starts, or they would be cut a second
        // time. The group is counted before the early exit, so its sheets still reach the joined
        // result.
        RemovePlacedParts(runParts, *group);
        if (runParts.Count() == 0) break;
    }

    OutputDebugString("Koniec Petli RozkrojExecute");
    // Groups after the last one laid out hold no result.
    ListaArkuszy* first = groups.Lists.front();
    first->RemoveUnused();
    first->CopyTo(results);
    // Starts at 1 because the first group has already been copied. With four groups and all parts
    // placed after the second, laidOut is 2 and only group 1 is appended here.
    for (std::size_t i = 1; i < laidOut; ++i) {
        ListaArkuszy* group = groups.Lists[i];
        group->RemoveUnused();
        results.Sheets.insert(results.Sheets.end(), group->Sheets.begin(), group->Sheets.end());
    }
    results.Renumber();

    NameOffcuts(results);
    OutputDebugString("Po przepisaniu outputu RozkrojExecute");
    if (progress) progress(100, 0);
    LetMessageLoopRun();
    return true;
}

// --- Applying an accepted result --------------------------------------------

void TakeUsedPartsOff(const ListaArkuszy& results, ListaFormatek& projectParts) {
    for (const arkusz& sheet : results.Sheets) {
        if (!sheet.Used || !sheet.PlacedParts) continue;
        for (const formatka& placed : sheet.PlacedParts->Parts) {
            // Three equal sheets with a record of 2 pieces make 6 to take off. If the part they
            // were cut for has 4 left, it drops to 0 and the remaining 2 come from other matching
            // parts.
            int32_t left = sheet.Quantity * placed.Quantity;
            const auto takeFrom = [&](formatka& part) {
                // A negative quantity counts as 0 here; otherwise the subtraction would raise the
                // part's quantity and increase what is left to take.
                const int32_t taken = std::min(left, std::max(part.Quantity, 0));
                part.Quantity -= taken;
                left -= taken;
            };
            // First the part the piece was cut for, then any other part of
            // the same kind that still has pieces.
            for (formatka& part : projectParts.Parts) {
                if (part.SourceId == placed.SourceId && PlacedPieceOf(part, placed)) {
                    takeFrom(part);
                    break;
                }
            }
            // This pass may meet the first part again, but it takes nothing twice: by then either
            // nothing is left to take or that part has no pieces.
            for (formatka& part : projectParts.Parts) {
                if (left <= 0) break;
                if (PlacedPieceOf(part, placed)) takeFrom(part);
            }
        }
    }
}

void TakeUsedSheetsOff(const ListaArkuszy& results, ListaArkuszy& source, bool fromStock) {
    std::set<int32_t> touched;
    for (const arkusz& sheet : results.Sheets) {
        if (!sheet.Used) continue;
        const int32_t at = sheet.SourceIndex;
        if (at < 0 || at >= source.Count()) continue;
        // Several result sheets can come from the same row, so all subtractions are finished
        // before any row is removed.
        source.Sheets[size_t(at)].Quantity -= sheet.Quantity;
        touched.insert(at);
    }
    if (fromStock) return;
    // Rows go from the highest position down. Removing row 2 before row 5 would shift row 5 to
    // position 4, and the stored position would name another sheet.
    for (auto at = touched.rbegin(); at != touched.rend(); ++at) {
        if (source.Sheets[size_t(*at)].Quantity < 1) source.Remove(uint32_t(*at), true);
    }
}

ListaArkuszy CollectOffcuts(const ListaArkuszy& results, float kerf, int32_t thickness, int32_t milling,
                            int32_t marginL, int32_t marginP, int32_t marginG, int32_t marginD) {
    ListaArkuszy offcuts;
    offcuts.Kerf = kerf;
    offcuts.EdgeBandThickness = thickness;
    offcuts.InitialMilling = milling;
    for (int32_t i = 0; i < results.Count(); ++i) {
        const arkusz& sheet = results.Sheets[size_t(i)];
        if (!sheet.Used) continue;
        for (int32_t unit = 0; unit < sheet.Quantity; ++unit)
            results.AddOffcutsAsSheets(i, offcuts);
    }
    offcuts.SetMarginsAll(marginL, marginP, marginG, marginD);
    return offcuts;
}

void MoveOffcutsInto(const ListaArkuszy& offcuts, ListaArkuszy& target, int32_t minWidth, int32_t minLength) {
    struct TMargins {
        int32_t L, P, G, D;
    };
    // The margins are saved by position before the copy. Putting them back relies on the offcuts
    // being appended behind the existing rows, and it must happen before RemoveZeroRows, which can
    // merge or drop rows and shift the positions.
    std::vector<TMargins> kept;
    for (const arkusz& sheet : target.Sheets)
        kept.push_back({sheet.MarginL, sheet.MarginP, sheet.MarginG, sheet.MarginD});
    offcuts.CopyActiveAtLeast(target, minWidth, minLength, false);
    // The sheets that were there keep their own margins; only the offcuts
    // come with the margins they were given.
    for (std::size_t i = 0; i < kept.size(); ++i)
        target.Sheets[i].SetMargins(kept[i].L, kept[i].P, kept[i].G, kept[i].D);
    target.RemoveZeroRows(false, true, true);
}

// Counts result records, not single sheets: one used record with quantity 3 adds 1.
int AcceptedSheetCount(const ListaArkuszy& results) {
    return int(std::count_if(results.Sheets.begin(), results.Sheets.end(),
                             [](const arkusz& sheet) { return sheet.Used != 0; }));
}

TAppliedChanges ApplyAcceptedResult(const ListaArkuszy& results, const TApplyOptions& options,
                                    ListaFormatek& projectParts, ListaArkuszy& projectSheets,
                                    ListaArkuszy* stock) {
    TAppliedChanges changes;
    if (options.TakeParts) {
        TakeUsedPartsOff(results, projectParts);
        changes.ProjectParts = true;
    }
    // Sheets come off before offcuts go in, since TakeUsedSheetsOff finds rows by position and
    // MoveOffcutsInto can remove or merge rows. The change flags tell which steps ran, even if no
    // quantity changed.
    if (options.TakeSheets) {
        if (!options.SheetsFromStock) {
            TakeUsedSheetsOff(results, projectSheets, false);
            changes.ProjectSheets = true;
        } else if (stock) {
            TakeUsedSheetsOff(results, *stock, true);
            changes.Stock = true;
        }
    }
    const bool offcutsToStock = options.OffcutsToStock && stock;
    if (!offcutsToStock && !options.OffcutsToProject) return changes;
    // Collected once and left unchanged, so when both targets are switched on, the stock and the
    // project each receive the full set of offcuts.
    const ListaArkuszy offcuts =
        CollectOffcuts(results, options.Kerf, options.EdgeBandThickness, options.InitialMilling,
                       options.MarginL, options.MarginP, options.MarginG, options.MarginD);
    if (offcutsToStock) {
        MoveOffcutsInto(offcuts, *stock, options.MinOffcutWidth, options.MinOffcutLength);
        changes.Stock = true;
    }
    if (options.OffcutsToProject) {
        MoveOffcutsInto(offcuts, projectSheets, options.MinOffcutWidth, options.MinOffcutLength);
        changes.ProjectSheets = true;
    }
    return changes;
}
