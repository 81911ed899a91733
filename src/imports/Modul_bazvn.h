#pragma once

// Data module of everything that comes from the kitchen product: its cabinet
// bases found under the base root folders, the current base, the bases menu
// of the main window, the cabinet names of a base, and the state the import
// windows share.

#include "Class_dodatki.h"
#include "Class_formatki.h"
#include "SettingsValues.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QImage;
class TImpZlec;
class TXMLElement;
class QListWidget;
class QMenu;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TRegistry;

namespace KitchenSettings {
// The user's own cabinet base: its folder with a trailing separator, empty,
// or "0" after the last folder that held it was removed.
inline constexpr SettingsValue::Text UdbDir{u"UdbDir"};
} // namespace KitchenSettings

// The fixed names in the kitchen product's folders. The product writes them
// in any letter case, so every look-up of one goes through Find or Path.
namespace KitchenBase {
inline const QString CabinetFile = QStringLiteral("szafki.mdb");
inline const QString NameFile = QStringLiteral("baza.ini");
inline const QString UserNameFile = QStringLiteral("baza_ns.ini");
inline const QString OrderFile = QStringLiteral("cennik_m.mdb");
inline const QString CutListFolder = QStringLiteral("Rozkroj");
inline const QString PictureFolder = QStringLiteral("Rysunki");
inline const QString UserBaseFolder = QStringLiteral("BNS_User");
inline const QString OrderFolder = QStringLiteral("PROJEKTY");

// The path of the entry name of folder as the disk spells it; empty when
// there is none.
QString Find(const QString& folder, const QString& name);
// The same, or folder joined with name as written when there is none: a path
// that opens nothing but tells the log where the product would keep it.
QString Path(const QString& folder, const QString& name);
} // namespace KitchenBase

// The main window's controls that follow whether any base was found, and
// its handler of a click on a base in the bases menu. The main window fills
// them in when it is created.
struct TKitchenControls {
    QPointer<QWidget> Panel_Kolvena;
    QPointer<QAction> Edytujparametryszafek1;
    QPointer<QMenu> DostpneBazyDanych1;
    QPointer<QAction> N7;
    QPointer<QAction> chooseBns1;
    std::function<void(QAction*)> BaseItemClick;
    // Shows the search for order files.
    QPointer<QProgressBar> ProgressBar;
};

class TBazyVN : public QObject {
    Q_OBJECT
public:
    // One cabinet base.
    struct pli1 {
        QString folder; // with a trailing separator
        QString name;   // the display name
        uint8_t user = 0;
        QString info; // the name as its ini file gives it, before numbering
    };

    // One board of a cabinet description: twelve texts, numbers in decimal.
    struct opis_szafki_w_bazie {
        QString name;
        QString width;
        QString length;
        QString quantity;
        QString grain;
        // "L ", "P ", "G ", "D " for each banded side in this order, or "_".
        QString bandedSides;
        QString material;
        QString widthAxis;
        QString lengthAxis;
        QString edgeText;
        QString widthFixed;
        QString lengthFixed;
    };

    // A cabinet line of an order's cabinet list and what it carries: for a
    // file order the properties "X", "Y", "H", "SX", "SY", "SH" and "BAZA" in
    // the order added; for a defined cabinet of a database order its handle.
    struct TOrderCabinet {
        QString line;
        std::vector<std::pair<QString, int>> properties;
        std::optional<QString> handle;
        std::optional<int> property(const QString& name) const;
    };

    // One built-in wardrobe of a project: its label and its two files.
    struct TSzafaZProjektu {
        QString Label;
        QString PartsFile;
        QString SheetsFile;
    };
    // A project of the design products with at least one built-in wardrobe.
    struct TProjektZSzafami {
        QString DateText;
        int64_t FileTime = 0;
        QString Name;
        QString Path;
        QString Designer;
        std::vector<TSzafaZProjektu> Wardrobes;
    };
    // What a wardrobe scan reports while it runs.
    struct TWardrobeScanReport {
        std::function<void(bool visible, int maximum)> ShowProgress;
        std::function<void()> StepProgress;
    };

    TBazyVN();
    ~TBazyVN() override;

    void DataModuleCreate();
    void DataModuleDestroy();

    // Scans every base root folder, logs, sorts the bases, rebuilds the bases
    // menu and selects a base.
    void RescanBases();
    // Adds the bases found directly under one root folder.
    void ScanCabinetBases(const QString& root);
    // n must index an existing base.
    void SelectBase(int n);
    // The user base whose folder is UdbDir, else the last user base.
    void ReselectCurrentBase();
    // Selects the base a menu item stands for (its data is the base index);
    // an item without a valid index selects nothing.
    void SelectBaseOfItem(const QAction* item);
    // Clears the marks of every item of the menu and marks item as checked
    // and default.
    static void MarkBaseItem(QMenu* menu, QAction* item);
    // The main window's bases menu, or the module's own while there is no
    // main window.
    QMenu* BasesMenu();

