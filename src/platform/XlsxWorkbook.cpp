/*
 * Walks an Office Open XML package from its relationships to the text of its cells. The package's
 * own relationships name the workbook part, and that part's relationships name the shared strings,
 * the styles and the sheets. Strings and styles are loaded first, because cells refer to them by
 * position, and the workbook part settles the date epoch before a sheet is read. Cell texts go to
 * a WorkbookBuilder, which also says when to stop. A failed step leaves its reason in the caller's
 * error text and ends the read without a result.
 */
#include "XlsxWorkbook.h"

#include "WorkbookCells.h"
#include "ZipPackage.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <vector>

namespace Spreadsheet {

namespace {

// The elements are told by their local names alone: transitional and strict
// files differ only in the namespaces.
bool is(const QXmlStreamReader& xml, QStringView name) {
    return xml.name() == name;
}

// A relationship of a part; its target resolved to a part name of the
// package ("xl/worksheets/sheet1.xml").
struct Relationship {
    QString id;
    QString type;
    QString target;
};

// Keeps the trailing slash, so "xl/workbook.xml" gives "xl/" and a name can be appended directly.
// A part at the root gives an empty string.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// Works on path segments: folder "xl/worksheets/" with target "../sharedStrings.xml" drops
// "worksheets" and gives "xl/sharedStrings.xml". A target with a leading slash starts at the
// package root instead, and a ".." above the root is ignored.
QString resolve(const QString& folder, const QString& target) {
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    QStringList parts = decoded.startsWith(u'/') ? QStringList() : folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& step : decoded.split(u'/', Qt::SkipEmptyParts)) {
        if (step == u"..") {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (step != u".") {
            parts.append(step);
        }
    }
    return parts.join(u'/');
}

// The relationships of part ("" for the package's own); none when the part
// has no relationships.
bool readRelationships(ZipPackage& package, const QString& part, std::vector<Relationship>& found,
                       QString* errorText) {
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString folder = folderOf(part);
    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels". For the empty part slash is -1,
    // so mid(0) is empty too and the name becomes "_rels/.rels".
    const QString name = folder + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    if (!package.contains(name)) return true;
    ZipXml rels(package, name);
    // The same loop serves each part here: an entry that could not be opened skips it, a parse
    // error ends it through atEnd(), and finish() then tells either from a complete read.
    while (rels.opened() && !rels.xml().atEnd()) {
        QXmlStreamReader& xml = rels.xml();
        if (xml.readNext() != QXmlStreamReader::StartElement || !is(xml, u"Relationship")) continue;
        const auto attributes = xml.attributes();
        // An external target lies outside the package, so resolving it to a part name would mean
        // nothing.
        if (attributes.value(QLatin1String("TargetMode")) == u"External") continue;
        found.push_back({attributes.value(QLatin1String("Id")).toString(),
                         attributes.value(QLatin1String("Type")).toString(),
                         resolve(folder, attributes.value(QLatin1String("Target")).toString())});
    }
    return rels.finish(errorText);
}

// The first relationship of the type ("…/worksheet" and the like; the same
// last word in transitional and strict files).
bool hasType(const Relationship& relationship, QStringView type) {
    // The slash makes the whole last segment count: "styles" does not match a type ending in
    // "/otherstyles".
    return relationship.type.endsWith(u'/' + type.toString());
}

// Null when there is none. The pointer leads into the vector, so it holds only while the vector
// lives and is not changed.
const Relationship* ofType(const std::vector<Relationship>& relationships, QStringView type) {
    for (const Relationship& r : relationships)
        if (hasType(r, type)) return &r;
    return nullptr;
}

// Texts in OOXML escape characters that XML cannot hold as "_xHHHH_".
QString unescaped(const QString& text) {
    if (!text.contains(u"_x")) return text;
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        // An escape is seven characters long, so its closing underscore sits at i + 6, which must
        // still be inside the text.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                result += QChar(static_cast<char16_t>(code));
                // With the loop's own step this passes the whole escape, and the decoded character
                // is not scanned again: "_x005F_x000D_" becomes the literal text "_x000D_", not a
                // carriage return.
                i += 6;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

// The text of a shared or inline string (the reader at its start element):
// its runs, without phonetic readings. Elements nested in a text add their
// own texts; they are read in one loop, however deep they go.
QString richText(QXmlStreamReader& xml) {
    QString text;
    const auto appendText = [&](QStringView characters) { text += characters; };
    // Returning false for other elements, such as a run, makes readChildren hand on their
    // children, so the texts inside runs are found without recursion. Unescaping waits until the
    // runs are joined.
    readChildren(xml, [&] {
        if (is(xml, u"t"))
            readChildren(
                xml, [] { return false; }, appendText);
        else if (is(xml, u"rPh") || is(xml, u"phoneticPr"))
            xml.skipCurrentElement();
        else
            return false;
        return true;
    });
    return unescaped(text);
}

// Holds the state of one read. The string and style tables only grow and the builder's result is
// taken at the end, so each workbook needs a fresh reader.
class XlsxReader {
public:
    XlsxReader(ZipPackage& package, QChar separator, QString* errorText)
        : package_(package), separator_(separator), errorText_(errorText) {}

    std::optional<Workbook> read();

private:
    bool readSharedStrings(const QString& part);
    bool readStyles(const QString& part);
    bool readSheet(const QString& part);
    bool readCell(QXmlStreamReader& xml, int64_t& row, int64_t& column);
    QString cellText(const QString& type, int style, const QString& value) const;
    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const QString& reason) {
        if (errorText_) *errorText_ = reason;
        return false;
    }

    ZipPackage& package_;
    QChar separator_;
    QString* errorText_;
    WorkbookBuilder builder_;
    // In file order; a cell of type "s" holds an index into this.
    std::vector<QString> strings_;
    // One entry for each cell format in file order; a cell's "s" attribute is an index into this.
    std::vector<NumberKind> styles_;
    bool epoch1904_ = false;
};

std::optional<Workbook> XlsxReader::read() {
    std::vector<Relationship> package;
    if (!readRelationships(package_, QString(), package, errorText_)) return std::nullopt;
    const Relationship* document = ofType(package, u"officeDocument");
    // Without a relationship to follow, the usual place of the workbook part is tried.
    const QString workbookPart = document ? document->target : QStringLiteral("xl/workbook.xml");
    if (!package_.contains(workbookPart)) {
        fail(QStringLiteral("not a workbook"));
        return std::nullopt;
    }
    std::vector<Relationship> parts;
    if (!readRelationships(package_, workbookPart, parts, errorText_)) return std::nullopt;
    // Both tables are optional. Without them cellText() gives empty text for shared strings and
    // treats numbers as plain numbers.
    if (const Relationship* strings = ofType(parts, u"sharedStrings"))
        if (!readSharedStrings(strings->target)) return std::nullopt;
    if (const Relationship* styles = ofType(parts, u"styles"))
        if (!readStyles(styles->target)) return std::nullopt;

    // The sheets in the workbook's order; chart and dialog sheets hold no
    // cells. The worksheets' parts by relationship, looked up once a sheet.
    std::map<QString, std::vector<QString>> worksheets;
    // Targets are kept in a list, so relationships that share an id all stay, and a sheet naming
    // that id is added once for each.
    for (const Relationship& r : parts)
        if (hasType(r, u"worksheet")) worksheets[r.id].push_back(r.target);
    std::vector<std::pair<QString, QString>> sheets;
    ZipXml workbook(package_, workbookPart);
    while (workbook.opened() && !workbook.xml().atEnd()) {
        QXmlStreamReader& xml = workbook.xml();
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        if (is(xml, u"workbookPr")) {
            const auto date1904 = attributes.value(QLatin1String("date1904"));
            epoch1904_ = date1904 == u"1" || date1904 == u"true";
        } else if (is(xml, u"sheet")) {
            QString id;
            // The sheet's relationship id is told from a plain "id" attribute by having a
            // namespace. Which namespace is not checked, as strict and transitional files use
            // different ones.
            for (const QXmlStreamAttribute& a : attributes)
                if (a.name() == u"id" && !a.namespaceUri().isEmpty()) id = a.value().toString();
            if (const auto found = worksheets.find(id); found != worksheets.end())
                for (const QString& target : found->second)
                    sheets.emplace_back(attributes.value(QLatin1String("name")).toString(), target);
        }
    }
    // Sheets are read only after the workbook part is complete, so epoch1904_ has its final value
    // before a date is turned into text.
    if (!workbook.finish(errorText_)) return std::nullopt;
    // A sheet after those the workbook keeps is left out unread.
    for (const auto& [name, part] : sheets)
        if (builder_.addSheet(name) && !readSheet(part)) return std::nullopt;
    return builder_.take();
}

// Adds an entry for each string item, even an empty one; skipping one would shift the indexes that
// cells use.
bool XlsxReader::readSharedStrings(const QString& part) {
    ZipXml sst(package_, part);
    while (sst.opened() && !sst.xml().atEnd()) {
        QXmlStreamReader& xml = sst.xml();
        if (xml.readNext() == QXmlStreamReader::StartElement && is(xml, u"si"))
            strings_.push_back(richText(xml));
    }
    return sst.finish(errorText_);
}

// Custom formats must come before the cell formats in the part, as each cell format is resolved
// when it is met.
bool XlsxReader::readStyles(const QString& part) {
    std::map<int, NumberKind> formats;
    ZipXml styles(package_, part);
    bool cellFormats = false;
    while (styles.opened() && !styles.xml().atEnd()) {
        QXmlStreamReader& xml = styles.xml();
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && is(xml, u"cellXfs")) cellFormats = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        // A missing or unreadable id reads as 0.
        const int id = attributes.value(QLatin1String("numFmtId")).toInt();
        if (is(xml, u"numFmt")) {
            formats[id] = numberFormatKind(attributes.value(QLatin1String("formatCode")).toString());
        } else if (is(xml, u"cellXfs")) {
            cellFormats = true;
        } else if (is(xml, u"xf") && cellFormats) {
            // Only the xf elements inside cellXfs count. Those in other lists would shift the
            // positions that cells refer to. A format the file defines itself wins over a built-in
            // one with the same id.
            const auto custom = formats.find(id);
            styles_.push_back(custom != formats.end() ? custom->second : builtinNumberFormatKind(id));
        }
    }
    return styles.finish(errorText_);
}

// "B7" as 0-based row and column; false for another shape. A row or
// column past the sheet's extent stays past it, however long the number.
bool cellAddress(QStringView address, int64_t& row, int64_t& column) {
    // Letters are digits in base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28, so column 27 counted
    // from 0. Capping at each step keeps a long address from overflowing.
    int64_t c = 0, r = 0;
    qsizetype i = 0;
    for (; i < address.size() && address[i].isLetter(); ++i)
        c = std::min<int64_t>(c * 26 + (address[i].toUpper().unicode() - u'A' + 1), kMaxColumns + 1);
    const qsizetype letters = i;
    for (; i < address.size() && address[i].isDigit(); ++i)
        r = std::min<int64_t>(r * 10 + (address[i].unicode() - u'0'), kMaxRows + 1);
    // Refuses an empty address, "B", "7", "B7x" and "B0".
    if (letters == 0 || i == letters || i != address.size() || r < 1 || c < 1) return false;
    // The outputs are written only on success, so a caller's fallback values survive a refused
    // address.
    row = r - 1;
    column = c - 1;
    return true;
}

bool XlsxReader::readSheet(const QString& part) {
    ZipXml sheet(package_, part);
    bool inData = false;
    // Starting at -1 lets a first row without a number become row 0.
    int64_t row = -1, column = 0;
    while (sheet.opened() && !sheet.xml().atEnd()) {
        QXmlStreamReader& xml = sheet.xml();
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && is(xml, u"sheetData")) inData = false;
        if (token != QXmlStreamReader::StartElement) continue;
        if (is(xml, u"sheetData")) {
            inData = true;
        } else if (inData && is(xml, u"row")) {
            const int64_t number = xml.attributes().value(QLatin1String("r")).toLongLong();
            // A row without a number follows the one before: after r="5" (row 4) it is row 5. The
            // cap matches the largest row cellAddress() can give.
            row = std::min<int64_t>(number >= 1 ? number - 1 : row + 1, kMaxRows);
            column = 0;
        } else if (inData && is(xml, u"c")) {
            // False here means only that there are too many cells. Broken XML inside a cell ends
            // the loop instead and is reported by finish().
            if (!readCell(xml, row, column)) return fail(WorkbookBuilder::tooManyCells());
        }
    }
    return sheet.finish(errorText_);
}

