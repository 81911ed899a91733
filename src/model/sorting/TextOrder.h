#pragma once

#include <QStringView>

// The text order of the part-list sort: both texts are taken in their code
// page 1250 form with only a-z turned into A-Z, then compared byte by byte as
// unsigned values; a text that is the start of another is the smaller. Works
// on the texts as they stand, without building encoded copies, so that a sort
// of a long list stays fast.
namespace TextOrder {

// A text made of two pieces read one after the other (a name with its
// bracket group cut out).
struct Pieces {
    QStringView first;
    QStringView second;
};

// <0, 0 or >0.
int compare(Pieces a, Pieces b);
inline int compare(QStringView a, QStringView b) {
    return compare(Pieces{a, {}}, Pieces{b, {}});
}

} // namespace TextOrder
