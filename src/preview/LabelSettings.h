#pragma once

// The stored values of the label window, under the program's main key.
// Booleans are kept as integers 0 or 1; a value stored with another type
// counts as missing and leaves the window's default.

#include "PrintSettings.h"
#include "SettingsValues.h"

namespace LabelSettings {

using namespace SettingsValue;

inline constexpr Boolean PatternsOnSeparatePages{u"EtykietyWzorceNaOsobnychStronach"};
inline constexpr Boolean LabelsOnSeparatePages{u"EtykietyEtykietyNaOsobnychStronach"};
inline constexpr Text FontName{u"NazwaCzcionki"};
inline constexpr Text FontStyle{u"StylCzcionki"};
inline constexpr Integer FontSize{u"RozmiarCzcionki"};
inline constexpr Boolean OneLabelPerGroup{u"EtykietyPojedynczaEtykietaDlaGrupy"};
inline constexpr Integer PartsInGroup{u"EtykietyLiczbaFormatekWGrupie"};
inline constexpr Boolean AutomaticSize{u"EtykietyAutomatycznyRozmiarEtykiety"};
inline constexpr Integer LabelsAcross{u"EtykietyLiczbaEtykietWPoziomie"};
inline constexpr Integer LabelsDown{u"EtykietyLiczbaEtykietWPionie"};
inline constexpr Integer LabelWidth{u"EtykietyRozmiarEtykietyWPoziomie"};
inline constexpr Integer LabelHeight{u"EtykietyRozmiarEtykietyWPionie"};
inline constexpr Integer MarginLeft{u"EtykietyMarginesWydrukuLewy"};
inline constexpr Integer MarginRight{u"EtykietyMarginesWydrukuPrawy"};
inline constexpr Integer MarginTop{u"EtykietyMarginesWydrukuGorny"};
inline constexpr Integer MarginBottom{u"EtykietyMarginesWydrukuDolny"};

inline constexpr PrintSettings::FontValues Font{FontName, FontStyle, FontSize};

} // namespace LabelSettings
