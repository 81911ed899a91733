/*
 * Opens the report and stock SQLite databases and moves the sheet and extras stock between the
 * stock database and lists in memory. The data module keeps both connections by name and reopens
 * the stock one on demand; where a SQLite file does not exist yet, an Access file beside it is
 * copied first. A load reads into a local list, hands the rows over only after the whole table was
 * read, and records Loaded or Failed on the module. A save checks that record, so a successful
 * load must come before a table is emptied and rewritten. Table errors travel as TStockTableError
 * up to the load or save function, which shows them.
 */
#include "Moduldanych.h"

#include "SqliteStockTable.h"

#include "model/Class_tlumaczenie.h"

#include "model/Class_dodatki.h"
#include "model/Class_lista_arkuszy.h"
#include "platform/AccessDatabase.h"
#include "platform/Folders.h"
#include "platform/Logging.h"
#include "platform/Messages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

// The constructor does not set this pointer, but the destructor clears it. While it is null the
// load functions return false without a message.
TBazaDanych* BazaDanych = nullptr;

namespace {

// The schema and the SELECT and ALTER statements spell the table names out again, so a rename has
// to be made in all of them.
const QString kSheetTable = QStringLiteral("magazyn_arkuszy");
const QString kExtrasTable = QStringLiteral("magazyn_dodatkow");

// IF NOT EXISTS leaves a table copied from an Access file as it is, whatever columns it has. That
// is why the readers check the columns themselves.
QStringList stockSchema() {
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS magazyn_arkuszy (Nazwa TEXT, Dlugosc INTEGER, "
                           "Szerokosc INTEGER, Dl_netto INTEGER, Szer_netto INTEGER, Ilosc INTEGER, "
                           "Struktura TEXT, Typ TEXT, Jest_odpadem INTEGER)"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS magazyn_dodatkow (Nazwa TEXT, Jm TEXT, Uwagi TEXT, "
                           "Cena REAL, Ilosc INTEGER)")};
}

QStringList reportSchema() {
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS Raport_optymalizacji (ID INTEGER PRIMARY KEY)")};
}

void showError(const QString& message) {
    Messages::show({message, UserText(3), Messages::Icon::Error, Messages::Ok});
}

// A stock whose table was not read is not written over it: the rows there
// may be all the workshop has.
bool refusedUnlessLoaded(TBazaDanych::LoadState state) {
    // Any state other than Loaded refuses the save, so a stock that was never read is protected
    // like one whose read failed.
    if (state == TBazaDanych::LoadState::Loaded) return false;
    showError(UserText(499));
    return true;
}

[[noreturn]] void fail(const QString& table, const QString& what) {
    throw TStockTableError(QStringLiteral("%1: %2").arg(table, what));
}

void exec(QSqlQuery& query, const QString& table, const QString& sql) {
    if (!query.exec(sql)) fail(table, query.lastError().text());
}

// The position of each named column in the row set; a missing one is an
// error of the table.
std::vector<int> columnsOf(const QSqlRecord& record, const QString& table, const QStringList& names) {
    // The result follows the order of names, not of the table: at[0] belongs to the first name
    // asked for. Rows from SELECT * can then be read from tables whose columns stand in another
    // order.
    std::vector<int> columns;
    for (const QString& name : names) {
        const int at = record.indexOf(name);
        if (at < 0) fail(table, QStringLiteral("field '%1' not found").arg(name));
        columns.push_back(at);
    }
    return columns;
}

// "12,5" and "12.5" are the same price whatever the locale; anything that is
// not a plain number is 0.
float priceOf(const QString& stored) {
    // " 12,5 " becomes "12.5" and gives 12.5, while "1.234,50" becomes "1.234.50", which is no
    // number and gives 0.
    QString normalised = stored.trimmed();
    normalised.replace(u',', u'.');
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    return ok ? float(value) : 0.0f;
}

// The Access file an older installation kept in place of the database at
// path: the same base name with ".mdb", in any letter case (the Windows
// names came in upper and lower case).
QString accessFileBeside(const QString& path) {
    // For TN_MAINBASE.sqlite the wanted name is TN_MAINBASE.mdb, and a file called tn_mainbase.MDB
    // matches too. The names are compared here because a plain existence test would depend on
    // letter case on some file systems.
    const QFileInfo info(path);
    const QString wanted = info.completeBaseName() + QStringLiteral(".mdb");
    QDirIterator entries(info.absolutePath(), QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().compare(wanted, Qt::CaseInsensitive) == 0) return entries.filePath();
    }
    return {};
}

