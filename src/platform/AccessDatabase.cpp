/*
 * Reads Access files into in-memory SQLite databases that the calling thread queries through
 * QtSql. database() looks in the thread's own map by absolute path, and makeCopy() fills a new
 * connection table by table when no current copy is there. Another thread can do the slow reading
 * instead: copyImage() serialises a copy to bytes, and adoptCopy() loads them on the querying
 * thread, where database() then finds them. Each connection opened here gets the LIKE and the
 * collation of Access before a table or image goes in, because the copied text columns name that
 * collation.
 */
#include "AccessDatabase.h"

#include "Logging.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace Access {

namespace {

QString fromSqlite(const unsigned char* text, int bytes) {
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text), bytes) : QString();
}

// SQL LIKE with % and _ (and an optional escape character) on case-folded
// text, so "ł" matches "Ł" as Access matches them.
bool likeMatch(QStringView pattern, QStringView text, QChar escape) {
    qsizetype p = 0, t = 0;
    // Only the last % seen needs to be remembered: on a mismatch it swallows one more character
    // and the rest of the pattern is tried again. With "a%bc" on "abxbc" the first try fails at
    // "x", the text position moves on from 1 to 2 and then 3, and "bc" matches there.
    qsizetype starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            QChar pc = pattern[p];
            if (pc == u'%' && pc != escape) {
                starP = ++p;
                starT = t;
                continue;
            }
            bool literal = false;
            // An escape character at the very end of the pattern has nothing to escape and is
            // compared as an ordinary character.
            if (!escape.isNull() && pc == escape && p + 1 < pattern.size()) {
                pc = pattern[p + 1];
                literal = true;
            }
            if ((!literal && pc == u'_') || pc == text[t]) {
                p += literal ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (starP < 0) return false;
        p = starP;
        t = ++starT;
    }
    // The text is used up, so only unescaped % signs may remain: an empty text matches "%" but not
    // "_".
    while (p < pattern.size() && pattern[p] == u'%' && pattern[p] != escape)
        ++p;
    return p == pattern.size();
}

// SQLite turns "X LIKE Y ESCAPE E" into like(Y, X, E), so the pattern comes first and the text
// second. A NULL in any argument makes the result NULL, as with the built-in operator.
void sqlLike(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    const QString pattern = fromSqlite(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
    const QString text = fromSqlite(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]));
    QChar escape;
    if (argc == 3) {
        const QString e = fromSqlite(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.front();
    }
    sqlite3_result_int(context, likeMatch(pattern.toCaseFolded(), text.toCaseFolded(), escape) ? 1 : 0);
}

// Zero means equal to SQLite, also for = and for grouping, so it is returned only for texts that
// match apart from letter case. When the collator gives zero for other texts, the folded texts
// decide.
int jetCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const QString left = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int order = compareText(left, right);
    if (order != 0 || left.compare(right, Qt::CaseInsensitive) == 0) return order;
    // Texts the collator calls equal but that differ keep a stable order.
    return left.toCaseFolded() < right.toCaseFolded() ? -1 : 1;
}

QString sqlType(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer:
        return QStringLiteral("INTEGER");
    case ColumnKind::Real:
        return QStringLiteral("REAL");
    case ColumnKind::DateTime:
        return QStringLiteral("DATETIME");
    case ColumnKind::Blob:
        return QStringLiteral("BLOB");
    case ColumnKind::Text:
        break;
    }
    // The collation is part of the column, so comparisons and sorting on it need no COLLATE in the
    // query. The connection must know JETNOCASE, which installJetComparisons() registers.
    return QStringLiteral("TEXT COLLATE JETNOCASE");
}

// Moments are stored as ISO text without milliseconds, such as 2024-03-05T14:30:00, whose text
// order is also the order in time. Other values pass unchanged.
QVariant bindable(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(Qt::ISODate);
    return value;
}

// The copies of the calling thread; connections belong to the thread that
// made them.
struct ThreadCopies {
    struct Copy {
        QString connection;
        QDateTime modified;
        qint64 size = 0;
    };
    // Keyed by absolute path. The map holds connection names and not QSqlDatabase handles, since a
    // handle kept here would still be in use when drop() removes the connection.
    std::map<QString, Copy> byPath;

    ~ThreadCopies() { clear(); }
    void clear() {
        for (auto& [path, copy] : byPath)
            drop(copy.connection);
        byPath.clear();
    }
    // The temporary handle must be gone before removeDatabase() runs, or Qt reports the connection
    // as still in use. Closing an in-memory database also discards its content. Passing false
    // keeps the lookup from opening a connection that failed to open.
    static void drop(const QString& connection) {
        { QSqlDatabase::database(connection, false).close(); }
        QSqlDatabase::removeDatabase(connection);
    }
};

void releaseMainThreadCopies();

