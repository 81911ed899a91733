/*
 * Keeps an ordered list of stock sheets and takes it through a cutting run: rows are expanded into
 * single sheets, grouped, sorted, merged again and summed into areas, counts and percentages.
 * Selection and stock totals go by Active, while result totals go by Used and read the PlacedParts
 * and Offcuts of a sheet, weighted with its Quantity. SourceIndex on a run sheet holds the Index
 * of the row it came from, so reordering and renumbering the source list in between breaks that
 * link. Some removals and sorts renumber and others leave Index alone, so check which kind a
 * caller relies on.
 */
#include "Class_lista_arkuszy.h"
#include "Utilfunctions.h"

#include "Codepage.h"
#include "PartTexts.h"
#include "SoftAssert.h"
#include "StockTable.h"

#include <algorithm>
#include <utility>

namespace {

// Width times length as the 32-bit product the records keep (it wraps for
// sizes no real sheet has), as a double.
double GrossArea(int32_t width, int32_t length) {
    // The product is formed unsigned because signed overflow is undefined in C++. 2800 x 2070
    // gives 5796000, while 50000 x 50000 wraps to -1794967296.
    return static_cast<double>(
        static_cast<int32_t>(static_cast<uint32_t>(width) * static_cast<uint32_t>(length)));
}

// Recomputes the stored Area from the present gross size, so a total does not depend on a value
// saved before the size changed. Methods that use it write to the records and therefore cannot be
// const.
double RefreshArea(Plyta& record) {
    record.Area = GrossArea(record.Width, record.Length);
    return record.Area;
}

const QString kOffcutSuffix = QStringLiteral(" (odpad)");

} // namespace

// ---------------------------------------------------------------------------
// The list itself

int32_t ListaArkuszy::Count() const {
    return static_cast<int32_t>(Sheets.size());
}

// Appends one row and returns its position, which is also its Index. A 2800 x 2070 sheet gets Area
// 5796000 and Perimeter 9740; the perimeter is worked out in double, so it cannot wrap as the area
// can.
int32_t ListaArkuszy::Add(const QString& name, int32_t width, int32_t length, int32_t quantity, int32_t grain,
                          const QString& material, bool active, bool isOffcut) {
    arkusz sheet;
    sheet.Width = width;
    sheet.Length = length;
    sheet.Area = GrossArea(width, length);
    sheet.Perimeter = 2.0 * width + 2.0 * length;
    // Passes the new sheet's own margins back in, after width and length are set.
    sheet.SetMargins(sheet.MarginL, sheet.MarginP, sheet.MarginG, sheet.MarginD);
    sheet.Name = name;
    sheet.Quantity = quantity;
    sheet.Index = Count();
    sheet.Material = material;
    sheet.Active = active ? 1 : 0;
    sheet.IsOffcut = isOffcut ? 1 : 0;
    // The range is tested before narrowing to one byte, where 256 would turn into 0. Any other
    // code leaves the grain a new sheet starts with.
    if (grain >= 0 && grain <= 2) sheet.Grain = static_cast<uint8_t>(grain);
    Sheets.push_back(std::move(sheet));
    return Count() - 1;
}

// Removes by position or by the stored Index value. Removal by position renumbers at once; removal
// by value leaves the other Index values alone, so several rows can be removed one after another
// by the numbers they had at the start.
bool ListaArkuszy::Remove(uint32_t index, bool byPosition) {
    if (Sheets.empty()) return false;
    if (byPosition) {
        if (index >= Sheets.size()) return false;
        Sheets.erase(Sheets.begin() + index);
        Renumber();
        return true;
    }
    if (index > Sheets.size()) return false;
    // The stock window removes its selected rows this way and renumbers
    // afterwards, so a value that no sheet carries is not an error.
    const auto found = std::find_if(Sheets.begin(), Sheets.end(), [index](const arkusz& sheet) {
        return sheet.Index == static_cast<int32_t>(index);
    });
    if (found != Sheets.end()) Sheets.erase(found);
    return true;
}

