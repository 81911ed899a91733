#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class formatka;
class ListaFormatek;
class ListaArkuszy;

// The estimate of how many sheets a list of parts needs at least when the
// sheets are cut in strips: the sheets are filled one after another by a
// greedy guillotine strip filling. Strip mode 1 cuts vertical strips (columns
// stacked from the top down), mode 2 horizontal strips (rows filled from the
// left).

// What the estimate tells the window that runs it. Both may stay empty.
struct EstimateProgress {
    // Before each sheet is filled: the window lets waiting messages through.
    std::function<void()> SheetStarting;
    // Once per placed part: the window steps its progress bar and repaints it.
    std::function<void()> PartPlaced;
};

// Fills the sheets in list order with the parts, which leave the part list as
// they are placed; what is left in it fitted nowhere. Each sheet reached gets
// new lists of placed parts and offcuts, and is marked used when it received a
// part. The part list's fit threshold is 100 afterwards, and its remaining
// parts may have been turned: callers pass a working copy with one record per
// piece.
void EstimateMinSheets(ListaArkuszy& sheets, ListaFormatek& parts, int32_t stripMode, uint8_t lookAhead,
                       const EstimateProgress& progress = {});

// The index of the part to lay next into an offcut of the given length and
// width, or -1. The chosen part is turned in the list when it is to lie
// turned; parts whose grain allows it may be turned by the look-ahead too.
int32_t FindPartForStrip(ListaFormatek& parts, int32_t offcutLength, int32_t offcutWidth, int32_t stripMode,
                         int32_t sheetGrain, const QString& sheetMaterial, uint8_t lookAhead);

// Lays part (at partIndex of parts) into the top-left corner of the offcut at
// offcutIndex, adds the at most two remainders the cut leaves (kerf between),
// moves one piece of the part into placed and removes the used offcut.
void PlacePartInOffcut(ListaFormatek& offcuts, int32_t kerf, int32_t partIndex, int32_t offcutIndex,
                       int32_t stripMode, const formatka& part, ListaFormatek& placed, ListaFormatek& parts);

// Merges offcuts that lie side by side across exactly one kerf of the sheet
// list into one, until nothing merges; the merged-away ones leave the list.
void MergeAdjacentOffcuts(const ListaArkuszy& sheets, ListaFormatek& offcuts);

// Turns every grained part whose grain differs from the given one so that its
// grain runs along the sheet's. False (nothing done) for grain 0 or an empty
// list.
bool AlignGrainTo(ListaFormatek& parts, int32_t grain);
