#pragma once

// The order import window: the orders of the kitchen product, the cabinets
// of the selected order, and the command that brings them into the project.
// The order reading hands it rows and progress; the window keeps the
// progress and the count of rows shown also as plain state.

#include "Modul_bazvn.h"

#include <QDialog>
#include <QString>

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
    // Sorts the orders by a column; every click reverses the direction.
    void ListaZColumnClick(int column);
    // Brings every cabinet of the selected order into the project.
    void SpeedButton1Click();
    // The index into Orders of the selected row; -1 without one.
    int SelectedOrder() const;

    // Hands what an order brought to the project; false when the user
    // cancelled. The main window sets it.
    std::function<bool(OrderImport::Collected& collected)> AddOrderToProject;

    QString UserCabinetFolder;
    bool SortToggle = false;
    // The cabinets listed for the selected order, one per cabinet list entry.
    std::vector<TBazyVN::TOrderCabinet> Cabinets;

    QToolButton* SpeedButton1 = nullptr;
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
};

extern TImpZlec* ImpZlec;
