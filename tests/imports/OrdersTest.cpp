/*
 * Exercises, on real files in scratch folders, the collecting of order sources, reading them into
 * a window's order list, refreshing that list, and listing one order's cabinets with their
 * dimensions and pictures. A module gathers source paths in OrderSources; reading walks a snapshot
 * of them and adds records to the window's Orders, which the tree rows then show. The same reading
 * also runs on a reader thread, so those tests first join the thread and then run the event loop
 * before looking at the window. Tests that go through the window's own refresh calls point the
 * global BazyVN at the fixture's module first, because those calls take no module argument.
 */
#include "Codepage.h"
#include "KitchenFixtures.h"
#include "Lista_zlecen.h"
#include "Modul_bazvn.h"
#include "Registry.h"
#include "SettingsValues.h"
#include "StorageFileWriter.h"
#include "TestEnvironment.h"
#include "Unit2.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using KitchenFixtures::makeDatabase;
using KitchenFixtures::writeFile;

namespace {

// Expected both for orders from a folder listed in Bases and for an order file that names its own
// base; a database outside Bases leaves the field empty.
const QString UserBaseName = u"SZAFKI U\u017bYTKOWNIKA"_s;

// An order storage file whose pricing chunk holds the XML (padded so that
// the reader takes the chunks' data).
QByteArray orderFile(const QByteArray& properties, const QByteArray& pricing) {
    // Blanks after the root element are legal XML, so the padding changes the chunk's length but
    // not what is parsed from it.
    return StorageFileWriter::file(properties, {{"WYCENA", pricing + QByteArray(160, ' ')}});
}

const QByteArray Properties =
    "NAZWARYSUNKU=Kuchnia Nowak\r\nNPROJEKTANTA=Jan\r\nBAZADANYCH_NAZWA=kuchnie \xb3\xf3\r\n"
    "BAZADANYCH_PATH=/meble/k1\r\nKlientImie=Anna\r\nKlientNazwisko=Nowak\r\n"
    "IDProjektanta=7\r\nNrZlecenia=Z/1\r\n";

// Each value string is spliced unquoted between the brackets, so it has to be a complete SQL tuple
// in column order, with its own quotes, such as "2, 'Z2', 'Ewa', 'Lis', NULL". The table is
// created first, so the statements must run in list order.
QStringList zlecenia(const QStringList& values) {
    QStringList statements{
        u"CREATE TABLE zlecenia (Autonumer INTEGER, id_zlecenia TEXT, Imie TEXT, Nazwisko TEXT, Data_projektu TEXT)"_s};
    for (const QString& v : values)
        statements.append(u"INSERT INTO zlecenia VALUES ("_s + v + u')');
    return statements;
}

// Gives every test a fresh module and window wired to the fixture's own closing flag and list
// lock. Both hold plain pointers to these members, so neither may outlive the fixture.
class OrdersTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        module_ = std::make_unique<TBazyVN>();
        module_->OpenCabinetBase = [](const QString& path) { return KitchenFixtures::open(path); };
        module_->ClosingFlag = &closing_;
        window_ = std::make_unique<TImpZlec>();
        window_->OrderListLock = &lock_;
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before its own reset of the global, which would then point
        // at a destroyed module. A pointer to some other module is left alone.
        if (BazyVN == module_.get()) BazyVN = nullptr;
        window_.reset();
        module_.reset();
        // Connections are closed only after the window and the module that may have used them are
        // gone.
        KitchenFixtures::closeConnections();
        TestEnvironment::TearDown();
    }

    // Reads Orders without taking the list lock, so call it only when no reader thread is running.
    QStringList orderNames() {
        QStringList out;
        for (const auto& o : window_->Orders)
            out.append(o.Name);
        return out;
    }
    // Saves a one-board description under the name, which is what lets a cabinet be listed without
    // the "(niezdefiniowana)" mark. It overwrites the module's BoardEntries and
    // DescriptionBaseName. A failed ASSERT here returns only from this helper, and the calling
    // test goes on.
    void describe(const QString& name) {
        module_->BoardEntries = {
            {u"b"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"_"_s, u"M"_s, u"0"_s, u"0"_s, u""_s, u"0"_s, u"0"_s}};
        module_->DescriptionBaseName = u"KUCHNIE"_s;
        ASSERT_TRUE(module_->SaveCabinetDescription(name));
    }
    // Flattens each cabinet to one comparable string: its line, then " key=value" for each
    // property, then " #handle" only if a handle is set. A cabinet D60 with handle H1 and no
    // properties gives "D60 #H1".
    QStringList lines(const std::vector<TBazyVN::TOrderCabinet>& list) {
        QStringList out;
        for (const auto& c : list) {
            QString line = c.line;
            for (const auto& [k, v] : c.properties)
                line += u' ' + k + u'=' + QString::number(v);
            if (c.handle) line += u" #"_s + *c.handle;
            out.append(line);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the flag and the lock, declared first, are still
    // there when the window and module go.
    std::atomic<bool> closing_{false};
    std::mutex lock_;
    std::unique_ptr<TBazyVN> module_;
    std::unique_ptr<TImpZlec> window_;
};

} // namespace

// --- Order sources -------------------------------------------------------------------

