/*
 * Runs TBazyVN against folder trees and in-memory SQLite databases that the tests build
 * themselves. Root folders go into BasePaths, RescanBases turns them into Bases, OrderSources, Log
 * and the menu, and selecting a base sets CurrentBase and VNConnect1, the path that the cabinet
 * name queries open through OpenCabinetBase. The fixture keeps one module per test, and its
 * helpers write the folders and read the results back. UdbDir, the folder of the user base,
 * outlives a module through the settings, so the order in which module and environment come and go
 * matters.
 */
#include "AccessDatabase.h"
#include "Codepage.h"
#include "Folders.h"
#include "Modul_bazvn.h"
#include "Registry.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSqlQuery>
#include <QWidget>

#include <map>

using namespace Qt::StringLiterals;

namespace {

const QString UserBaseName = u"SZAFKI U\u017bYTKOWNIKA"_s;

class KitchenBasesTest : public TestEnvironment {
protected:
    // The environment comes first because the module's constructor already reads UdbDir from the
    // settings.
    void SetUp() override {
        TestEnvironment::SetUp();
        module_ = std::make_unique<TBazyVN>();
    }
    void TearDown() override {
        // The destructor writes UdbDir to the settings, so the module has to go while the
        // environment still stands. It also goes before the connections, since removeDatabase
        // wants no handle of a connection left in use.
        module_.reset();
        for (const QString& name : connections_)
            QSqlDatabase::removeDatabase(name);
        TestEnvironment::TearDown();
    }

    // QFile creates no folders, hence the mkpath. ASSERT_TRUE needs a void function and leaves
    // only this one, so after a failed open the calling test still goes on.
    void writeFile(const QString& path, const QByteArray& bytes = {}) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A base folder under root with its name file and database.
    QString base(const QString& root, const QString& folder, const QByteArray& iniName, const QByteArray& ini,
                 const QString& database = u"szafki.mdb"_s) {
        const QString path = scratch(root + u'/' + folder);
        writeFile(path + u'/' + QString::fromLatin1(iniName), ini);
        // An empty database name leaves the folder without a database. The file written otherwise
        // has no content, which is enough for RescanBases to accept the folder as a base.
        if (!database.isEmpty()) writeFile(path + u'/' + database);
        // The trailing slash matches the form of Bases[].folder, so the result serves both as a
        // key to compare with and as a prefix for file names.
        return path + u'/';
    }
    QStringList baseNames() const {
        QStringList out;
        for (const auto& b : module_->Bases)
            out.append(b.name);
        return out;
    }
    QStringList menuCaptions() {
        QStringList out;
        for (QAction* a : module_->BasesMenu()->actions())
            out.append(a->text());
        return out;
    }
    // An empty string stands for "nothing checked", so a comparison with a caption fails then
    // instead of crashing.
    QString checkedCaption() {
        for (QAction* a : module_->BasesMenu()->actions())
            if (a->isChecked()) return a->text();
        return QString();
    }
    // CurrentBase is an index into Bases and negative while no base is selected.
    QString currentName() const {
        return module_->CurrentBase < 0 ? QString() : module_->Bases[size_t(module_->CurrentBase)].name;
    }
    // An SQLite database standing for a cabinet base, with one name table.
    QSqlDatabase cabinetBase(const QString& table, const QString& column, const QStringList& names) {
        // The count of connections so far makes the name unique within a test, and noting it
        // before opening lets TearDown remove the connection even if a later step fails.
        const QString connection = u"cabinet-base-"_s + QString::number(connections_.size());
        connections_.append(connection);
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        // An in-memory database belongs to its connection and is gone when that closes, so tests
        // have to hand this very handle to the module instead of opening the base again by path.
        db.setDatabaseName(u":memory:"_s);
        EXPECT_TRUE(db.open());
        // The connection must know the JETNOCASE collation before the CREATE TABLE below names it,
        // or SQLite refuses the statement.
        EXPECT_TRUE(Access::installJetComparisons(db));
        QSqlQuery q(db);
        // SQL cannot bind table and column names, so these are pasted in. The cabinet names are
        // bound, which lets through names with quotes such as Dolna 'L' 40.
        EXPECT_TRUE(q.exec(u"CREATE TABLE "_s + table + u" ("_s + column + u" TEXT COLLATE JETNOCASE)"_s));
        for (const QString& name : names) {
            q.prepare(u"INSERT INTO "_s + table + u" VALUES (?)"_s);
            q.bindValue(0, name);
            EXPECT_TRUE(q.exec());
        }
        return db;
    }

