/*
 * Checks the part list: adding and removing parts, merging and splitting them, copying them to
 * other lists, totals, random test parts and sorting. Most tests fill a list through the helper
 * add(), run one list operation and compare names and quantities in list order, which shows both
 * what was joined and where it ended up. A part's Index matches its position after adding,
 * removing and merging, but not after splitting into pieces or sorting. Inactive parts are left
 * out of some results and counted in others, so several tests switch one off on purpose.
 */
#include "Class_formatki.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

const QString MDF = QStringLiteral("MDF");

// Returns the new part's position. The flag banded puts a band on edge l alone, which is enough to
// make an edge allowance change the width.
int add(ListaFormatek& list, const QString& name, int width, int length, int quantity, int grain = 0,
        const QString& material = MDF, const QString& edgeText = QStringLiteral("ABS"), bool banded = false) {
    return list.AddPart(name, width, length, quantity, grain, banded, false, false, false, material, edgeText,
                        0, 0);
}

QStringList names(const ListaFormatek& list) {
    QStringList out;
    for (const formatka& part : list.Parts)
        out << part.Name;
    return out;
}

std::vector<int> quantities(const ListaFormatek& list) {
    std::vector<int> out;
    for (const formatka& part : list.Parts)
        out.push_back(part.Quantity);
    return out;
}

// Holds after operations that renumber the list, such as RemovePart and MergeIdentical. BubbleSort
// and Consolidate leave the old indices in place, so this check would fail after them.
void expectIndicesArePositions(const ListaFormatek& list) {
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Parts[i].Index, i);
}

TEST(ListaFormatekTest, AddPartStoresWhatIsAllowed) {
    ListaFormatek list;
    // Values out of range are corrected, not refused: quantity -3 is stored as 0 and grain 5 as 0,
    // and the part still gets position 0.
    EXPECT_EQ(add(list, QStringLiteral("a"), 600, 400, -3, 5), 0);
    EXPECT_EQ(add(list, QStringLiteral("b"), 600, 400, 2, 2), 1);
    EXPECT_EQ(list.Parts[0].Quantity, 0);
    EXPECT_EQ(list.Parts[0].Grain, 0);
    EXPECT_EQ(list.Parts[1].Grain, 2);
    EXPECT_EQ(list.Parts[1].Index, 1);
    EXPECT_EQ(list.Parts[1].Width, 600);
    EXPECT_EQ(list.Parts[1].NetLength, 400);
    EXPECT_EQ(list.Parts[1].Area, 240000.0);

    list.AddPartSimple(QStringLiteral("s"), 100, 200, 1);
    const formatka& simple = list.Parts[2];
    EXPECT_EQ(simple.Material, QStringLiteral("Nieokreślony"));
    // A single kind is written out once per edge, here the default text four times.
    EXPECT_EQ(simple.EdgeText, QStringLiteral("Nieokreślona|Nieokreślona|Nieokreślona|Nieokreślona"));
    EXPECT_EQ(simple.EdgeKindD, QStringLiteral("Nieokreślona"));
    EXPECT_EQ(simple.EdgeL + simple.EdgeP + simple.EdgeG + simple.EdgeD, 0);
}

