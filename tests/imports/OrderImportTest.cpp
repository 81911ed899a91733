/*
 * Checks the arithmetic and list handling of OrderImport on parts built in memory, without a
 * window or a database. Dimension texts are parsed into sizes, the difference between catalogue
 * and ordered size scales each part, order texts are written into the parts, and AddToProject
 * moves the collected parts and extras into a project. That last step first passes through a
 * callback that may replace materials and edge kinds or call the whole thing off. The helper
 * functions build parts with just the fields these steps look at.
 */
#include "OrderImport.h"
#include "Class_tlumaczenie.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One row for the formula size + delta * size / (catalogue - fixedPart), rounded to whole
// millimetres. With 564, 100, 600 and 36 this is 564 + 100 * 564 / 564 = 664.
struct ScaleCase {
    const char* what;
    float size;
    int32_t delta;
    int32_t catalogue;
    int32_t fixedPart;
    int32_t expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ScaleCase.
// Failures then name the row instead of dumping its bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.what;
}

class ScaleSizeTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleSizeTable, GivesTheRoundedSize) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(
        OrderImport::RoundToMillimetre(OrderImport::ScaleSize(c.size, c.delta, c.catalogue, c.fixedPart)),
        c.expected)
        << c.what;
}

// Differences of 1 mm either way are dropped and 2 mm count. A fixed part equal to the cabinet
// would divide by zero, so the size stays. One beyond it turns the divisor negative: 300 + 100 *
// 300 / (600 - 700) = 0. The last two rows sit on either side of a half: 500 + 63.5 gives 564 and
// 500 + 63.4 gives 563.
INSTANTIATE_TEST_SUITE_P(OrderImport, ScaleSizeTable,
                         ::testing::Values(ScaleCase{"100 mm wider cabinet", 564, 100, 600, 36, 664},
                                           ScaleCase{"100 mm narrower cabinet", 564, -100, 600, 36, 464},
                                           ScaleCase{"1 mm more is ignored", 564, 1, 600, 36, 564},
                                           ScaleCase{"1 mm less is ignored", 564, -1, 600, 36, 564},
                                           ScaleCase{"2 mm less scales", 564, -2, 600, 36, 562},
                                           ScaleCase{"2 mm more scales", 564, 2, 600, 36, 566},
                                           ScaleCase{"no difference", 564, 0, 600, 36, 564},
                                           ScaleCase{"fixed part equals the cabinet", 564, 100, 600, 600,
                                                     564},
                                           ScaleCase{"fixed part beyond the cabinet", 300, 100, 600, 700, 0},
                                           ScaleCase{"rounding of a third", 100, 10, 300, 0, 103},
                                           ScaleCase{"half rounds up", 500, 127, 1000, 0, 564},
                                           ScaleCase{"below half rounds down", 500, 1268, 10000, 0, 563}));

TEST(OrderImport, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(OrderImport::RoundToMillimetre(563.5f), 564);
    EXPECT_EQ(OrderImport::RoundToMillimetre(563.4f), 563);
    EXPECT_EQ(OrderImport::RoundToMillimetre(-563.5f), -564);
    EXPECT_EQ(OrderImport::RoundToMillimetre(-563.4f), -563);
}

TEST(OrderImport, ReadsDimensionTexts) {
    using S = OrderImport::CabinetSize;
    // The order is width, depth, height.
    EXPECT_EQ(OrderImport::ParseDimensionText(u"600x560x720"_s), (S{600, 560, 720}));
    // Empty pieces between separators are skipped and anything after the third number is ignored.
    EXPECT_EQ(OrderImport::ParseDimensionText(u"600xx560x720x9"_s), (S{600, 560, 720}));
    EXPECT_EQ(OrderImport::ParseDimensionText(u"600x"_s), (S{600, 0, 0}));
    // A piece that is no number counts as 0, a fraction is cut off and not rounded (560.7 gives
    // 560), and a minus sign is kept. QLocale writes the decimal sign of the current locale, so
    // the text suits whichever one the test runs under.
    EXPECT_EQ(OrderImport::ParseDimensionText(u"abcx"_s + QLocale().toString(560.7) + u"x-3"_s),
              (S{0, 560, -3}));
    EXPECT_EQ(OrderImport::ParseDimensionText(QString()), (S{}));
}

// The rules name the cabinet dimension that a side follows: 0 none, 1 height, 2 width, 3 depth,
// with the same codes for both sides. The fixed value is the share of that dimension which does
// not grow with the cabinet.
formatka scaledPart(int32_t width, int32_t length, int32_t widthRule, int32_t widthFixed, int32_t lengthRule,
                    int32_t lengthFixed) {
    formatka part;
    part.Name = u"bok"_s;
    part.Quantity = 1;
    part.SetSize(width, length);
    part.WidthScaleRule = widthRule;
    part.WidthScaleOffset = widthFixed;
    part.LengthScaleRule = lengthRule;
    part.LengthScaleOffset = lengthFixed;
    return part;
}

