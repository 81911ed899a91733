/*
 * Computes the cut sizes of board parts and keeps lists of them that can be copied, merged, split,
 * numbered, totalled and sorted. A part holds net sizes; its cut sizes Width and Length are
 * rebuilt from these by adding margins, then taking off the edge thickness and adding the milling
 * on banded sides. Copies of rows go through appendCopy, which creates the row with AddPart and
 * lets CopyAttributesTo bring over margins, allowances and order data. An append may move the
 * target's storage, so callers copy the source part first. Removing a row renumbers the rest,
 * which keeps Index equal to the position.
 */
#include "Class_formatki.h"
#include "Utilfunctions.h"

#include "PartTexts.h"
#include "platform/Codepage.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Banding is stored as exactly 1 or 0: EdgeBandingText names a side only when its value is 1,
// while HasEdge accepts any value but 0.
int32_t flag(bool banded) {
    return banded ? 1 : 0;
}

const QString sideL = QStringLiteral("l");
const QString sideP = QStringLiteral("p");
const QString sideG = QStringLiteral("g");
const QString sideD = QStringLiteral("d");

} // namespace

// ---------------------------------------------------------------- formatka

formatka::formatka()
    : CabinetName(QStringLiteral("Nieokreślona")), FontName(QStringLiteral("Arial")),
      WidthScaleGroup(PartTexts::text(10)), LengthScaleGroup(WidthScaleGroup) {}

// The comparison is case-sensitive, and a text that names no side counts as unbanded.
bool formatka::HasEdge(const QString& side) const {
    if (side == sideL) return EdgeL != 0;
    if (side == sideP) return EdgeP != 0;
    if (side == sideG) return EdgeG != 0;
    if (side == sideD) return EdgeD != 0;
    return false;
}

// Sides l and p run along the length, g and d along the width. A part of width 400 and length 800,
// banded on l and g, with quantity 3 gives (800 + 400) * 3 = 3600.
double formatka::EdgeLengthTotal() const {
    if (Quantity <= 0) return 0.0;
    int64_t one = 0;
    if (EdgeL != 0) one += NetLength;
    if (EdgeP != 0) one += NetLength;
    if (EdgeG != 0) one += NetWidth;
    if (EdgeD != 0) one += NetWidth;
    return static_cast<double>(one * Quantity);
}

// Quantity is widened before the product: 1000000 pieces of length 2800 give 2800000000, more than
// 32 bits hold.
double formatka::EdgeLengthL() const {
    return EdgeL != 0 ? static_cast<double>(int64_t(Quantity) * NetLength) : 0.0;
}

double formatka::EdgeLengthG() const {
    return EdgeG != 0 ? static_cast<double>(int64_t(Quantity) * NetWidth) : 0.0;
}

double formatka::EdgeLengthP() const {
    return EdgeP != 0 ? static_cast<double>(int64_t(Quantity) * NetLength) : 0.0;
}

double formatka::EdgeLengthD() const {
    return EdgeD != 0 ? static_cast<double>(int64_t(Quantity) * NetWidth) : 0.0;
}

// Starts again from the net sizes, so repeated calls do not pile up margins. An edge allowance
// already worked into Width and Length is lost here, and ApplyEdgeAllowance has to run afterwards
// to bring it back. Negative margins make the part smaller.
void formatka::SetOversize(int32_t l, int32_t p, int32_t g, int32_t d) {
    Length = NetLength;
    Width = NetWidth;
    MarginL = l;
    MarginP = p;
    MarginG = g;
    MarginD = d;
    Width += l + p;
    Length += g + d;
}