// Resets four settings along with the rows. The row limit, offcut minimums, offcut merging flag
// and sort choice survive, so callers that need the old kerf or cutting mode must save or copy
// them.
void ListaArkuszy::Clear() {
    Sheets.clear();
    CuttingMode = 1;
    Kerf = 1.0f;
    EdgeBandThickness = 0;
    InitialMilling = 0;
}

void ListaArkuszy::Renumber() {
    for (std::size_t i = 0; i < Sheets.size(); ++i)
        Sheets[i].Index = static_cast<int32_t>(i);
}

// Counts the pieces of active rows, with an empty material standing for all materials. The sum
// runs in 64 bits so that large quantities cannot overflow it before QuantityTotal turns it into
// the 32-bit result.
int32_t ListaArkuszy::CountPieces(const QString& material) const {
    int64_t pieces = 0;
    for (const arkusz& sheet : Sheets) {
        if (!sheet.Active) continue;
        if (material.isEmpty() || SameMaterial(sheet.GetMaterial(), material)) pieces += sheet.Quantity;
    }
    return QuantityTotal(pieces);
}

int32_t ListaArkuszy::TotalPieces() const {
    return CountPieces(QString());
}

void ListaArkuszy::SetMarginsAll(int32_t l, int32_t p, int32_t g, int32_t d) {
    for (arkusz& sheet : Sheets)
        sheet.SetMargins(l, p, g, d);
}

// The first sheet answers for the whole list. The empty test must come first, since front() on an
// empty vector is undefined.
int32_t ListaArkuszy::MarginOfSide(const QString& side) const {
    return Sheets.empty() ? 0 : Sheets.front().MarginOfSide(side);
}

// Copies the list-wide settings but no sheets. A new setting of this kind has to be added here, or
// CopyTo and the groups made by GroupByKey will lose it.
void ListaArkuszy::CopySettingsTo(ListaArkuszy& target) const {
    target.MaxSheetsPerRow = MaxSheetsPerRow;
    target.EdgeBandThickness = EdgeBandThickness;
    target.InitialMilling = InitialMilling;
    target.MergeOffcuts = MergeOffcuts;
    target.MinOffcutWidth = MinOffcutWidth;
    target.MinOffcutLength = MinOffcutLength;
    target.Kerf = Kerf;
    target.CuttingMode = CuttingMode;
    target.SortColumn = SortColumn;
    target.SortDirection = SortDirection;
}

int32_t ListaArkuszy::CopyTo(ListaArkuszy& target) const {
    if (&target != this) {
        target.Sheets = Sheets;
        CopySettingsTo(target);
    }
    return Count();
}

// Inserts one table row per active sheet row, keeping the quantity as a number instead of
// expanding it. A closed table gives false before anything is written.
bool ListaArkuszy::WriteStockTable(TStockTable& table) const {
    if (!table.IsOpen()) return false;
    // The net size columns are optional: their presence is looked up once here, and a table
    // without them is still written with the remaining fields.
    const bool netLength = table.HasField(QStringLiteral("Dl_netto"));
    const bool netWidth = table.HasField(QStringLiteral("Szer_netto"));
    return table.WriteInTransaction([&] {
        for (const arkusz& sheet : Sheets) {
            if (!sheet.Active) continue;
            table.Insert();
            table.SetText(QStringLiteral("Nazwa"), sheet.Name);
            table.SetText(QStringLiteral("Dlugosc"), QString::number(sheet.Length));
            table.SetText(QStringLiteral("Szerokosc"), QString::number(sheet.Width));
            if (netLength) table.SetText(QStringLiteral("Dl_netto"), QString::number(sheet.NetLength));
            if (netWidth) table.SetText(QStringLiteral("Szer_netto"), QString::number(sheet.NetWidth));
            table.SetText(QStringLiteral("Ilosc"), QString::number(sheet.Quantity));
            table.SetText(QStringLiteral("Struktura"), GrainText(sheet));
            table.SetText(QStringLiteral("Typ"), sheet.Material);
            table.SetInteger(QStringLiteral("Jest_odpadem"), sheet.IsOffcut ? 1 : 0);
            table.Post();
        }
    });
}

// ---------------------------------------------------------------------------
// Results and statistics

