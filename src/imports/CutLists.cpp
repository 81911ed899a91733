/*
 * Turns the XML of a cut list into plain board records and hands these on as parts. ReadCutList
 * finds the file beside a path and passes its bytes to ParseCutList, which walks cabinets and
 * boards and calls readBoard for the boards that may be cut. ReadCutListFile and ImportCutList put
 * the result into a part list through addBoard; CutListHasElement and FindCutListOf just look for
 * a cabinet by name. No list is kept between calls, so each look-up reads the file again.
 * SaveCabinetParts goes the other way, from parts to text entries.
 */
#include "CutLists.h"

#include "Class_tlumaczenie.h"
#include "Class_xmldoc.h"
#include "Folders.h"
#include "Logging.h"
#include "Modul_bazvn.h"
#include "Utilfunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

constexpr int UnspecifiedMaterialText = 26;

// The first direct child of that name; later ones of the same name do not
// count.
const TXMLElement* child(const TXMLElement& parent, const QString& name) {
    // FindFirst would go on into deeper levels and could take a nested element's value for the
    // board's own.
    for (const TXMLElement& each : parent.Children)
        if (each.Name.compare(name, Qt::CaseInsensitive) == 0) return &each;
    return nullptr;
}

// Millimetres from a decimal text written with "." or ",", halves away from
// zero; 0 for no number or no sensible size.
int millimetres(const QString& text) {
    const double value = StrToDoubleAnyLocale(text, QStringLiteral(","));
    // The bound is checked before the rounding, since a value outside the range of int could not
    // be converted. NaN fails the comparison and gives 0 as well. "600,5" gives 601.
    return std::fabs(value) < 1e9 ? static_cast<int>(std::lround(value)) : 0;
}

// true/false in any case, or a number (non-zero is true); nullopt otherwise.
std::optional<bool> truthValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
    QString number = t;
    number.replace(u',', u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value != 0.0;
}

TCutListBoard readBoard(const TXMLElement& board) {
    auto text = [&](const char* name) {
        const TXMLElement* e = child(board, QString::fromLatin1(name));
        return e ? e->Text : QString();
    };
    TCutListBoard b;
    // The document's HEIGHT becomes the board's length. A missing element and an empty one look
    // the same here: both give 0.
    b.width = millimetres(text("WIDTH"));
    b.length = millimetres(text("HEIGHT"));
    b.name = text("NAME");
    b.material = text("MATERIAL");
    if (b.material.isEmpty()) b.material = UserText(UnspecifiedMaterialText);
    // Each banding element present sets its own sides, so a later one wins
    // over an earlier one for the same side.
    struct Border {
        const char* name;
        bool TCutListBoard::*first;
        bool TCutListBoard::*second;
    };
    // The pairs stand before the single sides so that a single side can correct its pair: BORDERH
    // "true" with BORDERL "false" leaves edgeL false and edgeP true.
    const Border borders[] = {
        {"BORDERW", &TCutListBoard::edgeG, &TCutListBoard::edgeD},
        {"BORDERH", &TCutListBoard::edgeL, &TCutListBoard::edgeP},
        {"BORDERL", &TCutListBoard::edgeL, nullptr},
        {"BORDERR", &TCutListBoard::edgeP, nullptr},
        {"BORDERT", &TCutListBoard::edgeG, nullptr},
        {"BORDERB", &TCutListBoard::edgeD, nullptr},
    };
    for (const Border& border : borders) {
        const QString value = text(border.name);
        // An absent or empty element leaves the sides as an earlier entry set them; any other text
        // without "true" in it clears them.
        if (value.isEmpty()) continue;
        const bool banded = value.contains(QStringLiteral("true"));
        b.*border.first = banded;
        if (border.second) b.*border.second = banded;
    }
    return b;
}

// Only the last extension is replaced: "a/K1.v2.xml" leads to "K1.v2.cxl" and "a/K1" to "K1.cxl",
// both looked up in folder "a". An empty result tells ReadCutList that there is no list.
QString cutListPath(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString wanted = name + QStringLiteral(".cxl");
    const QString found = Folders::entryPath(info.path(), wanted);
    return found.isEmpty() ? QString() : found;
}

} // namespace

std::optional<TCutList> ParseCutList(const QByteArray& bytes) {
    if (bytes.isEmpty()) return std::nullopt;
    TXMLDoc document;
    TCutList list;
    // A parse error does not end the reading: the elements met before the fault are still turned
    // into boards below, and the error text travels with them.
    try {
        document.Parse(bytes);
    } catch (const EXMLDocError& e) {
        list.error = QString::fromStdString(e.what());
    }
    // A fault before the root element ends here, so its error text is dropped with the list.
    if (!document.RootFound) return std::nullopt;
    for (const TXMLElement& cabinet : document.Children) {
        TCutListCabinet entry;
        entry.name = cabinet.Attribute(QStringLiteral("name")).toString();
        for (const TXMLElement& board : cabinet.Children) {
            const QVariant allowcut = board.Attribute(QStringLiteral("allowcut"));
            // A board without allowcut is passed over silently, whereas one with an unreadable
            // value stops the whole reading.
            if (allowcut.isNull()) continue;
            const std::optional<bool> take = truthValue(allowcut.toString());
            if (!take) {
                list.error = QStringLiteral("allowcut: \"") + allowcut.toString() + u'"';
                // The cabinet in progress is kept with the boards read so far; later cabinets are
                // not looked at.
                list.cabinets.push_back(std::move(entry));
                return list;
            }
            if (*take) entry.boards.push_back(readBoard(board));
        }
        // A cabinet without boards is kept too, so that CutListHasElement can find it by name.
        list.cabinets.push_back(std::move(entry));
    }
    return list;
}

