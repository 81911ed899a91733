/*
 * Turns a language file into a sorted table of text rows. OpenFile picks a reader by extension,
 * and the bytes, unpacked if need be, go to readDataPacket, which runs Expat with a PacketReader
 * as its user data. The reader checks the field list before it takes the first row and collects
 * rows as their elements start. The finished table is sorted and searched for duplicate keys, then
 * kept by the store as a shared constant table. Errors travel as exceptions, and OpenFile wraps
 * them in the load-error text.
 */
#include "Module_readonly.h"

#include <QFile>
#include <QStringDecoder>

#include <expat.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr qsizetype ModulWidth = 32;
constexpr qsizetype TextWidth = 512;

std::runtime_error failure(const QString& message) {
    return std::runtime_error(message.toStdString());
}

// The first `width` characters (code points) of a UTF-8 text.
QByteArray leftCharacters(const QByteArray& utf8, qsizetype width) {
    qsizetype characters = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // Bytes of the form 10xxxxxx continue a character, so only the others count. With width 2
        // and the bytes 61 C4 85 62, the count is 2 when 62 is reached, and the first three bytes
        // are returned, with the two-byte character whole.
        if ((byte & 0xC0) != 0x80 && characters++ == width) return utf8.left(i);
    }
    return utf8;
}

// Expat reads UTF-8, UTF-16 and Latin-1 by itself; any single-byte encoding
// that Qt knows (windows-1250 above all) is handed to it as a byte map.
int XMLCALL unknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    QStringDecoder decoder(name);
    if (!decoder.isValid()) return XML_STATUS_ERROR;
    char bytes[256];
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<char>(i);
    const QString decoded = decoder.decode(QByteArrayView(bytes, 256));
    // A single-byte encoding gives one UTF-16 unit for each of the 256 bytes. Another count means
    // the map could not be indexed by byte.
    if (decoder.hasError() || decoded.size() != 256) return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i) {
        const char16_t unit = decoded[i].unicode();
        // Expat needs the ASCII range to map to itself, since it recognises markup by those
        // values.
        if (i < 0x80 && unit != i) return XML_STATUS_ERROR;
        // An entry of -1 tells Expat that the byte is not valid in this encoding. In windows-1250,
        // for example, entry 0xB9 becomes U+0105.
        info->map[i] = (QChar::isSurrogate(unit) || unit == 0xFFFD) ? -1 : unit;
    }
    info->data = nullptr;
    // No converter is needed, as no entry of the map announces a multi-byte sequence.
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// State of one parse, reached from Expat's callbacks through the user-data pointer. The path lists
// the elements open around the current one, outermost first, and error holds the first failure
// until readDataPacket can throw it.
struct PacketReader {
    std::vector<std::string> path;
    std::vector<std::pair<std::string, std::string>> fields; // name, type
    bool rootSeen = false;
    bool metadataDone = false;
    TTextTable rows;
    QString error;
    XML_Parser parser = nullptr;

    static const char* attribute(const XML_Char** atts, const char* name) {
        for (int i = 0; atts[i]; i += 2)
            if (std::strcmp(atts[i], name) == 0) return atts[i + 1];
        return nullptr;
    }

    bool hasField(const char* name) const {
        return std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
    }

    // Runs once, at the first row or, in a packet without rows, after the parse. The first name
    // missing from the list is the one reported.
    void checkFields() {
        for (const char* name : {"Lang", "Modul", "TextNr", "Text"})
            if (!hasField(name))
                throw failure(QStringLiteral("Field '%1' not found").arg(QString::fromUtf8(name)));
        metadataDone = true;
    }

    int32_t integer(const XML_Char** atts, const char* name) const {
        const char* value = attribute(atts, name);
        // The row being read is not in the table yet, hence the 1 added to the row number in the
        // messages.
        if (!value)
            throw failure(QStringLiteral("Field '%1' must have a value (row %2)")
                              .arg(QString::fromUtf8(name))
                              .arg(rows.size() + 1));
        bool ok = false;
        // Blanks around the number are accepted, but trailing letters, an empty value or a number
        // beyond 32 bits are refused.
        const int32_t number = QByteArray(value).trimmed().toInt(&ok);
        if (!ok)
            throw failure(QStringLiteral("'%1' is not a valid integer value for field '%2' (row %3)")
                              .arg(QString::fromUtf8(value), QString::fromUtf8(name))
                              .arg(rows.size() + 1));
        return number;
    }

