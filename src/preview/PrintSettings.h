#pragma once

// The stored values of the print options window, under the program's main
// key. Booleans are kept as integers 0 or 1; a value stored with another type
// counts as missing and leaves the window's default.

#include "SettingsValues.h"

namespace PrintSettings {

using namespace SettingsValue;

inline constexpr Boolean MaterialsList{u"print_materialslist"};
inline constexpr Boolean OptInfo{u"print_optinfo"};
inline constexpr Text PartFontName{u"PrintFontName"};
inline constexpr Integer PartFontSize{u"PrintFontSize"};
inline constexpr Text PartFontStyle{u"PrintFontStyle"};
inline constexpr Text DescFontName{u"PrintFontDescName"};
inline constexpr Integer DescFontSize{u"PrintFontDescSize"};
inline constexpr Text DescFontStyle{u"PrintFontDescStyle"};
inline constexpr Integer LeftMargin{u"PrintLeftMargin"};
inline constexpr Integer RightMargin{u"PrintRightMargin"};
inline constexpr Integer UpMargin{u"PrintUpMargin"};
inline constexpr Integer DownMargin{u"PrintDownMargin"};
inline constexpr Integer NumeratingValue{u"NumeratingValue"};
inline constexpr Text NumeratingText{u"NumeratingInRowsORColumns"};
inline constexpr Integer NextDescValue{u"NextDescValue"};
inline constexpr Text RoundingPrecision{u"RoundingPrecision"};
inline constexpr Boolean PartFill{u"PrintPartFill"};
inline constexpr Boolean PartList{u"PrintPartList"};
inline constexpr Boolean WasteSizes{u"PrintWasteSizes"};
inline constexpr Boolean RoundingToMM{u"RoundingToMM"};
inline constexpr Boolean ContinuesPaging{u"ContinuesPaging"};

// The three values of one print font.
struct FontValues {
    Text name;
    Text style;
    Integer size;
};
inline constexpr FontValues PartFont{PartFontName, PartFontStyle, PartFontSize};
inline constexpr FontValues DescFont{DescFontName, DescFontStyle, DescFontSize};

} // namespace PrintSettings