    // The cabinet names of the current base; nothing happens when the base
    // cannot be opened.
    void ListCabinetNames(QStringList* list);
    // The cabinet names that begin with prefix. False when nothing was found
    // (the list is then left as the base's kind of search leaves it).
    bool FindCabinetNames(QStringList* list, const QString& prefix);

    static QString FlagToText(uint8_t b);

    // --- Cabinet descriptions ---
    // Stores BoardEntries and the shown cabinet's extra items (compacted on
    // the way) as the description of the cabinet under DescriptionBaseName.
    // An empty name takes CabinetName; nothing is stored without either.
    // False when nothing was stored.
    bool SaveCabinetDescription(const QString& name);
    // Replaces the shown cabinet's parts and extra items by the stored
    // description; false, changing nothing, when there is none.
    bool LoadCabinetDescription(const QString& name);
    // Moves the board lists of a first-version base into descriptions, once.
    void MigrateCabinetDefinitions();
    // Whether a non-empty description of that name exists in any base.
    bool HasCabinetDescription(const QString& name);

    // --- Cut lists ---
    // Adds the boards of the cabinet elements named filter (every element
    // when empty) to the shown cabinet's parts; true when one matched.
    bool ReadCutListFile(const QString& path, const QString& filter);
    // Adds the boards of the cabinets of the cut list named filter (every
    // cabinet when empty) to list, each named with its cabinet; true when a
    // part was added.
    bool ImportCutList(const QString& path, ListaFormatek& list, const QString& filter = {});
    // Saves the shown cabinet's parts as the description of the cabinet the
    // last part came from (else CabinetName).
    void SaveCabinetParts();

    // --- Order sources and orders ---
    // Adds the order files of the base roots' "PROJEKTY" folders and of the
    // registry's document folders to OrderSources, and logs the search.
    void CollectOrderSources();
    // Adds the order files found under folder and its subfolders.
    void CollectOrderFiles(const QString& folder);
    // What a reading of the orders walks, taken on the user-interface
    // thread when it starts, so that a rescan meanwhile changes nothing of it.
    struct TOrderReading {
        QStringList sources;
        std::vector<pli1> bases;
        QString userBaseName;
    };
    TOrderReading OrderReadingSnapshot() const;
    // When the file was last written, as a file date keeps it: to two
    // seconds, in local time.
    static QDateTime FileDate(const QString& path);
    // Reads every order source into the order list of the order import
    // window. A source that fails is logged and the reading goes on.
    void ReadOrders();
    // The same for a window over what a reader thread took; safe on that
    // thread.
    void ReadOrders(TImpZlec* window, const TOrderReading& from);
    // Appends the orders of one source, read by its extension (".mdb" or
    // ".dat", in any letter case; anything else reads nothing).
    void ReadOrderSource(TImpZlec* window, const QString& source, const TOrderReading& from);
    // One record per order of the price database at path.
    void ReadDatabaseOrders(const QString& path);
    // At most one record for the order storage file at path.
    void ReadOrderFile(const QString& path);

    // --- Built-in wardrobes ---
    // Rebuilds WardrobeProjects from the projects in the design products'
    // document folders, looking for wardrobe files under roots. A project
    // file that cannot be read is logged and the scan goes on.
    void ScanWardrobeProjects(const QStringList& roots, const TWardrobeScanReport& report);
    // Reads one project file into WardrobeProjects when one of its wardrobes
    // has both files under a root (the first root that has them wins).
    void ImportWardrobeProject(const QString& path, const QStringList& roots);
    // Adds a row (name, designer, path, date) per project, in map order.
    void FillWardrobeProjectList(QTreeWidget* list);
    static QTreeWidgetItem* WardrobeProjectRow(const TProjektZSzafami& project);
    // Lists the wardrobes of the project at path; each item carries its index.
    void FillWardrobeList(QListWidget* list, const QString& path);
    // Adds the parts and then the sheets of one wardrobe to the project; the
    // sheets only when the parts were not cancelled.
    void ImportWardrobe(const QString& path, int index);
    // The main window's text imports of a parts file (false when the user
    // cancelled) and of a sheets file, both adding to the project.
    std::function<bool(const QString& partsFile)> ImportWardrobeParts;
    std::function<void(const QString& sheetsFile)> ImportWardrobeSheets;
    // The main window is closing or the reading thread was told to stop.
    bool Closing() const;
    // Keyed by the project's path in small letters.
    std::map<QString, TProjektZSzafami, AnsiLess> WardrobeProjects;

