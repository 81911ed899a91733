#pragma once

#include "Class_arkusze.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TStockTable;

// An ordered list of sheets with the settings of a cutting run.
class ListaArkuszy {
public:
    // Copies share the sheets' layouts and cut plans, as sheet copies do.
    ListaArkuszy() = default;

    std::vector<arkusz> Sheets;
    // At most this many single sheets are taken from one row for a run.
    int32_t MaxSheetsPerRow = 100;
    int32_t EdgeBandThickness = 0;
    int32_t InitialMilling = 0;
    uint8_t MergeOffcuts = 1;
    // An offcut narrower or shorter than these is waste; -1: no minimum.
    int32_t MinOffcutWidth = -1;
    int32_t MinOffcutLength = -1;
    float Kerf = 1.0f;
    // 1 vertical strips, 2 horizontal strips, 3 mixed, 4 advanced.
    int32_t CuttingMode = 1;
    int32_t SortColumn = 1;
    uint8_t SortDirection = 0;

    // The list itself.
    int32_t Count() const;
    int32_t Add(const QString& name, int32_t width, int32_t length, int32_t quantity, int32_t grain,
                const QString& material, bool active, bool isOffcut);
    bool Remove(uint32_t index, bool byPosition);
    void Clear();
    void Renumber();
    int32_t CountPieces(const QString& material) const;
    int32_t TotalPieces() const;
    void SetMarginsAll(int32_t l, int32_t p, int32_t g, int32_t d);
    int32_t MarginOfSide(const QString& side) const;
    int32_t CopyTo(ListaArkuszy& target) const;
    // Appends one record per active sheet inside one transaction; on an
    // error nothing of the write stays and the error reaches the caller.
    // False when the table is not open (nothing is written).
    bool WriteStockTable(TStockTable& table) const;

    // Results and statistics (millimetres, square millimetres). They store
    // the areas they compute in the records.
    float ActiveArea();
    int32_t UsedSheetCount() const;
    double UsedSheetsArea();
    double PlacedPartsArea();
    double PlacedPartsNetArea() const;
    double OffcutArea();
    double SmallOffcutArea();
    float UsagePercent();
    float WastePercent();
    int32_t CountPlacedPieces(const QString& kind) const;
    float AveragePartsPerSheet() const;
    int32_t CountBandedParts() const;
    float EdgeLengthByMaterial(EdgeLengthMap& lengths) const;
    float CutLengthTotal() const;
    void RemoveZeroRows(bool removeZero, bool offcuts, bool factory);
    // Merges used result sheets of the same layout cut from the same source
    // row: applying a result takes each row's own sheets off it.
    void MergeIdentical();
    bool SamePlacement(int32_t first, int32_t second) const;
    int32_t AddOffcutsAsSheets(int32_t index, ListaArkuszy& target) const;

    // Selection and grouping for a cutting run. A null materials list takes
    // every material.
    int32_t SelectByMaterial(ListaArkuszy& target, const QStringList* materials) const;
    int32_t CopyActiveAtLeast(ListaArkuszy& target, int32_t minWidth, int32_t minLength,
                              bool clearFirst) const;
    void KeepKind(bool isOffcut);
    int32_t RemoveUnused();
    // Replaces the groups by new lists that carry this list's settings, as
    // many as the sheets need; returns the index of the last group.
    int32_t GroupByKey(std::vector<std::unique_ptr<ListaArkuszy>>& groups);

    // Orderings.
    void SortByArea();
    void SortOffcutsFirst();
    void SortByColumn(int32_t column, uint8_t direction);

private:
    void CopySettingsTo(ListaArkuszy& target) const;
    bool SameRow(const arkusz& a, const arkusz& b) const;
};
