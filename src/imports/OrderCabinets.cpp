// The cabinets of an order: from the pricing of an order file (standard and
// non-standard cabinets) or from the rows of a price database, with their
// dimensions, and the dimensions and pictures that cabinet bases keep.

#include "AccessDatabase.h"
#include "Class_formatki.h"
#include "Class_tlumaczenie.h"
#include "Class_xmldoc.h"
#include "CutLists.h"
#include "Folders.h"
#include "Logging.h"
#include "Modul_bazvn.h"
#include "Utilfunctions.h"
#include "dat_files_reading/Class_storagefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <cmath>

namespace {

// The number of the text that marks a cabinet without a definition. OrderImport.cpp has the same
// number and cuts the same suffix off again in CabinetNameOfLine, so the two must change together.
constexpr int UndefinedText = 235;
// More pieces of one cabinet than any order holds: a damaged quantity.
constexpr int MaxCabinetsPerRow = 1000;
// A base with this table keeps its pictures as BMP data in the rows. A base without it is read
// through OldCabinetTable, where the picture is a file name.
const QString BinaryCabinetTable = QStringLiteral("szafki_binary");

QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

// The suffix must stay the last thing on the line, because CabinetNameOfLine removes it by its
// length, counted from the end.
QString undefinedLine(const QString& name) {
    return name + QStringLiteral(" (") + UserText(UndefinedText) + u')';
}

// Whole millimetres from centimetres written with "." or ",", halves away
// from zero.
int millimetresOfCm(const QString& text) {
    // 60,5 gives 605 here. 60,25 gives 602.5, which lround turns into 603.
    const double value = StrToDoubleAnyLocale(text, QStringLiteral(",")) * 10.0;
    // The bound keeps the value within the range of int. NaN fails the comparison as well and
    // gives 0.
    return std::fabs(value) < 1e9 ? static_cast<int>(std::lround(value)) : 0;
}

int attributeMm(const TXMLElement& element, const char* name) {
    return millimetresOfCm(element.Attribute(QString::fromLatin1(name)).toString());
}

// The ordered dimensions that a processing description ends with:
// "...=>60x56x72)".
std::optional<std::array<int, 3>> orderedOverride(TXMLElement& element) {
    // The description is the Nazwa attribute of Obrobka inside ObrobkaManager. When either element
    // is absent there is no override, and definedCabinet falls back on the size attributes.
    TXMLElement* manager = element.FindFirst(QStringLiteral("ObrobkaManager"));
    TXMLElement* processing = manager ? manager->FindFirst(QStringLiteral("Obrobka")) : nullptr;
    if (!processing) return std::nullopt;
    const QString description = processing->Attribute(QStringLiteral("Nazwa")).toString();
    const qsizetype at = description.indexOf(QStringLiteral("=>"));
    if (at < 0) return std::nullopt;
    // "=>60x56x72)" leaves 60x56x72, which becomes 600, 560 and 720. A count of pieces other than
    // three means no override at all, not a partial one.
    QString rest = description.mid(at + 2);
    rest.remove(u')');
    const QStringList pieces = rest.trimmed().split(u'x');
    if (pieces.size() != 3) return std::nullopt;
    return std::array<int, 3>{millimetresOfCm(pieces[0]), millimetresOfCm(pieces[1]),
                              millimetresOfCm(pieces[2])};
}

// Gives the cabinet two sets of sizes in millimetres: X, Y, H of the base and SX, SY, SH as
// ordered. DimensionTexts in OrderImport.cpp reads them by these names to find out how far the
// parts must be scaled. loadCabinet reads BAZA there: any value but 0 means the user base.
TBazyVN::TOrderCabinet definedCabinet(TXMLElement& element, const QString& name, std::array<int, 3> base,
                                      int baza) {
    const std::array<int, 3> ordered{attributeMm(element, "SZX"), attributeMm(element, "SZY"),
                                     attributeMm(element, "SZH")};
    const std::array<int, 3> asked = orderedOverride(element).value_or(ordered);
    return {name,
            {{QStringLiteral("X"), base[0]},
             {QStringLiteral("Y"), base[1]},
             {QStringLiteral("H"), base[2]},
             {QStringLiteral("SX"), asked[0]},
             {QStringLiteral("SY"), asked[1]},
             {QStringLiteral("SH"), asked[2]},
             {QStringLiteral("BAZA"), baza}},
            std::nullopt};
}

// Reads the kind of text that CabinetBaseDimensions builds. An empty text splits into one piece,
// so a cabinet that was not found gives nullopt and the caller can put the ordered size in its
// place. A piece that is not a whole number becomes 0.
std::optional<std::array<int, 3>> dimensionsOfText(const QString& text) {
    const QStringList pieces = text.split(u'x');
    if (pieces.size() != 3) return std::nullopt;
    std::array<int, 3> out{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int value = pieces[i].toInt(&ok);
        out[static_cast<size_t>(i)] = ok ? value : 0;
    }
    return out;
}

// The base's cabinet table and the name column to look a cabinet up in, and
// the factor to millimetres of its sizes.
struct CabinetTable {
    QString table;
    QString nameColumn;
    int factor;
};

bool lessAnsi(const QString& a, const QString& b) {
    return AnsiLess()(a, b);
}

} // namespace

