// How long the first look at a price database stops the window's thread:
// the longest pause between two ticks of a 2 ms timer on that thread while
// the database is copied into memory, once on that thread itself and once as
// the order import window does it, on a thread of its own. For an Access
// file, and for a generated base of many orders (an SQLite file standing in
// for the Access file, copied table by table as the Access layer copies).
// Run: QT_QPA_PLATFORM=offscreen build/bin/price_base_bench [file.mdb] [orders]
#include "AccessDatabase.h"
#include "AccessTableSource.h"
#include "Lista_zlecen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The tables of an SQLite file handed out as an Access file's are.
class SqliteSource : public Access::TTableSource {
public:
    explicit SqliteSource(QSqlDatabase db) : db_(std::move(db)) {}
    QStringList UserTables() const override { return db_.tables(); }
    bool ReadTable(const QString& table, const ColumnsSink& columns, const RowSink& row,
                   QString*) const override {
        QSqlQuery query(db_);
        if (!query.exec(QStringLiteral("SELECT * FROM ") + Access::quoteIdentifier(table))) return false;
        const QSqlRecord record = query.record();
        QList<Access::TableColumn> list;
        for (int i = 0; i < record.count(); ++i)
            list.append({record.fieldName(i), Access::ColumnKind::Text});
        columns(list);
        while (query.next()) {
            QVariantList values;
            for (int i = 0; i < record.count(); ++i)
                values.append(query.value(i));
            row(values);
        }
        return true;
    }

private:
    QSqlDatabase db_;
};

void makeOrders(const QString& path, int orders) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE zlecenia (Autonumer INTEGER, id_zlecenia TEXT, Imie TEXT, "
                          "Nazwisko TEXT, Data_projektu TEXT)"));
    q.exec(QStringLiteral("CREATE TABLE szafka (nr_zlecenia TEXT, nazwa TEXT, ilosc TEXT, handle TEXT, "
                          "wymiary TEXT)"));
    db.transaction();
    QSqlQuery order(db), cabinet(db);
    order.prepare(QStringLiteral("INSERT INTO zlecenia VALUES (?, ?, ?, ?, ?)"));
    cabinet.prepare(QStringLiteral("INSERT INTO szafka VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < orders; ++i) {
        order.addBindValue(i);
        order.addBindValue(QStringLiteral("Zlecenie %1").arg(i));
        order.addBindValue(QStringLiteral("Jan"));
        order.addBindValue(QStringLiteral("Kowalski %1").arg(i % 977));
        order.addBindValue(QStringLiteral("2024-03-%1T00:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        order.exec();
        cabinet.addBindValue(QString::number(i));
        cabinet.addBindValue(QStringLiteral("D%1").arg(30 + i % 60));
        cabinet.addBindValue(QStringLiteral("1"));
        cabinet.addBindValue(QStringLiteral("H%1").arg(i));
        cabinet.addBindValue(QStringLiteral("600x560x720"));
        cabinet.exec();
    }
    db.commit();
}

// The generated base copied into memory under connection, on the calling
// thread; the copy's image when image is given.
void copyGenerated(const QString& path, const QString& connection, Access::TCopyImage* image) {
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection + u'f');
        file.setDatabaseName(path);
        file.open();
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        copy.setDatabaseName(QStringLiteral(":memory:"));
        copy.open();
        Access::installJetComparisons(copy);
        const SqliteSource source(file);
        for (const QString& table : source.UserTables())
            Access::copyTable(source, table, copy);
        if (image) {
            sqlite3_int64 size = 0;
            sqlite3* handle = *static_cast<sqlite3* const*>(copy.driver()->handle().data());
            unsigned char* bytes = sqlite3_serialize(handle, "main", &size, 0);
            image->bytes = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
            sqlite3_free(bytes);
        }
    }
    QSqlDatabase::removeDatabase(connection + u'f');
    QSqlDatabase::removeDatabase(connection);
}

// The longest pause of this thread's event loop, in ms, while work runs
// from it.
double longestStall(const std::function<void()>& work) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QTimer::singleShot(20, [&] {
        work();
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
    });
    clock.start();
    tick.start();
    loop.exec();
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString mdb = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int orders = argc > 2 ? std::atoi(argv[2]) : 50000;
    if (!mdb.isEmpty()) {
        const double before = longestStall([&] { Access::database(mdb); });
        Access::releaseDatabases();
        TImpZlec window;
        const double after = longestStall([&] { window.PreparePriceDatabase(mdb); });
        std::printf("%s: window stopped %.1f ms copying on its thread, %.1f ms copying aside%s\n",
                    qPrintable(mdb), before, after, Access::hasCopy(mdb) ? "" : " (no copy kept)");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cennik_m.sqlite"));
    makeOrders(path, orders);
    const double before = longestStall([&] { copyGenerated(path, QStringLiteral("here"), nullptr); });
    Access::TCopyImage image;
    const double after = longestStall([&] {
        QEventLoop wait;
        std::unique_ptr<QThread> copier(
            QThread::create([&] { copyGenerated(path, QStringLiteral("aside"), &image); }));
        QObject::connect(copier.get(), &QThread::finished, &wait, &QEventLoop::quit);
        copier->start();
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        copier->wait();
        image.modified = QFileInfo(path).lastModified();
        image.size = QFileInfo(path).size();
        Access::adoptCopy(path, image);
    });
    std::printf("generated base of %d orders (%lld bytes in memory): window stopped %.1f ms copying on "
                "its thread, %.1f ms copying aside\n",
                orders, qlonglong(image.bytes.size()), before, after);
    return 0;
}