TEST(ListaFormatekTest, EdgeTextSplit) {
    struct Case {
        // The kinds stand in the order of the text, l, g, p, d, not in the l, p, g, d order of
        // AddPart's flags.
        QString text, l, g, p, d, stored;
    };
    // One kind serves the four edges and is stored four times. With two, the first goes to l and p
    // and the second to g and d, while the stored text stays short. An empty second kind, as in
    // A|, falls back to the first. With three, A|B|C leaves p empty and gives C to d. Beyond four,
    // the rest stays together in d, as D|E.
    const Case cases[] = {
        {QStringLiteral("A|B|C|D"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
         QStringLiteral("D"), QStringLiteral("A|B|C|D")},
        {QStringLiteral("A|B"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"),
         QStringLiteral("B"), QStringLiteral("A|B")},
        {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
         QStringLiteral("A"), QStringLiteral("A|A|A|A")},
        {QString(), QString(), QString(), QString(), QString(), QStringLiteral("|||")},
        {QStringLiteral("A|"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
         QStringLiteral("A"), QStringLiteral("A|")},
        {QStringLiteral("A|B|C"), QStringLiteral("A"), QStringLiteral("B"), QString(), QStringLiteral("C"),
         QStringLiteral("A|B|C")},
        {QStringLiteral("PCV 2|ABS|PCV 1|ABS"), QStringLiteral("PCV 2"), QStringLiteral("ABS"),
         QStringLiteral("PCV 1"), QStringLiteral("ABS"), QStringLiteral("PCV 2|ABS|PCV 1|ABS")},
        {QStringLiteral("A|B|C|D|E"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
         QStringLiteral("D|E"), QStringLiteral("A|B|C|D|E")},
    };
    for (const Case& c : cases) {
        ListaFormatek list;
        add(list, QStringLiteral("x"), 100, 100, 1, 0, MDF, c.text);
        const formatka& part = list.Parts.front();
        EXPECT_EQ(part.EdgeKindL, c.l) << c.text.toStdString();
        EXPECT_EQ(part.EdgeKindG, c.g) << c.text.toStdString();
        EXPECT_EQ(part.EdgeKindP, c.p) << c.text.toStdString();
        EXPECT_EQ(part.EdgeKindD, c.d) << c.text.toStdString();
        EXPECT_EQ(part.EdgeText, c.stored) << c.text.toStdString();
    }
}

TEST(ListaFormatekTest, RemovePart) {
    ListaFormatek list;
    // An empty list has no position 0, so the call reports false and changes nothing.
    EXPECT_FALSE(list.RemovePart(0));
    add(list, QStringLiteral("a"), 100, 100, 1);
    add(list, QStringLiteral("b"), 100, 100, 1);
    add(list, QStringLiteral("c"), 100, 100, 1);
    EXPECT_FALSE(list.RemovePart(-1));
    // With three parts the last valid position is 2, so 3 is the first one past the end.
    EXPECT_FALSE(list.RemovePart(3));
    EXPECT_TRUE(list.RemovePart(1));
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    // Part c moved from position 2 to 1, and its Index has to follow.
    expectIndicesArePositions(list);
    // Position 1 now holds c; removing by position means that later parts shift down after each
    // call.
    EXPECT_TRUE(list.RemovePart(1));
    EXPECT_TRUE(list.RemovePart(0));
    EXPECT_EQ(list.Count(), 0);
}

TEST(ListaFormatekTest, MergeTurnedPartsIgnoresNamesOnlyWhenAskedToJoinThem) {
    // Builds 600 x 400 and 400 x 600, the same part a quarter turn apart, with quantities 2 and 3,
    // so a merge shows as 5.
    auto turnedPair = [](const QString& first, const QString& second, int grain) {
        ListaFormatek list;
        add(list, first, 600, 400, 2, grain);
        add(list, second, 400, 600, 3, grain);
        return list;
    };
    // Named values for the two flags of MergeIdentical: the first drops parts with quantity 0, the
    // second joins the names of identical parts.
    const bool keep = false;
    const bool join = true;

    ListaFormatek same = turnedPair(QStringLiteral("Bok"), QStringLiteral("Bok"), 0);
    same.MergeIdentical(keep, keep);
    EXPECT_EQ(names(same), QStringList{QStringLiteral("Bok")});
    EXPECT_EQ(quantities(same), std::vector<int>{5});

    ListaFormatek joined = turnedPair(QStringLiteral("Bok"), QStringLiteral("Półka"), 0);
    joined.MergeIdentical(keep, join);
    EXPECT_EQ(names(joined), QStringList{QStringLiteral("Bok, Półka")});
    EXPECT_EQ(quantities(joined), std::vector<int>{5});

    ListaFormatek apart = turnedPair(QStringLiteral("Bok"), QStringLiteral("Półka"), 0);
    apart.MergeIdentical(keep, keep);
    EXPECT_EQ(apart.Count(), 2);

    // Grain 1 keeps them apart despite equal names and joining: a turn changes the grain
    // direction, so the turned part is a different one.
    ListaFormatek grained = turnedPair(QStringLiteral("Bok"), QStringLiteral("Bok"), 1);
    grained.MergeIdentical(keep, join);
    EXPECT_EQ(grained.Count(), 2);
}

TEST(ListaFormatekTest, MergeIdenticalParts) {
    const bool off = false;
    const bool on = true;
    ListaFormatek list;
    add(list, QStringLiteral("Bok"), 600, 400, 1);
    add(list, QStringLiteral("Wieniec"), 800, 300, 4);
    add(list, QStringLiteral("Bok "), 600, 400, 2);                          // trimmed names match
    add(list, QStringLiteral("Bok"), 600, 400, 3, 0, QStringLiteral("HDF")); // other material
    add(list, QStringLiteral("Pusta"), 100, 100, 0);
    add(list, QStringLiteral("Bok"), 600, 400, 5);
    list.MergeIdentical(off, off);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("Bok"), QStringLiteral("Wieniec"),
                                        QStringLiteral("Bok"), QStringLiteral("Pusta")}));
    // The first Bok takes in the third and the last entry, 1 + 2 + 5 = 8, and keeps its place. The
    // HDF part stays separate with 3, and the empty part stays because dropping is off.
    EXPECT_EQ(quantities(list), (std::vector<int>{8, 4, 3, 0}));
    expectIndicesArePositions(list);

    // Dropping empty parts removes one even when nothing is like it.
    list.MergeIdentical(on, off);
    EXPECT_EQ(quantities(list), (std::vector<int>{8, 4, 3}));

    // Different names of identical parts stay apart unless joined.
    ListaFormatek named;
    add(named, QStringLiteral("Bok"), 600, 400, 1);
    add(named, QStringLiteral("Front"), 600, 400, 1);
    add(named, QStringLiteral("Półka"), 600, 400, 1);
    named.MergeIdentical(off, off);
    EXPECT_EQ(named.Count(), 3);
    named.MergeIdentical(off, on);
    // Names are joined in list order with a comma and a space, and the quantities add up to 3.
    EXPECT_EQ(names(named), QStringList{QStringLiteral("Bok, Front, Półka")});
    EXPECT_EQ(quantities(named), std::vector<int>{3});
}

TEST(ListaFormatekTest, MergeSameSourceIdAndConsolidate) {
    ListaFormatek list;
    // Equal ids stand apart from each other, so the merge has to look beyond neighbours: id 1
    // occurs three times and id 2 twice, giving 3 and 2.
    for (int id : {1, 2, 1, 1, 2}) {
        const int i = add(list, QStringLiteral("p%1").arg(id), 100 * id, 100, 1);
        list.Parts[i].SourceId = id;
    }
    list.MergeSameSourceId();
    EXPECT_EQ(quantities(list), (std::vector<int>{3, 2}));

    ListaFormatek pieces;
    add(pieces, QStringLiteral("a"), 100, 100, 3);
    add(pieces, QStringLiteral("b"), 100, 100, 0);
    add(pieces, QStringLiteral("c"), 100, 100, 1);
    // With the first flag false the list is split into pieces of quantity 1: 3 of a, none of b and
    // 1 of c make four entries.
    pieces.Consolidate(false, false, false);
    EXPECT_EQ(names(pieces), (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"),
                                          QStringLiteral("c")}));
    EXPECT_EQ(quantities(pieces), (std::vector<int>{1, 1, 1, 1}));
    // Pieces keep their part's index.
    EXPECT_EQ(pieces.Parts[2].Index, 0);
    // Part c was at position 2 before the split and is at 3 now; the old index still tells which
    // part a piece came from.
    EXPECT_EQ(pieces.Parts[3].Index, 2);

    pieces.Consolidate(true, false, false);
    // With the first flag true the pieces are merged again: a returns to 3 and c to 1. Part b does
    // not come back, as the split left no piece of it.
    EXPECT_EQ(quantities(pieces), (std::vector<int>{3, 1}));
}

