#include "MaterialColours.h"
#include "RecordingCanvas.h"
#include "Rysowanie.h"

#include <QRect>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class Primitives : public ::testing::Test {
protected:
    void SetUp() override { MaterialColours.clear(); }
    void TearDown() override { MaterialColours.clear(); }
    RecordingCanvas canvas;
};

TEST_F(Primitives, MarksOfTheFourKinds) {
    DrawMark(canvas, 50, 40, 0, 6);
    DrawMark(canvas, 50, 40, 1, 6);
    DrawMark(canvas, 50, 40, 4, 6); // no such kind
    ASSERT_EQ(canvas.calls.size(), 2);
    EXPECT_EQ(canvas.calls[0].op, u"Rectangle");
    EXPECT_EQ(canvas.calls[0].args, (QList<int>{47, 37, 53, 43}));
    EXPECT_EQ(canvas.calls[1].op, u"Ellipse");
    EXPECT_EQ(canvas.calls[1].args, (QList<int>{47, 37, 53, 43}));

    canvas.calls.clear();
    DrawMark(canvas, 50, 40, 2, 7); // half of 7 is 3
    EXPECT_EQ(canvas.lines(), (QStringList{u"47,37-53,43"_s, u"47,43-53,37"_s}));
    canvas.calls.clear();
    DrawMark(canvas, 50, 40, 3, 6);
    EXPECT_EQ(canvas.lines(),
              (QStringList{u"47,40-50,43"_s, u"50,43-53,40"_s, u"53,40-50,37"_s, u"50,37-47,40"_s}));
}

TEST_F(Primitives, StyledLineTakesItsPenFromTheCodeAndSpacesItsMarks) {
    // Code 5: dash line with circles. 144 pixels give 144 / 18 = 8 marks,
    // the first half a spacing (9) from the start.
    DrawStyledLine(canvas, 10, 20, 154, 20, 5, 6, true);
    const auto lines = canvas.ofKind(u"LineTo");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].pen.Style, psDash);
    EXPECT_EQ(canvas.lines(), QStringList{u"10,20-154,20"_s});
    const auto marks = canvas.ofKind(u"Ellipse");
    ASSERT_EQ(marks.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const int x = 10 + 9 + i * 18;
        EXPECT_EQ(marks[i].args, (QList<int>{x - 3, 17, x + 3, 23})) << i;
        EXPECT_EQ(marks[i].pen.Style, psSolid);
    }
    EXPECT_EQ(canvas.Pen.Style, psSolid);
}

TEST_F(Primitives, ShortStyledLinesGetOneMarkOrNone) {
    struct Case {
        int length;
        int marks;
    } cases[] = {{5, 0}, {6, 1}, {35, 1}, {36, 2}, {54, 3}};
    for (const Case& c : cases) {
        canvas.calls.clear();
        DrawStyledLine(canvas, 0, 100, 0, 100 - c.length, 8, 6, true); // code 8: dotted, squares
        const auto marks = canvas.ofKind(u"Rectangle");
        EXPECT_EQ(marks.size(), c.marks) << c.length;
        EXPECT_EQ(canvas.ofKind(u"LineTo")[0].pen.Style, psDot);
        if (c.marks == 1) { // at the middle
            EXPECT_EQ(marks[0].args, (QList<int>{-3, (200 - c.length) / 2 - 3, 3, (200 - c.length) / 2 + 3}));
        }
    }
}

TEST_F(Primitives, WithoutMarksEveryEdgeLineIsDashed) {
    for (int code : {0, 7, 15}) {
        canvas.calls.clear();
        DrawStyledLine(canvas, 0, 0, 200, 0, code, 6, false);
        ASSERT_EQ(canvas.calls.size(), 2) << code; // move and line only
        EXPECT_EQ(canvas.calls[1].pen.Style, psDash);
    }
    canvas.calls.clear();
    DrawStyledLine(canvas, 0, 0, 10, 0, 12, 6, true);
    EXPECT_EQ(canvas.calls[1].pen.Style, psDashDot);
}

TEST_F(Primitives, StyleCodesAreHandedOutInFirstSeenOrder) {
    QStringList kinds;
    for (int i = 0; i < 16; ++i)
        kinds << QStringLiteral("okleina %1").arg(char16_t(u'A' + i));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(EdgeKindStyleCode(kinds[i]), i);
        EXPECT_EQ(EdgeKindStyleCode(kinds[0]), 0); // seen before: keeps its code
    }
    // Names differ by case and an empty name is a kind like any other.
    const int seventeenth = EdgeKindStyleCode(QStringLiteral("OKLEINA A"));
    EXPECT_GE(seventeenth, 0);
    EXPECT_LE(seventeenth, 15);
    EXPECT_EQ(EdgeKindStyleCode(QStringLiteral("OKLEINA A")), seventeenth);
    const int empty = EdgeKindStyleCode(QString());
    EXPECT_GE(empty, 0);
    EXPECT_LE(empty, 15);
    EXPECT_EQ(MaterialColours.size(), 18u);
}

