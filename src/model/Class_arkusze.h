#pragma once

#include "Class_formatki.h"
#include "Klasa_bazowa.h"
#include "Tcutmanager.h"

#include <cstdint>
#include <memory>

// One sheet of board: a row of a sheet list (standing for Quantity identical
// sheets), a single sheet of a cutting run, or a result sheet with its layout.
class arkusz : public Plyta {
public:
    // clBtnFace, the system colour of button faces: the background of a
    // sheet on screen.
    static constexpr int32_t ColourBtnFace = static_cast<int32_t>(0x8000000Fu);
    // White: the background while a layout is printed.
    static constexpr int32_t ColourWhite = 0x00FFFFFF;

    arkusz();

    // Millimetres to drawing units of the last drawing; the hit tests read it.
    float Scale = 0.0f;
    // The offcuts and placed parts of a result. Whoever fills the sheet makes
    // the lists; every copy of the sheet shares them, and they go with the
    // last sheet that holds them.
    std::shared_ptr<ListaFormatek> Offcuts;
    std::shared_ptr<ListaFormatek> PlacedParts;
    TCutManagerPtr CutPlan;
    int32_t Colour = ColourBtnFace;
    // Total cut length of the layout in mm; -1.0 when none is recorded.
    double CutLength = -1.0;
    uint8_t IsOffcut = 0;

    // Index in PlacedParts (or Offcuts) of the first record under the point
    // (x, y) of the sheet's drawing, or -1.
    int32_t PartAt(int32_t x, int32_t y) const;
    int32_t OffcutAt(int32_t x, int32_t y) const;
};

// The hit test over placed records: the index of the first record of the list
// whose placement rectangle, scaled, contains the point, or -1. A point on a
// record's left edge is inside it, a point on its top edge is not.
int32_t IndexAtPoint(const ListaFormatek& list, int32_t x, int32_t y, float scale);