void formatka::ApplyEdgeAllowance(const int32_t& thickness, const int32_t& milling) {
    // Copies first: a caller may pass one of this part's own fields.
    const int32_t t = thickness;
    const int32_t m = milling;
    // Starting from the net sizes makes a second call replace the earlier allowance instead of
    // adding to it.
    Width = NetWidth;
    Length = NetLength;
    EdgeThicknessL = EdgeL != 0 ? t : 0;
    EdgeThicknessP = EdgeP != 0 ? t : 0;
    EdgeThicknessG = EdgeG != 0 ? t : 0;
    EdgeThicknessD = EdgeD != 0 ? t : 0;
    MillingL = EdgeL != 0 ? m : 0;
    MillingP = EdgeP != 0 ? m : 0;
    MillingG = EdgeG != 0 ? m : 0;
    MillingD = EdgeD != 0 ? m : 0;
    // The band takes the place of board, so its thickness comes off, while milling is added. With
    // NetWidth 400, margins 5 and 5, and only l banded at thickness 2 and milling 1, Width becomes
    // 400 + 10 - 2 + 1 = 409.
    Width += MarginL + MarginP - (EdgeThicknessL + EdgeThicknessP) + (MillingL + MillingP);
    Length += MarginG + MarginD - (EdgeThicknessG + EdgeThicknessD) + (MillingG + MillingD);
}

// ApplyEdgeAllowance gives the banded sides one common thickness and the others 0, so the maximum
// recovers a positive thickness passed to it earlier. It is 0 when no side was banded.
int32_t formatka::MaxEdgeThickness() const {
    return std::max({EdgeThicknessL, EdgeThicknessP, EdgeThicknessG, EdgeThicknessD});
}

int32_t formatka::MaxMilling() const {
    return std::max({MillingL, MillingP, MillingG, MillingD});
}

void formatka::SetSize(int32_t width, int32_t length) {
    NetWidth = width;
    NetLength = length;
    Length = length;
    Width = width;
    // Area and Perimeter are taken from the bare sizes, before margins and allowances change Width
    // and Length.
    Area = static_cast<double>(int64_t(width) * length);
    Perimeter = static_cast<double>((int64_t(Width) + Length) * 2);
    SetOversize(MarginL, MarginP, MarginG, MarginD);
    // Both maxima are read first because ApplyEdgeAllowance overwrites the fields they come from.
    const int32_t thickness = MaxEdgeThickness();
    const int32_t milling = MaxMilling();
    ApplyEdgeAllowance(thickness, milling);
}

void formatka::Rotate() {
    std::swap(Width, Length);
    Area = static_cast<double>(int64_t(Width) * Length);
    Perimeter = static_cast<double>(2 * int64_t(Width) + 2 * int64_t(Length));
    SetMargins(MarginL, MarginP, MarginG, MarginD);
    LayAt(Corners[0].x(), Corners[0].y());

    // The old values are saved because the assignments form one cycle: l moves to g, g to p, p to
    // d and d to l. A part banded only on l is banded only on g after one turn.
    const int32_t oldL = EdgeL, oldP = EdgeP, oldG = EdgeG, oldD = EdgeD;
    EdgeL = flag(oldD != 0);
    EdgeP = flag(oldG != 0);
    EdgeG = flag(oldL != 0);
    EdgeD = flag(oldP != 0);

    // The margins follow the same cycle as the edges: the margin of d is passed for l, that of g
    // for p, and so on.
    SetMargins(MarginD, MarginG, MarginL, MarginP);

    const QString kindL = EdgeKindL, kindP = EdgeKindP, kindG = EdgeKindG, kindD = EdgeKindD;
    EdgeKindL = kindD;
    EdgeKindP = kindG;
    EdgeKindG = kindL;
    EdgeKindD = kindP;
    // The order is l, g, p, d, the one AddPart reads. Kinds a, b, c, d on l, p, g, d turn into
    // "d|a|c|b". The text has to follow the kinds, since appendCopy passes on only the text and
    // the copy's kinds are read back from it.
    EdgeText = EdgeKindL + u'|' + EdgeKindG + u'|' + EdgeKindP + u'|' + EdgeKindD;

    // The turn exchanges grain values 1 and 2; 0 stays.
    if (Grain == 1)
        Grain = 2;
    else if (Grain == 2)
        Grain = 1;
    // Four turns bring the edges back to their first sides, so the count wraps from 3 to 0.
    RotationCount = (RotationCount + 1) % 4;
}

