/*
 * Writes the active parts as comma-separated lines: FileBytes walks the list, Line builds the
 * fields of one part, and DdkPath names the file. Texts are cleaned of commas and line breaks
 * before joining, because the fields are not quoted and their count must hold.
 */
#include "DdkExport.h"

#include "Class_formatki.h"
#include "Codepage.h"

#include <QStringList>

#include <algorithm>

void ReplaceCommasWithBlanks(QString& text) {
    for (QChar& c : text)
        if (c == u',' || c == u'\r' || c == u'\n') c = u' ';
}

namespace DdkExport {

namespace {

// Padded with zeros to six digits: 605 gives "000605.0".
QString dimension(int32_t millimetres) {
    return QStringLiteral("%1").arg(millimetres, 6, 10, QLatin1Char('0')) + QStringLiteral(".0");
}

QString cleaned(QString text) {
    ReplaceCommasWithBlanks(text);
    return text;
}

} // namespace

QString Line(const formatka& part) {
    // The grain decides which size comes first, and the edge counts change places with the sizes.
    // An 800 x 300 part with Grain 1 gives 300 first, then 800, and the g and d count before the l
    // and p count. The kind texts keep their order l, g, p, d.
    const bool alongFirst = part.Grain == 0 || part.Grain == 2;
    const int lp = int(part.HasEdge(QStringLiteral("l"))) + int(part.HasEdge(QStringLiteral("p")));
    const int gd = int(part.HasEdge(QStringLiteral("g"))) + int(part.HasEdge(QStringLiteral("d")));
    const QStringList fields{
        cleaned(part.Material).left(13),
        dimension(alongFirst ? part.Length : part.Width),
        dimension(alongFirst ? part.Width : part.Length),
        cleaned(part.Name),
        QString::number(part.Quantity),
        part.Grain == 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
        QString::number(alongFirst ? lp : gd),
        QStringLiteral("0"),
        // Kind texts lose commas like names: one would add fields to the line.
        cleaned(part.EdgeKindL),
        QStringLiteral("0"),
        QString::number(alongFirst ? gd : lp),
        cleaned(part.EdgeKindG),
        cleaned(part.EdgeKindP),
        cleaned(part.EdgeKindD),
    };
    return fields.join(u',');
}

QByteArray FileBytes(const ListaFormatek& parts) {
    QByteArray bytes;
    for (const formatka& part : parts.Parts)
        if (part.Active) bytes += Codepage::encode(Line(part)) + "\r\n";
    return bytes;
}

QString DdkPath(const QString& chosen) {
    // A dot counts only after the last separator: "a.b/list" becomes "a.b/list.ddk", not "a.ddk".
    const qsizetype slash = std::max(chosen.lastIndexOf(u'/'), chosen.lastIndexOf(u'\\'));
    const qsizetype dot = chosen.lastIndexOf(u'.');
    const QString stem = dot > slash ? chosen.left(dot) : chosen;
    return stem + QStringLiteral(".ddk");
}

} // namespace DdkExport
