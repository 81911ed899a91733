/*
 * Checks the reader of INI files made by other programs, from raw bytes to values looked up by
 * section and key. The bytes are code page 1250 unless a byte order mark says UTF-8. Lookups
 * ignore case and give the caller's default for what is not there.
 */
#include "ForeignIni.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ForeignIni, ReadsCodePage1250WithCaseBlindSectionsAndKeys) {
    // The value bytes spell "Kuchnie Łódź". The "d" is written \x64 because a plain d would be
    // read as a further digit of \xf3. The first of two equal keys wins, a value starts after the
    // first "=", and both [BAZA] sections count as one.
    const TForeignIni ini = TForeignIni::fromBytes("; baza szafek\r\n"
                                                   "[BAZA]\r\n"
                                                   "info = Kuchnie \xa3\xf3\x64\x9f  \r\n"
                                                   "info=druga\r\n"
                                                   "bez rownosci\r\n"
                                                   "[inna]\n"
                                                   "x=1=2\n"
                                                   "[baza]\n"
                                                   "wersja=3\n");
    const struct {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } cases[] = {
        {u"BAZA", u"info", u"Kuchnie \u0141\u00f3d\u017a"},
        {u"baza", u"INFO", u"Kuchnie \u0141\u00f3d\u017a"},
        {u"Baza", u"wersja", u"3"},
        {u"INNA", u"X", u"1=2"},
        {u"baza", u"bez rownosci", u"?"},
        {u"brak", u"info", u"?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(QString::fromUtf16(c.section), QString::fromUtf16(c.key), u"?"_s),
                  QString::fromUtf16(c.value))
            << QString::fromUtf16(c.key).toStdString();
    EXPECT_TRUE(ini.SectionExists(u"Inna"_s));
    EXPECT_FALSE(ini.SectionExists(u"brak"_s));
}

TEST(ForeignIni, ReadsUtf8AfterAByteOrderMark) {
    const TForeignIni ini = TForeignIni::fromBytes(u"\ufeff[BAZA]\ninfo=\u017b\u00f3\u0142ta\n"_s.toUtf8());
    EXPECT_EQ(ini.ReadString(u"baza"_s, u"info"_s), u"\u017b\u00f3\u0142ta"_s);
}
