#pragma once

#include "Canvas.h"

#include <QString>

class Plyta;
class formatka;
class ListaFormatek;

// Drawing of a placed part or an offcut of a result sheet: on screen (the
// layout preview) and on the printed page (the report). Sizes are millimetres
// times the sheet's drawing scale in device pixels per millimetre, truncated
// toward zero.

// Screen drawing of one part (isPart) or offcut (!isPart).
void Draw(const formatka& part, TCanvas& canvas, float scale, TColor fillColour, bool isPart, bool showNames,
          bool markEdges, bool markEdgeKinds, bool hatch);
// The screen texts: dimension lines, label, or an offcut's number.
void DrawTexts(const formatka& part, TCanvas& canvas, float scale, const QString& lengthText,
               const QString& widthText, bool showNames, bool isOffcut, bool markEdges);
// Every part of the list in list order.
void DrawAll(const ListaFormatek& parts, TCanvas& canvas, float scale, TColor fillColour, bool isPart,
             bool showNames, bool markEdges, bool markEdgeKinds, bool hatch);

// Print drawing of one part or offcut lying on sheet, which is printed into a
// rectangle targetWidth wide, turned clockwise by 90 degrees when turned.
// False when no text at all could be printed for the part.
bool DrawForPrint(const formatka& part, TCanvas& canvas, float scale, TColor fillColour,
                  TBrushStyle brushStyle, bool hatch, const Plyta& sheet, int targetWidth,
                  bool showDimensions, bool showNames, bool markEdges, bool markEdgeKinds, bool turned,
                  int minOffcutWidth, int minOffcutLength, bool isOffcut, bool sizesInCm, bool showNumbers);
// The printed texts inside the part's drawn rectangle (left, top, right,
// bottom); true when at least one text was printed.
bool DrawPrintTexts(const formatka& part, TCanvas& canvas, const QString& lengthText,
                    const QString& widthText, bool showNames, bool isOffcut, int left, int top, int right,
                    int bottom, bool showDimensions, bool showNumbers);
// Every part of the list; false when some part got no text (all are drawn).
bool DrawAllForPrint(const ListaFormatek& parts, TCanvas& canvas, float scale, TColor fillColour,
                     TBrushStyle brushStyle, bool hatch, const Plyta& sheet, int targetWidth,
                     bool showDimensions, bool showNames, bool markEdges, bool markEdgeKinds, bool turned,
                     int minOffcutWidth, int minOffcutLength, bool isOffcut, bool sizesInCm,
                     bool showNumbers);

// A size in millimetres as printed: whole millimetres, or centimetres with
// the decimal separator of the system.
QString PrintedSize(int millimetres, bool sizesInCm);