float ListaArkuszy::ActiveArea() {
    // One multiplication per row: adding once per sheet took seconds for a
    // large quantity and lost precision in single precision.
    double total = 0.0;
    for (arkusz& sheet : Sheets) {
        if (!sheet.Active) continue;
        const double area = RefreshArea(sheet);
        // The area is rounded to single precision before it is multiplied. A row with zero or
        // negative quantity adds nothing, though its Area has been refreshed.
        if (sheet.Quantity > 0) total += static_cast<double>(static_cast<float>(area)) * sheet.Quantity;
    }
    return static_cast<float>(total);
}

int32_t ListaArkuszy::UsedSheetCount() const {
    int64_t count = 0;
    for (const arkusz& sheet : Sheets) {
        if (sheet.Used) count += sheet.Quantity;
    }
    return QuantityTotal(count);
}

// Unlike ActiveArea this goes by Used, not Active, and stays in double. It is the divisor of both
// percentages.
double ListaArkuszy::UsedSheetsArea() {
    double total = 0.0;
    for (arkusz& sheet : Sheets) {
        if (sheet.Used) total += RefreshArea(sheet) * sheet.Quantity;
    }
    return total;
}

// A placed record counts once per sheet, times the number of identical sheets: a 500 x 400 part on
// a sheet row of quantity 3 adds 600000. The record's own Quantity does not enter.
double ListaArkuszy::PlacedPartsArea() {
    double total = 0.0;
    for (arkusz& sheet : Sheets) {
        if (!sheet.Used || !sheet.PlacedParts) continue;
        for (formatka& part : sheet.PlacedParts->Parts)
            total += RefreshArea(part) * sheet.Quantity;
    }
    return total;
}

double ListaArkuszy::PlacedPartsNetArea() const {
    double total = 0.0;
    for (const arkusz& sheet : Sheets) {
        if (sheet.Used && sheet.PlacedParts)
            total += static_cast<double>(sheet.PlacedParts->ActiveNetAreaTotal()) * sheet.Quantity;
    }
    return total;
}

// Takes offcuts of any size; SmallOffcutArea applies the minimum sizes.
double ListaArkuszy::OffcutArea() {
    double total = 0.0;
    for (arkusz& sheet : Sheets) {
        if (!sheet.Used || !sheet.Offcuts) continue;
        for (formatka& offcut : sheet.Offcuts->Parts)
            total += RefreshArea(offcut) * sheet.Quantity;
    }
    return total;
}

// Sums the offcuts too small to keep. A negative minimum in either direction switches the
// calculation off and gives 0.
double ListaArkuszy::SmallOffcutArea() {
    if (MinOffcutWidth < 0 || MinOffcutLength < 0) return 0.0;
    double total = 0.0;
    for (arkusz& sheet : Sheets) {
        if (!sheet.Used || !sheet.Offcuts) continue;
        for (formatka& offcut : sheet.Offcuts->Parts) {
            const double area = RefreshArea(offcut);
            // Falling short in one direction is enough, and the limit itself still passes: with
            // minimums of 300 x 300, a 200 x 2000 offcut is counted and a 300 x 300 one is not.
            if (offcut.Width < MinOffcutWidth || offcut.Length < MinOffcutLength)
                total += area * sheet.Quantity;
        }
    }
    return total;
}

// Gross area of placed parts as a share of the used sheets. Parts of 3000000 on sheets of 4000000
// give 75; with no used area the result is 0 instead of a division by zero.
float ListaArkuszy::UsagePercent() {
    const double sheets = UsedSheetsArea();
    if (sheets == 0.0) return 0.0f;
    return static_cast<float>(static_cast<long double>(PlacedPartsArea()) * 100.0L / sheets);
}

// The share of used sheet area lost to small offcuts, for example 200000 of 4000000 gives 5. If
// just one minimum is negative the first test lets it through, but SmallOffcutArea then returns 0
// and so does this.
float ListaArkuszy::WastePercent() {
    if (MinOffcutWidth < 0 && MinOffcutLength < 0) return 0.0f;
    const double sheets = UsedSheetsArea();
    if (sheets == 0.0) return 0.0f;
    return static_cast<float>(100.0L * SmallOffcutArea() / sheets);
}

