#pragma once

#include "AccessTableSource.h"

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
