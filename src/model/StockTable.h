#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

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
