/*
 * Holds one table that gives each designed family two replacement faces; both the lookup and the
 * registration with Qt go through it, so a row added there serves both.
 */
#include "DesignedFonts.h"

#include <QFont>

namespace DesignedFonts {

namespace {

struct Designed {
    const char* family;
    const char* substitutes[2];
};

const Designed Families[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},         {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}}, {"Tahoma", {"Liberation Sans", "Arimo"}},
    {"MS Sans Serif", {"Liberation Sans", "Arimo"}},
};

} // namespace

QStringList SubstitutesFor(const QString& family) {
    // Letter case does not matter: "tahoma" finds the Tahoma row and gives Liberation Sans, then
    // Arimo.
    for (const Designed& designed : Families)
        if (family.compare(QLatin1String(designed.family), Qt::CaseInsensitive) == 0)
            return {QString::fromLatin1(designed.substitutes[0]),
                    QString::fromLatin1(designed.substitutes[1])};
    return {};
}

void InstallSubstitutes() {
    for (const Designed& designed : Families) {
        const QString family = QString::fromLatin1(designed.family);
        QFont::insertSubstitutions(family, SubstitutesFor(family));
    }
}

} // namespace DesignedFonts
