// The stock database: its files and tables on a fresh folder, and the four
// whole-table operations between the tables and the stock lists.

#include "StockFixture.h"

#include "Class_dodatki.h"
#include "Class_lista_arkuszy.h"
#include "Messages.h"
#include "TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Add takes name, width, length, quantity, grain, material, the active flag and the offcut flag,
// in that order. The list mixes an inactive sheet, an offcut and a name full of SQL characters.
// The margins take 10 + 10 off the width and 5 + 5 off the length, so "Płyta" at 2070 x 2800 has
// net sides of 2050 and 2790.
ListaArkuszy sampleStock() {
    ListaArkuszy list;
    list.Add(QStringLiteral("Płyta"), 2070, 2800, 3, 2, QStringLiteral("Dąb"), true, false);
    list.Add(QStringLiteral("wyłączona"), 1000, 1000, 1, 0, QStringLiteral("MDF"), false, false);
    list.Add(QStringLiteral("Resztka (odpad)"), 600, 1200, 1, 1, QStringLiteral("MDF"), true, true);
    list.Add(QStringLiteral("x'); DROP TABLE magazyn_arkuszy; --"), 10, 20, 0, 0, QStringLiteral("\"Typ\""),
             true, false);
    list.SetMarginsAll(10, 10, 5, 5);
    return list;
}

// name|width|length|quantity|grain|material|offcut per sheet.
QStringList describe(const ListaArkuszy& list) {
    // Width comes before length here, while the table stores Dlugosc before Szerokosc, so the same
    // sheet reads 2070|2800 in this text and 2800|2070 in rows(). IsOffcut prints as 1 or 0.
    QStringList out;
    for (const arkusz& s : list.Sheets)
        out << QStringList{s.Name,
                           QString::number(s.Width),
                           QString::number(s.Length),
                           QString::number(s.Quantity),
                           QString::number(s.Grain),
                           s.Material,
                           QString::number(s.IsOffcut)}
                   .join(u'|');
    return out;
}

} // namespace

// startDatabase() has to run first, because it builds the module that creates the files; the
// column checks then look at the result through the fixture's separate connection. The order of
// the names matters as well, since rows() joins the fields by position.
TEST_F(StockFixture, AFreshFolderGetsBothDatabasesWithTheirTables) {
    startDatabase();
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_TRUE(QFileInfo::exists(TBazaDanych::ReportDatabasePath()));
    ASSERT_TRUE(QFileInfo::exists(TBazaDanych::StockDatabasePath()));
    EXPECT_TRUE(TBazaDanych::StockDatabasePath().endsWith(QStringLiteral("/baza_danych/TN_MAINBASE.sqlite")));
    EXPECT_EQ(columns(QStringLiteral("magazyn_arkuszy")),
              QStringList({"Nazwa", "Dlugosc", "Szerokosc", "Dl_netto", "Szer_netto", "Ilosc", "Struktura",
                           "Typ", "Jest_odpadem"}));
    EXPECT_EQ(columns(QStringLiteral("magazyn_dodatkow")),
              QStringList({"Nazwa", "Jm", "Uwagi", "Cena", "Ilosc"}));
    // An empty table loads as an empty stock.
    ListaArkuszy stock;
    // True with a count of 0 keeps an empty table distinct from a failed load, which returns
    // false.
    EXPECT_TRUE(LoadSheetStockTable(stock));
    EXPECT_EQ(stock.Count(), 0);
}

// Saves the sample list, checks the raw rows, then loads them into another list. The inactive
// sheet is dropped on the way out, so four sheets become three rows.
TEST_F(StockFixture, SheetStockRoundTripsWithoutItsInactiveSheets) {
    startDatabase();
    ListaArkuszy empty;
    ASSERT_TRUE(LoadSheetStockTable(empty));
    const ListaArkuszy stock = sampleStock();
    ASSERT_TRUE(SaveSheetStockTable(stock));
    // Grain 2, 1 and 0 are stored as Wzdłuż, Wszerz and Brak. The offcut's net sides are 1200 - 10
    // = 1190 and 600 - 20 = 580. The last sheet is 10 wide, less than its 20 of margins, and its
    // net columns repeat the full sides, 20 and 10.
    EXPECT_EQ(rows(QStringLiteral("magazyn_arkuszy")),
              QStringList({"Płyta|2800|2070|2790|2050|3|Wzdłuż|Dąb|0",
                           "Resztka (odpad)|1200|600|1190|580|1|Wszerz|MDF|1",
                           "x'); DROP TABLE magazyn_arkuszy; --|20|10|20|10|0|Brak|\"Typ\"|0"}));

    // The list already holds one sheet, to show that loading appends to a list and does not clear
    // it first.
    ListaArkuszy read;
    read.Add(QStringLiteral("było"), 1, 1, 1, 0, QString(), true, false);
    ASSERT_TRUE(LoadSheetStockTable(read));
    EXPECT_EQ(describe(read), QStringList({"było|1|1|1|0||0", "Płyta|2070|2800|3|2|Dąb|0",
                                           "Resztka (odpad)|600|1200|1|1|MDF|1",
                                           "x'); DROP TABLE magazyn_arkuszy; --|10|20|0|0|\"Typ\"|0"}));

    // Saving an empty list leaves an empty table.
    ASSERT_TRUE(SaveSheetStockTable(ListaArkuszy()));
    EXPECT_TRUE(rows(QStringLiteral("magazyn_arkuszy")).isEmpty());
}

