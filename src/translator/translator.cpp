// The exports of the translator library and its one process-wide manager.

#include "translator.h"

#include "Class_dbmanager.h"
#include "Proc_logger.h"

namespace {
// Set when the library is loaded and cleared when it is unloaded. The exports below dereference it
// without a null test, so they may be called only between those two moments.
TDBManager* Manager = nullptr;

__attribute__((constructor)) void libraryAttached() {
    TRANSLATOR_LOG("DLL_PROCESS_ATTACH");
    Manager = new TDBManager;
}

__attribute__((destructor)) void libraryDetached() {
    TRANSLATOR_LOG("DLL_PROCESS_DETACH");
    delete Manager;
    // Cleared after the delete, so the pointer doesn't keep the address of a destroyed manager.
    Manager = nullptr;
}
} // namespace

extern "C" {

int TranslatorOpenDB(TDBTransDescriptor* descriptor) {
    return Manager->OpenDB(descriptor) ? 1 : 0;
}

void TranslatorCloseDB(TDBTransDescriptor* descriptor) {
    Manager->CloseDB(descriptor);
}

int TranslatorGetTextLength(TDBTransDescriptor* descriptor, int number) {
    return Manager->GetTextLength(descriptor, number);
}

void TranslatorGetText(TDBTransDescriptor* descriptor, char* buffer, int number) {
    Manager->GetText(descriptor, buffer, number);
}

int TranslatorGetCount(TDBTransDescriptor* descriptor) {
    return Manager->GetCount(descriptor);
}
}
