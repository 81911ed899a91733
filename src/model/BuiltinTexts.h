#pragma once

#include <QString>

#include <vector>

// The program's own Polish texts, numbers 0 to 445: what the user sees when
// the language file has no text of a number. Generated at build time from
// translations/texts.tsv, the same table the language file comes from.
namespace BuiltinTexts {

inline constexpr int LastNumber = 445;

// The built-in text of a number; empty when the table has none.
QString text(int number);

// Every number that has a built-in text, in ascending order.
std::vector<int> numbers();

} // namespace BuiltinTexts
