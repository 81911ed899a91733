#include "OdsWorkbook.h"

#include "WorkbookCells.h"
#include "ZipPackage.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace Spreadsheet {

namespace {

const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

// Spaces that one <text:s/> may stand for; more is no text of a cell.
constexpr int64_t kMaxSpaces = 1024;

bool is(const QXmlStreamReader& xml, const QString& space, QStringView name) {
    return xml.name() == name && xml.namespaceUri() == space;
}

// A repeat count: 1 unless the attribute gives a positive number, at most
// limit (more than a sheet's extent repeats nothing more).
int64_t repeats(const QXmlStreamAttributes& attributes, const QString& space, const char* name,
                int64_t limit) {
    const int64_t n = attributes.value(space, QLatin1String(name)).toLongLong();
    return std::clamp<int64_t>(n, 1, limit);
}

// An ISO 8601 duration ("PT295H12M00S", "-P1DT2H") as durationText writes
// it; empty for a text of another shape or a duration longer than any
// workbook shows.
QString isoDurationText(QStringView duration) {
    static const QRegularExpression shape(
        QStringLiteral("^(-?)P(?:(\\d+)D)?T?(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:[.,]\\d+)?)S)?$"));
    const auto match = shape.match(duration.trimmed().toString());
    if (!match.hasMatch()) return QString();
    const auto number = [&](int group) { return match.captured(group).replace(u',', u'.').toDouble(); };
    const double seconds = number(2) * 86400 + number(3) * 3600 + number(4) * 60 + number(5);
    if (!(seconds < kLastSerial * 86400)) return QString();
    const int64_t whole = std::llround(seconds);
    return durationText(match.captured(1).isEmpty() ? whole : -whole);
}

// The text of a paragraph (the reader at its start element): its spans,
// links and fields, without notes and comments.
QString paragraphText(QXmlStreamReader& xml) {
    QString text;
    const auto element = [&] {
        if (is(xml, kText, u"s"))
            text += QString(static_cast<qsizetype>(repeats(xml.attributes(), kText, "c", kMaxSpaces)), u' ');
        else if (is(xml, kText, u"tab"))
            text += u'\t';
        else if (is(xml, kText, u"line-break"))
            text += u'\n';
        else if (!is(xml, kText, u"note") && !is(xml, kOffice, u"annotation"))
            return false;
        xml.skipCurrentElement();
        return true;
    };
    readChildren(xml, element, [&](QStringView characters) { text += characters; });
    return text;
}

class OdsReader {
public:
    OdsReader(QChar separator, QString* errorText) : separator_(separator), errorText_(errorText) {}

    std::optional<Workbook> read(ZipPackage& package);

private:
    struct Cell {
        int64_t column;
        int64_t count;
        QString text;
    };

    void readCell(QXmlStreamReader& xml);
    QString cellText(const QXmlStreamAttributes& attributes, const QString& paragraphs) const;
    QString dateCellText(const QString& iso) const;
    bool endRow();

