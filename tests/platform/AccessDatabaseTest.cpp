/*
 * Checks how Access files are read, both directly through openMdbFile and as SQL through the
 * QSqlDatabase that database() returns for a path. Such a connection belongs to the calling thread
 * and is kept for later calls, so the fixture releases the databases after each test and the
 * worker thread that opens one releases its own. A copy can also travel between threads as plain
 * bytes, from copyImage on a worker to adoptCopy on the thread that will query it. Most expected
 * values come from two sample files; scratch copies are used where a test replaces or alters a
 * file.
 */
#include "AccessDatabase.h"
#include "TestData.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs one query and returns its first column as text, with the values bound to the placeholders
// by position from 0. The checks are EXPECT because gtest's ASSERT macros return without a value
// and so cannot stand in a function that returns a list. A query that fails is reported and also
// gives an empty list, so the caller's comparison fails as well.
QStringList column(QSqlDatabase db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(static_cast<int>(i), values[i]);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

class AccessDatabaseTest : public TestEnvironment {
protected:
    // The databases are released before the base class cleans up, so no connection is left open
    // while it does. This also keeps tests independent of each other: several open nwind.mdb, and
    // one begins by expecting that no copy of it exists.
    void TearDown() override {
        Access::releaseDatabases();
        TestEnvironment::TearDown();
    }
};

} // namespace

TEST_F(AccessDatabaseTest, ListsOnlyTheUserTablesOfJet3AndJet4Files) {
    auto jet3 = Access::openMdbFile(AccessSample("nwind.mdb"));
    ASSERT_TRUE(jet3);
    // The comparison covers the order too, which is not alphabetical: "Categories" follows
    // "Shippers". Sorting the names in UserTables() would fail here.
    EXPECT_EQ(jet3->UserTables(),
              (QStringList{u"Order Details"_s, u"Orders"_s, u"Products"_s, u"Shippers"_s, u"Categories"_s,
                           u"Customers"_s, u"Employees"_s, u"Suppliers"_s, u"Ums\u00e4tze"_s}));
    auto jet4 = Access::openMdbFile(AccessSample("DateTestDatabase.mdb"));
    ASSERT_TRUE(jet4);
    EXPECT_EQ(jet4->UserTables(), QStringList{u"DateTest"_s});
}

TEST_F(AccessDatabaseTest, CopiesTextNumbersAndDatesWithTheirTypes) {
    QString error;
    QSqlDatabase db = Access::database(AccessSample("nwind.mdb"), &error);
    ASSERT_TRUE(db.isOpen()) << error.toStdString();

    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(u"SELECT OrderID, OrderDate, Freight, ShipAddress, ShipVia FROM \"Ums\u00e4tze\" "
                       u"WHERE OrderID = 10330"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 10330);
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(1994, 11, 16), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 12.75);
    EXPECT_TRUE(q.value(3).toString().startsWith(u"Carrera 52 con Ave. Bol\u00edvar #65-98 Llano"_s));
    EXPECT_EQ(q.value(4).toInt(), 1);

    // In the product query below, || joins the values as text, so their stored types show: "18.0"
    // is a price kept as a real number, where an integer would give "18", and "0" is the cleared
    // flag.
    EXPECT_EQ(column(db, u"SELECT count(*) FROM Customers"_s), QStringList{u"91"_s});
    // Money, a flag and a memo with a line break.
    EXPECT_EQ(column(db, u"SELECT UnitPrice || '/' || Discontinued FROM Products WHERE ProductID = 1"_s),
              QStringList{u"18.0/0"_s});
    EXPECT_EQ(column(db, u"SELECT Address FROM Employees WHERE EmployeeID = 1"_s),
              QStringList{u"507 - 20th Ave. E.\r\nApt. 2A"_s});
}

