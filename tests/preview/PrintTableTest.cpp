// Rows of the bordered table printer on a recorded page.

#include "PrintTable.h"
#include "PrintCanvasFixture.h"

#include <QLineF>

namespace {

using PrintTableTest = PrintCanvasTest;

TEST_F(PrintTableTest, OneLineRowIsOneAndAHalfTextsHighWithItsBordersAndMovesThePenDown) {
    const int th = canvas.TextHeight(QStringLiteral("A"));
    canvas.SetOrigin(100, 200);
    canvas.MoveTo(10, 20);
    int height = -1;
    PrintTable(canvas, {QStringLiteral("Lp."), QString()}, {0, 30, 100}, 1000, &height);

    EXPECT_EQ(height, (3 * th) / 2);
    EXPECT_EQ(canvas.PenPos, QPoint(10, 20 + height));
    const QList<Printed> texts = Texts();
    ASSERT_EQ(texts.size(), 1); // the empty cell prints its border only
    EXPECT_EQ(texts[0].X, 100 + 10 + 30);
    EXPECT_EQ(texts[0].Top, 200 + int(20 + height * 0.5 - 0.5 * th));

    // Each cell is outlined on its own, so the shared edge is drawn twice.
    const QList<QLineF> lines = Lines();
    ASSERT_EQ(lines.size(), 8);
    const auto at = [](int x1, int y1, int x2, int y2) {
        return QLineF(110 + x1, 220 + y1, 110 + x2, 220 + y2);
    };
    EXPECT_EQ(lines.mid(0, 4), QList<QLineF>({at(0, 0, 300, 0), at(300, 0, 300, height),
                                              at(300, height, 0, height), at(0, height, 0, 0)}));
    EXPECT_EQ(lines.mid(4, 4), QList<QLineF>({at(300, 0, 1000, 0), at(1000, 0, 1000, height),
                                              at(1000, height, 300, height), at(300, height, 300, 0)}));
}

TEST_F(PrintTableTest, WrappedCellGrowsTheRowAndEveryCellIsCentredByItsOwnLines) {
    const int th = canvas.TextHeight(QStringLiteral("A"));
    // Column 1: 900 pixels, indent 90, room 720: the characters that fit.
    int perLine = 0;
    while (canvas.TextWidth(QString(perLine + 1, u'a')) <= 720)
        ++perLine;
    const QString longText = QString(perLine, u'a') + QString(perLine, u'a') + QStringLiteral("cc");
    canvas.MoveTo(0, 0);
    int height = 0;
    PrintTable(canvas, {QStringLiteral("1"), longText}, {0, 40, 100}, 1500, &height);

    EXPECT_EQ(height, (3 * th) / 2 + 2 * th);
    EXPECT_EQ(canvas.PenPos, QPoint(0, height));
    const QList<Printed> texts = Texts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].Text, QStringLiteral("1"));
    EXPECT_EQ(texts[0].Top, canvas.Origin().y() + int(height * 0.5 - 0.5 * th));
    const QString pieces[] = {QString(perLine, u'a'), QString(perLine, u'a'), QStringLiteral("cc")};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(texts[k + 1].Text, pieces[k]);
        EXPECT_EQ(texts[k + 1].X, canvas.Origin().x() + 600 + 90);
        EXPECT_EQ(texts[k + 1].Top, canvas.Origin().y() + int(height * 0.5 - 1.5 * th + k * th));
    }
    // No line of the cell is wider than its room.
    for (int k = 1; k < 4; ++k)
        EXPECT_LE(canvas.TextWidth(texts[k].Text), 1500 * 60 / 100 - 2 * 90);
}

TEST_F(PrintTableTest, SuccessiveRowsStackUnderEachOther) {
    canvas.MoveTo(0, 0);
    int first = 0;
    int second = 0;
    PrintTable(canvas, {QStringLiteral("x")}, {0, 100}, 500, &first);
    PrintTable(canvas, {QString(40, u'y')}, {0, 100}, 500, &second);
    EXPECT_GT(second, first);
    EXPECT_EQ(canvas.PenPos.y(), first + second);
    // The second row's top border lies on the first row's bottom border.
    const QList<QLineF> lines = Lines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[4].y1(), lines[2].y1());
}

// A number broken across lines reads as another number ("0|,8" as 0): in a
// column too narrow for it, it stays one text, printed smaller to fit, and the
// row keeps the height of one line. Other texts still break.
TEST_F(PrintTableTest, ANumberStaysWholeAndShrinksToItsColumn) {
    const int th = canvas.TextHeight(QStringLiteral("A"));
    const int size = canvas.Font.Size;
    // The texts of one row printed in a single column whose room (its width
    // less a tenth on each side) holds about half of text.
    const auto printNarrow = [&](const QString& text, int* height) {
        const qsizetype from = target.Records().size();
        canvas.MoveTo(0, 0);
        PrintTable(canvas, {text}, {0, 100}, 10 * std::max(1, canvas.TextWidth(text) / 16), height);
        QList<TPrintRecord> texts;
        for (const TPrintRecord& r : target.Records().mid(from))
            if (r.Op == QStringLiteral("text")) texts.append(r);
        return texts;
    };
    for (const QString& number :
         {QStringLiteral("0,8"), QStringLiteral("-1 234.5"), QStringLiteral("2800")}) {
        SCOPED_TRACE(number.toStdString());
        int height = 0;
        const QList<TPrintRecord> texts = printNarrow(number, &height);
        EXPECT_EQ(height, (3 * th) / 2);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0].Text, number);
        EXPECT_LT(texts[0].FontPoints, size);
        EXPECT_EQ(canvas.Font.Size, size);
    }
    EXPECT_GT(printNarrow(QStringLiteral("12 szt."), nullptr).size(), 1);
}

TEST_F(PrintTableTest, CellLinesBreakByCharacterAndAlwaysCloseTheLastLine) {
    const int three = canvas.TextWidth(QStringLiteral("abc"));
    const int two = canvas.TextWidth(QStringLiteral("ab"));
    const int one = canvas.TextWidth(QStringLiteral("a"));
    struct Case {
        QString text;
        int room;
        QStringList lines;
    };
    const Case cases[] = {
        {QString(), 100, {QString()}},
        {QStringLiteral("abc"), three, {QStringLiteral("abc")}},
        {QStringLiteral("abcd"), three, {QStringLiteral("abc"), QStringLiteral("d")}},
        {QStringLiteral("ab ab"), two, {QStringLiteral("ab"), QStringLiteral(" a"), QStringLiteral("b")}},
        // A room narrower than a character starts with an empty line.
        {QStringLiteral("ab"), one - 1, {QString(), QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakIntoCellLines(canvas, c.text, c.room), c.lines)
            << c.text.toStdString() << " in " << c.room;
}

} // namespace