    void start(const XML_Char* name, const XML_Char** atts) {
        const std::string element = name;
        // The element itself is not on the path yet, so an empty path means the document element,
        // and a FIELD is expected below exactly three open elements.
        if (path.empty()) {
            if (element != "DATAPACKET")
                throw failure(QStringLiteral("Not a data packet: the document element is %1")
                                  .arg(QString::fromUtf8(name)));
            rootSeen = true;
        } else if (element == "FIELD" && path.size() == 3 && path[1] == "METADATA" && path[2] == "FIELDS") {
            const char* fieldName = attribute(atts, "attrname");
            const char* type = attribute(atts, "fieldtype");
            if (fieldName) fields.emplace_back(fieldName, type ? type : "");
        } else if (element == "ROW" && path.size() == 2 && path[1] == "ROWDATA") {
            if (!metadataDone) checkFields();
            TTextRecord row;
            row.Lang = integer(atts, "Lang");
            const char* modul = attribute(atts, "Modul");
            if (!modul)
                throw failure(
                    QStringLiteral("Field 'Modul' must have a value (row %1)").arg(rows.size() + 1));
            // The cut comes before the duplicate check, so two module names that differ only after
            // their 32nd character count as the same module.
            row.Modul = QString::fromUtf8(leftCharacters(modul, ModulWidth));
            row.TextNr = integer(atts, "TextNr");
            // A missing attribute leaves a null text, while an empty one gives a present but empty
            // text; the views tell the two apart.
            if (const char* text = attribute(atts, "Text"))
                row.Text = leftCharacters(QByteArray(text), TextWidth);
            rows.push_back(std::move(row));
        }
    }

    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** atts) {
        auto* reader = static_cast<PacketReader*>(self);
        if (reader->error.isEmpty()) {
            // Expat is C code, so an exception must not pass through it. The message is kept and
            // the parser is stopped for good.
            try {
                reader->start(name, atts);
            } catch (const std::exception& e) {
                reader->error = QString::fromUtf8(e.what());
                XML_StopParser(reader->parser, XML_FALSE);
            }
        }
        // The name is pushed even after an error: Expat may still report the end of an empty
        // element once stopped, and onEnd pops without looking.
        reader->path.emplace_back(name);
    }

    static void XMLCALL onEnd(void* self, const XML_Char*) {
        auto* reader = static_cast<PacketReader*>(self);
        reader->path.pop_back();
    }
};

// This order defines both the sorting and what a duplicate is. Module names are compared without
// case, as the views compare them, so TARNIK and tarnik with the same language and number collide.
int compareKey(const TTextRecord& a, const TTextRecord& b) {
    if (a.Lang != b.Lang) return a.Lang < b.Lang ? -1 : 1;
    if (const int modul = a.Modul.compare(b.Modul, Qt::CaseInsensitive)) return modul;
    if (a.TextNr != b.TextNr) return a.TextNr < b.TextNr ? -1 : 1;
    return 0;
}

// A real language file holds well under a megabyte of XML. A file, or a
// gzip stream, that would give more is refused before it takes the memory
// (a small compressed file can inflate to gigabytes).
constexpr qsizetype MaxPacketSize = 16 * 1024 * 1024;

std::runtime_error tooLarge(const QString& fileName) {
    return failure(
        QStringLiteral("File : %1 holds more than %2 bytes of data.").arg(fileName).arg(MaxPacketSize));
}

QByteArray readPlainFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    // Asking for one byte more than the limit shows that a file is too large without reading the
    // rest; a file of exactly the limit passes.
    QByteArray bytes = file.read(MaxPacketSize + 1);
    if (bytes.size() > MaxPacketSize) throw tooLarge(fileName);
    return bytes;
}

