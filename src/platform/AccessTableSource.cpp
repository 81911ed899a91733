/*
 * Reads the tables of an Access file through libmdb and hands them out as Qt values. openMdbFile()
 * opens and checks the file, sets the libmdb options that the reading relies on and gives the
 * handle to an MdbSource. ReadTable() binds one buffer per column, reports the columns and then
 * passes on row after row, with value() turning libmdb's current row into QVariants. Those values
 * come partly from the bound buffers and partly from the handle's page buffer, so each row must be
 * converted before the next is fetched.
 */
#include "AccessTableSource.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <QtEndian>

#include <mdbtools.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace Access {

namespace {

// Memo texts longer than this come out cut by libmdb; cabinet descriptions
// and order texts stay far below it.
constexpr size_t BindSize = 256 * 1024;

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using MdbPtr = std::unique_ptr<MdbHandle, MdbCloser>;

struct TableCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableCloser>;

// The kinds must agree with what value() returns for the same type. Types not named here are read
// as text in both places.
ColumnKind kindOf(int mdbType) {
    switch (mdbType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return ColumnKind::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return ColumnKind::Real;
    case MDB_DATETIME:
        return ColumnKind::DateTime;
    case MDB_BINARY:
    case MDB_OLE:
        return ColumnKind::Blob;
    default:
        return ColumnKind::Text;
    }
}

// Access keeps a moment as days since 30 December 1899; the fraction is the
// time of day, also for days before that date.
QDateTime fromJetDate(double value) {
    // Truncation towards zero keeps the day and the time apart for negative values as well: -1.25
    // gives day -1 and fraction 0.25, which is 29 December 1899, 06:00. Rounding down would give
    // day -2.
    const double days = std::trunc(value);
    const qint64 msecs = std::llround(std::fabs(value - days) * 86400000.0);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    // Rounding can reach 86400000 ms, a full day, which QTime would wrap to midnight of the same
    // day; the limit keeps it at 23:59:59.999.
    return QDateTime(date, QTime(0, 0).addMSecs(static_cast<int>(std::min<qint64>(msecs, 86399999))));
}

// libmdb writes into buffer and length on every fetch, through the addresses given to it when the
// column was bound.
struct BoundColumn {
    MdbColumn* column = nullptr;
    std::vector<char> buffer;
    int length = 0;
};

class MdbSource final : public TTableSource {
public:
    explicit MdbSource(MdbPtr mdb) : mdb_(std::move(mdb)) {}

    QStringList UserTables() const override {
        QStringList names;
        if (!mdb_read_catalog(mdb_.get(), MDB_TABLE)) return names;
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                names.append(QString::fromUtf8(entry->object_name));
        }
        return names;
    }

    // Every failure is found before the first callback, so false means that neither sink was
    // called. On success columnsSink runs once, ahead of all rows.
    bool ReadTable(const QString& name, const ColumnsSink& columnsSink, const RowSink& rowSink,
                   QString* errorText) const override {
        MdbHandle* mdb = mdb_.get();
        if (!mdb_read_catalog(mdb, MDB_TABLE)) return fail(errorText, QStringLiteral("no catalogue"));
        MdbCatalogEntry* entry = findTable(name);
        if (!entry) return fail(errorText, QStringLiteral("no table ") + name);
        TablePtr table(mdb_read_table(entry));
        if (!table) return fail(errorText, QStringLiteral("unreadable table ") + name);
        if (!mdb_read_columns(table.get()))
            return fail(errorText, QStringLiteral("unreadable columns of ") + name);
        mdb_rewind_table(table.get());

        // Sized once and never resized afterwards, since libmdb keeps pointers to the length
        // members and the buffers.
        std::vector<BoundColumn> bound(table->num_cols);
        QList<TableColumn> columns;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            BoundColumn& b = bound[i];
            b.column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            // Each column takes the full 256 KiB, so a table of 40 columns needs 10 MiB while it
            // is read.
            b.buffer.assign(BindSize, 0);
            // libmdb counts bound columns from 1.
            mdb_bind_column(table.get(), static_cast<int>(i) + 1, b.buffer.data(), &b.length);
            columns.append({QString::fromUtf8(b.column->name), kindOf(b.column->col_type)});
        }
        columnsSink(columns);

        QVariantList row;
        // The same list is refilled for every row, so a sink must copy what it wants to keep.
        while (mdb_fetch_row(table.get())) {
            row.clear();
            for (BoundColumn& b : bound)
                row.append(value(b));
            rowSink(row);
        }
        return true;
    }

