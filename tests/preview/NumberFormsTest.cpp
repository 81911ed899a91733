// The number forms of the print-outs, with a decimal comma as a Polish
// system has it.

#include "NumberForms.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The separator is shared by the whole program. Each test starts with a comma, and the empty
// string afterwards gives the choice back to the system, so no test leaves its comma to others.
class NumberFormsTest : public ::testing::Test {
protected:
    void SetUp() override { NumberForms::SetDecimalSeparator(QStringLiteral(",")); }
    void TearDown() override { NumberForms::SetDecimalSeparator(QString()); }
};

// The digits are significant digits, not decimals.
struct GeneralCase {
    double value;
    int digits;
    const char* expected;
};

// Rounding comes before the choice of form: 99.96 to three digits is a plain 100, while 1234.5 has
// four whole digits and turns into 1,23E3. Small values stay plain at 0.00005 but take an exponent
// at 0.000001.
TEST_F(NumberFormsTest, GeneralFormRoundsToItsDigitsAndDropsTrailingZeros) {
    const GeneralCase cases[] = {
        {0, 15, "0"},
        {12, 15, "12"},
        {280.5, 15, "280,5"},
        {-3.25, 15, "-3,25"},
        {12340 * 0.001, 15, "12,34"},
        {0.1f, 15, "0,100000001490116"},
        {5.8016, 15, "5,8016"},
        {0.00005, 15, "0,00005"},
        {0.000001, 15, "1E-6"},
        {1e15, 15, "1E15"},
        {123456789012345.0, 15, "123456789012345"},
        {1234.56789, 8, "1234,5679"},
        {0.123456789, 8, "0,12345679"},
        {87.6543, 3, "87,7"},
        {99.96, 3, "100"},
        {1234.5, 3, "1,23E3"},
        {0, 3, "0"},
    };
    // The third argument is the least number of exponent digits, so -6 is padded to -06.
    EXPECT_EQ(NumberForms::General(0.0000012, 8, 2), QStringLiteral("1,2E-06"));
    for (const GeneralCase& c : cases)
        EXPECT_EQ(NumberForms::General(c.value, c.digits), QString::fromLatin1(c.expected))
            << c.value << " with " << c.digits << " digits";
}

// A value that rounds to zero prints nothing, so 0.001 gives an empty text just as 0 does.
TEST_F(NumberFormsTest, TwoDecimalPatternHasNoLeadingZeroAndNothingForZero) {
    const std::pair<double, const char*> cases[] = {
        {0, ""},  {0.001, ""},   {0.5, ",5"},   {0.25, ",25"}, {12.345678, "12,35"},
        {3, "3"}, {3.10, "3,1"}, {-0.5, "-,5"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(NumberForms::TwoDecimalsPattern(value), QString::fromLatin1(expected)) << value;
}

TEST_F(NumberFormsTest, ThreeDecimalsAlwaysTakeAPoint) {
    // The fixture's comma is set here too, yet the result keeps its point.
    EXPECT_EQ(NumberForms::ThreeDecimals(12.3456), QStringLiteral("12.346"));
    EXPECT_EQ(NumberForms::ThreeDecimals(0), QStringLiteral("0.000"));
    EXPECT_EQ(NumberForms::ThreeDecimals(7), QStringLiteral("7.000"));
}

TEST(NumberFormsSeparatorTest, WithoutAChoiceTheSystemSeparatorServes) {
    // Runs outside the fixture, so it clears the separator itself.
    NumberForms::SetDecimalSeparator(QString());
    EXPECT_EQ(NumberForms::DecimalSeparator(), QLocale::system().decimalPoint());
}

} // namespace