TEST(ListaFormatekTest, Copies) {
    ListaFormatek list;
    // The list ends up with Bok at 0, the inactive Off at 1, four x at 2 to 5 and Półka at 6. Its
    // cutting width for Bok is 600 + 2 + 1 - 1 = 602.
    add(list, QStringLiteral("Bok"), 600, 400, 3, 0, MDF, QStringLiteral("ABS"), true);
    list.Parts[0].SetOversize(2, 1, 0, 0);
    list.Parts[0].ApplyEdgeAllowance(1, 0);
    list.Parts[0].CabinetName = QStringLiteral("S1");
    add(list, QStringLiteral("Off"), 700, 300, 2);
    list.Parts[1].Active = 0;
    for (int i = 0; i < 4; ++i)
        add(list, QStringLiteral("x"), 100, 100, 1);
    add(list, QStringLiteral("Półka"), 500, 200, 3);
    list.Parts[6].PartNumber = 9;
    list.Parts[6].CabinetName = QStringLiteral("S1");
    list.Parts[6].CabinetInfo = QStringLiteral("T");

    ListaFormatek single;
    // The flag true leaves inactive parts out: 3 Bok, 4 x and 3 Półka. With false, the 2 pieces of
    // Off are added.
    EXPECT_EQ(list.ExpandToSingleParts(single, true), 3 + 4 + 3);
    // The cutting size becomes the net size less the part's over-sizes.
    EXPECT_EQ(single.Parts[0].Width, 600 - 2 - 1);
    EXPECT_EQ(single.Parts[0].Quantity, 1);
    EXPECT_EQ(single.Parts[0].CabinetName, QStringLiteral("S1"));
    ListaFormatek all;
    EXPECT_EQ(list.ExpandToSingleParts(all, false), 3 + 2 + 4 + 3);

    ListaFormatek numbered;
    // Laid away from the origin so that the corner check below can show that copies do not take
    // over the position.
    list.Parts[4].LayAt(50, 50);
    list.ExpandToSinglePartsNumbered(numbered, true);
    EXPECT_EQ(numbered.Parts[0].PartNumber, 1);
    // A part without a number of its own gets its position in the source plus 1. The inactive part
    // at position 1 is skipped but still uses up number 2, so the first x gets 3.
    EXPECT_EQ(numbered.Parts[3].PartNumber, 3);
    EXPECT_EQ(numbered.Parts[5].PartNumber, 5); // part at index 4, number -1
    EXPECT_EQ(numbered.Parts[5].Corners[0], QPoint(0, 0));
    // The last three pieces belong to Półka, whose own number 9 is kept instead of 7 from its
    // position.
    EXPECT_EQ(numbered.Parts[9].PartNumber, 9);
    // Unlike ExpandToSingleParts, this copy keeps the cutting size of 602, over-sizes and
    // allowance included.
    EXPECT_EQ(numbered.Parts[0].Width, 600 + 2 + 1 - 1);

    ListaFormatek sourced;
    EXPECT_EQ(list.CopyActiveWithSourceTo(sourced, true), 6);
    // The cabinet name is added in brackets, followed by the cabinet info if there is one, as for
    // Półka below. Quantities are kept, so six active parts give six records.
    EXPECT_EQ(sourced.Parts[0].Name, QStringLiteral("Bok (S1)"));
    EXPECT_EQ(sourced.Parts[0].Quantity, 3);
    EXPECT_EQ(sourced.Parts[5].Name, QStringLiteral("Półka (S1, T)"));
    ListaFormatek plain;
    list.CopyActiveTo(plain);
    EXPECT_EQ(plain.Parts[0].Name, QStringLiteral("Bok"));

    ListaFormatek large;
    large.AddPartSimple(QStringLiteral("before"), 1, 1, 1);
    // The result counts the target's whole content, the part before included. Półka measures
    // exactly 500 x 200, so the limits are inclusive; Off is large enough but inactive.
    EXPECT_EQ(list.CopyActiveAtLeast(large, 500, 200), 3);
    EXPECT_EQ(names(large),
              (QStringList{QStringLiteral("before"), QStringLiteral("Bok"), QStringLiteral("Półka")}));
    // One record per part with quantity 1, although Bok has 3.
    EXPECT_EQ(large.Parts[1].Quantity, 1);
}