private:
    static bool fail(QString* errorText, const QString& reason) {
        if (errorText) *errorText = reason;
        return false;
    }

    // The name must match exactly, including letter case. System tables are not filtered out here,
    // unlike in UserTables().
    MdbCatalogEntry* findTable(const QString& name) const {
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && QString::fromUtf8(entry->object_name) == name)
                return entry;
        }
        return nullptr;
    }

    // Fixed-size numbers are taken from the row's bytes, not from libmdb's
    // text, which would follow the locale's decimal separator.
    QVariant value(BoundColumn& b) const {
        MdbColumn* col = b.column;
        const int type = col->col_type;
        // Access keeps a yes/no value in the row's null bits and not as data, so it has to be
        // handled before the test for an empty value below. The result is 1 or 0, never null.
        if (type == MDB_BOOL) return QVariant(qint64(b.length > 0 && b.buffer[0] == '1' ? 1 : 0));
        if (type == MDB_OLE) {
            if (b.length == 0) return QVariant();
            size_t size = 0;
            void* data = mdb_ole_read_full(mdb_.get(), col, &size);
            // QByteArray copies the object, so libmdb's block can be freed straight after.
            QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(size));
            g_free(data);
            return bytes;
        }
        // An empty value becomes null for these types. Text and memo go on and give an empty
        // string, so queries on a copy find '' where Access has a null text.
        if (col->cur_value_len == 0 && type != MDB_TEXT && type != MDB_MEMO) return QVariant();
        const unsigned char* raw = mdb_->pg_buf + col->cur_value_start;
        switch (type) {
        case MDB_BYTE:
            return QVariant(qint64(raw[0]));
        case MDB_INT:
            // The cast to 16 bits restores the sign: bytes FF FF read as 65535 become -1. The
            // 32-bit case below works the same way.
            return QVariant(qint64(static_cast<qint16>(mdb_get_int16(mdb_->pg_buf, col->cur_value_start))));
        case MDB_LONGINT:
            return QVariant(qint64(static_cast<qint32>(mdb_get_int32(mdb_->pg_buf, col->cur_value_start))));
        case MDB_FLOAT:
            return QVariant(double(mdb_get_single(mdb_->pg_buf, col->cur_value_start)));
        case MDB_DOUBLE:
            return QVariant(mdb_get_double(mdb_->pg_buf, col->cur_value_start));
        // Currency is a 64-bit little-endian integer in ten-thousandths: 125000 gives 12.5. memcpy
        // is used because the value may lie unaligned in the page.
        case MDB_MONEY: {
            qint64 units = 0;
            std::memcpy(&units, raw, sizeof units);
            return QVariant(double(qFromLittleEndian(units)) / 10000.0);
        }
        case MDB_DATETIME:
            return fromJetDate(mdb_get_double(mdb_->pg_buf, col->cur_value_start));
        case MDB_BINARY:
            return QByteArray(b.buffer.data(), b.length);
        case MDB_NUMERIC: {
            QByteArray text(b.buffer.data(), b.length);
            text.replace(',', '.');
            return text.toDouble();
        }
        default:
            return QString::fromUtf8(b.buffer.data(), b.length);
        }
    }

    MdbPtr mdb_;
};

} // namespace

std::unique_ptr<TTableSource> openMdbFile(const QString& path, QString* errorText) {
    // Jet 3 files carry single-byte text; the kitchen product writes them in
    // the Central European code page.
    static std::once_flag charset;
    // The variable must be set before mdb_open(), which prepares the text conversion. The last
    // argument 0 keeps a value that the environment already has.
    std::call_once(charset, [] { setenv("MDB_JET3_CHARSET", "CP1250", 0); });
    const QByteArray name = QFile::encodeName(path);
    MdbPtr mdb(mdb_open(name.constData(), MDB_NOFLAGS));
    if (!mdb) {
        if (errorText) *errorText = QStringLiteral("not an Access database");
        return nullptr;
    }
    // An Access 2007 or later file with an encoding key is encrypted with
    // its password, which libmdb cannot undo: its pages would read as an
    // empty database. (Older files' key is libmdb's to undo.)
    if (mdb->f->jet_version >= MDB_VER_ACCDB_2007 && mdb->f->db_key != 0) {
        if (errorText) *errorText = QStringLiteral("password-protected database");
        return nullptr;
    }
    // Must equal the size of the buffers in ReadTable(); a larger limit would let libmdb write
    // past their end.
    mdb_set_bind_size(mdb.get(), BindSize);
    // Makes libmdb write yes/no values as "1" and "0", which value() tests for.
    mdb_set_boolean_fmt_numbers(mdb.get());
    return std::make_unique<MdbSource>(std::move(mdb));
}

} // namespace Access
