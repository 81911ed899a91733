/*
 * Draws one label at a time with DrawLabel and judges it by the records left on a recording
 * target: texts with their size and angle, lines, and filled rectangles. A test prepares a part,
 * calls draw(), and then asks the helpers, which read the target of the latest draw only. Each
 * draw() replaces that target, so anything to be compared across two labels must be copied out
 * first. The last test needs no drawing and checks how FillText puts values into a pattern.
 */
#include "LabelDrawing.h"
#include "Barcode.h"
#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "NumberForms.h"
#include "PrintTarget.h"
#include "ReportCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A label of 1346 x 755 pixels (57 x 32 mm at 600 dpi) drawn on a recording
// target, with the text records it left.
class LabelDrawingTest : public ::testing::Test {
protected:
    // The decimal separator is shared by the whole program, so it is set before each test and
    // replaced after it to keep the comma out of other tests.
    void SetUp() override { NumberForms::SetDecimalSeparator(QStringLiteral(",")); }
    void TearDown() override { NumberForms::SetDecimalSeparator(QString()); }

    // The number 17 comes back in the tests as "17.Bok" and as the content of the barcode. Edges,
    // grain and order texts keep their defaults until a test sets them.
    static formatka part(const QString& name, int32_t width, int32_t length) {
        formatka p;
        p.Name = name;
        p.Width = width;
        p.Length = length;
        p.PartNumber = 17;
        return p;
    }

    void draw(const formatka& record, const TLabelStyle& style = defaultStyle()) {
        // A new target for every label, so no records of an earlier one remain. The sheet's name
        // and the number 2 below give the text "Wzorzec 2 (Płyta)".
        target = std::make_unique<TRecordingPrintTarget>(QSizeF(210, 297), 0, 600);
        TReportCanvas canvas(*target);
        // A failed assertion here leaves only draw(), not the test that called it.
        ASSERT_TRUE(canvas.Begin());
        arkusz sheet;
        sheet.Name = QStringLiteral("Płyta");
        DrawLabel(canvas, record, sheet, 2, Cell, style);
        canvas.End();
    }

    static TLabelStyle defaultStyle() {
        TLabelStyle style;
        style.Font.Name = QStringLiteral("DejaVu Sans");
        style.Font.Size = 10;
        return style;
    }

    QList<TPrintRecord> texts() const {
        QList<TPrintRecord> out;
        for (const TPrintRecord& r : target->Records())
            if (r.Op == QStringLiteral("text")) out << r;
        return out;
    }
    QStringList textStrings() const {
        QStringList out;
        for (const TPrintRecord& r : texts())
            out << r.Text;
        return out;
    }
    // Returns the first text that matches exactly, blanks included. If there is none, it reports a
    // failure listing all texts drawn and hands back an empty record.
    TPrintRecord text(const QString& value) const {
        for (const TPrintRecord& r : texts())
            if (r.Text == value) return r;
        ADD_FAILURE() << "no text " << value.toStdString() << " in "
                      << textStrings().join(u'|').toStdString();
        return {};
    }
    // The grey lines of the grain symbol.
    QList<QLineF> grainLines() const {
        // The symbol has no name in the records, so its lines are picked by their grey pen. The
        // colour here must match the one DrawLabel uses, or the list stays empty.
        QList<QLineF> out;
        for (const TPrintRecord& r : target->Records())
            if (r.Op == QStringLiteral("line") && r.Pen == QColor(128, 128, 128))
                out << QLineF(r.Points[0], r.Points[1]);
        return out;
    }

    const QRect Cell{0, 0, 1346, 755};
    std::unique_ptr<TRecordingPrintTarget> target;
};

} // namespace

TEST_F(LabelDrawingTest, FontSizesFollowTheLabelSize) {
    formatka p = part(QStringLiteral("Bok"), 720, 400);
    // A banded side without a kind makes the label write " Nieokreślona ", which is looked up
    // below.
    p.EdgeL = 1;
    p.Customer1 = QStringLiteral("Jan");
    draw(p);
    // The style asks for 10 points, and only the name gets them: order texts are drawn at 5, edge
    // kinds, pattern and grain caption at 7, sizes at 9.
    EXPECT_EQ(text(QStringLiteral("Klient: Jan")).FontPoints, 5);
    EXPECT_EQ(text(QStringLiteral(" Nieokreślona ")).FontPoints, 7);
    EXPECT_EQ(text(QStringLiteral("Wzorzec 2 (Płyta)")).FontPoints, 7);
    EXPECT_EQ(text(QStringLiteral("Usłojenie")).FontPoints, 7);
    EXPECT_EQ(text(QStringLiteral("720")).FontPoints, 9);
    EXPECT_EQ(text(QStringLiteral("Bok")).FontPoints, 10);
}

