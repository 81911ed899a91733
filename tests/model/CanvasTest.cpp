/*
 * Draws into small images and checks single pixels and bounding boxes, then runs print targets
 * that produce a PDF, page images or a list of recorded primitives. `TPainterCanvas` draws through
 * a painter that is already active, with the brush, pen and font set on it between calls. A print
 * target has a painter to offer between `Begin()` and `End()`, so canvases are built on it after
 * `Begin()`. In the image tests an inner block ends the painter before the pixels are read.
 */
#include "Canvas.h"
#include "PrintTarget.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage blankImage(int w, int h) {
    // A new `QImage` holds undefined pixels, so it has to be filled. RGB32 has no transparency,
    // which lets `pixel()` be compared directly with `qRgb()` values.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QRgb rgb(TColor c) {
    return ColorToQColor(c).rgb();
}

// The bounding box of the pixels that are not white.
QRect inkBox(const QImage& image) {
    // The box starts as a null rectangle, and uniting that with a pixel gives just the pixel. An
    // image that is white all over returns the null rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(Canvas, ColoursKeepTheirRecordValues) {
    EXPECT_EQ(ColorToQColor(clGreen), QColor(0, 128, 0));
    EXPECT_EQ(ColorToQColor(clGray), QColor(128, 128, 128));
    EXPECT_EQ(ColorToQColor(clSilver), QColor(192, 192, 192));
    EXPECT_EQ(ColorToQColor(0x0000FF), QColor(255, 0, 0)); // records hold blue-green-red
    EXPECT_EQ(QColorToColor(QColor(0, 128, 0)), clGreen);
    EXPECT_TRUE(ColorToQColor(clBtnFace).isValid());
}

TEST(Canvas, RectangleFillsAndOutlinesWithoutTheRightAndBottomPixel) {
    QImage image = blankImage(20, 20);
    {
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        canvas.Brush.Color = clGreen;
        canvas.Pen.Color = clBlack;
        canvas.Rectangle(2, 3, 12, 9);
    }
    // `Rectangle(2, 3, 12, 9)` covers x 2 to 11 and y 3 to 8. `QRect` built from two points
    // includes both, so its second corner is (11, 8).
    EXPECT_EQ(inkBox(image), QRect(QPoint(2, 3), QPoint(11, 8)));
    EXPECT_EQ(image.pixel(2, 3), rgb(clBlack));
    EXPECT_EQ(image.pixel(11, 8), rgb(clBlack));
    EXPECT_EQ(image.pixel(5, 5), rgb(clGreen));

    QImage filled = blankImage(20, 20);
    {
        QPainter painter(&filled);
        TPainterCanvas canvas(painter);
        canvas.Brush.Color = clGray;
        canvas.FillRect(0, 0, 10, 4);
        canvas.Brush.Style = bsClear;
        canvas.FillRect(0, 10, 10, 14); // a clear brush paints nothing
    }
    // The second call would have stretched the box down to row 13. The grey pixel at (9, 3) shows
    // that `FillRect` draws no outline, unlike `Rectangle`.
    EXPECT_EQ(inkBox(filled), QRect(0, 0, 10, 4));
    EXPECT_EQ(filled.pixel(9, 3), rgb(clGray));
}

TEST(Canvas, LineToLeavesTheEndPointAndMovesThePen) {
    QImage image = blankImage(20, 20);
    {
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        canvas.MoveTo(2, 5);
        canvas.LineTo(10, 5);
        // The pen stands on the end point although that pixel is unpainted, so a following
        // `LineTo` starts there and paints it.
        EXPECT_EQ(canvas.PenPos, QPoint(10, 5));
        canvas.LineTo(10, 5); // no length, nothing painted
        canvas.MoveTo(0, 10);
        canvas.LineTo(6, 16);
    }
    EXPECT_EQ(image.pixel(2, 5), rgb(clBlack));
    EXPECT_EQ(image.pixel(9, 5), rgb(clBlack));
    EXPECT_EQ(image.pixel(10, 5), qRgb(255, 255, 255));
    // The diagonal from (0, 10) to (6, 16) follows the same rule: (5, 15) is its last painted
    // pixel.
    EXPECT_EQ(image.pixel(5, 15), rgb(clBlack));
    EXPECT_EQ(image.pixel(6, 16), qRgb(255, 255, 255));
}