TEST_F(OrdersTest, OrderFilesNeedTheirDrawingAndAreFoundDeepWithoutFollowingLinks) {
    const QString root = scratch(u"root"_s);
    const QString projects = root + u"/Projekty/"_s;
    // Four cases: a.dat has its drawing, b.DAT has none and is only logged, c.Dat lies three
    // folders down and pairs with c.DWG despite the capitals, and notes.txt is no order file.
    writeFile(projects + u"a.dat"_s);
    writeFile(projects + u"a.dwg"_s);
    writeFile(projects + u"b.DAT"_s);
    writeFile(projects + u"x/y/z/c.Dat"_s);
    writeFile(projects + u"x/y/z/c.DWG"_s);
    writeFile(projects + u"notes.txt"_s);
    // A link back up the tree must not make the walk go round.
    ASSERT_TRUE(QFile::link(root, projects + u"x/loop"_s));
    const QString other = scratch(u"docs"_s);
    writeFile(other + u"/d.dat"_s);
    writeFile(other + u"/d.dwg"_s);

    TRegistry registry;
    const QString first = QString::fromLatin1(ProductDocumentFolderKeys[0]);
    const QString fourth = QString::fromLatin1(ProductDocumentFolderKeys[3]);
    const QString fifth = QString::fromLatin1(ProductDocumentFolderKeys[4]);
    // The count promises two folders but only entry "1" is written. The gap at "0" must not stop
    // entry 1 from being read.
    ASSERT_TRUE(registry.OpenKey(first, true));
    registry.WriteString(u"ile"_s, u"2"_s);
    registry.WriteString(u"1"_s, other);
    registry.CloseKey();
    // The same folder again in other capitals' spelling of the same files,
    // and a count that is no number.
    ASSERT_TRUE(registry.OpenKey(fourth, true));
    registry.WriteString(u"ile"_s, u"1"_s);
    registry.WriteString(u"0"_s, other + u'/');
    registry.CloseKey();
    // "dwa" counts as 0, so entry "0" under this key is not read; this accounts for the logged
    // count of 0.
    ASSERT_TRUE(registry.OpenKey(fifth, true));
    registry.WriteString(u"ile"_s, u"dwa"_s);
    registry.WriteString(u"0"_s, other);
    registry.CloseKey();

    module_->BasePaths = {root, scratch(u"none"_s)};
    // A source already in the list must survive the collecting and stay in front of what is added.
    module_->OrderSources = {u"/k1/cennik_m.mdb"_s};
    module_->CollectOrderSources();

    // The folder's own files come in the file system's order.
    QStringList found = module_->OrderSources;
    // One source from before, two from the project folder and d.dat once, although two registry
    // keys lead to it.
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found.takeFirst(), u"/k1/cennik_m.mdb"_s);
    // Folders named in the registry are walked after the base paths, so their file comes last.
    EXPECT_EQ(found.takeLast(), other + u"/d.dat"_s);
    found.sort();
    EXPECT_EQ(found, (QStringList{projects + u"a.dat"_s, projects + u"x/y/z/c.Dat"_s}));
    const QStringList& log = module_->Log;
    EXPECT_EQ(log.first(), u"*****"_s);
    EXPECT_TRUE(log.contains(u"0. "_s + projects + u" (OK):"_s));
    // A base path without a project folder is logged under the capital spelling, while the
    // existing folder was found as "Projekty".
    EXPECT_TRUE(log.contains(u"1. "_s + scratch(u"none"_s) + u"/PROJEKTY/ (NOT OK)"_s));
    EXPECT_TRUE(log.contains(u'\t' + projects + u"a.dat(OK)"_s));
    EXPECT_TRUE(log.contains(u'\t' + projects + u"b.DAT(NOT OK)"_s));
    EXPECT_TRUE(log.contains(u"LICZBA KATALOGOW ZE ZLECENIAMI: 2"_s));
    EXPECT_TRUE(log.contains(u"LICZBA KATALOGOW ZE ZLECENIAMI: 0"_s));
    EXPECT_TRUE(log.contains(u"1. "_s + other + u" (OK):"_s));
    EXPECT_TRUE(log.contains(u"Brak informacji o katalogu zlecen w: "_s +
                             QString::fromLatin1(ProductDocumentFolderKeys[1])));
    // Both keys' folders are walked and logged, so the file shows twice here though it is stored
    // once. A third line would mean that the entry under the "dwa" key had been read.
    EXPECT_EQ(log.filter(u"d.dat(OK)"_s).size(), 2);
}

// --- Reading the orders -------------------------------------------------------------

namespace {

// A cabinet element counts as named as soon as it has the NAZWASZAFKI attribute, even an empty
// one. The file built from NoNames, whose elements lack it, gives no order, while a lone named NSZ
// is enough for one.
const QByteArray NamedPricing =
    "<XMLROOT><WYCENA DATA=\"2009-01-05\"><SZ NAZWASZAFKI=\"\"/></WYCENA></XMLROOT>";
const QByteArray OnlyNonStandard = "<XMLROOT><WYCENA><NSZ NAZWASZAFKI=\"N\"/></WYCENA></XMLROOT>";
const QByteArray NoNames = "<XMLROOT><WYCENA><SZ/><SZ X=\"1\"/></WYCENA></XMLROOT>";

} // namespace

