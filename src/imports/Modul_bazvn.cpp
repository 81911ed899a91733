/*
 * Finds cabinet bases on disk, keeps one of them current and reads cabinet names through it.
 * Construction loads the saved user folder and opens the description database. The base roots must
 * be filled in after that, because construction clears them, and before a rescan. A rescan
 * collects the bases, sorts them and builds the menu, and building the menu selects a base. Menu
 * items and the current base refer to a base by its index in the shared list, so the list must not
 * be reordered once the menu is built. The selected base's path then decides where the name
 * look-ups read.
 */
#include "Modul_bazvn.h"

#include "AccessDatabase.h"
#include "AtomicFile.h"
#include "BuiltinTexts.h"
#include "Class_tlumaczenie.h"
#include "Codepage.h"
#include "Folders.h"
#include "ForeignIni.h"
#include "Messages.h"
#include "Registry.h"
#include "SoftAssert.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>

TBazyVN* BazyVN = nullptr;
std::function<QStringList()> TBazyVN::FindInstallations;

namespace {

constexpr int UserBaseText = 330;
constexpr int NoDescriptionDatabaseText = 233;

// When the current base holds this table, both name look-ups read names from the user's own base
// instead of the current one.
const QString BinaryCabinetTable = QStringLiteral("szafki_binary");
const QString BinaryCabinetNameColumn = QStringLiteral("nazwa");

// Falls back to the built-in texts while there is no translator, so messages can be shown early in
// start-up.
QString text(int number) {
    return TLUM ? TLUM->Translate(number) : BuiltinTexts::text(number);
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Compares spelling only, apart from letter case: "D:/B/" and "D:/B" differ, so both sides need
// the same trailing separator.
bool samePath(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool containsNoCase(const QStringList& list, const QString& value) {
    return list.contains(value, Qt::CaseInsensitive);
}

// A prefix for LIKE with its wildcards taken literally.
QString likePrefix(const QString& prefix) {
    // The backslash is escaped as well, since the query names it as its escape character. The
    // prefix "A_1%" becomes "A\_1\%%", where only the last percent sign is a wildcard.
    QString escaped;
    for (const QChar c : prefix) {
        if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
        escaped += c;
    }
    return escaped + u'%';
}

// font() returns a copy, so the changed font has to be set back on the item.
void setBold(QAction* item, bool bold) {
    QFont font = item->font();
    font.setBold(bold);
    item->setFont(font);
}

} // namespace

// An empty folder, such as a user folder not set yet, finds nothing without a look at the disk.
QString KitchenBase::Find(const QString& folder, const QString& name) {
    return folder.isEmpty() ? QString() : Folders::entryPath(folder, name);
}

QString KitchenBase::Path(const QString& folder, const QString& name) {
    const QString found = Find(folder, name);
    return found.isEmpty() ? withSeparator(folder) + name : found;
}

// The default opener can be replaced after construction, because the constructor itself opens no
// cabinet base. The user folder is read before anything can select a base by it.
TBazyVN::TBazyVN() : OpenCabinetBase([](const QString& path) { return Access::database(path); }) {
    TRegistry registry(HKEY_CURRENT_USER);
    const QString key = QString::fromLatin1(MainSettingsKey);
    if (registry.KeyExists(key) && registry.OpenKey(key, false))
        UdbDir = KitchenSettings::UdbDir.read(registry).value_or(QString());
    DataModuleCreate();
}

TBazyVN::~TBazyVN() {
    DataModuleDestroy();
}

// FindInstallations has to be set before the module is constructed to have an effect here. A
// description database that does not open only brings a message; the module goes on without it.
void TBazyVN::DataModuleCreate() {
    BasePaths.clear();
    OrderSources.clear();
    InstallationFolders.clear();
    if (FindInstallations) InstallationFolders = FindInstallations();
    InstallationFolders.append(KitchenProduct::Folder());
    CabinetParts = ListaFormatek();
    CabinetExtras = ListaDodatkow();
    if (!OpenDescriptionDatabase())
        Messages::show({text(NoDescriptionDatabaseText), QString(), Messages::Icon::None, Messages::Ok});
}

bool TBazyVN::OpenDescriptionDatabase() {
    const QString folder = Folders::DataPath(QStringLiteral("baza_danych"));
    QDir().mkpath(folder);
    // The object's address makes the connection name its own, so two modules alive at once do not
    // replace each other's connection.
    const QString connection = QStringLiteral("TNConnect1-%1").arg(reinterpret_cast<quintptr>(this));
    TNConnect1 = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    const QString path = folder + QStringLiteral("/TN_CUPBOARDS.sqlite");
    // Taken before opening, because SQLite creates a missing file and the database would then no
    // longer look new.
    const bool fresh = !QFileInfo::exists(path);
    TNConnect1.setDatabaseName(path);
    if (!TNConnect1.open() || !Access::installJetComparisons(TNConnect1)) return false;
    // The old tables are copied before EnsureDescriptionTables runs, so that it meets them already
    // in place.
    if (fresh) CopyOldDescriptions(folder);
    return EnsureDescriptionTables();
}

// A new description database takes over the tables of the old Access file
// that an earlier installation left beside it, once.
void TBazyVN::CopyOldDescriptions(const QString& folder) {
    const QString old = Folders::entryPath(folder, QStringLiteral("TN_CUPBOARDS.mdb"));
    if (old.isEmpty()) return;
    QString error;
    const std::unique_ptr<Access::TTableSource> source = Access::openMdbFile(old, &error);
    if (!source) {
        OutputDebugString(old + QStringLiteral(": ") + error);
        return;
    }
    // A table that fails to copy is logged, and the remaining tables are still tried.
    for (const QString& table : source->UserTables())
        if (!Access::copyTable(*source, table, TNConnect1, &error))
            OutputDebugString(old + QStringLiteral(": ") + table + QStringLiteral(": ") + error);
}

// Can run before the destructor does: a second call finds the connection invalid and leaves it
// alone. The user folder is saved here, including one that ReselectCurrentBase put in place of a
// folder it did not find.
void TBazyVN::DataModuleDestroy() {
    CabinetParts = ListaFormatek();
    CabinetExtras = ListaDodatkow();
    BasePaths.clear();
    OrderSources.clear();
    Log.clear();
    TRegistry registry(HKEY_CURRENT_USER);
    if (registry.OpenKey(QString::fromLatin1(MainSettingsKey), true))
        KitchenSettings::UdbDir.write(registry, UdbDir);
    if (TNConnect1.isValid()) {
        // The name is read while the connection is still known. The member must then let go of it
        // before removeDatabase, which otherwise warns that the connection is still in use.
        const QString connection = TNConnect1.connectionName();
        TNConnect1.close();
        TNConnect1 = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
}

QString TBazyVN::FlagToText(uint8_t b) {
    return QString::number(b);
}

// --- Scanning --------------------------------------------------------------------

void TBazyVN::ScanCabinetBases(const QString& root) {
    // Links are not followed, and the root itself and its parent are no
    // candidates.
    const QStringList entries = QDir(root).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDir::Unsorted);
    // A folder counts as a base when it holds the cabinet file and one of the two ini files. The
    // ordinary ini file is preferred; the user one is looked for only without it.
    for (const QString& entry : entries) {
        const QString folder = withSeparator(QDir(root).filePath(entry));
        if (KitchenBase::Find(folder, KitchenBase::CabinetFile).isEmpty()) continue;
        QString nameFile = KitchenBase::Find(folder, KitchenBase::NameFile);
        if (nameFile.isEmpty()) nameFile = KitchenBase::Find(folder, KitchenBase::UserNameFile);
        if (nameFile.isEmpty()) continue;

        const std::optional<TForeignIni> ini = TForeignIni::read(nameFile);
        // Upper case makes the names uniform in the menu. An ini file that cannot be read gives an
        // empty name, which drops an ordinary base but not a user base, whose name comes from the
        // program's texts.
        QString info =
            ini ? ini->ReadString(QStringLiteral("BAZA"), QStringLiteral("info")).toUpper() : QString();
        const bool user = samePath(QFileInfo(nameFile).fileName(), KitchenBase::UserNameFile);
        if (user)
            info = text(UserBaseText);
        else if (info.isEmpty())
            continue;

        // Each further base of a name already listed is numbered on.
        int same = 0;
        // Counts by the unnumbered name, so bases already numbered count too. Three bases called
        // "ABC" become "ABC", "ABC_1" and "ABC_2".
        for (const pli1& base : Bases)
            if (base.info.compare(info, Qt::CaseInsensitive) == 0) ++same;
        const QString name = same > 0 ? info + u'_' + QString::number(same) : info;
        Bases.push_back({folder, name, static_cast<uint8_t>(user ? 1 : 0), info});

        // Only a folder accepted as a base adds its price database; the skipped ones never get
        // here.
        const QString orders = KitchenBase::Find(folder, KitchenBase::OrderFile);
        if (!orders.isEmpty()) OrderSources.append(orders);
    }
}

void TBazyVN::SortBases() {
    const size_t n = Bases.size();
    for (size_t pass = 0; pass < n; ++pass) {
        // Neighbours are swapped only when strictly out of order, so bases with equal names keep
        // the order in which they were found.
        for (size_t j = 0; j + 1 < n; ++j)
            if (Access::compareText(Bases[j].name, Bases[j + 1].name) > 0) std::swap(Bases[j], Bases[j + 1]);
        Log.append(Bases[pass].name + QStringLiteral(": ") + Bases[pass].folder);
    }
}

void TBazyVN::RescanBases() {
    Log.clear();
    OrderSources.clear();
    Bases.clear();
    Log.append(QCoreApplication::applicationFilePath() + QStringLiteral(" [") +
               QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + u']');
    Log.append(QStringLiteral("*****"));
    // Each root is logged after its scan with 1 when the folder exists and 0 when it does not,
    // which tells a missing root from one without bases.
    for (const QString& root : BasePaths) {
        ScanCabinetBases(withSeparator(root));
        Log.append(root + QStringLiteral(" (") + FlagToText(QDir(root).exists() ? 1 : 0) + u')');
    }
    // Without a base the rescan ends here: the kitchen controls are hidden, no further order
    // sources are collected and the log file is not written.
    if (Bases.empty()) {
        ShowKitchenControls(false);
        if (MainControls.chooseBns1) MainControls.chooseBns1->setVisible(false);
        return;
    }
    CollectOrderSources();
    Log.append(QStringLiteral("*****"));
    // Sorting comes before the menu is built, because each menu item stores the index of its base.
    SortBases();
    QString error;
    if (!AtomicFile::write(Folders::DataPath(QStringLiteral("vn_bases_log.txt")),
                           Codepage::encode(Log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
                           &error))
        OutputDebugString(QStringLiteral("vn_bases_log.txt: ") + error);
    ShowKitchenControls(true);
    RebuildBasesMenu();
}

// The controls are guarded pointers that are null without a main window, so each is checked. The
// submenu is hidden through its menu action, since showing the QMenu itself would open it as a
// popup.
void TBazyVN::ShowKitchenControls(bool visible) {
    if (MainControls.Panel_Kolvena) MainControls.Panel_Kolvena->setVisible(visible);
    if (MainControls.Edytujparametryszafek1) MainControls.Edytujparametryszafek1->setVisible(visible);
    if (MainControls.DostpneBazyDanych1) MainControls.DostpneBazyDanych1->menuAction()->setVisible(visible);
    if (MainControls.N7) MainControls.N7->setVisible(visible);
}

// The module's own menu is made on first use, so the code that builds and marks items works the
// same without a main window.
QMenu* TBazyVN::BasesMenu() {
    if (MainControls.DostpneBazyDanych1) return MainControls.DostpneBazyDanych1;
    if (!ownMenu_) ownMenu_ = std::make_unique<QMenu>();
    return ownMenu_.get();
}

void TBazyVN::RebuildBasesMenu() {
    QMenu* menu = BasesMenu();
    // The checked item is remembered by its text, since after a rescan the same base may have
    // another index.
    QString remembered;
    for (QAction* item : menu->actions()) {
        if (item->isChecked()) {
            remembered = item->text();
            break;
        }
    }
    // actions() returns a copy of the list, so items can be removed and deleted while the loop
    // walks it.
    for (QAction* item : menu->actions()) {
        menu->removeAction(item);
        delete item;
    }

    bool selected = false;
    bool userBaseAdded = false;
    for (size_t i = 0; i < Bases.size(); ++i) {
        const pli1& base = Bases[i];
        // One item stands for all user bases, and the first in sorted order gives it its name.
        // Which user base it selects is decided by ReselectCurrentBase, not by this item's index.
        if (base.user) {
            if (MainControls.chooseBns1) MainControls.chooseBns1->setVisible(true);
            if (userBaseAdded) continue;
            userBaseAdded = true;
        }
        auto* item = new QAction(base.name, this);
        item->setObjectName(QStringLiteral("Baza") + QString::number(i));
        item->setStatusTip(base.folder);
        item->setToolTip(base.folder);
        item->setData(static_cast<int>(i));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { ClickBaseItem(item); });
        // With nothing remembered the first base is taken, and its text is then remembered so that
        // a later base with another name does not take over.
        if (remembered.isEmpty() || item->text() == remembered) {
            MarkBaseItem(menu, item);
            SelectBaseOfItem(item);
            remembered = item->text();
            selected = true;
        }
        menu->addAction(item);
    }
    // Reached when the remembered base is gone: the first item is selected in its place, so a
    // filled menu does not stay without a mark.
    if (!selected && !menu->actions().isEmpty()) {
        MarkBaseItem(menu, menu->actions().first());
        SelectBaseOfItem(menu->actions().first());
    }
    if (!userBaseAdded && MainControls.chooseBns1) MainControls.chooseBns1->setVisible(false);
}

// A handler set by the main window replaces the marking and selecting below entirely. Without one,
// marking also restores the check that Qt toggles off when the current item is clicked again.
void TBazyVN::ClickBaseItem(QAction* item) {
    if (MainControls.BaseItemClick) {
        MainControls.BaseItemClick(item);
        return;
    }
    MarkBaseItem(BasesMenu(), item);
    SelectBaseOfItem(item);
}

// The item need not be in the menu yet: RebuildBasesMenu marks it before adding it. A null item
// just clears the marks.
void TBazyVN::MarkBaseItem(QMenu* menu, QAction* item) {
    if (menu) {
        for (QAction* each : menu->actions()) {
            each->setChecked(false);
            setBold(each, false);
        }
    }
    if (!item) return;
    item->setCheckable(true);
    // setChecked emits toggled but not triggered, so marking an item does not run the click
    // handling.
    item->setChecked(true);
    setBold(item, true);
}

// --- Selection --------------------------------------------------------------------

void TBazyVN::SelectBase(int n) {
    TN_ASSERT(n >= 0 && static_cast<size_t>(n) < Bases.size(), return );
    const pli1& base = Bases[static_cast<size_t>(n)];
    const QString path = KitchenBase::Path(base.folder, KitchenBase::CabinetFile);
    // The state is complete before the signal goes out, so a receiver that reads the module sees
    // the new base.
    VNConnect1 = path;
    CurrentBase = n;
    DescriptionBaseName = base.name;
    emit BaseSelected(path, base.name);
}

// Looks for the user base whose folder is UdbDir. Failing that, it takes the last user base and
// stores its folder in UdbDir: with user bases at 1 and 3 and neither matching, base 3 is
// selected. With no user base at all, UdbDir is emptied and base 0 is selected.
void TBazyVN::ReselectCurrentBase() {
    if (Bases.empty()) return;
    std::optional<int> lastUser;
    bool matched = false;
    for (size_t i = 0; i < Bases.size(); ++i) {
        if (!Bases[i].user) continue;
        if (samePath(Bases[i].folder, UdbDir)) {
            SelectBase(static_cast<int>(i));
            matched = true;
        }
        lastUser = static_cast<int>(i);
    }
    if (matched) return;
    UdbDir = lastUser ? Bases[static_cast<size_t>(*lastUser)].folder : QString();
    SelectBase(lastUser.value_or(0));
}

void TBazyVN::SelectBaseOfItem(const QAction* item) {
    if (!item) return;
    bool ok = false;
    const int n = item->data().toInt(&ok);
    // A rescan that finds no base leaves the old menu items in place, so an item's index can lie
    // beyond the list; it then selects nothing.
    if (!ok || n < 0 || static_cast<size_t>(n) >= Bases.size()) return;
    if (Bases[static_cast<size_t>(n)].user)
        ReselectCurrentBase();
    else
        SelectBase(n);
}

// --- Cabinet names ------------------------------------------------------------------

QStringList TBazyVN::CabinetNames(const QString& basePath, const QString& table, const QString& column,
                                  const std::optional<QString>& prefix, bool* ok) {
    *ok = false;
    // The ok flag is already false here and turns true only after the last row, so callers can
    // tell a failed query from one that matched nothing.
    QSqlDatabase db = OpenCabinetBase(basePath);
    if (!db.isOpen()) return {};
    QSqlQuery query(db);
    // Table and column names cannot be bound as parameters, so they are quoted into the text; only
    // the prefix is bound.
    QString sql = QStringLiteral("SELECT ") + Access::quoteIdentifier(column) + QStringLiteral(" FROM ") +
                  Access::quoteIdentifier(table);
    if (prefix)
        sql += QStringLiteral(" WHERE ") + Access::quoteIdentifier(column) +
               QStringLiteral(" LIKE ? ESCAPE '\\'");
    sql += QStringLiteral(" ORDER BY ") + Access::quoteIdentifier(column);
    if (!query.prepare(sql)) return {};
    if (prefix) query.bindValue(0, likePrefix(*prefix));
    if (!query.exec()) return {};
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    *ok = true;
    return names;
}

// The result is also false when the base does not open, so callers check opened before they take
// the base for one of the older format.
bool TBazyVN::HasBinaryCabinetTable(const QString& basePath, bool* opened) {
    QSqlDatabase db = OpenCabinetBase(basePath);
    *opened = db.isOpen();
    return *opened && containsNoCase(db.tables(), BinaryCabinetTable);
}

QString TBazyVN::UserCabinetBasePath() const {
    return KitchenBase::Path(UdbDir, KitchenBase::CabinetFile);
}

void TBazyVN::ListCabinetNames(QStringList* list) {
    if (!list) return;
    bool opened = false;
    const bool binary = HasBinaryCabinetTable(VNConnect1, &opened);
    if (!opened) return;
    bool ok = false;
    if (!binary) {
        const QStringList names =
            CabinetNames(VNConnect1, OldCabinetTable, OldCabinetNameColumn, std::nullopt, &ok);
        list->clear();
        list->append(names);
        return;
    }
    // Names that differ only in letter case are listed once, in the spelling that comes first.
    list->clear();
    for (const QString& name :
         CabinetNames(UserCabinetBasePath(), BinaryCabinetTable, BinaryCabinetNameColumn, std::nullopt, &ok))
        if (!containsNoCase(*list, name)) list->append(name);
}

// False means that a query ran and matched nothing. A base that does not open, a null list or a
// failed query gives true.
bool TBazyVN::FindCabinetNames(QStringList* list, const QString& prefix) {
    bool opened = false;
    const bool binary = HasBinaryCabinetTable(VNConnect1, &opened);
    if (!opened || !list) return true;
    bool ok = false;
    if (binary) {
        list->clear();
        const QStringList names =
            CabinetNames(UserCabinetBasePath(), BinaryCabinetTable, BinaryCabinetNameColumn, prefix, &ok);
        if (!ok) return true;
        for (const QString& name : names)
            if (!containsNoCase(*list, name)) list->append(name);
        return !list->isEmpty();
    }
    const QStringList names = CabinetNames(VNConnect1, OldCabinetTable, OldCabinetNameColumn, prefix, &ok);
    if (!ok) return true;
    // Here the list keeps its earlier names when nothing matches, while the branch above has
    // already emptied it.
    if (names.isEmpty()) return false;
    list->clear();
    list->append(names);
    return true;
}
