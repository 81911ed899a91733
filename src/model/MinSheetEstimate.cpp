/*
 * Fills sheets one after another with parts by guillotine cuts. EstimateMinSheets seeds each sheet
 * it reaches with one offcut, the net area, then loops: sort the offcuts, let FindPartForStrip
 * choose a part, let PlacePartInOffcut lay it and split the remainder, and merge neighbours if
 * asked. The part list is shared state: choosing may turn parts in it, placing takes pieces out,
 * and FitThreshold steers how readily a part is turned. Grain has to be aligned with the sheet
 * before the first search, since the searches read sizes as stored.
 */
#include "MinSheetEstimate.h"

#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "Utilfunctions.h"

#include <cmath>
#include <memory>

namespace {

// Works on its own copy of the text. Letters outside A to Z pass unchanged: "ŁAWA" becomes "Ława".
QString lowerAscii(QString text) {
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z') c = QChar(char16_t(c.unicode() - u'A' + u'a'));
    }
    return text;
}

// The unspecified material matches here only as written exactly, the part's
// trimmed, the sheet's as it stands.
bool eitherUnspecified(const QString& trimmedPart, const QString& sheetMaterial) {
    return IsUnspecifiedMaterialExactly(trimmedPart) || IsUnspecifiedMaterialExactly(sheetMaterial);
}

// The main search: case ignored, national letters too.
bool materialMatches(const QString& partMaterial, const QString& sheetMaterial) {
    return SameMaterial(partMaterial, sheetMaterial) ||
           eitherUnspecified(TrimBlanks(partMaterial), sheetMaterial);
}

// The group substitution: only A to Z count as the same letter in either case.
bool materialMatchesAscii(const QString& partMaterial, const QString& sheetMaterial) {
    const QString part = TrimBlanks(partMaterial);
    return lowerAscii(part) == lowerAscii(TrimBlanks(sheetMaterial)) ||
           eitherUnspecified(part, sheetMaterial);
}

// Compares sizes as stored, so a turned 300 x 500 piece and an unturned one count as different
// kinds.
bool sameKind(const formatka& a, const formatka& b) {
    return a.Width == b.Width && a.Length == b.Length && a.Grain == b.Grain && a.Material == b.Material;
}

// Sizes across and along the strip of a part as it is stored.
int32_t across(const formatka& p, int32_t mode) {
    return mode == 1 ? p.Width : p.Length;
}
int32_t along(const formatka& p, int32_t mode) {
    return mode == 1 ? p.Length : p.Width;
}

// Tries to replace the chosen part by several equal narrower ones that leave less of the span.
// Span 1000, best 700 across: rest is 300. A part 240 across with the same size along needs (700 +
// 239) / 240 = 3 pieces, and 1000 - 720 = 280 is below 300, so its index is returned instead.
int32_t substituteGroup(ListaFormatek& parts, int32_t best, int32_t span, int32_t mode,
                        const QString& sheetMaterial) {
    int32_t reference = best;
    int32_t rest = span - across(parts.Parts[size_t(best)], mode);
    const int32_t n = parts.Count();
    for (int32_t j = 0; j < n; ++j) {
        const formatka& ref = parts.Parts[size_t(reference)];
        const formatka& candidate = parts.Parts[size_t(j)];
        if (j == reference || sameKind(candidate, ref)) continue;
        if (parts.MatchMaterial && !materialMatchesAscii(candidate.Material, sheetMaterial)) continue;
        const int32_t d = across(candidate, mode);
        const int32_t refAcross = across(ref, mode);
        // A part without size across can form no group.
        if (d < 1 || along(candidate, mode) != along(ref, mode) || d >= refAcross) continue;
        if (std::trunc(double(span) / double(d)) < 2.0) continue;
        // Rounds up, so the group is at least as wide as the part it replaces. As d is below
        // refAcross, needed is at least 2.
        const int32_t needed = (refAcross + d - 1) / d;
        int32_t count = 0;
        for (int32_t q = j; q < n && count < needed; ++q) {
            if (q != best && sameKind(parts.Parts[size_t(q)], candidate)) ++count;
        }
        if (count >= needed && span - d * count < rest) {
            best = j;
            reference = j;
            rest = span - d * count;
        }
    }
    return best;
}

} // namespace