    std::unique_ptr<TBazyVN> module_;
    QStringList connections_;
};

} // namespace

// Three folders in two roots carry the name Kuchnie in different case. Names are put in capitals
// and equal ones numbered, so they become KUCHNIE, KUCHNIE_1 and KUCHNIE_2; which folder gets
// which number is left open.
TEST_F(KitchenBasesTest, FindsBasesNumbersEqualNamesAndLogsEveryRoot) {
    const QString a = base(u"r1"_s, u"k1"_s, "baza.ini", "[BAZA]\r\ninfo=Kuchnie\r\n");
    // Name file, section, key and database differ in case from the folder above, and the base must
    // be found all the same.
    const QString a1 = base(u"r1"_s, u"k2"_s, "BAZA.INI", "[baza]\r\nINFO=kuchnie\r\n", u"Szafki.MDB"_s);
    const QString a2 = base(u"r2"_s, u"k3"_s, "baza.ini", "[BAZA]\r\ninfo=KUCHNIE\r\n");
    // The file name baza_ns.ini alone makes this a user base: its info text is ignored and the
    // fixed user base name used.
    const QString user = base(u"r1"_s, u"moje"_s, "baza_ns.ini", "[BAZA]\r\ninfo=cokolwiek\r\n");
    // Byte 0xE6 has to be read as the Polish letter and then capitalised, giving U+0106.
    const QString polish = base(u"r2"_s, u"c"_s, "baza.ini", "[BAZA]\r\ninfo=\xe6ma\r\n");
    // An order file counts only beside a real base: this one must turn up in OrderSources, the one
    // in the folder without a database must not.
    writeFile(a + u"cennik_m.mdb"_s);
    // Not bases: no database, no name, a link to a base.
    const QString noDatabase = base(u"r1"_s, u"bez"_s, "baza.ini", "[BAZA]\r\ninfo=Bez\r\n", QString());
    writeFile(noDatabase + u"cennik_m.mdb"_s);
    base(u"r1"_s, u"pusta"_s, "baza.ini", "[BAZA]\r\nwersja=1\r\n");
    // If the scan followed the link, k1 would be found twice and a KUCHNIE_3 would appear.
    QFile::link(scratch(u"r1/k1"_s), scratch(u"r2/link"_s));

    const QString missing = scratch(u"brak"_s);
    // One root ends in a slash and one does not exist. The log shows both as they were given, the
    // missing one with a count of 0.
    module_->BasePaths = {scratch(u"r1"_s), scratch(u"r2"_s) + u'/', missing};
    module_->RescanBases();

    // U+0106 sorts before K here although its code is higher, so the order is alphabetical and not
    // by code. The user base comes last.
    EXPECT_EQ(baseNames(),
              (QStringList{u"\u0106MA"_s, u"KUCHNIE"_s, u"KUCHNIE_1"_s, u"KUCHNIE_2"_s, UserBaseName}));
    EXPECT_EQ(module_->OrderSources, QStringList{a + u"cennik_m.mdb"_s});
    std::map<QString, QString> folders;
    for (const auto& b : module_->Bases)
        folders[b.folder] = b.name;
    EXPECT_EQ(folders[user], UserBaseName);
    EXPECT_EQ(folders[polish], u"\u0106MA"_s);
    EXPECT_EQ(module_->Bases.back().user, 1);
    EXPECT_TRUE(folders.count(a) && folders.count(a1) && folders.count(a2));

    const QStringList& log = module_->Log;
    // Between the roots and the bases: the search for order files, with a
    // line of its own for each root and each registry key.
    ASSERT_EQ(log.size(), 2 + 3 + (1 + 3 + 7) + 1 + 5);
    EXPECT_TRUE(log[0].endsWith(u']'));
    EXPECT_EQ(log.mid(1, 5), (QStringList{u"*****"_s, scratch(u"r1"_s) + u" (1)"_s,
                                          scratch(u"r2/"_s) + u" (1)"_s, missing + u" (0)"_s, u"*****"_s}));
    EXPECT_EQ(log[16], u"*****"_s);
    // Entries 17 to 21 are the five base lines, each "name: folder". Splitting at the first colon
    // and looking the folder up avoids relying on their order.
    for (const QString& line : log.mid(17)) {
        const qsizetype colon = line.indexOf(u": "_s);
        ASSERT_GT(colon, 0) << line.toStdString();
        EXPECT_EQ(folders[line.mid(colon + 2)], line.left(colon)) << line.toStdString();
    }
    QFile file(Folders::DataPath(u"vn_bases_log.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the log in the program's code page with CRLF between the lines and after the
    // last one.
    EXPECT_EQ(file.readAll(), Codepage::encode(log.join(u"\r\n"_s) + u"\r\n"_s));
}

TEST_F(KitchenBasesTest, WithoutBasesTheKitchenControlsHideAndNoLogIsWritten) {
    QWidget panel;
    QAction edit, separator, choose;
    QMenu menu;
    module_->MainControls = {&panel, &edit, &menu, &separator, &choose, {}, {}};
    module_->BasePaths = {scratch(u"brak"_s)};
    module_->RescanBases();
    EXPECT_TRUE(panel.isHidden());
    // A new QAction is visible, so these can only be false because the rescan hid them.
    EXPECT_FALSE(edit.isVisible() || separator.isVisible() || choose.isVisible() ||
                 menu.menuAction()->isVisible());
    EXPECT_FALSE(QFile::exists(Folders::DataPath(u"vn_bases_log.txt"_s)));

    base(u"r"_s, u"k"_s, "baza.ini", "[BAZA]\r\ninfo=K\r\n");
    module_->BasePaths = {scratch(u"r"_s)};
    module_->RescanBases();
    // A widget without a parent starts hidden, so this holds only if the rescan showed the panel.
    EXPECT_FALSE(panel.isHidden());
    EXPECT_TRUE(edit.isVisible() && separator.isVisible() && menu.menuAction()->isVisible());
    EXPECT_FALSE(choose.isVisible());
    EXPECT_EQ(menu.actions().size(), 1);

    // The choice stays hidden while there are ordinary bases only; one user base, even with an
    // empty name file, brings it out.
    base(u"r"_s, u"u"_s, "baza_ns.ini", "");
    module_->RescanBases();
    EXPECT_TRUE(choose.isVisible());
}

TEST_F(KitchenBasesTest, TheMenuKeepsTheCheckedBaseAcrossRescans) {
    base(u"r"_s, u"a"_s, "baza.ini", "[BAZA]\r\ninfo=A\r\n");
    const QString b = base(u"r"_s, u"b"_s, "baza.ini", "[BAZA]\r\ninfo=B\r\n");
    base(u"r"_s, u"u1"_s, "baza_ns.ini", "");
    base(u"r"_s, u"u2"_s, "baza_ns.ini", "");
    std::vector<std::pair<QString, QString>> selected;
    QObject::connect(module_.get(), &TBazyVN::BaseSelected,
                     [&](const QString& path, const QString& name) { selected.emplace_back(path, name); });
    module_->BasePaths = {scratch(u"r"_s)};
    module_->RescanBases();

    // Only the first user base gets an item.
    EXPECT_EQ(menuCaptions(), (QStringList{u"A"_s, u"B"_s, UserBaseName}));
    EXPECT_EQ(checkedCaption(), u"A"_s);
    EXPECT_EQ(module_->CurrentBase, 0);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back().second, u"A"_s);
    EXPECT_TRUE(selected.back().first.endsWith(u"/a/szafki.mdb"_s));

    // Triggering the item takes the same path as a click: the check mark, CurrentBase and
    // VNConnect1 must move together. The items are fetched from the menu anew each time, as a
    // rescan may rebuild them.
    module_->BasesMenu()->actions()[1]->trigger();
    EXPECT_EQ(checkedCaption(), u"B"_s);
    EXPECT_EQ(currentName(), u"B"_s);
    EXPECT_EQ(module_->VNConnect1, b + u"szafki.mdb"_s);

    module_->RescanBases();
    EXPECT_EQ(checkedCaption(), u"B"_s);
    EXPECT_EQ(currentName(), u"B"_s);
    // Object name and data both carry the index 1 of the base, and the status tip its folder.
    EXPECT_EQ(module_->BasesMenu()->actions()[1]->objectName(), u"Baza1"_s);
    EXPECT_EQ(module_->BasesMenu()->actions()[1]->data().toInt(), 1);
    EXPECT_EQ(module_->BasesMenu()->actions()[1]->statusTip(), b);

    // With the folder of the checked base gone, the selection falls back to the first base.
    ASSERT_TRUE(QDir(b).removeRecursively());
    module_->RescanBases();
    EXPECT_EQ(checkedCaption(), u"A"_s);
    EXPECT_EQ(currentName(), u"A"_s);
}

TEST_F(KitchenBasesTest, ReselectCurrentBaseFollowsTheUserBaseFolder) {
    base(u"r"_s, u"a"_s, "baza.ini", "[BAZA]\r\ninfo=A\r\n");
    base(u"r"_s, u"u1"_s, "baza_ns.ini", "");
    base(u"r"_s, u"u2"_s, "baza_ns.ini", "");
    module_->BasePaths = {scratch(u"r"_s)};
    module_->RescanBases();
    ASSERT_EQ(module_->Bases.size(), 3u);
    // The folders are read from Bases, because the order of two user bases with the same name is
    // not fixed by the test.
    const QString firstUser = module_->Bases[1].folder;
    const QString lastUser = module_->Bases[2].folder;

    const struct {
        // UdbDir going in, the folder of the base that must be current afterwards, and UdbDir
        // coming out. A known folder is kept as written, even in capitals; "0" and an empty text
        // are replaced by the folder of the last user base.
        QString udbDir;
        QString selectedFolder;
        QString udbAfter;
    } cases[] = {
        {firstUser, firstUser, firstUser},
        // Paths compare without regard to case.
        {firstUser.toUpper(), firstUser, firstUser.toUpper()},
        {u"0"_s, lastUser, lastUser},
        {QString(), lastUser, lastUser},
    };
    for (const auto& c : cases) {
        module_->UdbDir = c.udbDir;
        module_->ReselectCurrentBase();
        EXPECT_EQ(module_->Bases[size_t(module_->CurrentBase)].folder, c.selectedFolder)
            << c.udbDir.toStdString();
        EXPECT_EQ(module_->UdbDir, c.udbAfter);
    }

    // Without user bases the folder is emptied and the first base selected.
    module_->Bases.erase(module_->Bases.begin() + 1, module_->Bases.end());
    // Starting from -1 makes sure that the 0 below comes from the call.
    module_->CurrentBase = -1;
    module_->UdbDir = u"0"_s;
    module_->ReselectCurrentBase();
    EXPECT_EQ(module_->CurrentBase, 0);
    EXPECT_TRUE(module_->UdbDir.isEmpty());
}

TEST_F(KitchenBasesTest, UserBaseFolderIsKeptInTheSettings) {
    module_->UdbDir = u"/home/jan/Kolvena/BNS_User/"_s;
    // Destroying the module is what writes the setting, so the key can be read only after this.
    module_.reset();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), false));
    EXPECT_EQ(registry.ReadString(u"UdbDir"_s), u"/home/jan/Kolvena/BNS_User/"_s);
    // A value that the first module never held proves that the constructor reads it from the
    // settings.
    registry.WriteString(u"UdbDir"_s, u"/inny/BNS_User/"_s);
    module_ = std::make_unique<TBazyVN>();
    EXPECT_EQ(module_->UdbDir, u"/inny/BNS_User/"_s);
}

