#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TCanvas;

// One row of a bordered table, printed at the canvas's pen position with its
// current font and pen. The stops are the column boundaries in percent of
// width (one more stop than columns, normally 0 .. 100); each cell's text is
// broken character by character to fit its column and centred vertically in
// the row, which grows to the cell with the most lines. A cell that holds a
// number keeps it on one line, printed smaller where the column is too
// narrow for it. The pen is left at
// the start of the next row, so successive calls print a table downwards;
// the caller reads rowHeight to decide when to start a new page.
void PrintTable(TCanvas& canvas, const QStringList& cells, const QList<int>& stops, int width,
                int* rowHeight = nullptr);

// The lines a text breaks into inside a room of the given width: a character
// goes on the next line when it would make the current one wider than the
// room. An empty text is one empty line.
QStringList BreakIntoCellLines(TCanvas& canvas, const QString& text, int room);