TEST(ListaFormatekTest, MovePieceLaysTheNewRecordAtThePartsCorner) {
    ListaFormatek source;
    ListaFormatek target;
    add(source, QStringLiteral("a"), 300, 200, 4, 1);
    add(source, QStringLiteral("b"), 500, 200, 1);
    source.Parts[1].LayAt(40, 60);
    // Part b has a single piece, so moving it removes the part from the source altogether.
    EXPECT_EQ(ListaFormatek::MovePiece(1, source.Parts[1], source, target), 0);
    EXPECT_EQ(source.Count(), 1);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.Parts[0].Name, QStringLiteral("b"));
    EXPECT_EQ(target.Parts[0].Quantity, 1);
    EXPECT_EQ(target.Parts[0].Corners[0], QPoint(40, 60));
    // The opposite corner follows from the corner and the size: 40 + 500 and 60 + 200.
    EXPECT_EQ(target.Parts[0].Corners[2], QPoint(540, 260));
}

TEST(ListaFormatekTest, NumbersCountsAndTotals) {
    ListaFormatek list;
    // The result is the last number given out, so an empty list hands the start value back and a
    // following list can go on from it.
    EXPECT_EQ(list.AssignNumbers(10), 10);
    EXPECT_EQ(list.OversizeOfSide(QStringLiteral("l")), 0);
    add(list, QStringLiteral("a"), 600, 400, 2, 0, QStringLiteral("MDF"), QStringLiteral("A|B|C|D"), true);
    add(list, QStringLiteral("b"), 300, 200, 3, 0, QStringLiteral(" mdf\t"));
    add(list, QStringLiteral("c"), 100, 100, 5, 0, QStringLiteral("HDF"));
    list.Parts[2].Active = 0;
    // Inactive parts are numbered too: 11, 12 and 13.
    EXPECT_EQ(list.AssignNumbers(10), 13);
    EXPECT_EQ(list.Parts[0].PartNumber, 11);
    EXPECT_EQ(list.Parts[2].PartNumber, 13);

    // The material is compared without outer white space and without regard to case, so MDF with 2
    // pieces and the padded mdf with 3 both count. HDF gives 0 because its part is inactive.
    EXPECT_EQ(list.CountPieces(QStringLiteral("  mdf ")), 5);
    EXPECT_EQ(list.CountPieces(QStringLiteral("HDF")), 0);
    EXPECT_EQ(list.TotalPieces(), 5);

    // Widths grow by 2 and lengths by 4, also for the inactive part. This has to come before the
    // allowances, which SetOversize would take out again.
    list.SetOversizeAll(1, 1, 2, 2);
    EXPECT_EQ(list.OversizeOfSide(QStringLiteral("g")), 2);
    EXPECT_EQ(list.Parts[1].Width, 302);
    const int thickness = 1;
    const int milling = 0;
    list.ApplyEdgeAllowanceAll(thickness, milling);
    EXPECT_EQ(list.Parts[0].Width, 601); // banded on l: 600 + 2 - 1

    // Cutting areas of the two active parts, one piece of each: 242804 + 61608 = 304412.
    EXPECT_FLOAT_EQ(list.ActiveArea(), 601.f * 404 + 302.f * 204);
    // The same areas times the quantities 2 and 3: 485608 + 184824 = 670432. The net total below
    // uses the sizes without over-sizes and gives 660000.
    EXPECT_DOUBLE_EQ(list.ActiveAreaTotal(), 601.0 * 404 * 2 + 302.0 * 204 * 3);
    EXPECT_FLOAT_EQ(list.ActiveNetAreaTotal(), 600.f * 400 * 2 + 300.f * 200 * 3);
    // All parts, inactive ones too, in metres.
    EXPECT_FLOAT_EQ(list.PerimeterTotal(),
                    0.001f * (2 * (601 + 404) * 2 + 2 * (302 + 204) * 3 + 2 * (102 + 104) * 5));

    list.SetFontSizeAll(12);
    EXPECT_EQ(list.Parts[2].FontSize, 12);
}