    QChar separator_;
    QString* errorText_;
    // The day the workbook counts its serial numbers from.
    QDateTime nullDate_{QDate(1899, 12, 30), QTime(0, 0), Qt::UTC};
    WorkbookBuilder builder_;
    int64_t row_ = 0;
    int64_t rowCount_ = 1;
    int64_t column_ = 0;
    std::vector<Cell> cells_;
};

std::optional<Workbook> OdsReader::read(ZipPackage& package) {
    ZipXml content(package, QStringLiteral("content.xml"));
    // Sheets nested in a cell or a drawing are no sheets of the workbook.
    int tableDepth = 0;
    while (content.opened() && !content.xml().atEnd()) {
        QXmlStreamReader& xml = content.xml();
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.namespaceUri() == kTable) {
            if (xml.name() == u"table") --tableDepth;
            if (xml.name() == u"table-row" && tableDepth == 1 && !endRow()) {
                if (errorText_) *errorText_ = WorkbookBuilder::tooManyCells();
                return std::nullopt;
            }
        }
        if (token != QXmlStreamReader::StartElement || xml.namespaceUri() != kTable) continue;
        if (tableDepth == 0 && xml.name() == u"null-date") {
            const QDateTime day =
                isoDateTime(xml.attributes().value(kTable, QLatin1String("date-value")).toString());
            if (day.isValid()) nullDate_ = day;
        } else if (xml.name() == u"table") {
            if (++tableDepth == 1) {
                builder_.addSheet(xml.attributes().value(kTable, QLatin1String("name")).toString());
                row_ = 0;
            }
        } else if (tableDepth == 1 && xml.name() == u"table-row") {
            rowCount_ = repeats(xml.attributes(), kTable, "number-rows-repeated", kMaxRows);
            column_ = 0;
            cells_.clear();
        } else if (tableDepth == 1 && (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell")) {
            readCell(xml);
        }
    }
    if (!content.finish(errorText_)) return std::nullopt;
    return builder_.take();
}

// Reads the cell at the reader's start element into the row.
void OdsReader::readCell(QXmlStreamReader& xml) {
    const QXmlStreamAttributes attributes = xml.attributes();
    QString paragraphs;
    int paragraphCount = 0;
    readChildren(xml, [&] {
        if (is(xml, kText, u"p") || is(xml, kText, u"h")) {
            if (paragraphCount++ > 0) paragraphs += u'\n';
            paragraphs += paragraphText(xml);
        } else {
            xml.skipCurrentElement();
        }
        return true;
    });
    const int64_t count = repeats(attributes, kTable, "number-columns-repeated", kMaxColumns);
    const QString text = cellText(attributes, paragraphs);
    if (!text.isEmpty() && column_ < kMaxColumns) cells_.push_back({column_, count, text});
    column_ = std::min<int64_t>(column_ + count, kMaxColumns);
}

QString OdsReader::cellText(const QXmlStreamAttributes& attributes, const QString& paragraphs) const {
    const auto value = [&](const char* name) { return attributes.value(kOffice, QLatin1String(name)); };
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == u"value-type" && a.value() == u"error") return paragraphs;
    const auto type = value("value-type");
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        bool ok = false;
        const double number = value("value").toDouble(&ok);
        return ok ? numberText(number, separator_) : paragraphs;
    }
    if (type == u"date") {
        const QString date = dateCellText(value("date-value").toString());
        return date.isEmpty() ? paragraphs : date;
    }
    if (type == u"time") {
        const QString time = isoDurationText(value("time-value"));
        return time.isEmpty() ? paragraphs : time;
    }
    if (type == u"boolean")
        return value("boolean-value") == u"true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == u"string" && attributes.hasAttribute(kOffice, QLatin1String("string-value")))
        return value("string-value").toString();
    return paragraphs;
}

// A date cell's value as a number in a date format reads from the other
// formats: the date, or, for a day before 1900, which they show as no date,
// the number of days since the null date. A number such as 0.5 in a date
// format is kept as a time on the null date, 1899-12-30 12:00, and reads
// as 0.5.
QString OdsReader::dateCellText(const QString& iso) const {
    const QDateTime when = isoDateTime(iso);
    if (!when.isValid()) return QString();
    if (when.date().year() >= 1900) return isoDateText(iso);
    return numberText(static_cast<double>(nullDate_.secsTo(when)) / 86400, separator_);
}

// Puts the row's cells into the sheet as often as the row repeats; false
// once the workbook has too many cells.
bool OdsReader::endRow() {
    const int64_t last = std::min<int64_t>(row_ + rowCount_, kMaxRows);
    // A row repeated past what the workbook may hold is refused before
    // any of it is put down.
    int64_t perRow = 0;
    for (const Cell& cell : cells_)
        perRow += std::min<int64_t>(cell.count, kMaxColumns - cell.column);
    if (perRow > 0 && last - row_ > builder_.room() / perRow) return false;
    for (int64_t r = row_; r < last && !cells_.empty(); ++r)
        for (const Cell& cell : cells_)
            for (int64_t c = cell.column; c < std::min<int64_t>(cell.column + cell.count, kMaxColumns); ++c)
                if (!builder_.put(r, c, cell.text)) return false;
    row_ = last;
    cells_.clear();
    return true;
}

// A package that names its kind must name a spreadsheet.
bool spreadsheetPackage(ZipPackage& package, QString* errorText) {
    if (!package.contains(QStringLiteral("mimetype"))) return true;
    const auto entry = package.entry(QStringLiteral("mimetype"), errorText);
    if (!entry) return false;
    if (entry->read(256).contains("opendocument.spreadsheet")) return true;
    if (errorText) *errorText = QStringLiteral("not a workbook");
    return false;
}

} // namespace

std::optional<Workbook> readOds(ZipPackage& package, QChar decimalSeparator, QString* errorText) {
    if (!spreadsheetPackage(package, errorText)) return std::nullopt;
    return OdsReader(decimalSeparator, errorText).read(package);
}

} // namespace Spreadsheet