// The exact text "odpady" selects the offcuts; any other text selects the placed parts.
int32_t ListaArkuszy::CountPlacedPieces(const QString& kind) const {
    const bool offcuts = kind == QStringLiteral("odpady");
    int64_t count = 0;
    for (const arkusz& sheet : Sheets) {
        if (!sheet.Used) continue;
        const auto& list = offcuts ? sheet.Offcuts : sheet.PlacedParts;
        // The piece count is widened before multiplying, so the product is formed in 64 bits.
        // Three pieces on a sheet row of quantity 4 count as 12.
        if (list) count += int64_t(list->TotalPieces()) * sheet.Quantity;
    }
    return QuantityTotal(count);
}

float ListaArkuszy::AveragePartsPerSheet() const {
    const int32_t sheets = UsedSheetCount();
    // Without used sheets the integer division below would divide by zero.
    if (sheets == 0) return 0.0f;
    return static_cast<float>(CountPlacedPieces(QStringLiteral("formatki")) / sheets);
}

// Counts part records with a banded side, weighted by the quantity of their sheet. The test
// compares texts, so text 61 and the wording of EdgeBandingText must stay the same.
int32_t ListaArkuszy::CountBandedParts() const {
    // Text 61 "Brak" is what EdgeBandingText gives a part banded nowhere.
    const QString none = PartTexts::text(61);
    int32_t count = 0;
    for (const arkusz& sheet : Sheets) {
        if (!sheet.Used || !sheet.PlacedParts) continue;
        for (const formatka& part : sheet.PlacedParts->Parts) {
            if (EdgeBandingText(part) != none) count += sheet.Quantity;
        }
    }
    return count;
}

float ListaArkuszy::EdgeLengthByMaterial(EdgeLengthMap& lengths) const {
    float total = 0.0f;
    for (const arkusz& sheet : Sheets) {
        if (sheet.Used && sheet.PlacedParts)
            total += static_cast<float>(sheet.PlacedParts->EdgeLengthByMaterial(lengths, sheet.Quantity) *
                                        sheet.Quantity);
    }
    return total;
}

float ListaArkuszy::CutLengthTotal() const {
    float total = 0.0f;
    for (const arkusz& sheet : Sheets) {
        if (sheet.Used) total += static_cast<float>(sheet.Quantity * sheet.CutLength);
    }
    return total;
}

// Decides whether two rows describe the same sheet. Turned sizes match only without grain on both
// sides: 2800 x 2070 equals 2070 x 2800 when both grains are 0, but not when either is 1. Name and
// material must match exactly, including case.
bool ListaArkuszy::SameRow(const arkusz& a, const arkusz& b) const {
    if (a.Name != b.Name || a.Material != b.Material) return false;
    if (a.Width == b.Width && a.Length == b.Length && a.Grain == b.Grain) return true;
    return a.Width == b.Length && a.Length == b.Width && a.Grain == 0 && b.Grain == 0;
}

// Drops empty rows of the chosen kinds, then joins later duplicates into the earliest matching
// row. The joining takes place whatever the three flags say.
void ListaArkuszy::RemoveZeroRows(bool removeZero, bool offcuts, bool factory) {
    for (int32_t i = 0; i < Count(); ++i) {
        // A loop and not a single test, because each removal moves the next row into position i,
        // and that row may be empty too. The count shrinks meanwhile, so the bound is checked
        // again here and after the loop.
        while (removeZero && i < Count() && Sheets[i].Quantity < 1 &&
               ((offcuts && Sheets[i].IsOffcut) || (factory && !Sheets[i].IsOffcut)))
            Remove(static_cast<uint32_t>(i), true);
        if (i >= Count()) break;
        for (int32_t j = i + 1; j < Count();) {
            // AddQuantity is reached only for matching rows, and its result decides: when it
            // returns false, the second row stays as a row of its own.
            if (SameRow(Sheets[i], Sheets[j]) && AddQuantity(Sheets[i].Quantity, Sheets[j].Quantity)) {
                Remove(static_cast<uint32_t>(j), true);
            } else {
                ++j;
            }
        }
    }
}

