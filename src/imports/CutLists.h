#pragma once

// The kitchen product's cut lists (".cxl"): XML documents that list the
// boards of one or more cabinets. Below the root one element a cabinet
// (attribute name), below it one element a board (attribute allowcut), below
// that the board's values as element texts.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct TCutListBoard {
    QString name;
    int width = 0;
    int length = 0;
    bool edgeL = false;
    bool edgeP = false;
    bool edgeG = false;
    bool edgeD = false;
    QString material;
};

struct TCutListCabinet {
    QString name;
    // The boards that may be cut, in document order.
    std::vector<TCutListBoard> boards;
};

struct TCutList {
    std::vector<TCutListCabinet> cabinets;
    // Set when the reading stopped at a fault (a document the XML reader
    // refuses, an allowcut that is no truth value); what came before stays.
    QString error;
};

// The cut list of a document; nullopt when it is empty or has no root.
std::optional<TCutList> ParseCutList(const QByteArray& bytes);
// The cut list beside path, whose extension is replaced by ".cxl" first;
// nullopt when there is none, it holds no bytes, cannot be read or has no
// root.
std::optional<TCutList> ReadCutList(const QString& path);
// Whether the cut list beside path has a cabinet of that name (letter case
// aside).
bool CutListHasElement(const QString& path, const QString& name);
// The first file of the cut-list folder of the cabinet base at baseFolder, in
// the order the folder lists them, whose cut list has a cabinet of that name;
// empty when there is none.
QString FindCutListOf(const QString& baseFolder, const QString& name);
