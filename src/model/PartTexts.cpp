/*
 * Finds short texts by number. An installed lookup is asked first, and the built-in table answers
 * when there is none or its answer is empty.
 */
#include "PartTexts.h"

#include "Utilfunctions.h"

#include <atomic>

namespace PartTexts {

namespace {
std::atomic<Lookup> installed{nullptr};
} // namespace

void setLookup(Lookup lookup) {
    installed.store(lookup);
}

QString builtIn(int number) {
    switch (number) {
    case 10:
        return QStringLiteral("Nieokreślona");
    case 26:
        return UnspecifiedMaterial;
    case 61:
        return QStringLiteral("Brak");
    case 88:
        return QStringLiteral("Wzdłuż");
    case 89:
        return QStringLiteral("Wszerz");
    case 175:
        return QStringLiteral("L");
    case 176:
        return QStringLiteral("P");
    case 177:
        return QStringLiteral("G");
    case 178:
        return QStringLiteral("D");
    default:
        return QString();
    }
}

QString text(int number) {
    // The pointer is loaded once, so the one tested is the one called even if setLookup runs
    // meanwhile on another thread.
    if (const Lookup lookup = installed.load()) {
        QString found = lookup(number);
        if (!found.isEmpty()) return found;
    }
    return builtIn(number);
}

} // namespace PartTexts
