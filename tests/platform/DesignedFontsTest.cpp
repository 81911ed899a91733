#include "DesignedFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

// The designed fonts that are missing are served by the faces of the same
// widths (the test main installs the substitutes as the program does), never
// by the wider default face.
TEST(DesignedFonts, MissingDesignedFontsAreServedByTheirSubstitutes) {
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "Tahoma", "MS Sans Serif"}) {
        const QString family = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        if (QFontDatabase::hasFamily(family)) continue; // the real face serves
        const QStringList substitutes = DesignedFonts::SubstitutesFor(family);
        ASSERT_FALSE(substitutes.isEmpty());
        const auto installed =
            std::find_if(substitutes.cbegin(), substitutes.cend(),
                         [](const QString& face) { return QFontDatabase::hasFamily(face); });
        if (installed == substitutes.cend()) {
            ADD_FAILURE() << "none of " << substitutes.join(u", ").toStdString()
                          << " is installed (scripts/install-deps installs them)";
            continue;
        }
        EXPECT_EQ(QFontInfo(QFont(family, 10)).family(), *installed);
    }
    EXPECT_TRUE(DesignedFonts::SubstitutesFor(QStringLiteral("tahoma")).contains(u"Liberation Sans"));
    EXPECT_TRUE(DesignedFonts::SubstitutesFor(QStringLiteral("DejaVu Sans")).isEmpty());
}