void formatka::CopyAttributesTo(formatka& target) const {
    target.CabinetName = CabinetName;
    target.CabinetInfo = CabinetInfo;
    // The target needs its net sizes and edge flags before this point, because both calls compute
    // from them. The margins go in first, since ApplyEdgeAllowance adds the stored margins to the
    // net sizes.
    target.SetOversize(MarginL, MarginP, MarginG, MarginD);
    target.ApplyEdgeAllowance(MaxEdgeThickness(), MaxMilling());
    target.Active = Active;
    target.Customer2 = Customer2;
    target.Customer1 = Customer1;
    target.Designer = Designer;
    target.DesignerNote = DesignerNote;
    target.OrderNumber = OrderNumber;
    target.PositionCode = PositionCode;
    target.PartNumber = PartNumber;
    target.RotationCount = RotationCount;
    target.SourceId = SourceId;
}

// Compares cut sizes, not net sizes, and leaves names and quantities to the caller. Edge flags are
// compared as banded or not, so 1 and 2 are equal, but the kinds must match even on unbanded
// sides.
bool formatka::IsSameAs(const formatka& other) const {
    return Width == other.Width && Length == other.Length && Grain == other.Grain &&
           Material == other.Material && (EdgeL != 0) == (other.EdgeL != 0) &&
           (EdgeP != 0) == (other.EdgeP != 0) && (EdgeG != 0) == (other.EdgeG != 0) &&
           (EdgeD != 0) == (other.EdgeD != 0) && EdgeKindL == other.EdgeKindL &&
           EdgeKindP == other.EdgeKindP && EdgeKindG == other.EdgeKindG && EdgeKindD == other.EdgeKindD;
}

QString GrainText(const Plyta& part) {
    switch (part.Grain) {
    case 1:
        return PartTexts::text(89);
    case 2:
        return PartTexts::text(88);
    default:
        return PartTexts::text(61);
    }
}

// Each banded side adds its text and a blank, so a result that names sides ends with a blank. With
// none banded the text is the one GrainText gives for a part without grain 1 or 2.
QString EdgeBandingText(const Plyta& part) {
    QString text;
    if (part.EdgeL == 1) text += PartTexts::text(175) + u' ';
    if (part.EdgeP == 1) text += PartTexts::text(176) + u' ';
    if (part.EdgeG == 1) text += PartTexts::text(177) + u' ';
    if (part.EdgeD == 1) text += PartTexts::text(178) + u' ';
    if (text.isEmpty()) text = PartTexts::text(61);
    return text;
}

// Orders by the encoded bytes, not by Unicode values, so texts that encode to the same bytes count
// as one key.
bool AnsiLess::operator()(const QString& a, const QString& b) const {
    return Codepage::compareBytes(Codepage::encode(a), Codepage::encode(b)) < 0;
}

// ---------------------------------------------------------------- ListaFormatek

void ListaFormatek::Clear() {
    Parts.clear();
}

