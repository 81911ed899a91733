#pragma once

#include "Class_dodatki.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "RecordStream.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The project file (".tnp"): one binary file with a project's parts, sheets
// and extra items, its order and customer texts and its list settings.
//
// Layout, little-endian: the magic "TarnikSaveFile"; int32 file version
// (102); int32 counts of parts, sheets and extra items; int32 cutting mode;
// a 1564-byte block of the seven order and customer texts; the part-list
// header and the 2100-byte part records; the 800-byte sheet records; the
// 788-byte extra-item records; float32 kerf; int32 sheet margins l, p, g, d;
// int32 part over-sizes l, p, g, d; int32 edge-band thickness and initial
// milling. Older files end earlier or lack the magic (read as version 100).
namespace ProjectFile {

constexpr qint32 CurrentVersion = 102;
constexpr int TextBlockSize = 1564;

// The order description and the customer texts, in the order of the file.
struct Texts {
    QString OrderDescription;
    QString CustomerName;
    QString Street;
    QString PostalCode;
    QString Town;
    QString Phone;
    QString TaxId;

    bool operator==(const Texts&) const = default;
};

// Side values in the order l, p, g, d.
using Sides = std::array<qint32, 4>;

// What a project file is written from. The cutting mode, kerf and edge-band
// values come from the sheet list, the over-sizes from the first part; the
// margins are chosen by the caller.
struct Source {
    const Texts& texts;
    const ListaFormatek& parts;
    const ListaArkuszy& sheets;
    const ListaDodatkow& extras;
    Sides margins;
};

// The whole file's bytes.
QByteArray Write(const Source& source);

// What a complete read of a project file gives. The values of the file's
// tail are present only when the file holds them.
struct Content {
    qint32 FileVersion = 100;
    Texts texts;
    ListaFormatek Parts;
    // Cleared before its records are read, so its kerf and edge-band values
    // are the defaults until the tail sets them; its cutting mode is the
    // lowest byte of the stored one.
    ListaArkuszy Sheets;
    ListaDodatkow Extras;
    std::optional<float> Kerf;
    std::optional<Sides> Margins;
    std::optional<Sides> Oversizes;
    // Edge-band thickness and initial milling (version 102 and later).
    std::optional<std::pair<qint32, qint32>> EdgeBand;
};

// Reads every section of a project file into content. A file cut short
// inside any section, a text length beyond its field or a count the file
// cannot hold fails with the reason; content is then not to be used. A file
// that ends between the tail's values (an older writer's file) is complete.
ReadStatus Read(const QByteArray& bytes, Content& content);

// Appends the parts of a project file to parts, for a merge; the file is
// checked as Read checks it. On failure nothing is appended.
ReadStatus ReadParts(const QByteArray& bytes, ListaFormatek& parts);

} // namespace ProjectFile
