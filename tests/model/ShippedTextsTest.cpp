// The language file built beside the program: every text the program asks for,
// in Polish and in English, read through the real translator library.

#include "BuiltinTexts.h"
#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "LanguageFileTexts.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>

#include <memory>
#include <set>

namespace {

// Numbers above the built-in texts that nothing in the program asks for.
const std::set<int> UnusedAbove445 = {456, 457, 478, 514, 524, 529, 533, 536};
// End of the numbered run. Raising it makes the tests demand a text for each new number, unless
// that number is listed as unused.
constexpr int LastTextNumber = 541;
// Texts added later, above the numbered run.
const int LaterTexts[] = {610, 650, 651, 652, 660, 661, 662, 670, 671, 680,
                          681, 682, 683, 684, 685, 686, 687, 688, 700, 710};

// Joins three ranges: the built-in numbers, the run after them up to LastTextNumber without the
// gaps, and the later texts. The size of the result is compared with the text count of the file,
// so a number listed twice would break that test.
std::vector<int> numbersInUse() {
    std::vector<int> numbers = BuiltinTexts::numbers();
    for (int n = BuiltinTexts::LastNumber + 1; n <= LastTextNumber; ++n)
        if (!UnusedAbove445.count(n)) numbers.push_back(n);
    numbers.insert(numbers.end(), std::begin(LaterTexts), std::end(LaterTexts));
    return numbers;
}

// Collects printf-style placeholders in order of appearance, such as "%d", "%5.1f" or "%%".
// Comparing the lists thus also catches two placeholders that were swapped in translation, which
// would mismatch the arguments.
QStringList placeholders(const QString& text) {
    static const QRegularExpression format(QStringLiteral("%[-+ #0]*\\d*(\\.\\d+)?[a-zA-Z%]"));
    QStringList found;
    for (auto it = format.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

class ShippedTextsTest : public TestEnvironment {
protected:
    void SetUp() override {
        // The base set-up runs first, because the language file is copied into the program folder
        // it prepares.
        TestEnvironment::SetUp();
        CopyShippedLanguageFile(programFolder());
    }

    // Builds a translator for the given language, 0 for Polish and 1 for English. The choice goes
    // through the settings file, so that file must be complete before SelectLanguage runs.
    std::unique_ptr<TXMLTlumaczenie> client(int language) {
        QFile settings(Folders::DataPath(QStringLiteral("jezyk.ini")));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[jezyki]\ndomyslny=lang" + QByteArray::number(language) + "\n");
        // Closing flushes the buffered text to disk; otherwise the translator could read an empty
        // file.
        settings.close();
        auto result = std::make_unique<TXMLTlumaczenie>(programFolder(), QStringLiteral("TARNIK"));
        EXPECT_TRUE(result->SelectLanguage());
        EXPECT_EQ(result->language(), language);
        return result;
    }
};

TEST_F(ShippedTextsTest, EveryNumberInUseHasAPolishAndAnEnglishText) {
    const std::unique_ptr<TXMLTlumaczenie> polish = client(0);
    const std::unique_ptr<TXMLTlumaczenie> english = client(1);
    const std::vector<int> numbers = numbersInUse();
    // Nothing more and nothing less than the numbers in use.
    EXPECT_EQ(polish->TextCount(), static_cast<int>(numbers.size()));
    EXPECT_EQ(english->TextCount(), static_cast<int>(numbers.size()));

    for (int n : numbers) {
        const QString pl = polish->Translate(n);
        const QString en = english->Translate(n);
        // Adds the number and both texts to the message of a failure inside this pass of the loop.
        SCOPED_TRACE(QStringLiteral("text %1: \"%2\" / \"%3\"").arg(n).arg(pl, en).toStdString());
        EXPECT_NE(pl, QStringLiteral("No translation"));
        EXPECT_NE(en, QStringLiteral("No translation"));
        if (n <= BuiltinTexts::LastNumber) {
            // For the built-in range the Polish file must repeat the built-in text exactly, so the
            // program reads the same with or without the file.
            EXPECT_EQ(pl, BuiltinTexts::text(n));
        }
        EXPECT_EQ(placeholders(pl), placeholders(en));
        EXPECT_EQ(pl.count(u'\n'), en.count(u'\n'));
        // Leading and trailing spaces have to agree, as a text may be joined to others on screen.
        EXPECT_EQ(pl.startsWith(u' '), en.startsWith(u' '));
        EXPECT_EQ(pl.endsWith(u' '), en.endsWith(u' '));
        // toUcs4 counts code points, so a character outside the basic plane counts once and not as
        // two UTF-16 units.
        EXPECT_LE(pl.toUcs4().size(), 512);
        EXPECT_LE(en.toUcs4().size(), 512);
    }
}

TEST_F(ShippedTextsTest, EnglishReplacesThePolishCaptions) {
    const std::unique_ptr<TXMLTlumaczenie> english = client(1);
    // The samples run from 3 to 492, so they touch the low numbers as well as the high ones.
    const std::pair<int, const char*> expected[] = {
        {3, "WARNING"}, {46, "Name"},   {47, "Width"},       {48, "Length"},    {61, "None"},
        {88, "Along"},  {89, "Across"}, {114, "Kerf width"}, {464, "Add part"}, {492, "Error"},
    };
    for (const auto& [number, text] : expected)
        EXPECT_EQ(english->Translate(number), QString::fromUtf8(text)) << number;
}

TEST_F(ShippedTextsTest, PolishFillsTheNumbersAboveTheBuiltInTexts) {
    const std::unique_ptr<TXMLTlumaczenie> polish = client(0);
    EXPECT_EQ(polish->Translate(455), QStringLiteral("Zerowanie"));
    EXPECT_EQ(polish->Translate(502), QStringLiteral("Zastosuj"));
    EXPECT_EQ(polish->Translate(506), QStringLiteral("Materiały"));
    // One line break means that this text has exactly two lines.
    EXPECT_EQ(polish->Translate(535).count(u'\n'), 1);
}

} // namespace