int ListaFormatek::AddPart(const QString& name, int32_t width, int32_t length, int32_t quantity,
                           int32_t grain, bool edgeL, bool edgeP, bool edgeG, bool edgeD,
                           const QString& material, const QString& edgeText, int32_t widthScaleOffset,
                           int32_t lengthScaleOffset) {
    formatka part;
    // SetSize runs before the edge flags are set, so it does not take them into account. A caller
    // that wants the allowance applies it afterwards, as appendCopy does through CopyAttributesTo.
    part.SetSize(width, length);
    part.Name = name;
    part.Quantity = quantity > 0 ? quantity : 0;
    // Count is read before the push, so Index is the position the part is about to take.
    part.Index = Count();
    // A grain outside 0 to 2 is ignored and the part keeps its default.
    if (grain >= 0 && grain <= 2) part.Grain = static_cast<uint8_t>(grain);
    part.EdgeL = flag(edgeL);
    part.EdgeP = flag(edgeP);
    part.EdgeG = flag(edgeG);
    part.EdgeD = flag(edgeD);
    part.Material = material;
    part.EdgeText = edgeText;
    part.WidthScaleOffset = widthScaleOffset;
    part.LengthScaleOffset = lengthScaleOffset;

    // The edge text holds the kinds of sides l, g, p, d joined by "|".
    const qsizetype bar = edgeText.indexOf(u'|');
    // A single kind applies to all four sides, and EdgeText is written out in full: "a" becomes
    // "a|a|a|a". In the other cases EdgeText stays as it was passed.
    if (bar < 0) {
        part.EdgeKindL = part.EdgeKindP = part.EdgeKindG = part.EdgeKindD = edgeText;
        part.EdgeText = edgeText + u'|' + edgeText + u'|' + edgeText + u'|' + edgeText;
    } else {
        const QString first = edgeText.left(bar);
        const QString rest = edgeText.mid(bar + 1);
        part.EdgeKindL = first;
        const qsizetype bar2 = rest.indexOf(u'|');
        // Two kinds: "a|b" puts a on l and p, and b on g and d. With nothing after the bar, as in
        // "a|", a goes on all four sides.
        if (bar2 < 0) {
            part.EdgeKindP = first;
            part.EdgeKindG = part.EdgeKindD = rest.isEmpty() ? first : rest;
        } else {
            part.EdgeKindG = rest.left(bar2);
            const QString tail = rest.mid(bar2 + 1);
            const qsizetype bar3 = tail.indexOf(u'|');
            // Three kinds: "a|b|c" puts a on l, b on g and c on d, and leaves p empty.
            if (bar3 < 0) {
                part.EdgeKindP = QString();
                part.EdgeKindD = tail;
            } else {
                // Four kinds: "a|b|c|d" puts c on p and d on d. Further bars are not split and
                // stay in the kind of side d.
                part.EdgeKindP = tail.left(bar3);
                part.EdgeKindD = tail.mid(bar3 + 1);
            }
        }
    }
    Parts.push_back(part);
    return Count() - 1;
}

int ListaFormatek::AddPartSimple(const QString& name, int32_t width, int32_t length, int32_t quantity) {
    const QString kind = PartTexts::text(10);
    const QString edgeText = kind + u'|' + kind + u'|' + kind + u'|' + kind;
    return AddPart(name, width, length, quantity, 0, false, false, false, false, PartTexts::text(26),
                   edgeText, 0, 0);
}

bool ListaFormatek::RemovePart(int index) {
    // The unsigned comparison rejects negative indexes too, as -1 turns into the largest value.
    // The empty list is tested first because Count() - 1 would then be -1 and let any index
    // through.
    if (Parts.empty() || static_cast<unsigned>(index) > static_cast<unsigned>(Count() - 1)) return false;
    if (Parts.size() == 1) {
        Parts.clear();
        return true;
    }
    Parts.erase(Parts.begin() + index);
    Renumber();
    return true;
}

int ListaFormatek::MovePiece(int index, const formatka& part, ListaFormatek& partList,
                             ListaFormatek& target) {
    // The part may live in partList, which the removal below changes.
    const formatka source = part;
    // One piece goes to the target whatever the quantity of the source, and it keeps the position
    // of the source's first corner.
    const int added = appendCopy(source, 1, target);
    target.Parts[added].LayAt(source.Corners[0].x(), source.Corners[0].y());
    // The whole row at index is removed, not a single piece of it.
    partList.RemovePart(index);
    return added;
}

// AddPart may reallocate target.Parts, and part is still read after it, so part must not refer to
// an element of target. The callers here pass a local copy for that reason.
int ListaFormatek::appendCopy(const formatka& part, int32_t quantity, ListaFormatek& target) {
    const int added = target.AddPart(part.Name, part.NetWidth, part.NetLength, quantity, part.Grain,
                                     part.HasEdge(sideL), part.HasEdge(sideP), part.HasEdge(sideG),
                                     part.HasEdge(sideD), part.Material, part.EdgeText, 0, 0);
    part.CopyAttributesTo(target.Parts[added]);
    return added;
}