TEST_F(AccessDatabaseTest, ReadsJet4DatesAcrossTheCenturiesAndLongTexts) {
    QSqlDatabase db = Access::database(AccessSample("DateTestDatabase.mdb"));
    ASSERT_TRUE(db.isOpen());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(u"SELECT IDCol, DateTimeCol, DateCol, LongTextCol FROM DateTest ORDER BY IDCol"_s));
    struct Row {
        int id;
        QDate dateTime, date;
        // Points at string literals, which live as long as the program, and is read up to the
        // terminating zero by QString::fromUtf16.
        const char16_t* longText;
    };
    // Rows 3 and 4 have a different year in each date column, so mixing up the columns would show.
    // Their dates also lie before 30 December 1899, day zero of Access dates, and so are stored as
    // negative day numbers. Row 5 holds the backslashes and letters themselves, while row 6 holds
    // a real carriage return and line feed.
    const Row expected[] = {
        {1, {2021, 12, 2}, {2021, 12, 2}, u"Hello"},
        {2, {9999, 1, 1}, {9999, 1, 1}, u"Year 9999"},
        {3, {1898, 1, 1}, {1899, 1, 1}, u"Pre-1900 years"},
        {4, {632, 1, 1}, {633, 1, 1}, u"Pre-1000 years"},
        {5, {2021, 12, 2}, {2021, 12, 2}, u"Escaped new line \\r\\n in field"},
        {6, {2021, 12, 2}, {2021, 12, 2}, u"New line\r\nin field"},
    };
    for (const Row& row : expected) {
        // ASSERT stops the test at a missing row; the reads below would otherwise come from a
        // query that stands on no record.
        ASSERT_TRUE(q.next()) << row.id;
        EXPECT_EQ(q.value(0).toInt(), row.id);
        EXPECT_EQ(q.value(1).toDateTime(), QDateTime(row.dateTime, QTime(0, 0))) << row.id;
        EXPECT_EQ(q.value(2).toDateTime().date(), row.date) << row.id;
        EXPECT_EQ(q.value(3).toString(), QString::fromUtf16(row.longText)) << row.id;
    }
    EXPECT_FALSE(q.next());
}

TEST_F(AccessDatabaseTest, BlobColumnsKeepTheirBytes) {
    QSqlDatabase db = Access::database(AccessSample("nwind.mdb"));
    QSqlQuery q(db);
    // SQLite works out the length and type itself, which checks the stored value and not just what
    // Qt hands back. For a blob, length() counts bytes; for text it would stop at the first zero
    // character, so a picture stored as text would not give 10746.
    ASSERT_TRUE(
        q.exec(u"SELECT Picture, length(Picture), typeof(Picture) FROM Categories WHERE CategoryID = 1"_s));
    ASSERT_TRUE(q.next());
    const QByteArray picture = q.value(0).toByteArray();
    EXPECT_EQ(picture.size(), 10746);
    EXPECT_EQ(q.value(1).toInt(), 10746);
    EXPECT_EQ(q.value(2).toString(), u"blob"_s);
    // An embedded object starts with its OLE header.
    EXPECT_EQ(picture.left(2), QByteArray("\x15\x1c", 2));
}

TEST_F(AccessDatabaseTest, QueriesBindValuesAndLikeIgnoresCase) {
    QSqlDatabase db = Access::database(AccessSample("nwind.mdb"));
    EXPECT_EQ(column(db, u"SELECT CustomerID FROM Customers WHERE CompanyName LIKE ? ORDER BY 1"_s,
                     {u"ALFREDS%"_s}),
              QStringList{u"ALFKI"_s});
    // A value with an apostrophe is data, never SQL; "=" ignores case as in Access.
    const QString sql = u"SELECT count(*) FROM Orders WHERE ShipName = ?"_s;
    const QStringList exact = column(db, sql, {u"Bon app'"_s});
    // The count must be one row and above zero before it serves as the reference. Two counts of
    // zero would be equal too, and the comparison with the other spelling would then prove
    // nothing.
    ASSERT_EQ(exact.size(), 1);
    EXPECT_GT(exact[0].toInt(), 0);
    EXPECT_EQ(column(db, sql, {u"bon APP'"_s}), exact);
}

