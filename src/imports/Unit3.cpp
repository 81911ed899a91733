#include "Unit3.h"

#include "Importszaf_form.h"
#include "Logging.h"
#include "Modul_bazvn.h"

#include <exception>

TwczytajSzafyZlecenia::TwczytajSzafyZlecenia(TBazyVN* module, TFormImportSzaf* window, QObject* parent)
    : QThread(parent), module_(module), roots_(module->BasePaths) {
    setObjectName(QStringLiteral("TwczytajSzafyZlecenia"));
    // Queued to the window, so carried out on its thread in the order sent;
    // a window that is gone takes nothing.
    connect(this, &TwczytajSzafyZlecenia::ProgressShown, window, &TFormImportSzaf::ShowProgress);
    connect(this, &TwczytajSzafyZlecenia::ProgressStepped, window, &TFormImportSzaf::StepProgress);
    connect(this, &TwczytajSzafyZlecenia::ProjectsRead, window, &TFormImportSzaf::ShowProjects);
    start();
}

TwczytajSzafyZlecenia::~TwczytajSzafyZlecenia() {
    Terminate();
    wait();
}

void TwczytajSzafyZlecenia::Terminate() {
    terminated_ = true;
    requestInterruption();
}

void TwczytajSzafyZlecenia::run() {
    const TBazyVN::TWardrobeScanReport report{
        [this](bool visible, int maximum) { emit ProgressShown(visible, maximum); },
        [this] { emit ProgressStepped(); }};
    // Each project already reports its own faults; this catches what gets
    // past them, so that the thread always ends and says so.
    bool scanned = false;
    try {
        module_->ScanWardrobeProjects(roots_, report);
        scanned = true;
    } catch (const std::exception& e) {
        OutputDebugString(QStringLiteral("wardrobe scan: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        OutputDebugString("wardrobe scan: unknown error");
    }
    if (scanned && !module_->Closing()) emit ProjectsRead();
    terminated_ = true;
}
