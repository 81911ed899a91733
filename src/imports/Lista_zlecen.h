#pragma once

// The order import window: the orders of the kitchen product, the cabinets
// of the selected order, and the command that brings them into the project.
// The order reading hands it rows and progress; the window keeps the
// progress and the count of rows shown also as plain state.

#include "Modul_bazvn.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace OrderImport {
struct Collected;
}

class TImpZlec : public QDialog {
    Q_OBJECT
public:
    // One order of the kitchen product, from a price database or an order
    // storage file.
    struct struktura_zlecenia {
        QString Number;
        QString Name;
        QString PersonName;
        QString ProjectDate;
        int64_t FileTime = 0;
        QString BaseFolder;
        QString BaseName;
        QString UserBaseName;
        QString SourcePath;
        uint8_t IsFile = 0;
        QString ClientFirstName;
        QString ClientSurname;
        QString DesignerId;
        QString OrderNumber;

        bool operator==(const struktura_zlecenia&) const = default;
    };

    explicit TImpZlec(QWidget* parent = nullptr);
    ~TImpZlec() override;

    // Guarded by OrderListLock, the main window's lock, whenever a reader
    // thread may run.
    std::vector<struktura_zlecenia> Orders;
    std::mutex* OrderListLock = nullptr;
    // Holds OrderListLock, when there is one, while it lives.
    std::unique_lock<std::mutex> LockOrders() const;

    // maximum -1 keeps the maximum; reset puts the position back to 0.
    virtual void ShowProgress(bool visible, int maximum, bool reset);
    virtual void StepProgress();
    // Shows a row for every record beyond the rows already shown.
    virtual void AppendNewOrderRows();

    bool ProgressVisible = false;
    int ProgressMaximum = 0;
    int ProgressPosition = 0;
    size_t ShownRows = 0;

    // Refills the cabinet list with the cabinets of the selected order.
    void ShowOrderCabinets();
    // Copies the kitchen product's price database at path into memory for
    // this thread, unless it holds a current copy: on a thread of its own,
    // while this window keeps painting and taking the reader's rows under a
    // busy cursor (input waits until the copy is done).
    void PreparePriceDatabase(const QString& path);
    // Sorts the orders by a column; every click reverses the direction.
    void ListaZColumnClick(int column);
    // Brings every cabinet of the selected order into the project.
    void SpeedButton1Click();
    // The index into Orders of the selected row; -1 without one.
    int SelectedOrder() const;

    // Hands what an order brought to the project; false when the user
    // cancelled. The main window sets it.
    std::function<bool(OrderImport::Collected& collected)> AddOrderToProject;
    // Shows the cabinet base window on a cabinet of its current base; false
    // when that window does not find the cabinet. The main window sets it.
    std::function<bool(const QString& cabinet)> OpenCabinet;

    // Reads the order sources named in files into Orders and the list. A
    // source already listed is read again only when reread is set, and then
    // its orders replace the ones it gave before, in their places.
    void FillOrderList(const QStringList& files, bool reread);
    // Adds to result every source that exists and was written after
    // LastRefresh.
    void CollectChangedOrderFiles(const QStringList& sources, QStringList& result) const;
    // The paths of current that old lacks (ignoring case), in current's order.
    static QStringList NewOrderFiles(const QStringList& old, const QStringList& current);
    // Rescans the bases and reads again the sources written since the last
    // reading.
    void refreshButtonClick();
    // Sources that the bases' rescan brought: read at once, or when the
    // order reader has finished.
    void ReadNewOrderSources(const QStringList& files);
    // While the order reader runs it owns the order list: the refresh waits.
    void SetReaderRunning(bool running);
    bool ReaderRunning() const { return readerRunning_; }
    // Opens the cabinet base window on the chosen cabinet of the order.
    void ListSzafkiDblClick();
    // The user's cabinet folder changed: the status line and the cabinets
    // of the selected order follow it.
    void SetUserCabinetFolder(const QString& folder);

    // The last reading of the order sources; invalid before the first.
    QDateTime LastRefresh;

    QString UserCabinetFolder;
    bool SortToggle = false;
    // The cabinets listed for the selected order, one per cabinet list entry.
    std::vector<TBazyVN::TOrderCabinet> Cabinets;

    QToolButton* SpeedButton1 = nullptr;
    QToolButton* refreshButton = nullptr;
    QLabel* Panel4 = nullptr;
    QTreeWidget* ListaZ = nullptr;
    QLabel* Panel5 = nullptr;
    QListWidget* ListSzafki = nullptr;
    QProgressBar* ImportProgressBar = nullptr;
    QLabel* Panel3 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void buildControls();
    void setCaptions();
    void showStatus();
    QTreeWidgetItem* makeRow(size_t index) const;
    void fillRow(QTreeWidgetItem* row, size_t index) const;
    void replaceSourceOrders(const QString& source, size_t firstNew);
    bool selectOrderBase(const struktura_zlecenia& order, bool userBase);

    bool readerRunning_ = false;
    QStringList pendingSources_;
};

extern TImpZlec* ImpZlec;
