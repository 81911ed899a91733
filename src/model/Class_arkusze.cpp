/*
 * Finds which record of a sheet's drawing lies under a point; PartAt and OffcutAt answer -1 while
 * their list has not been made.
 */
#include "Class_arkusze.h"

arkusz::arkusz() = default;

int32_t arkusz::PartAt(int32_t x, int32_t y) const {
    return PlacedParts ? IndexAtPoint(*PlacedParts, x, y, Scale) : -1;
}

int32_t arkusz::OffcutAt(int32_t x, int32_t y) const {
    return Offcuts ? IndexAtPoint(*Offcuts, x, y, Scale) : -1;
}

int32_t IndexAtPoint(const ListaFormatek& list, int32_t x, int32_t y, float scale) {
    // The left and bottom edges belong to a record, the top edge does not.
    const double px = x;
    const double py = y;
    const double s = scale;
    for (std::size_t i = 0; i < list.Parts.size(); ++i) {
        const auto& corners = list.Parts[i].Corners;
        // With Scale at its initial 0 the two y tests exclude each other, giving -1.
        if (corners[0].x() * s <= px && px <= corners[1].x() * s && corners[0].y() * s < py &&
            py <= corners[2].y() * s)
            return static_cast<int32_t>(i);
    }
    return -1;
}