TEST_F(Primitives, MaterialColoursKeepTheByteOrderOfTheirNames) {
    for (const char16_t* name : {u"Żółta", u"Zielona", u"buk", u"Buk"})
        EdgeKindStyleCode(QString::fromUtf16(name));
    QStringList order;
    for (const auto& [name, code] : MaterialColours)
        order << name;
    // Code page 1250: upper-case letters before lower-case, "Ż" (0xAF) after all ASCII.
    EXPECT_EQ(order, (QStringList{u"Buk"_s, u"Zielona"_s, u"buk"_s, u"Żółta"_s}));
    EXPECT_EQ(MaterialColours.at(QStringLiteral("Żółta")), 0);
}

TEST_F(Primitives, HatchLinesRunAtFortyFiveDegreesSixtyApart) {
    // A 150 x 100 rectangle. Direction 1 (down to the right): lines x - y =
    // 150 (the corner, no length), 90, 30 from the top edge, then -30 and -90
    // from the left edge, each cut off at the right or bottom side.
    HatchLines(canvas, 0, 0, 150, 100, 1, false);
    EXPECT_EQ(canvas.lines(), (QStringList{u"150,0-150,0"_s, u"90,0-150,60"_s, u"30,0-130,100"_s,
                                           u"0,30-70,100"_s, u"0,90-10,100"_s}));
    // Direction 0 (down to the left): the first line starts at the top-left
    // corner and has no length; the lines of the right edge continue with the
    // offset of the other direction.
    canvas.calls.clear();
    HatchLines(canvas, 0, 0, 150, 100, 0, false);
    EXPECT_EQ(canvas.lines(), (QStringList{u"0,0-0,0"_s, u"90,0-0,90"_s, u"30,0-0,30"_s, u"150,30-80,100"_s,
                                           u"150,90-140,100"_s}));
}

TEST_F(Primitives, HatchLinesNeverLeaveTheRectangle) {
    // 70 wide, 100 high: the lines of the right edge start 50 down, so the
    // next start (110) lies below the rectangle; clipped from there it would
    // run up to the right, outside. It is left out.
    HatchLines(canvas, 0, 0, 70, 100, 0, false);
    EXPECT_EQ(canvas.lines(), (QStringList{u"0,0-0,0"_s, u"10,0-0,10"_s, u"70,50-20,100"_s}));
    for (int direction : {0, 1})
        for (int w : {1, 59, 60, 61, 70, 130, 600})
            for (int h : {1, 59, 60, 61, 100, 170, 600}) {
                canvas.calls.clear();
                HatchLines(canvas, 10, 20, 10 + w, 20 + h, direction, false);
                for (const auto& c : canvas.calls)
                    EXPECT_TRUE(QRect(QPoint(10, 20), QPoint(10 + w, 20 + h)).contains(c.args[0], c.args[1]))
                        << direction << " " << w << "x" << h << " " << c.op.toStdString() << " " << c.args[0]
                        << "," << c.args[1];
            }
}

TEST_F(Primitives, CoarseHatchingOfATallStrip) {
    // 100 wide, 500 high, step 180: one line from the top corner, then lines
    // from the left edge at 80, 260 and 440.
    HatchLines(canvas, 1000, 2000, 1100, 2500, 1, true);
    EXPECT_EQ(canvas.lines(), (QStringList{u"1100,2000-1100,2000"_s, u"1000,2080-1100,2180"_s,
                                           u"1000,2260-1100,2360"_s, u"1000,2440-1060,2500"_s}));
}

TEST_F(Primitives, TurnedTextGoesToTheCanvasWithItsAngle) {
    canvas.Font.Size = 10;
    DrawRotatedText(canvas, QStringLiteral("Bok"), 12, 300, 90);
    ASSERT_EQ(canvas.calls.size(), 1);
    EXPECT_EQ(canvas.calls[0].op, u"TextOutRotated");
    EXPECT_EQ(canvas.calls[0].args, (QList<int>{12, 300, 90}));
    EXPECT_EQ(canvas.Font.Size, 10); // the font is the canvas's again
}