TEST(Canvas, TextOnASolidBrushPaintsItsCellAndMovesThePen) {
    QImage image = blankImage(200, 60);
    int w = 0, h = 0;
    {
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        canvas.Font.Size = 10;
        canvas.Brush.Color = clSilver;
        // The size is measured with the font that draws the text, and kept outside the block
        // because the checks run after the painter has ended.
        w = canvas.TextWidth(QStringLiteral("Bok 600"));
        h = canvas.TextHeight(QStringLiteral("Bok 600"));
        canvas.TextOut(10, 20, QStringLiteral("Bok 600"));
        EXPECT_EQ(canvas.PenPos, QPoint(10 + w, 20));
        // Dots sit low in their cell, so its top left pixel stays white unless a background is
        // painted.
        canvas.Brush.Style = bsClear;
        canvas.TextOut(10, 40, QStringLiteral("..."));
    }
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // The cell's corners are background; the glyphs stay inside the cell.
    EXPECT_EQ(image.pixel(10, 20), rgb(clSilver));
    EXPECT_EQ(image.pixel(10 + w - 1, 20 + h - 1), rgb(clSilver));
    EXPECT_EQ(image.pixel(10 + w, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 20), qRgb(255, 255, 255));
    // Under a clear brush only the glyphs are painted.
    EXPECT_EQ(image.pixel(10, 40), qRgb(255, 255, 255));
}

TEST(Canvas, TurnedTextReadsUpwardFromItsAnchor) {
    QImage image = blankImage(100, 200);
    int w = 0, h = 0;
    {
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        canvas.Font.Size = 10;
        canvas.Brush.Color = clSilver;
        const QString text = QStringLiteral("Wieniec");
        w = canvas.TextWidth(text);
        h = canvas.TextHeight(text);
        canvas.TextOutRotated(30, 150, text, 90);
    }
    // The cell turned about (30, 150): across x from 30 to 30 + height, up y
    // from 150 - width to 150.
    const QRect box = inkBox(image);
    EXPECT_NEAR(box.left(), 30, 1);
    EXPECT_NEAR(box.right(), 30 + h - 1, 1);
    EXPECT_NEAR(box.bottom(), 149, 1);
    EXPECT_NEAR(box.top(), 150 - w, 1);
}

TEST(PrintTarget, PdfPrinterAndImagePagesGiveTheirRectanglesAndPages) {
    // Declared before the printer so that it is destroyed after it; the folder and the PDF then go
    // away only when the printer is finished with them.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    TPrinterTarget target(printer);
    EXPECT_EQ(target.Painter(), nullptr);
    ASSERT_TRUE(target.Begin());
    ASSERT_NE(target.Painter(), nullptr);
    EXPECT_GT(target.Resolution(), 0);
    EXPECT_TRUE(target.PaperRect().contains(target.PrintableRect()));
    TPainterCanvas canvas(*target.Painter());
    canvas.Rectangle(0, 0, 100, 100);
    EXPECT_TRUE(target.NewPage());
    EXPECT_TRUE(target.End());
    EXPECT_EQ(target.Painter(), nullptr);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("out.pdf"))).size(), 0);

    TImagePrintTarget pages(QSizeF(210, 297), 10, 100);
    // 210 mm at 100 dots per inch is 826.8 pixels, rounded to 827, and 297 mm gives 1169. The 10
    // mm margin is 39.4, rounded to 39 and taken off each side, so the last printable column is
    // 827 - 39 - 1 = 787.
    EXPECT_EQ(pages.PaperRect(), QRect(0, 0, 827, 1169));
    EXPECT_EQ(pages.PrintableRect(), QRect(QPoint(39, 39), QPoint(787, 1129)));
    ASSERT_TRUE(pages.Begin());
    TPainterCanvas pageCanvas(*pages.Painter());
    pageCanvas.Brush.Color = clBlack;
    pageCanvas.FillRect(0, 0, 1, 1); // the printable origin
    EXPECT_TRUE(pages.NewPage());
    EXPECT_TRUE(pages.End());
    // `Begin()` opens the first page and `NewPage()` adds the second, even though nothing is drawn
    // on it.
    ASSERT_EQ(pages.Pages().size(), 2);
    EXPECT_EQ(pages.Pages()[0].pixel(39, 39), qRgb(0, 0, 0));
    EXPECT_EQ(pages.Pages()[0].pixel(38, 38), qRgb(255, 255, 255));
}

