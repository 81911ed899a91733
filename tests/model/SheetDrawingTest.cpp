#include "Class_arkusze.h"
#include "DrawingFixture.h"
#include "PrintTarget.h"
#include "Rysowanie_arkusza.h"
#include "TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

arkusz sheet(int width, int length, int l = 0, int p = 0, int g = 0, int d = 0) {
    arkusz s;
    s.Name = u"Płyta"_s;
    s.Width = width;
    s.Length = length;
    s.SetMargins(l, p, g, d);
    return s;
}

// Lays a part of width x length at (x, y); banded on the sides named in edges.
void place(ListaFormatek& list, const QString& name, int width, int length, int x, int y,
           const QString& edges = {}, const QString& kind = u"PCV 2mm"_s) {
    const int i = list.AddPart(name, width, length, 1, 0, edges.contains(u'l'), edges.contains(u'p'),
                               edges.contains(u'g'), edges.contains(u'd'), u"Biały"_s, kind, 0, 0);
    list.Parts[i].LayAt(x, y);
}

} // namespace

class SheetDrawing : public DrawingTest {};

TEST_F(SheetDrawing, ScreenScaleFitsTheLongerSide) {
    arkusz wide = sheet(2800, 2070, 10, 10, 10, 10);
    DrawLayout(wide, 700, 700, canvas, clGreen, clGray, true, true, false, false, false);
    EXPECT_FLOAT_EQ(wide.Scale, 0.25f);
    ASSERT_GE(canvas.calls.size(), 3);
    EXPECT_EQ(canvas.calls[0].op, u"FillRect"); // the background in the sheet's colour
    EXPECT_EQ(canvas.calls[0].args, (QList<int>{0, 0, 700, 700}));
    EXPECT_EQ(canvas.calls[0].brush.Color, clBtnFace);
    EXPECT_EQ(canvas.calls[1].op, u"Polygon"); // the frame: 700 x 517 (2070 x 0.25 = 517.5)
    EXPECT_EQ(canvas.calls[1].args, (QList<int>{0, 0, 700, 0, 700, 517, 0, 517}));
    EXPECT_EQ(canvas.calls[1].brush.Color, clWhite);
    const auto area = canvas.ofKind(u"Rectangle");
    ASSERT_EQ(area.size(), 1);
    EXPECT_EQ(area[0].args, (QList<int>{2, 2, 697, 514})); // 10 mm = 2.5 pixels of trim, truncated
    EXPECT_EQ(area[0].brush.Color, clGray);

    canvas.calls.clear();
    arkusz tall = sheet(2070, 2800);
    DrawLayout(tall, 700, 700, canvas, clGreen, clGray, true, true, false, false, false);
    EXPECT_FLOAT_EQ(tall.Scale, 0.25f);
    EXPECT_EQ(canvas.calls[1].args, (QList<int>{0, 0, 517, 0, 517, 700, 0, 700}));

    // A target too low for the width: the height limits instead.
    canvas.calls.clear();
    DrawLayout(wide, 700, 300, canvas, clGreen, clGray, true, true, false, false, false);
    EXPECT_EQ(canvas.calls[1].args, (QList<int>{0, 0, 405, 0, 405, 300, 0, 300}));
}