TEST(OrderImport, ScalesEachPartAlongItsAxes) {
    ListaFormatek parts;
    parts.Parts.push_back(scaledPart(564, 720, 2, 36, 1, 0));
    parts.Parts.push_back(scaledPart(564, 720, 0, 0, 0, 0));
    parts.Parts.push_back(scaledPart(500, 400, 3, 60, 2, 600));
    ASSERT_TRUE(OrderImport::ScaleCabinetParts(parts, u"600x560x720"_s, u"700x558x721"_s));
    // Width: +100 over 564 of the width; length: 1 mm of height is ignored.
    EXPECT_EQ(parts.Parts[0].Width, 664);
    // The net size has to follow the scaled size, as it would otherwise keep the catalogue value.
    EXPECT_EQ(parts.Parts[0].NetWidth, 664);
    EXPECT_EQ(parts.Parts[0].Length, 720);
    // A scaled part remembers the ordered dimensions as text.
    EXPECT_EQ(parts.Parts[0].CabinetInfo, u"700x558x721"_s);
    EXPECT_EQ(parts.Parts[1].Width, 564);
    EXPECT_EQ(parts.Parts[1].Length, 720);
    // Depth -2 over 500: 500 - 2 * 500 / 500; the width rule's fixed part
    // equals the cabinet width, so that length stays.
    EXPECT_EQ(parts.Parts[2].Width, 498);
    EXPECT_EQ(parts.Parts[2].Length, 400);
}

TEST(OrderImport, EqualSizesScaleNothingAndLeaveNoDimensionText) {
    // Four ways to have nothing to scale: equal texts, texts that differ only after the third
    // number, no ordered size and no catalogue size. The last two must not be taken for a change
    // to or from zero.
    for (const auto& [catalogue, ordered] :
         std::vector<std::pair<QString, QString>>{{u"600x560x720"_s, u"600x560x720"_s},
                                                  {u"600x560x720"_s, u"600x560x720x1"_s},
                                                  {u"600x560x720"_s, QString()},
                                                  {QString(), u"700x560x720"_s}}) {
        ListaFormatek parts;
        parts.Parts.push_back(scaledPart(564, 720, 2, 36, 1, 0));
        EXPECT_FALSE(OrderImport::ScaleCabinetParts(parts, catalogue, ordered)) << ordered.toStdString();
        EXPECT_EQ(parts.Parts[0].Width, 564);
        EXPECT_TRUE(parts.Parts[0].CabinetInfo.isEmpty());
    }
}

TEST(OrderImport, DropsTheMarkOfAnUndefinedCabinet) {
    // The mark is built from UserText, as it depends on the language; a name without the mark
    // comes back unchanged.
    EXPECT_EQ(OrderImport::CabinetNameOfLine(u"D60 ("_s + UserText(235) + u')'), u"D60"_s);
    EXPECT_EQ(OrderImport::CabinetNameOfLine(u"D60"_s), u"D60"_s);
}

TEST(OrderImport, WritesTheOrderTextsOfEachSourceKind) {
    TImpZlec::struktura_zlecenia file;
    // IsFile decides which fields are used. An order from a file fills all five texts, while one
    // from a database passes on only PersonName.
    file.IsFile = 1;
    file.ClientFirstName = u"Jan"_s;
    file.ClientSurname = u"Kowalski"_s;
    file.PersonName = u"Anna Nowak"_s;
    file.DesignerId = u"P7"_s;
    file.OrderNumber = u"Z/12"_s;
    TImpZlec::struktura_zlecenia database;
    // Number must not end up in the parts' OrderNumber, which is expected to be empty for this
    // order.
    database.Number = u"5"_s;
    database.PersonName = u"Jan Kowalski"_s;
    const struct {
        TImpZlec::struktura_zlecenia order;
        std::array<QString, 5> texts;
    } cases[] = {{file, {u"Jan"_s, u"Kowalski"_s, u"Anna Nowak"_s, u"P7"_s, u"Z/12"_s}},
                 {database, {QString(), QString(), u"Jan Kowalski"_s, QString(), QString()}}};
    for (const auto& c : cases) {
        ListaFormatek parts;
        parts.Parts.push_back(scaledPart(100, 200, 0, 0, 0, 0));
        parts.Parts.push_back(scaledPart(300, 400, 0, 0, 0, 0));
        // An old text has to be overwritten even when the order brings an empty one, or a part
        // would keep the customer of another order.
        parts.Parts[0].Customer2 = u"stary"_s;
        OrderImport::WriteOrderTexts(parts, c.order);
        for (const formatka& part : parts.Parts) {
            const std::array<QString, 5> texts{part.Customer2, part.Customer1, part.Designer,
                                               part.DesignerNote, part.OrderNumber};
            EXPECT_EQ(texts, c.texts) << int(c.order.IsFile);
        }
    }
}

