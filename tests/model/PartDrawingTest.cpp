#include "Class_formatki.h"
#include "DrawingFixture.h"
#include "Rysowanie_formatki.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A part of width x length millimetres laid at (x, y) on its sheet.
formatka part(const QString& name, int width, int length, int x = 0, int y = 0) {
    formatka p;
    p.Name = name;
    p.SetSize(width, length);
    p.LayAt(x, y);
    p.FontName = u"Arial"_s;
    p.FontSize = 8;
    return p;
}

} // namespace

// The recording canvas measures a character as Font.Size pixels wide and a
// line as 3/2 Font.Size high: at the screen's label size 7 a character is 7
// pixels, a line 10.
class PartDrawing : public DrawingTest {};

TEST_F(PartDrawing, ScreenRectangleIsTheScaledPlacementInTheFillColour) {
    Draw(part(u"Bok"_s, 600, 300, 100, 50), canvas, 0.25f, clGreen, true, true, false, false, false);
    const auto rects = canvas.ofKind(u"Rectangle");
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0].args, (QList<int>{25, 12, 175, 87})); // 12.5 and 87.5 truncate
    EXPECT_EQ(rects[0].brush.Color, clGreen);
    EXPECT_EQ(rects[0].brush.Style, bsSolid);
    EXPECT_EQ(rects[0].pen.Color, clBlack);
    EXPECT_TRUE(canvas.lines().isEmpty()); // no hatching, no edge lines
    for (const auto& text : canvas.ofKind(u"TextOut"))
        EXPECT_EQ(text.brush.Color, clGreen) << text.text.toStdString(); // text cells in the fill colour
    EXPECT_EQ(canvas.Font.Size, 8);
}

TEST_F(PartDrawing, SmallPartGetsTheSingleShortLabel) {
    // 400 x 60 mm at 0.5: 200 x 30 pixels, lower than 2 x 12 + 10.
    formatka p = part(u"Bok"_s, 400, 60, 20, 40);
    Draw(p, canvas, 0.5f, clGreen, true, true, false, false, false);
    EXPECT_EQ(canvas.texts(), QStringList{u"Bok 60x400"_s});
    const RecordingCanvas::Call* label = canvas.findText(u"Bok 60x400"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->args, (QList<int>{10 + 65, 20 + 12})); // centred, 0.4 of the length down
    EXPECT_EQ(label->font.Size, 7);

    canvas.calls.clear();
    p.PartNumber = 12;
    Draw(p, canvas, 0.5f, clGreen, true, false, false, false, false);
    EXPECT_EQ(canvas.texts(), QStringList{u"12. 60x400"_s}); // names hidden: the label begins with a space
}

TEST_F(PartDrawing, RoomyPartHasDimensionLinesAndTheCentredLabel) {
    formatka p = part(u"Wieniec"_s, 400, 300);
    p.EdgeL = 1;
    p.EdgeG = 1;
    p.EdgeD = 1;
    p.PartNumber = 3;
    Draw(p, canvas, 0.5f, clGreen, true, true, false, false, false);
    // Without edge lines the captions count the banded sides.
    EXPECT_EQ(canvas.texts(), (QStringList{u"Szerokość:400 (x1)"_s, u"Długość:300 (x2)"_s, u"3.Wieniec"_s}));
    EXPECT_EQ(canvas.findText(u"Długość:300 (x2)"_s)->args, (QList<int>{10, 10}));
    EXPECT_EQ(canvas.findText(u"Szerokość:400 (x1)"_s)->args, (QList<int>{10, 22}));
    // 0.4 of 150 pixels is 60, below the captions (10 + 2 x 12).
    EXPECT_EQ(canvas.findText(u"3.Wieniec"_s)->args, (QList<int>{(200 - 49) / 2, 60}));

    canvas.calls.clear();
    Draw(part(u"Wieniec"_s, 400, 60), canvas, 1.0f, clGreen, true, true, false, false, false);
    // 60 pixels high: the label would sit at 24, above the captions' bottom.
    EXPECT_EQ(canvas.findText(u"Wieniec"_s)->args[1], 34);
}

