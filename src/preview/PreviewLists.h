#pragma once

// The list documents of the preview: the offcuts, the unplaced parts and the
// parts of the accepted sheets. They read the result and the project and
// change neither: every grouping happens on working copies.

#include "HtmlListDocument.h"

#include <QStringList>

#include <cstdint>

class ListaArkuszy;
class ListaFormatek;
struct TAccountingTotals;

// The offcuts of the accepted sheets that reach the minimum size, equal
// offcuts of one sheet in one row.
QStringList BuildOffcutListDocument(const ListaArkuszy& sheets, int32_t minWidth, int32_t minLength);

// The project's active parts with the pieces that no accepted sheet holds,
// widest first, with their finished sizes and the gross area of what is
// missing.
QStringList BuildUnplacedPartsDocument(const ListaArkuszy& sheets, const ListaFormatek& projectParts);

// The parts of the accepted sheets, one row per project part in its entered
// orientation, with the areas per material and the run totals. The sizes are
// in centimetres when sizesInCm (the program-wide setting) is set.
QStringList BuildPreviewPartListDocument(const ListaArkuszy& sheets, const TAccountingTotals& totals,
                                         const HtmlList::TOrderTexts& order, const HtmlList::TFooter& footer,
                                         int fontSize, bool sizesInCm);
