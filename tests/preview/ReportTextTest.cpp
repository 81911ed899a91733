// Wrapping, the plain-letter form and the text pages of the report.

#include "ReportText.h"
#include "PrintCanvasFixture.h"

namespace {

using ReportTextTest = PrintCanvasTest;

// Each line is cut in two steps: an estimate of how many characters fit, then a step back to the
// last space within it. A text without a space is cut at the estimate itself.
TEST_F(ReportTextTest, WrapTextCutsAfterTheLastSpaceOfTheEstimateAndTrimsEveryLine) {
    // Widths are given in letters so that the cases do not depend on pixels. The expected lines
    // need a font in which a is as wide as W; the extra half letter keeps 10.5 widths at ten
    // letters despite rounding.
    const int cw = canvas.TextWidth(QStringLiteral("W"));
    struct Case {
        QString text;
        double width;
        QStringList lines;
    };
    // In the five-word case the first ten letters are "one two th", so the line ends after two.
    // The rest starts with "three four", and the space right behind it counts as a cut, so both
    // words stay. An empty text gives one empty line, not an empty list. A width below one letter
    // must still take a letter, or the rest would never get shorter.
    const Case cases[] = {
        {QStringLiteral("abc"), 10.5 * cw, {QStringLiteral("abc")}},
        {QStringLiteral("  abc \t"), 10.5 * cw, {QStringLiteral("abc")}},
        {QString(), 10.5 * cw, {QString()}},
        // No space: the estimate from the last character's width alone.
        {QString(24, u'a'), 10.5 * cw, {QString(10, u'a'), QString(10, u'a'), QString(4, u'a')}},
        {QStringLiteral("one two three four five"),
         10.5 * cw,
         {QStringLiteral("one two"), QStringLiteral("three four"), QStringLiteral("five")}},
        // Narrower than one character: still one character per line.
        {QStringLiteral("abc"), 0.5 * cw, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        // A space at the cut: the line keeps nothing of it.
        {QStringLiteral("abcdefghij klm"), 10.5 * cw, {QStringLiteral("abcdefghij"), QStringLiteral("klm")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(canvas, c.text, c.width), c.lines) << c.text.toStdString();
}

TEST_F(ReportTextTest, WrapTextKeepsALineWithoutBlankThatTheEstimateTakesWhole) {
    // The estimate from a narrow last letter takes the whole line although
    // it is too wide: the line stays whole and the empty rest follows it.
    canvas.Font.Name = QStringLiteral("DejaVu Sans");
    const QString text = QString(10, u'W') + u'i';
    // One pixel less than the text needs, so it does not pass as fitting.
    const double width = canvas.TextWidth(text) - 1;
    // The case exists only where i is narrow enough for the estimate to reach all 11 characters;
    // with another font the test stops here.
    ASSERT_GE(width / canvas.TextWidth(QStringLiteral("i")), text.size());
    EXPECT_EQ(WrapText(canvas, text, width), QStringList({text, QString()}));
}

// All eighteen letters are covered, nine small and nine capital. Both ż and ź become z, so the
// change cannot be undone.
TEST(StripDiacriticsTest, ReplacesEveryPolishLetterAndNothingElse) {
    EXPECT_EQ(StripDiacritics(QStringLiteral("ąęćśńóżźł ĄĘĆŚŃÓŻŹŁ äé")),
              QStringLiteral("aecsnozzl AECSNOZZL äé"));
    QStringList lines{QStringLiteral("Materiał:"), QStringLiteral("Dąb")};
    // The list is changed in place, and a null pointer is accepted and ignored.
    StripDiacriticsInList(&lines);
    EXPECT_EQ(lines, QStringList({QStringLiteral("Material:"), QStringLiteral("Dab")}));
    StripDiacriticsInList(nullptr);
}

TEST_F(ReportTextTest, TextPageHasHeadingIndentedBodyAndCentredFootWithPlainLetters) {
    QStringList lines{QStringLiteral("Zestawienie materiałów:"), QStringLiteral("1. Płyta wiórowa"),
                      QStringLiteral("Wydruk")};
    // The four numbers are the left, right, top and bottom margins in millimetres. The first line
    // is the heading, the last one the foot, and whatever lies between is the body.
    PrintTextPages(canvas, &lines, 10, 12, 15, 20);

    // Margins are whole pixels of the paper: 10 mm at 300 dpi is 118.
    const int left = 118, right = 142, top = 177, bottom = 236;
    const int W = canvas.PaperWidth() - left - right;
    const int H = canvas.PaperHeight() - top - bottom;
    const int th = canvas.TextHeight(QStringLiteral("A"));
    // The caller's own list loses its Polish letters, so the checks below compare with the list as
    // it is after printing.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Zestawienie materialow:"),
                                  QStringLiteral("1. Plyta wiorowa"), QStringLiteral("Wydruk")}));
    const QList<Printed> texts = Texts();
    // The foot is drawn before the body, so it is at index 1 although it comes last in the list.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].Text, lines[0]);
    EXPECT_EQ(QPoint(texts[0].X, texts[0].Top), QPoint(left, top));
    EXPECT_EQ(texts[1].Text, lines[2]);
    EXPECT_EQ(QPoint(texts[1].X, texts[1].Top),
              QPoint(left + int((W - canvas.TextWidth(lines[2])) * 0.5), top + H - th));
    EXPECT_EQ(texts[2].Text, lines[1]);
    // The body is indented by 4 mm, int(47.24) = 47 pixels, and starts three text heights below
    // the top margin, which leaves two free lines' height under the heading.
    EXPECT_EQ(QPoint(texts[2].X, texts[2].Top), QPoint(left + int(4 * 300 / 25.4), top + 3 * th));
    EXPECT_EQ(target.PageCount(), 1);
}

TEST_F(ReportTextTest, LongBodyRunsOverPagesWithTheFootOnEveryPageAndNoLineLost) {
    QStringList lines{QStringLiteral("Dane o zleceniu:")};
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Linia %1").arg(i);
    lines << QStringLiteral("Stopka raportu");
    PrintTextPages(canvas, &lines, 10, 10, 10, 10);

    ASSERT_GE(target.PageCount(), 2);
    const QList<Printed> texts = Texts();
    QList<int> footsPerPage(target.PageCount(), 0);
    QStringList body;
    // The bottom margin of 10 mm is 118 pixels at 300 dpi; neither body nor foot may reach below
    // it.
    const int pageBottom = canvas.PaperHeight() - 118;
    for (const Printed& t : texts) {
        if (t.Text == QStringLiteral("Stopka raportu"))
            ++footsPerPage[t.Page];
        else if (t.Text.startsWith(QStringLiteral("Linia")))
            body << t.Text;
        EXPECT_LE(t.Top + canvas.TextHeight(t.Text), pageBottom) << t.Text.toStdString();
    }
    // Exactly one foot on each page: a page without it or with two of them fails.
    EXPECT_EQ(footsPerPage, QList<int>(target.PageCount(), 1));
    // Comparing the whole list finds lost, repeated and swapped lines alike; mid skips the heading
    // and leaves out the foot.
    EXPECT_EQ(body, lines.mid(1, 150));
}

TEST_F(ReportTextTest, TooWideFootLineShrinksAndTheFontComesBack) {
    canvas.Font.Name = QStringLiteral("DejaVu Sans");
    const QString foot(400, u'x');
    QStringList lines{QStringLiteral("Nagłówek"), QStringLiteral("Treść"), foot};
    PrintTextPages(canvas, &lines, 10, 10, 10, 10);
    EXPECT_EQ(canvas.Font.Size, 10);
    // 236 is the left and right margin together, 118 pixels each.
    const int W = canvas.PaperWidth() - 236;
    const int fitting = FittingFontSize(canvas, foot, W);
    // The font is back at 10 here, so a smaller result proves that the 400 letters do not fit at
    // the normal size.
    EXPECT_LT(fitting, 10);
    canvas.Font.Size = fitting;
    EXPECT_LE(canvas.TextWidth(foot), W);
}

} // namespace