template <typename Finish>
int ListaFormatek::expandPieces(ListaFormatek& target, bool onlyActive, Finish finish) const {
    // Reading by index and copying each part: target may be this list.
    const size_t n = Parts.size();
    // The size was fixed before the loop, so pieces appended to this same list are not expanded in
    // their turn.
    for (size_t i = 0; i < n; ++i) {
        const formatka part = Parts[i];
        if (onlyActive && part.Active != 1) continue;
        for (int32_t k = 0; k < part.Quantity; ++k) {
            const int added = appendCopy(part, 1, target);
            // Runs after the attributes are copied, so finish can replace what CopyAttributesTo
            // has set.
            finish(target.Parts[added], part);
        }
    }
    // Counts the rows the target held before as well, not just the pieces added.
    return target.Count();
}

int ListaFormatek::ExpandToSingleParts(ListaFormatek& target, bool onlyActive) const {
    return expandPieces(target, onlyActive, [](formatka& piece, const formatka& part) {
        // The copied margins are replaced by their negatives, and SetOversize starts from the net
        // size: NetWidth 400 with margins 5 and 5 gives Width 390.
        piece.SetOversize(-part.MarginL, -part.MarginP, -part.MarginG, -part.MarginD);
    });
}

int ListaFormatek::ExpandToSinglePartsNumbered(ListaFormatek& target, bool onlyActive) const {
    return expandPieces(target, onlyActive, [](formatka& piece, const formatka& part) {
        piece.LayAt(0, 0);
        // The pieces of one row share a number. A row without one takes its position counted from
        // 1, so Index 4 gives 5.
        piece.PartNumber = part.PartNumber >= 1 ? part.PartNumber : part.Index + 1;
    });
}

int ListaFormatek::CopyActiveTo(ListaFormatek& target) const {
    return CopyActiveWithSourceTo(target, false);
}

int ListaFormatek::CopyActiveWithSourceTo(ListaFormatek& target, bool withSource) const {
    const size_t n = Parts.size();
    for (size_t i = 0; i < n; ++i) {
        const formatka part = Parts[i];
        if (part.Active != 1) continue;
        // The row stays one row with its full quantity, unlike in the expanding methods.
        const int added = appendCopy(part, part.Quantity, target);
        if (withSource) {
            // A part "Side" of cabinet "K1" with the info "left" becomes "Side (K1, left)";
            // without the info it is "Side (K1)".
            QString name = part.Name + QStringLiteral(" (") + part.CabinetName;
            if (!part.CabinetInfo.isEmpty()) name += QStringLiteral(", ") + part.CabinetInfo;
            target.Parts[added].Name = name + u')';
        }
    }
    return target.Count();
}

int ListaFormatek::CopyActiveAtLeast(ListaFormatek& target, int32_t minWidth, int32_t minLength) const {
    const size_t n = Parts.size();
    for (size_t i = 0; i < n; ++i) {
        const formatka part = Parts[i];
        // The limits apply to the cut sizes and are inclusive. The part is not tried turned by a
        // quarter.
        if (part.Active != 1 || part.Width < minWidth || part.Length < minLength) continue;
        // A qualifying row gives one piece, whatever its quantity.
        const int added = appendCopy(part, 1, target);
        target.Parts[added].LayAt(0, 0);
    }
    return target.Count();
}

int32_t ListaFormatek::CountPieces(const QString& material) const {
    int64_t sum = 0;
    for (const formatka& part : Parts) {
        // Only 0 leaves a part out here, while the active copies and the area sums ask for exactly
        // 1.
        if (part.Active == 0) continue;
        if (!material.isEmpty() && !SameMaterial(part.Material, material)) continue;
        // Summed in 64 bits, so that many large quantities do not overflow before QuantityTotal
        // makes the 32-bit result.
        sum += part.Quantity;
    }
    return QuantityTotal(sum);
}

int32_t ListaFormatek::TotalPieces() const {
    return CountPieces(QString());
}

void ListaFormatek::SetOversizeAll(int32_t l, int32_t p, int32_t g, int32_t d) {
    for (formatka& part : Parts)
        part.SetOversize(l, p, g, d);
}

