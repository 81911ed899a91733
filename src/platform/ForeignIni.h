#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// An ini file written by another program ("baza.ini", "baza_ns.ini"): code
// page 1250 text, or UTF-8 after a byte-order mark; sections and keys compare
// without regard to letter case. Read only; the program's own settings live
// in the settings store.
class TForeignIni {
public:
    // Null when the file cannot be read.
    static std::optional<TForeignIni> read(const QString& path);
    static TForeignIni fromBytes(const QByteArray& bytes);

    // The value of the first key of that name in the first section of that
    // name, blanks around it removed; fallback when there is none.
    QString ReadString(const QString& section, const QString& key, const QString& fallback = QString()) const;
    bool SectionExists(const QString& section) const;

private:
    struct Section {
        QString name;
        std::vector<std::pair<QString, QString>> values;
    };
    std::vector<Section> sections_;
};