    // --- Cabinets of an order ---
    bool ListFileOrderCabinets(std::vector<TOrderCabinet>& list, const QString& path);
    bool ListDatabaseOrderCabinets(std::vector<TOrderCabinet>& list, const QString& orderNumber,
                                   const QString& path);
    void ListStandardCabinet(TXMLElement& element, std::vector<TOrderCabinet>& list);
    // A cabinet of the user's own base, whose folder is baseFolder.
    void ListNonStandardCabinet(TXMLElement& element, std::vector<TOrderCabinet>& list,
                                const QString& baseFolder);
    // The dimensions a cabinet base gives a cabinet, "XxYxH" in mm; tries
    // the user's own base once when the given one lacks the cabinet.
    QString CabinetBaseDimensions(const QString& name, const QString& baseFolder, bool retry);
    // The dimensions that the order's own price database (beside
    // orderSource) records for a cabinet of the order.
    QString OrderCabinetDimensions(const QString& name, const QString& orderNumber, const QString& handle,
                                   const QString& orderSource);
    // The picture a cabinet base keeps for a cabinet, stretched onto target;
    // target is left as it was when there is none.
    void LoadCabinetPicture(const QString& name, const QString& baseFolder, QImage* target);

    // The base scan's log, saved as "vn_bases_log.txt".
    QStringList Log;
    std::vector<pli1> Bases;
    int CurrentBase = -1;
    // Table and name column of cabinet bases of the older format.
    QString OldCabinetTable = QStringLiteral("Szafki");
    QString OldCabinetNameColumn = QStringLiteral("Nazwa");

    // The parts and extra items of the cabinet shown in the cabinet base
    // window.
    ListaFormatek CabinetParts;
    ListaDodatkow CabinetExtras;

    // The folders under which bases are searched; look-ups ignore case.
    QStringList BasePaths;
    // Order databases and order files found by the scan.
    QStringList OrderSources;
    // The maker's product installation folders.
    QStringList InstallationFolders;
    QString UdbDir;

    // The "szafki.mdb" of the current base, which the name lists read.
    QString VNConnect1;
    // The program's own cabinet-description database.
    QSqlDatabase TNConnect1;

    TKitchenControls MainControls;

    // The boards of the shown cabinet's description.
    std::vector<opis_szafki_w_bazie> BoardEntries;
    // The base under which the cabinet base window stores descriptions: the
    // current base's display name, or an order's base during its import.
    QString DescriptionBaseName;
    // The cabinet shown in the cabinet base window.
    QString CabinetName;
    // Shows the shown cabinet's lists again after a load; set by the cabinet
    // base window.
    std::function<void()> RefreshCabinetLists;

    // The price database of the last order whose cabinets were listed.
    QString VNConnect2;
    // The main window's closing flag; absent in tests that need none.
    const std::atomic<bool>* ClosingFlag = nullptr;

    // The maker's product installation folders, found in the settings store
    // by the application shell; none until it sets this.
    static std::function<QStringList()> FindInstallations;
    // Opens one of the kitchen product's databases (a cabinet base, a price
    // database) for queries on the calling thread; tests hand in SQLite
    // databases of the product's tables.
    std::function<QSqlDatabase(const QString& path)> OpenCabinetBase;

signals:
    // The current base changed: its "szafki.mdb" and display name, for the
    // cabinet base window.
    void BaseSelected(const QString& cabinetBasePath, const QString& displayName);

private:
    bool OpenDescriptionDatabase();
    void SortBases();
    void RebuildBasesMenu();
    void ShowKitchenControls(bool visible);
    void ClickBaseItem(QAction* item);
    bool HasBinaryCabinetTable(const QString& basePath, bool* opened);
    QString UserCabinetBasePath() const;
    static std::vector<int> PresentFolderNumbers(const TRegistry& registry, int n);
    // The folders a document key of the design products lists.
    static QStringList DocumentFolders(const QString& key);
    static QStringList WardrobeProjectFiles(const QString& folder);
    bool EnsureDescriptionTables();
    void CopyOldDescriptions(const QString& folder);
    QStringList SplitBoardText(const QString& text) const;
    void AppendBoardPart(const QStringList& pieces, qsizetype at, int stride, const QString& cabinet);
    bool WasMigrated(const QString& base, const QString& cabinet);
    void RecordMigration(const QString& base, const QString& cabinet);
    void ReadDatabaseOrders(TImpZlec* window, const QString& path, const TOrderReading& from);
    void ReadOrderFile(TImpZlec* window, const QString& path, const TOrderReading& from);
    QStringList CabinetNames(const QString& basePath, const QString& table, const QString& column,
                             const std::optional<QString>& prefix, bool* ok);

    std::unique_ptr<QMenu> ownMenu_;
};

extern TBazyVN* BazyVN;
