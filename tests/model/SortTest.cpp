/*
 * Checks the sorting of a part list under its eight keys, the comparison functions behind those
 * keys and the bounded sort itself. The list tests tag each part through SourceId, sort, read the
 * tags back and compare them with an expected order. Comparison functions are also called
 * directly, because a sorted list does not show which rule or tolerance decided. Where a
 * comparison is not a valid ordering, the tests ask only that the sort ends with the same
 * elements; where it is valid, std::sort and std::stable_sort serve as the reference.
 */
#include "Class_formatki.h"
#include "platform/Codepage.h"
#include "sorting/BoundedIntroSort.h"
#include "sorting/PartOrders.h"
#include "sorting/TextOrder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

// A part tagged by its source id, so that the order after a sort can be read
// whatever the key.
formatka tagged(int tag) {
    formatka part;
    part.SourceId = tag;
    part.Name = QStringLiteral("p%1").arg(tag);
    return part;
}

// Reads the order as source ids, which a sort leaves on their parts. Index cannot serve for this,
// since the sort rewrites it.
std::vector<int> tags(const ListaFormatek& list) {
    std::vector<int> out;
    for (const formatka& part : list.Parts)
        out.push_back(part.SourceId);
    return out;
}

// Index must equal the position, counted from 0, after a sort. An empty list passes without a
// check.
void expectRenumbered(const ListaFormatek& list) {
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Parts[i].Index, i);
}

// One sort key, the values to give the parts and the order expected for each direction. The length
// of expectedFlagSet also sets how many parts are made, so it must not exceed the number of values
// that set can index.
struct KeyCase {
    const char* what;
    int key;
    std::function<void(formatka&, int)> set; // sets the sorted value of the i-th part
    std::vector<int> expectedFlagSet;        // tags, 1-based in input order
    std::vector<int> expectedFlagClear;
};

// Tags count from 1 while the index given to set counts from 0, so tag 3 gets the value at index
// 2.
ListaFormatek listFor(const KeyCase& c, int count) {
    ListaFormatek list;
    for (int i = 0; i < count; ++i) {
        list.Parts.push_back(tagged(i + 1));
        c.set(list.Parts.back(), i);
        // Indices that are not positions show that the sort renumbers.
        list.Parts.back().Index = 100 - i;
    }
    return list;
}

