// The "+" text form of extra items in cabinet descriptions, read back as the
// cabinet base reads it, written and read once more.
#include "support/FuzzSupport.h"

#include "Class_dodatki.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const QString text = QString::fromUtf8(FuzzSupport::bytes(data, size));
    ListaDodatkow list;
    list.FromText(text, QStringLiteral("+"));
    const QString once = list.ToText();
    ListaDodatkow again;
    again.FromText(once, QStringLiteral("+"));
    again.ToText();
    again.Compact();
    QStringList pieces;
    ListaDodatkow::SplitText(text, QStringLiteral("+"), pieces);
    return 0;
}
