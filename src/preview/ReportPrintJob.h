#pragma once

#include "Canvas.h"
#include "PreviewHost.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class arkusz;
class ListaArkuszy;
class TForm4;
class TReportCanvas;

// Everything the report reads of the print options and of the preview's view.
struct TReportSettings {
    bool SheetPages = true;
    bool MaterialsSummary = false;
    bool OptimisationInfo = true;
    int From = 1;
    int To = 1;
    // 0 information under the drawing, 1 on a page of its own, 2 none.
    int DescriptionKind = 0;
    // 0 by columns, 1 by rows, 2 none.
    int NumberingOrder = -1;
    bool ContinuousNumbering = false;
    bool Hatch = true;
    bool PartTable = true;
    bool WasteSizes = false;
    bool SizesInCm = false;
    bool Rounding = false;
    int RoundingStep = 0;
    // Millimetres from the paper's edges.
    int MarginLeft = 0;
    int MarginUp = 0;
    int MarginRight = 0;
    int MarginDown = 0;
    TCanvasFont PartFont;
    TCanvasFont DescriptionFont;
    // The preview's view flags.
    bool ShowNames = true;
    bool ShowOffcuts = true;
    bool MarkEdges = true;
    bool MarkEdgeKinds = true;
    bool DarkenParts = false;
};

// The page in device pixels: the margins, the paper, the print width W and
// the content height H.
struct TPageMetrics {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int PaperWidth = 0;
    int PaperHeight = 0;
    double Width = 0;
    double Height = 0;
};
TPageMetrics ReportPageMetrics(const TReportCanvas& canvas, const TReportSettings& settings);

// The length in mm rounded up to the next multiple of step when rounding is
// on; a step of 0 or less leaves it as it is.
double RoundLength(double length, bool rounding, int step);

// The foot line of every report page: who printed it, and when.
QString ReportFootLine(const QDateTime& when);

// The accepted sheets of the preview's list in list order: indices into the
// result sheets.
std::vector<int> AcceptedSheets(const ListaArkuszy& sheets, const std::vector<int>& listOrder);

// The preview's sheet list in its order: indices into the result sheets.
std::vector<int> PreviewListOrder(const TForm4* preview);

// Gives every edge-band kind on the accepted sheets its style before any
// sheet is printed, so that every sheet's legend lists them all, as the
// drawings will mark them.
void RegisterEdgeKinds(const ListaArkuszy& sheets, const std::vector<int>& accepted);

// Sorts the placed parts of every result sheet by placement: order 0 in
// columns, 1 in rows; other orders leave them.
void SortPlacedParts(ListaArkuszy& sheets, int order);
// Numbers the placed parts of every result sheet from 1, or on from the
// previous sheet's last number when continuous.
void RenumberPlacedParts(ListaArkuszy& sheets, bool continuous);

// The materials summary: heading, the numbered sheet kinds and edge-band
// kinds, and the foot line.
QStringList MaterialsSummaryLines(const ListaArkuszy& sheets, const std::vector<int>& accepted,
                                  bool sizesInCm, const QString& foot);
// The optimisation information: heading, 23 lines and the foot line.
QStringList OptimisationInfoLines(ListaArkuszy& sheets, int patternCount, const TOrderFacts& facts,
                                  const QString& foot);

// Prints the whole report on the canvas: the sheet pages of the accepted
// sheets in the range, the materials summary and the optimisation
// information, each as chosen; the document is begun and ended here.
// False when the printer refused to start the document or a page.
bool PrintReport(TReportCanvas& canvas, ListaArkuszy& sheets, const std::vector<int>& listOrder,
                 const TReportSettings& settings, const TOrderFacts& facts, const QString& foot);