int32_t ListaFormatek::OversizeOfSide(const QString& side) const {
    // The first part speaks for the whole list, which fits after SetOversizeAll has given the same
    // margins to all parts; an empty list gives 0.
    return Parts.empty() ? 0 : Parts.front().MarginOfSide(side);
}

void ListaFormatek::ApplyEdgeAllowanceAll(const int32_t& thickness, const int32_t& milling) {
    // The references may point into a part of this list, and the loop would change such a value
    // before the later parts had used it.
    const int32_t t = thickness;
    const int32_t m = milling;
    for (formatka& part : Parts)
        part.ApplyEdgeAllowance(t, m);
}

void ListaFormatek::Renumber() {
    for (size_t i = 0; i < Parts.size(); ++i)
        Parts[i].Index = static_cast<int32_t>(i);
}

// Adds an active row once, without its quantity, and refreshes the stored Area on the way, which
// is why the method is not const.
float ListaFormatek::ActiveArea() {
    float sum = 0;
    for (formatka& part : Parts) {
        if (part.Active != 1) continue;
        part.Area = static_cast<double>(int64_t(part.Width) * part.Length);
        sum += static_cast<float>(part.Area);
    }
    return sum;
}

double ListaFormatek::ActiveAreaTotal() {
    double sum = 0;
    for (formatka& part : Parts) {
        if (part.Active != 1) continue;
        part.Area = static_cast<double>(int64_t(part.Width) * part.Length);
        // Here the quantity counts: 400 by 600 with quantity 2 adds 480000, where ActiveArea adds
        // 240000.
        sum += part.Area * part.Quantity;
    }
    return sum;
}

float ListaFormatek::ActiveNetAreaTotal() const {
    // One multiplication per row: adding once per piece took seconds for a
    // large quantity and lost precision in single precision.
    double sum = 0;
    for (const formatka& part : Parts) {
        if (part.Active != 1 || part.Quantity < 1) continue;
        sum +=
            static_cast<double>(static_cast<float>(int64_t(part.NetWidth) * part.NetLength)) * part.Quantity;
    }
    return static_cast<float>(sum);
}

float ListaFormatek::PerimeterTotal() const {
    float sum = 0;
    // Counts inactive parts too. For 400 by 600 with quantity 2 the row adds 2 * 1000 * 2 = 4000,
    // which the final factor turns into 4.
    for (const formatka& part : Parts)
        sum += static_cast<float>(2.0 * (double(part.Width) + part.Length) * part.Quantity);
    return sum * 0.001f;
}

void ListaFormatek::SetFontSizeAll(int32_t size) {
    for (formatka& part : Parts)
        part.FontSize = size;
}

// Adds to what the map already holds, so several lists can be summed into one map. The factor
// affects only the map: a side of 800 with factor 3 adds 2400 there and 800 to the returned total.
// Quantity is not used, so a row counts as one piece.
float ListaFormatek::EdgeLengthByMaterial(EdgeLengthMap& lengths, int32_t factor) const {
    float total = 0;
    auto add = [&](const QString& kind, int32_t length) {
        lengths[kind] += static_cast<float>(length) * static_cast<float>(factor);
        total += static_cast<float>(length);
    };
    for (const formatka& part : Parts) {
        if (part.HasEdge(sideL)) add(part.EdgeKindL, part.NetLength);
        if (part.HasEdge(sideP)) add(part.EdgeKindP, part.NetLength);
        if (part.HasEdge(sideG)) add(part.EdgeKindG, part.NetWidth);
        if (part.HasEdge(sideD)) add(part.EdgeKindD, part.NetWidth);
    }
    return total;
}