// The first pair with the name wins. nullopt tells a missing property from one whose value is 0.
std::optional<int> TBazyVN::TOrderCabinet::property(const QString& name) const {
    for (const auto& [key, value] : properties)
        if (key == name) return value;
    return std::nullopt;
}

// --- File orders -----------------------------------------------------------------

bool TBazyVN::ListFileOrderCabinets(std::vector<TOrderCabinet>& list, const QString& path) {
    TStorageFile file(path);
    file.Load();
    QBuffer* pricing = file.GetChunk(QStringLiteral("WYCENA"));
    // The exits with false all come before list.clear(), so a file without a readable pricing
    // leaves the caller's list as it was.
    if (!pricing || pricing->data().isEmpty()) return false;
    TXMLDoc document;
    try {
        document.Parse(pricing->data());
    } catch (const EXMLDocError& e) {
        OutputDebugString(path + QStringLiteral(": ") + QString::fromStdString(e.what()));
        return false;
    }
    if (!document.RootFound) return false;

    TXMLElement* chosen = nullptr;
    QString chosenDate;
    // Picks a single pricing. Among those with standard cabinets the greatest DATA wins, compared
    // as text; on equal dates the later element replaces the earlier one, since only a smaller
    // date is skipped. While chosenDate is empty, no date is skipped.
    for (TXMLElement& element : document.Children) {
        if (element.Name.compare(QStringLiteral("WYCENA"), Qt::CaseInsensitive) != 0) continue;
        const QString date = element.Attribute(QStringLiteral("DATA")).toString();
        if (!chosenDate.isEmpty() && lessAnsi(date, chosenDate)) continue;
        for (const QString& kind : {QStringLiteral("SZ"), QStringLiteral("NSZ")}) {
            // Non-standard cabinets alone decide only while nothing is chosen.
            if (kind == QStringLiteral("NSZ") && chosen) break;
            for (TXMLElement* c = element.FindFirst(kind); c; c = element.FindNext()) {
                // A cabinet that lacks the attribute altogether does not make its pricing a
                // candidate.
                if (c->Attribute(QStringLiteral("NAZWASZAFKI")).isNull()) continue;
                chosen = &element;
                chosenDate = date;
            }
        }
    }
    // A pricing without a named cabinet still counts as read: the result is true and list keeps
    // its old content.
    if (!chosen) return true;
    list.clear();
    // The position of the search is kept in the element, not in c, so one kind must be finished
    // before the next FindFirst. Standard cabinets therefore come first in list.
    for (TXMLElement* c = chosen->FindFirst(QStringLiteral("SZ")); c; c = chosen->FindNext())
        ListStandardCabinet(*c, list);
    for (TXMLElement* c = chosen->FindFirst(QStringLiteral("NSZ")); c; c = chosen->FindNext())
        ListNonStandardCabinet(*c, list, UdbDir);
    return true;
}

