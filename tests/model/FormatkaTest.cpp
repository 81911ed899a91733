/*
 * Checks the record of a single part: how its cutting size follows from net size, over-sizes and
 * edge allowances, and what a resize, a quarter turn or an attribute copy does to it. Parts with
 * given sizes are built through ListaFormatek::AddPart, so they start as a list would store them.
 * Over-sizes are set before allowances, because setting them works out the cutting size anew
 * without allowances. The text lookup in PartTexts is shared between tests and has to be put back
 * after use.
 */
#include "Class_formatki.h"
#include "PartTexts.h"

#include <gtest/gtest.h>

namespace {

const QString L = QStringLiteral("l");
const QString P = QStringLiteral("p");
const QString G = QStringLiteral("g");
const QString D = QStringLiteral("d");

// The part is returned by value because the list that holds it ends with this function.
formatka makePart(int width, int length, bool l, bool p, bool g, bool d, const QString& edgeText = {}) {
    ListaFormatek list;
    list.AddPart(QStringLiteral("Bok"), width, length, 1, 0, l, p, g, d, QStringLiteral("MDF"), edgeText, 0,
                 0);
    return list.Parts.front();
}

TEST(FormatkaTest, NewPartDefaults) {
    const formatka part;
    EXPECT_EQ(part.CabinetName, QStringLiteral("Nieokreślona"));
    EXPECT_EQ(part.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(part.FontSize, 8);
    EXPECT_EQ(part.PartNumber, -1);
    EXPECT_EQ(part.WidthScaleGroup, QStringLiteral("Nieokreślona"));
    EXPECT_EQ(part.LengthScaleGroup, QStringLiteral("Nieokreślona"));
    EXPECT_EQ(part.Index, -1);
    EXPECT_EQ(part.Active, 1);
}

TEST(FormatkaTest, TextsComeFromTheInstalledLookup) {
    // The lookup must be in place before the part is constructed, because the group names are
    // filled in at construction.
    PartTexts::setLookup([](int number) { return number == 10 ? QStringLiteral("Unspecified") : QString(); });
    const formatka part;
    EXPECT_EQ(part.WidthScaleGroup, QStringLiteral("Unspecified"));
    // A number the lookup has no text for falls back to the built-in one.
    EXPECT_EQ(GrainText(part), QStringLiteral("Brak"));
    // The lookup outlives this test; left installed, it would give later parts the text
    // Unspecified and break checks for the built-in one.
    PartTexts::setLookup(nullptr);
    EXPECT_EQ(formatka().WidthScaleGroup, QStringLiteral("Nieokreślona"));
}

TEST(FormatkaTest, CuttingSizeFromNetSizeOverSizesAndEdgeAllowances) {
    // 600 + 2 + 2 - 2 - 2 + 1 + 1
    formatka banded = makePart(600, 400, true, true, false, false);
    // The arguments run l, p, g, d: the first two add to the width, the last two to the length, so
    // 600 becomes 604 here.
    banded.SetOversize(2, 2, 0, 0);
    banded.ApplyEdgeAllowance(2, 1);
    EXPECT_EQ(banded.Width, 602);
    EXPECT_EQ(banded.Length, 400);
    EXPECT_EQ(banded.EdgeThicknessL, 2);
    // An allowance is stored per banded edge, so g and d, which carry no band, stay at 0.
    EXPECT_EQ(banded.EdgeThicknessG, 0);
    EXPECT_EQ(banded.MillingP, 1);
    EXPECT_EQ(banded.MillingD, 0);

    formatka plain = makePart(600, 400, false, false, false, false);
    plain.SetOversize(2, 2, 0, 0);
    plain.ApplyEdgeAllowance(2, 1);
    EXPECT_EQ(plain.Width, 604);
    EXPECT_EQ(plain.EdgeThicknessL + plain.EdgeThicknessP + plain.MillingL + plain.MillingP, 0);

    // Over-sizes and allowances on the length sides.
    formatka top = makePart(600, 400, false, false, true, true);
    top.SetOversize(0, 0, 3, 1);
    top.ApplyEdgeAllowance(1, 2);
    EXPECT_EQ(top.Length, 400 + 3 + 1 - 1 - 1 + 2 + 2);
    EXPECT_EQ(top.Width, 600);

    // SetOversize drops the allowances but keeps the fields.
    banded.SetOversize(2, 2, 0, 0);
    // Back to 600 + 2 + 2: ApplyEdgeAllowance has to follow SetOversize if the allowances are to
    // count in the cutting size.
    EXPECT_EQ(banded.Width, 604);
    EXPECT_EQ(banded.EdgeThicknessL, 2);
    EXPECT_EQ(banded.MillingL, 1);
}

TEST(FormatkaTest, SetSizeKeepsOverSizesAndTheLargestAllowance) {
    formatka part = makePart(600, 400, true, true, false, false);
    part.SetOversize(3, 0, 0, 0);
    // Unequal values on the two banded edges show that SetSize takes the larger one for both:
    // thickness max(1, 2) = 2, milling max(1, 0) = 1.
    part.EdgeThicknessL = 1;
    part.EdgeThicknessP = 2;
    part.MillingL = 1;
    part.SetSize(500, 300);
    EXPECT_EQ(part.NetWidth, 500);
    EXPECT_EQ(part.NetLength, 300);
    EXPECT_EQ(part.EdgeThicknessL, 2);
    EXPECT_EQ(part.EdgeThicknessP, 2);
    EXPECT_EQ(part.MillingP, 1);
    EXPECT_EQ(part.Width, 500 + 3 - 2 - 2 + 1 + 1);
    EXPECT_EQ(part.Length, 300);
    // Area and perimeter come from the net size here: 500 * 300 and 2 * (500 + 300). The cutting
    // width of 501 would give 150300 and 1602.
    EXPECT_EQ(part.Area, 150000.0);
    EXPECT_EQ(part.Perimeter, 1600.0);
}

TEST(FormatkaTest, QuarterTurn) {
    // The 5 of over-size added below makes net width 595 and cutting width 600 differ, so the
    // checks can tell which of the two a value came from.
    formatka part = makePart(595, 400, true, false, false, false, QStringLiteral("A|B|C|D"));
    part.Grain = 1;
    part.SetOversize(5, 0, 0, 0);
    part.LayAt(10, 20);
    ASSERT_EQ(part.Width, 600);

    formatka turned = part;
    turned.Rotate();
    EXPECT_EQ(turned.Width, 400);
    EXPECT_EQ(turned.Length, 600);
    EXPECT_EQ(turned.NetWidth, 400);
    EXPECT_EQ(turned.NetLength, 595);
    EXPECT_EQ(turned.Grain, 2);
    EXPECT_EQ(turned.EdgeL, 0);
    EXPECT_EQ(turned.EdgeP, 0);
    // Edges move l to g, g to p, p to d and d to l. The text lists them as l, g, p, d, so A|B|C|D
    // becomes D|A|B|C.
    EXPECT_EQ(turned.EdgeG, 1);
    EXPECT_EQ(turned.EdgeD, 0);
    EXPECT_EQ(turned.MarginL, 0);
    EXPECT_EQ(turned.MarginG, 5);
    EXPECT_EQ(turned.MarginP + turned.MarginD, 0);
    EXPECT_EQ(turned.EdgeKindG, QStringLiteral("A"));
    EXPECT_EQ(turned.EdgeText, QStringLiteral("D|A|B|C"));
    EXPECT_EQ(turned.RotationCount, 1);
    EXPECT_EQ(turned.Area, 240000.0);
    EXPECT_EQ(turned.Corners[0], QPoint(10, 20));
    EXPECT_EQ(turned.Corners[2], QPoint(410, 620));

    for (int i = 0; i < 3; ++i)
        turned.Rotate();
    // The count starts over after four turns instead of reaching 4; the comparison of whole
    // records below depends on it.
    EXPECT_EQ(turned.RotationCount, 0);
    // A turn computes area and perimeter from the cutting size, which the
    // entered record had from its finished size; nothing else may differ.
    formatka expected = part;
    expected.Area = 600.0 * 400.0;
    expected.Perimeter = 2000.0;
    EXPECT_TRUE(turned == expected) << "four quarter turns must give back the identical record";
    const formatka once = turned;
    for (int i = 0; i < 4; ++i)
        turned.Rotate();
    EXPECT_TRUE(turned == once);
}

TEST(FormatkaTest, TurnDropsOverSizesThatDoNotFitTheNewWidth) {
    formatka part = makePart(1000, 300, false, false, false, false);
    // The cutting width becomes 1000 + 200 + 150 = 1350. The turned part is 300 wide, less than
    // the 350 of over-size, so the over-sizes go to 0 and the cutting size 300 x 1350 becomes the
    // net size.
    part.SetOversize(200, 150, 0, 0);
    part.Rotate();
    EXPECT_EQ(part.Width, 300);
    EXPECT_EQ(part.MarginL + part.MarginP + part.MarginG + part.MarginD, 0);
    EXPECT_EQ(part.NetWidth, 300);
    EXPECT_EQ(part.NetLength, 1350);
}

TEST(FormatkaTest, EdgeLengths) {
    formatka part = makePart(600, 400, true, false, true, false);
    part.Quantity = 3;
    // Edge l runs along the length and g along the width: 3 * 400 + 3 * 600.
    EXPECT_EQ(part.EdgeLengthTotal(), 3000.0);
    EXPECT_EQ(part.EdgeLengthL(), 1200.0);
    EXPECT_EQ(part.EdgeLengthG(), 1800.0);
    EXPECT_EQ(part.EdgeLengthP(), 0.0);
    EXPECT_EQ(part.EdgeLengthD(), 0.0);
    part.Quantity = 0;
    EXPECT_EQ(part.EdgeLengthTotal(), 0.0);
    // A negative quantity counts as none; it must not give a negative length such as -2000.
    part.Quantity = -2;
    EXPECT_EQ(part.EdgeLengthTotal(), 0.0);
}

TEST(FormatkaTest, GrainAndEdgeBandingTexts) {
    formatka part;
    const std::pair<int, QString> grains[] = {{0, QStringLiteral("Brak")},
                                              {1, QStringLiteral("Wszerz")},
                                              {2, QStringLiteral("Wzdłuż")},
                                              {7, QStringLiteral("Brak")}};
    for (const auto& [code, text] : grains) {
        part.Grain = static_cast<uint8_t>(code);
        EXPECT_EQ(GrainText(part), text) << code;
    }

    EXPECT_EQ(EdgeBandingText(part), QStringLiteral("Brak"));
    part.EdgeL = 1;
    part.EdgeG = 1;
    // The letters come in the fixed order L, P, G, D, which differs from the l, g, p, d of the
    // edge text, and the last one is followed by a space too.
    EXPECT_EQ(EdgeBandingText(part), QStringLiteral("L G "));
    part.EdgeP = 1;
    part.EdgeD = 1;
    EXPECT_EQ(EdgeBandingText(part), QStringLiteral("L P G D "));
    // Only the value 1 counts for the text; HasEdge takes any non-zero flag.
    part.EdgeL = 2;
    EXPECT_EQ(EdgeBandingText(part), QStringLiteral("P G D "));
    EXPECT_TRUE(part.HasEdge(L));
    // Case matters: the lower-case l finds the edge, the capital used in the banding text does
    // not.
    EXPECT_FALSE(part.HasEdge(QStringLiteral("L")));
}

TEST(FormatkaTest, CopyAttributesCarriesOnlyTheListedFields) {
    formatka source = makePart(600, 400, true, false, false, false);
    source.SetOversize(1, 2, 3, 4);
    source.ApplyEdgeAllowance(2, 1);
    source.CabinetName = QStringLiteral("S1");
    source.CabinetInfo = QStringLiteral("T");
    source.Active = 0;
    source.Customer1 = QStringLiteral("c1");
    source.Customer2 = QStringLiteral("c2");
    source.Designer = QStringLiteral("d");
    source.DesignerNote = QStringLiteral("n");
    source.OrderNumber = QStringLiteral("o");
    source.PositionCode = QStringLiteral("_001");
    source.PartNumber = 12;
    source.RotationCount = 3;
    source.SourceId = 44;
    source.FontSize = 20;
    source.Position = QStringLiteral("pos");

    // The target is banded on g only: its own flags decide where the
    // allowance goes.
    formatka target = makePart(300, 200, false, false, true, false);
    source.CopyAttributesTo(target);
    EXPECT_EQ(target.CabinetName, QStringLiteral("S1"));
    EXPECT_EQ(target.CabinetInfo, QStringLiteral("T"));
    EXPECT_EQ(target.Active, 0);
    EXPECT_EQ(target.Customer1, QStringLiteral("c1"));
    EXPECT_EQ(target.Customer2, QStringLiteral("c2"));
    EXPECT_EQ(target.Designer, QStringLiteral("d"));
    EXPECT_EQ(target.DesignerNote, QStringLiteral("n"));
    EXPECT_EQ(target.OrderNumber, QStringLiteral("o"));
    EXPECT_EQ(target.PositionCode, QStringLiteral("_001"));
    EXPECT_EQ(target.PartNumber, 12);
    EXPECT_EQ(target.RotationCount, 3);
    EXPECT_EQ(target.SourceId, 44);
    EXPECT_EQ(target.Width, 300 + 1 + 2);
    // 200 + 7 - 2 + 1 = 206: the thickness and milling that sat on l in the source land on the
    // target's banded g.
    EXPECT_EQ(target.Length, 200 + 3 + 4 - 2 + 1);
    EXPECT_EQ(target.EdgeThicknessG, 2);
    EXPECT_EQ(target.EdgeThicknessL, 0);
    // Font size and position are not carried over: the source has 20 and pos, the target keeps 8
    // and an empty text.
    EXPECT_EQ(target.FontSize, 8);
    EXPECT_TRUE(target.Position.isEmpty());
}

} // namespace
