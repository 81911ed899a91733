#pragma once

// The preview's view options, kept under the program's main key
// (MainSettingsKey) as booleans. A missing value leaves the option as the
// window starts it (the default in the comment).

#include "SettingsValues.h"

namespace PreviewSettings {

using SettingsValue::Boolean;

inline constexpr Boolean PokazNazwyFormatek{u"PokazNazwyFormatek"};                   // on
inline constexpr Boolean PokazOdpady{u"PokazOdpady"};                                 // on
inline constexpr Boolean PokazWymiaryOdpadow{u"PokazWymiaryOdpadow"};                 // off
inline constexpr Boolean ZaznaczOkleinowanie{u"ZaznaczOkleinowanie"};                 // on
inline constexpr Boolean OznaczRodzajeOklein{u"OznaczRodzajeOklein"};                 // on
inline constexpr Boolean ZaciemniajFormatkiNaWydruku{u"ZaciemniajFormatkiNaWydruku"}; // off
inline constexpr Boolean KreskujFormatki{u"KreskujFormatki"};                         // off
inline constexpr Boolean SortujNumerowanieWierszami{u"SortujNumerowanieWierszami"};   // on

} // namespace PreviewSettings