TEST_F(StockFixture, GrainTextsAndAnOlderTableWithoutTheOffcutColumn) {
    // An older stock table, as another program version left it.
    {
        // SQLite creates a missing file but not a missing folder, so the folder must exist before
        // the first exec() opens the database.
        QDir().mkpath(QFileInfo(TBazaDanych::StockDatabasePath()).absolutePath());
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE magazyn_arkuszy (Nazwa TEXT, Dlugosc INTEGER, "
                                        "Szerokosc INTEGER, Ilosc INTEGER, Struktura TEXT, Typ TEXT)")));
        // The columns have INTEGER affinity, so '2800' is stored as a number while 'x' stays text.
        // Row 'd' carries an unknown grain text, and row 'e' has a text that is no number and NULL
        // in its other columns.
        ASSERT_TRUE(exec(
            QStringLiteral("INSERT INTO magazyn_arkuszy VALUES ('a', '2800', '2070', '2', 'Wzdłuż', 'D'),"
                           "('b', 100, 200, 1, 'Wszerz', 'D'), ('c', 100, 200, 1, 'Brak', 'D'),"
                           "('d', 100, 200, 1, 'Sideways', 'D'), ('e', 'x', NULL, NULL, NULL, NULL)")));
        // The test's connection is closed before the module starts, so the start-up finds a
        // finished file that nobody else has open.
        closeProbe();
    }
    startDatabase();
    ListaArkuszy read;
    ASSERT_TRUE(LoadSheetStockTable(read));
    // The unknown grain 'Sideways' reads as 0, the same as Brak, and the unreadable or NULL
    // numbers of 'e' read as 0. Without a stored offcut mark each sheet counts as no offcut.
    EXPECT_EQ(describe(read), QStringList({"a|2070|2800|2|2|D|0", "b|200|100|1|1|D|0", "c|200|100|1|0|D|0",
                                           "d|200|100|1|0|D|0", "e|0|0|0|0||0"}));
    // The old table is extended in place: its rows survive and the column it lacked is there
    // afterwards.
    EXPECT_TRUE(columns(QStringLiteral("magazyn_arkuszy")).contains(QStringLiteral("Jest_odpadem")));
}

TEST_F(StockFixture, AFailedSaveKeepsTheOldRows) {
    startDatabase();
    ListaArkuszy loaded;
    ASSERT_TRUE(LoadSheetStockTable(loaded));
    // This row goes in behind the list's back, after the load, and stands for the old content that
    // a failed save must leave alone.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO magazyn_arkuszy (Nazwa, Ilosc) VALUES ('stary', 4)")));
    // The database refuses the third row.
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON magazyn_arkuszy "
                                    "WHEN NEW.Nazwa = 'zła' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    ListaArkuszy stock;
    // Two good rows come before the refused one. ABORT undoes just the failing statement, so the
    // emptying of the table and the first two inserts disappear only if the whole save is rolled
    // back.
    stock.Add(QStringLiteral("nowa"), 10, 10, 1, 0, QString(), true, false);
    stock.Add(QStringLiteral("druga"), 10, 10, 1, 0, QString(), true, false);
    stock.Add(QStringLiteral("zła"), 10, 10, 1, 0, QString(), true, false);
    Messages::clearShown();
    EXPECT_FALSE(SaveSheetStockTable(stock));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("refused")));
    // NULL fields read as empty strings: of the nine columns just the name and the sixth, Ilosc,
    // hold a value.
    EXPECT_EQ(rows(QStringLiteral("magazyn_arkuszy")), QStringList({"stary|||||4|||"}));
}

TEST_F(StockFixture, AStockThatFailedToLoadIsNeverSavedOverItsTable) {
    startDatabase();
    ASSERT_TRUE(exec(QStringLiteral("DROP TABLE magazyn_arkuszy")));
    // The table is swapped under the running module for one without the needed columns, so the
    // load fails although a table of the right name exists.
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE magazyn_arkuszy (Nazwa TEXT, Ilosc INTEGER)")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO magazyn_arkuszy VALUES ('jedyna', 7)")));
    ListaArkuszy stock;
    Messages::clearShown();
    EXPECT_FALSE(LoadSheetStockTable(stock));
    EXPECT_EQ(stock.Count(), 0);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("not found")));

    // The list is no longer empty, so the refusal below is not simply a case of having nothing to
    // write. The save adds a second message and leaves 'jedyna' in place, a row the program never
    // managed to read.
    stock.Add(QStringLiteral("nowa"), 10, 10, 1, 0, QString(), true, false);
    EXPECT_FALSE(SaveSheetStockTable(stock));
    EXPECT_EQ(Messages::shown().size(), 2u);
    EXPECT_EQ(rows(QStringLiteral("magazyn_arkuszy")), QStringList({"jedyna|7"}));
}