TEST_F(AccessDatabaseTest, ComparisonsFoldPolishLettersAndSortByTheAlphabet) {
    // Tests the comparisons by themselves, on a named in-memory SQLite database without an Access
    // file. The inner block ends the life of the query before the connection is removed at the
    // end.
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"jet-comparisons"_s);
    {
        db.setDatabaseName(u":memory:"_s);
        ASSERT_TRUE(db.open());
        // The comparisons are registered on an open connection, and before the table is created,
        // because SQLite must know JETNOCASE when it meets the name in a statement.
        ASSERT_TRUE(Access::installJetComparisons(db));
        QSqlQuery q(db);
        // The column's collation governs "=" and ORDER BY. SQLite's LIKE does not use collations,
        // and its built-in form folds ASCII letters only, so the LIKE checks below test a separate
        // part of what was installed.
        ASSERT_TRUE(q.exec(u"CREATE TABLE Szafki (Nazwa TEXT COLLATE JETNOCASE)"_s));
        for (const char16_t* name : {u"Zlew", u"\u0141\u00d3D\u0179 g\u00f3rna", u"abc", u"\u0105bc",
                                     u"\u0106ma", u"ABD", u"50% rabat"}) {
            q.prepare(u"INSERT INTO Szafki VALUES (?)"_s);
            q.bindValue(0, QString::fromUtf16(name));
            ASSERT_TRUE(q.exec());
        }
        EXPECT_EQ(column(db, u"SELECT Nazwa FROM Szafki WHERE Nazwa LIKE ?"_s, {u"\u0142\u00f3d\u017a%"_s}),
                  QStringList{u"\u0141\u00d3D\u0179 g\u00f3rna"_s});
        // With '!' as the escape, "50!%%" reads as the text "50", a literal percent sign and then
        // the wildcard, which matches "50% rabat".
        EXPECT_EQ(column(db, u"SELECT Nazwa FROM Szafki WHERE Nazwa LIKE ? ESCAPE '!'"_s, {u"50!%%"_s}),
                  QStringList{u"50% rabat"_s});
        EXPECT_EQ(column(db, u"SELECT Nazwa FROM Szafki WHERE Nazwa LIKE '_BC'"_s),
                  (QStringList{u"abc"_s, u"\u0105bc"_s}));
        EXPECT_EQ(column(db, u"SELECT Nazwa FROM Szafki WHERE Nazwa = 'abd'"_s), QStringList{u"ABD"_s});
        EXPECT_EQ(column(db, u"SELECT Nazwa FROM Szafki ORDER BY Nazwa"_s),
                  (QStringList{u"50% rabat"_s, u"abc"_s, u"ABD"_s, u"\u0105bc"_s, u"\u0106ma"_s,
                               u"\u0141\u00d3D\u0179 g\u00f3rna"_s, u"Zlew"_s}));
        db.close();
    }
    // Qt wants no handle or query left on a connection when it is removed. The query ended with
    // the block above, and this assignment drops the last handle.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"jet-comparisons"_s);
}