// Reads the cell at the reader's start element; false once the workbook has
// too many cells.
bool XlsxReader::readCell(QXmlStreamReader& xml, int64_t& row, int64_t& column) {
    // Copied before readChildren() moves the reader on, after which the cell's attributes are
    // gone.
    const auto attributes = xml.attributes();
    int64_t cellRow = row, cellColumn = column;
    // A cell without a usable address takes the next column of the current row: after "B7" comes
    // column 2, which is C. The lower bound covers a cell met before a row, while row is still -1.
    if (!cellAddress(attributes.value(QLatin1String("r")), cellRow, cellColumn))
        cellRow = std::max<int64_t>(row, 0);
    const QString type = attributes.value(QLatin1String("t")).toString();
    const int style = attributes.value(QLatin1String("s")).toInt();
    QString value;
    bool inlineText = false;
    readChildren(xml, [&] {
        if (is(xml, u"v")) {
            value = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (is(xml, u"is")) {
            value = richText(xml);
            inlineText = true;
        } else {
            xml.skipCurrentElement();
        }
        return true;
    });
    // The next cell without an address continues from here, even when this one was placed by its
    // address.
    column = std::min<int64_t>(cellColumn + 1, kMaxColumns);
    // Inline text was already unescaped by richText(); a second pass could decode characters meant
    // literally.
    return builder_.put(cellRow, cellColumn, inlineText ? value : cellText(type, style, value));
}

QString XlsxReader::cellText(const QString& type, int style, const QString& value) const {
    // A cell that carries only a style has no value and gives no text.
    if (value.isEmpty()) return QString();
    if (type == u"s") {
        bool ok = false;
        // An index that is unreadable or past the table gives empty text rather than failing the
        // read.
        const qulonglong index = value.trimmed().toULongLong(&ok);
        return ok && index < strings_.size() ? strings_[index] : QString();
    }
    if (type == u"b") return value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == u"str" || type == u"e" || type == u"inlineStr") return unescaped(value);
    if (type == u"d") {
        const QString date = isoDateText(value);
        return date.isEmpty() ? value : date;
    }
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    // A value that does not parse as a number is kept as the file has it.
    if (!ok) return value;
    // The sign is checked before the cast, since a negative style would turn into a huge index. A
    // style outside the table falls back to a plain number.
    const NumberKind kind =
        style >= 0 && static_cast<size_t>(style) < styles_.size() ? styles_[style] : NumberKind::Number;
    return serialText(number, kind, epoch1904_, separator_);
}

} // namespace

std::optional<Workbook> readXlsx(ZipPackage& package, QChar decimalSeparator, QString* errorText) {
    return XlsxReader(package, decimalSeparator, errorText).read();
}

} // namespace Spreadsheet