// Joins result sheets that were cut alike, so equal layouts appear as one row with a higher
// quantity. Rows with a quantity below 1 are removed as they are reached. Unlike RemoveZeroRows it
// also demands the same source row, both sheets used and the same placement.
void ListaArkuszy::MergeIdentical() {
    for (int32_t i = 0; i < Count();) {
        if (Sheets[i].Quantity < 1) {
            Remove(static_cast<uint32_t>(i), true);
            continue;
        }
        for (int32_t j = i + 1; j < Count();) {
            // The cheap comparisons stand before SamePlacement, which searches through the part
            // lists, and AddQuantity stands last so that it runs only when everything else agrees.
            if (SameRow(Sheets[i], Sheets[j]) && Sheets[i].SourceIndex == Sheets[j].SourceIndex &&
                Sheets[i].Used && Sheets[j].Used && SamePlacement(i, j) &&
                AddQuantity(Sheets[i].Quantity, Sheets[j].Quantity)) {
                Remove(static_cast<uint32_t>(j), true);
            } else {
                ++j;
            }
        }
        ++i;
    }
}

// Compares two layouts regardless of the order of their parts. Offcuts are compared by number
// only. An index outside the list throws, because at() checks it.
bool ListaArkuszy::SamePlacement(int32_t first, int32_t second) const {
    const arkusz& a = Sheets.at(first);
    const arkusz& b = Sheets.at(second);
    const auto size = [](const std::shared_ptr<ListaFormatek>& list) {
        return list ? list->Parts.size() : 0;
    };
    if (size(a.PlacedParts) != size(b.PlacedParts) || size(a.Offcuts) != size(b.Offcuts)) return false;
    if (!a.PlacedParts) return true;
    static const QString sides[] = {QStringLiteral("l"), QStringLiteral("p"), QStringLiteral("g"),
                                    QStringLiteral("d")};
    // Parts of the second sheet not yet paired. A partner is taken out once found, so two equal
    // parts on one sheet need two equal parts on the other.
    std::vector<const formatka*> candidates;
    for (const formatka& part : b.PlacedParts->Parts)
        candidates.push_back(&part);
    for (const formatka& part : a.PlacedParts->Parts) {
        const auto partner = std::find_if(candidates.begin(), candidates.end(), [&](const formatka* other) {
            if (part.Name.compare(other->Name, Qt::CaseInsensitive) != 0 || part.Width != other->Width ||
                part.Length != other->Length)
                return false;
            for (int c = 0; c < 4; ++c) {
                if (part.Corners[c] != other->Corners[c]) return false;
            }
            for (const QString& side : sides) {
                if (part.HasEdge(side) != other->HasEdge(side)) return false;
            }
            // HasEdge accepts any non-zero flag, while the text lists sides whose flag is exactly
            // 1. Flags 1 and 2 on the same side therefore pass the loop above but differ here.
            return EdgeBandingText(part) == EdgeBandingText(*other);
        });
        if (partner == candidates.end()) return false;
        candidates.erase(partner);
    }
    return true;
}

// Turns the offcut records of one used sheet into active offcut sheets of quantity 1. Returns -1
// for a bad index, 0 when the sheet is unused or has no offcut list, otherwise the number added.
int32_t ListaArkuszy::AddOffcutsAsSheets(int32_t index, ListaArkuszy& target) const {
    if (index < 0 || index >= Count()) return -1;
    const arkusz& sheet = Sheets[index];
    if (!sheet.Used || !sheet.Offcuts) return 0;
    // Taken whole first: the target may be this very list.
    const std::vector<formatka> offcuts = sheet.Offcuts->Parts;
    int32_t added = 0;
    for (const formatka& offcut : offcuts) {
        QString name = offcut.Name;
        // An offcut cut from an earlier offcut already carries the suffix, which is not added a
        // second time.
        if (!name.contains(kOffcutSuffix)) name += kOffcutSuffix;
        target.Add(name, offcut.Width, offcut.Length, 1, offcut.Grain, offcut.Material, true, true);
        ++added;
    }
    return added;
}

// ---------------------------------------------------------------------------
// Selection and grouping for a cutting run

