/*
 * Pins the built-in Polish texts that are looked up by number: one test compares chosen entries
 * word for word, the other checks the whole list of numbers against the lookup.
 */
#include "BuiltinTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(BuiltinTexts, HoldThePolishTextsByNumber) {
    const std::vector<std::pair<int, const char*>> expected = {
        {0, "Tarnik"},
        {3, "UWAGA"},
        {23,
         "nazwa;dlugość;szerokość;ilość\nlub \nnazwa;dlugość;szerokość;ilość;usłojenie;kolor;okleina-długość;"
         "okleina-szerokość\nw kolejnych liniach bez spacji.\n UWAGA ! Okleinowanie zapisywane w formacie: "
         "liczba krawędzi*nazwa"},
        {46, "Nazwa"},
        {47, "Szerokość"},
        {48, "Długość"},
        {49, "Ilość"},
        {50, "Materiał"},
        {61, "Brak"},
        {88, "Wzdłuż"},
        {89, "Wszerz"},
        {175, "L"},
        {178, "D"},
        {433, "Klient: %s %s"},
        {445, "Opisy niektórych formatek nie zmieściły się na wydruku. Zmniejsz czcionkę wydruku formatek i "
              "opisów."},
    };
    for (const auto& [number, text] : expected)
        EXPECT_EQ(BuiltinTexts::text(number), QString::fromUtf8(text)) << number;
    // Numbers the program never asks for, and those only a language file has.
    for (int number : {4, 7, 446, 541, -1})
        EXPECT_TRUE(BuiltinTexts::text(number).isEmpty()) << number;
}

TEST(BuiltinTexts, CoverTheNumbersUpTo445) {
    const std::vector<int> numbers = BuiltinTexts::numbers();
    // 418 entries are fewer than the 446 numbers from 0 to 445, so the list has gaps, 4 and 7
    // among them. Callers can't assume that each number in the range has a text.
    EXPECT_EQ(numbers.size(), 418u);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(numbers.front(), 0);
    EXPECT_EQ(numbers.back(), BuiltinTexts::LastNumber);
    // An empty string is the answer for an unknown number, so a listed number must not give one.
    for (int number : numbers)
        EXPECT_FALSE(BuiltinTexts::text(number).isEmpty()) << number;
}