bool AlignGrainTo(ListaFormatek& parts, int32_t grain) {
    if (grain == 0 || parts.Count() == 0) return false;
    for (formatka& part : parts.Parts) {
        if (part.Grain != 0 && part.Grain != grain) {
            part.Rotate();
            // The grain is written explicitly after the turn, so the part ends up with exactly the
            // sheet's code. Ungrained parts (0) are left as they lie.
            if (grain >= 0 && grain <= 2) part.Grain = uint8_t(grain);
        }
    }
    return true;
}

int32_t FindPartForStrip(ListaFormatek& parts, int32_t offcutLength, int32_t offcutWidth, int32_t stripMode,
                         int32_t sheetGrain, const QString& sheetMaterial, uint8_t lookAhead) {
    if (parts.Count() == 0 || (stripMode != 1 && stripMode != 2)) return -1;
    const int32_t L = offcutLength;
    const int32_t W = offcutWidth;
    const int32_t span = stripMode == 1 ? W : L;  // across the strip
    const int32_t reach = stripMode == 1 ? L : W; // along the strip
    // Span 1000, reach 500, ungrained part 300 across and 900 along: at 100 the threshold is 1000,
    // the part stays as it is and 900 exceeds 500. At 80 the threshold is 800, so 900 counts as
    // filling the span, the part is turned and fits with 300 along.
    const int32_t threshold = parts.FitThreshold * span / 100;

    int32_t best = -1;
    int32_t bestAcross = 0;
    int32_t bestAlong = 0;
    bool bestTurned = false;
    for (int32_t i = 0; i < parts.Count(); ++i) {
        const formatka& part = parts.Parts[size_t(i)];
        if (parts.MatchMaterial && !materialMatches(part.Material, sheetMaterial)) continue;
        if (part.Width > L && part.Width > W && part.Length > L && part.Length > W) continue;
        const int32_t a = across(part, stripMode);
        const int32_t b = along(part, stripMode);
        // The longer side runs along the strip unless one of the two tests below decides
        // otherwise. The second has the last word, so a part that already fills the span is not
        // turned.
        bool keep = b >= a;
        if ((b > threshold || b == span) && b <= span && a <= reach)
            keep = false; // turned, its size along fills the span across
        if ((a > threshold || a == span) && a <= span) keep = true; // its size across already fills the span
        // A grained part on a grained sheet keeps its direction even when turning was preferred.
        const bool turn = !keep && (part.Grain == 0 || sheetGrain == 0);
        const int32_t sizeAcross = turn ? b : a;
        const int32_t sizeAlong = turn ? a : b;
        // Refusing sizes below 1 across also makes the look-ahead end: each nested call gets a
        // span at least 1 smaller.
        if (sizeAcross > span || sizeAcross < 1 || sizeAlong > reach) continue;
        // The strict comparisons let the first of equal parts win, so list order breaks ties.
        if (best == -1 || sizeAcross > bestAcross || (sizeAcross == bestAcross && sizeAlong > bestAlong)) {
            best = i;
            bestAcross = sizeAcross;
            bestAlong = sizeAlong;
            bestTurned = turn;
        }
    }
    // The turn is stored before the look-ahead, because substituteGroup reads sizes in their
    // stored orientation.
    if (best != -1 && bestTurned) parts.Parts[size_t(best)].Rotate();
    if (!lookAhead || best == -1) return best;

    // Would anything fit beside it in the same strip span?
    const int32_t beside =
        stripMode == 1
            ? FindPartForStrip(parts, L, W - bestAcross, stripMode, sheetGrain, sheetMaterial, lookAhead)
            : FindPartForStrip(parts, L - bestAcross, W, stripMode, sheetGrain, sheetMaterial, lookAhead);
    // If something fits beside it the choice stands; a group is tried when the rest of the span
    // would stay empty.
    if (beside != -1) return best;
    return substituteGroup(parts, best, span, stripMode, sheetMaterial);
}

