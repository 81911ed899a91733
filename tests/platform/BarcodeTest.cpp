/*
 * Checks the barcode code from the list of symbologies, through the preparation of a part number
 * and its encoding, to the drawn pixels. A symbology is addressed by its index in Symbologies(),
 * so the tests look up names first, and the order of the list is itself checked. Encoded symbols
 * are compared as strings of modules, and the drawing test reads the same kind of string back from
 * an image.
 */
#include "Barcode.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

// Gives -1 for an unknown name. Encode answers that with an invalid symbol, but the list itself
// must not be indexed with it.
int indexOf(const QString& name) {
    const auto& list = Barcode::Symbologies();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Name == name) return int(i);
    return -1;
}

// The symbol read back as modules: '1' where a bar covers the module's
// middle, on the row at height y (in modules).
std::string modules(const Barcode::TSymbol& symbol, double y) {
    // Samples the middle of each module because QRectF::contains also accepts points on the edge;
    // at a whole number, a bar would count for the module next to it too. The height y matters for
    // codes whose bars differ in height.
    std::string row;
    for (int m = 0; m < int(std::lround(symbol.Width)); ++m) {
        bool bar = false;
        for (const QRectF& r : symbol.Bars)
            bar = bar || r.contains(QPointF(m + 0.5, y));
        row += bar ? '1' : '0';
    }
    return row;
}

} // namespace

TEST(BarcodeTest, TheListHoldsTheFortyFiveSymbologiesInOrderWithTheirComponents) {
    const QStringList expected = {"EAN13",
                                  "EAN8",
                                  "Code128",
                                  "Code39",
                                  "Code39 Ext",
                                  "BC309",
                                  "BC412",
                                  "Channel",
                                  "Cloacked35",
                                  "Codabar",
                                  "Code11",
                                  "Code25 Industry",
                                  "Code25 Invert",
                                  "Coda25 Interleaved",
                                  "Code25 Matrix",
                                  "Code25 Datalogic",
                                  "Code32",
                                  "Code93",
                                  "Code93 Ext",
                                  "Coop25",
                                  "EAN2",
                                  "EAN5",
                                  "EAN128",
                                  "Flattermarken",
                                  "IATA",
                                  "Identcode",
                                  "ITF6",
                                  "ITF14",
                                  "ITF16",
                                  "JapanPost",
                                  "KIX4S",
                                  "Leitcode",
                                  "MSI",
                                  "PharmacodeOneTrack",
                                  "PharmacodeTwoTrack",
                                  "PLANET",
                                  "PostNet",
                                  "Plessey",
                                  "PZN",
                                  "RM4SCC",
                                  "Telepen",
                                  "UPCA",
                                  "UPCE",
                                  "UPCE0",
                                  "UPCE1"};
    QStringList names, lacking;
    for (const Barcode::TSymbology& s : Barcode::Symbologies()) {
        names << s.Name;
        // A ZintId of 0 marks a symbology without an encoder; the tests below skip entries by the
        // same sign.
        if (s.ZintId == 0) lacking << s.Name;
    }
    EXPECT_EQ(names, expected);
    // Zint has no encoder for these; their labels get no code.
    EXPECT_EQ(lacking, QStringList({"BC309", "Cloacked35", "Code25 Invert", "Coop25"}));
    const auto component = [](const char* name) {
        return Barcode::Symbologies()[size_t(indexOf(QString::fromLatin1(name)))].Component;
    };
    // Component names cannot be derived from the display names by dropping blanks: "Industry"
    // becomes "Industrial" and "Coda25" becomes "Code25".
    EXPECT_EQ(component("Code39 Ext"), QStringLiteral("Code39ExtBarcode"));
    EXPECT_EQ(component("Code25 Industry"), QStringLiteral("Code25IndustrialBarcode"));
    EXPECT_EQ(component("Coda25 Interleaved"), QStringLiteral("Code25InterleavedBarcode"));
    EXPECT_EQ(component("Cloacked35"), QStringLiteral("Cloacked35Barcode"));
    EXPECT_EQ(component("EAN13"), QStringLiteral("EAN13Barcode"));
}

