#include "Unit2.h"

#include "AccessDatabase.h"
#include "Lista_zlecen.h"
#include "Logging.h"

#include <exception>

TwczytajZlecenia::TwczytajZlecenia(TBazyVN* module, TImpZlec* window, QObject* parent)
    : QThread(parent), module_(module), window_(window), from_(module->OrderReadingSnapshot()) {
    setObjectName(QStringLiteral("TwczytajZlecenia"));
    start();
}

TwczytajZlecenia::~TwczytajZlecenia() {
    Terminate();
    wait();
}

void TwczytajZlecenia::Terminate() {
    terminated_ = true;
    requestInterruption();
}

void TwczytajZlecenia::run() {
    // Each source already reports its own faults; this catches what gets
    // past them, so that the thread always ends and says so.
    try {
        module_->ReadOrders(window_, from_);
    } catch (const std::exception& e) {
        OutputDebugString(QStringLiteral("order reading: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        OutputDebugString("order reading: unknown error");
    }
    // The database copies of this thread go with it.
    Access::releaseDatabases();
    terminated_ = true;
}