// On a target that is not square the side that limits decides the scale, so
// the whole sheet stays on the picture; scaling by the longer side alone
// would draw this sheet 517 pixels high on a 300-pixel picture and leave the
// part at its bottom out of sight and out of reach of the mouse.
TEST_F(SheetDrawing, NonSquareTargetFitsTheWholeSheetAndTheHitTestFollowsTheScale) {
    arkusz s = sheet(2800, 2070, 10, 10, 10, 10);
    s.PlacedParts = std::make_shared<ListaFormatek>();
    place(*s.PlacedParts, u"Bok"_s, 600, 500, 1400, 1500);
    DrawLayout(s, 700, 300, canvas, clGreen, clGray, false, false, false, false, false);
    EXPECT_FLOAT_EQ(s.Scale, 300.0f / 2070.0f);
    const auto rects = canvas.ofKind(u"Rectangle");
    ASSERT_EQ(rects.size(), 2); // the usable area and the part
    for (const auto& r : rects) {
        EXPECT_LE(r.args[2], 700);
        EXPECT_LE(r.args[3], 300);
    }
    // The middle of the drawn part maps back to it; a point beside it to none.
    const QList<int>& part = rects[1].args;
    EXPECT_EQ(s.PartAt((part[0] + part[2]) / 2, (part[1] + part[3]) / 2), 0);
    EXPECT_EQ(s.PartAt(part[0] - 5, part[1] - 5), -1);

    // A target higher than wide: the width limits.
    canvas.calls.clear();
    DrawLayout(s, 300, 700, canvas, clGreen, clGray, false, false, false, false, false);
    EXPECT_FLOAT_EQ(s.Scale, 300.0f / 2800.0f);
    EXPECT_EQ(canvas.calls[1].args, (QList<int>{0, 0, 300, 0, 300, 221, 0, 221}));
}

TEST_F(SheetDrawing, TrimMarginIsTheCrossHatchedFrameAroundTheUsableArea) {
    // 240 x 120 mm at 1 pixel per mm, 10 mm of trim all round.
    arkusz s = sheet(240, 120, 10, 10, 10, 10);
    DrawLayout(s, 240, 240, canvas, clGreen, clGray, true, true, false, false, false);
    QStringList ops;
    for (const auto& c : canvas.calls)
        if (c.op != u"MoveTo") ops << c.op;
    EXPECT_EQ(ops.first(2), (QStringList{u"FillRect"_s, u"Polygon"_s}));
    EXPECT_EQ(ops.last(), u"Rectangle"_s); // the usable area covers the middle of the hatching
    // Down to the right 60 apart, then down to the left.
    EXPECT_EQ(canvas.lines(),
              (QStringList{u"240,0-240,0"_s, u"180,0-240,60"_s, u"120,0-240,120"_s, u"60,0-180,120"_s,
                           u"0,0-120,120"_s, u"0,60-60,120"_s, u"0,0-0,0"_s, u"180,0-60,120"_s,
                           u"120,0-0,120"_s, u"60,0-0,60"_s, u"240,0-120,120"_s, u"240,60-180,120"_s}));
    for (const auto& line : canvas.ofKind(u"LineTo"))
        EXPECT_EQ(line.pen.Color, clBlack);
    EXPECT_EQ(canvas.ofKind(u"Rectangle")[0].args, (QList<int>{10, 10, 230, 110}));
}

TEST_F(SheetDrawing, ScreenDrawsPlacedPartsAndOnlyWantedOffcuts) {
    arkusz s = sheet(2800, 2070);
    s.PlacedParts = std::make_shared<ListaFormatek>();
    s.Offcuts = std::make_shared<ListaFormatek>();
    place(*s.PlacedParts, u"Bok"_s, 720, 560, 0, 0);
    place(*s.Offcuts, QString(), 2000, 2070, 800, 0);
    DrawLayout(s, 700, 700, canvas, clGreen, clGray, true, false, false, false, false);
    auto rects = canvas.ofKind(u"Rectangle");
    ASSERT_EQ(rects.size(), 2); // area and the part
    EXPECT_EQ(rects[1].args, (QList<int>{0, 0, 180, 140}));
    EXPECT_EQ(rects[1].brush.Color, clGreen);

    canvas.calls.clear();
    DrawLayout(s, 700, 700, canvas, clGreen, clGray, true, true, false, false, false);
    rects = canvas.ofKind(u"Rectangle");
    ASSERT_EQ(rects.size(), 3);
    EXPECT_EQ(rects[2].args, (QList<int>{200, 0, 700, 517}));
    EXPECT_EQ(rects[2].brush.Color, clGray); // the colour of the free area
    EXPECT_EQ(canvas.texts().last(), u"1"_s);
}