// Tied parts keep their input order in both directions, so one expected order is not simply the
// reverse of the other. Widths 300, 720, 450, 720 give tags 2, 4, 3, 1 with the flag set and 1, 3,
// 2, 4 with it clear: 2 stands before 4 both times.
TEST(SortTest, EveryKeyInBothDirectionsKeepsTiesInOrderAndRenumbers) {
    const std::vector<int> widths = {300, 720, 450, 720};
    const std::vector<int> quantities = {5, 0, 3, 5, 1};
    const std::vector<int> grains = {2, 0, 1, 0};
    // Letter case is ignored for plain Latin letters but not for Polish ones. The three spellings
    // of buk tie, so tags 1, 4 and 9 stay in input order in both directions, while DĄB and Dąb
    // differ and change places with the flag.
    const QStringList materials = {u"buk"_qs,     u"Żółty"_qs, QString(),    u"Buk"_qs, u"DĄB"_qs,
                                   u"Zielony"_qs, u"Dąb"_qs,   u"Buk 18"_qs, u"BUK"_qs};
    // A space sorts before the bar, so "ABS 2|" goes before "ABS|" although ABS alone is the
    // shorter text.
    const QStringList edges = {u"ABS|ABS|ABS|ABS"_qs, u"ABS 2|ABS 2|ABS 2|ABS 2"_qs, u"A|C|B|D"_qs,
                               u"A|B|C|D"_qs, u"abs|abs|abs|abs"_qs};
    // With the flag clear, names without a filled bracket go first, then the others by the text in
    // the bracket and after that by the rest of the name. "Bok (a)" and "BOK (A)" tie, so tag 3
    // stays before tag 10 in both directions.
    const QStringList namesIn = {u"Bok (B)"_qs, u"zawias"_qs, u"Bok (a)"_qs,  u"Alfa (A)"_qs,
                                 u"Półka"_qs,   u"polka"_qs,  u"Drzwi ()"_qs, u"Front (x"_qs,
                                 u"Bok(A)"_qs,  u"BOK (A)"_qs};
    // Worked placement example: x, y, gross width, gross length; P5 shares
    // P1's corner.
    const std::vector<std::array<int, 4>> placed = {
        {20, 10, 650, 600}, {700, 0, 500, 400}, {500, 620, 150, 200}, {0, 630, 480, 300}, {20, 10, 10, 10}};

    const KeyCase cases[] = {
        {"name",
         1,
         [&](formatka& p, int i) { p.Name = namesIn[i]; },
         // Bok (B), Bok (a), BOK (A), Bok(A), Alfa (A), zawias, Półka, polka, Front (x, Drzwi ()
         {1, 3, 10, 9, 4, 2, 5, 6, 8, 7},
         {7, 8, 6, 5, 2, 4, 9, 3, 10, 1}},
        {"width", 2, [&](formatka& p, int i) { p.Width = widths[i]; }, {2, 4, 3, 1}, {1, 3, 2, 4}},
        {"length", 3, [&](formatka& p, int i) { p.Length = widths[i]; }, {2, 4, 3, 1}, {1, 3, 2, 4}},
        {"quantity",
         4,
         [&](formatka& p, int i) { p.Quantity = quantities[i]; },
         {1, 4, 3, 5, 2},
         {2, 5, 3, 1, 4}},
        // "", buk = Buk = BUK, Buk 18, DĄB, Dąb, Zielony, Żółty
        {"material",
         5,
         [&](formatka& p, int i) { p.Material = materials[i]; },
         {2, 6, 7, 5, 8, 1, 4, 9, 3},
         {3, 1, 4, 9, 8, 5, 7, 6, 2}},
        {"grain",
         6,
         [&](formatka& p, int i) { p.Grain = static_cast<uint8_t>(grains[i]); },
         {2, 4, 3, 1},
         {1, 3, 2, 4}},
        // ABS 2|..., ABS|... = abs|..., A|B|C|D, A|C|B|D
        {"edge text",
         7,
         [&](formatka& p, int i) { p.EdgeText = edges[i]; },
         {2, 1, 5, 4, 3},
         {3, 4, 1, 5, 2}},
        {"placement",
         8,
         [&](formatka& p, int i) {
             // With the flag set, parts are read by rows: P1 and P2 start 10 apart in y, count as
             // one row and go by x, and so do P4 and P3. With it clear, they are read by columns:
             // P1 and P4 start 20 apart in x and go by y, while P3 at x 500 and P2 at x 700 fall
             // into separate columns.
             p.Width = placed[i][2];
             p.Length = placed[i][3];
             p.LayAt(placed[i][0], placed[i][1]);
         },
         {1, 5, 2, 4, 3},
         {1, 5, 4, 3, 2}},
    };
    for (const KeyCase& c : cases) {
        const int count = static_cast<int>(c.expectedFlagSet.size());
        // Flag 2 must give the same order as flag 1, since only zero or nonzero matters for the
        // direction, yet SortFlag keeps the value as it was passed.
        for (const uint8_t flag : {uint8_t(1), uint8_t(2), uint8_t(0)}) {
            ListaFormatek list = listFor(c, count);
            const ListaFormatek before = list;
            list.Sort(c.key, flag);
            EXPECT_EQ(tags(list), flag ? c.expectedFlagSet : c.expectedFlagClear)
                << c.what << " flag " << int(flag);
            EXPECT_EQ(list.SortKey, c.key);
            EXPECT_EQ(list.SortFlag, flag);
            expectRenumbered(list);
            // Nothing but the index changes.
            for (formatka part : list.Parts) {
                // Tags start at 1, so tag minus one is the part's place in the unsorted copy.
                // Putting the old Index back leaves the comparison to cover the other fields.
                const formatka& original = before.Parts[part.SourceId - 1];
                part.Index = original.Index;
                EXPECT_TRUE(part == original) << c.what;
            }
        }
    }
}

