// The kitchen product's XML documents (pricing chunks, cut lists): any bytes.
#include "Class_xmldoc.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TXMLDoc doc;
    try {
        doc.Parse(bytes);
    } catch (const EXMLDocError&) {
        // A refused document is an error of its source alone.
    }
    for (TXMLElement& element : doc.Children) {
        for (TXMLElement* found = element.FindFirst(QStringLiteral("SZAFKA")); found;
             found = element.FindNext())
            found->Attribute(QStringLiteral("nazwa"));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        element.WriteTo(out);
    }
    return 0;
}
