#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// Linear and postal barcodes, encoded by Zint and drawn as filled rectangles,
// so that a printer gets sharp bars at its own resolution.
namespace Barcode {

// One symbology the labels offer: the name shown in the list and the
// component name it is known by in the settings of the label window.
struct TSymbology {
    QString Name;
    QString Component;
    // Zint's symbology number; 0 when no encoder exists for it here.
    int ZintId = 0;
};

// The 45 symbologies of the label window, in the order of its list.
const std::vector<TSymbology>& Symbologies();

// An encoded symbol: the bars in module units, origin at the top left of
// the symbol; no human-readable text.
struct TSymbol {
    bool Valid = false;
    // The encoder's complaint when the text cannot be encoded.
    QString Error;
    double Width = 0;
    double Height = 0;
    QList<QRectF> Bars;
    // The empty space a reader needs before and after the bars, in modules.
    double QuietLeft = 0;
    double QuietRight = 0;
};

// Encodes text with the symbology at index (0..44 of Symbologies()). A text
// the symbology cannot carry, or a symbology without encoder, gives an
// invalid symbol. Fixed-length numeric symbologies take shorter numbers
// filled with leading zeros; their check digits are computed.
TSymbol Encode(int index, const QString& text);

// The text the encoder is given for a part number: padded, with start and
// stop characters or check digits where the symbology needs them.
QString PreparedText(int index, const QString& text);

// Draws the bars in black into area, stretched to its height and centred
// across it with their quiet zones; each module is a whole number of device
// pixels wide when the area allows it, so that a printer puts out even bars.
void Draw(QPainter& painter, const TSymbol& symbol, const QRectF& area);

} // namespace Barcode