int32_t ListaArkuszy::SelectByMaterial(ListaArkuszy& target, const QStringList* materials) const {
    // The target has to be another list, since Clear would empty the rows about to be read.
    TN_ASSERT(&target != this, return Count());
    target.Clear();
    for (const arkusz& row : Sheets) {
        if (!row.Active) continue;
        const QString material = TrimBlanks(row.Material);
        const QString name = TrimBlanks(row.Name);
        // A null list takes all active rows. Otherwise the trimmed material or the trimmed name
        // must be listed, in any case of letters; a row with unspecified material is taken
        // regardless.
        const bool taken = !materials || materials->contains(material, Qt::CaseInsensitive) ||
                           materials->contains(name, Qt::CaseInsensitive) || IsUnspecifiedMaterial(material);
        if (!taken) continue;
        // Each row becomes single sheets up to the limit: quantity 30 with MaxSheetsPerRow 10
        // gives 10 sheets, and a quantity of 0 or less gives none.
        const int32_t pieces = std::min(row.Quantity, MaxSheetsPerRow);
        for (int32_t piece = 0; piece < pieces; ++piece) {
            // Add runs before the subscript is applied, so the reference points into the vector
            // after any growth. It must not be kept beyond the next Add.
            arkusz& sheet = target.Sheets[target.Add(row.Name, row.Width, row.Length, 1, row.Grain,
                                                     row.Material, true, row.IsOffcut != 0)];
            sheet.CutPlan = row.CutPlan;
            sheet.SourceIndex = row.Index;
            sheet.Used = row.Used;
            sheet.SetMargins(row.MarginL, row.MarginP, row.MarginG, row.MarginD);
            sheet.CutLength = row.CutLength;
        }
    }
    // The margins of the first row, active or not, go to the whole selection, so this has to
    // follow the loop that copies them row by row.
    if (!Sheets.empty()) {
        const arkusz& first = Sheets.front();
        target.SetMarginsAll(first.MarginL, first.MarginP, first.MarginG, first.MarginD);
    }
    // Must come after Clear, which resets these four. The target's other settings are left as they
    // were.
    target.Kerf = Kerf;
    target.CuttingMode = CuttingMode;
    target.EdgeBandThickness = EdgeBandThickness;
    target.InitialMilling = InitialMilling;
    return target.Count();
}

// Appends active sheets that reach both minimums as single pieces, without the row limit of
// SelectByMaterial. The result is the size of the whole target, including sheets it held before
// when clearFirst is false.
int32_t ListaArkuszy::CopyActiveAtLeast(ListaArkuszy& target, int32_t minWidth, int32_t minLength,
                                        bool clearFirst) const {
    TN_ASSERT(&target != this, return Count());
    // The target is the stock or the project's sheet list: its cutting mode
    // is the user's choice and stays, whatever list the sheets come from.
    const int32_t cuttingMode = target.CuttingMode;
    if (clearFirst) {
        target.Clear();
        target.CuttingMode = cuttingMode;
    }
    // An empty source returns 0 here and leaves the target's kerf, allowances and margins alone,
    // even if the target still holds sheets.
    if (Sheets.empty()) return 0;
    for (const arkusz& sheet : Sheets) {
        if (!sheet.Active || sheet.Width < minWidth || sheet.Length < minLength) continue;
        for (int32_t piece = 0; piece < sheet.Quantity; ++piece) {
            arkusz& copy = target.Sheets[target.Add(sheet.Name, sheet.Width, sheet.Length, 1, sheet.Grain,
                                                    sheet.Material, true, sheet.IsOffcut != 0)];
            copy.SourceIndex = sheet.Index;
            copy.CutLength = sheet.CutLength;
        }
    }
    target.Kerf = Kerf;
    target.EdgeBandThickness = EdgeBandThickness;
    target.InitialMilling = InitialMilling;
    const arkusz& first = Sheets.front();
    target.SetMarginsAll(first.MarginL, first.MarginP, first.MarginG, first.MarginD);
    return target.Count();
}

