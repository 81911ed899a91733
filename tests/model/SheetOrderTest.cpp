/*
 * Sorts sheet lists in three ways, by area, with offcuts ahead of factory sheets, and by a chosen
 * column and direction, then compares the order of the names with a space-separated string. Ties
 * have to keep the order in which the sheets were added, so several cases contain sheets that
 * compare equal. A sort moves whole records together with their layout lists. The column sort also
 * renumbers Index by position, while the area sort leaves it alone.
 */
#include "Class_lista_arkuszy.h"
#include "SheetFixtures.h"

#include <gtest/gtest.h>

using namespace sheetfixtures;

namespace {

struct Row {
    const char* name;
    int32_t width;
    int32_t length;
    bool offcut = false;
    int32_t quantity = 1;
};

// Each row becomes an active MDF sheet with grain 0, so the sheets of a case differ just in name,
// size, quantity and kind.
ListaArkuszy listOf(std::initializer_list<Row> rows) {
    ListaArkuszy list;
    for (const Row& r : rows)
        list.Add(QString::fromUtf8(r.name), r.width, r.length, r.quantity, 0, QStringLiteral("MDF"), true,
                 r.offcut);
    return list;
}

// Skipping empty parts turns "" into an empty list, which the empty cases need. A sheet name with
// a space in it would fall apart into two entries.
QStringList split(const char* names) {
    return QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(SheetOrder, ByAreaAndOffcutsFirst) {
    struct Case {
        const char* what;
        ListaArkuszy list;
        const char* byArea;
        const char* offcutsFirst;
    };
    // In the mixed case the areas are 200000 for O500, 500000 for F1000, 600000 for O1000 and
    // 5796000 for F2800, which gives the byArea string. The offcut sort uses the same area order
    // inside each kind.
    const Case cases[] = {
        {"empty", listOf({}), "", ""},
        {"one sheet", listOf({{"a", 2800, 2070}}), "a", "a"},
        {"turned sheets tie and keep their order",
         listOf({{"a", 2800, 2070}, {"b", 2070, 2800}, {"c", 2800, 2070}}), "a b c", "a b c"},
        {"kinds mixed by area alone",
         listOf({{"F2800", 2800, 2070},
                 {"F1000", 1000, 500},
                 {"O1000", 1000, 600, true},
                 {"O500", 500, 400, true}}),
         "O500 F1000 O1000 F2800", "O500 O1000 F1000 F2800"},
        {"an offcut and a factory sheet of equal area", listOf({{"F", 1000, 600}, {"O", 600, 1000, true}}),
         "F O", "O F"},
        {"quantities do not count", listOf({{"big", 2800, 2070, false, 1}, {"small", 1000, 500, false, 10}}),
         "small big", "small big"},
        {"only offcuts: the flag decides nothing",
         listOf({{"x", 900, 900, true}, {"y", 100, 100, true}, {"z", 900, 900, true}}), "y x z", "y x z"},
    };
    for (const Case& c : cases) {
        // Each sort gets its own copy of the case; sorting one list twice would feed the second
        // sort the ties as the first one left them.
        ListaArkuszy byArea = c.list;
        byArea.SortByArea();
        EXPECT_EQ(names(byArea), split(c.byArea)) << c.what;
        ListaArkuszy offcutsFirst = c.list;
        offcutsFirst.SortOffcutsFirst();
        EXPECT_EQ(names(offcutsFirst), split(c.offcutsFirst)) << c.what;
    }
}

TEST(SheetOrder, OffcutsFirstKeepsTiesInLongLists) {
    // Forty sheets of two sizes, alternating kinds: ties must keep their order.
    ListaArkuszy list;
    // i % 4 makes four groups of ten: 0 is an offcut 1000 wide, 1 a factory sheet 1000 wide, 2 an
    // offcut 500 wide and 3 a factory sheet 500 wide. A short list may keep its ties even under an
    // unstable sort, hence the length.
    for (int i = 0; i < 40; ++i)
        list.Add(QString::number(i), i % 4 < 2 ? 1000 : 500, 1000, 1, 0, QString(), true, i % 2 == 0);
    list.SortOffcutsFirst();
    QStringList expected;
    // The loops run from the strongest key to the weakest: kind, area, position. The expected list
    // therefore starts 2, 6, 10 and ends 29, 33, 37.
    for (const bool offcut : {true, false})
        for (const int width : {500, 1000})
            for (int i = 0; i < 40; ++i)
                if ((i % 2 == 0) == offcut && (i % 4 < 2 ? 1000 : 500) == width)
                    expected << QString::number(i);
    EXPECT_EQ(names(list), expected);
}

TEST(SheetOrder, OrderingMovesWholeRecords) {
    ListaArkuszy list;
    addResult(list, 2800, 2070, 1, layout({{QStringLiteral("Bok"), 100, 100}}), nullptr);
    list.Add(QStringLiteral("mały"), 100, 100, 1, 0, QString(), true, false);
    // The shared pointer identifies the large sheet wherever a sort puts it.
    const auto parts = list.Sheets[0].PlacedParts;
    list.SortByArea();
    EXPECT_EQ(list.Sheets[1].PlacedParts, parts);
    EXPECT_EQ(list.Sheets[1].Index, 0); // the run's orderings leave the indices
    // Column 2 is the width and direction 0 is descending, so the 2800 sheet returns to the front,
    // and the records are then numbered by position.
    list.SortByColumn(2, 0);
    EXPECT_EQ(list.Sheets[0].PlacedParts, parts);
    EXPECT_EQ(list.Sheets[0].Index, 0);
    EXPECT_EQ(list.Sheets[1].Index, 1);
}

TEST(SheetOrder, ByColumn) {
    struct Sheet {
        const char* name;
        int32_t width;
        int32_t length;
        int32_t quantity;
        int32_t grain;
        const char* material;
    };
    struct Case {
        const char* what;
        std::vector<Sheet> sheets;
        int32_t column;
        uint8_t direction;
        const char* expected;
    };
    const std::vector<Sheet> quantities = {
        {"A", 1, 1, 2, 0, ""}, {"B", 1, 1, 1, 0, ""}, {"C", 1, 1, 2, 0, ""}};
    // "ABC" and "abc" compare equal and stay in this order in both directions. "Łata" and "łata"
    // do not: descending puts "łata" first although it was added later, so they are no tie.
    const std::vector<Sheet> texts = {{"Łata", 1, 1, 1, 0, ""}, {"ABC", 1, 1, 1, 0, ""},
                                      {"abc", 1, 1, 1, 0, ""},  {"AB", 1, 1, 1, 0, ""},
                                      {"łata", 1, 1, 1, 0, ""}, {"Zeta", 1, 1, 1, 0, ""}};
    // Code 7 ties with code 0, so "obca" stays ahead of "brak" because it was added first.
    const std::vector<Sheet> grains = {{"wzdłuż", 1, 1, 1, 2, ""},
                                       {"obca", 1, 1, 1, 7, ""},
                                       {"wszerz", 1, 1, 1, 1, ""},
                                       {"brak", 1, 1, 1, 0, ""}};
    // "Buk" and "BUK" count as the same material, which leaves the decision to the areas 5 and 1.
    const std::vector<Sheet> materials = {
        {"Buk5", 5, 1, 1, 0, "Buk"}, {"BUK1", 1, 1, 1, 0, "BUK"}, {"Dąb2", 2, 1, 1, 0, "Dąb"}};
    const std::vector<Sheet> sizes = {{"a", 300, 900, 1, 0, ""},
                                      {"b", 100, 700, 1, 0, ""},
                                      {"c", 200, 800, 1, 0, ""},
                                      {"d", -5, 100, 1, 0, ""}};
    const Case cases[] = {
        {"quantity ascending keeps ties", quantities, 4, 1, "B A C"},
        {"quantity descending keeps ties", quantities, 4, 0, "A C B"},
        {"names: a-z folded, Ł after Z, prefix first", texts, 1, 1, "AB ABC abc Zeta Łata łata"},
        {"names descending", texts, 1, 0, "łata Łata Zeta ABC abc AB"},
        {"grain by its Polish text, other codes as none", grains, 5, 1, "obca brak wszerz wzdłuż"},
        {"material then area ascending", materials, 6, 1, "BUK1 Buk5 Dąb2"},
        {"material then area descending", materials, 6, 0, "Dąb2 Buk5 BUK1"},
        {"width", sizes, 2, 1, "d b c a"},
        {"length descending", sizes, 3, 0, "a c b d"},
        {"column 0 orders nothing", sizes, 0, 1, "a b c d"},
        {"column 7 orders nothing", sizes, 7, 1, "a b c d"},
        {"direction 2 orders nothing", sizes, 2, 2, "a b c d"},
        {"empty list", {}, 1, 1, ""},
    };
    for (const Case& c : cases) {
        ListaArkuszy list;
        for (const Sheet& s : c.sheets)
            list.Add(QString::fromUtf8(s.name), s.width, s.length, s.quantity, 0,
                     QString::fromUtf8(s.material), true, false);
        for (std::size_t i = 0; i < c.sheets.size(); ++i) {
            list.Sheets[i].Grain = static_cast<uint8_t>(c.sheets[i].grain); // codes Add would refuse too
            // Starting at 40 makes the renumbering visible even where the order itself does not
            // change.
            list.Sheets[i].Index = 40 + static_cast<int32_t>(i);
        }
        list.SortByColumn(c.column, c.direction);
        EXPECT_EQ(names(list), split(c.expected)) << c.what;
        // The requested column and direction are stored as given, even when they order nothing,
        // such as column 7 or direction 2.
        EXPECT_EQ(list.SortColumn, c.column) << c.what;
        EXPECT_EQ(list.SortDirection, c.direction) << c.what;
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.Sheets[i].Index, i) << c.what;
    }
}
