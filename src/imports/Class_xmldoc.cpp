/*
 * Reads XML into a tree of elements and writes elements back as text. Parse settles the encoding
 * first, then hands one scanner to ReadFrom, which calls itself for each child element and returns
 * at an end tag. Element and attribute names are compared without regard to letter case. Attribute
 * values have their own backslash escapes, undone on reading and applied on writing, while element
 * text has none. FindFirst leaves its name and position in the element, and FindNext goes on from
 * there.
 */
#include "Class_xmldoc.h"

#include "Codepage.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

const QString RootName = QStringLiteral("XMLROOT");
// Deeper documents are refused rather than read by ever deeper recursion.
constexpr int MaxDepth = 256;

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Just the four characters that XML counts as white space; a no-break space is not among them and
// so stays in the text.
bool isXmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Trims the text and packs every run of white space into one space.
QString normalised(const QString& text) {
    // A space is only remembered here and written before the next visible character, so none is
    // left at either end: "  a \n b " becomes "a b".
    QString out;
    out.reserve(text.size());
    bool space = false;
    for (const QChar c : text) {
        if (isXmlSpace(c)) {
            space = !out.isEmpty();
            continue;
        }
        if (space) out += u' ';
        space = false;
        out += c;
    }
    return out;
}

// Accepts spellings such as "windows-1250", "Windows_1250" and "CP1250".
bool isCodePage1250(const QString& encoding) {
    QString name = encoding.toLower();
    name.remove(u'-');
    name.remove(u'_');
    return name == u"cp1250" || name == u"windows1250";
}

// The document as text: code page 1250 when declared so or when the bytes
// are not UTF-8; UTF-8 otherwise. Other declared encodings stay bytes for
// the reader itself.
std::optional<QString> decodedText(const QByteArray& bytes) {
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']*)["'])"));
    // Latin-1 gives one character per byte, so the declaration can be searched before the encoding
    // is known. It must lie within the first 200 bytes to be seen.
    const QString head = QString::fromLatin1(bytes.left(200));
    const QRegularExpressionMatch match = declaration.match(head);
    const QString declared = match.hasMatch() ? match.captured(1) : QString();
    if (isCodePage1250(declared)) return Codepage::decode(bytes);
    if (!declared.isEmpty() && declared.compare(u"utf-8", Qt::CaseInsensitive) != 0 &&
        declared.compare(u"utf8", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // These are the UTF-16 byte order marks, which the XML reader recognises itself.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Reached with no declared encoding or with UTF-8 declared; bytes that break the UTF-8 rules
    // are read as code page 1250 in both cases.
    if (utf8.hasError()) return Codepage::decode(bytes);
    return text;
}

} // namespace

// --- Escape layer --------------------------------------------------------------

QString EscapeValue(const QVariant& value) {
    // An XML reader turns raw line breaks and tabs inside an attribute into spaces; written as
    // escapes they survive.
    const QString text = value.toString();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Doubled so that a backslash followed by "n" in the value does not come back as a line
        // break.
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Works in one pass from the left. A pair that is no known escape stays as it is, so "C:\dane" is
// unchanged, and so does a single backslash at the end.
QString UnescapeValue(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        QChar decoded;
        if (next == u'r')
            decoded = u'\r';
        else if (next == u'n')
            decoded = u'\n';
        else if (next == u't')
            decoded = u'\t';
        else if (next == u'"' || next == u'\\')
            decoded = next;
        if (decoded.isNull()) {
            out += c;
            continue;
        }
        out += decoded;
        // Skips the second character of the pair; otherwise the backslash decoded from a doubled
        // one would start another escape.
        ++i;
    }
    return out;
}

// --- Tree ------------------------------------------------------------------------

TXMLElement& TXMLCommon::AddChild() {
    return Children.emplace_back();
}

// Reads the content of one node until its end tag or the end of the document. Going past MaxDepth
// raises an error in the shared scanner, which stops the loops of all the outer calls and makes
// Parse throw.
void TXMLCommon::ReadFrom(QXmlStreamReader& scanner, TXMLDoc& document, int depth) {
    if (depth > MaxDepth) scanner.raiseError(QStringLiteral("elements nested too deeply"));
    QString pending; // text pieces are packed as one run until markup ends it
    // Each run is trimmed by itself, so the text around a child loses its spaces there: "a <b/> c"
    // leaves "ac".
    auto flush = [&] {
        Text += normalised(pending);
        pending.clear();
    };
    while (!scanner.atEnd() && !scanner.hasError()) {
        switch (scanner.readNext()) {
        case QXmlStreamReader::StartElement: {
            flush();
            const QString name = scanner.name().toString();
            if (sameName(name, RootName)) {
                // The root adds no element: its children belong to this node.
                document.RootFound = true;
                break;
            }
            TXMLElement& child = AddChild();
            child.Name = name;
            // SetAttribute replaces a value under the same name, so of "ID" and "id" in one
            // element the later value is kept.
            for (const QXmlStreamAttribute& a : scanner.attributes())
                child.SetAttribute(a.qualifiedName().toString(), UnescapeValue(a.value().toString()));
            // This call adds only to the child's own list, so the reference to the child stays
            // valid throughout.
            child.ReadFrom(scanner, document, depth + 1);
            break;
        }
        // A child's end tag is consumed by the child's own call.
        case QXmlStreamReader::EndElement:
            flush();
            return;
        case QXmlStreamReader::Characters:
            if (scanner.isCDATA()) {
                // Earlier text goes in first to keep the order; the CDATA text itself is added
                // with its white space untouched.
                flush();
                Text += scanner.text();
            } else {
                pending += scanner.text();
            }
            break;
        default:
            flush();
            break;
        }
    }
    flush();
}

