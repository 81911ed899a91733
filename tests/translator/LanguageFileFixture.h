/*
 * Builds an XML data packet in memory from a list of rows and writes bytes to disk, so a test can
 * choose content, encoding and file form separately. The packet function passes string attributes
 * through escaped, while write stores any bytes it is given, including ones that form no packet.
 */
#pragma once

// Small language files for tests: XML data packets with the columns the
// translator library reads, written as the test needs them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

#include <optional>
#include <vector>

namespace LanguageFileFixture {

struct Row {
    int lang;
    QString modul;
    int textNr;
    std::optional<QString> text; // no value: a null text
};

inline QString escaped(QString text) {
    // The ampersand goes first, or the entities added afterwards would be escaped again and "<"
    // would end as "&amp;lt;". The newline becomes a character reference because an XML parser
    // turns a raw one inside an attribute into a space.
    text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"))
        .replace(u'\n', QStringLiteral("&#10;"));
    return text;
}

// A data packet in the given encoding (UTF-8 or a single-byte one such as
// windows-1250).
inline QByteArray packet(const std::vector<Row>& rows, const QString& encoding = QStringLiteral("UTF-8")) {
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\" standalone=\"yes\"?>\n"
                       "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                       "<FIELD attrname=\"ID\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>"
                       "<FIELD attrname=\"Lang\" fieldtype=\"i4\" required=\"true\"/>"
                       "<FIELD attrname=\"Modul\" fieldtype=\"string\" WIDTH=\"32\" required=\"true\"/>"
                       "<FIELD attrname=\"TextNr\" fieldtype=\"i4\" required=\"true\"/>"
                       "<FIELD attrname=\"Text\" fieldtype=\"string\" WIDTH=\"512\"/>"
                       "<FIELD attrname=\"MaxSize\" fieldtype=\"i4\"/>"
                       "</FIELDS><PARAMS/></METADATA>\n<ROWDATA>\n")
            .arg(encoding);
    int id = 0;
    for (const Row& row : rows) {
        xml += QStringLiteral("<ROW ID=\"%1\" Lang=\"%2\" Modul=\"%3\" TextNr=\"%4\"")
                   .arg(++id)
                   .arg(row.lang)
                   .arg(escaped(row.modul))
                   .arg(row.textNr);
        // A row without a value gets no Text attribute at all, while an empty or null QString
        // gives Text="", so null and empty stay distinct in the file.
        if (row.text) xml += QStringLiteral(" Text=\"%1\"").arg(escaped(*row.text));
        xml += QStringLiteral(" MaxSize=\"100\"/>\n");
    }
    xml += QStringLiteral("</ROWDATA></DATAPACKET>\n");
    if (encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0) return xml.toUtf8();
    QStringEncoder encoder(encoding.toLatin1().constData());
    return encoder.encode(xml);
}

inline bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as failure, just as a failed open does.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace LanguageFileFixture