TEST(ListaFormatekTest, EdgeLengthByKind) {
    ListaFormatek list;
    // Bands on l, p and g take kinds A, C and B, as the text runs l, g, p, d. Kind D belongs to
    // the unbanded edge d.
    list.AddPart(QStringLiteral("a"), 600, 400, 5, 0, true, true, true, false, MDF, QStringLiteral("A|B|C|D"),
                 0, 0);
    list.AddPart(QStringLiteral("b"), 300, 200, 1, 0, false, false, false, true, MDF, QStringLiteral("A"), 0,
                 0);
    list.Parts[1].Active = 0;
    EdgeLengthMap lengths;
    lengths[QStringLiteral("A")] = 10;
    const float total = list.EdgeLengthByMaterial(lengths, 2);
    // The returned total covers one piece of each part and ignores the quantity 5 as well as the
    // factor 2. The inactive part b is included with the 300 of its edge d.
    EXPECT_FLOAT_EQ(total, 400 + 400 + 600 + 300);
    // The map is added to, not reset: 10 from before, plus 400 * 2 from part a and 300 * 2 from
    // part b. The factor passed in counts here.
    EXPECT_FLOAT_EQ(lengths[QStringLiteral("A")], 10 + 800 + 600);
    EXPECT_FLOAT_EQ(lengths[QStringLiteral("C")], 800);
    EXPECT_FLOAT_EQ(lengths[QStringLiteral("B")], 1200);
    // Asked with count, since reading through the brackets would create the entry whose absence is
    // checked.
    EXPECT_EQ(lengths.count(QStringLiteral("D")), 0u);
}

