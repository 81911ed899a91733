#pragma once

#include <QString>

#include <vector>

class ListaArkuszy;
class ListaDodatkow;
class ListaFormatek;

// The figures of a project that become extra items to be priced: edge banding
// metres, numbers and areas of parts read from the part list, and the board
// area, cut length and number of cuts of the last cutting run. Each item goes
// in with a unit price of 0. Sums are held in 64 bits, so that no project of
// a workshop can overflow them.
namespace ExtrasStatistics {

// The used net area of one used sheet of the result last shown, in m2.
struct TUsedSheetSummary {
    QString Material;
    float Area = 0.0f;
};

// One item per banded side of each part, of its edge-band kind, in metres;
// then the list is compacted, so each kind ends as one item.
void AddEdgeBanding(const ListaFormatek& parts, ListaDodatkow& list);
// One item per material (letter case ignored; named as first met): the number
// of parts.
void AddPartCounts(const ListaFormatek& parts, ListaDodatkow& list);
// One item per material: the net area of its parts in m2.
void AddPartAreas(const ListaFormatek& parts, ListaDodatkow& list);
// One item per material: the used net area of its sheets in m2, in whole
// hundredths of each sheet's area; then the list is compacted.
void AddUsedSheetAreas(const std::vector<TUsedSheetSummary>& sheets, ListaDodatkow& list);
// One item: the cut length of the used sheets times their quantities, in m.
void AddCutLength(const ListaArkuszy& sheets, ListaDodatkow& list);
// One item: the cuts of the used sheets' plans times their quantities; a
// sheet without a plan has no cuts.
void AddCutCount(const ListaArkuszy& sheets, ListaDodatkow& list);

} // namespace ExtrasStatistics
