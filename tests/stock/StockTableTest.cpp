/*
 * Checks how a sheet list is written into an SQLite table, without the data module or a window.
 * Each test creates a table of a chosen shape with exec(), opens a TSqliteStockTable on the
 * fixture's connection, lets the list from stock() write itself into it and compares the raw rows.
 * The fixture's helpers and the table object share one named connection, so rows() also sees
 * changes that are not yet committed. The cases cover optional and required columns, nested
 * transactions, and tables that cannot be opened.
 */
#include "Class_lista_arkuszy.h"
#include "SqliteStockTable.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// The ID column comes first and is filled by SQLite itself, so rows() starts each line with 1, 2,
// 3 and so on.
const char* const kFullTable =
    "CREATE TABLE magazyn_arkuszy (ID INTEGER PRIMARY KEY, Nazwa TEXT, Dlugosc INTEGER, "
    "Szerokosc INTEGER, Dl_netto INTEGER, Szer_netto INTEGER, Ilosc INTEGER, "
    "Struktura TEXT, Typ TEXT, Jest_odpadem INTEGER)";
// Has neither ID nor the two net columns, which a write can do without.
const char* const kOldTable = "CREATE TABLE magazyn_arkuszy (Nazwa TEXT, Dlugosc INTEGER, Szerokosc INTEGER, "
                              "Ilosc INTEGER, Struktura TEXT, Typ TEXT, Jest_odpadem INTEGER)";
// Lacks Jest_odpadem, which a write cannot do without.
const char* const kNoOffcutColumn =
    "CREATE TABLE magazyn_arkuszy (Nazwa TEXT, Dlugosc INTEGER, Szerokosc INTEGER, "
    "Ilosc INTEGER, Struktura TEXT, Typ TEXT)";

