#pragma once

// Data module of everything that comes from the kitchen product: its cabinet
// bases found under the base root folders, the current base, the bases menu
// of the main window, the cabinet names of a base, and the state the import
// windows share.

#include "Class_dodatki.h"
#include "Class_formatki.h"
#include "SettingsValues.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace KitchenSettings {
// The user's own cabinet base: its folder with a trailing separator, empty,
// or "0" after the last folder that held it was removed.
inline constexpr SettingsValue::Text UdbDir{u"UdbDir"};
} // namespace KitchenSettings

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

    // The maker's product installation folders, found in the settings store
    // by the application shell; none until it sets this.
    static std::function<QStringList()> FindInstallations;
    // Adds the order storage files of the order folders to OrderSources and
    // logs them; set by the order reading.
    std::function<void(TBazyVN&)> CollectOrderSources;
    // Opens a cabinet base's database for queries; tests hand in SQLite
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
    QStringList CabinetNames(const QString& basePath, const QString& table, const QString& column,
                             const std::optional<QString>& prefix, bool* ok);

    std::unique_ptr<QMenu> ownMenu_;
};

extern TBazyVN* BazyVN;