// zlib reads a file without a gzip header unchanged.
QByteArray readGzipFile(const QString& fileName) {
    QByteArray stream;
    int last = Z_STREAM_ERROR; // what a read of a file that did not open gives
    if (gzFile gz = gzopen(QFile::encodeName(fileName).constData(), "rb")) {
        char block[1024];
        // The size is tested before the block is added, so the stream cannot outgrow the limit.
        // The loop ends with 0 at the end of the data, a negative value on a read error, or a
        // positive one when the block would not fit.
        while ((last = gzread(gz, block, sizeof block)) > 0 && stream.size() + last <= MaxPacketSize)
            stream.append(block, last);
        gzclose(gz);
        if (last > 0) throw tooLarge(fileName);
    }
    if (last < 0)
        throw failure(QStringLiteral("File : %1 format Error.\nGZErrorCode:%2").arg(fileName).arg(last));
    return stream;
}

} // namespace

TTextTable readDataPacket(const QByteArray& xml) {
    // The limit also keeps the size within the int that XML_Parse takes.
    if (xml.size() > MaxPacketSize)
        throw failure(QStringLiteral("The data packet holds more than %1 bytes.").arg(MaxPacketSize));
    PacketReader reader;
    // The owning pointer frees the parser on the throwing paths too.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                        &XML_ParserFree);
    if (!parser) throw failure(QStringLiteral("Out of memory"));
    reader.parser = parser.get();
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), &PacketReader::onStart, &PacketReader::onEnd);
    XML_SetUnknownEncodingHandler(parser.get(), &unknownEncoding, nullptr);
    const bool parsed =
        XML_Parse(parser.get(), xml.constData(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    // Checked before the parse result, because stopping the parser also makes XML_Parse fail and
    // its own message would hide the real cause.
    if (!reader.error.isEmpty()) throw failure(reader.error);
    if (!parsed)
        throw failure(QStringLiteral("XML error at line %1, column %2: %3")
                          .arg(XML_GetCurrentLineNumber(parser.get()))
                          .arg(XML_GetCurrentColumnNumber(parser.get()))
                          .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get())))));
    if (!reader.metadataDone) reader.checkFields();

    TTextTable rows = std::move(reader.rows);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TTextRecord& a, const TTextRecord& b) { return compareKey(a, b) < 0; });
    // Sorting has put equal keys side by side, so comparing neighbours finds every duplicate.
    for (size_t i = 1; i < rows.size(); ++i)
        if (compareKey(rows[i - 1], rows[i]) == 0)
            throw failure(QStringLiteral("Key violation: language %1, module %2, text %3 appears twice")
                              .arg(rows[i].Lang)
                              .arg(rows[i].Modul)
                              .arg(rows[i].TextNr));
    return rows;
}

TReadOnlyDM::TReadOnlyDM() = default;

QString TReadOnlyDM::loadErrorText(const QString& cause) {
    QString text = QStringLiteral(
        "Unable to recognize file format!\nThis may be an incompatibile Bertolan translation file...");
    if (!cause.isEmpty()) text += QStringLiteral("\n\nException : %1").arg(cause);
    return text;
}

void TReadOnlyDM::OpenFile() {
    try {
        // A store that is opened again drops its old table first. Views made from it keep their
        // own share.
        if (isOpen()) {
            if (modified) SaveChanges();
            close();
        }
        const qsizetype dot = fileName.lastIndexOf(u'.');
        const QString extension = dot < 0 ? QString() : fileName.mid(dot);
        if (extension.compare(u".xml", Qt::CaseInsensitive) == 0)
            DataSet = std::make_shared<const TTextTable>(readDataPacket(readPlainFile(fileName)));
        else if (extension.compare(u".xgz", Qt::CaseInsensitive) == 0)
            DataSet = std::make_shared<const TTextTable>(readDataPacket(readGzipFile(fileName)));
        else
            return;
        // Still inside the try block, so a failure here also leaves the store closed and gets the
        // load-error text.
        afterOpen();
    } catch (const std::exception& e) {
        DataSet.reset();
        throw failure(loadErrorText(QString::fromUtf8(e.what())));
    }
    modified = false;
}

void TReadOnlyDM::afterOpen() {
    modified = false;
    lockedFileName = fileName;
    LockDBFile();
}

void TReadOnlyDM::close() {
    DataSet.reset();
    lockedFileName.clear();
}

// The file must still be readable as the store takes it over; nothing is held
// open afterwards.
void TReadOnlyDM::LockDBFile() {
    QFile file(lockedFileName);
    if (file.exists() && !file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("Cannot open file \"%1\". %2").arg(lockedFileName, file.errorString()));
}