TEST(PrintTarget, RecordingTargetLogsPrimitivesInPaperPixels) {
    TRecordingPrintTarget target(QSizeF(210, 297), 10, 600);
    // At 600 dots per inch the same paper is 4961 by 7016 pixels and the margin is 236.
    EXPECT_EQ(target.PaperRect(), QRect(0, 0, 4961, 7016));
    const QPoint origin = target.PrintableRect().topLeft();
    EXPECT_EQ(origin, QPoint(236, 236));
    ASSERT_TRUE(target.Begin());
    {
        TPainterCanvas canvas(*target.Painter());
        canvas.Brush.Color = clSilver;
        canvas.Rectangle(100, 200, 300, 400);
        // The canvas goes on working across the page break; what it draws next is recorded with
        // page number 1, as pages count from 0.
        EXPECT_TRUE(target.NewPage());
        canvas.MoveTo(0, 0);
        canvas.LineTo(50, 0);
        canvas.Font.Size = 10;
        canvas.TextOut(10, 20, QStringLiteral("Płyta 1"));
        canvas.TextOutRotated(500, 900, QStringLiteral("Bok"), 90);
    }
    ASSERT_TRUE(target.End());
    EXPECT_EQ(target.PageCount(), 2);

    const QList<TPrintRecord>& records = target.Records();
    // Returns the first record of the given kind, and an empty text matches any record. The
    // pointer refers into the target's own list, so it is used only after recording has ended.
    const auto find = [&](const QString& op, const QString& text = {}) -> const TPrintRecord* {
        for (const TPrintRecord& r : records)
            if (r.Op == op && (text.isEmpty() || r.Text == text)) return &r;
        return nullptr;
    };
    const TPrintRecord* fill = find(QStringLiteral("rect"));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Page, 0);
    // Canvas coordinates start at the printable corner, while records count from the paper's edge,
    // so (100, 200) is stored as (336, 436).
    EXPECT_EQ(fill->Bounds().toRect(), QRect(origin + QPoint(100, 200), QSize(200, 200)));
    EXPECT_EQ(fill->Brush, QColor(192, 192, 192));
    const TPrintRecord* line = find(QStringLiteral("line"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Page, 1);
    EXPECT_EQ(line->Points[0], QPointF(origin));
    const TPrintRecord* text = find(QStringLiteral("text"), QStringLiteral("Płyta 1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Angle, 0);
    EXPECT_EQ(text->Points[0].x(), origin.x() + 10);
    EXPECT_GT(text->Points[0].y(), origin.y() + 20); // the baseline, below the cell's top
    const TPrintRecord* turned = find(QStringLiteral("text"), QStringLiteral("Bok"));
    ASSERT_NE(turned, nullptr);
    EXPECT_DOUBLE_EQ(turned->Angle, 90);
    EXPECT_GT(turned->Points[0].x(), origin.x() + 500); // the baseline, right of the anchor
    EXPECT_DOUBLE_EQ(turned->Points[0].y(), origin.y() + 900);
}
