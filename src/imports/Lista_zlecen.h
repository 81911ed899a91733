#pragma once

// The order import window's order list and the operations through which the
// order reading hands it rows and progress. The window's controls come with
// the window itself; until then it keeps the progress and the count of rows
// shown as plain state.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <mutex>
#include <vector>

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
};

extern TImpZlec* ImpZlec;