void ListaFormatek::MergeIdentical(const bool& dropEmpty, const bool& joinNames) {
    const bool drop = dropEmpty;
    const bool join = joinNames;
    // Merges part j into part i when the names allow it; names are compared
    // trimmed for identical parts and as they stand for turned ones.
    auto tryMerge = [&](int i, int j, bool trimNames) {
        formatka& a = Parts[i];
        const formatka& b = Parts[j];
        const bool sameName = trimNames ? TrimBlanks(a.Name) == TrimBlanks(b.Name) : a.Name == b.Name;
        if (!sameName && !join) return false;
        // Comes before any other change, so when the sum is refused both rows stay as they were.
        if (!AddQuantity(a.Quantity, b.Quantity)) return false;
        // The name has to be read before RemovePart, which shifts the rows and leaves b referring
        // to another one or to none.
        if (!sameName) a.Name = a.Name + QStringLiteral(", ") + b.Name;
        RemovePart(j);
        return true;
    };
    auto unbanded = [](const formatka& p) {
        return p.EdgeL == 0 && p.EdgeP == 0 && p.EdgeG == 0 && p.EdgeD == 0;
    };

    int i = 0;
    while (i < Count()) {
        // The next row moves into place i after the removal, so i must not advance.
        if (Parts[i].Quantity < 1 && drop) {
            RemovePart(i);
            continue;
        }
        int j = i + 1;
        while (j < Count()) {
            // After a merge the next row stands at j, so the loop repeats without advancing j. Row
            // i lies before j and keeps its place.
            if (Parts[i].IsSameAs(Parts[j]) && tryMerge(i, j, true)) continue;
            const formatka& a = Parts[i];
            const formatka& b = Parts[j];
            // A 400 by 600 part can stand for a 600 by 400 one only if turning it makes no
            // difference, hence no banding and grain 0 on both.
            const bool turned = unbanded(a) && unbanded(b) && a.Width == b.Length && a.Length == b.Width &&
                                a.Grain == 0 && b.Grain == 0 && a.Material == b.Material &&
                                a.EdgeText == b.EdgeText;
            if (turned && tryMerge(i, j, false)) continue;
            ++j;
        }
        ++i;
    }
}

void ListaFormatek::MergeSameSourceId() {
    for (int i = 0; i < Count(); ++i) {
        int j = i + 1;
        while (j < Count()) {
            // Only SourceId decides: the earlier row keeps its own name, sizes and edges and gains
            // the quantity. When AddQuantity refuses the sum, both rows stay.
            if (Parts[i].SourceId == Parts[j].SourceId && AddQuantity(Parts[i].Quantity, Parts[j].Quantity)) {
                RemovePart(j);
            } else {
                ++j;
            }
        }
    }
}

// Builds a separate list, since adding to Parts would invalidate the loop over it. The pieces are
// full copies apart from Quantity, so they keep the Index and PartNumber of their row. Rows with a
// quantity below 1 disappear.
std::vector<formatka> ListaFormatek::SplitIntoPieces() const {
    std::vector<formatka> pieces;
    for (const formatka& part : Parts) {
        for (int32_t k = 0; k < part.Quantity; ++k) {
            pieces.push_back(part);
            pieces.back().Quantity = 1;
        }
    }
    return pieces;
}

// The two flags matter only when merging; splitting drops rows without pieces in either case.
void ListaFormatek::Consolidate(bool merge, const bool& dropEmpty, const bool& joinNames) {
    if (merge)
        MergeIdentical(dropEmpty, joinNames);
    else
        Parts = SplitIntoPieces();
}

// Numbers run on from start, and the last one is returned so that a following list can continue:
// start 10 with three parts gives 11, 12, 13 and returns 13. An empty list returns start
// unchanged.
int32_t ListaFormatek::AssignNumbers(int32_t start) {
    int32_t last = start;
    for (size_t k = 0; k < Parts.size(); ++k) {
        last = start + static_cast<int32_t>(k) + 1;
        Parts[k].PartNumber = last;
    }
    return last;
}

void ListaFormatek::AddRandomTestParts(int count, int32_t maxWidth, int32_t maxLength) {
    // A fresh seed makes the parts differ between calls; passing a seed to the other overload
    // makes a run repeatable with the same standard library.
    AddRandomTestParts(count, maxWidth, maxLength, std::random_device{}());
}