// The widths rise 0, 1, 2 against tags 3, 2, 1, so a sort by width with flag 1 would turn the list
// round to 1, 2, 3 and be noticed. Key, flag and indices must still be stored.
TEST(SortTest, KeysOutsideTheRangeOnlyRenumber) {
    for (const int key : {0, 9, -1}) {
        ListaFormatek list;
        for (int i = 0; i < 3; ++i) {
            list.Parts.push_back(tagged(3 - i));
            list.Parts.back().Width = i;
        }
        list.Sort(key, 1);
        EXPECT_EQ(tags(list), (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(list.SortKey, key);
        EXPECT_EQ(list.SortFlag, 1);
        expectRenumbered(list);
    }
    // With no part or a single one there is nothing to move, but the key is still recorded and the
    // lone part still gets index 0.
    ListaFormatek empty;
    empty.Sort(4, 0);
    EXPECT_EQ(empty.SortKey, 4);
    ListaFormatek one;
    one.Parts.push_back(tagged(1));
    one.Sort(2, 0);
    EXPECT_EQ(one.Parts[0].Index, 0);
}

// A comparison by subtraction would fail here: 2147483647 minus -2147483648 does not fit in an
// int.
TEST(SortTest, ExtremeValuesCompareWithoutOverflow) {
    for (const int key : {2, 3, 4}) {
        ListaFormatek list;
        // The smallest int is written as a difference because the literal 2147483648 is itself too
        // large for an int.
        for (const int value : {2147483647, -2147483647 - 1}) {
            formatka part = tagged(value > 0 ? 1 : 2);
            part.Width = part.Length = part.Quantity = value;
            list.Parts.push_back(part);
        }
        list.Sort(key, 0);
        EXPECT_EQ(tags(list), (std::vector<int>{2, 1})) << key;
        // Sorts the list left by the first sort, so the two parts have to change places again.
        list.Sort(key, 1);
        EXPECT_EQ(tags(list), (std::vector<int>{1, 2})) << key;
    }
}

TEST(SortTest, NameKeys) {
    struct Case {
        QString name;
        bool hasBracket;
        QString bracket;
        QString rest;
    };
    // The bracket runs from the last opening one to the closing one after it: "A (B (D))" gives D
    // and leaves "A (B )". An empty bracket counts as none, yet both its signs are dropped from
    // the rest. Without a closing bracket after the opening one, the name stays whole.
    const Case cases[] = {
        {QString(), false, QString(), QString()},
        {u"(A)"_qs, true, u"A"_qs, QString()},
        {u"Bok ()"_qs, false, QString(), u"Bok "_qs},
        {u"Bok ("_qs, false, QString(), u"Bok ("_qs},
        {u"Bok )A("_qs, false, QString(), u"Bok )A("_qs},
        {u"A (B (D))"_qs, true, u"D"_qs, u"A (B )"_qs},
        {u"Bok (A) lewy"_qs, true, u"A"_qs, u"Bok  lewy"_qs},
        {u"Bok (lewy) (A)"_qs, true, u"A"_qs, u"Bok (lewy) "_qs},
    };
    for (const Case& c : cases) {
        const PartOrders::NameKey key = PartOrders::nameKey(c.name);
        EXPECT_EQ(key.hasBracket, c.hasBracket) << c.name.toStdString();
        EXPECT_EQ(key.bracket.toString(), c.bracket) << c.name.toStdString();
        // The rest comes as the piece before the bracket and the piece after it. Joined, "Bok (A)
        // lewy" keeps the spaces from both sides of the bracket, hence the two in "Bok  lewy".
        EXPECT_EQ(key.rest.first.toString() + key.rest.second.toString(), c.rest) << c.name.toStdString();
    }

    auto before = [](const QString& a, const QString& b, bool flag) {
        formatka pa, pb;
        pa.Name = a;
        pb.Name = b;
        return PartOrders::nameBefore(pa, pb, flag);
    };
    EXPECT_TRUE(before(QString(), u"A"_qs, false));
    EXPECT_TRUE(before(u"A"_qs, QString(), true));
    EXPECT_TRUE(before(u"(A)"_qs, u"Bok (A)"_qs, false));
    // The bracket text decides before the rest: A goes before B although Bok comes after Alfa.
    EXPECT_TRUE(before(u"Bok (A)"_qs, u"Alfa (B)"_qs, false));
    // "Bok ()" is compared as "Bok " with its trailing space, so it lies after "Bok" and, in the
    // next check, before "Bok a".
    EXPECT_TRUE(before(u"Bok"_qs, u"Bok ()"_qs, false));
    EXPECT_TRUE(before(u"Bok ()"_qs, u"Bok a"_qs, false));
    // Two names that tie must answer false both ways round; a true in either direction would break
    // the ordering.
    EXPECT_FALSE(before(u"bok (a)"_qs, u"BOK (A)"_qs, false));
    EXPECT_FALSE(before(u"BOK (A)"_qs, u"bok (a)"_qs, false));
    // Ł and ł are distinct to this comparison, unlike the a and A of the tie above.
    EXPECT_TRUE(before(u"Łata"_qs, u"łata"_qs, false));
}

TEST(SortTest, TextOrderIsTheByteOrderOfTheCodePage) {
    const QStringList texts = {QString(),   u"a"_qs,       u"A"_qs,        u"ab"_qs,       u"Ab "_qs,
                               u"Żółty"_qs, u"zielony"_qs, u"ą"_qs,        u"Ą"_qs,        u"€"_qs,
                               u"中"_qs,    u"😀x"_qs,      u"a\u200Bb"_qs, u"ab\u034F"_qs, u"|"_qs,
                               u" "_qs,     u"Ł"_qs,       u"ł"_qs,        u"ß"_qs,        u"\u0081"_qs};
    // Each text meets each other one in both orders, and itself, so equality and reversed
    // arguments are covered too.
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const int expected = Codepage::compareUpper(a, b);
            const int got = TextOrder::compare(a, b);
            // Only the signs have to agree, not the sizes of the results. The difference of the
            // two tests turns a number into 1, 0 or -1, so results of 5 and 1 would count as
            // equal.
            EXPECT_EQ((got > 0) - (got < 0), (expected > 0) - (expected < 0))
                << a.toStdString() << " vs " << b.toStdString();
        }
    }
}

