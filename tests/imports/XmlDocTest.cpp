/*
 * Parses short XML byte strings, flattens each resulting tree into one line and compares it with
 * the expected line, so a table row can state a whole document. `parsed()` feeds the bytes through
 * an in-memory device and the two `dump()` overloads print the result. The remaining tests cover
 * encodings, the tree that is left after an error, the search position an element keeps between
 * `FindFirst` and `FindNext`, the bytes `WriteTo` gives, and the backslash escapes of attribute
 * values.
 */
#include "Class_xmldoc.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tree as one line: name[attr=value,...]"text"{children}.
QString dump(const TXMLElement& e) {
    QString out = e.Name;
    // Empty parts are left out together with their brackets, so an element without attributes,
    // text or children dumps as its bare name.
    if (!e.Attributes.isEmpty()) {
        QStringList attrs;
        for (const TXMLAttribute& a : e.Attributes)
            attrs.append(a.Name + u'=' + a.Value.toString());
        out += u'[' + attrs.join(u',') + u']';
    }
    if (!e.Text.isEmpty()) out += u'"' + e.Text + u'"';
    if (!e.Children.empty()) {
        QStringList kids;
        for (const TXMLElement& c : e.Children)
            kids.append(dump(c));
        out += u'{' + kids.join(u' ') + u'}';
    }
    return out;
}

QString dump(const TXMLDoc& doc) {
    QStringList kids;
    for (const TXMLElement& c : doc.Children)
        kids.append(dump(c));
    // The root's own attributes are not printed, so an empty root and an empty document both dump
    // as "". Only `RootFound` tells them apart.
    return (doc.Text.isEmpty() ? QString() : u'"' + doc.Text + u"\" "_s) + kids.join(u' ');
}

// If `Parse` throws, the local document is lost with it. Tests that look at the tree after an
// error therefore call `Parse` on a document of their own.
TXMLDoc parsed(const QByteArray& bytes) {
    TXMLDoc doc;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    doc.Parse(buffer);
    return doc;
}

} // namespace