void ListaFormatek::AddRandomTestParts(int count, int32_t maxWidth, int32_t maxLength, uint32_t seed) {
    // No size below 100 can qualify.
    if (maxWidth < 100 || maxLength < 100) return;
    // Draws that keep missing the range are given up after this many tries and
    // replaced by an even draw inside it, so that every call ends.
    constexpr int maxTries = 1000;
    const QString pool = QStringLiteral("Tarnik test 0123456789 ABCDEFGHIJ klmnopqrst");
    QString p = pool;
    std::mt19937 random(seed);

    // Gives a shift taken from character codes. The first part gets 52, the code of "4", which is
    // the first digit of the remaining pool length; later ones get the code of a pool character
    // while the pool is long enough. Two calls per part shrink the pool from 44 characters until
    // 14 are left, so the shift is 0 from index 14 on.
    auto offset = [&](int i) {
        int c = 0;
        if (i == 0) {
            c = QString::number(p.size()).at(0).unicode();
            p.chop(1);
        }
        if (i < p.size()) {
            c = QString::number(p.size()).at(0).unicode();
            p.chop(1);
        }
        if (p.isEmpty()) p = pool;
        if (i > 0 && i < p.size()) c = p.at(i - 1).unicode();
        return c;
    };
    // The limit must not be 0, as it divides; the size check at the start ensures that.
    auto below = [&](int32_t limit) { return static_cast<int32_t>(random() % static_cast<uint32_t>(limit)); };
    auto evenly = [&](int32_t limit) { return std::uniform_int_distribution<int32_t>(100, limit)(random); };

    for (int i = 0; i < count; ++i) {
        int c = offset(i);
        int32_t w = -1;
        std::normal_distribution<double> widthSpread(maxWidth, 8.1);
        for (int tries = 0; tries < maxTries && (w < 100 || w > maxWidth); ++tries) {
            const double g = std::trunc(widthSpread(random));
            // Half of the spread lifts the width by about maxWidth / 2. With 600, a draw of 450
            // comes to about 750 plus c, is too wide and is drawn again.
            w = static_cast<int32_t>(below(maxWidth) + g * 0.5 + c);
        }
        if (w < 100 || w > maxWidth) w = evenly(maxWidth);

        c = offset(i);
        int32_t l = -1;
        // The drawn value is not used, but drawing it advances the generator, so leaving it out
        // would change the parts a given seed produces.
        std::normal_distribution<double> lengthSpread(maxLength, 1.9);
        for (int tries = 0; tries < maxTries && (l < 100 || l > maxLength); ++tries) {
            (void)lengthSpread(random);
            l = below(maxLength) + c;
        }
        // With maxLength 100 and a shift of 0 the loop reaches 99 at most and can never succeed;
        // the even draw then gives 100.
        if (l < 100 || l > maxLength) l = evenly(maxLength);

        AddPartSimple(QStringLiteral("test"), w, l, 1);
    }
}

// Column 2 sorts by width and then length, column 1 by length and then width. Another column or
// direction leaves the order alone. Index travels with its part, so it no longer matches the
// position until Renumber runs.
void ListaFormatek::BubbleSort(int column, const QString& direction) {
    const int n = Count();
    const bool asc = direction == u"ASC";
    const bool desc = !asc && direction == u"DESC";
    auto exchange = [&](const formatka& left, const formatka& right) {
        if (column == 2 && asc)
            return left.Width > right.Width || (left.Width == right.Width && left.Length > right.Length);
        // Descending order is the ascending test with the two sides exchanged.
        if (column == 2 && desc)
            return right.Width > left.Width || (right.Width == left.Width && right.Length > left.Length);
        if (column == 1 && asc)
            return left.Length > right.Length || (left.Length == right.Length && left.Width > right.Width);
        if (column == 1 && desc)
            return right.Length > left.Length || (right.Length == left.Length && right.Width > left.Width);
        return false;
    };
    for (int pass = 0; pass < n; ++pass) {
        for (int j = 0; j + 1 < n; ++j) {
            // The test is strict, so parts equal in both sizes keep their order.
            if (exchange(Parts[j], Parts[j + 1])) std::swap(Parts[j], Parts[j + 1]);
        }
    }
}
