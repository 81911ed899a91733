#pragma once

#include <QString>
#include <QStringList>

class arkusz;
class TReportCanvas;
struct TOrderFacts;
struct TPageMetrics;
struct TReportSettings;

// The header of a sheet's pages: pattern number, name, gross size, order.
QString SheetHeaderText(const arkusz& sheet, int pattern, const QString& orderDescription, bool sizesInCm);

// The information lines of a sheet: material, count, parts, edge lengths per
// kind and in total, the cut length; a blank line before and after.
QStringList SheetInformationLines(const arkusz& sheet, bool rounding, int roundingStep);

// The eleven cells of the part table's header row, and of a part's row.
QStringList PartTableHeader(bool sizesInCm);
QStringList PartTableRow(const class formatka& part, bool sizesInCm);
// Column stops of the part table in percent of the print width.
extern const QList<int> PartTableStops;

// Prints one sheet's pages from the page the caller started for it: the
// header, the layout, the information block and legend as the description
// kind places them, and the part table when asked. False when the drawing
// of some part reported a problem (already told to the user).
bool PrintSheetPages(TReportCanvas& canvas, arkusz& sheet, int pattern, const TPageMetrics& page,
                     const TReportSettings& settings, const TOrderFacts& facts, const QString& foot);

// The legend of edge-band kinds with its top-left corner at (x, y): the
// caption, then the kinds four to a column; returns the y below its room.
int PrintEdgeKindLegend(TReportCanvas& canvas, int x, int y, int pageWidth);