TEST_F(AccessDatabaseTest, KeepsOneCopyPerThreadUntilTheFileChanges) {
    const QString path = scratch(u"szafki.mdb"_s);
    ASSERT_TRUE(QFile::copy(AccessSample("DateTestDatabase.mdb"), path));
    // QFile::copy carries over the permissions of the source. A read-only sample would give a
    // read-only copy, which Windows does not let the test remove further down.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString first = Access::database(path).connectionName();
    EXPECT_EQ(Access::database(path).connectionName(), first);

    QString other;
    QThread* worker = QThread::create([&] {
        // The worker asks for the same path but must get a connection of its own, since a
        // QSqlDatabase may be used only in the thread that created it. For the same reason it
        // releases its copy itself before it ends. Reading the name afterwards is free of races
        // because wait() returns first.
        other = Access::database(path).connectionName();
        Access::releaseDatabases();
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_FALSE(other.isEmpty());
    EXPECT_NE(other, first);

    // A replaced file (another size) is read again.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(AccessSample("nwind.mdb"), path));
    QSqlDatabase again = Access::database(path);
    // The new name shows that the kept connection was not handed out again, and the table shows
    // that the new contents were read: DateTestDatabase.mdb has no Customers.
    EXPECT_NE(again.connectionName(), first);
    EXPECT_TRUE(again.tables().contains(u"Customers"_s));
}

TEST_F(AccessDatabaseTest, ACopyMadeOnAnotherThreadServesThisOne) {
    const QString path = AccessSample("nwind.mdb");
    EXPECT_FALSE(Access::hasCopy(path));
    Access::TCopyImage image;
    // The image holds bytes and an error text but no connection, which is why it can be filled on
    // one thread and used on another. The main thread looks at it only after wait().
    std::unique_ptr<QThread> worker(QThread::create([&] { image = Access::copyImage(path); }));
    worker->start();
    worker->wait();
    ASSERT_FALSE(image.bytes.isEmpty()) << image.error.toStdString();
    ASSERT_TRUE(Access::adoptCopy(path, image));
    EXPECT_TRUE(Access::hasCopy(path));
    // The copy keeps the comparisons of Access.
    const QString sql = u"SELECT count(*) FROM Orders WHERE ShipName = ?"_s;
    // SQLite keeps functions and collations per connection, not in the bytes of a database. They
    // do not come with the image, so the connection that adopts it needs them installed anew.
    const QStringList exact = column(Access::database(path), sql, {u"Bon app'"_s});
    ASSERT_EQ(exact.size(), 1);
    EXPECT_GT(exact[0].toInt(), 0);
    EXPECT_EQ(column(Access::database(path), sql, {u"bon APP'"_s}), exact);

    // A failed copy is an image without bytes. Adopting it must fail with a message and leave no
    // entry behind that hasCopy would report.
    const Access::TCopyImage none = Access::copyImage(scratch(u"none.mdb"_s));
    EXPECT_TRUE(none.bytes.isEmpty());
    QString error;
    EXPECT_FALSE(Access::adoptCopy(scratch(u"none.mdb"_s), none, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Access::hasCopy(scratch(u"none.mdb"_s)));
}

TEST_F(AccessDatabaseTest, MissingOrForeignFilesGiveNoDatabase) {
    QString error;
    EXPECT_FALSE(Access::database(scratch(u"none.mdb"_s), &error).isValid());
    EXPECT_FALSE(error.isEmpty());
    const QString text = scratch(u"notes.mdb"_s);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8192 bytes are two whole Jet 4 pages, so the file has a plausible size and only its contents
    // are foreign.
    file.write(QByteArray(8192, 'x'));
    file.close();
    // Cleared so that the message from the missing file above cannot satisfy the last check.
    error.clear();
    EXPECT_FALSE(Access::database(text, &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// RC4, which masks part of an Access file's first page.
void rc4(const QByteArray& key, char* data, int size) {
    // The state is built afresh from the key on every call and the data is changed in place by
    // XOR, so a second call with the same key and range restores the bytes. The key must not be
    // empty, as its size is used as a divisor. The casts to unsigned char keep bytes above 0x7F
    // from entering the sums as negative numbers.
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < size; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] = static_cast<char>(data[n] ^ s[(s[i] + s[j]) & 0xFF]);
    }
}

// A copy of a Jet 4 sample made to look like an Access 2007 file, with the
// encoding key (in the masked part of the first page) set as a file that
// Access encrypted with its password has it.
QString accessFile(const QString& path, quint32 encodingKey) {
    // Returns the path written, or an empty string when the sample cannot be read or the new file
    // not written in full; callers check for that before they use the file.
    QFile sampleFile(AccessSample("DateTestDatabase.mdb"));
    if (!sampleFile.open(QIODevice::ReadOnly)) return QString();
    QByteArray bytes = sampleFile.readAll();
    const QByteArray headerKey("\xC7\xDA\x39\x6B", 4);
    // This byte lies before the masked range, which starts at 0x18, so it is set directly.
    bytes[0x14] = 2;
    // Unmask, change, mask again: the key bytes must be written between the two calls, or they
    // would be scrambled when the file is read. They sit at 0x3E to 0x41, inside the 128 bytes
    // from 0x18, lowest byte first, so 0x1A2B3C4D is laid down as 4D 3C 2B 1A.
    rc4(headerKey, bytes.data() + 0x18, 128);
    for (int i = 0; i < 4; ++i)
        bytes[0x3E + i] = static_cast<char>(encodingKey >> (8 * i));
    rc4(headerKey, bytes.data() + 0x18, 128);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return QString();
    return path;
}

} // namespace

TEST_F(AccessDatabaseTest, AnEncryptedAccess2007FileIsRefusedAsPasswordProtected) {
    QString error;
    // Nothing but the key is changed here compared with the plain file below; the pages themselves
    // stay unencrypted. The refusal therefore depends on the key being non-zero.
    const QString encrypted = accessFile(scratch(u"zaszyfrowana.accdb"_s), 0x1A2B3C4D);
    ASSERT_FALSE(encrypted.isEmpty());
    EXPECT_FALSE(Access::openMdbFile(encrypted, &error));
    EXPECT_EQ(error, u"password-protected database"_s);
    EXPECT_FALSE(Access::database(encrypted, &error).isValid());
    EXPECT_EQ(error, u"password-protected database"_s);

    // Without the key the same file opens with its rows.
    const QString plain = accessFile(scratch(u"jawna.accdb"_s), 0);
    ASSERT_FALSE(plain.isEmpty());
    QSqlDatabase db = Access::database(plain, &error);
    ASSERT_TRUE(db.isValid()) << error.toStdString();
    EXPECT_FALSE(column(db, u"SELECT * FROM DateTest"_s).isEmpty());
}
