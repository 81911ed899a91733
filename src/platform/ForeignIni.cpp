/*
 * Parses ini text into sections that each hold their key and value pairs in file order, then
 * answers lookups by searching from the front. Only opening the file can give a null result: the
 * parser skips a line it cannot place and goes on.
 */
#include "ForeignIni.h"

#include "Codepage.h"

#include <QFile>

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<TForeignIni> TForeignIni::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return fromBytes(file.readAll());
}

TForeignIni TForeignIni::fromBytes(const QByteArray& bytes) {
    const QString text =
        bytes.startsWith("\xef\xbb\xbf") ? QString::fromUtf8(bytes.mid(3)) : Codepage::decode(bytes);
    TForeignIni ini;
    Section* current = nullptr;
    for (QString line : text.split(u'\n')) {
        // Also takes off the carriage return of Windows line ends, as the text is split at line
        // feeds only.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // Without a closing bracket the rest of the line is the name; "[ baza ] x" gives
            // "baza".
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            current = nullptr;
            for (Section& s : ini.sections_)
                if (sameName(s.name, name)) current = &s;
            // current points into sections_, which may move its elements as it grows, so it is set
            // anew whenever a section is added.
            if (!current) current = &ini.sections_.emplace_back(Section{name, {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Only the first "=" divides: "a=b=c" gives key "a" and value "b=c".
        if (!current || equals <= 0) continue;
        current->values.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return ini;
}

QString TForeignIni::ReadString(const QString& section, const QString& key, const QString& fallback) const {
    for (const Section& s : sections_) {
        if (!sameName(s.name, section)) continue;
        for (const auto& [name, value] : s.values)
            if (sameName(name, key)) return value;
        // fromBytes merges repeated sections into one, so no later section can hold the key.
        return fallback;
    }
    return fallback;
}

bool TForeignIni::SectionExists(const QString& section) const {
    for (const Section& s : sections_)
        if (sameName(s.name, section)) return true;
    return false;
}