TEST_F(PartDrawing, LongNameWithoutSpacesBreaksWithAHyphenAndLosesNothing) {
    const QString name = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"_s; // 30 characters, 210 pixels
    Draw(part(name, 400, 400), canvas, 0.5f, clGreen, true, true, false, false, false);
    // The line may be 80% of 400 mm = 160 pixels: the 23rd character overflows.
    const QStringList texts = canvas.texts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[2], u"ABCDEFGHIJKLMNOPQRSTUVW-"_s);
    EXPECT_EQ(texts[3], u"XYZabcd"_s);
    EXPECT_EQ(texts[2].chopped(1) + texts[3], name);
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 2].args, (QList<int>{(200 - 24 * 7) / 2, 60}));
    EXPECT_EQ(canvas.calls.last().args, (QList<int>{75, 72})); // 1.2 lines lower

    canvas.calls.clear();
    Draw(part(u"Wieniec gorny lewej szafki"_s, 400, 400), canvas, 0.5f, clGreen, true, true, false, false,
         false);
    EXPECT_EQ(canvas.texts().mid(2),
              (QStringList{u"Wieniec gorny lewej"_s, u"szafki"_s})); // at the last space
}

TEST_F(PartDrawing, NameWiderThanThePartButShorterThanItsHeightIsTurned) {
    const QString name = u"Przegroda pionowa AB"_s; // 20 characters, 140 pixels
    Draw(part(name, 200, 800), canvas, 0.5f, clGreen, true, true, false, false, false);
    const auto turned = canvas.ofKind(u"TextOutRotated");
    ASSERT_EQ(turned.size(), 1);
    EXPECT_EQ(turned[0].text, name);
    // Centred across the 100 pixels and along the 400: reads upward from 270.
    EXPECT_EQ(turned[0].args, (QList<int>{45, 400 - 130, 90}));

    canvas.calls.clear();
    // 150 pixels high: centred it would reach into the captions, so it starts
    // 10 mm (5 pixels) above the bottom edge instead.
    Draw(part(u"Przegroda pionowa"_s, 200, 300, 0, 100), canvas, 0.5f, clGreen, true, true, false, false,
         false);
    const auto moved = canvas.ofKind(u"TextOutRotated");
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].args, (QList<int>{45, 200 - 5, 90}));
}

TEST_F(PartDrawing, OffcutShowsOnlyItsPositionWhereItFits) {
    formatka offcut = part(QString(), 300, 200, 40, 60);
    offcut.Index = 2;
    Draw(offcut, canvas, 0.5f, clGray, false, false, false, false, false);
    ASSERT_EQ(canvas.texts(), QStringList{u"3"_s});
    EXPECT_EQ(canvas.findText(u"3"_s)->args, (QList<int>{22, 32}));
    EXPECT_EQ(canvas.findText(u"3"_s)->font.Size, 7);
    EXPECT_EQ(canvas.ofKind(u"Rectangle")[0].brush.Color, clGray);

    for (auto [width, length] : {std::pair{14, 200}, std::pair{300, 20}}) { // 7 or 10 pixels: no room
        canvas.calls.clear();
        Draw(part(QString(), width, length), canvas, 0.5f, clGray, false, false, false, false, false);
        EXPECT_TRUE(canvas.texts().isEmpty()) << width << "x" << length;
    }
}

TEST_F(PartDrawing, EdgeLinesFollowTheBandedSidesAndTheirKinds) {
    formatka p = part(u"Bok"_s, 400, 200, 0, 0);
    p.EdgeG = 1;
    p.EdgeL = 1;
    p.EdgeKindG = u"Buk 2mm"_s;
    p.EdgeKindL = u"Dąb 0.5mm"_s;
    p.EdgeKindD = u"not banded"_s;
    Draw(p, canvas, 1.0f, clGreen, true, true, true, true, false);
    // g along the top, then l along the left, each 5 pixels inside.
    const QStringList lines = canvas.lines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), u"5,5-395,5"_s);
    EXPECT_TRUE(lines.contains(u"5,5-5,195"_s));
    EXPECT_EQ(MaterialColours.at(u"Buk 2mm"_s), 0);
    EXPECT_EQ(MaterialColours.at(u"Dąb 0.5mm"_s), 1);
    EXPECT_EQ(MaterialColours.count(u"not banded"_s), 0u);
    for (const auto& line : canvas.ofKind(u"LineTo"))
        EXPECT_EQ(line.pen.Color, clWhite);                      // white on the screen's green
    EXPECT_EQ(canvas.ofKind(u"Rectangle").size(), 1 + 390 / 18); // the part and the squares of "Buk"
    EXPECT_EQ(canvas.ofKind(u"Ellipse").size(), 190 / 18);       // the circles of "Dąb"
    // With marked edges the captions do not count the sides.
    EXPECT_TRUE(canvas.texts().contains(u"Szerokość:400"_s));

    canvas.calls.clear();
    Draw(p, canvas, 1.0f, clSilver, true, true, true, false, true);
    for (const auto& line : canvas.ofKind(u"LineTo")) {
        EXPECT_EQ(line.pen.Color, clBlack);
    }
    EXPECT_TRUE(canvas.lines().contains(u"340,0-400,60"_s)); // hatching, 60 apart
    EXPECT_EQ(canvas.ofKind(u"Ellipse").size(), 0);          // kinds not marked: dashed, no marks
}

