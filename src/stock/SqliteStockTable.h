#pragma once

#include "model/Class_dodatki.h"
#include "model/StockTable.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

// A table of an SQLite database opened through QtSql. The table name must be
// one of the database's own tables; the columns are the table's own. Values
// are always bound as parameters.
class TSqliteStockTable : public TExtrasStockTable {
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
    void SetFloat(const QString& field, double value) override;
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
