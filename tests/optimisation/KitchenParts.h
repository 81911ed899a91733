#pragma once

#include "Class_formatki.h"

#include <cstdint>

// 300 pieces of kitchen sizes (100..900 x 100..700 mm) in three materials,
// "Biały", "Dąb" and "Grafit" in turn, from a fixed seed. Shared by the
// responsiveness test and the cutting-run benchmark.
inline ListaFormatek ThreeHundredParts(uint32_t seed = 20261217u) {
    ListaFormatek parts;
    const QString materials[] = {QStringLiteral("Biały"), QStringLiteral("Dąb"), QStringLiteral("Grafit")};
    const auto next = [&seed](int low, int high) {
        seed = seed * 1664525u + 1013904223u;
        return low + int((seed >> 8) % uint32_t(high - low + 1));
    };
    for (int i = 0; i < 300; ++i) {
        formatka& part = parts.Parts[size_t(
            parts.AddPartSimple(QStringLiteral("Część %1").arg(i), next(100, 900), next(100, 700), 1))];
        part.Material = materials[i % 3];
    }
    return parts;
}