// A stock database file of its own per test, closed and removed afterwards.
class StockTableTest : public ::testing::Test {
protected:
    // A fresh connection name per test keeps Qt's global list of connections free of clashes.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        name_ = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(dir_.filePath(QStringLiteral("TN_MAINBASE.sqlite")));
        ASSERT_TRUE(db.open());
    }
    void TearDown() override {
        {
            // The handle lives in its own block because removeDatabase() needs every QSqlDatabase
            // copy of that name gone; otherwise Qt warns and the connection is left unusable.
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

    // Passing false returns the connection as it is, without trying to open it.
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    void exec(const char* sql) {
        QSqlQuery query(db());
        // ASSERT_TRUE leaves just this helper: a failed statement marks the test as failed, but
        // the test body carries on.
        ASSERT_TRUE(query.exec(QString::fromUtf8(sql)));
    }
    QStringList rows() const {
        QStringList out;
        QSqlQuery query(db());
        query.exec(QStringLiteral("SELECT * FROM magazyn_arkuszy"));
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    // The folder is deleted when the fixture object is destroyed, after TearDown() has closed the
    // database file inside it.
    QTemporaryDir dir_;
    QString name_;
};

// The first sheet is 2800 wide and 2070 long, so its columns read 2070|2800. The last one has
// grain 9, outside the known 0 to 2, and is written as Brak.
ListaArkuszy stock() {
    ListaArkuszy list;
    list.Add(QStringLiteral("Płyta"), 2800, 2070, 3, 2, QStringLiteral("Dąb"), true, false);
    list.Add(QStringLiteral("wyłączona"), 1000, 1000, 1, 0, QStringLiteral("MDF"), false, false);
    list.Add(QStringLiteral("Resztka (odpad)"), 600, 1200, 1, 1, QStringLiteral("MDF"), true, true);
    list.Add(QStringLiteral("x'); DROP TABLE magazyn_arkuszy; --"), 10, 20, 1, 9, QStringLiteral("\"Typ\""),
             true, false);
    list.SetMarginsAll(10, 10, 5, 5);
    return list;
}

} // namespace

TEST_F(StockTableTest, WritesEveryActiveSheet) {
    exec(kFullTable);
    TSqliteStockTable table(db(), QStringLiteral("magazyn_arkuszy"));
    ASSERT_TRUE(table.IsOpen());
    EXPECT_TRUE(stock().WriteStockTable(table));
    // "Płyta" loses 10 of its length and 20 of its width: 2070 gives 2060 and 2800 gives 2780. The
    // third sheet is narrower than its margins and keeps 20 and 10 as net sides.
    EXPECT_EQ(rows(),
              (QStringList{
                  QStringLiteral("1|Płyta|2070|2800|2060|2780|3|Wzdłuż|Dąb|0"),
                  QStringLiteral("2|Resztka (odpad)|1200|600|1190|580|1|Wszerz|MDF|1"),
                  // Texts are bound as values, never read as SQL.
                  QStringLiteral("3|x'); DROP TABLE magazyn_arkuszy; --|20|10|20|10|1|Brak|\"Typ\"|0"),
              }));
}

TEST_F(StockTableTest, NetColumnsAreWrittenOnlyWhenTheTableHasThem) {
    exec(kOldTable);
    // The name is given in capitals although the table was created in lower case; it must still be
    // found.
    TSqliteStockTable table(db(), QStringLiteral("MAGAZYN_ARKUSZY"));
    EXPECT_FALSE(table.HasField(QStringLiteral("Dl_netto")));
    EXPECT_TRUE(stock().WriteStockTable(table));
    // value(1) yields an empty string when there are too few rows, so a short result fails the
    // comparison and does not crash.
    EXPECT_EQ(rows().value(1), QStringLiteral("Resztka (odpad)|1200|600|1|Wszerz|MDF|1"));
}

TEST_F(StockTableTest, AMissingColumnLeavesNothingOfTheWrite) {
    exec(kNoOffcutColumn);
    exec("INSERT INTO magazyn_arkuszy VALUES ('stary', 1, 1, 1, 'Brak', 'MDF')");
    TSqliteStockTable table(db(), QStringLiteral("magazyn_arkuszy"));
    try {
        // Unlike a table that is not there, which makes the write return false, a missing required
        // column throws, and the message names the column.
        stock().WriteStockTable(table);
        FAIL() << "a missing column must raise";
    } catch (const TStockTableError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Jest_odpadem"))) << error.what();
    }
    EXPECT_EQ(rows(), QStringList{QStringLiteral("stary|1|1|1|Brak|MDF")});
}

TEST_F(StockTableTest, TheStockIsReplacedInOneTransaction) {
    exec(kFullTable);
    exec("INSERT INTO magazyn_arkuszy (Nazwa) VALUES ('stary')");
    TSqliteStockTable table(db(), QStringLiteral("magazyn_arkuszy"));

    // The stock window empties the table and writes the list as one save.
    table.BeginTransaction();
    table.Empty();
    EXPECT_TRUE(stock().WriteStockTable(table));
    EXPECT_EQ(rows().size(), 3); // visible inside the transaction
    table.RollbackTransaction();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1|stary||||||||")});

    table.BeginTransaction();
    table.Empty();
    EXPECT_TRUE(stock().WriteStockTable(table));
    table.CommitTransaction();
    EXPECT_EQ(rows().size(), 3);

    // A failure inside spoils the outer transaction: its commit refuses.
    table.BeginTransaction();
    table.Empty();
    // The inner pair stands for a nested write that failed. The outer commit throws and the
    // emptying is undone, so the three rows committed before are still there.
    table.BeginTransaction();
    table.RollbackTransaction();
    EXPECT_THROW(table.CommitTransaction(), TStockTableError);
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(StockTableTest, NothingIsWrittenToATableThatIsNotThere) {
    TSqliteStockTable missing(db(), QStringLiteral("magazyn_arkuszy"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(stock().WriteStockTable(missing));

    // A real table now exists in the fixture's database, so the last check can show that nothing
    // reached it.
    exec(kFullTable);
    QSqlDatabase closed =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_ + QStringLiteral("-closed"));
    {
        // The table object is confined to this block, so it is gone before the connection is
        // removed.
        TSqliteStockTable table(closed, QStringLiteral("magazyn_arkuszy"));
        EXPECT_FALSE(table.IsOpen());
        EXPECT_FALSE(stock().WriteStockTable(table));
    }
    // Drops the local handle, which would otherwise still refer to the connection while it is
    // being removed.
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_ + QStringLiteral("-closed"));
    EXPECT_TRUE(rows().isEmpty());
}