ThreadCopies& threadCopies() {
    thread_local ThreadCopies copies;
    // The main thread's copies go while the application object still
    // exists, before the database drivers are unloaded.
    static std::once_flag cleanup;
    // The cleanup is registered on the first call from the main thread that finds an application
    // object; earlier calls leave the once_flag untouched. Other threads rely on the destructor of
    // their thread_local copies.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        std::call_once(cleanup, [] { qAddPostRoutine(releaseMainThreadCopies); });
    return copies;
}

void releaseMainThreadCopies() {
    threadCopies().clear();
}

// Qt's connection names are shared by the whole process, so the counter is atomic and common to
// the threads. A file read again gets a new name, never that of its dropped copy.
QString newConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("access-copy-") + QString::number(++counter);
}

bool fail(QString* errorText, const QString& reason) {
    if (errorText) *errorText = reason;
    return false;
}

// Gives the driver's native handle, or null when the driver is not SQLite's or the handle's type
// is not the expected one. The connection keeps ownership, so callers must not close it.
sqlite3* sqliteOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

// A new in-memory database under connection, with the comparisons of Access.
bool openMemory(const QString& connection, QString* errorText) {
    // On failure the connection stays registered under its name; both callers remove it with
    // ThreadCopies::drop().
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (db.open() && installJetComparisons(db)) return true;
    return fail(errorText, db.lastError().text());
}

// The file at path read into a new in-memory database under connection;
// false, with the connection dropped, when it cannot be.
bool makeCopy(const QString& path, const QString& connection, QString* errorText) {
    // The source is opened before the connection is created, so a file that cannot be opened
    // leaves nothing to drop.
    std::unique_ptr<TTableSource> source = openMdbFile(path, errorText);
    if (!source) return false;
    const bool ok = openMemory(connection, errorText);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        // A table that fails is only logged and does not change ok, so the copy counts as made
        // even when it lacks some tables.
        for (const QString& table : source->UserTables()) {
            QString reason;
            // One unreadable table does not hide the others.
            if (!copyTable(*source, table, db, &reason))
                OutputDebugString(QStringLiteral("Access: ") + path + QStringLiteral(": ") + table +
                                  QStringLiteral(": ") + reason);
        }
    }
    if (!ok) ThreadCopies::drop(connection);
    return ok;
}

// The bytes of a serialised database as the content of the open in-memory
// database under connection.
bool loadImage(const QString& connection, const QByteArray& bytes, QString* errorText) {
    const auto size = sqlite3_int64(bytes.size());
    // The buffer must come from SQLite's allocator, because SQLITE_DESERIALIZE_FREEONCLOSE makes
    // SQLite release it and RESIZEABLE lets it grow the block on later writes. That is why the
    // bytes are copied and the QByteArray's memory is not passed on.
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(size)));
    if (!buffer) return fail(errorText, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)));
    std::memcpy(buffer, bytes.constData(), size_t(size));
    // SQLite owns the buffer from here on, also when it refuses it.
    const int result =
        sqlite3_deserialize(sqliteOf(QSqlDatabase::database(connection, false)), "main", buffer, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    return result == SQLITE_OK || fail(errorText, QString::fromUtf8(sqlite3_errstr(result)));
}

} // namespace

