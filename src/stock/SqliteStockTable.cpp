/*
 * Writes records into one table of an open SQLite database through QtSql. The constructor takes
 * the table and column names from the database itself, and the later calls work only with those. A
 * record goes through Insert, then the Set calls, then Post, which builds one INSERT from the
 * collected values. Transactions nest through a counter, so only the outermost begin and end reach
 * the database. Errors leave as TStockTableError, except from RollbackTransaction, which cannot
 * throw.
 */
#include "SqliteStockTable.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

TSqliteStockTable::TSqliteStockTable(QSqlDatabase database, const QString& table)
    : database_(std::move(database)) {
    if (!database_.isOpen()) return;
    // The name is used only as the database itself spells it in its list.
    const QStringList tables = database_.tables();
    for (const QString& name : tables) {
        if (name.compare(table, Qt::CaseInsensitive) == 0) {
            table_ = name;
            break;
        }
    }
    // An unknown table does not throw here: table_ stays empty, IsOpen gives false, and Insert,
    // Empty and BeginTransaction throw later.
    if (table_.isEmpty()) return;
    const QSqlRecord record = database_.record(table_);
    for (int i = 0; i < record.count(); ++i)
        columns_ << record.fieldName(i);
}

bool TSqliteStockTable::IsOpen() const {
    return database_.isOpen() && !table_.isEmpty();
}

bool TSqliteStockTable::HasField(const QString& name) const {
    return columns_.contains(name, Qt::CaseInsensitive);
}

void TSqliteStockTable::Fail(const QString& what) const {
    throw TStockTableError(
        QStringLiteral("%1: %2").arg(table_.isEmpty() ? QStringLiteral("?") : table_, what));
}

void TSqliteStockTable::BeginTransaction() {
    if (!IsOpen()) Fail(QStringLiteral("the table is not open"));
    if (depth_ == 0) {
        if (!database_.transaction()) Fail(database_.lastError().text());
        failed_ = false;
    }
    ++depth_;
}

// Begin, Begin, Rollback, Commit takes depth_ through 1, 2, 1, 0: the inner rollback sets failed_,
// so the last commit rolls everything back and throws. By then depth_ is 0, so a
// RollbackTransaction in the caller's error handling does nothing more.
void TSqliteStockTable::CommitTransaction() {
    if (depth_ == 0) Fail(QStringLiteral("no transaction to commit"));
    --depth_;
    if (depth_ > 0) return;
    if (failed_) {
        failed_ = false;
        database_.rollback();
        Fail(QStringLiteral("the transaction was rolled back"));
    }
    if (!database_.commit()) {
        // The text is taken before the rollback, which may replace the connection's last error.
        const QString error = database_.lastError().text();
        database_.rollback();
        Fail(error);
    }
}

void TSqliteStockTable::RollbackTransaction() noexcept {
    if (depth_ == 0) return;
    --depth_;
    // A record begun but not posted is dropped too, so a later Post cannot write its values.
    inserting_ = false;
    pending_.clear();
    if (depth_ > 0) {
        // An inner failure spoils the whole transaction: the outermost
        // commit refuses it.
        failed_ = true;
        return;
    }
    failed_ = false;
    database_.rollback();
}

void TSqliteStockTable::Insert() {
    if (!IsOpen()) Fail(QStringLiteral("the table is not open"));
    pending_.clear();
    inserting_ = true;
}

void TSqliteStockTable::SetValue(const QString& field, const QVariant& value) {
    if (!inserting_) Fail(QStringLiteral("no record is being inserted"));
    qsizetype column = -1;
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (columns_.at(i).compare(field, Qt::CaseInsensitive) == 0) {
            column = i;
            break;
        }
    }
    if (column < 0) Fail(QStringLiteral("field '%1' not found").arg(field));
    const QString& name = columns_.at(column);
    for (auto& entry : pending_) {
        // Setting a field twice keeps the later value, since a column may stand only once in the
        // INSERT. "Width" and "WIDTH" meet here as one name, because name is the table's own
        // spelling.
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    pending_.emplace_back(name, value);
}

void TSqliteStockTable::SetText(const QString& field, const QString& value) {
    SetValue(field, value);
}

void TSqliteStockTable::SetInteger(const QString& field, int32_t value) {
    SetValue(field, QVariant(value));
}

void TSqliteStockTable::Post() {
    if (!inserting_) Fail(QStringLiteral("no record is being inserted"));
    // Cleared before the first step that can fail: after a failed Post a new Insert is needed.
    inserting_ = false;
    QSqlDriver* driver = database_.driver();
    const QString table = driver->escapeIdentifier(table_, QSqlDriver::TableName);
    QString sql;
    // SQLite accepts no empty column list, so a record without values needs this form.
    if (pending_.empty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        QStringList names;
        QStringList marks;
        for (const auto& entry : pending_) {
            names << driver->escapeIdentifier(entry.first, QSqlDriver::FieldName);
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    QSqlQuery query(database_);
    if (!query.prepare(sql)) Fail(query.lastError().text());
    // Binding follows the order of pending_, the same order that produced the names and marks; two
    // fields give (a, b) and (?, ?).
    for (const auto& entry : pending_)
        query.addBindValue(entry.second);
    pending_.clear();
    if (!query.exec()) Fail(query.lastError().text());
}

// Opens no transaction of its own. Only a caller that wraps the emptying and the refill in one
// transaction gets the old rows back after a failure.
void TSqliteStockTable::Empty() {
    if (!IsOpen()) Fail(QStringLiteral("the table is not open"));
    QSqlQuery query(database_);
    const QString table = database_.driver()->escapeIdentifier(table_, QSqlDriver::TableName);
    if (!query.exec(QStringLiteral("DELETE FROM %1").arg(table))) Fail(query.lastError().text());
}

void TSqliteStockTable::SetFloat(const QString& field, double value) {
    SetValue(field, QVariant(value));
}