TEST_F(OrdersTest, EverySourceIsReadAndOneThatFailsLeavesTheOthers) {
    const QString k1 = scratch(u"meble/k1/"_s);
    makeDatabase(k1 + u"cennik_m.mdb"_s,
                 zlecenia({u"1, 'Z1', 'Jan', 'Kos', '2009-01-05'"_s, u"2, 'Z2', 'Ewa', 'Lis', NULL"_s,
                           u"3, 'Z3', 'Ola', 'Wr\u00f3bel', '2010-02-03'"_s}));
    // Written in capitals but listed below in small letters, so the reader has to find the file
    // whatever its case.
    makeDatabase(scratch(u"k2/CENNIK_M.MDB"_s), zlecenia({u"9, 'Z9', 'A', 'B', 'x'"_s}));
    // The ways to fail: bytes that are no database, a database lacking the needed columns, bytes
    // that are no storage file, XML cut off before its end, and a folder named like an order file.
    writeFile(scratch(u"damaged/cennik_m.mdb"_s), QByteArray(4096, 'x'));
    makeDatabase(scratch(u"nocolumns/cennik_m.mdb"_s),
                 {u"CREATE TABLE zlecenia (a TEXT)"_s, u"INSERT INTO zlecenia VALUES ('1')"_s});
    writeFile(scratch(u"o/a.dat"_s), orderFile(Properties, NamedPricing));
    writeFile(scratch(u"o/nsz.dat"_s), orderFile("NAZWARYSUNKU=Tylko NSZ\r\n", OnlyNonStandard));
    writeFile(scratch(u"o/nonames.dat"_s), orderFile("NAZWARYSUNKU=Bez nazw\r\n", NoNames));
    writeFile(scratch(u"o/garbage.dat"_s), QByteArray("\xff\xff\xff\xff\xff\xff\xff\x7f garbage"));
    writeFile(scratch(u"o/badxml.dat"_s),
              orderFile("NAZWARYSUNKU=Zle\r\n", "<XMLROOT><WYCENA><SZ NAZWASZAFKI=\"a\"/>"));
    QDir().mkpath(scratch(u"o/folder.dat"_s));

    // Only k1 is a known base, so its orders get the name KUCHNIE, while those from k2 keep both
    // base names empty.
    module_->Bases = {{k1, u"KUCHNIE"_s, 0, u"KUCHNIE"_s}};
    // Failing sources stand between good ones and k2 comes last, so an error that ended the
    // reading would lose orders expected below.
    const QStringList sources{k1 + u"cennik_m.mdb"_s,       scratch(u"damaged/cennik_m.mdb"_s),
                              scratch(u"o/garbage.dat"_s),  scratch(u"o/folder.dat"_s),
                              scratch(u"o/badxml.dat"_s),   scratch(u"nocolumns/cennik_m.mdb"_s),
                              scratch(u"o/a.dat"_s),        scratch(u"notes.txt"_s),
                              scratch(u"o/nonames.dat"_s),  scratch(u"o/nsz.dat"_s),
                              scratch(u"k2/cennik_m.mdb"_s)};
    module_->OrderSources = sources;
    // Called directly on the test's thread, so the window is up to date on return and no event
    // loop has to run.
    module_->ReadOrders(window_.get(), module_->OrderReadingSnapshot());

    EXPECT_EQ(orderNames(),
              (QStringList{u"Z1"_s, u"Z2"_s, u"Z3"_s, u"Kuchnia Nowak"_s, u"Tylko NSZ"_s, u"Z9"_s}));
    const auto& o = window_->Orders;
    EXPECT_EQ(o[2].PersonName, u"Ola Wr\u00f3bel"_s);
    EXPECT_EQ(o[0].Number, u"1"_s);
    // All three orders come from one database, so they share its file time, folder, base names and
    // source path.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o[i].IsFile, 0);
        EXPECT_EQ(o[i].BaseFolder, k1);
        EXPECT_EQ(o[i].BaseName, u"KUCHNIE"_s);
        EXPECT_EQ(o[i].UserBaseName, UserBaseName);
        EXPECT_EQ(o[i].FileTime, o[0].FileTime);
        EXPECT_EQ(o[i].SourcePath, sources[0]);
    }
    EXPECT_GT(o[0].FileTime, 0);
    EXPECT_EQ(o[5].BaseName, QString());
    EXPECT_EQ(o[5].UserBaseName, QString());
    EXPECT_EQ(o[5].BaseFolder, scratch(u"k2/"_s));

    // The date is checked only for being present, then cleared on a copy so that all the other
    // fields can be compared as one record. The file time is taken from the record itself and so
    // is not really tested here.
    TImpZlec::struktura_zlecenia file = o[3];
    EXPECT_FALSE(file.ProjectDate.isEmpty());
    file.ProjectDate.clear();
    // An order file has no number in a database, hence "-1" as Number and 1 in IsFile. Its own
    // order number Z/1 goes to the last field.
    EXPECT_EQ(file,
              (TImpZlec::struktura_zlecenia{u"-1"_s, u"Kuchnia Nowak"_s, u"Jan"_s, QString(), o[3].FileTime,
                                            u"/meble/k1/"_s, u"KUCHNIE \u0142\u00f3"_s, UserBaseName,
                                            sources[6], 1, u"Anna"_s, u"Nowak"_s, u"7"_s, u"Z/1"_s}));
    EXPECT_EQ(window_->ShownRows, o.size());
    EXPECT_FALSE(window_->ProgressVisible);
    // Progress counts sources, not orders: all 11 paths count, though only 6 orders come out of
    // them.
    EXPECT_EQ(window_->ProgressMaximum, sources.size());
}

TEST_F(OrdersTest, DatabaseOrdersShowTheirDateAsOrderFilesDo) {
    const QString k1 = scratch(u"k1/"_s);
    makeDatabase(k1 + u"cennik_m.mdb"_s,
                 zlecenia({u"1, 'A', 'J', 'K', '1994-11-16T00:00:00'"_s, u"2, 'B', 'J', 'K', '2009-01-05'"_s,
                           u"3, 'C', 'J', 'K', '2010-02-03T14:30:05'"_s, u"4, 'D', 'J', 'K', 'wczoraj'"_s,
                           u"5, 'E', 'J', 'K', NULL"_s}));
    module_->OrderSources = {k1 + u"cennik_m.mdb"_s};
    module_->ReadOrders(window_.get(), module_->OrderReadingSnapshot());
    const QLocale locale;
    // A time of midnight is dropped, so 1994-11-16T00:00:00 shows as a bare short date, while
    // 14:30:05 follows its date after a space in the long format. Text that is no date passes
    // through unchanged and NULL gives an empty string.
    const QStringList expected{locale.toString(QDate(1994, 11, 16), QLocale::ShortFormat),
                               locale.toString(QDate(2009, 1, 5), QLocale::ShortFormat),
                               locale.toString(QDate(2010, 2, 3), QLocale::ShortFormat) + u' ' +
                                   locale.toString(QTime(14, 30, 5), QLocale::LongFormat),
                               u"wczoraj"_s, QString()};
    QStringList dates;
    for (const TImpZlec::struktura_zlecenia& order : window_->Orders)
        dates.append(order.ProjectDate);
    EXPECT_EQ(dates, expected);
}