void TBazyVN::ListStandardCabinet(TXMLElement& element, std::vector<TOrderCabinet>& list) {
    const QString name = element.Attribute(QStringLiteral("NAZWASZAFKI")).toString();
    if (name.isEmpty()) return;
    // A cabinet without a description still gets its line, so the order stays complete. BAZA is
    // then its only property, and DimensionTexts, which asks for at least three, returns empty
    // texts, so nothing is scaled.
    if (!HasCabinetDescription(name)) {
        list.push_back({undefinedLine(name), {{QStringLiteral("BAZA"), 0}}, std::nullopt});
        return;
    }
    // The order's own attributes serve as the base size, so the two sets differ only through an
    // override: SZX of 60 with "=>80x56x72)" gives X 600 and SX 800.
    const std::array<int, 3> base{attributeMm(element, "SZX"), attributeMm(element, "SZY"),
                                  attributeMm(element, "SZH")};
    list.push_back(definedCabinet(element, name, base, 0));
}

void TBazyVN::ListNonStandardCabinet(TXMLElement& element, std::vector<TOrderCabinet>& list,
                                     const QString& baseFolder) {
    const QString name = element.Attribute(QStringLiteral("NAZWASZAFKI")).toString();
    if (name.isEmpty()) return;
    // Without a user base there is no folder of cut lists to look in.
    const QString cutListFolder =
        baseFolder.isEmpty() ? QString()
                             : withSeparator(KitchenBase::Path(baseFolder, KitchenBase::CutListFolder));
    QStringList entries;
    if (!cutListFolder.isEmpty()) ListFolderFiles(cutListFolder + QStringLiteral("*.*"), entries);
    // The first entry whose cut list has the name defines the cabinet. For a name with a
    // description the first entry is enough, whatever it holds. With no entries the loop does not
    // run and the cabinet is listed as undefined.
    for (const QString& entry : entries) {
        if (!CutListHasElement(cutListFolder + entry, name) && !HasCabinetDescription(name)) continue;
        const std::array<int, 3> ordered{attributeMm(element, "SZX"), attributeMm(element, "SZY"),
                                         attributeMm(element, "SZH")};
        // A stored size of 600x560x720 against an SZX of 80 gives X 600 and SX 800. Without a
        // stored size the ordered one stands in, and only an override can then make the two sets
        // differ.
        const std::array<int, 3> base =
            dimensionsOfText(CabinetBaseDimensions(name, baseFolder, false)).value_or(ordered);
        list.push_back(definedCabinet(element, name, base, 1));
        return;
    }
    list.push_back({undefinedLine(name), {{QStringLiteral("BAZA"), 1}}, std::nullopt});
}

// --- Database orders --------------------------------------------------------------

