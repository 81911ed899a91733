#pragma once

#include <QString>
#include <QStringList>

class TCanvas;
class TReportCanvas;

// Breaks text into lines no wider than width, measured with the canvas's
// current font: each cut falls after the last space within the estimated
// number of characters (from the width of the line's last character), and
// takes at least one character. Blanks at both ends of every line go.
QStringList WrapText(TCanvas& canvas, const QString& text, double width);

// The Polish letters replaced by plain Latin ones ("ł" by "l", "Ż" by "Z").
QString StripDiacritics(const QString& text);
// The same for every line of the list, in place; a null list is ignored.
void StripDiacriticsInList(QStringList* lines);

// Prints the lines as report text pages from the current page on: line 0 is
// the heading at the top, the last line the foot line centred at the foot of
// every page (in a smaller font when it is too wide), the lines between the
// body, indented by 4 mm; pages are added as the body needs. Margins are whole
// millimetres from the paper's edges; a left margin of -1 takes 7.5 mm on
// every side. The lines lose their Polish letters in the caller's list too.
// A single line is a heading without a foot line.
void PrintTextPages(TReportCanvas& canvas, QStringList* lines, int left, int right, int top, int bottom);

// Prints text centred across width at y, one point smaller per step while it
// is wider than width; the font comes back to its size afterwards.
void PrintFootLine(TCanvas& canvas, const QString& text, int x0, int width, int y);
// The font size at which text fits width (at least 1 point).
int FittingFontSize(TCanvas& canvas, const QString& text, int width);
