#pragma once

// A small tree of the kitchen product's XML documents (the pricing of an
// order, the cut lists of cabinets), walked by element name and read by
// attribute name. Names compare without regard to letter case. Attribute
// values carry an escape layer of the product's own on top of XML.

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>
#include <vector>

class QIODevice;
class QXmlStreamReader;
class TXMLDoc;
class TXMLElement;

// A document the XML reader refuses; the tree keeps what came before.
class EXMLDocError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TXMLAttribute {
    QString Name;
    // A null variant stands for a missing value.
    QVariant Value;
};

class TXMLCommon {
public:
    virtual ~TXMLCommon() = default;

    // The text met directly inside this node, each piece with its white space
    // packed, joined without separators.
    QString Text;
    // Held by value: a pointer to a child stays valid only while no further
    // child is added to the same parent.
    std::vector<TXMLElement> Children;

    TXMLElement& AddChild();

protected:
    friend class TXMLDoc;
    virtual void ReadFrom(QXmlStreamReader& scanner, TXMLDoc& document, int depth);
};

class TXMLElement : public TXMLCommon {
public:
    QString Name;
    QList<TXMLAttribute> Attributes;

    // A copy of the first attribute's value of that name; null when none.
    QVariant Attribute(const QString& name) const;
    // Replaces the value of the attribute of that name (its name stays as
    // first written) or appends the attribute.
    void SetAttribute(const QString& name, const QVariant& value);

    // The first direct child of that name; when none, the first element of
    // that name found by FindFirst in each child in turn (at any depth).
    TXMLElement* FindFirst(const QString& name);
    // The next direct child after the last one found with the same name.
    TXMLElement* FindNext();

    // The element as XML text in code page 1250.
    virtual void WriteTo(QIODevice& out) const;
    QString XmlText() const;

private:
    std::optional<size_t> cursor_;
    QString searchName_;
};

class TXMLDoc : public TXMLCommon {
public:
    // Reads the whole device as one document into the tree. An empty device
    // adds nothing. A document in code page 1250 (declared so, or not valid
    // UTF-8) is decoded first. Throws EXMLDocError when the document is not
    // well-formed; what came before the fault stays in the tree.
    void Parse(QIODevice& stream);
    void Parse(const QByteArray& bytes);

    // Whether the last Parse met the root element XMLROOT; callers reject a
    // document without it.
    bool RootFound = false;

private:
    friend class TXMLCommon;
};

// The product's escape layer of attribute values: backslash, CR, LF, double
// quote and tab as two characters after a backslash.
QString EscapeValue(const QVariant& value);
QString UnescapeValue(const QString& text);
