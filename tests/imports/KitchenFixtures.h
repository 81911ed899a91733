#pragma once

// SQLite files standing in for the kitchen product's Access databases (the
// same tables and columns), opened by TBazyVN::OpenCabinetBase on whichever
// thread asks, and small file helpers.

#include "AccessDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

namespace KitchenFixtures {

// The connections a thread opened, removed when the thread ends (or when a
// test calls closeConnections on its own thread).
struct ThreadConnections {
    QStringList names;
    ~ThreadConnections() { clear(); }
    void clear() {
        for (const QString& name : names) {
            { QSqlDatabase::database(name, false).close(); }
            QSqlDatabase::removeDatabase(name);
        }
        names.clear();
    }
};

inline ThreadConnections& threadConnections() {
    thread_local ThreadConnections connections;
    return connections;
}

inline void closeConnections() {
    threadConnections().clear();
}

// The SQLite file at path on the calling thread; invalid when there is none.
inline QSqlDatabase open(const QString& path) {
    if (!QFileInfo(path).isFile()) return QSqlDatabase();
    const QString name = QStringLiteral("kitchen-%1-%2")
                             .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()))
                             .arg(QFileInfo(path).absoluteFilePath());
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    threadConnections().names.append(name);
    db.setDatabaseName(path);
    if (!db.open()) return QSqlDatabase();
    Access::installJetComparisons(db);
    return db;
}

// Creates the file at path and runs the statements in it.
inline void makeDatabase(const QString& path, const QStringList& statements) {
    QDir().mkpath(QFileInfo(path).path());
    const QString name = QStringLiteral("kitchen-make-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(query.exec(statement))
                << statement.toStdString() << ": " << query.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

inline void writeFile(const QString& path, const QByteArray& bytes = {}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace KitchenFixtures