TEST_F(PartDrawing, ListDrawsEveryPartInOrder) {
    ListaFormatek list;
    list.Parts = {part(u"A"_s, 400, 300, 0, 0), part(u"B"_s, 400, 300, 400, 0)};
    DrawAll(list, canvas, 0.5f, clGreen, true, true, false, false, false);
    const auto rects = canvas.ofKind(u"Rectangle");
    ASSERT_EQ(rects.size(), 2);
    EXPECT_EQ(rects[1].args, (QList<int>{200, 0, 400, 150}));
    EXPECT_EQ(canvas.texts().last(), u"B"_s);
    canvas.calls.clear();
    DrawAll(ListaFormatek(), canvas, 0.5f, clGreen, true, true, false, false, false);
    EXPECT_TRUE(canvas.calls.isEmpty());
}

// The print-out: the canvas font is the print job's; here size 10, so a
// character is 10 pixels wide and a line 15 high.
class PartPrint : public PartDrawing {
protected:
    void SetUp() override {
        PartDrawing::SetUp();
        canvas.Font.Size = 10;
    }
    bool texts(const formatka& p, int left, int top, int right, int bottom, bool showNames = true,
               bool isOffcut = false, bool showDimensions = true, bool showNumbers = true) {
        return DrawPrintTexts(p, canvas, QString::number(p.Length), QString::number(p.Width), showNames,
                              isOffcut, left, top, right, bottom, showDimensions, showNumbers);
    }
};

TEST_F(PartPrint, CaptionsTopLeftAndTheNumberedLabelCentred) {
    formatka p = part(u"Bok"_s, 400, 300);
    p.PartNumber = 5;
    ASSERT_TRUE(texts(p, 0, 0, 1000, 600, false));
    // Names hidden: the number followed by a point.
    EXPECT_EQ(canvas.texts(), (QStringList{u"Długość: 300"_s, u"Szerokość: 400"_s, u"5."_s}));
    EXPECT_EQ(canvas.findText(u"Długość: 300"_s)->args, (QList<int>{70, 70}));
    EXPECT_EQ(canvas.findText(u"Szerokość: 400"_s)->args, (QList<int>{70, 85}));
    EXPECT_EQ(canvas.findText(u"5."_s)->args, (QList<int>{490, 292}));

    canvas.calls.clear();
    p.PartNumber = -1;
    ASSERT_TRUE(texts(p, 100, 200, 1100, 800));
    EXPECT_EQ(canvas.texts().last(), u"Bok"_s); // never "-1"
}

TEST_F(PartPrint, LongLabelSplitsAtASpaceShortOneNever) {
    formatka p = part(u"Wieniec gorny lewy"_s, 400, 300); // 180 pixels in a 150 x 120 rectangle
    ASSERT_TRUE(texts(p, 0, 0, 150, 120));
    EXPECT_EQ(canvas.texts(), (QStringList{u"gorny lewy"_s, u"Wieniec"_s}));
    EXPECT_EQ(canvas.findText(u"gorny lewy"_s)->args, (QList<int>{25, 59}));
    EXPECT_EQ(canvas.findText(u"Wieniec"_s)->args, (QList<int>{35, 45}));

    canvas.calls.clear();
    p.Name = u"Wieniec"_s; // 7 characters: one line
    ASSERT_TRUE(texts(p, 0, 0, 60, 120));
    EXPECT_EQ(canvas.texts(), QStringList{u"Wieniec"_s});
}

