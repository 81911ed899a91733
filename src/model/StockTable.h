#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <stdexcept>
#include <utility>
#include <vector>

// What the sheet list needs of the stock table when it writes its sheets:
// append a record, set its fields by name, post it, all inside a
// transaction. The stock database implements it.
class TStockTable {
public:
    virtual ~TStockTable() = default;

    virtual bool IsOpen() const = 0;
    virtual bool HasField(const QString& name) const = 0;

    // Transactions nest: only the outermost commit makes the writes
    // permanent, and a rollback at any depth undoes the whole transaction.
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() noexcept = 0;

    virtual void Insert() = 0;
    virtual void SetText(const QString& field, const QString& value) = 0;
    virtual void SetInteger(const QString& field, int32_t value) = 0;
    virtual void Post() = 0;

    // Runs writeRows inside one transaction: committed when it returns,
    // rolled back and rethrown when it throws. False for a closed table.
    template <typename WriteRows> bool WriteInTransaction(WriteRows&& writeRows) {
        if (!IsOpen()) return false;
        BeginTransaction();
        try {
            writeRows();
            CommitTransaction();
        } catch (...) {
            RollbackTransaction();
            throw;
        }
        return true;
    }
};

// Raised by a stock table for a missing column or a failed statement; the
// message names the table and the column or the database's error.
class TStockTableError : public std::runtime_error {
public:
    explicit TStockTableError(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// A table of an SQLite database opened through QtSql. The table name must be
// one of the database's own tables; the columns are the table's own. Values
// are always bound as parameters.
class TSqliteStockTable : public TStockTable {
public:
    TSqliteStockTable(QSqlDatabase database, const QString& table);

    bool IsOpen() const override;
    bool HasField(const QString& name) const override;

    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() noexcept override;

    void Insert() override;
    void SetText(const QString& field, const QString& value) override;
    void SetInteger(const QString& field, int32_t value) override;
    void Post() override;

    // Deletes every record of the table (the stock is saved as a whole).
    void Empty();

private:
    void SetValue(const QString& field, const QVariant& value);
    [[noreturn]] void Fail(const QString& what) const;

    QSqlDatabase database_;
    QString table_;       // as the database lists it; empty when not found
    QStringList columns_; // the table's columns in their order
    std::vector<std::pair<QString, QVariant>> pending_;
    bool inserting_ = false;
    int depth_ = 0;
    bool failed_ = false;
};
