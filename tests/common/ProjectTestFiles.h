/*
 * Reads and writes raw file bytes and builds one small project in memory, so tests can set its
 * serialised form beside a fixture. SmallProject fills its lists in the constructor and leaves
 * them public, so a test may change them before write() passes the current state to
 * ProjectFile::Write.
 */
#pragma once

#include "ProjectFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Project files for tests: the fixtures under tests/data/projects, whose
// bytes were worked out from the record layouts (make_fixtures.py there),
// and the small project that small_v102.tnp holds.
namespace ProjectTestFiles {

// A file that cannot be opened gives the same empty array as an empty file, so a wrong path shows
// up only as missing bytes.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so old content is replaced; a short write counts as failure.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray fixture(const char* name) {
    return readFile(QStringLiteral(TARNIK_TEST_DATA "/projects/") + QString::fromLatin1(name));
}

// Two parts (one with Polish letters and edge banding), one sheet, one
// extra item, kerf 4.5, margins 10, 10, 12, 12 and over-sizes 2, 2, 1, 1.
struct SmallProject {
    ProjectFile::Texts texts{QStringLiteral("Zlecenie 7"),   QStringLiteral("Stolarnia Żuraw"),
                             QStringLiteral("ul. Leśna 3"),  QStringLiteral("00-950"),
                             QStringLiteral("Łódź"),         QStringLiteral("42 600 11 22"),
                             QStringLiteral("725-000-11-22")};
    ListaFormatek parts;
    ListaArkuszy sheets;
    ListaDodatkow extras;

    SmallProject() {
        const int side =
            parts.AddPart(QStringLiteral("Bok szafki"), 412, 597, 2, 1, true, false, true, false,
                          QStringLiteral("Dąb sonoma"), QStringLiteral("PCV 2|ABS|PCV 1|ABS"), 0, 0);
        // The reference is last used before the next AddPart, so it need not survive the list
        // growing.
        formatka& part = parts.Parts[size_t(side)];
        part.Customer2 = QStringLiteral("Nowak");
        part.Customer1 = QStringLiteral("Jan");
        part.Designer = QStringLiteral("Żaneta");
        part.DesignerNote = QStringLiteral("front");
        part.OrderNumber = QStringLiteral("ZL/7");
        parts.AddPart(QStringLiteral("Półka"), 300, 560, 4, 0, false, false, false, false,
                      QStringLiteral("Biały"), QStringLiteral("brak"), 0, 0);
        parts.SetOversizeAll(2, 2, 1, 1);
        sheets.Add(QStringLiteral("Płyta 2800x2070"), 2070, 2800, 5, 1, QStringLiteral("Dąb sonoma"), true,
                   false);
        sheets.SetMarginsAll(10, 10, 12, 12);
        sheets.CuttingMode = 2;
        // 4.5, like 3.25 and 8 below, is exact in binary, so holding it as a float rounds nothing.
        sheets.Kerf = 4.5f;
        sheets.EdgeBandThickness = 2;
        sheets.InitialMilling = 1;
        extras.Add(QStringLiteral("Zawias puszkowy"), QStringLiteral("szt."), 3.25f,
                   QStringLiteral("z prowadnikiem"), 8.0f);
    }

    // The last group repeats the margins given to SetMarginsAll; change both together.
    QByteArray write() const { return ProjectFile::Write({texts, parts, sheets, extras, {10, 10, 12, 12}}); }
};

} // namespace ProjectTestFiles
