/*
 * Turns a part list or the sheets of a cutting run into quantities and adds them to the extras
 * list, each function on its own. Figures by material are summed in MaterialGroups as whole
 * numbers, so adding loses nothing, and any change of unit comes once per group at the end. Names
 * and most units come from the language texts.
 */
#include "ExtrasStatistics.h"

#include "model/Class_dodatki.h"
#include "model/Class_formatki.h"
#include "model/Class_lista_arkuszy.h"
#include "model/Class_tlumaczenie.h"
#include "model/Tcutmanager.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace ExtrasStatistics {

namespace {

// Sums by material in order of first appearance; materials that differ only
// in letter case share the group of the first.
class MaterialGroups {
public:
    // Compares with the spelling met first: "Oak" 3, "OAK" 2 and "Pine" 1 end as "Oak" 5 and
    // "Pine" 1.
    void add(const QString& material, int64_t amount) {
        for (auto& [name, sum] : groups_) {
            if (name.compare(material, Qt::CaseInsensitive) == 0) {
                sum += amount;
                return;
            }
        }
        groups_.emplace_back(material, amount);
    }
    const std::vector<std::pair<QString, int64_t>>& groups() const { return groups_; }

private:
    std::vector<std::pair<QString, int64_t>> groups_;
};

} // namespace

void AddEdgeBanding(const ListaFormatek& parts, ListaDodatkow& list) {
    const QString name = UserText(60);
    const QString unit = UserText(188);
    for (const formatka& part : parts.Parts) {
        const std::pair<double, const QString*> sides[] = {{part.EdgeLengthL(), &part.EdgeKindL},
                                                           {part.EdgeLengthG(), &part.EdgeKindG},
                                                           {part.EdgeLengthP(), &part.EdgeKindP},
                                                           {part.EdgeLengthD(), &part.EdgeKindD}};
        // Side lengths are in millimetres, so 2500 goes in as 2.5; a side of length 0 adds no
        // item.
        for (const auto& [length, kind] : sides)
            if (length > 0) list.Add(name, unit, 0.0f, *kind, float(length * 0.001));
    }
    list.Compact();
}

void AddPartCounts(const ListaFormatek& parts, ListaDodatkow& list) {
    MaterialGroups groups;
    for (const formatka& part : parts.Parts)
        groups.add(part.Material, part.Quantity);
    for (const auto& [material, sum] : groups.groups())
        list.Add(UserText(210), UserText(17), 0.0f, material, float(sum));
}

void AddPartAreas(const ListaFormatek& parts, ListaDodatkow& list) {
    MaterialGroups groups;
    // Widening the first factor keeps the whole product in 64 bits. Two parts of 2000 x 600 make
    // 2,400,000 mm2, which goes in as 2.4.
    for (const formatka& part : parts.Parts)
        groups.add(part.Material, int64_t(part.NetWidth) * part.NetLength * part.Quantity);
    for (const auto& [material, sum] : groups.groups())
        list.Add(UserText(210), QStringLiteral("M2"), 0.0f, material, float(double(sum) * 0.000001));
}

void AddUsedSheetAreas(const std::vector<TUsedSheetSummary>& sheets, ListaDodatkow& list) {
    MaterialGroups groups;
    // Each sheet is cut down to whole hundredths before the sum, not after it: two sheets of 1.239
    // m2 count 123 each and give 2.46, where their plain sum would give 2.47.
    for (const TUsedSheetSummary& sheet : sheets)
        groups.add(sheet.Material, int64_t(std::trunc(double(sheet.Area) * 100.0)));
    for (const auto& [material, sum] : groups.groups())
        list.Add(UserText(209), QStringLiteral("M2"), 0.0f, material, float(double(sum) * 0.01));
    list.Compact();
}

void AddCutLength(const ListaArkuszy& sheets, ListaDodatkow& list) {
    double sum = 0.0;
    for (const arkusz& sheet : sheets.Sheets) {
        // A sheet without a recorded cut length (-1) adds nothing.
        if (sheet.Used && sheet.CutLength > 0) sum += double(sheet.Quantity) * sheet.CutLength;
    }
    // Added even when the sum is 0, unlike the figures by material, which add nothing for an empty
    // list. Two sheets of 15000 mm each give 30.
    list.Add(UserText(485), QStringLiteral("M"), 0.0f, QString(), float(sum * 0.001));
}

void AddCutCount(const ListaArkuszy& sheets, ListaDodatkow& list) {
    int64_t sum = 0;
    for (const arkusz& sheet : sheets.Sheets) {
        // The plan is tested before it is asked for its cuts, and the count is widened before it
        // is multiplied.
        if (sheet.Used && sheet.CutPlan) sum += int64_t(sheet.CutPlan->CutCount()) * sheet.Quantity;
    }
    list.Add(UserText(500), UserText(17), 0.0f, QString(), float(sum));
}

} // namespace ExtrasStatistics