TEST_F(OrdersTest, TheReaderThreadHandsOverInOrderAndAlwaysFinishes) {
    for (int i = 0; i < 4; ++i)
        makeDatabase(scratch(u"b%1/cennik_m.mdb"_s.arg(i)), zlecenia({u"%1, 'Z%1', 'A', 'B', 'x'"_s.arg(i)}));
    // This source fails to open but must still get its "rows" and "step" calls, or the progress
    // would stop short of its maximum.
    writeFile(scratch(u"b9/cennik_m.mdb"_s), "not a database");
    module_->OrderSources = {scratch(u"b0/cennik_m.mdb"_s), scratch(u"b9/cennik_m.mdb"_s),
                             scratch(u"b1/cennik_m.mdb"_s), scratch(u"b2/cennik_m.mdb"_s),
                             scratch(u"b3/cennik_m.mdb"_s)};
    // What the window is asked to do, in the order it is done.
    struct Recorder : TImpZlec {
        // The overrides log each call and pass it on to the base class, so the window really
        // changes as well. ShowProgress and StepProgress are logged before they act,
        // AppendNewOrderRows after.
        QStringList calls;
        void ShowProgress(bool visible, int maximum, bool reset) override {
            calls.append(u"show %1 %2"_s.arg(int(visible)).arg(maximum));
            TImpZlec::ShowProgress(visible, maximum, reset);
        }
        void StepProgress() override {
            calls.append(u"step"_s);
            TImpZlec::StepProgress();
        }
        void AppendNewOrderRows() override {
            TImpZlec::AppendNewOrderRows();
            calls.append(u"rows"_s);
        }
    } window;
    // This window replaces the fixture's and needs the lock pointer set for itself before the
    // reader starts.
    window.OrderListLock = &lock_;

    // Constructing the reader also starts it, and it walks its own copy of the sources, so the
    // progress maximum stays 5 after the list is cleared.
    auto reader = std::make_unique<TwczytajZlecenia>(module_.get(), &window);
    // A rescan meanwhile does not change what the reader walks.
    module_->OrderSources.clear();
    ASSERT_TRUE(reader->wait(QDeadlineTimer(60000)));
    EXPECT_TRUE(reader->IsTerminated());
    // Joining the thread does not run the window calls still queued for this thread; the event
    // loop does, and only then can they be counted.
    QCoreApplication::processEvents();
    // One opening call with the source count, one "rows" and "step" pair for each of the five
    // sources, then the closing call with -1 as maximum.
    QStringList expected{u"show 1 5"_s};
    for (int i = 0; i < 5; ++i)
        expected << u"rows"_s << u"step"_s;
    expected << u"show 0 -1"_s;
    EXPECT_EQ(window.calls, expected);
    EXPECT_EQ(window.Orders.size(), 4u);
    EXPECT_EQ(window.ShownRows, 4u);
}

TEST_F(OrdersTest, ClosingStopsTheReaderAfterTheCurrentSource) {
    for (int i = 0; i < 3; ++i)
        makeDatabase(scratch(u"b%1/cennik_m.mdb"_s.arg(i)), zlecenia({u"%1, 'Z%1', 'A', 'B', 'x'"_s.arg(i)}));
    module_->OrderSources = {scratch(u"b0/cennik_m.mdb"_s), scratch(u"b1/cennik_m.mdb"_s),
                             scratch(u"b2/cennik_m.mdb"_s)};
    // Set before the reader exists, yet Z0 is still read: the flag takes effect after a source,
    // not before the first.
    closing_ = true;
    TwczytajZlecenia reader(module_.get(), window_.get());
    ASSERT_TRUE(reader.wait(QDeadlineTimer(60000)));
    QCoreApplication::processEvents();
    EXPECT_EQ(orderNames(), QStringList{u"Z0"_s});
    // The progress was shown but never hidden, and Z0 has no row: once closing is seen, the reader
    // asks nothing more of the window.
    EXPECT_TRUE(window_->ProgressVisible);
    EXPECT_EQ(window_->ShownRows, 0u);
}

TEST_F(OrdersTest, AReaderStillRunningIsStoppedAndJoinedWhenItGoes) {
    QStringList sources;
    for (int i = 0; i < 40; ++i) {
        const QString path = scratch(u"o/%1.dat"_s.arg(i));
        writeFile(path, orderFile(Properties, NamedPricing));
        sources.append(path);
    }
    module_->OrderSources = sources;
    {
        // Terminate only asks for a stop. Leaving the block destroys the reader, which must wait
        // for its thread, so nothing adds to Orders afterwards.
        TwczytajZlecenia reader(module_.get(), window_.get());
        reader.Terminate();
    }
    QCoreApplication::processEvents();
    const auto guard = window_->LockOrders();
    // How far the reader got depends on timing, so only the upper bound is certain: one order from
    // each file.
    EXPECT_LE(window_->Orders.size(), sources.size());
}

// --- Refreshing the list ------------------------------------------------------------------

