/*
 * Lays out plain text on a canvas: it wraps by measured width, shrinks a foot line until it fits,
 * and builds paged reports from both. PrintTextPages drives the rest: it strips Polish letters
 * first, so that the widths measured belong to the text printed, then works out the page box,
 * prints heading and foot, and flows the body. The canvas is shared state, since measurements
 * follow its current font size; helpers that change the size put it back.
 */
#include "ReportText.h"

#include "ReportCanvas.h"
#include "Utilfunctions.h"

#include <algorithm>

// Splits from the front: piece i is cut, the rest is appended as the next piece, and the loop then
// measures that one. With width 100 and a last character 10 wide the estimate is 10 characters; a
// blank at index 6 makes n 7, so six characters stay after trimming.
QStringList WrapText(TCanvas& canvas, const QString& text, double width) {
    QStringList lines{text};
    for (qsizetype i = 0; i < lines.size() && !lines[i].isEmpty() && canvas.TextWidth(lines[i]) > width;
         ++i) {
        const QString line = lines[i];
        const int lastWidth = canvas.TextWidth(line.right(1));
        qsizetype n = lastWidth > 0 ? qsizetype(width / lastWidth) : 0;
        // Looks one character past the estimate, because a blank just behind the last fitting
        // character is trimmed away and costs no width.
        const qsizetype space = line.left(n + 1).lastIndexOf(u' ');
        if (space >= 0) n = space + 1;
        // A line that would keep nothing still takes one character. One the
        // estimate takes whole stays whole, wider than width, and the empty
        // rest follows it: no word or number is cut where it has no blank.
        const bool forced = n < 1;
        n = std::max<qsizetype>(n, 1);
        if (!forced || n < line.size()) lines.append(line.mid(n));
        lines[i] = TrimBlanks(line.left(n));
    }
    // The last piece may never have passed through the loop body, as with text that fits at once,
    // so it is trimmed here.
    lines.last() = TrimBlanks(lines.last());
    return lines;
}

QString StripDiacritics(const QString& text) {
    static const QString from = QStringLiteral("ąęćśńóżźłĄĘĆŚŃÓŻŹŁ");
    static const QString to = QStringLiteral("aecsnozzlAECSNOZZL");
    QString out = text;
    for (QChar& c : out) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0) c = to[at];
    }
    return out;
}

void StripDiacriticsInList(QStringList* lines) {
    if (!lines) return;
    for (QString& line : *lines)
        line = StripDiacritics(line);
}

int FittingFontSize(TCanvas& canvas, const QString& text, int width) {
    const int original = canvas.Font.Size;
    while (canvas.Font.Size > 1 && canvas.TextWidth(text) > width)
        --canvas.Font.Size;
    const int fitting = canvas.Font.Size;
    canvas.Font.Size = original;
    return fitting;
}

void PrintFootLine(TCanvas& canvas, const QString& text, int x0, int width, int y) {
    const int original = canvas.Font.Size;
    canvas.Font.Size = FittingFontSize(canvas, text, width);
    // Measured after the smaller size is set, or the text would sit off centre. A 400 pixel text
    // in a width of 1000 starts 300 right of x0.
    canvas.TextOut(int(x0 + (width - canvas.TextWidth(text)) * 0.5), y, text);
    canvas.Font.Size = original;
}

namespace {

// The page geometry of the text pages, in device pixels.
struct TTextPage {
    double left, right, top, bottom;
    int width, height;
};

TTextPage textPage(TReportCanvas& canvas, int left, int right, int top, int bottom) {
    TTextPage page{};
    if (left == -1) {
        // Halving after the conversion gives 7.5 mm, which whole-millimetre arguments can't
        // express. The other three margins are ignored in this case.
        const double half = canvas.Pixels(15) / 2.0;
        page.left = page.right = page.top = page.bottom = half;
    } else {
        page.left = canvas.Pixels(left);
        page.right = canvas.Pixels(right);
        page.top = canvas.Pixels(top);
        page.bottom = canvas.Pixels(bottom);
    }
    page.width = int(canvas.PaperWidth() - page.left - page.right);
    page.height = int(canvas.PaperHeight() - page.top - page.bottom);
    return page;
}

// Advances y past a printed line of height th, with 40 % of it as spacing.
int nextLineY(int y, int th) {
    return int(y + th + 0.4 * th);
}

} // namespace

void PrintTextPages(TReportCanvas& canvas, QStringList* lines, int left, int right, int top, int bottom) {
    if (!lines || lines->isEmpty()) return;
    StripDiacriticsInList(lines);
    const TTextPage page = textPage(canvas, left, right, top, bottom);
    const int W = page.width;
    const int H = page.height;
    canvas.SetOrigin(int(page.left), int(page.top));

    const QString& heading = lines->first();
    const bool hasFoot = lines->size() > 1;
    const QString foot = hasFoot ? lines->last() : QString();
    const auto printFoot = [&] {
        if (hasFoot) PrintFootLine(canvas, foot, 0, W, H - canvas.TextHeight(foot));
    };

    const int headingHeight = canvas.TextHeight(heading);
    int y = 0;
    if (canvas.TextWidth(heading) > W) {
        for (const QString& piece : WrapText(canvas, heading, W)) {
            if (y > H - headingHeight) break;
            canvas.TextOut(0, y, piece);
            y = nextLineY(y, canvas.TextHeight(piece));
        }
    } else {
        canvas.TextOut(0, 0, heading);
    }
    // y is still 0 after a heading on one line, but already below the last piece after a wrapped
    // one.
    y += 3 * headingHeight;
    if (y > H) return;
    printFoot();

    const int indent = int(canvas.Resolution() * 4 / 25.4);
    const int bodyWidth = W - indent;
    int th = headingHeight;
    for (qsizetype i = 1; i + 1 < lines->size(); ++i) {
        const QString& line = (*lines)[i];
        const QStringList parts =
            canvas.TextWidth(line) > bodyWidth ? WrapText(canvas, line, bodyWidth) : QStringList{line};
        // Moves a paragraph to a new page as a whole and keeps one line height free for the foot.
        // With H 1000, th 20 and three pieces at y 900, 900 + 84 exceeds 980, so a page is added.
        if (y + parts.size() * 1.4 * th > H - th) {
            canvas.NewPage();
            canvas.SetOrigin(int(page.left), int(page.top));
            y = 0;
            printFoot();
        }
        for (const QString& part : parts) {
            if (y > H - headingHeight) break;
            canvas.TextOut(indent, y, part);
            th = canvas.TextHeight(part);
            y = nextLineY(y, th);
        }
    }
}