std::optional<TCutList> ReadCutList(const QString& path) {
    const QString cxl = cutListPath(path);
    if (cxl.isEmpty() || !QFileInfo(cxl).isFile()) return std::nullopt;
    QFile file(cxl);
    if (!file.open(QIODevice::ReadOnly)) {
        OutputDebugString(cxl + QStringLiteral(": ") + file.errorString());
        return std::nullopt;
    }
    std::optional<TCutList> list = ParseCutList(file.readAll());
    // A partial list is logged and still returned; a caller that must tell it from a full one has
    // to look at error.
    if (list && !list->error.isEmpty()) OutputDebugString(cxl + QStringLiteral(": ") + list->error);
    return list;
}

bool CutListHasElement(const QString& path, const QString& name) {
    const std::optional<TCutList> list = ReadCutList(path);
    if (!list) return false;
    for (const TCutListCabinet& cabinet : list->cabinets)
        if (cabinet.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString FindCutListOf(const QString& baseFolder, const QString& name) {
    const QString folder = KitchenBase::Find(baseFolder, KitchenBase::CutListFolder);
    if (folder.isEmpty()) return QString();
    const QDir dir(folder);
    // Every file of the folder is tried, whatever its extension, because ReadCutList swaps the
    // extension itself. The path returned is the listed file, which need not be the ".cxl" that
    // was read.
    for (const QString& file : dir.entryList(QDir::Files, QDir::Unsorted))
        if (CutListHasElement(dir.filePath(file), name)) return dir.filePath(file);
    return QString();
}

namespace {

void addBoard(ListaFormatek& list, const TCutListBoard& b, const QString& name, const QString& cabinet) {
    const int index = list.AddPart(name, b.width, b.length, 1, 2, b.edgeL, b.edgeP, b.edgeG, b.edgeD,
                                   b.material, QString(), 0, 0);
    list.Parts[static_cast<size_t>(index)].CabinetName = cabinet;
}

// Each letter is followed by a space, the last one included: edges L and G give "L G ", and no
// edge gives "_".
QString bandedSides(const formatka& part) {
    QString sides;
    if (part.EdgeL == 1) sides += QStringLiteral("L ");
    if (part.EdgeP == 1) sides += QStringLiteral("P ");
    if (part.EdgeG == 1) sides += QStringLiteral("G ");
    if (part.EdgeD == 1) sides += QStringLiteral("D ");
    return sides.isEmpty() ? QStringLiteral("_") : sides;
}

} // namespace

bool TBazyVN::ReadCutListFile(const QString& path, const QString& filter) {
    const std::optional<TCutList> list = ReadCutList(path);
    if (!list) return false;
    bool found = false;
    for (const TCutListCabinet& cabinet : list->cabinets) {
        if (!filter.isEmpty() && filter.compare(cabinet.name, Qt::CaseInsensitive) != 0) continue;
        // A matching cabinet counts as found even when it has no boards; ImportCutList reports
        // true only when a board was added.
        found = true;
        for (const TCutListBoard& board : cabinet.boards)
            addBoard(CabinetParts, board, board.name, cabinet.name);
    }
    return found;
}

bool TBazyVN::ImportCutList(const QString& path, ListaFormatek& list, const QString& filter) {
    const std::optional<TCutList> cutList = ReadCutList(path);
    if (!cutList) return false;
    bool added = false;
    for (const TCutListCabinet& cabinet : cutList->cabinets) {
        if (!filter.isEmpty() && filter.compare(cabinet.name, Qt::CaseInsensitive) != 0) continue;
        for (const TCutListBoard& board : cabinet.boards) {
            // The cabinet is written into the part name as well, so board "Side" of cabinet "K1"
            // becomes "Side (K1)".
            addBoard(list, board, board.name + QStringLiteral(" (") + cabinet.name + u')', cabinet.name);
            added = true;
        }
    }
    return added;
}

void TBazyVN::SaveCabinetParts() {
    BoardEntries.clear();
    QString cabinet;
    for (const formatka& part : CabinetParts.Parts) {
        BoardEntries.push_back(
            {part.Name, QString::number(part.Width), QString::number(part.Length),
             QString::number(part.Quantity), QString::number(part.Grain), bandedSides(part), part.Material,
             QString::number(part.WidthScaleRule), QString::number(part.LengthScaleRule), part.EdgeText,
             QString::number(part.WidthScaleOffset), QString::number(part.LengthScaleOffset)});
        // The last part decides the name, even when its own is empty; then CabinetName steps in.
        // With both empty, BoardEntries is renewed but no description is saved.
        cabinet = part.CabinetName;
    }
    if (cabinet.isEmpty()) cabinet = CabinetName;
    if (cabinet.isEmpty()) return;
    SaveCabinetDescription(cabinet);
}