// Copies every table of the Access file into a new SQLite file at path. The
// copy is built beside it and renamed into place only when whole, so a
// failed copy leaves no database and the next start tries again instead of
// starting from an empty stock.
bool copyAccessFile(const QString& accessPath, const QString& path) {
    QString error;
    const std::unique_ptr<Access::TTableSource> source = Access::openMdbFile(accessPath, &error);
    const QString temporary = path + QStringLiteral(".kopia");
    const QString connection = QStringLiteral("copy-") + QUuid::createUuid().toString();
    bool copied = false;
    if (source) {
        // A temporary file left by an interrupted copy would be opened with its old tables still
        // in it, so it goes first.
        QFile::remove(temporary);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(temporary);
        copied = db.open() && Access::installJetComparisons(db);
        if (!copied && error.isEmpty()) error = db.lastError().text();
        // The first table that fails ends the copying, and its name is put before the error text
        // for the log.
        for (const QString& table : source->UserTables()) {
            if (!copied) break;
            copied = Access::copyTable(*source, table, db, &error);
            if (!copied) error = table + QStringLiteral(": ") + error;
        }
        db.close();
    }
    // The handle db went out of scope with the block above; Qt wants no handle left when a
    // connection is removed.
    QSqlDatabase::removeDatabase(connection);
    // QFile::rename does not overwrite an existing file, so this relies on the caller having found
    // nothing at path.
    copied = copied && QFile::rename(temporary, path);
    if (!copied) {
        QFile::remove(temporary);
        OutputDebugString(QStringLiteral("Baza danych: ") + accessPath + QStringLiteral(": ") + error);
    }
    return copied;
}

// Without a data module, or when opening fails, the result is a database that is not open. Callers
// have to test for that.
QSqlDatabase connectedStock() {
    if (!BazaDanych) return {};
    return BazaDanych->StockDatabase();
}

} // namespace

// --- The data module -----------------------------------------------------------

TBazaDanych::TBazaDanych(QObject* parent)
    : QObject(parent), stockConnection_(QStringLiteral("TN_MAINBASE-") + QUuid::createUuid().toString()),
      reportConnection_(QStringLiteral("tn_base-") + QUuid::createUuid().toString()) {
    DataModuleCreate();
}

TBazaDanych::~TBazaDanych() {
    // The inner block ends the life of the db handle before removeDatabase runs. The false
    // argument looks the connection up without opening it.
    for (const QString& name : {stockConnection_, reportConnection_}) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isValid()) db.close();
        }
        if (QSqlDatabase::contains(name)) QSqlDatabase::removeDatabase(name);
    }
    // Another module may already have taken the global pointer, so it is cleared only when it
    // still points here.
    if (BazaDanych == this) BazaDanych = nullptr;
}

QString TBazaDanych::StockDatabasePath() {
    return Folders::DataPath(QStringLiteral("baza_danych/TN_MAINBASE.sqlite"));
}

QString TBazaDanych::ReportDatabasePath() {
    return Folders::DataPath(QStringLiteral("baza_danych/tn_base.sqlite"));
}

