// Saves and loads a project of 10 000 parts through the project file and
// prints the time of each. Run: build/bin/project_bench [parts] [repeats]
#include "ProjectFile.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Builds the same list on each run of one build, because the engine starts from a fixed seed. The
// draws for a part share one argument list, whose evaluation order C++ leaves open, so another
// compiler may deal the same numbers to different fields. Changing the seed or the draws makes
// timings incomparable with earlier ones.
ListaFormatek makeParts(int count) {
    std::mt19937 random(2026);
    const QStringList names = {QStringLiteral("Bok"),       QStringLiteral("Półka"),
                               QStringLiteral("Wieniec"),   QStringLiteral("Front"),
                               QStringLiteral("Plecy HDF"), QStringLiteral("Cokół")};
    const QStringList materials = {QStringLiteral("Biały 18"), QStringLiteral("Dąb Sonoma"),
                                   QStringLiteral("Żółty")};
    ListaFormatek parts;
    for (int i = 0; i < count; ++i) {
        // The index makes each name distinct. The remainders bound the sizes: 100 to 2099 and 100
        // to 2799, with a quantity of 1 to 6.
        parts.AddPart(names[random() % names.size()] + QStringLiteral(" %1").arg(i),
                      100 + int(random() % 2000), 100 + int(random() % 2700), 1 + int(random() % 6),
                      int(random() % 3), random() % 2, random() % 2, random() % 2, random() % 2,
                      materials[random() % materials.size()], QStringLiteral("ABS 2|ABS 2|PCV|PCV"), 0, 0);
        // Forty order numbers go round in turn, so parts 0, 40 and 80 all get ZL/0.
        parts.Parts.back().OrderNumber = QStringLiteral("ZL/%1").arg(i % 40);
    }
    return parts;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Each failure has its own exit code: 1 for the folder, 2 for writing, 3 for opening, 4 for
// reading back, 5 for a time over the limit.
int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    const QString path = folder.filePath(QStringLiteral("duzy.tnp"));
    ProjectFile::Texts texts;
    texts.OrderDescription = QStringLiteral("Zlecenie 1");
    texts.CustomerName = QStringLiteral("Stolarnia");
    const ListaFormatek parts = makeParts(count);
    ListaArkuszy sheets;
    for (int i = 0; i < 50; ++i)
        sheets.Add(QStringLiteral("Płyta %1").arg(i), 2070, 2800, 10, 1, QStringLiteral("Biały 18"), true,
                   false);
    const ListaDodatkow extras;

    // Starts above any real time so that the first run replaces it; with zero repeats it stays and
    // the exit code is 5.
    double bestSave = 1e30;
    double bestLoad = 1e30;
    qint64 size = 0;
    for (int r = 0; r < repeats; ++r) {
        // The save time covers both building the bytes and writing them to disk.
        auto start = std::chrono::steady_clock::now();
        const QByteArray bytes = ProjectFile::Write({texts, parts, sheets, extras, {10, 10, 10, 10}});
        if (!AtomicFile::write(path, bytes)) return 2;
        bestSave = std::min(bestSave, millisecondsSince(start));
        size = bytes.size();

        start = std::chrono::steady_clock::now();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return 3;
        // A fresh object for each run, so no load starts from the contents of the one before.
        ProjectFile::Content content;
        // The part count is compared as well, so a load that drops parts cannot pass as a fast
        // one.
        if (!ProjectFile::Read(file.readAll(), content) || content.Parts.Count() != count) return 4;
        bestLoad = std::min(bestLoad, millisecondsSince(start));
    }
    std::printf("project of %d parts, %lld bytes, best of %d runs\n", count, static_cast<long long>(size),
                repeats);
    std::printf("save: %.1f ms\nload: %.1f ms\n", bestSave, bestLoad);
    // Both best times must be under one second; exactly 1000 ms already gives 5.
    return bestSave < 1000 && bestLoad < 1000 ? 0 : 5;
}
