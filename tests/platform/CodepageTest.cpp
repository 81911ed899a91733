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
    EXPECT_LT(Codepage::compareUpper(QStringLiteral("Zielony"), QStringLiteral("Żółty")), 0);
    EXPECT_LT(Codepage::compareUpper(QStringLiteral("abc"), QStringLiteral("abcd")), 0);
    EXPECT_EQ(Codepage::compareUpper(QStringLiteral("dąb"), QStringLiteral("DąB")), 0);
    // National letters are not upper-cased: "ą" (0xB9) and "Ą" (0xA5) differ.
    EXPECT_NE(Codepage::compareUpper(QStringLiteral("ą"), QStringLiteral("Ą")), 0);
    EXPECT_EQ(Codepage::upperAscii(QByteArray("az\xb9")), QByteArray("AZ\xb9"));
}

TEST(Codepage, FieldTakesAtMostSizeMinusOneBytesCutAfterEncoding) {
    const QString name = QString(300, QChar(u'ż'));
    const QByteArray field = Codepage::encodeForField(name, 256);
    EXPECT_EQ(field.size(), 255);
    EXPECT_EQ(Codepage::decode(field), QString(255, QChar(u'ż')));
    EXPECT_EQ(Codepage::encodeForField(QStringLiteral("abc"), 256), QByteArray("abc"));
}