void ListaArkuszy::KeepKind(bool isOffcut) {
    // Runs from the back so that an erase does not shift positions still to be visited. The test
    // before the decrement ends the unsigned counter at 0. Index values are not renewed.
    for (auto i = Sheets.size(); i-- > 0;) {
        if ((Sheets[i].IsOffcut != 0) != isOffcut)
            Sheets.erase(Sheets.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int32_t ListaArkuszy::RemoveUnused() {
    for (auto i = Sheets.size(); i-- > 0;) {
        if (!Sheets[i].Used) Sheets.erase(Sheets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return Count();
}

// Splits the list into runs of neighbouring sheets, each with a copy of the settings. Returns the
// position of the last group, not their number: one group gives 0, and so does an empty list,
// which still yields one empty group.
int32_t ListaArkuszy::GroupByKey(std::vector<std::unique_ptr<ListaArkuszy>>& groups) {
    auto newGroup = [&] {
        auto group = std::make_unique<ListaArkuszy>();
        CopySettingsTo(*group);
        groups.push_back(std::move(group));
    };
    groups.clear();
    newGroup();
    if (Sheets.empty()) return 0;
    QStringList materials; // of the current group, compared exactly
    groups.back()->Sheets.push_back(Sheets.front());
    materials << Sheets.front().Material;
    for (std::size_t i = 1; i < Sheets.size(); ++i) {
        const double before = RefreshArea(Sheets[i - 1]);
        const double area = RefreshArea(Sheets[i]);
        // A group starts only when the area changes and the material is new to the current group.
        // With A 100, B 100, A 200, C 300, the third sheet stays because A is known, and C opens
        // the second group. Only neighbours are compared, so the order of the list decides the
        // result.
        if (area != before && !materials.contains(Sheets[i].Material, Qt::CaseSensitive)) {
            materials.clear();
            newGroup();
        }
        materials << Sheets[i].Material;
        groups.back()->Sheets.push_back(Sheets[i]);
    }
    return static_cast<int32_t>(groups.size()) - 1;
}

// ---------------------------------------------------------------------------
// Orderings

void ListaArkuszy::SortByArea() {
    // Stable, so that sheets of equal area keep the order they were gathered in.
    std::stable_sort(Sheets.begin(), Sheets.end(), [](const arkusz& a, const arkusz& b) {
        return GrossArea(a.Width, a.Length) < GrossArea(b.Width, b.Length);
    });
}

// Puts offcuts before full sheets, smaller areas first within both kinds. Index values keep their
// old numbers, as in SortByArea.
void ListaArkuszy::SortOffcutsFirst() {
    std::stable_sort(Sheets.begin(), Sheets.end(), [](const arkusz& a, const arkusz& b) {
        const bool aOffcut = a.IsOffcut != 0;
        const bool bOffcut = b.IsOffcut != 0;
        if (aOffcut != bOffcut) return aOffcut;
        return GrossArea(a.Width, a.Length) < GrossArea(b.Width, b.Length);
    });
}

// Direction 1 sorts ascending and 0 descending. The choice is stored even when it is out of range;
// the order then stays, but the rows are still renumbered.
void ListaArkuszy::SortByColumn(int32_t column, uint8_t direction) {
    SortColumn = column;
    SortDirection = direction;
    if (column >= 1 && column <= 6 && direction <= 1) {
        // Negative: a before b, 0: equal keys, which keep their order.
        auto compare = [column](const arkusz& a, const arkusz& b) -> int {
            auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
            switch (column) {
            case 1:
                return Codepage::compareUpper(a.Name, b.Name);
            case 2:
                return three(a.Width, b.Width);
            case 3:
                return three(a.Length, b.Length);
            case 4:
                return three(a.Quantity, b.Quantity);
            case 5:
                return Codepage::compareUpper(GrainText(a), GrainText(b));
            // The range check leaves just column 6 for this branch: material first, then area
            // within the same material.
            default: {
                const int material = Codepage::compareUpper(a.Material, b.Material);
                if (material != 0) return material;
                return three(GrossArea(a.Width, a.Length), GrossArea(b.Width, b.Length));
            }
            }
        };
        // Descending tests for greater than 0 instead of reversing a sorted list, which would also
        // reverse rows with equal keys.
        if (direction == 1)
            std::stable_sort(Sheets.begin(), Sheets.end(),
                             [&](const arkusz& a, const arkusz& b) { return compare(a, b) < 0; });
        else
            std::stable_sort(Sheets.begin(), Sheets.end(),
                             [&](const arkusz& a, const arkusz& b) { return compare(a, b) > 0; });
    }
    Renumber();
}