void PlacePartInOffcut(ListaFormatek& offcuts, int32_t kerf, int32_t partIndex, int32_t offcutIndex,
                       int32_t stripMode, const formatka& part, ListaFormatek& placed, ListaFormatek& parts) {
    // A copy, as the additions below may move the list's elements in memory and the removal drops
    // this one.
    const formatka offcut = offcuts.Parts[size_t(offcutIndex)];
    const int32_t x = offcut.Corners[0].x();
    const int32_t y = offcut.Corners[0].y();
    const int32_t W = offcut.Width;
    const int32_t L = offcut.Length;
    formatka piece = part; // part may live in parts, which the move changes
    const int32_t w = piece.Width;
    const int32_t l = piece.Length;
    const int32_t c = kerf;

    struct Remainder {
        int32_t width, length, x, y;
    };
    // Offcut 1000 wide and 2000 long, piece 600 x 700, kerf 4: mode 1 leaves 600 x 1296 below the
    // piece and 396 x 2000 beside it, so the column keeps its full length. Mode 2 leaves 396 x 700
    // beside it and 1000 x 1296 below, so the row keeps its full width.
    const Remainder rest[2] = {
        stripMode == 1 ? Remainder{w, L - l - c, x, y + l + c} : Remainder{W - w - c, l, x + w + c, y},
        stripMode == 1 ? Remainder{W - w - c, L, x + w + c, y} : Remainder{W, L - l - c, x, y + l + c},
    };
    for (const Remainder& r : rest) {
        // A piece that leaves no more than the kerf gives a remainder of zero or less, and no
        // offcut is made of it.
        if (r.width < 1 || r.length < 1) continue;
        const int at = offcuts.AddPart(offcut.Name, r.width, r.length, 1, offcut.Grain, false, false, false,
                                       false, offcut.Material, QString(), 0, 0);
        formatka& added = offcuts.Parts[size_t(at)];
        offcut.CopyAttributesTo(added);
        added.LayAt(r.x, r.y);
    }

    piece.LayAt(x, y);
    ListaFormatek::MovePiece(partIndex, piece, parts, placed);
    offcuts.RemovePart(offcutIndex);
}

void MergeAdjacentOffcuts(const ListaArkuszy& sheets, ListaFormatek& offcuts) {
    if (offcuts.Count() < 2) return;
    const double k = sheets.Kerf;
    // Corners: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    auto eq = [](int32_t coordinate, double shifted) { return double(coordinate) == shifted; };
    bool merged = true;
    // Passes repeat because a grown offcut may line up with one it was compared with earlier.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < offcuts.Parts.size(); ++i) {
            formatka& a = offcuts.Parts[i];
            if (a.Quantity < 1) continue;
            for (size_t j = i + 1; j < offcuts.Parts.size(); ++j) {
                formatka& b = offcuts.Parts[j];
                if (b.Quantity < 1) continue;
                auto& A = a.Corners;
                const auto& B = b.Corners;
                // With a kerf of 4, a ending at x 600 meets b starting at 604. Tops and bottoms
                // must agree too, so that the union is a full rectangle. Taking over b's far
                // corners includes the kerf strip between them.
                if (eq(A[1].x(), B[0].x() - k) && A[1].y() == B[0].y() && eq(A[2].x(), B[3].x() - k) &&
                    A[2].y() == B[3].y()) { // b to the right
                    A[1].setX(B[1].x());
                    A[2].setX(B[2].x());
                } else if (eq(B[1].x(), A[0].x() - k) && B[1].y() == A[0].y() && eq(B[2].x(), A[3].x() - k) &&
                           B[2].y() == A[3].y()) { // b to the left
                    A[0].setX(B[0].x());
                    A[3].setX(B[3].x());
                } else if (A[3].x() == B[0].x() && eq(A[3].y(), B[0].y() - k) && A[2].x() == B[1].x() &&
                           eq(A[2].y(), B[1].y() - k)) { // b below
                    A[3].setY(B[3].y());
                    A[2].setY(B[2].y());
                } else if (A[0].x() == B[3].x() && eq(B[3].y(), A[0].y() - k) && A[1].x() == B[2].x() &&
                           eq(B[2].y(), A[1].y() - k)) { // b above: its bottom one kerf above a's top
                    A[0].setY(B[0].y());
                    A[1].setY(B[1].y());
                } else {
                    continue;
                }
                a.SetSize(A[1].x() - A[0].x(), A[3].y() - A[0].y());
                // Marks b as absorbed. Erasing waits until the loops are done, so that the indexes
                // and references stay valid.
                b.Quantity = 0;
                merged = true;
            }
        }
    }
    std::erase_if(offcuts.Parts, [](const formatka& o) { return o.Quantity < 1; });
    offcuts.Renumber();
}

