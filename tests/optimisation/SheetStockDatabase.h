#pragma once

#include "Rozkroj.h"
#include "StockTable.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

// A stock database file with the sheet table `magazyn_arkuszy`, installed as
// the run's stock table while the object lives. Table names the table the
// opener opens (a missing one makes every write fail).
class TSheetStockDatabase {
public:
    explicit TSheetStockDatabase(const QString& path) : connection_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path);
        Ready =
            db.open() && Exec(QStringLiteral("CREATE TABLE magazyn_arkuszy (Nazwa TEXT, Dlugosc INTEGER, "
                                             "Szerokosc INTEGER, Ilosc INTEGER, Struktura TEXT, Typ TEXT, "
                                             "Jest_odpadem INTEGER)"));
        SetSheetStockTableOpener([this] {
            return std::make_unique<TSqliteStockTable>(QSqlDatabase::database(connection_), Table);
        });
    }
    ~TSheetStockDatabase() {
        SetSheetStockTableOpener({});
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
    TSheetStockDatabase(const TSheetStockDatabase&) = delete;
    TSheetStockDatabase& operator=(const TSheetStockDatabase&) = delete;

    bool Exec(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(connection_));
        return query.exec(sql);
    }
    // "name=quantity" per row, in table order.
    QStringList Rows() const {
        QStringList out;
        QSqlQuery query(QSqlDatabase::database(connection_));
        query.exec(QStringLiteral("SELECT Nazwa, Ilosc FROM magazyn_arkuszy"));
        while (query.next())
            out << query.value(0).toString() + QStringLiteral("=") + query.value(1).toString();
        return out;
    }

    bool Ready = false;
    QString Table = QStringLiteral("magazyn_arkuszy");

private:
    QString connection_;
};
