#pragma once

#include "AccessTableSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Another program's Access file seen through QtSql: its user tables are
// copied into an in-memory SQLite database, where the queries run. The file
// itself is never written.
namespace Access {

// The copy of the file at path for the calling thread. A copy is kept per
// thread, path and modification time, so a changed file is read again and an
// unchanged one only once. An invalid database, with a reason, when the file
// is missing or is no Access database.
QSqlDatabase database(const QString& path, QString* errorText = nullptr);

// Drops every copy the calling thread holds.
void releaseDatabases();

// A copy made on one thread for another: the bytes of the in-memory SQLite
// database, and the state of the file it was read from.
struct TCopyImage {
    QByteArray bytes;
    QDateTime modified;
    qint64 size = 0;
    QString error;
};
// Reads the file at path into a copy as database() does, on the calling
// thread, and hands it out as an image; empty bytes, with a reason, when the
// file cannot be read. The calling thread keeps nothing of it.
TCopyImage copyImage(const QString& path);
// Whether the calling thread holds a current copy of the file at path.
bool hasCopy(const QString& path);
// Makes image the calling thread's copy of the file at path, so that
// database(path) finds it; false, with a reason, when it cannot.
bool adoptCopy(const QString& path, const TCopyImage& image, QString* errorText = nullptr);

// Copies one table of the source into target under its own name, the name
// quoted and every value bound, inside one transaction. Text columns compare
// as Access compares: without regard to letter case, national letters
// included.
bool copyTable(const TTableSource& source, const QString& table, QSqlDatabase& target,
               QString* errorText = nullptr);

// Gives an open SQLite database the comparisons of Access: LIKE without
// regard to case (national letters folded too) and the collation "JETNOCASE"
// that copied text columns use. Tests that build SQLite tables of the
// kitchen product's names call it on their own databases.
bool installJetComparisons(QSqlDatabase& db);

// The order of texts in Access: by the Polish alphabet, letter case
// ignored; texts that differ only in case are equal. <0, 0 or >0.
int compareText(const QString& a, const QString& b);

// The name quoted as one SQL identifier.
QString quoteIdentifier(const QString& name);

} // namespace Access
