/*
 * Turns a part number into bars in two steps. Encode has PreparedText pad or wrap the text for the
 * chosen symbology, hands it to Zint and copies the black rectangles of Zint's vector drawing into
 * a TSymbol measured in modules; Draw then scales that symbol to an area. Encode and PreparedText
 * take a position in the Symbologies() table, so the order of that table is part of the interface.
 * The digit helpers answer an unsuitable number with an empty string, and Encode reports an empty
 * prepared text as an error.
 */
#include "Barcode.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace Barcode {

namespace {

// Zint's symbology numbers of the entries; 0 where Zint has no encoder.
constexpr int Lacking = 0;

// Gives the text back unchanged when it holds nothing but 0-9. An empty result stands for both a
// foreign character and an empty text, so callers need a single test.
QString digitsOnly(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return QString();
    return text;
}

// The number filled with leading zeros to count digits; empty when it is no
// number or longer than that.
QString fixedDigits(const QString& text, int count) {
    const QString digits = digitsOnly(text);
    if (digits.isEmpty() || digits.size() > count) return QString();
    // "42" with count 5 becomes "00042"; a number that already has count digits gets no zeros.
    return QString(count - digits.size(), u'0') + digits;
}

// The modulo-10 check digit of the GS1 numbers, weights 3 and 1 from the
// right.
QChar gs1CheckDigit(const QString& digits) {
    // For "12345" the sum from the right is 5*3 + 4*1 + 3*3 + 2*1 + 1*3 = 33, and the check digit
    // is 10 - 3 = 7.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits.at(digits.size() - 1 - i).unicode() - u'0';
        sum += digit * (i % 2 == 0 ? 3 : 1);
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten; without it the result
    // would be the character after '9'.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// The number filled with leading zeros to the first of lengths (ascending)
// that holds it; empty when it is no number or longer than the last.
QString paddedDigits(const QString& text, std::initializer_list<int> lengths) {
    // The first length that is large enough wins, hence the ascending order: with {5, 9, 11} a
    // number of 7 digits is filled to 9.
    for (const int count : lengths)
        if (text.size() <= count) return fixedDigits(text, count);
    return QString();
}

// count leaves out the check digit, so the result is one longer: count 5 turns "12345" into
// "123457". An unsuitable number stays empty and gets no check digit, which would make it look
// usable.
QString withCheckDigit(const QString& text, int count) {
    const QString digits = fixedDigits(text, count);
    return digits.isEmpty() ? digits : digits + gs1CheckDigit(digits);
}

// Lets unique_ptr release the symbol through Zint's own function on every return path of Encode.
struct ZintSymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

// The list is built on the first call and shared from then on, so references into it stay valid.
// Callers hold positions in it: a new entry anywhere but at the end shifts the ones after it.
const std::vector<TSymbology>& Symbologies() {
    static const std::vector<TSymbology> list = [] {
        const std::pair<const char*, int> entries[] = {
            {"EAN13", BARCODE_EANX},
            {"EAN8", BARCODE_EANX},
            {"Code128", BARCODE_CODE128},
            {"Code39", BARCODE_CODE39},
            {"Code39 Ext", BARCODE_EXCODE39},
            {"BC309", Lacking},
            {"BC412", BARCODE_BC412},
            {"Channel", BARCODE_CHANNEL},
            {"Cloacked35", Lacking},
            {"Codabar", BARCODE_CODABAR},
            {"Code11", BARCODE_CODE11},
            {"Code25 Industry", BARCODE_C25IND},
            {"Code25 Invert", Lacking},
            {"Coda25 Interleaved", BARCODE_C25INTER},
            {"Code25 Matrix", BARCODE_C25STANDARD},
            {"Code25 Datalogic", BARCODE_C25LOGIC},
            {"Code32", BARCODE_CODE32},
            {"Code93", BARCODE_CODE93},
            // Zint's Code 93 carries the whole ASCII set by itself.
            {"Code93 Ext", BARCODE_CODE93},
            {"Coop25", Lacking},
            {"EAN2", BARCODE_EANX},
            {"EAN5", BARCODE_EANX},
            {"EAN128", BARCODE_GS1_128},
            {"Flattermarken", BARCODE_FLAT},
            {"IATA", BARCODE_C25IATA},
            {"Identcode", BARCODE_DPIDENT},
            {"ITF6", BARCODE_C25INTER},
            {"ITF14", BARCODE_ITF14},
            {"ITF16", BARCODE_C25INTER},
            {"JapanPost", BARCODE_JAPANPOST},
            {"KIX4S", BARCODE_KIX},
            {"Leitcode", BARCODE_DPLEIT},
            {"MSI", BARCODE_MSI_PLESSEY},
            {"PharmacodeOneTrack", BARCODE_PHARMA},
            {"PharmacodeTwoTrack", BARCODE_PHARMA_TWO},
            {"PLANET", BARCODE_PLANET},
            {"PostNet", BARCODE_POSTNET},
            {"Plessey", BARCODE_PLESSEY},
            {"PZN", BARCODE_PZN},
            {"RM4SCC", BARCODE_RM4SCC},
            {"Telepen", BARCODE_TELEPEN},
            {"UPCA", BARCODE_UPCA},
            {"UPCE", BARCODE_UPCE},
            {"UPCE0", BARCODE_UPCE},
            {"UPCE1", BARCODE_UPCE},
        };
        std::vector<TSymbology> symbologies;
        for (const auto& [name, id] : entries) {
            TSymbology s;
            s.Name = QString::fromLatin1(name);
            QString component = s.Name;
            component.remove(u' ');
            // The component name is the shown name without spaces plus "Barcode", so "Code39 Ext"
            // gives "Code39ExtBarcode". Two names differ by more than spaces and are replaced by
            // hand; correcting the spelling of a shown name in the table would break the
            // comparison here.
            if (s.Name == QStringLiteral("Code25 Industry")) component = QStringLiteral("Code25Industrial");
            if (s.Name == QStringLiteral("Coda25 Interleaved"))
                component = QStringLiteral("Code25Interleaved");
            s.Component = component + QStringLiteral("Barcode");
            s.ZintId = id;
            symbologies.push_back(s);
        }
        return symbologies;
    }();
    return list;
}

// Branches on the shown name and not on ZintId, because several entries share one Zint number:
// EAN13, EAN8, EAN2 and EAN5 are all BARCODE_EANX.
QString PreparedText(int index, const QString& text) {
    if (index < 0 || index >= int(Symbologies().size())) return QString();
    const QString& name = Symbologies()[size_t(index)].Name;
    // Zint tells the EAN kinds apart by the length of the number, so each
    // gets exactly its own length.
    if (name == QStringLiteral("EAN13")) return fixedDigits(text, 12);
    // Seven digits, since Zint appends the eighth as the check digit. A number typed with its
    // check digit is too long here and gives an empty text.
    if (name == QStringLiteral("EAN8")) return fixedDigits(text, 7);
    if (name == QStringLiteral("EAN2")) return fixedDigits(text, 2);
    if (name == QStringLiteral("EAN5")) return fixedDigits(text, 5);
    if (name == QStringLiteral("UPCA")) return fixedDigits(text, 11);
    if (name == QStringLiteral("UPCE")) return fixedDigits(text, 6);
    if (name == QStringLiteral("UPCE0")) return QStringLiteral("0") + fixedDigits(text, 6);
    if (name == QStringLiteral("UPCE1")) return QStringLiteral("1") + fixedDigits(text, 6);
    // Zint's interleaved encoder serves numbers of many lengths, so the check digit that belongs
    // to ITF6 and ITF16 is added here: 5 + 1 and 15 + 1 digits.
    if (name == QStringLiteral("ITF6")) return withCheckDigit(text, 5);
    if (name == QStringLiteral("ITF16")) return withCheckDigit(text, 15);
    // BC412 takes 7 to 18 characters; the postal codes have lengths of their
    // own, which their readers expect.
    if (name == QStringLiteral("BC412")) return text.size() < 7 ? fixedDigits(text, 7) : text;
    if (name == QStringLiteral("PostNet")) return paddedDigits(text, {5, 9, 11});
    if (name == QStringLiteral("PLANET")) return paddedDigits(text, {11, 13});
    // Codabar needs a start and a stop letter around the data; they are fixed to A and B, so the
    // text comes without its own.
    if (name == QStringLiteral("Codabar")) return QStringLiteral("A") + text + QStringLiteral("B");
    // A part number is the workshop's own data: GS1's application
    // identifier for data agreed between partners.
    if (name == QStringLiteral("EAN128")) return QStringLiteral("[90]") + text;
    return text;
}

// Valid is set at the very end, so each early return leaves an invalid symbol.
TSymbol Encode(int index, const QString& text) {
    TSymbol result;
    if (index < 0 || index >= int(Symbologies().size())) return result;
    const TSymbology& symbology = Symbologies()[size_t(index)];
    if (symbology.ZintId == Lacking) {
        result.Error = QStringLiteral("no encoder for ") + symbology.Name;
        return result;
    }
    const QByteArray data = PreparedText(index, text).toLatin1();
    if (data.isEmpty()) {
        result.Error = QStringLiteral("the text does not suit ") + symbology.Name;
        return result;
    }
    std::unique_ptr<zint_symbol, ZintSymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return result;
    symbol->symbology = symbology.ZintId;
    symbol->show_hrt = 0;
    symbol->scale = 1;
    // The quiet zones are measured, so that nothing is drawn into them.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    // GS1 mode makes Zint read the bracketed "[90]" from PreparedText as an application identifier
    // and not as plain characters.
    if (symbology.ZintId == BARCODE_GS1_128) symbol->input_mode = GS1_MODE;
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                       int(data.size()));
    // Zint's warnings are numbered below ZINT_ERROR and still give a usable symbol, so they pass.
    // The order of the tests matters: the vector is built only after the encoding succeeded, and
    // is read only after it was built.
    if (status >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        result.Error = QString::fromLatin1(symbol->errtxt);
        return result;
    }
    // Zint's vectors measure two units to a module at scale 1.
    const double unit = 2.0 * symbol->scale;
    QRectF bounds;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        // Colour -1 is Zint's plain foreground; rectangles of other colours are no bars here.
        if (r->colour != -1) continue;
        const QRectF bar(r->x / unit, r->y / unit, r->width / unit, r->height / unit);
        result.Bars.append(bar);
        bounds = bounds.isNull() ? bar : bounds.united(bar);
    }
    // A drawing without bars stays invalid with an empty Error, so callers must test Valid and not
    // Error.
    if (result.Bars.isEmpty()) return result;
    // Moves the bars to the origin while bounds keeps the old position, from which the quiet zones
    // follow. Bars from module 10 to 105 in a drawing 115 modules wide give a Width of 95 and 10
    // empty modules on either side.
    for (QRectF& bar : result.Bars)
        bar.translate(-bounds.topLeft());
    result.Width = bounds.width();
    result.Height = bounds.height();
    result.QuietLeft = std::max(0.0, bounds.left());
    result.QuietRight = std::max(0.0, symbol->vector->width / unit - bounds.right());
    result.Valid = true;
    return result;
}

// Across, the scale is one module width for bars and quiet zones alike; down, the symbol is
// stretched freely, as the height carries no data in most linear codes but its proportions are
// kept for postal ones.
void Draw(QPainter& painter, const TSymbol& symbol, const QRectF& area) {
    if (!symbol.Valid || symbol.Width <= 0 || symbol.Height <= 0 || area.isEmpty()) return;
    const double modules = symbol.QuietLeft + symbol.Width + symbol.QuietRight;
    double module = area.width() / modules;
    // An area 1000 wide for 115 modules gives 8.69, cut to 8. The symbol then takes 920, the rest
    // is split into 40 on each side, and after a quiet zone of 10 modules the first bar starts at
    // 120. Below 1 the fraction stays, because rounding down would leave bars of no width.
    if (module >= 1) module = std::floor(module);
    const double down = area.height() / symbol.Height;
    const double left = area.left() + (area.width() - module * modules) / 2 + module * symbol.QuietLeft;
    painter.save();
    // An outline would widen each bar and narrow the gaps between them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& bar : symbol.Bars)
        painter.drawRect(QRectF(left + bar.x() * module, area.top() + bar.y() * down, bar.width() * module,
                                bar.height() * down));
    painter.restore();
}

} // namespace Barcode