bool TBazyVN::ListDatabaseOrderCabinets(std::vector<TOrderCabinet>& list, const QString& orderNumber,
                                        const QString& path) {
    const QString folder = withSeparator(QFileInfo(path).path());
    // The database is sought in the folder of path, under a fixed name. The member VNConnect2
    // keeps that path after the call.
    VNConnect2 = KitchenBase::Path(folder, KitchenBase::OrderFile);
    QSqlDatabase db = OpenCabinetBase(VNConnect2);
    // A database that does not open gives true with list unchanged, while a failed query, a
    // missing column or an order without rows gives false.
    if (!db.isOpen()) return true;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT * FROM szafka WHERE nr_zlecenia = ? ORDER BY nazwa"));
    query.addBindValue(orderNumber);
    if (!query.exec()) {
        OutputDebugString(VNConnect2 + QStringLiteral(": ") + query.lastError().text());
        return false;
    }
    // SELECT * leaves the order of columns to the table, so their positions are found by name,
    // once for all rows. indexOf gives -1 for an absent column.
    const QSqlRecord columns = query.record();
    const int nameAt = columns.indexOf(QStringLiteral("nazwa"));
    const int countAt = columns.indexOf(QStringLiteral("ilosc"));
    const int handleAt = columns.indexOf(QStringLiteral("handle"));
    if (nameAt < 0 || countAt < 0 || handleAt < 0) {
        OutputDebugString(VNConnect2 + QStringLiteral(": szafka lacks nazwa, ilosc or handle"));
        return false;
    }
    // The first row is fetched before list is cleared, so an order without rows does not empty it.
    // The loop tests at its end for the same reason: a next() at its start would skip this row.
    if (!query.next()) return false;
    list.clear();
    do {
        QString quantity = query.value(countAt).toString();
        // Drops a fraction: "2.000" and "2,5" both become "2". Without a separator indexOf gives
        // -1, and left() with a negative length returns the whole text.
        quantity = quantity.left(quantity.indexOf(u'.'));
        quantity = quantity.left(quantity.indexOf(u','));
        bool ok = false;
        int n = quantity.toInt(&ok);
        // A quantity that cannot be read, an empty one included, counts as one piece. Zero and
        // negative numbers stay as they are and add no line.
        if (!ok) n = 1;
        if (n > MaxCabinetsPerRow) {
            OutputDebugString(VNConnect2 + QStringLiteral(": ilosc ") + quantity);
            n = MaxCabinetsPerRow;
        }
        const QString name = query.value(nameAt).toString();
        // The description is looked up once for the row, not for each piece, and not at all when
        // no piece follows.
        const bool described = n > 0 && HasCabinetDescription(name);
        for (int k = 0; k < n; ++k) {
            // Each piece gets its own line. Only a described cabinet takes its handle along, by
            // which OrderCabinetDimensions narrows its search. Neither kind has properties, so
            // loadCabinet reads BAZA as 0.
            if (described)
                list.push_back({name, {}, query.value(handleAt).toString()});
            else
                list.push_back({undefinedLine(name), {}, std::nullopt});
        }
    } while (query.next());
    return true;
}

// --- Dimensions and pictures of cabinet bases ------------------------------------------

QString TBazyVN::CabinetBaseDimensions(const QString& name, const QString& baseFolder, bool retry) {
    // The result is a text such as 600x560x720 in whole millimetres, or an empty one. Without a
    // folder or a cabinet file the search ends here, before the user base is tried.
    if (baseFolder.isEmpty()) return QString();
    const QString path = KitchenBase::Find(baseFolder, KitchenBase::CabinetFile);
    if (path.isEmpty()) return QString();
    QSqlDatabase db = OpenCabinetBase(path);
    QString result;
    if (db.isOpen()) {
        const bool binary = db.tables().contains(BinaryCabinetTable, Qt::CaseInsensitive);
        // The two layouts differ in unit as well as in names: factor 10 turns the centimetres of
        // the old table into millimetres, while the sizes in szafki_binary are taken as they are.
        const CabinetTable t = binary ? CabinetTable{BinaryCabinetTable, QStringLiteral("nazwa"), 1}
                                      : CabinetTable{OldCabinetTable, OldCabinetNameColumn, 10};
        QSqlQuery query(db);
        // A placeholder can stand for a value but not for a table or column, so those names are
        // quoted into the text and only the cabinet's name is bound.
        query.prepare(QStringLiteral("SELECT X, Y, H FROM ") + Access::quoteIdentifier(t.table) +
                      QStringLiteral(" WHERE ") + Access::quoteIdentifier(t.nameColumn) +
                      QStringLiteral(" = ? COLLATE JETNOCASE"));
        query.addBindValue(name);
        if (query.exec() && query.next()) {
            QStringList sizes;
            for (int i = 0; i < 3; ++i) {
                // Fractions are cut off here, where millimetresOfCm rounds: 60.25 in the old table
                // gives 602.5 and then 602, not 603.
                const double value =
                    StrToDoubleAnyLocale(query.value(i).toString(), QStringLiteral(",")) * t.factor;
                sizes.append(
                    QString::number(std::fabs(value) < 1e9 ? static_cast<int>(std::trunc(value)) : 0));
            }
            return sizes.join(u'x');
        }
        // A missing row is no error, just the usual way to the user base, so only a failed query
        // is logged.
        if (query.lastError().isValid())
            OutputDebugString(path + QStringLiteral(": ") + query.lastError().text());
    }
    // Tries the user base once. Passing true for retry ends the recursion there; otherwise a name
    // found in neither base would call this again without end.
    if (!retry) result = CabinetBaseDimensions(name, UdbDir, true);
    return result;
}

