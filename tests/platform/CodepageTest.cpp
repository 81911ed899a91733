/*
 * Checks the conversion between QString and the single bytes of code page 1250. Round trips and
 * known letters pin the mapping both ways, and the ordering and field tests then rely on one
 * letter being one byte. The last test covers bytes of unknown encoding, which are taken as UTF-8
 * or as code page 1250. The tests share no state.
 */
#include "Codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = Codepage::decode(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(Codepage::encode(text), all);
}

TEST(Codepage, PolishLettersHaveTheirCodes) {
    EXPECT_EQ(Codepage::encode(QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")),
              QByteArray("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf"));
}

TEST(Codepage, BytewiseOrderingAndAsciiUpperCase) {
    // The bytes must compare as unsigned: "Z" is 0x5A and "Ż" is 0xAF, which as a signed char
    // would be negative and sort first.
    EXPECT_LT(Codepage::compareUpper(QStringLiteral("Zielony"), QStringLiteral("Żółty")), 0);
    EXPECT_LT(Codepage::compareUpper(QStringLiteral("abc"), QStringLiteral("abcd")), 0);
    EXPECT_EQ(Codepage::compareUpper(QStringLiteral("dąb"), QStringLiteral("DąB")), 0);
    // National letters are not upper-cased: "ą" (0xB9) and "Ą" (0xA5) differ.
    EXPECT_NE(Codepage::compareUpper(QStringLiteral("ą"), QStringLiteral("Ą")), 0);
    EXPECT_EQ(Codepage::upperAscii(QByteArray("az\xb9")), QByteArray("AZ\xb9"));
}

TEST(Codepage, FieldTakesAtMostSizeMinusOneBytesCutAfterEncoding) {
    // "ż" is one byte here but two in UTF-8, so 300 letters make 300 bytes, of which a field of
    // 256 keeps 255.
    const QString name = QString(300, QChar(u'ż'));
    const QByteArray field = Codepage::encodeForField(name, 256);
    EXPECT_EQ(field.size(), 255);
    EXPECT_EQ(Codepage::decode(field), QString(255, QChar(u'ż')));
    EXPECT_EQ(Codepage::encodeForField(QStringLiteral("abc"), 256), QByteArray("abc"));
}

TEST(Codepage, UserTextIsUtf8WhenItSaysSoOrIsValidUtf8WithNationalLetters) {
    const QString polish = QStringLiteral("Półka;Wzdłuż;Dąb");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    // In code page 1250 "Półka" holds F3 B3 6B, which is no UTF-8, since F3 needs three
    // continuation bytes. D3 9C is valid: 0x13 * 64 + 0x1C = 0x4DC.
    const Case cases[] = {
        {"UTF-8 without a mark", polish.toUtf8(), polish},
        {"UTF-8 after the mark", "\xEF\xBB\xBF" + polish.toUtf8(), polish},
        {"code page 1250", Codepage::encode(polish), polish},
        {"plain ASCII", "Bok;720;560;2", QStringLiteral("Bok;720;560;2")},
        {"the mark alone", "\xEF\xBB\xBF", QString()},
        // One broken sequence makes the whole file code page 1250.
        {"UTF-8 with a stray byte",
         "\xC3\xB3"
         "a\xB9",
         Codepage::decode(QByteArray("\xC3\xB3"
                                     "a\xB9"))},
        {"UTF-8 cut inside a letter", "\xC5", Codepage::decode(QByteArray("\xC5"))},
        // Code page 1250 letter pairs that happen to form UTF-8 are rare
        // (an upper-case letter of C2-DF followed by a byte of 80-BF).
        {"code page 1250 \"Óś\" reads as UTF-8", "\xD3\x9C", QString(QChar(0x4DC))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codepage::decodeUserText(c.bytes), c.text) << c.what;
}