TEST(SortTest, PlacementTolerancesAtTheirBounds) {
    auto part = [](int x, int y, int width, int length) {
        formatka p;
        p.Width = width;
        p.Length = length;
        p.LayAt(x, y);
        return p;
    };
    using PartOrders::placementBefore;
    // Row tolerance 150 for lengths 300 and 301 (and 150.5 for 301 and 302):
    // the part further right but within it goes after.
    EXPECT_FALSE(placementBefore(part(100, 0, 10, 300), part(0, 150, 10, 301), true));
    // At 151 the parts lie in different rows, so the smaller y wins although this part is further
    // right.
    EXPECT_TRUE(placementBefore(part(100, 0, 10, 300), part(0, 151, 10, 301), true));
    EXPECT_FALSE(placementBefore(part(100, 0, 10, 301), part(0, 150, 10, 302), true));
    EXPECT_TRUE(placementBefore(part(100, 0, 10, 301), part(0, 151, 10, 302), true));
    // Lengths 0: same row only with equal y.
    EXPECT_FALSE(placementBefore(part(100, 0, 10, 0), part(0, 0, 10, 0), true));
    EXPECT_TRUE(placementBefore(part(100, 0, 10, 0), part(0, 1, 10, 0), true));
    // Column tolerance 162.5 for widths 500 and 150.
    EXPECT_FALSE(placementBefore(part(0, 100, 500, 10), part(162, 0, 150, 10), false));
    // At 162 the parts share a column and y decides, which puts the part at y 100 last. At 163
    // they do not, and the smaller x wins.
    EXPECT_TRUE(placementBefore(part(0, 100, 500, 10), part(163, 0, 150, 10), false));
    // The same corner: equivalent in both orders whatever the sizes.
    for (const bool rows : {true, false}) {
        EXPECT_FALSE(placementBefore(part(5, 5, 10, 900), part(5, 5, 700, 20), rows));
        EXPECT_FALSE(placementBefore(part(5, 5, 700, 20), part(5, 5, 10, 900), rows));
    }
    // Coordinates far outside any sheet do not overflow.
    formatka low, high;
    // The two y values lie 4294967295 apart and the two lengths add up to 4294967294; neither
    // number fits in an int.
    low.Corners[0] = QPoint(0, -2147483647 - 1);
    high.Corners[0] = QPoint(0, 2147483647);
    low.Length = high.Length = 2147483647;
    EXPECT_TRUE(placementBefore(low, high, true));
    EXPECT_FALSE(placementBefore(high, low, true));
}