// Can be called again at any time: a known connection is reused, and one that is already open
// returns at once. Otherwise the folder, the Access copy, the opening and the schema follow in
// that order.
bool TBazaDanych::OpenDatabase(const QString& connection, const QString& path, const QStringList& schema) {
    QSqlDatabase db = QSqlDatabase::contains(connection)
                          ? QSqlDatabase::database(connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (db.isOpen()) return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // This has to come before db.open, which creates a missing file. If a failed copy went on to
    // open, the empty database would exist at the next start and the Access file would not be
    // tried again.
    if (!QFileInfo::exists(path)) {
        const QString accessPath = accessFileBeside(path);
        if (!accessPath.isEmpty() && !copyAccessFile(accessPath, path)) return false;
    }
    db.setDatabaseName(path);
    // Text columns copied from an Access file compare as they did there.
    if (!db.open() || !Access::installJetComparisons(db)) {
        OutputDebugString(QStringLiteral("Baza danych: ") + db.lastError().text());
        return false;
    }
    QSqlQuery query(db);
    for (const QString& statement : schema) {
        if (!query.exec(statement)) {
            OutputDebugString(QStringLiteral("Baza danych: ") + query.lastError().text());
            // Closing makes the next call go through the setup again instead of returning at the
            // open check with tables missing.
            db.close();
            return false;
        }
    }
    return true;
}

void TBazaDanych::DataModuleCreate() {
    const bool report = OpenDatabase(reportConnection_, ReportDatabasePath(), reportSchema());
    // The stock database is not tried here when the report database failed, so one message covers
    // both. StockDatabase can still open it later.
    const bool stock = report && OpenDatabase(stockConnection_, StockDatabasePath(), stockSchema());
    if (!report || !stock) Messages::show({UserText(223), QString(), Messages::Icon::None, Messages::Ok});
}

QSqlDatabase TBazaDanych::StockDatabase() {
    if (!OpenDatabase(stockConnection_, StockDatabasePath(), stockSchema())) return {};
    return QSqlDatabase::database(stockConnection_, false);
}

// --- Grain texts -----------------------------------------------------------------

TStockGrainTexts::TStockGrainTexts() {
    // Grain is stored as a translated text. Collecting the texts of every language lets a stock
    // saved under one interface language be read under another.
    for (const auto& [number, grain] : {std::pair{61, 0}, std::pair{89, 1}, std::pair{88, 2}}) {
        for (const QString& text : TLUM->TranslateInEveryLanguage(number))
            known_.emplace_back(text, grain);
    }
}

int32_t TStockGrainTexts::GrainOf(const QString& stored) const {
    // The comparison is exact, including letter case. The first match wins, and an unknown or
    // empty text that matches nothing falls through to 0.
    for (const auto& [text, grain] : known_) {
        if (stored == text) return grain;
    }
    return 0;
}

// --- Sheet stock -------------------------------------------------------------------

namespace {

// Appends the table's rows to read and throws TStockTableError on any failure, possibly after some
// rows were added. The caller therefore passes a scratch list.
void readSheetRows(QSqlDatabase db, ListaArkuszy& read) {
    QSqlQuery query(db);
    // A table that lacks a column the sheets need is left as it is.
    const QSqlRecord table = db.record(kSheetTable);
    if (table.isEmpty()) fail(kSheetTable, QStringLiteral("the table is not there"));
    columnsOf(table, kSheetTable,
              {QStringLiteral("Nazwa"), QStringLiteral("Szerokosc"), QStringLiteral("Dlugosc"),
               QStringLiteral("Ilosc"), QStringLiteral("Struktura"), QStringLiteral("Typ")});
    // A table without the offcut column gets it here, before the SELECT. Its existing rows hold
    // NULL there, which toInt turns into 0, so they load as sheets that are not offcuts.
    if (table.indexOf(QStringLiteral("Jest_odpadem")) < 0)
        exec(query, kSheetTable,
             QStringLiteral("ALTER TABLE magazyn_arkuszy ADD COLUMN Jest_odpadem INTEGER"));
    exec(query, kSheetTable, QStringLiteral("SELECT * FROM magazyn_arkuszy"));
    // The positions are taken again from the result of the query, since the table may just have
    // gained a column.
    const std::vector<int> at =
        columnsOf(query.record(), kSheetTable,
                  {QStringLiteral("Nazwa"), QStringLiteral("Szerokosc"), QStringLiteral("Dlugosc"),
                   QStringLiteral("Ilosc"), QStringLiteral("Struktura"), QStringLiteral("Typ"),
                   QStringLiteral("Jest_odpadem")});
    const TStockGrainTexts grains;
    while (query.next()) {
        read.Add(query.value(at[0]).toString(), query.value(at[1]).toInt(), query.value(at[2]).toInt(),
                 query.value(at[3]).toInt(), grains.GrainOf(query.value(at[4]).toString()),
                 query.value(at[5]).toString(), true, query.value(at[6]).toInt() != 0);
    }
    // next() returns false both at the end of the rows and on an error. Without this check a
    // partly read stock would count as loaded, and the next save would write it over the full
    // table.
    if (query.lastError().isValid()) fail(kSheetTable, query.lastError().text());
}

} // namespace

// The rows are added to what stock already holds; nothing is cleared here. On failure stock stays
// untouched and the Failed state blocks later saves.
bool LoadSheetStockTable(ListaArkuszy& stock) {
    if (!BazaDanych) return false;
    QSqlDatabase db = connectedStock();
    if (!db.isOpen()) {
        BazaDanych->SheetStockState = TBazaDanych::LoadState::Failed;
        showError(UserText(223));
        return false;
    }
    ListaArkuszy read;
    try {
        readSheetRows(db, read);
    } catch (const TStockTableError& error) {
        BazaDanych->SheetStockState = TBazaDanych::LoadState::Failed;
        showError(error.Message());
        return false;
    }
    for (const arkusz& sheet : read.Sheets)
        stock.Add(sheet.Name, sheet.Width, sheet.Length, sheet.Quantity, sheet.Grain, sheet.Material, true,
                  sheet.IsOffcut != 0);
    // Set only after all rows were handed over, because this state is what allows
    // SaveSheetStockTable to rewrite the table.
    BazaDanych->SheetStockState = TBazaDanych::LoadState::Loaded;
    return true;
}

bool SaveSheetStockTable(const ListaArkuszy& stock) {
    if (!BazaDanych) {
        OutputDebugString("SaveSheetStockTable: no stock database");
        return true;
    }
    if (refusedUnlessLoaded(BazaDanych->SheetStockState)) return false;
    try {
        TSqliteStockTable table(connectedStock(), kSheetTable);
        if (!table.IsOpen()) fail(kSheetTable, QStringLiteral("the table is not open"));
        // Between Empty and the end of the writing the table lacks rows, so both steps share one
        // transaction. A false from WriteStockTable is turned into an exception, so that it does
        // not pass for a finished write.
        table.WriteInTransaction([&] {
            table.Empty();
            if (!stock.WriteStockTable(table)) fail(kSheetTable, QStringLiteral("the table is not open"));
        });
    } catch (const TStockTableError& error) {
        showError(error.Message());
        return false;
    }
    return true;
}

// --- Extras stock --------------------------------------------------------------------

bool LoadExtrasStockTable(ListaDodatkow& stock) {
    if (!BazaDanych) return false;
    QSqlDatabase db = connectedStock();
    ListaDodatkow read;
    try {
        // A closed database is thrown as a table error too, so every failure takes the same way
        // out: Failed state, message, false.
        if (!db.isOpen()) fail(kExtrasTable, UserText(223));
        QSqlQuery query(db);
        exec(query, kExtrasTable, QStringLiteral("SELECT * FROM magazyn_dodatkow"));
        const std::vector<int> at =
            columnsOf(query.record(), kExtrasTable,
                      {QStringLiteral("Nazwa"), QStringLiteral("Jm"), QStringLiteral("Cena"),
                       QStringLiteral("Uwagi"), QStringLiteral("Ilosc")});
        while (query.next()) {
            // The price is read as text and goes through priceOf, so a column that holds "12,5"
            // works as well as one with real numbers.
            read.Add(query.value(at[0]).toString(), query.value(at[1]).toString(),
                     priceOf(query.value(at[2]).toString()), query.value(at[3]).toString(),
                     float(query.value(at[4]).toInt()));
        }
        if (query.lastError().isValid()) fail(kExtrasTable, query.lastError().text());
    } catch (const TStockTableError& error) {
        BazaDanych->ExtrasStockState = TBazaDanych::LoadState::Failed;
        showError(error.Message());
        return false;
    }
    // Reached only when every row was read, so a failed load leaves the caller's list as it was.
    stock = std::move(read);
    BazaDanych->ExtrasStockState = TBazaDanych::LoadState::Loaded;
    return true;
}

bool SaveExtrasStockTable(const ListaDodatkow& stock) {
    if (!BazaDanych) return false;
    // The extras have a load state of their own: a failed sheet load does not block this save, nor
    // the other way round.
    if (refusedUnlessLoaded(BazaDanych->ExtrasStockState)) return false;
    try {
        TSqliteStockTable table(connectedStock(), kExtrasTable);
        if (!table.IsOpen()) fail(kExtrasTable, QStringLiteral("the table is not open"));
        table.WriteInTransaction([&] {
            table.Empty();
            stock.WriteToDataSet(table);
        });
    } catch (const TStockTableError& error) {
        showError(error.Message());
        return false;
    }
    return true;
}
