#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>

// The rows of the sheet stock table in a database file, "name=quantity"
// each, in table order; read through a connection of its own.
inline QStringList StockTableRows(const QString& path) {
    const QString name = QUuid::createUuid().toString();
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT Nazwa, Ilosc FROM magazyn_arkuszy"));
            while (query.next())
                rows << query.value(0).toString() + QStringLiteral("=") + query.value(1).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}