TEST(XmlDoc, BuildsTheTreeBelowTheRoot) {
    struct Case {
        const char* xml;
        bool root;
        const char16_t* tree;
    };
    // The root's name matches in either case and the root is no node of the tree. An outermost
    // element with another name leaves `RootFound` false and becomes a child of the document. Runs
    // of whitespace in plain text shrink to one space, while CDATA keeps its spaces.
    const Case cases[] = {
        {"", false, u""},
        {"<XMLROOT/>", true, u""},
        {"<?xml version=\"1.0\"?><xmlroot version=\"1.0\"></xmlroot>", true, u""},
        {"<XMLROOT><WYCENA nr=\"7\"><SZAFKA n=\"A\"/><SZAFKA n=\"B\"/></WYCENA></XMLROOT>", true,
         u"WYCENA[nr=7]{SZAFKA[n=A] SZAFKA[n=B]}"},
        {"<WYCENA nr=\"7\"/>", false, u"WYCENA[nr=7]"},
        // Text around children is packed and joined without separators.
        {"<XMLROOT><A>  first\n\t part <B/> second   <C>c</C>\r\n third  </A></XMLROOT>", true,
         u"A\"first partsecondthird\"{B C\"c\"}"},
        {"<XMLROOT><A>a &amp;  b &lt;c&gt;</A></XMLROOT>", true, u"A\"a & b <c>\""},
        {"<XMLROOT><A>  <![CDATA[ raw  text ]]>  </A></XMLROOT>", true, u"A\" raw  text \""},
        {"<XMLROOT><A>   \n  </A><!-- note --></XMLROOT>", true, u"A"},
        // Names that differ only in case make one attribute: first name, last value.
        {"<XMLROOT><A Wymiar=\"1\" WYMIAR=\"2\" x=\"3\"/></XMLROOT>", true, u"A[Wymiar=2,x=3]"},
        // The product's escapes; XML turns a raw tab or line break into a space.
        {"<XMLROOT><A v=\"a\\\\nb\" w=\"1\\n2\\t3\\&quot;4\\r\" r=\"p&#10;q\tr\" z=\"\\x\\\"/></XMLROOT>",
         true, u"A[v=a\\nb,w=1\n2\t3\"4\r,r=p\nq r,z=\\x\\]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const TXMLDoc doc = parsed(c.xml);
        EXPECT_EQ(doc.RootFound, c.root);
        EXPECT_EQ(dump(doc), QString::fromUtf16(c.tree));
    }
}

TEST(XmlDoc, ReadsCodePage1250AndUtf8Documents) {
    const QString expected = u"A[nazwa=Szafka \u017c\u00f3\u0142ta]\"D\u0105b\""_s;
    // In code page 1250 the bytes BF, F3, B3 and B9 are ż, ó, ł and ą. The b of "Dąb" is written
    // as `\x62` because a plain b after `\xb9` would be read as one more hex digit.
    const QByteArray cp1250 = "<?xml version=\"1.0\" encoding=\"CP-1250\" standalone=\"yes\"?>"
                              "<XMLROOT><A nazwa=\"Szafka \xbf\xf3\xb3ta\">D\xb9\x62</A></XMLROOT>";
    const QByteArray windows = QByteArray(cp1250).replace("CP-1250", "windows-1250");
    // Without a declared encoding the same bytes must still be read as code page 1250, not as the
    // UTF-8 that XML assumes by default.
    const QByteArray undeclared = QByteArray(cp1250).replace(" encoding=\"CP-1250\"", "");
    const QByteArray utf8 = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><XMLROOT><A nazwa=\"Szafka "
                            u"\u017c\u00f3\u0142ta\">D\u0105b</A></XMLROOT>"_s.toUtf8();
    for (const QByteArray& bytes : {cp1250, windows, undeclared, utf8}) {
        SCOPED_TRACE(bytes.toStdString());
        const TXMLDoc doc = parsed(bytes);
        EXPECT_TRUE(doc.RootFound);
        EXPECT_EQ(dump(doc), expected);
    }
}

TEST(XmlDoc, RefusedDocumentsThrowAndKeepWhatCameBefore) {
    // In turn: a wrong end tag, a repeated attribute, an element left open, stray text after the
    // root, no markup at all, and a second root. The repeated `x` is spelled the same both times;
    // names that differ only in case are accepted.
    for (const char* bad : {"<XMLROOT><A></B></XMLROOT>", "<XMLROOT><A x=\"1\" x=\"2\"/></XMLROOT>",
                            "<XMLROOT><A>", "<XMLROOT/>trailing<", "<<<", "<XMLROOT/><B/>"}) {
        SCOPED_TRACE(bad);
        TXMLDoc doc;
        EXPECT_THROW(doc.Parse(QByteArray(bad)), EXMLDocError);
    }
    TXMLDoc doc;
    // B is still open when the input ends, yet it stays in the tree beside A after the throw.
    EXPECT_THROW(doc.Parse(QByteArray("<XMLROOT><A/><B>")), EXMLDocError);
    EXPECT_EQ(dump(doc), u"A B"_s);

    // A parser that recursed per level would go 100,000 calls deep here; the input must end in the
    // exception instead.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_THROW(doc.Parse(deep), EXMLDocError);
}

TEST(XmlDoc, FindFirstAndFindNextWalkTheChildren) {
    TXMLDoc doc = parsed("<XMLROOT><W>"
                         "<S n=\"1\"/><X><S n=\"deep\"/></X><s n=\"2\"/><S n=\"3\"><S n=\"inner\"/></S>"
                         "</W><V><X><P n=\"grandchild\"/><P n=\"second\"/></X></V></XMLROOT>");
    TXMLElement& w = doc.Children[0];
    QStringList visited;
    for (TXMLElement* s = w.FindFirst(u"S"_s); s; s = w.FindNext())
        visited.append(s->Attribute(u"N"_s).toString());
    // `s` counts as a match because names compare without case. "deep" and "inner" are missing
    // because the walk stays among the direct children of `w`.
    EXPECT_EQ(visited, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(w.FindNext(), nullptr);

    TXMLElement& v = doc.Children[1];
    EXPECT_EQ(v.FindNext(), nullptr); // no search started
    // V has no direct child P, so the search goes down into X and returns the first match there.
    TXMLElement* p = v.FindFirst(u"p"_s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Attribute(u"n"_s).toString(), u"grandchild"_s);
    EXPECT_EQ(v.FindNext(), nullptr);
    // The search below went through the child, whose own search now goes on.
    TXMLElement* second = v.Children[0].FindNext();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Attribute(u"n"_s).toString(), u"second"_s);
    EXPECT_EQ(v.FindFirst(u"brak"_s), nullptr);
    EXPECT_FALSE(v.Attribute(u"brak"_s).isValid());
}

TEST(XmlDoc, WriteToGivesTheProductsText) {
    TXMLElement empty;
    TXMLElement one;
    one.Name = u"SZAFKA"_s;
    one.SetAttribute(u"nazwa"_s, u"D\u0105b \"18\"\n"_s);
    TXMLElement withText = one;
    withText.Text = u"a<b"_s;
    TXMLElement nested;
    nested.Name = u"W"_s;
    nested.AddChild() = one;
    nested.AddChild() = withText;
    TXMLElement bare;
    bare.Name = u"B"_s;

    struct Case {
        const TXMLElement* element;
        QByteArray bytes;
    };
    // Values are written with backslash escapes, so a quote becomes `\"` and not an entity, and ą
    // becomes the byte B9. Element text goes out as it stands, and an element without a name gives
    // no bytes.
    const Case cases[] = {
        {&empty, ""},
        {&bare, "<B />"},
        {&one, "<SZAFKA nazwa=\"D\xb9\x62 \\\"18\\\"\\n\" />"},
        {&withText, "<SZAFKA nazwa=\"D\xb9\x62 \\\"18\\\"\\n\">a<b</SZAFKA>"},
        {&nested, "<W><SZAFKA nazwa=\"D\xb9\x62 \\\"18\\\"\\n\" /><SZAFKA nazwa=\"D\xb9\x62 "
                  "\\\"18\\\"\\n\">a<b</SZAFKA></W>"},
    };
    for (const Case& c : cases) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        c.element->WriteTo(out);
        EXPECT_EQ(out.data(), c.bytes);
    }
}

TEST(XmlDoc, EscapeLayerRoundTrips) {
    const struct {
        const char16_t* text;
        const char16_t* escaped;
    } cases[] = {
        {u"plain", u"plain"}, {u"a\\b", u"a\\\\b"},   {u"\r\n\t\"", u"\\r\\n\\t\\\""},
        {u"\\n", u"\\\\n"},   {u"end\\", u"end\\\\"},
    };
    // The text `\n`, a backslash and an n, is escaped to `\\n`. Unescaping must consume the pair
    // of backslashes first, or the rest would turn into a line feed.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(EscapeValue(text), QString::fromUtf16(c.escaped));
        EXPECT_EQ(UnescapeValue(EscapeValue(text)), text);
    }
    // An unknown escape and a lone backslash at the end are kept as they are.
    EXPECT_EQ(UnescapeValue(u"\\q\\"_s), u"\\q\\"_s);
    EXPECT_EQ(UnescapeValue(u"\\\\\\n"_s), u"\\\n"_s);
}