int compareText(const QString& a, const QString& b) {
    // Built once per thread, as one QCollator must not be used by several threads at the same
    // time. The fixed Polish locale keeps the order independent of the user's settings.
    thread_local QCollator collator = [] {
        QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    // A quote inside the name is doubled: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool installJetComparisons(QSqlDatabase& db) {
    sqlite3* sqlite = sqliteOf(db);
    if (!sqlite) return false;
    // Functions and collations belong to the connection, not to the database content, so each new
    // connection has to register them again, also one that receives a finished image. The two
    // registrations of like serve LIKE without and with ESCAPE; sqlLike tells them apart by argc.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(sqlite, "like", 2, flags, nullptr, sqlLike, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(sqlite, "like", 3, flags, nullptr, sqlLike, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_collation(sqlite, "JETNOCASE", SQLITE_UTF8, nullptr, jetCollation) == SQLITE_OK;
}

bool copyTable(const TTableSource& source, const QString& table, QSqlDatabase& target, QString* errorText) {
    // The statement lives outside both callbacks: the column callback prepares it once and the row
    // callback runs it for each row. failure is shared too, by the callbacks and by ReadTable()
    // itself.
    QSqlQuery insert(target);
    QString failure;
    bool prepared = false;
    if (!target.transaction()) return fail(errorText, target.lastError().text());
    const bool read = source.ReadTable(
        table,
        [&](const QList<TableColumn>& columns) {
            QStringList defs, marks;
            for (const TableColumn& c : columns) {
                defs.append(quoteIdentifier(c.name) + u' ' + sqlType(c.kind));
                marks.append(QStringLiteral("?"));
            }
            QSqlQuery create(target);
            if (!create.exec(QStringLiteral("CREATE TABLE ") + quoteIdentifier(table) + QStringLiteral(" (") +
                             defs.join(QStringLiteral(", ")) + u')')) {
                failure = create.lastError().text();
                return;
            }
            // There is one placeholder per column, so two columns give VALUES (?, ?). Rows must
            // therefore carry their values in column order.
            prepared = insert.prepare(QStringLiteral("INSERT INTO ") + quoteIdentifier(table) +
                                      QStringLiteral(" VALUES (") + marks.join(QStringLiteral(", ")) + u')');
            if (!prepared) failure = insert.lastError().text();
        },
        [&](const QVariantList& row) {
            // The row callback cannot stop the reading, so after the first failure the remaining
            // rows are passed over.
            if (!prepared || !failure.isEmpty()) return;
            for (qsizetype i = 0; i < row.size(); ++i)
                insert.bindValue(static_cast<int>(i), bindable(row[i]));
            if (!insert.exec()) failure = insert.lastError().text();
        },
        &failure);
    // SQLite's CREATE TABLE is part of the transaction, so the rollback also removes the table and
    // no half-filled one stays behind. The fallback text covers a source that reports success
    // without having delivered columns.
    if (!read || !failure.isEmpty() || !prepared) {
        target.rollback();
        return fail(errorText, failure.isEmpty() ? QStringLiteral("no columns") : failure);
    }
    if (!target.commit()) return fail(errorText, target.lastError().text());
    return true;
}

QSqlDatabase database(const QString& path, QString* errorText) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        fail(errorText, QStringLiteral("no such file"));
        return QSqlDatabase();
    }
    ThreadCopies& copies = threadCopies();
    const QString key = info.absoluteFilePath();
    auto found = copies.byPath.find(key);
    if (found != copies.byPath.end()) {
        // Time and size must both match; a difference in either one causes a new reading.
        if (found->second.modified == info.lastModified() && found->second.size == info.size())
            return QSqlDatabase::database(found->second.connection);
        // Handles and queries that callers still hold on the old copy stop working here. The old
        // copy goes before the new reading, so if that fails the thread has no copy of this file.
        ThreadCopies::drop(found->second.connection);
        copies.byPath.erase(found);
    }

    const QString connection = newConnectionName();
    if (!makeCopy(path, connection, errorText)) return QSqlDatabase();
    copies.byPath[key] = {connection, info.lastModified(), info.size()};
    return QSqlDatabase::database(connection);
}

TCopyImage copyImage(const QString& path) {
    const QFileInfo info(path);
    // The file's state is taken before the reading. If the file changes meanwhile, the recorded
    // state no longer fits and database() reads it again after adoption.
    TCopyImage image{{}, info.lastModified(), info.size(), {}};
    if (!info.isFile()) {
        image.error = QStringLiteral("no such file");
        return image;
    }
    const QString connection = newConnectionName();
    if (!makeCopy(path, connection, &image.error)) return image;
    sqlite3_int64 size = 0;
    unsigned char* bytes =
        sqlite3_serialize(sqliteOf(QSqlDatabase::database(connection, false)), "main", &size, 0);
    if (bytes)
        image.bytes = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
    else
        image.error = QStringLiteral("the copy cannot be handed over");
    // QByteArray has made its own copy, so SQLite's block is released here; for a null pointer
    // this does nothing.
    sqlite3_free(bytes);
    ThreadCopies::drop(connection);
    return image;
}

// Applies the same test as database() but neither reads the file nor drops an outdated copy.
bool hasCopy(const QString& path) {
    const QFileInfo info(path);
    const ThreadCopies& copies = threadCopies();
    const auto found = copies.byPath.find(info.absoluteFilePath());
    return found != copies.byPath.end() && found->second.modified == info.lastModified() &&
           found->second.size == info.size();
}

bool adoptCopy(const QString& path, const TCopyImage& image, QString* errorText) {
    if (image.bytes.isEmpty()) return fail(errorText, image.error);
    const QString connection = newConnectionName();
    // The new copy is complete before the old one is touched, so a failed adoption leaves the
    // thread's earlier copy in use.
    if (!openMemory(connection, errorText) || !loadImage(connection, image.bytes, errorText)) {
        ThreadCopies::drop(connection);
        return false;
    }
    ThreadCopies& copies = threadCopies();
    const QString key = QFileInfo(path).absoluteFilePath();
    if (const auto old = copies.byPath.find(key); old != copies.byPath.end()) {
        ThreadCopies::drop(old->second.connection);
        copies.byPath.erase(old);
    }
    // Records the state stored in the image, not the file's present one, so an image that has
    // become outdated is replaced at the next database() call.
    copies.byPath[key] = {connection, image.modified, image.size};
    return true;
}

void releaseDatabases() {
    threadCopies().clear();
}

} // namespace Access
