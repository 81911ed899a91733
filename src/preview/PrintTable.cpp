/*
 * Draws one framed table row at the pen position and leaves the pen at the row's lower left
 * corner, so repeated calls stack rows into a table. Text is broken by character to fit its
 * column, while numbers stay whole and shrink instead. The cell with the most lines sets the
 * height of the row.
 */
#include "PrintTable.h"

#include "Canvas.h"
#include "SoftAssert.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// Stops are percentages of the width, one more than there are columns: 0, 30, 100 over 1000 gives
// 300 and 700. Division rounds down, so a row can end slightly short of the full width.
int columnWidth(const QList<int>& stops, int column, int width) {
    return width * (stops[column + 1] - stops[column]) / 100;
}

int cellIndent(int columnWidth) {
    return columnWidth / 10;
}

int cellRoom(int columnWidth) {
    return columnWidth - 2 * cellIndent(columnWidth);
}

// A number is never broken across lines: a part of it would read as
// another number ("0|,8" as 0).
bool isNumber(const QString& text) {
    // Accepts digit groups joined by a single space, point or comma, such as "1 250,5"; "5 mm"
    // counts as text.
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+([ .,]\\d+)*$"));
    return number.match(text.trimmed()).hasMatch();
}

// Prints a number on one line, in a smaller size where the room is too
// narrow for it at the canvas's size.
void numberOut(TCanvas& canvas, int x, int y, const QString& text, int room) {
    const int size = canvas.Font.Size;
    // Stops at size 1, so a number still too wide there is printed past its room.
    while (canvas.Font.Size > 1 && canvas.TextWidth(text) > room)
        --canvas.Font.Size;
    canvas.TextOut(x, y, text);
    canvas.Font.Size = size;
}

} // namespace

QStringList BreakIntoCellLines(TCanvas& canvas, const QString& text, int room) {
    QStringList lines;
    QString current;
    for (const QChar c : text) {
        if (canvas.TextWidth(current + c) > room) {
            lines << current;
            current.clear();
        }
        current += c;
    }
    // Added even when empty, so an empty text still gives one line.
    lines << current;
    return lines;
}

void PrintTable(TCanvas& canvas, const QStringList& cells, const QList<int>& stops, int width,
                int* rowHeight) {
    TN_ASSERT(stops.size() >= 2 && cells.size() >= stops.size() - 1, return );
    const int columns = int(stops.size()) - 1;
    const int x0 = canvas.PenPos.x();
    const int y0 = canvas.PenPos.y();
    const int th = canvas.TextHeight(QStringLiteral("A"));

    std::vector<QStringList> lines(static_cast<size_t>(columns));
    int mostLines = 1;
    for (int i = 0; i < columns; ++i) {
        lines[size_t(i)] = isNumber(cells[i])
                               ? QStringList{cells[i]}
                               : BreakIntoCellLines(canvas, cells[i], cellRoom(columnWidth(stops, i, width)));
        mostLines = std::max(mostLines, int(lines[size_t(i)].size()));
    }
    // One line takes one and a half text heights and each further line one more: at a text height
    // of 20, three lines need 30 + 40 = 70.
    const int height = (3 * th) / 2 + (mostLines - 1) * th;

    int x = x0;
    for (int i = 0; i < columns; ++i) {
        const int w = columnWidth(stops, i, width);
        const QStringList& cell = lines[size_t(i)];
        const int n = int(cell.size());
        for (int k = 0; k < n; ++k) {
            // Centres the block of lines in the row: with height 70 and three lines of 20, the
            // first starts 5 below the top and the last ends 5 above the bottom.
            const double y = y0 + height * 0.5 - n * 0.5 * th + double(k) * th;
            if (isNumber(cells[i]))
                numberOut(canvas, x + cellIndent(w), int(y), cell[k], cellRoom(w));
            else
                canvas.TextOut(x + cellIndent(w), int(y), cell[k]);
        }
        canvas.MoveTo(x, y0);
        canvas.LineTo(x + w, y0);
        canvas.LineTo(x + w, y0 + height);
        canvas.LineTo(x, y0 + height);
        canvas.LineTo(x, y0);
        x += w;
    }
    canvas.MoveTo(x0, y0 + height);
    if (rowHeight) *rowHeight = height;
}
