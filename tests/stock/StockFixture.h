#pragma once

#include "Moduldanych.h"
#include "TestEnvironment.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

// A test's own data folder with the stock database module over it.
class StockFixture : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        connection_ = QUuid::createUuid().toString();
    }
    void TearDown() override {
        closeProbe();
        database_.reset();
        TestEnvironment::TearDown();
    }

    // Creates the data module as the start-up does.
    TBazaDanych& startDatabase() {
        database_ = std::make_unique<TBazaDanych>();
        BazaDanych = database_.get();
        return *database_;
    }

    // A connection of the test's own to the stock database file.
    QSqlDatabase probe() {
        if (!QSqlDatabase::contains(connection_)) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
            db.setDatabaseName(TBazaDanych::StockDatabasePath());
            db.open();
        }
        return QSqlDatabase::database(connection_);
    }
    bool exec(const QString& sql) {
        QSqlQuery query(probe());
        return query.exec(sql);
    }
    // Every row of a table as "a|b|c", in table order.
    QStringList rows(const QString& table) {
        QStringList out;
        QSqlQuery query(probe());
        query.exec(QStringLiteral("SELECT * FROM ") + table);
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            out << fields.join(u'|');
        }
        return out;
    }
    QStringList columns(const QString& table) {
        QStringList out;
        const QSqlRecord record = probe().record(table);
        for (int i = 0; i < record.count(); ++i)
            out << record.fieldName(i);
        return out;
    }
    void closeProbe() {
        if (!QSqlDatabase::contains(connection_)) return;
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }

    std::unique_ptr<TBazaDanych> database_;
    QString connection_;
};
