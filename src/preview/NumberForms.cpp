/*
 * Formats numbers as text for display. General and TwoDecimalsPattern share the separator set by
 * SetDecimalSeparator, which affects later calls only. Currency follows the default QLocale
 * instead, unless the amount is too long for its digits and goes to General, while ThreeDecimals
 * keeps the point.
 */
#include "NumberForms.h"

#include <QLocale>

#include <cmath>

namespace NumberForms {

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
QString& chosenSeparator() {
    static QString separator;
    return separator;
}

QString withSeparator(QString text) {
    return text.replace(u'.', DecimalSeparator());
}

// Drops trailing zeros of the decimals, and the point when none remain.
QString trimDecimals(QString text) {
    // Without this test 100 would shrink to 1.
    if (!text.contains(u'.')) return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

} // namespace

// An empty choice means the system's separator, read anew on each call.
QString DecimalSeparator() {
    if (!chosenSeparator().isEmpty()) return chosenSeparator();
    return QLocale::system().decimalPoint();
}

void SetDecimalSeparator(const QString& separator) {
    chosenSeparator() = separator;
}

QString General(double value, int significantDigits, int exponentDigits) {
    if (!std::isfinite(value)) return QString::number(value);
    if (value == 0) return QStringLiteral("0");
    const int digits = std::max(1, significantDigits);
    // The exponent of the value once rounded to its significant digits.
    const QString exponentForm = QString::number(value, 'e', digits - 1);
    // Read from the rounded text because rounding can raise it: 9.996 to 3 digits is 1.00e+01, so
    // the exponent is 1 and the result 10.
    const int exponent = exponentForm.mid(exponentForm.indexOf(u'e') + 1).toInt();
    if (exponent >= digits || std::fabs(value) < 0.00001) {
        QString mantissa = trimDecimals(exponentForm.left(exponentForm.indexOf(u'e')));
        return withSeparator(mantissa) + QStringLiteral("E") +
               (exponent < 0 ? QStringLiteral("-") : QString()) +
               QString::number(std::abs(exponent)).rightJustified(exponentDigits, u'0');
    }
    // Leading zeros do not use up digits: 0.00123 to 3 digits has exponent -3 and gets 5 decimals.
    const int decimals = std::max(0, digits - 1 - exponent);
    return withSeparator(trimDecimals(QString::number(value, 'f', decimals)));
}

// Zero is tested after rounding, so 0.004 gives an empty text. The zero before the point is
// dropped: -0.5 becomes -.5.
QString TwoDecimalsPattern(double value) {
    QString text = trimDecimals(QString::number(value, 'f', 2));
    if (text == QStringLiteral("0") || text == QStringLiteral("-0")) return QString();
    if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1);
    if (text.startsWith(QStringLiteral("-0."))) text.remove(1, 1);
    return withSeparator(text);
}

QString Currency(double value, int significantDigits) {
    if (!std::isfinite(value)) return QString::number(value);
    const int digits = std::max(1, significantDigits);
    const double rounded = QString::number(value, 'e', digits - 1).toDouble();
    // Zero has no logarithm and is kept out. With 4 digits 9999.6 rounds to 10000, whose exponent
    // 4 sends it to General.
    if (rounded != 0 && int(std::floor(std::log10(std::fabs(rounded)))) >= digits)
        return General(value, digits);
    return QLocale().toCurrencyString(rounded, QLocale().currencySymbol(), 2);
}

QString ThreeDecimals(double value) {
    return QString::number(value, 'f', 3);
}

} // namespace NumberForms
