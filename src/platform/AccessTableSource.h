#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// Tables of another program's Access file, read only. A source lists its
// user tables and hands out a table's columns and rows; AccessDatabase copies
// them into SQLite, where the queries run.
namespace Access {

enum class ColumnKind { Integer, Real, Text, DateTime, Blob };

struct TableColumn {
    QString name;
    ColumnKind kind = ColumnKind::Text;
};

class TTableSource {
public:
    virtual ~TTableSource() = default;

    // The tables the user made, without the system's own, in catalogue order.
    virtual QStringList UserTables() const = 0;

    // Reads a whole table: columns first, then every row in stored order.
    // A row holds one value a column: qint64, double, QString, QDateTime or
    // QByteArray, or a null QVariant. False with a reason when the table
    // cannot be read; the rows handed out until then stay handed out.
    using ColumnsSink = std::function<void(const QList<TableColumn>&)>;
    using RowSink = std::function<void(const QVariantList&)>;
    virtual bool ReadTable(const QString& table, const ColumnsSink& columns, const RowSink& row,
                           QString* errorText) const = 0;
};

// A source over an Access file (Jet 3 or Jet 4), read with libmdb. Null with
// a reason when the file cannot be opened as an Access database, or is an
// Access 2007 or later file encrypted with a password ("password-protected
// database").
std::unique_ptr<TTableSource> openMdbFile(const QString& path, QString* errorText = nullptr);

} // namespace Access