TEST_F(SheetDrawing, PrintTurnsTheSheetOnlyWhenItLiesTheOtherWay) {
    struct Case {
        int sheetWidth, sheetLength, targetWidth, targetHeight;
        bool turned;
        QList<int> frame; // left, top, right, bottom
    } const cases[] = {
        // 2070 wide, 2800 long on a landscape target: turned, scale 2000 / 2070.
        {2070, 2800, 3000, 2000, true, {147, 0, 2852, 2000}},
        // The same sheet on a portrait target: as it is, at the top.
        {2070, 2800, 2000, 3000, false, {0, 0, 2000, 2705}},
        // A wide sheet on a wide target: centred across, kept at the top.
        {2800, 2070, 4000, 2070, false, {600, 0, 3400, 2070}},
        // A square target or a square sheet never turns.
        {2070, 2800, 2000, 2000, false, {260, 0, 1739, 2000}},
        {2000, 2000, 3000, 1000, false, {1000, 0, 2000, 1000}},
    };
    for (const Case& c : cases) {
        canvas.calls.clear();
        const arkusz s = sheet(c.sheetWidth, c.sheetLength);
        EXPECT_EQ(TurnedForPrint(s, c.targetWidth, c.targetHeight), c.turned);
        EXPECT_TRUE(DrawForPrint(s, c.targetWidth, c.targetHeight, canvas, clWhite, clWhite, bsClear, false,
                                 true, true, false, false, -1, -1, false, false, true));
        const auto frame = canvas.ofKind(u"Polygon");
        ASSERT_EQ(frame.size(), 1);
        const QList<int> f = frame[0].args;
        EXPECT_EQ((QList<int>{f[0], f[1], f[4], f[5]}), c.frame) << c.sheetWidth << " on " << c.targetWidth;
        // A sheet with no layout: background, frame and usable area only.
        EXPECT_EQ(canvas.ofKind(u"Rectangle").size(), 1);
        EXPECT_TRUE(canvas.texts().isEmpty());
    }
}

TEST_F(SheetDrawing, PrintedTurnedSheetKeepsEachTrimOnItsSide) {
    // l 10, g 20: turned clockwise, 10 mm of hatching along the top and 20 mm
    // along the right.
    arkusz s = sheet(2070, 2800, 10, 0, 20, 0);
    ASSERT_EQ(s.MarginL, 10);
    DrawForPrint(s, 2800, 2070, canvas, clWhite, clWhite, bsClear, false, true, true, false, false, -1, -1,
                 false, false, true);
    EXPECT_EQ(canvas.ofKind(u"Polygon")[0].args, (QList<int>{0, 0, 2800, 0, 2800, 2070, 0, 2070}));
    EXPECT_EQ(canvas.ofKind(u"Rectangle")[0].args, (QList<int>{0, 10, 2780, 2070}));

    canvas.calls.clear();
    arkusz flat = sheet(2800, 2070, 10, 0, 20, 0);
    DrawForPrint(flat, 2800, 2070, canvas, clWhite, clWhite, bsClear, false, true, true, false, false, -1, -1,
                 false, false, true);
    EXPECT_EQ(canvas.ofKind(u"Rectangle")[0].args, (QList<int>{10, 20, 2800, 2070}));
    // The hatching of the print-out is coarse.
    EXPECT_TRUE(canvas.lines().contains(u"2620,0-2800,180"_s));
}

TEST_F(SheetDrawing, PrintedPartsLieOnTheFrame) {
    arkusz s = sheet(2070, 2800);
    s.PlacedParts = std::make_shared<ListaFormatek>();
    s.Offcuts = std::make_shared<ListaFormatek>();
    place(*s.PlacedParts, u"Bok lewy"_s, 600, 400, 0, 0, u"g"_s);
    place(*s.Offcuts, QString(), 1400, 2800, 670, 0);
    // Turned, scale 1: the part at the sheet's top-left corner lies at the
    // frame's top-right corner, its top side along the right.
    EXPECT_TRUE(DrawForPrint(s, 2800, 2070, canvas, clSilver, clWhite, bsClear, false, true, true, true,
                             false, -1, -1, true, false, true));
    const auto fills = canvas.ofKind(u"FillRect");
    ASSERT_EQ(fills.size(), 3); // background, part, offcut
    EXPECT_EQ(fills[1].args, (QList<int>{2400, 0, 2800, 600}));
    EXPECT_EQ(fills[1].brush.Color, clSilver);
    EXPECT_EQ(fills[2].args, (QList<int>{0, 670, 2800, 2070}));
    EXPECT_EQ(fills[2].brush.Color, clWhite);
    EXPECT_TRUE(canvas.lines().contains(u"2780,20-2780,580"_s));
    EXPECT_NE(canvas.findText(u"o1"_s), nullptr);
    EXPECT_NE(canvas.findText(u"Długość: 400"_s), nullptr);

    // Offcut sizes only when asked for.
    canvas.calls.clear();
    DrawForPrint(s, 2800, 2070, canvas, clSilver, clWhite, bsClear, false, true, true, true, false, -1, -1,
                 false, false, true);
    EXPECT_EQ(canvas.findText(u"Długość: 2800"_s), nullptr);
}

