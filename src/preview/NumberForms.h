#pragma once

#include <QString>

// The number forms of the print-outs and lists. Floating values in the general
// forms take the system's decimal separator; tests set their own so that the
// expected texts do not depend on the machine's locale.
namespace NumberForms {

// The separator the general forms use: the system's until one is set; an
// empty text goes back to the system's.
QString DecimalSeparator();
void SetDecimalSeparator(const QString& separator);

// The general conversion of a floating value: rounded to the given number of
// significant digits, no trailing zeros, no separator when no decimals
// remain, no thousands separator; the exponent form only when the value needs
// more integer digits than that or lies below 0.00001, then written as
// "1,5E-6" or "1E20" with at least exponentDigits digits after the "E".
QString General(double value, int significantDigits = 15, int exponentDigits = 0);

// The pattern "#.##": two decimals at most, no zero before the separator, no
// trailing zeros, and an empty text for 0.
QString TwoDecimalsPattern(double value);

// A money amount in the default locale's currency form with two decimals,
// first rounded to the given number of significant digits; a value needing
// more integer digits than that comes out in the general form.
QString Currency(double value, int significantDigits);

// Exactly three decimals with a point, whatever the system's separator.
QString ThreeDecimals(double value);

} // namespace NumberForms