TEST(ListaFormatekTest, RandomTestPartsStayInRangeAndAlwaysEnd) {
    ListaFormatek list;
    // Sizes run from 100 up to the given maxima, both ends included.
    list.AddRandomTestParts(200, 2800, 2070, 7);
    ASSERT_EQ(list.Count(), 200);
    for (const formatka& part : list.Parts) {
        EXPECT_EQ(part.Name, QStringLiteral("test"));
        EXPECT_GE(part.NetWidth, 100);
        EXPECT_LE(part.NetWidth, 2800);
        EXPECT_GE(part.NetLength, 100);
        EXPECT_LE(part.NetLength, 2070);
        EXPECT_EQ(part.Quantity, 1);
    }

    // Maxima that a random size can hardly or never reach still end.
    ListaFormatek tight;
    // The width has a single possible value, 100, and the length two, 100 and 101, so drawing
    // until a size happens to fit could run very long.
    tight.AddRandomTestParts(50, 100, 101, 3);
    ASSERT_EQ(tight.Count(), 50);
    for (const formatka& part : tight.Parts) {
        EXPECT_EQ(part.NetWidth, 100);
        EXPECT_GE(part.NetLength, 100);
        EXPECT_LE(part.NetLength, 101);
    }

    ListaFormatek none;
    // 99 lies just under the smallest size of 100, so no part can fit. One maximum that is too
    // small is enough to add nothing, and the call must return instead of searching on.
    none.AddRandomTestParts(10, 99, 2000);
    none.AddRandomTestParts(10, 2000, 0);
    none.AddRandomTestParts(10, -5, -5);
    EXPECT_EQ(none.Count(), 0);
}