// An old base keeps its names in its own table Szafki. A base with the table SZAFKI_BINARY counts
// as new, and its names come from the user base, which is why "ignored" must never show up.
TEST_F(KitchenBasesTest, CabinetNamesOfOldAndNewBases) {
    const QString oldBase = base(u"r"_s, u"old"_s, "baza.ini", "[BAZA]\r\ninfo=Stara\r\n");
    const QString newBase = base(u"r"_s, u"new"_s, "baza.ini", "[BAZA]\r\ninfo=Nowa\r\n");
    const QString userBase = base(u"r"_s, u"BNS_User"_s, "baza_ns.ini", "");
    std::map<QString, QSqlDatabase> databases = {
        {oldBase + u"szafki.mdb"_s, cabinetBase(u"Szafki"_s, u"Nazwa"_s,
                                                {u"Zlew 80"_s, u"G\u00f3rna 60"_s, u"g\u00f3rna 60"_s,
                                                 u"Dolna 'L' 40"_s, u"Dolna 50%"_s})},
        {newBase + u"szafki.mdb"_s, cabinetBase(u"SZAFKI_BINARY"_s, u"nazwa"_s, {u"ignored"_s})},
        {userBase + u"szafki.mdb"_s,
         cabinetBase(u"szafki_binary"_s, u"nazwa"_s, {u"S\u0142upek"_s, u"s\u0141UPEK"_s, u"Cargo 'A'"_s})},
    };
    // The lookup by path replaces opening a file; an unknown path gives an invalid database, the
    // case used at the end.
    module_->OpenCabinetBase = [&](const QString& path) {
        auto found = databases.find(path);
        return found == databases.end() ? QSqlDatabase() : found->second;
    };
    module_->BasePaths = {scratch(u"r"_s)};
    module_->RescanBases();
    module_->UdbDir = userBase;
    auto select = [&](const QString& name) {
        for (size_t i = 0; i < module_->Bases.size(); ++i)
            if (module_->Bases[i].name == name) module_->SelectBase(int(i));
    };

    // The list starts with an entry that must vanish: listing replaces the content and does not
    // append.
    QStringList names{u"left over"_s};
    select(u"STARA"_s);
    module_->ListCabinetNames(&names);
    // An old base lists both spellings of the name that differ only in case, while the new one
    // below gives just the first of such a pair.
    EXPECT_EQ(names, (QStringList{u"Dolna 'L' 40"_s, u"Dolna 50%"_s, u"G\u00f3rna 60"_s, u"g\u00f3rna 60"_s,
                                  u"Zlew 80"_s}));
    const struct {
        QString prefix;
        bool found;
        QStringList names;
    } oldCases[] = {
        {u"dolna 'l"_s, true, {u"Dolna 'L' 40"_s}},
        {u"DOLNA 50%"_s, true, {u"Dolna 50%"_s}},
        {u"GÓR"_s, true, {u"G\u00f3rna 60"_s, u"g\u00f3rna 60"_s}},
        {u"Dolna _"_s, false, {u"G\u00f3rna 60"_s, u"g\u00f3rna 60"_s}},
    };
    for (const auto& c : oldCases) {
        EXPECT_EQ(module_->FindCabinetNames(&names, c.prefix), c.found) << c.prefix.toStdString();
        EXPECT_EQ(names, c.names) << c.prefix.toStdString();
    }

    select(u"NOWA"_s);
    module_->ListCabinetNames(&names);
    EXPECT_EQ(names, (QStringList{u"Cargo 'A'"_s, u"S\u0142upek"_s}));
    EXPECT_TRUE(module_->FindCabinetNames(&names, u"cargo '"_s));
    EXPECT_EQ(names, QStringList{u"Cargo 'A'"_s});
    // In contrast to the old base, a search without a hit empties the list here.
    EXPECT_FALSE(module_->FindCabinetNames(&names, u"brak"_s));
    EXPECT_TRUE(names.isEmpty());

    // A base that cannot be opened changes nothing.
    module_->VNConnect1 = scratch(u"brak.mdb"_s);
    names = QStringList{u"x"_s};
    module_->ListCabinetNames(&names);
    // True with an unchanged list means that there was no base to ask, so the result alone does
    // not prove a match.
    EXPECT_TRUE(module_->FindCabinetNames(&names, u"a"_s));
    EXPECT_EQ(names, QStringList{u"x"_s});
}