// Parts whose row order runs in a cycle: each goes before the next and the
// last before the first.
TEST(SortTest, CyclicPlacementEndsAndKeepsEveryPart) {
    ListaFormatek cycle;
    const QPoint corners[] = {{200, 0}, {100, 40}, {0, 80}};
    for (int i = 0; i < 3; ++i) {
        formatka p = tagged(i + 1);
        p.Width = 100;
        p.Length = 100;
        p.LayAt(corners[i].x(), corners[i].y());
        cycle.Parts.push_back(p);
    }
    using PartOrders::placementBefore;
    // Lengths of 100 allow 50 within a row. Tags 2 and 1 are 40 apart in y, so x puts 2 first, and
    // likewise 3 before 2. Tags 1 and 3 are 80 apart, so y puts 1 before 3 and closes the cycle.
    ASSERT_TRUE(placementBefore(cycle.Parts[1], cycle.Parts[0], true));
    ASSERT_TRUE(placementBefore(cycle.Parts[2], cycle.Parts[1], true));
    ASSERT_TRUE(placementBefore(cycle.Parts[0], cycle.Parts[2], true));
    cycle.Sort(8, 1);
    // A cycle has no correct order, so the tags are sorted and only checked for being complete.
    std::vector<int> kept = tags(cycle);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<int>{1, 2, 3}));
    expectRenumbered(cycle);

    // Long lists of overlapping rows and columns, many of them cyclic, and
    // lists of parts never placed. Every sort must end with the same parts.
    std::mt19937 random(11);
    for (const int n : {17, 40, 200, 3000}) {
        for (int round = 0; round < 4; ++round) {
            ListaFormatek list;
            for (int i = 0; i < n; ++i) {
                formatka p = tagged(i);
                // Round 3 leaves its parts unplaced. Round 0 crowds parts of up to 399 into
                // starting points below 300, so they overlap heavily; rounds 1 and 2 spread them
                // over 3000.
                if (round < 3) {
                    p.Width = int(random() % 400);
                    p.Length = int(random() % 400);
                    const int spread = round == 0 ? 300 : 3000;
                    p.LayAt(int(random() % spread), int(random() % spread));
                }
                list.Parts.push_back(p);
            }
            for (const uint8_t flag : {uint8_t(0), uint8_t(1)}) {
                ListaFormatek sorted = list;
                sorted.Sort(8, flag);
                std::vector<int> after = tags(sorted);
                std::sort(after.begin(), after.end());
                std::vector<int> expected(n);
                std::iota(expected.begin(), expected.end(), 0);
                EXPECT_EQ(after, expected) << n << " round " << round;
                expectRenumbered(sorted);
            }
        }
    }
}