TEST_F(LabelDrawingTest, EdgeKindsStandOnTheBandedSidesAndTheRecordStaysAsItWas) {
    formatka p = part(QStringLiteral("Bok"), 720, 400);
    p.EdgeL = p.EdgeP = 1;
    draw(p);
    QList<qreal> angles;
    for (const TPrintRecord& r : texts())
        if (r.Text == QStringLiteral(" Nieokreślona ")) angles << r.Angle;
    // The list must have exactly two entries, so this also shows that the two sides without
    // banding got no text.
    EXPECT_EQ(angles, QList<qreal>({90, 90}));
    // The sizes: the larger along the top, the smaller written upward.
    EXPECT_EQ(text(QStringLiteral("720")).Angle, 0);
    EXPECT_EQ(text(QStringLiteral("400")).Angle, 90);

    // A piece longer than wide lies turned: its top and bottom edges are
    // written along the left and right sides.
    formatka tall = part(QStringLiteral("Bok"), 400, 720);
    tall.EdgeG = 1;
    tall.EdgeKindG = QStringLiteral("ABS");
    // The piece is turned for drawing, and this copy shows that the caller's record is not turned
    // with it.
    const formatka before = tall;
    draw(tall);
    EXPECT_EQ(text(QStringLiteral(" ABS ")).Angle, 90);
    EXPECT_TRUE(tall == before);
    // 720 is now the length instead of the width, but as the larger size it still runs along the
    // top.
    EXPECT_EQ(text(QStringLiteral("720")).Angle, 0);
}

TEST_F(LabelDrawingTest, SizesInCentimetresUseTheDecimalSeparator) {
    TLabelStyle style = defaultStyle();
    style.SizesInCm = true;
    draw(part(QStringLiteral("Bok"), 725, 400), style);
    // 725 mm reads "72,5", while 400 mm reads "40" without a decimal part.
    EXPECT_TRUE(textStrings().contains(QStringLiteral("72,5")));
    EXPECT_TRUE(textStrings().contains(QStringLiteral("40")));
}

TEST_F(LabelDrawingTest, LongNamesBreakAtABlankAfterTheirFirstThirdOrAfterIt) {
    // The name has 51 characters, so its first third ends at 17, on the last letter of "nazwa".
    // The break goes to the next blank, so the word stays whole, and the blank itself is dropped.
    draw(part(QStringLiteral("Bardzo długa nazwa formatki dla szafy w przedpokoju"), 720, 400));
    // A smaller y is higher on the page, so the first part of the name stands above the rest.
    EXPECT_LT(text(QStringLiteral("Bardzo długa nazwa")).Points[0].y(),
              text(QStringLiteral("formatki dla szafy w przedpokoju")).Points[0].y());
    // Without a blank the first third stands alone, no letter twice.
    draw(part(QStringLiteral("Bardzodługanazwaformatkidlaszafywprzedpokoju"), 720, 400));
    // 44 letters without a blank: 44 / 3 = 14 letters go on the first line and the other 30 on the
    // second.
    EXPECT_TRUE(textStrings().contains(QStringLiteral("Bardzodługanaz")));
    EXPECT_TRUE(textStrings().contains(QStringLiteral("waformatkidlaszafywprzedpokoju")));
    // With part numbers the first line carries the number.
    TLabelStyle numbered = defaultStyle();
    numbered.PartNumbers = true;
    draw(part(QStringLiteral("Bok"), 720, 400), numbered);
    EXPECT_TRUE(textStrings().contains(QStringLiteral("17.Bok")));
}

TEST_F(LabelDrawingTest, GrainSymbolShowsTheGrainAsThePieceLies) {
    formatka p = part(QStringLiteral("Bok"), 720, 400);
    p.Grain = 0;
    draw(p);
    const QList<QLineF> cross = grainLines();
    // Grain 0 is drawn as two lines, neither of them horizontal.
    ASSERT_EQ(cross.size(), 2);
    EXPECT_NE(cross[0].dy(), 0);
    EXPECT_NE(cross[1].dy(), 0);

    formatka tall = part(QStringLiteral("Bok"), 400, 720);
    // Grain 2 runs along the length. This piece is longer than wide and lies turned, so its length
    // goes across the label and the lines are horizontal.
    tall.Grain = 2;
    draw(tall);
    const QList<QLineF> lines = grainLines();
    // More than two lines tell this symbol from the cross, and the check keeps the loop below from
    // passing on an empty list.
    ASSERT_GT(lines.size(), 2);
    for (const QLineF& line : lines)
        EXPECT_EQ(line.dy(), 0);

    // The same grain on a piece that is not turned: its length goes up the label, so the lines are
    // vertical.
    p.Grain = 2;
    draw(p);
    for (const QLineF& line : grainLines())
        EXPECT_EQ(line.dx(), 0);
}

