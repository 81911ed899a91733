#pragma once

#include "Canvas.h"

#include <QRect>
#include <QString>
#include <QStringList>

class arkusz;
class formatka;
class TReportCanvas;

// What a label looks like beyond the piece it describes.
struct TLabelStyle {
    // The face and size of the texts; their style is not used.
    TCanvasFont Font;
    // The grey frame of the cell, left off when each label has its page.
    bool CellFrame = true;
    // The part number in front of the name.
    bool PartNumbers = false;
    // Index of the barcode symbology, -1 for labels without barcode.
    int Symbology = -1;
    bool SizesInCm = false;
};

// Puts the arguments in place of the "%s" marks of a text from the language
// file, in order. Other marks stay as they are and missing arguments leave
// their marks, so a wrongly translated text cannot break a print-out.
QString FillText(const QString& pattern, const QStringList& arguments);

// Writes text at (x, y) turned by quarter turns counter-clockwise and
// aligned to the point: 0 centred, negative at its end, positive at its
// start, across and down the text. With padding a blank goes on each side.
void DrawRotatedText(const QString& text, TCanvas& canvas, int x, int y, int quarterTurns, int across,
                     int down, bool padding);

// Draws the label of record (a placed part or an offcut of sheet, pattern
// number pattern) into cell: frames, edge-band kinds on the banded sides,
// the sizes, the grain, the order texts, and either the barcode of the part
// number or the name with the pattern.
void DrawLabel(TReportCanvas& canvas, const formatka& record, const arkusz& sheet, int pattern,
               const QRect& cell, const TLabelStyle& style);

// The rectangle the barcode takes inside the label's inner frame: clear of
// every text of the label.
QRect LabelBarcodeArea(const QRect& inner);