// The kind of edge L is held twice, in EdgeKindL and as the first of the four fields of EdgeText,
// so a substitution has to change the text as well.
formatka bandedPart(const QString& name, const QString& material, const QString& kind) {
    formatka part = scaledPart(300, 500, 0, 0, 0, 0);
    part.Name = name;
    part.Material = material;
    part.EdgeL = 1;
    part.EdgeKindL = kind;
    part.EdgeText = kind + u"|||"_s;
    return part;
}

// Both cabinets use the same white board and edge, and only G40 adds a second material. Three
// parts therefore hold two distinct materials and two distinct edge kinds.
OrderImport::Collected twoCabinets() {
    OrderImport::Collected collected;
    collected.parts.Parts.push_back(bandedPart(u"bok (D60)"_s, u"Biały 18"_s, u"ABS biały"_s));
    collected.parts.Parts.push_back(bandedPart(u"bok (G40)"_s, u"Biały 18"_s, u"ABS biały"_s));
    collected.parts.Parts.push_back(bandedPart(u"front (G40)"_s, u"Dąb 18"_s, u"ABS dąb"_s));
    collected.extras.Add(u"zawias"_s, u"szt"_s, 4.5f, QString(), 2);
    collected.extras.Add(u"nóżka"_s, u"szt"_s, 1.0f, QString(), 4);
    return collected;
}

TEST(OrderImport, SharedMaterialsAreOfferedOnceAndReplacedInEveryCabinet) {
    OrderImport::Collected collected = twoCabinets();
    ListaFormatek project;
    ListaDodatkow extras;
    QStringList offered, offeredKinds;
    // The target only points to project and extras, which must outlive the call.
    OrderImport::ProjectTarget target{
        &project, &extras, false,
        [&](TextImport::SubstitutionMap& materials, TextImport::SubstitutionMap& kinds) {
            for (const auto& [from, to] : materials)
                offered << from;
            for (const auto& [from, to] : kinds)
                offeredKinds << from;
            // The callback answers by writing the new name under the old key. Entries it leaves
            // alone keep their material, as the oak front shows.
            materials[u"Biały 18"_s] = u"Kaszmir 18"_s;
            kinds[u"ABS biały"_s] = u"ABS kaszmir"_s;
            return true;
        }};
    ASSERT_TRUE(OrderImport::AddToProject(collected, target));
    EXPECT_EQ(offered, (QStringList{u"Biały 18"_s, u"Dąb 18"_s}));
    EXPECT_EQ(offeredKinds, (QStringList{u"ABS biały"_s, u"ABS dąb"_s}));
    ASSERT_EQ(project.Count(), 3);
    EXPECT_EQ(project.Parts[0].Material, u"Kaszmir 18"_s);
    EXPECT_EQ(project.Parts[1].Material, u"Kaszmir 18"_s);
    EXPECT_EQ(project.Parts[1].EdgeText, u"ABS kaszmir|||"_s);
    EXPECT_EQ(project.Parts[2].Material, u"Dąb 18"_s);
    EXPECT_EQ(project.Parts[2].EdgeText, u"ABS dąb|||"_s);
    EXPECT_EQ(extras.Count(), 2);
}

TEST(OrderImport, CancelAddsNeitherPartsNorExtras) {
    OrderImport::Collected collected = twoCabinets();
    ListaFormatek project;
    project.Parts.push_back(bandedPart(u"blat"_s, u"Buk 38"_s, u"ABS buk"_s));
    // Project and extras already hold something, so the comparison with this copy also shows that
    // cancelling does not disturb existing entries.
    const ListaFormatek before = project;
    ListaDodatkow extras;
    extras.Add(u"transport"_s, u"kpl"_s, 100, QString(), 1);
    // Returning false from the callback is the cancel.
    OrderImport::ProjectTarget target{
        &project, &extras, false,
        [](TextImport::SubstitutionMap&, TextImport::SubstitutionMap&) { return false; }};
    EXPECT_FALSE(OrderImport::AddToProject(collected, target));
    EXPECT_EQ(project.Parts, before.Parts);
    ASSERT_EQ(extras.Count(), 1);
    EXPECT_EQ(extras.Items[0].Nazwa, u"transport"_s);
}

} // namespace