TEST_F(StockFixture, ExtrasStockPricesAndQuantities) {
    startDatabase();
    // Prices are stored as text. Both the comma and the point work as decimal mark, so '12,5' and
    // '12.5' give 12.5, but '1 200,50' with its space and 'abc' read as 0.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO magazyn_dodatkow VALUES ('zawias', 'szt', '', '12,5', 3),"
                                    "('uchwyt', 'szt', 'chrom', '12.5', 1), ('blat', 'm', '', '1 200,50', 2),"
                                    "('usługa', 'h', '', 'abc', 1)")));
    ListaDodatkow stock;
    ASSERT_TRUE(LoadExtrasStockTable(stock));
    ASSERT_EQ(stock.Count(), 4);
    EXPECT_FLOAT_EQ(stock.Items[0].Cena, 12.5f);
    EXPECT_FLOAT_EQ(stock.Items[0].Ilosc, 3.0f);
    EXPECT_FLOAT_EQ(stock.Items[1].Cena, 12.5f);
    EXPECT_EQ(stock.Items[1].Uwagi, QStringLiteral("chrom"));
    EXPECT_FLOAT_EQ(stock.Items[2].Cena, 0.0f);
    EXPECT_FLOAT_EQ(stock.Items[3].Cena, 0.0f);

    // A quantity is stored whole and reads back whole.
    stock.Items[0].Ilosc = 2.7f;
    ASSERT_TRUE(SaveExtrasStockTable(stock));
    ListaDodatkow read;
    ASSERT_TRUE(LoadExtrasStockTable(read));
    ASSERT_EQ(read.Count(), 4);
    EXPECT_FLOAT_EQ(read.Items[0].Ilosc, 2.0f);
    EXPECT_FLOAT_EQ(read.Items[0].Cena, 12.5f);
    EXPECT_EQ(read.Items[1].Nazwa, QStringLiteral("uchwyt"));
}

// An older installation's Access stock beside a missing SQLite file is
// copied in once: its tables arrive, ours are added, and a later start keeps
// what the program wrote since. A file that is no Access database leaves no
// database behind, so the next start tries again.
TEST_F(StockFixture, AnAccessStockIsCopiedInOnce) {
    const QString sample = AccessSample("nwind.mdb");
    const QString folder = QFileInfo(TBazaDanych::StockDatabasePath()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(sample, folder + QStringLiteral("/TN_MAINBASE.MDB")));

    startDatabase();
    EXPECT_TRUE(Messages::shown().empty());
    // Shippers comes from the Access file, while the nine-column sheet table is the program's own,
    // added beside it.
    EXPECT_EQ(rows(QStringLiteral("Shippers")).size(), 3);
    EXPECT_EQ(columns(QStringLiteral("magazyn_arkuszy")).size(), 9);
    // The sheet table is still empty, so the load adds nothing to the four sample sheets; the save
    // then writes the three active ones.
    ListaArkuszy stock = sampleStock();
    ASSERT_TRUE(LoadSheetStockTable(stock));
    ASSERT_TRUE(SaveSheetStockTable(stock));
    closeProbe();

    // The new module is constructed before the assignment destroys the previous one. Had this
    // start copied the Access file in again, the three saved sheets would be gone.
    startDatabase();
    ListaArkuszy again;
    ASSERT_TRUE(LoadSheetStockTable(again));
    EXPECT_EQ(again.Count(), 3);
    EXPECT_FALSE(QFileInfo::exists(TBazaDanych::StockDatabasePath() + QStringLiteral(".kopia")));
}

TEST_F(StockFixture, AnUnreadableAccessStockLeavesNoDatabase) {
    const QString folder = QFileInfo(TBazaDanych::StockDatabasePath()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The name is in lower case here and in upper case in the test above; the file is noticed
    // either way, as the message expected below shows.
    QFile broken(folder + QStringLiteral("/tn_mainbase.mdb"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    // Closing flushes the buffered bytes, so the start-up sees the full 4096.
    broken.close();

    startDatabase();
    EXPECT_EQ(Messages::shown().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(TBazaDanych::StockDatabasePath()));
    EXPECT_FALSE(QFileInfo::exists(TBazaDanych::StockDatabasePath() + QStringLiteral(".kopia")));
}
