/*
 * Builds cut layouts and result sheets for tests in a line or two. A list of Placed records goes
 * through layout, which turns it into a shared parts list, and addResult then hangs such lists on
 * a new sheet row. The sheet holds the lists by shared pointer, so a copied sheet can point at the
 * same layout.
 */
#pragma once

#include "Class_lista_arkuszy.h"

#include <initializer_list>
#include <memory>

namespace sheetfixtures {

// A record laid on a sheet: name, gross width and length, top-left corner.
struct Placed {
    QString name;
    int32_t width;
    int32_t length;
    int32_t x = 0;
    int32_t y = 0;
    bool edgeL = false;
    bool edgeG = false;
};

inline std::shared_ptr<ListaFormatek> layout(std::initializer_list<Placed> records) {
    auto list = std::make_shared<ListaFormatek>();
    for (const Placed& r : records) {
        // Each record becomes one piece; only the l and g sides can be banded.
        const int i = list->AddPart(r.name, r.width, r.length, 1, 0, r.edgeL, false, r.edgeG, false,
                                    QStringLiteral("MDF"), QStringLiteral("PCV"), 0, 0);
        list->Parts[i].LayAt(r.x, r.y);
    }
    return list;
}

// A used result sheet with its layout.
inline int32_t addResult(ListaArkuszy& list, int32_t width, int32_t length, int32_t quantity,
                         std::shared_ptr<ListaFormatek> parts, std::shared_ptr<ListaFormatek> offcuts,
                         bool used = true) {
    const int32_t i =
        list.Add(QStringLiteral("Płyta"), width, length, quantity, 0, QStringLiteral("MDF"), true, false);
    // A null list is allowed and leaves the sheet without that layout.
    list.Sheets[i].PlacedParts = std::move(parts);
    list.Sheets[i].Offcuts = std::move(offcuts);
    list.Sheets[i].Used = used ? 1 : 0;
    return i;
}

inline QStringList names(const ListaArkuszy& list) {
    QStringList out;
    for (const arkusz& sheet : list.Sheets)
        out << sheet.Name;
    return out;
}

} // namespace sheetfixtures