namespace {

// The file must be open for its time to be set, and ReadWrite keeps the content where WriteOnly
// alone would truncate it. Call this after the last write to the file, since writing moves the
// time to now.
void setWritten(const QString& path, const QDateTime& when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// An even second, so that the two-second steps of a file date fall exactly on it.
const QDateTime LastReading(QDate(2020, 3, 1), QTime(10, 0, 0));

} // namespace

TEST_F(OrdersTest, NewSourcesAreThoseOfTheCurrentListMissingFromTheOld) {
    const QStringList old{u"/b/Zlecenie.dat"_s, u"/k1/cennik_m.mdb"_s};
    const QStringList current{u"/B/ZLECENIE.DAT"_s, u"/n/2.dat"_s, u"/k1/cennik_m.mdb"_s, u"/n/1.dat"_s};
    // Paths are compared without regard to case, and the result keeps the order of the current
    // list: /n/2.dat stays before /n/1.dat.
    EXPECT_EQ(TImpZlec::NewOrderFiles(old, current), (QStringList{u"/n/2.dat"_s, u"/n/1.dat"_s}));
    EXPECT_EQ(TImpZlec::NewOrderFiles({}, current), current);
    EXPECT_TRUE(TImpZlec::NewOrderFiles(current, old).isEmpty());
}

TEST_F(OrdersTest, ChangedSourcesAreThoseWrittenAfterTheLastReadingAtFileDatePrecision) {
    struct Case {
        const char16_t* name;
        int secondsAfter;
        bool changed;
    };
    // A file date keeps two seconds: 10:00:01 is written as 10:00:00.
    const Case cases[] = {{u"earlier.dat", -3600, false},
                          {u"same.dat", 0, false},
                          {u"odd.dat", 1, false},
                          {u"later.dat", 2, true},
                          {u"much-later.mdb", 86400, true}};
    QStringList sources, expected;
    for (const Case& c : cases) {
        const QString path = scratch(QString::fromUtf16(c.name));
        writeFile(path, "x");
        setWritten(path, LastReading.addSecs(c.secondsAfter));
        sources.append(path);
        if (c.changed) expected.append(path);
    }
    // A path that does not exist and a folder are skipped, both here and when no last reading is
    // set.
    sources.append(scratch(u"missing.dat"_s));
    QDir().mkpath(scratch(u"folder.dat"_s));
    sources.append(scratch(u"folder.dat"_s));

    window_->LastRefresh = LastReading;
    // Results are added behind what the list already holds, so a caller wanting only the new ones
    // has to clear it first.
    QStringList result{u"kept"_s};
    window_->CollectChangedOrderFiles(sources, result);
    EXPECT_EQ(result, QStringList{u"kept"_s} + expected);

    // Before the first reading every existing source counts.
    window_->LastRefresh = QDateTime();
    result.clear();
    window_->CollectChangedOrderFiles(sources, result);
    EXPECT_EQ(result.size(), std::size(cases));
}

namespace {

// Each row shows the record its data word names, and each record has one row.
void expectRowsFollowRecords(const TImpZlec& window) {
    const auto& orders = window.Orders;
    // Equal counts, together with no index seen twice, make rows and records match one to one.
    ASSERT_EQ(size_t(window.ListaZ->topLevelItemCount()), orders.size());
    std::vector<bool> seen(orders.size(), false);
    for (int r = 0; r < window.ListaZ->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = window.ListaZ->topLevelItem(r);
        const size_t i = row->data(0, Qt::UserRole).toULongLong();
        // Checked with ASSERT because the index is used on both vectors right after.
        ASSERT_LT(i, orders.size());
        EXPECT_FALSE(seen[i]) << "two rows for record " << i;
        seen[i] = true;
        EXPECT_EQ(row->text(0), orders[i].Name);
        EXPECT_EQ(row->text(1), orders[i].PersonName);
        EXPECT_EQ(row->text(2), orders[i].ProjectDate);
        EXPECT_EQ(row->text(3), orders[i].BaseName);
    }
}

// Gives the captions in displayed order, which after a column click differs from the order of the
// records.
QStringList rowCaptions(const TImpZlec& window) {
    QStringList captions;
    for (int r = 0; r < window.ListaZ->topLevelItemCount(); ++r)
        captions.append(window.ListaZ->topLevelItem(r)->text(0));
    return captions;
}

} // namespace

// An order whose name is that of another source's file must keep its row:
// rows are found by their record, not by caption.
TEST_F(OrdersTest, AReReadReplacesTheSourcesOrdersInTheirPlaces) {
    BazyVN = module_.get();
    const QString prices = scratch(u"k1/cennik_m.mdb"_s);
    const QString file = scratch(u"o/Kuchnia.dat"_s);
    const QString other = scratch(u"k2/cennik_m.mdb"_s);
    makeDatabase(prices, zlecenia({u"1, 'Z1', 'Jan', 'Kos', 'a'"_s, u"2, 'Z2', 'Ewa', 'Lis', 'b'"_s}));
    writeFile(file, orderFile("NAZWARYSUNKU=Kuchnia A\r\n", NamedPricing));
    makeDatabase(other, zlecenia({u"9, 'Kuchnia', 'Ola', 'Wr', 'c'"_s}));
    const QStringList sources{prices, file, other};

    window_->FillOrderList(sources, false);
    EXPECT_EQ(orderNames(), (QStringList{u"Z1"_s, u"Z2"_s, u"Kuchnia A"_s, u"Kuchnia"_s}));
    // A click on the name column sorts the rows in descending order but leaves Orders as it was.
    // From here on, row and record positions differ.
    window_->ListaZColumnClick(0);
    const QStringList sorted{u"Z2"_s, u"Z1"_s, u"Kuchnia A"_s, u"Kuchnia"_s};
    EXPECT_EQ(rowCaptions(*window_), sorted);

    // Without reread a listed source is not read again.
    writeFile(file, orderFile("NAZWARYSUNKU=Kuchnia B\r\n", NamedPricing));
    window_->FillOrderList({file}, false);
    EXPECT_EQ(orderNames(), (QStringList{u"Z1"_s, u"Z2"_s, u"Kuchnia A"_s, u"Kuchnia"_s}));

    // The price database now holds one order more.
    KitchenFixtures::closeConnections();
    QFile::remove(prices);
    makeDatabase(prices, zlecenia({u"1, 'Z1', 'Jan', 'Kos', 'a2'"_s, u"2, 'Z2b', 'Ewa', 'Lis', 'b'"_s,
                                   u"3, 'Z3', 'Adam', 'Mak', 'c'"_s}));
    window_->FillOrderList({file, prices}, true);
    // The source's first two orders overwrite its old records 0 and 1, and the third goes to the
    // end, behind the orders of other sources.
    EXPECT_EQ(orderNames(), (QStringList{u"Z1"_s, u"Z2b"_s, u"Kuchnia B"_s, u"Kuchnia"_s, u"Z3"_s}));
    // The rows are not sorted again: Z2b takes the row of Z2, and Z3 is added at the bottom
    // although a descending sort would put it first.
    EXPECT_EQ(rowCaptions(*window_), (QStringList{u"Z2b"_s, u"Z1"_s, u"Kuchnia B"_s, u"Kuchnia"_s, u"Z3"_s}));
    EXPECT_EQ(window_->Orders[0].ProjectDate, u"a2"_s);
    expectRowsFollowRecords(*window_);
    EXPECT_FALSE(window_->ProgressVisible);
    EXPECT_EQ(window_->ProgressPosition, 0);
    EXPECT_EQ(window_->ProgressMaximum, 2);

    // Orders the source no longer gives go with their rows.
    KitchenFixtures::closeConnections();
    QFile::remove(prices);
    makeDatabase(prices, zlecenia({u"3, 'Z3', 'Adam', 'Mak', 'c'"_s}));
    window_->FillOrderList({prices}, true);
    // Of the source's records 0, 1 and 4, the first now holds Z3 and the other two are removed.
    // Kuchnia B moves from index 2 to 1 and Kuchnia from 3 to 2, so the indexes kept in their rows
    // have to move as well.
    EXPECT_EQ(orderNames(), (QStringList{u"Z3"_s, u"Kuchnia B"_s, u"Kuchnia"_s}));
    EXPECT_EQ(rowCaptions(*window_), (QStringList{u"Z3"_s, u"Kuchnia B"_s, u"Kuchnia"_s}));
    expectRowsFollowRecords(*window_);
    BazyVN = nullptr;
}

TEST_F(OrdersTest, RefreshRescansAndReadsOnlySourcesWrittenSinceTheLastReading) {
    BazyVN = module_.get();
    const QString root = scratch(u"bazy"_s);
    makeDatabase(root + u"/k1/szafki.mdb"_s, {u"CREATE TABLE Szafki (Nazwa TEXT, X REAL, Y REAL, H REAL)"_s});
    writeFile(root + u"/k1/baza.ini"_s, "[BAZA]\r\ninfo=kuchnie\r\n");
    const QString prices = root + u"/k1/cennik_m.mdb"_s;
    makeDatabase(prices, zlecenia({u"1, 'Z1', 'Jan', 'Kos', 'a'"_s}));
    const QString file = root + u"/PROJEKTY/Kuchnia.dat"_s;
    writeFile(file, orderFile("NAZWARYSUNKU=Kuchnia A\r\n", NamedPricing));
    writeFile(root + u"/PROJEKTY/Kuchnia.dwg"_s);
    module_->BasePaths = {root};
    module_->RescanBases();
    window_->FillOrderList(module_->OrderSources, false);
    ASSERT_EQ(orderNames(), (QStringList{u"Z1"_s, u"Kuchnia A"_s}));
    // Dated before LastReading, so neither source counts as changed until the test says so.
    for (const QString& path : {prices, file})
        setWritten(path, LastReading.addSecs(-60));

    window_->LastRefresh = LastReading;
    // Emptied so that finding one base after the click proves that the rescan took place.
    module_->Bases.clear();
    // The content changes but the date is set back, so the refresh must still show Kuchnia A: the
    // file date decides, not the content.
    writeFile(file, orderFile("NAZWARYSUNKU=Kuchnia B\r\n", NamedPricing));
    setWritten(file, LastReading.addSecs(-60));
    window_->refreshButtonClick();
    EXPECT_EQ(module_->Bases.size(), 1u);
    EXPECT_EQ(orderNames(), (QStringList{u"Z1"_s, u"Kuchnia A"_s}));
    EXPECT_FALSE(window_->ProgressVisible);
    EXPECT_GT(window_->LastRefresh, LastReading);

    // The first click moved LastRefresh forward to its own time, so it has to be set back before a
    // date 10 seconds after LastReading can count as new.
    window_->LastRefresh = LastReading;
    setWritten(file, LastReading.addSecs(10));
    window_->refreshButtonClick();
    EXPECT_EQ(orderNames(), (QStringList{u"Z1"_s, u"Kuchnia B"_s}));
    expectRowsFollowRecords(*window_);
    BazyVN = nullptr;
}

TEST_F(OrdersTest, WhileTheReaderRunsRefreshIsDisabledAndNewSourcesWait) {
    BazyVN = module_.get();
    const QString file = scratch(u"o/Nowa.dat"_s);
    writeFile(file, orderFile("NAZWARYSUNKU=Nowa\r\n", NamedPricing));
    module_->BasePaths = {scratch(u"nothing"_s)};

    // Only the window's state is switched; no thread runs, which keeps the test free of timing.
    window_->SetReaderRunning(true);
    EXPECT_FALSE(window_->refreshButton->isEnabled());
    // Calls the handler directly, past the disabled button, so the handler has to refuse by
    // itself. Collecting sources writes to the log, so an empty log shows that it did not happen.
    window_->refreshButtonClick();
    EXPECT_TRUE(module_->Log.isEmpty()) << "refresh rescanned while the reader ran";
    window_->ReadNewOrderSources({file});
    EXPECT_TRUE(window_->Orders.empty());

    // Ending the reader's run also reads the sources held back meanwhile, with no further call.
    window_->SetReaderRunning(false);
    EXPECT_TRUE(window_->refreshButton->isEnabled());
    EXPECT_EQ(orderNames(), QStringList{u"Nowa"_s});
    EXPECT_EQ(window_->ListaZ->topLevelItemCount(), 1);
    // Offering a source whose orders are already listed must not add them a second time.
    window_->ReadNewOrderSources({file});
    EXPECT_EQ(orderNames(), QStringList{u"Nowa"_s});
    BazyVN = nullptr;
}

// --- Cabinets of an order ---------------------------------------------------------------

namespace {

// Builds the same two pricings in either order, to show that the later DATA wins and not the
// position in the file. Only the later one has the D60 with mixed decimal signs, a size change in
// its machining name, an unnamed cabinet and the non-standard ones.
QByteArray pricing(bool laterFirst) {
    const QByteArray early =
        "<WYCENA DATA=\"2009-01-05\"><SZ NAZWASZAFKI=\"Stara\" SZX=\"40\" SZY=\"50\" SZH=\"60\"/>"
        "</WYCENA>";
    const QByteArray late =
        "<WYCENA DATA=\"2009-02-01\">"
        "<SZ NAZWASZAFKI=\"D60\" SZX=\"60,5\" SZY=\"59.96\" SZH=\"72\">"
        "<ObrobkaManager><Obrobka Nazwa=\"Zmiana wymiaru =&gt;60x56x72)\"/></ObrobkaManager></SZ>"
        "<SZ/><SZ NAZWASZAFKI=\"Brak\" SZX=\"1\"/>"
        "<NSZ NAZWASZAFKI=\"N1\" SZX=\"80\" SZY=\"56\" SZH=\"72\"/><NSZ NAZWASZAFKI=\"N2\"/></WYCENA>";
    return "<XMLROOT>" + (laterFirst ? late + early : early + late) + "</XMLROOT>";
}

} // namespace

TEST_F(OrdersTest, FileOrderCabinetsWithDimensionsOverrideAndNonStandardOnes) {
    describe(u"D60"_s);
    // Described too, so that if the older pricing were chosen, its cabinet would be listed as a
    // defined one.
    describe(u"Stara"_s);
    const QString user = scratch(u"moje/"_s);
    module_->UdbDir = user;
    // The cut list names the cabinet in small letters, and N1 must still count as defined through
    // it.
    writeFile(user + u"Rozkroj/n.cxl"_s, "<XMLROOT><S name=\"n1\"/></XMLROOT>");
    makeDatabase(user + u"szafki.mdb"_s,
                 {u"CREATE TABLE szafki_binary (nazwa TEXT, X REAL, Y REAL, H REAL, BMP BLOB)"_s,
                  u"INSERT INTO szafki_binary VALUES ('N1', 50, 60.9, 70, NULL)"_s});
    // Sizes in the file are multiplied by ten and rounded: 60,5 gives 605 and 59.96 gives 600. SX,
    // SY and SH of D60 come from the 60x56x72 in the machining name. For N1, the user's base gives
    // X, Y and H unscaled and cut to whole numbers, 60.9 to 60, while its file size 80x56x72 gives
    // the S values. BAZA is 1 for NSZ elements, and undefined cabinets carry no sizes.
    const QStringList expected{
        u"D60 X=605 Y=600 H=720 SX=600 SY=560 SH=720 BAZA=0"_s,
        u"Brak (niezdefiniowana) BAZA=0"_s,
        u"N1 X=50 Y=60 H=70 SX=800 SY=560 SH=720 BAZA=1"_s,
        u"N2 (niezdefiniowana) BAZA=1"_s,
    };
    for (const bool laterFirst : {false, true}) {
        SCOPED_TRACE(laterFirst);
        const QString path = scratch(u"z.dat"_s);
        writeFile(path, orderFile("", pricing(laterFirst)));
        // The old entry must be gone after a successful listing; a listing that returns false
        // leaves the list as it was.
        std::vector<TBazyVN::TOrderCabinet> list{{u"old"_s, {}, std::nullopt}};
        ASSERT_TRUE(module_->ListFileOrderCabinets(list, path));
        EXPECT_EQ(lines(list), expected);
    }

    // Only non-standard cabinets: chosen while nothing else is; an empty
    // cut-list folder leaves a described cabinet undefined.
    QDir(user + u"Rozkroj"_s).removeRecursively();
    QDir().mkpath(user + u"Rozkroj"_s);
    describe(u"N"_s);
    writeFile(scratch(u"n.dat"_s), orderFile("", OnlyNonStandard));
    std::vector<TBazyVN::TOrderCabinet> list;
    ASSERT_TRUE(module_->ListFileOrderCabinets(list, scratch(u"n.dat"_s)));
    EXPECT_EQ(lines(list), QStringList{u"N (niezdefiniowana) BAZA=1"_s});

    std::vector<TBazyVN::TOrderCabinet> untouched{{u"old"_s, {}, std::nullopt}};
    writeFile(scratch(u"empty.dat"_s), StorageFileWriter::file("", {}));
    EXPECT_FALSE(module_->ListFileOrderCabinets(untouched, scratch(u"empty.dat"_s)));
    EXPECT_EQ(untouched.size(), 1u);
}

TEST_F(OrdersTest, DatabaseOrderCabinetsAndTheirDimensionsComeFromTheOrdersOwnDatabase) {
    describe(u"D60"_s);
    const QStringList table{
        u"CREATE TABLE szafka (nr_zlecenia INTEGER, nazwa TEXT, ilosc TEXT, handle TEXT, wymiary TEXT)"_s};
    // Quantity decides how often a cabinet is listed: '2,00' gives two entries, an empty one gives
    // one and '0' none. Rows of order 6 stay out.
    makeDatabase(scratch(u"a/cennik_m.mdb"_s),
                 table + QStringList{u"INSERT INTO szafka VALUES (5, 'D60', '2,00', 'H1', '600x560x720')"_s,
                                     u"INSERT INTO szafka VALUES (5, 'Inna', '', 'H2', '')"_s,
                                     u"INSERT INTO szafka VALUES (5, 'Zero', '0', 'H3', '')"_s,
                                     u"INSERT INTO szafka VALUES (6, 'D60', '1', 'H9', '1x1x1')"_s,
                                     u"INSERT INTO szafka VALUES (5, 'D60%', '1', 'H1', '9x9x9')"_s});
    // The same order number, cabinet and handle as in the first database, so only the dimensions
    // tell which database answered.
    makeDatabase(scratch(u"b/cennik_m.mdb"_s),
                 table + QStringList{u"INSERT INTO szafka VALUES (5, 'd60', '1', 'H1', '300x300x300')"_s});
    std::vector<TBazyVN::TOrderCabinet> list{{u"old"_s, {}, std::nullopt}};
    ASSERT_TRUE(module_->ListDatabaseOrderCabinets(list, u"5"_s, scratch(u"a/cennik_m.mdb"_s)));
    // The entries come out by name, not in the order of insertion. Undefined cabinets show no
    // handle, though their rows have one.
    EXPECT_EQ(lines(list), (QStringList{u"D60 #H1"_s, u"D60 #H1"_s, u"D60% (niezdefiniowana)"_s,
                                        u"Inna (niezdefiniowana)"_s}));
    // An order without cabinets returns false and leaves the four earlier entries in place.
    EXPECT_FALSE(module_->ListDatabaseOrderCabinets(list, u"7"_s, scratch(u"a/cennik_m.mdb"_s)));
    EXPECT_EQ(list.size(), 4u);

    EXPECT_EQ(module_->OrderCabinetDimensions(u"d60"_s, u"5"_s, u"H1"_s, scratch(u"a/cennik_m.mdb"_s)),
              u"600x560x720"_s);
    // An empty handle does not narrow the search: the row with handle H9 is found.
    EXPECT_EQ(module_->OrderCabinetDimensions(u"D60"_s, u"6"_s, QString(), scratch(u"a/cennik_m.mdb"_s)),
              u"1x1x1"_s);
    // After listing order a's cabinets, order b still answers from its own.
    EXPECT_EQ(module_->OrderCabinetDimensions(u"D60"_s, u"5"_s, u"H1"_s, scratch(u"b/cennik_m.mdb"_s)),
              u"300x300x300"_s);
    // Names are compared literally. As an SQL pattern, D6_ would match D60 and return its
    // dimensions.
    EXPECT_EQ(module_->OrderCabinetDimensions(u"D6_"_s, u"5"_s, QString(), scratch(u"a/cennik_m.mdb"_s)),
              QString());
}

TEST_F(OrdersTest, BaseDimensionsAndPicturesOfOldAndNewBases) {
    const QString old = scratch(u"stara/"_s);
    makeDatabase(old + u"szafki.mdb"_s,
                 {u"CREATE TABLE Szafki (Nazwa TEXT, X REAL, Y REAL, H REAL, RYSUNEK TEXT)"_s,
                  u"INSERT INTO Szafki VALUES ('D60', 60, 56, 72.9, 'd60.jpg')"_s,
                  u"INSERT INTO Szafki VALUES ('Zla', 1, 1, 1, '../secret.jpg')"_s});
    // In this older table layout sizes are multiplied by ten, so 72.9 gives 729; the szafki_binary
    // layout gives its numbers unscaled.
    EXPECT_EQ(module_->CabinetBaseDimensions(u"d60"_s, old, false), u"600x560x729"_s);

    const QString user = scratch(u"moje/"_s);
    module_->UdbDir = user;
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "BMP");
    }
    makeDatabase(user + u"szafki.mdb"_s,
                 {u"CREATE TABLE szafki_binary (nazwa TEXT, X REAL, Y REAL, H REAL, BMP BLOB)"_s,
                  u"INSERT INTO szafki_binary VALUES ('N1', 50, 60, 70, X'"_s +
                      QString::fromLatin1(bmp.toHex()) + u"')"_s});
    const QString fresh = scratch(u"nowa/"_s);
    makeDatabase(fresh + u"szafki.mdb"_s,
                 {u"CREATE TABLE szafki_binary (nazwa TEXT, X REAL, Y REAL, H REAL, BMP BLOB)"_s});
    // Not in the base: the user's own base answers.
    EXPECT_EQ(module_->CabinetBaseDimensions(u"N1"_s, fresh, false), u"50x60x70"_s);
    // The last argument shuts out the user's own base. A folder without a base, as in the next
    // check, gives nothing even when that base is allowed.
    EXPECT_EQ(module_->CabinetBaseDimensions(u"N1"_s, fresh, true), QString());
    EXPECT_EQ(module_->CabinetBaseDimensions(u"N1"_s, scratch(u"nic/"_s), false), QString());

    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    module_->LoadCabinetPicture(u"N1"_s, fresh, &target);
    // The far corner of the 8x8 target is red, so the 4x4 picture was stretched over the whole of
    // it.
    EXPECT_EQ(target.pixelColor(7, 7), QColor(Qt::red));

    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // The first save fails if RYSUNKI does not exist yet; then the folder is made and the save
    // repeated.
    ASSERT_TRUE(blue.save(old + u"RYSUNKI/d60.jpg"_s, "JPG") ||
                (QDir().mkpath(old + u"RYSUNKI"_s) && blue.save(old + u"RYSUNKI/d60.jpg"_s, "JPG")));
    // The file really exists where '../secret.jpg' leads from RYSUNKI, so the target stays white
    // because the path leaves that folder, not because the file is missing.
    ASSERT_TRUE(blue.save(old + u"secret.jpg"_s, "JPG"));
    target.fill(Qt::white);
    module_->LoadCabinetPicture(u"Zla"_s, old, &target);
    EXPECT_EQ(target.pixelColor(3, 3), QColor(Qt::white));
    module_->LoadCabinetPicture(u"D60"_s, old, &target);
    // JPEG is lossy, so the colour is checked by limits. The low red value is what proves the
    // drawing, since the white target already has full blue.
    EXPECT_LT(target.pixelColor(3, 3).red(), 60);
    EXPECT_GT(target.pixelColor(3, 3).blue(), 180);
}
