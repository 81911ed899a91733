/*
 * Searches upward for a number of equal sheets on which the strip estimate places every part. The
 * parts are first expanded to single pieces and checked against the sheet size, then the area
 * bound gives the first count to try. Each attempt builds its own sheets and pieces, because the
 * estimate works on the lists it is given, so one attempt cannot affect the next.
 */
#include "MinSheetCount.h"

#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"

#include <QString>

namespace {

ListaFormatek singlePieces(const ListaFormatek& parts) {
    ListaFormatek pieces;
    parts.ExpandToSinglePartsNumbered(pieces, true);
    return pieces;
}

// One attempt with n sheets on lists of its own; the sheet count when every
// piece was placed, else nothing.
std::optional<int32_t> attempt(const ListaFormatek& parts, const TMinSheetCountRequest& request, int32_t n,
                               const EstimateProgress& progress) {
    ListaArkuszy sheets;
    sheets.Kerf = request.kerf;
    sheets.EdgeBandThickness = request.edgeBandThickness;
    sheets.InitialMilling = request.initialMilling;
    ListaFormatek pieces = singlePieces(parts);
    pieces.MatchMaterial = 0;
    for (int32_t i = 0; i < n; ++i)
        sheets.Add(QStringLiteral("Arkusz testowy"), request.width, request.length, 1, 2, QStringLiteral("0"),
                   true, false);
    EstimateMinSheets(sheets, pieces, 1, 1, progress);
    // Pieces still in the list after the estimate were not placed, so the attempt fails.
    if (pieces.Count() != 0) return std::nullopt;
    return sheets.Count();
}

} // namespace

int32_t MinSheetAreaBound(ListaFormatek& parts, int32_t length, int32_t width) {
    const auto area = static_cast<int64_t>(parts.ActiveArea());
    // The product is taken in 64 bits so that large sizes cannot overflow. An area of 7,000,000 on
    // a 2800 by 2070 sheet (5,796,000) gives 1, plus 1 for the remainder, so 2.
    const int64_t sheet = int64_t(length) * width;
    if (sheet <= 0) return 0;
    return static_cast<int32_t>(area / sheet + (area % sheet != 0 ? 1 : 0));
}

bool FitsReferenceSheet(int32_t partWidth, int32_t partLength, int32_t sheetLength, int32_t sheetWidth) {
    const auto fits = [&](int32_t across, int32_t along) {
        return across <= sheetWidth && along <= sheetLength;
    };
    // On a sheet 2800 long and 2070 wide, a piece 2500 wide and 600 long fails the first test but
    // fits turned.
    return fits(partWidth, partLength) || fits(partLength, partWidth);
}

TMinSheetCountResult MinimumSheetCount(const ListaFormatek& parts, const TMinSheetCountRequest& request,
                                       const EstimateProgress& progress,
                                       const std::function<void()>& attemptStarting) {
    TMinSheetCountResult result;
    ListaFormatek pieces = singlePieces(parts);
    for (const formatka& piece : pieces.Parts)
        if (!FitsReferenceSheet(piece.Width, piece.Length, request.length, request.width)) {
            result.outcome = TMinSheetCountResult::Outcome::PartTooLarge;
            return result;
        }
    result.firstTried = MinSheetAreaBound(pieces, request.length, request.width);
    // From a bound of 4, the counts 4 to 33 are tried at most.
    for (int32_t n = result.firstTried; result.attempts < MaxMinSheetAttempts; ++n) {
        ++result.attempts;
        if (attemptStarting) attemptStarting();
        if (const std::optional<int32_t> sheets = attempt(parts, request, n, progress)) {
            result.outcome = TMinSheetCountResult::Outcome::Found;
            result.sheets = *sheets;
            return result;
        }
    }
    result.outcome = TMinSheetCountResult::Outcome::NotFound;
    return result;
}
