#pragma once

#include "MinSheetEstimate.h"

#include <cstdint>
#include <functional>
#include <optional>

class ListaFormatek;

// How many reference sheets the project's parts need at least, by the strip
// estimate: the area bound first, then one sheet more per attempt until every
// piece is placed or the attempts run out. Nothing of the project changes.
struct TMinSheetCountRequest {
    int32_t length = 0; // of the reference sheet
    int32_t width = 0;
    float kerf = 0;
    int32_t edgeBandThickness = 0;
    int32_t initialMilling = 0;
};

struct TMinSheetCountResult {
    enum class Outcome {
        Found,        // sheets holds the count of the first attempt that placed every piece
        PartTooLarge, // a piece fits the reference sheet in neither orientation
        NotFound,     // no attempt placed every piece
    };
    Outcome outcome = Outcome::NotFound;
    int32_t sheets = 0;
    int32_t firstTried = 0; // the area bound
    int attempts = 0;
};

inline constexpr int MaxMinSheetAttempts = 30;

// The area bound: the active parts' area over the sheet's, rounded up.
int32_t MinSheetAreaBound(ListaFormatek& parts, int32_t length, int32_t width);

// True when a part of this cutting size fits a sheet of this size, lying
// either way.
bool FitsReferenceSheet(int32_t partWidth, int32_t partLength, int32_t sheetLength, int32_t sheetWidth);

// Runs the attempts on working copies of the active parts; progress goes to
// the estimate of each attempt, and attemptStarting (when set) before each.
TMinSheetCountResult MinimumSheetCount(const ListaFormatek& parts, const TMinSheetCountRequest& request,
                                       const EstimateProgress& progress = {},
                                       const std::function<void()>& attemptStarting = {});