void EstimateMinSheets(ListaArkuszy& sheets, ListaFormatek& parts, int32_t stripMode, uint8_t lookAhead,
                       const EstimateProgress& progress) {
    parts.FitThreshold = 100;
    for (arkusz& sheet : sheets.Sheets) {
        if (progress.SheetStarting) progress.SheetStarting();
        sheet.Offcuts = std::make_shared<ListaFormatek>();
        sheet.PlacedParts = std::make_shared<ListaFormatek>();
        ListaFormatek& offcuts = *sheet.Offcuts;
        ListaFormatek& placed = *sheet.PlacedParts;
        AlignGrainTo(parts, sheet.Grain);

        const int first = offcuts.AddPart(sheet.Name, sheet.NetWidth, sheet.NetLength, 1, sheet.Grain, false,
                                          false, false, false, sheet.Material, QString(), 0, 0);
        offcuts.Parts[size_t(first)].LayAt(sheet.Corners[0].x() + sheet.MarginOfSide(QStringLiteral("l")),
                                           sheet.Corners[0].y() + sheet.MarginOfSide(QStringLiteral("g")));

        // k is the offcut being tried. The list is sorted at the start and after a placement;
        // while k walks on, the order has to stay, or offcuts could be skipped or tried twice.
        int32_t k = 0;
        bool reorder = true;
        for (;;) {
            if (reorder) offcuts.BubbleSort(stripMode, QStringLiteral("ASC"));
            const formatka& offcut = offcuts.Parts[size_t(k)];
            const int32_t length = offcut.Length;
            const int32_t width = offcut.Width;
            int32_t r =
                FindPartForStrip(parts, length, width, stripMode, sheet.Grain, sheet.Material, lookAhead);
            // Searches at 100, 80, 60 and 40 in turn until one finds a part; the threshold is then
            // put back for the next offcut.
            while (r == -1 && parts.FitThreshold > 40) {
                parts.FitThreshold -= 20;
                r = FindPartForStrip(parts, length, width, stripMode, sheet.Grain, sheet.Material, lookAhead);
            }
            parts.FitThreshold = 100;

            if (r == -1) {
                if (k + 1 < offcuts.Count() && parts.Count() > 0) {
                    ++k;
                    reorder = false;
                    continue;
                }
                break;
            }
            if (progress.PartPlaced) progress.PartPlaced();
            PlacePartInOffcut(offcuts, static_cast<int32_t>(sheets.Kerf), r, k, stripMode,
                              parts.Parts[size_t(r)], placed, parts);
            if (sheets.MergeOffcuts) MergeAdjacentOffcuts(sheets, offcuts);
            k = 0;
            reorder = true;
            // Leaving on an empty offcut list matters, since the top of the loop reads offcut 0.
            if (parts.Count() == 0 || offcuts.Count() == 0) break;
        }
        if (placed.Count() > 0) sheet.Used = 1;
        if (parts.Count() == 0) return;
    }
}
