/*
 * Checks how a version text is packed into one 32-bit number and shortened, and what the program's
 * own version strings give.
 */
#include "Getversions.h"

#include <gtest/gtest.h>

namespace {

TEST(Versions, PackAndShortVersionOfEachText) {
    struct Row {
        const char* version;
        uint32_t packed;
        const char* shortVersion;
    };
    // Each number takes one byte, the first the highest, with 0x and leading 0 read as hexadecimal
    // and octal: 010 gives 8. Reading stops at x and after four numbers. The short version is the
    // text before the last dot, empty without one.
    const Row rows[] = {
        {"4.1.0.7", 0x04010007u, "4.1.0"},
        {"4,1,0,7", 0x04010007u, ""},
        {"4.1", 0x04010000u, "4"},
        {"4", 0x04000000u, ""},
        {"4.x.2", 0x04000000u, "4.x"},
        {"0x10.010.9.1", 0x10080901u, "0x10.010.9"},
        // A number above 255 spills into the byte above.
        {"2.256.0.0", 0x03000000u, "2.256.0"},
        {"4. 1.2.3.9", 0x04010203u, "4. 1.2.3"},
        {"", 0u, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        EXPECT_EQ(PackVersion(QString::fromLatin1(row.version)), row.packed);
        EXPECT_EQ(ShortVersionOf(QString::fromLatin1(row.version)), QString::fromLatin1(row.shortVersion));
    }
}

TEST(Versions, ReadVersionStringGivesLengthTextAndPackedVersion) {
    QString text;
    uint32_t packed = 1;
    EXPECT_EQ(ReadVersionString(QStringLiteral("FileVersion"), &text, 260, &packed), 7);
    EXPECT_EQ(text, QStringLiteral("4.0.0.0"));
    EXPECT_EQ(packed, 0x04000000u);
    EXPECT_EQ(GetProgramVersionShort(), QStringLiteral("4.0.0"));
    // A buffer of five characters takes four and its end.
    EXPECT_EQ(ReadVersionString(QStringLiteral("FileVersion"), &text, 5, nullptr), 7);
    EXPECT_EQ(text, QStringLiteral("4.0."));
    // A name without a value gives length 0 and sets the packed version, still 0x04000000 from
    // above, to 0.
    EXPECT_EQ(ReadVersionString(QStringLiteral("ProductName"), &text, 260, &packed), 0);
    EXPECT_EQ(packed, 0u);
    EXPECT_EQ(GetProgramInternalName(), QStringLiteral("Tarnik4"));
}

} // namespace