TEST(BarcodeTest, PartNumbersArePreparedForFixedLengthSymbologies) {
    // Numbers are padded with zeros to the length the symbology needs, and an empty result means
    // the number is too long. The EAN and UPC texts leave out the check digit, as in the 12 digits
    // for EAN13. The ITF texts include it: for ITF6, 17 becomes 00017, the weights 3 and 1 from
    // the right give 7*3 + 1*1 = 22, and 8 fills up to 30. UPCE0 and UPCE1 put their number system
    // digit before six digits. PostNet takes the next fitting length of 5, 9 or 11.
    const struct {
        const char* symbology;
        const char* number;
        const char* prepared;
    } cases[] = {
        {"EAN13", "17", "000000000017"},
        {"EAN8", "17", "0000017"},
        {"EAN2", "7", "07"},
        {"EAN5", "17", "00017"},
        {"UPCA", "17", "00000000017"},
        {"UPCE0", "17", "0000017"},
        {"UPCE1", "17", "1000017"},
        {"ITF6", "17", "000178"},
        {"ITF16", "1", "0000000000000017"},
        {"Codabar", "17", "A17B"},
        {"EAN128", "17", "[90]17"},
        {"Code128", "17", "17"},
        {"Code39", "7", "7"},
        // BC412 takes seven characters at least; the postal codes their
        // standard lengths.
        {"BC412", "17", "0000017"},
        {"BC412", "123456789", "123456789"},
        {"PostNet", "7", "00007"},
        {"PostNet", "123456", "000123456"},
        {"PLANET", "7", "00000000007"},
        {"PostNet", "123456789012", ""},
        // Too long for the symbology: nothing to encode.
        {"EAN8", "12345678", ""},
        {"EAN2", "123", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Barcode::PreparedText(indexOf(QString::fromLatin1(c.symbology)), QString::fromLatin1(c.number)),
            QString::fromLatin1(c.prepared))
            << c.symbology << " " << c.number;
}

TEST(BarcodeTest, BarsFollowZintsOwnEncoding) {
    // The module rows Zint itself gives for these texts.
    const Barcode::TSymbol code128 =
        Barcode::Encode(indexOf(QStringLiteral("Code128")), QStringLiteral("17"));
    ASSERT_TRUE(code128.Valid) << code128.Error.toStdString();
    // The two digits share one character in code set C: 11 modules each for start, the pair and
    // the check character, and 13 for the stop, 46 in all. The check value is (105 + 17) mod 103 =
    // 19.
    EXPECT_EQ(modules(code128, 1), "1101001110010011100110110010111001100011101011");
    const Barcode::TSymbol ean13 = Barcode::Encode(indexOf(QStringLiteral("EAN13")), QStringLiteral("17"));
    ASSERT_TRUE(ean13.Valid) << ean13.Error.toStdString();
    // Encode prepares the text itself: 17 is padded to twelve digits and the check digit 8 is
    // added. The 95 modules are 3 + 42 + 5 + 42 + 3 for guards and digits.
    EXPECT_EQ(modules(ean13, 1),
              "101000110100011010001101000110100011010001101010101110010111001011100101100110"
              "10001001001000101");
    // A four-state code has bars of several heights.
    const Barcode::TSymbol rm4scc = Barcode::Encode(indexOf(QStringLiteral("RM4SCC")), QStringLiteral("17"));
    ASSERT_TRUE(rm4scc.Valid);
    // Full bars, half bars and the short tracker bars make three heights; bars reaching up and
    // bars reaching down may share one.
    QList<double> heights;
    for (const QRectF& bar : rm4scc.Bars)
        if (!heights.contains(bar.height())) heights << bar.height();
    EXPECT_GE(heights.size(), 3);
    // Every module of the middle track carries a bar every other module.
    EXPECT_EQ(modules(rm4scc, rm4scc.Height / 2), "101010101010101010101010101");
}

TEST(BarcodeTest, TextsASymbologyCannotCarryGiveNoSymbol) {
    for (const char* name : {"BC309", "Cloacked35", "Code25 Invert", "Coop25"})
        EXPECT_FALSE(Barcode::Encode(indexOf(QString::fromLatin1(name)), QStringLiteral("17")).Valid) << name;
    // Nine digits are more than EAN8 holds, and Code 11 knows digits and the hyphen but no
    // letters. The indexes further down lie just outside the list, whose 45 entries run from 0 to
    // 44.
    EXPECT_FALSE(Barcode::Encode(indexOf(QStringLiteral("EAN8")), QStringLiteral("123456789")).Valid);
    EXPECT_FALSE(Barcode::Encode(indexOf(QStringLiteral("Code11")), QStringLiteral("-1x")).Valid);
    EXPECT_FALSE(Barcode::Encode(-1, QStringLiteral("17")).Valid);
    EXPECT_FALSE(Barcode::Encode(45, QStringLiteral("17")).Valid);
}

TEST(BarcodeTest, EveryEncodedSymbologyTakesAnOrdinaryPartNumber) {
    QStringList refused;
    for (size_t i = 0; i < Barcode::Symbologies().size(); ++i) {
        if (Barcode::Symbologies()[i].ZintId == 0) continue;
        if (!Barcode::Encode(int(i), QStringLiteral("1234")).Valid) refused << Barcode::Symbologies()[i].Name;
    }
    // EAN-2 carries two digits.
    EXPECT_EQ(refused, QStringList({"EAN2"}));
}

TEST(BarcodeTest, PartNumbersOfOneDigitAreEncodedWhereverTheSymbologyAllowsThem) {
    // Part numbers start at 1 on every sheet. What stays refused is beyond
    // the symbology itself: Pharmacode counts from 3 (two tracks from 4), a
    // PZN with the check digit 10 does not exist, and the six digits of
    // UPC-E follow its rules of zero suppression.
    const std::map<QString, QString> expected = {
        {"PharmacodeOneTrack", "1 2"}, {"PharmacodeTwoTrack", "1 2 3"}, {"PZN", "3"},
        {"UPCE", "3 4 5 6 7 8 9"},     {"UPCE0", "3 4 5 6 7 8 9"},      {"UPCE1", "3 4 5 6 7 8 9"},
    };
    std::map<QString, QString> refused;
    for (size_t i = 0; i < Barcode::Symbologies().size(); ++i) {
        if (Barcode::Symbologies()[i].ZintId == 0) continue;
        QStringList numbers;
        // Twelve numbers cover the single digits and the first with two. PZN refuses 3 because its
        // last digit has the weight 7, and 21 mod 11 is 10. In UPC-E the last digit picks the rule
        // of suppression: 000010 to 000012 end in 0, 1 or 2 and pass, while 3 to 9 ask for a
        // non-zero digit where these numbers have a zero.
        for (int number = 1; number <= 12; ++number)
            if (!Barcode::Encode(int(i), QString::number(number)).Valid) numbers << QString::number(number);
        if (!numbers.isEmpty()) refused[Barcode::Symbologies()[i].Name] = numbers.join(u' ');
    }
    EXPECT_EQ(refused, expected);
}

TEST(BarcodeTest, ModulesAreWholeDevicePixelsAndTheQuietZonesStayClear) {
    const Barcode::TSymbol code128 =
        Barcode::Encode(indexOf(QStringLiteral("Code128")), QStringLiteral("17"));
    // Code 128 wants ten modules of quiet zone on either side.
    EXPECT_EQ(code128.QuietLeft, 10);
    EXPECT_EQ(code128.QuietRight, 10);
    QImage image(420, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter painter(&image);
        Barcode::Draw(painter, code128, QRectF(10, 5, 400, 30));
    }
    // 46 modules and 20 of quiet zone in 400 pixels: 6 pixels each, centred.
    const int left = 10 + (400 - 6 * 66) / 2 + 6 * 10;
    std::string row;
    for (int m = 0; m < 46; ++m) {
        // The first and last pixel of a module must be equal; a module of fractional width or a
        // smoothed edge would make them differ.
        const QRgb first = image.pixel(left + 6 * m, 20);
        const QRgb last = image.pixel(left + 6 * m + 5, 20);
        EXPECT_EQ(first, last) << m;
        row += qGray(first) < 128 ? '1' : '0';
    }
    EXPECT_EQ(row, modules(code128, 1));
    // These are the outermost columns of the target rectangle and the pixels directly beside the
    // symbol, 71 and 348.
    for (const int x : {10, left - 1, left + 6 * 46, 409})
        EXPECT_EQ(qGray(image.pixel(x, 20)), 255) << x;
    EXPECT_EQ(qGray(image.pixel(150, 4)), 255);
    // Row 34 is the last one of the rectangle, 5 + 30 - 1, so the first bar reaches down to its
    // lower edge.
    EXPECT_EQ(qGray(image.pixel(left, 34)), 0);
}
