#include "Lista_zlecen.h"

TImpZlec* ImpZlec = nullptr;

TImpZlec::TImpZlec(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImpZlec"));
}

void TImpZlec::ShowProgress(bool visible, int maximum, bool reset) {
    ProgressVisible = visible;
    if (maximum != -1) ProgressMaximum = maximum;
    if (reset) ProgressPosition = 0;
}

void TImpZlec::StepProgress() {
    ++ProgressPosition;
}

std::unique_lock<std::mutex> TImpZlec::LockOrders() const {
    return OrderListLock ? std::unique_lock<std::mutex>(*OrderListLock) : std::unique_lock<std::mutex>();
}

void TImpZlec::AppendNewOrderRows() {
    const auto guard = LockOrders();
    ShownRows = Orders.size();
}