// Pictures of one layout, on screen and printed, for a look by eye.
TEST_F(SheetDrawing, PicturesOfALayout) {
    arkusz s = sheet(2800, 2070, 10, 10, 10, 10);
    s.PlacedParts = std::make_shared<ListaFormatek>();
    s.Offcuts = std::make_shared<ListaFormatek>();
    ListaFormatek& parts = *s.PlacedParts;
    place(parts, u"Bok lewy"_s, 720, 560, 10, 10, u"lg"_s, u"PCV biały 2mm"_s);
    place(parts, u"Bok prawy"_s, 720, 560, 734, 10, u"pg"_s, u"PCV biały 2mm"_s);
    place(parts, u"Wieniec górny"_s, 1200, 560, 1458, 10, u"g"_s, u"ABS dąb 1mm"_s);
    place(parts, u"Półka"_s, 700, 480, 10, 574, u"gd"_s, u"ABS dąb 1mm"_s);
    place(parts, u"Półka"_s, 700, 480, 714, 574, u"gd"_s, u"ABS dąb 1mm"_s);
    place(parts, u"Drzwiczki"_s, 396, 1100, 1418, 574);
    place(parts, u"Listwaprzyścienna"_s, 1400, 90, 10, 1058); // too long a name for one line
    place(parts, u"Przegroda"_s, 200, 900, 1818, 574, u"l"_s, u"PCV czarny"_s);
    parts.AssignNumbers(1);
    place(*s.Offcuts, QString(), 1404, 908, 10, 1152);
    place(*s.Offcuts, QString(), 768, 1486, 2022, 574);
    for (int i = 0; i < s.Offcuts->Count(); ++i)
        s.Offcuts->Parts[i].Index = i;

    const QString folder = PictureFolder();
    QImage screen(1400, 1035, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        TPainterCanvas screenCanvas(painter);
        DrawLayout(s, screen.width(), screen.height(), screenCanvas, clGreen, clGray, true, true, true, true,
                   false);
    }
    EXPECT_FLOAT_EQ(s.Scale, 0.5f);
    // Trim margin: white with black hatching; usable area and offcuts gray;
    // parts green.
    EXPECT_EQ(screen.pixel(1, 300), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(262, 2), qRgb(0, 0, 0)); // on the hatch line from (260, 0)
    EXPECT_EQ(screen.pixel(263, 2), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(300, 800), qRgb(128, 128, 128));
    EXPECT_EQ(screen.pixel(100, 200), qRgb(0, 128, 0));
    ASSERT_TRUE(screen.save(QDir(folder).filePath(u"layout-screen.png"_s)));

    TImagePrintTarget page(QSizeF(297, 210), 10, 150);
    ASSERT_TRUE(page.Begin());
    {
        TPainterCanvas printCanvas(*page.Painter());
        printCanvas.Font.Size = 6;
        s.Colour = clWhite;
        EXPECT_TRUE(DrawForPrint(s, page.PageWidth(), page.PageHeight(), printCanvas, clSilver, clWhite,
                                 bsClear, false, true, true, true, true, -1, -1, true, false, true));
    }
    ASSERT_TRUE(page.End());
    ASSERT_TRUE(page.Pages()[0].save(QDir(folder).filePath(u"layout-print.png"_s)));
}