// A missing attribute gives an invalid QVariant, which differs from one that is present but empty.
QVariant TXMLElement::Attribute(const QString& name) const {
    for (const TXMLAttribute& a : Attributes)
        if (sameName(a.Name, name)) return a.Value;
    return QVariant();
}

// Replacing a value keeps the attribute's place and the first spelling of its name.
void TXMLElement::SetAttribute(const QString& name, const QVariant& value) {
    for (TXMLAttribute& a : Attributes) {
        if (sameName(a.Name, name)) {
            a.Value = value;
            return;
        }
    }
    Attributes.append({name, value});
}

// Direct children come before deeper levels; after them each child's branch is searched in turn. A
// deeper match leaves its position in the element that directly holds it, so FindNext must be
// called there to continue.
TXMLElement* TXMLElement::FindFirst(const QString& name) {
    searchName_ = name;
    for (size_t i = 0; i < Children.size(); ++i) {
        if (sameName(Children[i].Name, name)) {
            cursor_ = i;
            return &Children[i];
        }
    }
    // Set to the end, so FindNext on this element gives nothing after a deeper match.
    cursor_ = Children.size();
    for (TXMLElement& child : Children)
        if (TXMLElement* found = child.FindFirst(name)) return found;
    return nullptr;
}

// Searches only direct children, and gives nullptr without an earlier FindFirst or when that had
// an empty name.
TXMLElement* TXMLElement::FindNext() {
    if (!cursor_ || searchName_.isEmpty()) return nullptr;
    for (size_t i = *cursor_ + 1; i < Children.size(); ++i) {
        if (sameName(Children[i].Name, searchName_)) {
            cursor_ = i;
            return &Children[i];
        }
    }
    cursor_ = Children.size();
    return nullptr;
}

// An element with neither name nor attributes gives empty text, even if it has children. The
// element's text is written before all its children, wherever it stood among them when read.
QString TXMLElement::XmlText() const {
    if (Name.isEmpty() && Attributes.isEmpty()) return QString();
    QString text = u'<' + Name + u' ';
    for (const TXMLAttribute& a : Attributes)
        text += a.Name + QStringLiteral("=\"") + EscapeValue(a.Value) + QStringLiteral("\" ");
    if (Children.empty() && Text.isEmpty()) return text + QStringLiteral("/>");
    // The last character is always the space after the name or the last attribute, so the start
    // tag closes as in <A x="1">.
    text.back() = u'>';
    text += Text;
    for (const TXMLElement& child : Children)
        text += child.XmlText();
    return text + QStringLiteral("</") + Name + u'>';
}

void TXMLElement::WriteTo(QIODevice& out) const {
    // No XML declaration is written, so nothing in the output names its encoding.
    out.write(Codepage::encode(XmlText()));
}

void TXMLDoc::Parse(QIODevice& stream) {
    Parse(stream.readAll());
}

// Adds to the elements already in the document; only RootFound is reset. Empty or blank input is
// accepted and adds nothing, and after an error the elements read so far remain.
void TXMLDoc::Parse(const QByteArray& bytes) {
    RootFound = false;
    if (bytes.isEmpty()) return;
    const std::optional<QString> text = decodedText(bytes);
    // The scanner would report a blank document as an error, so it is let through here.
    if (text && normalised(*text).isEmpty()) return;
    QXmlStreamReader scanner;
    if (text)
        scanner.addData(*text);
    else
        scanner.addData(bytes);
    ReadFrom(scanner, *this, 0);
    // Whatever follows the element that ended the document must still be
    // well-formed.
    while (!scanner.atEnd() && !scanner.hasError())
        scanner.readNext();
    if (scanner.hasError())
        throw EXMLDocError(QStringLiteral("XML: line %1, column %2: %3")
                               .arg(scanner.lineNumber())
                               .arg(scanner.columnNumber())
                               .arg(scanner.errorString())
                               .toStdString());
}
