// Sorts a list of 10 000 parts by every key in both directions and prints the
// time of each sort. Run: build/bin/sort_bench [parts] [repeats]
#include "Class_formatki.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Draws from a fixed seed, so that every key and direction sorts the same data and repeated runs
// of one build can be compared.
ListaFormatek makeList(int count) {
    std::mt19937 random(2026);
    const QStringList names = {QStringLiteral("Bok"),     QStringLiteral("Półka"),
                               QStringLiteral("Wieniec"), QStringLiteral("Front"),
                               QStringLiteral("Drzwi"),   QStringLiteral("Plecy HDF"),
                               QStringLiteral("Cokół"),   QStringLiteral("Blat"),
                               QStringLiteral("Listwa"),  QStringLiteral("Szuflada")};
    const QStringList materials = {QStringLiteral("Biały 18"), QStringLiteral("Dąb Sonoma"),
                                   QStringLiteral("MDF"),      QStringLiteral("HDF 3"),
                                   QStringLiteral("Orzech"),   QStringLiteral("Żółty")};
    const QStringList edges = {QStringLiteral("ABS 2|ABS 2|PCV|PCV"), QStringLiteral("PCV"),
                               QStringLiteral("ABS|ABS"), QStringLiteral("Nieokreślona")};
    ListaFormatek list;
    for (int i = 0; i < count; ++i) {
        // Ten names with 300 suffixes give at most 3000 different texts, so 10 000 parts must
        // contain equal names and the sort has to deal with ties.
        const QString name = names[random() % names.size()] + QStringLiteral(" (S%1)").arg(random() % 300);
        list.AddPart(name, 100 + int(random() % 2000), 100 + int(random() % 2700), 1 + int(random() % 6),
                     int(random() % 3), random() % 2, random() % 2, random() % 2, random() % 2,
                     materials[random() % materials.size()], edges[random() % edges.size()], 0, 0);
        // Placed as on a large layout: rows of parts with ragged edges, so that
        // the placement order meets both its tolerances and its cycles.
        list.Parts.back().LayAt(int(random() % 20000), int(random() % 20000));
    }
    return list;
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    const ListaFormatek original = makeList(count);
    // Indexed by the sort key itself. Keys start at 1, so the empty first entry only keeps the
    // positions aligned; a new key needs both an entry here and a higher loop bound.
    const char* keys[] = {"",         "name",  "width",     "length",   "quantity",
                          "material", "grain", "edge text", "placement"};
    std::printf("sorting %d parts, best of %d runs\n", count, repeats);
    std::printf("%-3s %-10s %14s %14s\n", "key", "", "flag set (ms)", "flag clear (ms)");
    double worst = 0;
    for (int key = 1; key <= 8; ++key) {
        // Slot 0 holds the best time with the flag set and slot 1 with it clear, in the order of
        // the printed columns.
        double best[2] = {1e30, 1e30};
        for (int flag = 1; flag >= 0; --flag) {
            for (int r = 0; r < repeats; ++r) {
                // Sorting changes the list in place, so each run takes a new copy of the unsorted
                // original; otherwise later runs would time input already in order. The copy is
                // made before the clock starts and is not counted.
                ListaFormatek list = original;
                const auto start = std::chrono::steady_clock::now();
                list.Sort(key, static_cast<uint8_t>(flag));
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                // The index turns the flag into its column: flag 1 goes to slot 0, flag 0 to slot
                // 1.
                best[1 - flag] = std::min(best[1 - flag], took.count());
            }
        }
        // Takes the slowest of the best times, not the slowest single run: bests of 3 ms and 5 ms
        // raise it to 5 even if one run took 9.
        worst = std::max({worst, best[0], best[1]});
        std::printf("%-3d %-10s %14.2f %14.2f\n", key, keys[key], best[0], best[1]);
    }
    std::printf("slowest: %.2f ms\n", worst);
    // The times set no limit here, so a slow sort shows only in the printed table.
    return 0;
}