TEST_F(LabelDrawingTest, OrderTextsChooseTheirFormByWhatIsGiven) {
    // The first column goes to Customer2 and the second to Customer1, which is printed first: "B"
    // and "A" give "A B". A single value stands without a spare blank. A note is put in brackets
    // only after a designer's name; alone it takes the name's place. Empty texts leave out their
    // whole line.
    const struct {
        const char *t1, *t2, *t3, *t4, *t5;
        QStringList expected;
    } cases[] = {
        {"B", "A", "", "", "", {"Klient: A B"}},
        {"B", "", "", "", "", {"Klient: B"}},
        {"", "A", "", "", "", {"Klient: A"}},
        {"", "", "Nowak", "", "", {"Projektant: Nowak"}},
        {"", "", "", "uwaga", "", {"Projektant: uwaga"}},
        {"", "", "Nowak", "uwaga", "Z/1", {"Projektant: Nowak (uwaga)", "Nr zlecenia: Z/1"}},
        {"", "", "", "", "", {}},
    };
    for (const auto& c : cases) {
        formatka p = part(QStringLiteral("Bok"), 720, 400);
        p.Customer2 = QString::fromUtf8(c.t1);
        p.Customer1 = QString::fromUtf8(c.t2);
        p.Designer = QString::fromUtf8(c.t3);
        p.DesignerNote = QString::fromUtf8(c.t4);
        p.OrderNumber = QString::fromUtf8(c.t5);
        draw(p);
        QStringList order;
        // Keeps only the order texts, in the order they were drawn, so the comparison covers their
        // sequence too.
        for (const QString& t : textStrings())
            if (t.startsWith(QStringLiteral("Klient")) || t.startsWith(QStringLiteral("Projektant")) ||
                t.startsWith(QStringLiteral("Nr zlecenia")))
                order << t;
        EXPECT_EQ(order, c.expected);
    }
}

TEST_F(LabelDrawingTest, ABarcodeTakesThePlaceOfNameAndPatternWithNoTextOverIt) {
    TLabelStyle style = defaultStyle();
    style.Symbology = 2; // Code128
    draw(part(QStringLiteral("Bok"), 720, 400), style);
    EXPECT_FALSE(textStrings().contains(QStringLiteral("Bok")));
    EXPECT_FALSE(textStrings().contains(QStringLiteral("Wzorzec 2 (Płyta)")));
    QList<QRectF> bars;
    // Bars are recognised as rectangles filled with black, and their number must equal that of the
    // encoded symbol for part number 17.
    for (const TPrintRecord& r : target->Records())
        if (r.Op == QStringLiteral("rect") && r.Brush == QColor(Qt::black)) bars << r.Bounds();
    const Barcode::TSymbol symbol = Barcode::Encode(2, QStringLiteral("17"));
    EXPECT_EQ(bars.size(), symbol.Bars.size());
    // The bars are the last thing drawn, inside their area.
    EXPECT_EQ(target->Records().back().Op, QStringLiteral("rect"));
    const int m = 71; // the inner frame's margin for this cell
    // A QRect made from two corners includes both, hence the extra 1: the right edge is 1346 - 71
    // - 1 = 1274, and the frame is 1204 pixels wide.
    const QRectF area = LabelBarcodeArea(QRect(QPoint(m, m), QPoint(1346 - m - 1, 755 - m - 1)));
    // Half a pixel is allowed on each side for rounding to device pixels.
    for (const QRectF& bar : bars)
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(bar)) << bar.x();

    // A number the symbology cannot carry leaves the area empty, and still
    // no name.
    style.Symbology = 5; // BC309
    draw(part(QStringLiteral("Bok"), 720, 400), style);
    EXPECT_FALSE(textStrings().contains(QStringLiteral("Bok")));
}

// Each %s takes the next value in turn. Placeholders without a value, and other percent signs,
// stay in the text as they are.
TEST(LabelTextTest, PlaceholdersAreFilledWithoutFormatting) {
    EXPECT_EQ(FillText(QStringLiteral("Wzorzec %s (%s)"), {"3", "Płyta"}),
              QStringLiteral("Wzorzec 3 (Płyta)"));
    // A wrong translation cannot read arguments that are not there.
    EXPECT_EQ(FillText(QStringLiteral("Klient: %s %s %d %n"), {"A"}), QStringLiteral("Klient: A %s %d %n"));
    // A value is not searched again after it is put in: the "%s" given as the first value stays,
    // and "b" goes to the second placeholder of the pattern.
    EXPECT_EQ(FillText(QStringLiteral("%s-%s"), {"%s", "b"}), QStringLiteral("%s-b"));
    EXPECT_EQ(FillText(QStringLiteral("100%"), {"x"}), QStringLiteral("100%"));
}