// Tests that answer at random, and always yes or always no: the sort still
// ends and keeps every element.
TEST(SortTest, BoundedSortSurvivesAnyTest) {
    std::mt19937 random(5);
    for (const int n : {0, 1, 2, 16, 17, 100, 5000}) {
        std::vector<int> values(n);
        std::iota(values.begin(), values.end(), 0);
        // The last test is symmetric: for 1 and 2 it says yes both ways round. std::sort must not
        // be given tests like these, as its behaviour would be undefined.
        const std::function<bool(int, int)> tests[] = {
            [&](int, int) { return random() % 2 == 0; },
            [](int, int) { return true; },
            [](int, int) { return false; },
            [](int a, int b) { return (a + b) % 3 == 0; },
        };
        for (const auto& test : tests) {
            std::vector<int> v = values;
            std::shuffle(v.begin(), v.end(), random);
            BoundedIntroSort::sort(v, test);
            // The values are 0 to n - 1, once each, so after a plain sort v matches only if no
            // element was lost or doubled.
            std::sort(v.begin(), v.end());
            EXPECT_EQ(v, values) << n;
        }
    }
}

// With a strict weak ordering every path of the sort (partition, heap sort,
// bounded insertion) leaves the elements sorted.
TEST(SortTest, BoundedSortSortsStrictWeakOrders) {
    std::mt19937 random(9);
    auto less = [](int a, int b) { return a < b; };
    for (const int n : {2, 3, 16, 17, 33, 1000, 20000}) {
        // A range of 3 gives long runs of equal values, the large one mostly distinct values.
        for (const int range : {3, 1000000}) {
            std::vector<int> v(n);
            for (int& x : v)
                x = int(random() % range);
            std::vector<int> expected = v;
            std::sort(expected.begin(), expected.end());

            std::vector<int> sorted = v;
            BoundedIntroSort::sort(sorted, less);
            EXPECT_EQ(sorted, expected) << n;

            std::vector<int> heap = v;
            // Heap sort is called directly over 0 to n, because a result of sort does not tell
            // whether that path was taken.
            BoundedIntroSort::detail::heapSort(heap, 0, n, less);
            EXPECT_EQ(heap, expected) << n;

            // Already sorted and reversed inputs.
            BoundedIntroSort::sort(sorted, less);
            EXPECT_EQ(sorted, expected);
            std::reverse(sorted.begin(), sorted.end());
            BoundedIntroSort::sort(sorted, less);
            EXPECT_EQ(sorted, expected);
        }
    }
}

// For the strict weak orders of keys 1 to 7 the sort gives what a stable
// sort gives: the order of the test, ties in their earlier order.
TEST(SortTest, MatchesAStableSortOnLargeListsWithManyTies) {
    std::mt19937 random(3);
    const QStringList words = {u"Bok"_qs,   u"bok (a)"_qs, u"Półka"_qs,  u"BOK (A)"_qs,  QString(),
                               u"Front"_qs, u"Żółty"_qs,   u"zz (b)"_qs, u"Drzwi ()"_qs, u"ABS|PCV"_qs};
    ListaFormatek list;
    for (int i = 0; i < 2000; ++i) {
        formatka p = tagged(i);
        p.Name = words[random() % words.size()];
        p.Material = words[random() % words.size()];
        p.EdgeText = words[random() % words.size()];
        p.Width = int(random() % 30);
        // random() is unsigned, so the 10 is subtracted after the cast; lengths run from -10 to 19
        // and cover negative values.
        p.Length = int(random() % 30) - 10;
        p.Quantity = int(random() % 5);
        p.Grain = uint8_t(random() % 3);
        list.Parts.push_back(p);
    }
    // Key 8 is left out: its order can run in a cycle, and std::stable_sort needs a strict weak
    // ordering.
    for (int key = 1; key <= 7; ++key) {
        for (const uint8_t flag : {uint8_t(0), uint8_t(1)}) {
            std::vector<formatka> expected = list.Parts;
            std::stable_sort(expected.begin(), expected.end(), PartOrders::testFor(key, flag != 0));
            ListaFormatek sorted = list;
            sorted.Sort(key, flag);
            std::vector<int> want;
            for (const formatka& p : expected)
                want.push_back(p.SourceId);
            EXPECT_EQ(tags(sorted), want) << "key " << key << " flag " << int(flag);
        }
    }
}

} // namespace