struct Offcut {
    int width, length;
};

// Names the parts A, B, C by input position, so the returned names spell out the new order and
// show whether equal parts changed places.
std::vector<QString> bubbleSorted(const std::vector<Offcut>& offcuts, int column, const QString& direction) {
    ListaFormatek list;
    for (size_t i = 0; i < offcuts.size(); ++i)
        add(list, QString(QChar(u'A' + int(i))), offcuts[i].width, offcuts[i].length, 1);
    list.BubbleSort(column, direction);
    std::vector<QString> out;
    for (const formatka& part : list.Parts)
        out.push_back(part.Name);
    return out;
}

TEST(ListaFormatekTest, BubbleSortByColumn) {
    const QString asc = QStringLiteral("ASC");
    const QString desc = QStringLiteral("DESC");
    const std::vector<Offcut> three = {{600, 2000}, {1200, 700}, {500, 700}};
    EXPECT_EQ(bubbleSorted(three, 1, asc), (std::vector<QString>{u"C"_qs, u"B"_qs, u"A"_qs}));
    // Column 2 follows the width: 500, 600, 1200 gives C, A, B. Column 1 above puts C before B
    // although both are 700 long and B was entered first.
    EXPECT_EQ(bubbleSorted(three, 2, asc), (std::vector<QString>{u"C"_qs, u"A"_qs, u"B"_qs}));
    EXPECT_EQ(bubbleSorted(three, 2, desc), (std::vector<QString>{u"B"_qs, u"A"_qs, u"C"_qs}));

    const std::vector<Offcut> ties = {{300, 800}, {300, 800}, {400, 800}};
    // A and B are equal in size and keep their input order in both directions, so the sort has to
    // be stable; C differs in width and changes ends.
    EXPECT_EQ(bubbleSorted(ties, 1, desc), (std::vector<QString>{u"C"_qs, u"A"_qs, u"B"_qs}));
    EXPECT_EQ(bubbleSorted(ties, 1, asc), (std::vector<QString>{u"A"_qs, u"B"_qs, u"C"_qs}));

    // The direction must be exactly ASC or DESC in capitals; other texts leave the order as it
    // was, without falling back to ascending.
    for (const QString& other : {QStringLiteral("asc"), QStringLiteral("Desc"), QString()})
        EXPECT_EQ(bubbleSorted(three, 1, other), (std::vector<QString>{u"A"_qs, u"B"_qs, u"C"_qs}));
    // Columns other than 1 and 2, tested here with the neighbours 0 and 3, leave the list
    // unsorted.
    EXPECT_EQ(bubbleSorted(three, 0, asc), (std::vector<QString>{u"A"_qs, u"B"_qs, u"C"_qs}));
    EXPECT_EQ(bubbleSorted(three, 3, asc), (std::vector<QString>{u"A"_qs, u"B"_qs, u"C"_qs}));
    EXPECT_TRUE(bubbleSorted({}, 1, asc).empty());

    // Whole records move; indices stay as they were.
    ListaFormatek list;
    add(list, QStringLiteral("long"), 100, 900, 2);
    add(list, QStringLiteral("short"), 100, 300, 5);
    list.Parts[1].CabinetName = QStringLiteral("S");
    // A copy, because position 1 holds a different record once the sort has run.
    const formatka moved = list.Parts[1];
    list.BubbleSort(1, asc);
    EXPECT_TRUE(list.Parts[0] == moved);
    // The record keeps the 1 it got when added, although it now stands at position 0. Code that
    // uses Index as a position after a sort would reach the wrong part.
    EXPECT_EQ(list.Parts[0].Index, 1);
}

} // namespace
