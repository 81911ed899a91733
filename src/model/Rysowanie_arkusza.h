#pragma once

#include "Canvas.h"

class arkusz;

// The cutting layout of a result sheet: the sheet to scale with its trim
// margins cross-hatched, the usable area, the placed parts and the offcuts.
// Coordinates are device pixels with the origin at the top-left corner of the
// target rectangle.

// Screen drawing; sets the sheet's Scale for the preview's hit tests. The
// sheet is fitted to the target and drawn at its top-left corner.
void DrawLayout(arkusz& sheet, int targetWidth, int targetHeight, TCanvas& canvas, TColor partColour,
                TColor areaColour, bool showNames, bool showOffcuts, bool markEdges, bool markEdgeKinds,
                bool hatchParts);

// Print drawing into a target rectangle of the page: the sheet turned by 90
// degrees clockwise when it lies the other way than the target, as large as
// fits, centred across the target and at its top. False when some placed part
// got no text at all.
bool DrawForPrint(const arkusz& sheet, int targetWidth, int targetHeight, TCanvas& canvas, TColor partColour,
                  TColor areaColour, TBrushStyle brushStyle, bool hatchParts, bool showNames,
                  bool showOffcuts, bool markEdges, bool markEdgeKinds, int minOffcutWidth,
                  int minOffcutLength, bool showOffcutSizes, bool sizesInCm, bool showNumbers);

// The whole sheet: white, outlined in black and cross-hatched, 180 pixels
// apart when coarse (print), else 60.
void DrawHatchedFrame(TCanvas& canvas, int left, int top, int right, int bottom, bool coarse);

// Whether the print drawing turns the sheet for this target.
bool TurnedForPrint(const arkusz& sheet, int targetWidth, int targetHeight);