TEST_F(PartPrint, NarrowTallPartGetsTurnedCaptionsAndLabel) {
    formatka p = part(u"Wieniec gorny lewy"_s, 400, 300);
    ASSERT_TRUE(texts(p, 0, 0, 150, 600));
    const auto turned = canvas.ofKind(u"TextOutRotated");
    ASSERT_EQ(turned.size(), 3);
    EXPECT_EQ(turned[0].text, u"Długość: 300"_s);
    EXPECT_EQ(turned[0].args, (QList<int>{70, 190, 90}));
    EXPECT_EQ(turned[1].args, (QList<int>{84, 210, 90})); // the width, half a line height further
    EXPECT_EQ(turned[2].text, u"Wieniec gorny lewy"_s);
    EXPECT_EQ(turned[2].args, (QList<int>{67, 390, 90}));
    EXPECT_TRUE(canvas.ofKind(u"TextOut").isEmpty());
}

TEST_F(PartPrint, OffcutLabelOnlyWhereItFits) {
    formatka offcut = part(QString(), 300, 200);
    offcut.Index = 2;
    ASSERT_TRUE(texts(offcut, 0, 0, 300, 200, true, true, false));
    EXPECT_EQ(canvas.texts(), QStringList{u"o3"_s});
    EXPECT_EQ(canvas.findText(u"o3"_s)->args, (QList<int>{140, 100}));

    canvas.calls.clear();
    EXPECT_FALSE(texts(offcut, 0, 0, 300, 10, true, true, false)); // lower than a line
    EXPECT_TRUE(canvas.calls.isEmpty());
}

TEST_F(PartPrint, PartLyingOnATurnedSheetTurnsWithItsEdges) {
    formatka p = part(u"Bok"_s, 400, 200, 100, 300);
    p.EdgeG = 1;
    p.EdgeL = 1;
    Plyta sheet;
    sheet.Width = 1000;
    sheet.Length = 2000;
    EXPECT_TRUE(DrawForPrint(p, canvas, 1.0f, clWhite, bsClear, false, sheet, 2100, true, true, true, true,
                             true, -1, -1, false, false, true));
    // The sheet's left edge along the top, its top edge along the right.
    const auto rects = canvas.ofKind(u"Rectangle");
    ASSERT_GE(rects.size(), 1);
    EXPECT_EQ(canvas.ofKind(u"FillRect")[0].args, (QList<int>{1550, 100, 1750, 500}));
    EXPECT_EQ(rects[0].args, (QList<int>{1550, 100, 1750, 500}));
    EXPECT_EQ(rects[0].brush.Style, bsClear);
    const QStringList lines = canvas.lines();
    EXPECT_EQ(lines.first(), u"1730,120-1730,480"_s);    // side g on the right
    EXPECT_TRUE(lines.contains(u"1570,120-1730,120"_s)); // side l along the top

    canvas.calls.clear();
    DrawForPrint(p, canvas, 1.0f, clWhite, bsClear, false, sheet, 1200, true, true, true, true, false, -1, -1,
                 false, false, true);
    EXPECT_EQ(canvas.ofKind(u"FillRect")[0].args,
              (QList<int>{200, 300, 600, 500}));             // centred: (1200 - 1000) / 2
    EXPECT_EQ(canvas.lines().first(), u"220,320-580,320"_s); // g along the top
}

TEST_F(PartPrint, SizesInCentimetres) {
    const QChar point = QLocale::system().decimalPoint().at(0);
    EXPECT_EQ(PrintedSize(755, true), u"75"_s + point + u"5"_s);
    EXPECT_EQ(PrintedSize(400, true), u"40"_s);
    EXPECT_EQ(PrintedSize(12345, true), u"1234"_s + point + u"5"_s);
    EXPECT_EQ(PrintedSize(755, false), u"755"_s);
}

TEST_F(PartPrint, ListReportsAPartWithoutTextButDrawsThemAll) {
    Plyta sheet;
    sheet.Width = 2800;
    sheet.Length = 2070;
    ListaFormatek list;
    EXPECT_TRUE(DrawAllForPrint(list, canvas, 1.0f, clWhite, bsClear, false, sheet, 2800, true, true, false,
                                false, false, -1, -1, true, false, false));
    list.Parts = {part(QString(), 300, 10, 0, 0), part(QString(), 300, 200, 0, 100)};
    list.Parts[1].Index = 1;
    EXPECT_FALSE(DrawAllForPrint(list, canvas, 1.0f, clWhite, bsClear, false, sheet, 2800, false, true, false,
                                 false, false, -1, -1, true, false, false));
    EXPECT_EQ(canvas.ofKind(u"Rectangle").size(), 2);
    EXPECT_EQ(canvas.texts(), QStringList{u"o2"_s});
}