// Reads the ordered dimensions as text from the database in the folder of orderSource. A database
// that does not open, a failed query and a missing row all give an empty text, which
// ScaleCabinetParts takes as nothing to scale.
QString TBazyVN::OrderCabinetDimensions(const QString& name, const QString& orderNumber,
                                        const QString& handle, const QString& orderSource) {
    const QString folder = withSeparator(QFileInfo(orderSource).path());
    QSqlDatabase db = OpenCabinetBase(KitchenBase::Path(folder, KitchenBase::OrderFile));
    if (!db.isOpen()) return QString();
    QSqlQuery query(db);
    QString sql =
        QStringLiteral("SELECT wymiary FROM szafka WHERE nazwa = ? COLLATE JETNOCASE AND nr_zlecenia = ?");
    // The placeholders are positional, so this condition and the third addBindValue must depend on
    // the same test, and the values must be bound in the order of the text. Without a handle the
    // first row with the name and order number counts.
    if (!handle.isEmpty()) sql += QStringLiteral(" AND handle = ? COLLATE JETNOCASE");
    query.prepare(sql);
    query.addBindValue(name);
    query.addBindValue(orderNumber);
    if (!handle.isEmpty()) query.addBindValue(handle);
    if (!query.exec() || !query.next()) return QString();
    return query.value(0).toString();
}

void TBazyVN::LoadCabinetPicture(const QString& name, const QString& baseFolder, QImage* target) {
    const QString path = KitchenBase::Find(baseFolder, KitchenBase::CabinetFile);
    if (path.isEmpty() || !target) return;
    QSqlDatabase db = OpenCabinetBase(path);
    if (!db.isOpen()) return;
    QImage picture;
    // The result says whether a row was found, not whether its picture could be decoded. A row
    // with unreadable data thus ends the search and leaves picture null.
    auto pictureOf = [&](QSqlDatabase& base) {
        QSqlQuery query(base);
        query.prepare(QStringLiteral("SELECT BMP FROM szafki_binary WHERE nazwa = ? COLLATE JETNOCASE"));
        query.addBindValue(name);
        if (!query.exec() || !query.next()) return false;
        picture.loadFromData(query.value(0).toByteArray(), "BMP");
        return true;
    };
    if (db.tables().contains(BinaryCabinetTable, Qt::CaseInsensitive)) {
        if (!pictureOf(db)) {
            // The user base is asked only when the first base has no row for the name.
            QSqlDatabase user = OpenCabinetBase(UserCabinetBasePath());
            if (user.isOpen()) pictureOf(user);
        }
    } else {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT RYSUNEK FROM ") + Access::quoteIdentifier(OldCabinetTable) +
                      QStringLiteral(" WHERE ") + Access::quoteIdentifier(OldCabinetNameColumn) +
                      QStringLiteral(" = ? COLLATE JETNOCASE"));
        query.addBindValue(name);
        if (query.exec() && query.next()) {
            // The file name comes from the database: it must name a file
            // inside the pictures folder, nothing outside it.
            const QString file = query.value(0).toString();
            const QString pictures = KitchenBase::Find(baseFolder, KitchenBase::PictureFolder);
            const QString picturePath = Folders::isSafeFileName(file) && !pictures.isEmpty()
                                            ? Folders::entryPath(pictures, file)
                                            : QString();
            if (picturePath.isEmpty() || !picture.load(picturePath, "JPG"))
                OutputDebugString(path + QStringLiteral(": no picture \"") + file + u'"');
        }
    }
    // Without a picture the target keeps what it showed before.
    if (picture.isNull()) return;
    QPainter painter(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the whole rectangle of target, so it takes on the target's
    // proportions.
    painter.drawImage(target->rect(), picture);
}
